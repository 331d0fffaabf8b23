// Pictures in reports and the printout of saved views as a user reaches them
// in the real program: the wall drawn and simulated, File > Print >
// "Viewport..." giving a report with a framed picture of the wall while the
// canvas keeps the user's view, and File > Print > "Report views..." with no
// view checked (refused) and with both checked (a PostScript file of two
// pages, one picture each).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "Printing.h"
#include "ReportViewsSelectionDlg.h"
#include "RichTextPictures.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsGUIManager.h"
#include "support/ScratchFolder.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/richtext/richtextctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace veltrin_app_test
{
namespace
{

// Appends one view and gives it the "report" settings for an A4 portrait page at 96 dpi, marked
// active. The test calls it twice, so the later printout has two pages to make. The returned index
// is the new view's place in getViews().
int addReportView(Veltrin::ViewsGUIManager& views)
{
    // The index goes straight into getViews() below, so addView must have put the view in the list
    // by the time it returns.
    const int index = views.addView(-1);
    ci::ParameterMap report;
    report["active"] = true;
    report["layout"] = std::string("a4_vertical");
    report["dpi"] = 96;
    // Assigning the whole map replaces whatever stood under "report", so the view holds just these
    // three keys there.
    views.getViews()[static_cast<std::size_t>(index)]->m_viewSettings.m_parameters["report"] = report;
    return index;
}

TEST(VeltrinAppReportPicturesTest, PicturesAndSavedViewsFromThePrintMenu)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // Declared first so that it is destroyed last: views.ps is written into this folder
            // and read back at the end of the lambda.
            ci::test::ScratchFolder files;
            ASSERT_TRUE(simulateDefaultWall(running));
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const auto views = frame.getSimulationPanel()->getViewsManager();
            ASSERT_TRUE(views);
            // Mode, view matrix and viewport size are taken before anything is printed; they are
            // what the canvas is compared with afterwards.
            const int viewMode = canvas.getViewMode();
            const auto viewMatrix = canvas.getCamera()->getViewMatrix();
            const auto viewport = canvas.getCamera()->getViewportSize();

            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Viewport..."));
            ASSERT_TRUE(report.IsShown());
            const std::vector<wxImage> pictures = ci::test::picturesIn(*report.getReportCtrl());
            ASSERT_FALSE(pictures.empty()) << "the report holds the picture";
            const wxImage& picture = pictures.front();
            EXPECT_EQ(picture.GetWidth(), 1000);
            EXPECT_EQ(picture.GetHeight(), 700);
            // The picture is 700 high, so row 350 is its middle. Columns 0 and 1 there must both
            // have red 50, which asks for a frame at least two pixels wide on the left edge.
            EXPECT_EQ(picture.GetRed(0, 350), 50) << "framed";
            EXPECT_EQ(picture.GetRed(1, 350), 50) << "framed";
            const int cx = picture.GetWidth() / 2;
            const int cy = picture.GetHeight() / 2;
            // At the centre (500, 350) one channel below 255 is enough to pass; only pure white,
            // an empty background, fails.
            EXPECT_FALSE(picture.GetRed(cx, cy) == 255 && picture.GetGreen(cx, cy) == 255 &&
                         picture.GetBlue(cx, cy) == 255)
                << "the wall in the middle of the picture";
            EXPECT_EQ(canvas.getViewMode(), viewMode);
            EXPECT_TRUE(canvas.getCamera()->getViewMatrix() == viewMatrix);
            EXPECT_EQ(canvas.getCamera()->getViewportSize(), viewport);
            // The main window stays disabled while the report window is shown, so the report is
            // closed and the pending events are run before the next print command.
            report.Close();
            ci::test::processPendingEvents();

            addReportView(*views);
            addReportView(*views);

            // Handlers are set up before the command because a modal dialog holds printCommand
            // until it is ended. The first clears the selection and confirms; the plain OK after
            // it is for the message that refuses the empty selection.
            dialogs.whileShown(
                [](wxDialog& d)
                {
                    dynamic_cast<Veltrin::ReportViewsSelectionDlg&>(d).getViewsList()->SetSelection(wxNOT_FOUND);
                    d.EndModal(wxID_OK);
                });
            dialogs.answer(wxID_OK);
            printCommand(frame, wxT("Report views..."));
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), wxT("One or more views must be selected. Operation aborted."));

            const std::string file = (files.path() / "views.ps").string();
            // The factory takes ownership of the object and keeps it for the rest of the process,
            // not just for this test.
            wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
            dialogs.answer(wxID_OK);
            dialogs.answer(
                [file](wxDialog& d)
                {
                    // The reference cast throws if a dialog of another kind takes this answer, so
                    // a changed order of dialogs shows up here. The print data is then directed to
                    // the file instead of a printer.
                    auto& print = dynamic_cast<wxPrintDialogBase&>(d);
                    print.GetPrintDialogData().GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
                    print.GetPrintDialogData().GetPrintData().SetFilename(file);
                    return wxID_OK;
                });
            dialogs.answer(wxID_OK);
            printCommand(frame, wxT("Report views..."));
            EXPECT_TRUE(ci::test::printShownPreview(file));

            std::ifstream in(file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            const std::string ps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::size_t pages = 0;
            // The colon matters: a "%%Pages: 2" line has an "s" after "%%Page" and is not counted
            // as a page.
            for (std::size_t at = ps.find("%%Page:"); at != std::string::npos; at = ps.find("%%Page:", at + 1))
            {
                ++pages;
                // On the last page `next` is npos; the length is then larger than what remains,
                // and substr stops at the end of the text.
                const std::size_t next = ps.find("%%Page:", at + 1);
                EXPECT_NE(ps.substr(at, next - at).find("image"), std::string::npos) << "page " << pages;
            }
            EXPECT_EQ(pages, 2u);
            EXPECT_EQ(canvas.getViewMode(), viewMode);
        });
}

} // namespace
} // namespace veltrin_app_test
