// Printing and previewing the report: the first page drawn at A4 and 96 dpi
// keeps its text inside the margins and its page number at the right of the
// footer; "Print..." writes the generated report into a PostScript file;
// print and preview take the generated report, not unsaved template edits.

#include "ReportEditingFixture.h"

#include "FrameIds.h"
#include "Printing.h"

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/prntbase.h>
#include <wx/richtext/richtextprint.h>

#include <filesystem>

namespace Veltrin::test
{
namespace
{

class ReportOutputTest : public ReportEditingTest
{
protected:
    void SetUp() override
    {
        ReportEditingTest::SetUp();
        templ().WriteText(wxT("Thermal transmittance <u_value> of <name>"));
        frame->parse();
        // PostScript printing, which writes a file instead of asking the
        // desktop's print service. The toolkit keeps no way back to its GTK
        // printing (its factory is not exported): the process keeps this one.
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    }
};

bool dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

TEST_F(ReportOutputTest, TheFirstPageKeepsItsTextInsideTheMarginsWithThePageNumberAtTheRight)
{
    wxRichTextPrinting& printing = *frame->getPrinting();
    wxPageSetupDialogData& setup = *printing.GetPageSetupData();
    setup.SetMarginTopLeft(wxPoint(20, 15));
    setup.SetMarginBottomRight(wxPoint(20, 15));

    // A4 at 96 dots per inch: 210 mm x 297 mm.
    const int width = 794;
    const int height = 1123;
    wxBitmap page(width, height, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRichTextPrintout printout;
    printout.SetRichTextBuffer(&report().GetBuffer());
    printout.SetHeaderFooterData(printing.GetHeaderFooterData());
    printout.SetMargins(10 * setup.GetMarginTopLeft().y, 10 * setup.GetMarginBottomRight().y,
                        10 * setup.GetMarginTopLeft().x, 10 * setup.GetMarginBottomRight().x);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(width, height);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.OnPreparePrinting();
    ASSERT_TRUE(printout.HasPage(1));
    ASSERT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    const wxImage image = page.ConvertToImage();

    const auto pixels = [](double mm) { return int(mm * 96.0 / 25.4); };
    const wxRect inside(pixels(20), pixels(15), width - 2 * pixels(20), height - 2 * pixels(15));
    // The footer line stands on the bottom margin's edge: the toolkit puts
    // its text a little into the margin.
    const auto inFooter = [&](int y) { return y > inside.GetBottom() - 40 && y < inside.GetBottom() + 30; };
    int darkBody = 0;
    int darkOutside = 0;
    int darkFooterRight = 0;
    int darkFooterLeft = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (!dark(image, x, y))
                continue;
            if (inFooter(y) && x >= inside.GetLeft() && x <= inside.GetRight())
                (x > inside.GetLeft() + inside.GetWidth() / 2 ? darkFooterRight : darkFooterLeft) += 1;
            else if (inside.Contains(x, y))
                ++darkBody;
            else
                ++darkOutside;
        }
    EXPECT_GT(darkBody, 200) << "the report's text";
    EXPECT_EQ(darkOutside, 0) << "nothing in the margins";
    EXPECT_GT(darkFooterRight, 10) << "\"Page 1\" at the right of the footer";
    EXPECT_EQ(darkFooterLeft, 0);
}

TEST_F(ReportOutputTest, PrintAndPreviewTakeTheGeneratedReportNotUnsavedTemplateEdits)
{
    templ().SetInsertionPointEnd();
    templ().WriteText(wxT(" UNGENERATED"));

    const std::filesystem::path printed = files.path() / "report.ps";
    wxPrintData& data = *frame->getPrinting()->GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString(printed.string()));
    dialogs.answer(ci::test::printAllPages());
    wxCommandEvent print(wxEVT_MENU, ID_REPORT_PRINT);
    frame->OnPrint(print);
    ASSERT_TRUE(std::filesystem::exists(printed));
    const std::string postScript = ci::test::readFileBytes(printed);
    EXPECT_NE(postScript.find("0.123456"), std::string::npos);
    EXPECT_NE(postScript.find("Wall"), std::string::npos);
    EXPECT_NE(postScript.find("Page 1"), std::string::npos);
    EXPECT_EQ(postScript.find("UNGENERATED"), std::string::npos);

    wxCommandEvent preview(wxEVT_MENU, ID_REPORT_PREVIEW);
    frame->OnPreview(preview);
    ci::test::processPendingEvents();
    wxRichTextBuffer* previewed = frame->getPrinting()->GetRichTextBufferPreview();
    ASSERT_NE(previewed, nullptr);
    const wxString previewText = previewed->GetText();
    EXPECT_NE(previewText.Find(wxT("0.123456")), wxNOT_FOUND);
    EXPECT_EQ(previewText.Find(wxT("UNGENERATED")), wxNOT_FOUND);
    // The preview window is closed again; no window of it stays open.
    wxPreviewFrame* shown = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* candidate = dynamic_cast<wxPreviewFrame*>(window))
            shown = candidate;
    ASSERT_NE(shown, nullptr);
    shown->Close(true);
    ci::test::processPendingEvents();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_TRUE(!dynamic_cast<wxPreviewFrame*>(window) || window->IsBeingDeleted());
}

} // namespace
} // namespace Veltrin::test
