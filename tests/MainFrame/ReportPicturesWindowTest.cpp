// Pictures of the simulated plane wall in reports: the standard-view, saved-
// view and legend tags expanded into a rich-text control from the main
// window's tag tree, the pictures decoded and probed, and the display
// checked to come back exactly as the user left it. The printout of saved
// views is checked on the same window, page by page and through the menu.

#include "RichTextHandlers.h"
#include "SimulatedWallWindow.h"

#include "Camera2DGUIManager.h"
#include "CanvasPictureHost.h"
#include "GLCanvas.h"
#include "GradientReportTag.h"
#include "Printing.h"
#include "ReportTagFactory.h"
#include "ReportViewsPrintout.h"
#include "ReportViewsSelectionDlg.h"
#include "RichTextPictures.h"
#include "RichTextReportFrame.h"
#include "StandardViewReportTag.h"
#include "View.h"
#include "ViewReportTag.h"
#include "ViewReportTagUtil.h"
#include "ViewsGUIManager.h"
#include "support/ScratchFolder.h"

#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>

#include <fstream>
#include <set>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

// What the user sees and the picture code must give back.
struct DisplayState
{
    int viewMode = 0;
    ci::math::matrix4x4<double> view;
    ci::math::matrix4x4<double> projection;
    Camera2DGUIManager::vec2i viewport;
    double textScale = 0.0;
    bool labels = false;
    bool animation = false;
    int section = 0;
    // Holds -1 when the views manager has no results, which keeps that case apart from simulation
    // 0.
    int simulation = 0;
    int selectedView = 0;
    // The depth of the view stack: a view pushed for a picture and not popped again makes the
    // states differ.
    std::size_t stack = 0;
    bool printing = false;

    // Values are compared with ==, with no tolerance, so the text scale must come back as the same
    // number and not merely a close one.
    bool operator==(const DisplayState& o) const
    {
        return viewMode == o.viewMode && view == o.view && projection == o.projection && viewport == o.viewport &&
               textScale == o.textScale && labels == o.labels && animation == o.animation && section == o.section &&
               simulation == o.simulation && selectedView == o.selectedView && stack == o.stack &&
               printing == o.printing;
    }
};

// Probes the middle of each side for a frame of exactly this thickness in grey 50. For a 1000 x
// 700 image and thickness 2 it reads x = 0, 1, 999 and 998 at y = 350, and y = 0, 1, 699 and 698
// at x = 500.
bool framed(const wxImage& image, int thickness)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const auto dark = [&](int x, int y)
    { return image.GetRed(x, y) == 50 && image.GetGreen(x, y) == 50 && image.GetBlue(x, y) == 50; };
    for (int t = 0; t < thickness; ++t)
        for (const auto& [x, y] : {std::pair{t, h / 2}, std::pair{w - 1 - t, h / 2}, std::pair{w / 2, t},
                                   std::pair{w / 2, h - 1 - t}})
            if (!dark(x, y))
                return false;
    // The first pixel inside the left and top sides must not be dark, (2, 350) and (500, 2) in the
    // example, so a thicker frame fails too.
    return !dark(thickness, h / 2) && !dark(w / 2, thickness);
}

// The simulated wall's window with a rich-text control to expand tags into. A test calls prepare()
// first, since views, factory and control are empty until then; it then compares state() before
// and after each picture.
class ReportPicturesWindowTest : public SimulatedWallWindow
{
protected:
    void SetUp() override
    {
        installRichTextHandlers();
        // Masonry red and insulation blue, so that the areas picture tells them apart.
        wall.layers[0].colour = ci::math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f);
        wall.layers[1].colour = ci::math::vec4<float>(0.0f, 0.0f, 1.0f, 1.0f);
        SimulatedWallWindow::SetUp();
    }

    void TearDown() override
    {
        // Null when a test never reached prepare(). The control is a child of the frame, so it
        // goes before the base class takes the window down.
        if (control)
            control->Destroy();
        SimulatedWallWindow::TearDown();
    }

    // The order matters: the tags are updated after the simulation, and the factory fetched here
    // is the report window's own, so later updateReportTags calls reach the tags that expand()
    // uses.
    void prepare()
    {
        simulate();
        views = panel->getViewsManager();
        ASSERT_TRUE(views);
        frame->updateReportTags();
        factory = frame->getReportFrame()->getReportTagFactory();
        ASSERT_TRUE(factory);
        // As wide as a report page, so that the pictures show at their own size.
        control = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(700, 200));
    }

    DisplayState state() const
    {
        DisplayState s;
        s.viewMode = canvas->getViewMode();
        s.view = canvas->getCamera()->getViewMatrix();
        s.projection = canvas->getCamera()->getProjectionMatrix();
        s.viewport = canvas->getCamera()->getViewportSize();
        s.textScale = canvas->getTextScale();
        s.labels = canvas->getShowLabels();
        s.animation = canvas->getAnimation().running();
        s.section = views->getCurrentSection();
        s.simulation = views->m_results ? views->m_results->getCurrentSimulation() : -1;
        s.selectedView = views->getSelectedViewIndex();
        s.stack = views->getViewStackSize();
        s.printing = views->isPrinting();
        return s;
    }

    // The tag occurrence written into an empty control.
    std::vector<wxImage> expand(const std::wstring& occurrence, wxString* text = nullptr)
    {
        // Clearing first means that the pictures and text returned come from this occurrence
        // alone. A picture that cannot be taken shows as an empty vector, as the factory is
        // expected to return true even then.
        control->Clear();
        EXPECT_TRUE(factory->toRichText(occurrence, control)) << std::string(occurrence.begin(), occurrence.end());
        if (text)
            *text = control->GetValue();
        return ci::test::picturesIn(*control);
    }

    boost::shared_ptr<StandardViewReportTag> tagNamed(const std::wstring& name) const
    {
        // Gives null when no tag has the name, and also when the first tag with that name is not a
        // standard view.
        for (const auto& tag : factory->getTags())
            if (tag->getTag() == name)
                return boost::dynamic_pointer_cast<StandardViewReportTag>(tag);
        return {};
    }

    // A saved view of what the canvas shows, with an active report page.
    int addReportView(const std::string& layout, int dpi)
    {
        // The returned index is the one that getViews(), the selection dialog and the printout use
        // for this view.
        const int index = views->addView(-1);
        View& view = *views->getViews()[static_cast<std::size_t>(index)];
        ci::ParameterMap report;
        report["active"] = true;
        report["layout"] = layout;
        report["dpi"] = dpi;
        // Replaces the whole "report" entry, so only the three keys set here remain in it.
        view.m_viewSettings.m_parameters["report"] = report;
        return index;
    }

    boost::shared_ptr<ViewsGUIManager> views;
    boost::shared_ptr<ReportTagFactory> factory;
    wxRichTextCtrl* control = nullptr;
};

TEST_F(ReportPicturesWindowTest, StandardViewsArePicturesOfTheWallAndTheDisplayComesBack)
{
    prepare();
    canvas->setViewMode(10, true);
    canvas->zoomExtent(true, 1.3, false);
    // Taken after the mode and zoom are set, so the later comparisons are with this display and
    // not with the one the window opened with.
    const DisplayState before = state();

    wxString text;
    const std::vector<wxImage> bare = expand(L"Temperatures_view", &text);
    // The order counts: bare[0] is the picture and bare[1] the colour bar.
    ASSERT_EQ(bare.size(), 2u) << "the picture and the legend's colour bar";
    // Rendered at twice its size for sharpness, shown at the tag's 500 x 350.
    EXPECT_EQ(bare[0].GetWidth(), 1000);
    EXPECT_EQ(bare[0].GetHeight(), 700);
    EXPECT_EQ(ci::test::pictureSizesShownIn(*control).front(), wxSize(500, 350));
    EXPECT_TRUE(framed(bare[0], 2));
    wxBitmap bar;
    wxString low;
    wxString high;
    // The canvas supplies the expected minimum and maximum texts, so the test does not depend on
    // the simulated temperatures.
    ASSERT_TRUE(canvas->getGradientInformation(5, 0, bar, low, high));
    EXPECT_NE(text.Find(low), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(high), wxNOT_FOUND) << text;
    EXPECT_TRUE(state() == before) << "after the temperatures picture";

    // The wall fills the middle of the picture with colours of the ramp; the
    // white paper shows outside the model.
    const wxImage& picture = bare[0];
    // The centre of the picture lies on the wall, so a pure white pixel there would mean that only
    // paper was drawn.
    const int cx = picture.GetWidth() / 2;
    const int cy = picture.GetHeight() / 2;
    EXPECT_FALSE(picture.GetRed(cx, cy) == 255 && picture.GetGreen(cx, cy) == 255 && picture.GetBlue(cx, cy) == 255)
        << "the wall is drawn";

    // The report saved as rich-text XML and read back keeps the framed picture;
    // the HTML form holds it as an image too.
    {
        const ci::test::ScratchFolder folder;
        const wxString xml((folder / "report.xml").string());
        const wxString html((folder / "report.html").string());
        ASSERT_TRUE(control->SaveFile(xml, wxRICHTEXT_TYPE_XML));
        ASSERT_TRUE(control->SaveFile(html, wxRICHTEXT_TYPE_HTML));
        // A second control does the reading, so nothing left in the first one can stand in for
        // what the file holds.
        auto* reread =
            new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(700, 200));
        ASSERT_TRUE(reread->LoadFile(xml, wxRICHTEXT_TYPE_XML));
        const std::vector<wxImage> back = ci::test::picturesIn(*reread);
        const wxSize backShown = ci::test::pictureSizesShownIn(*reread).front();
        // The pictures and the shown size were copied out above, so the control can go before they
        // are checked.
        reread->Destroy();
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].GetWidth(), 1000);
        EXPECT_EQ(back[0].GetHeight(), 700);
        // The pixel size and the shown size are separate: 1000 x 700 pixels must still appear as
        // 500 x 350 after reloading.
        EXPECT_EQ(backShown, wxSize(500, 350)) << "the size it is shown at is kept";
        EXPECT_TRUE(framed(back[0], 2));
        std::ifstream in(html.ToStdString(), std::ios::binary);
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(page.find("<img"), std::string::npos);
    }

    // Options follow the question mark as key=value pairs split by colons. Sampling 1 gives 500 x
    // 350 pixels instead of 1000 x 700, border=0 drops the frame, and gradient=no leaves one
    // picture instead of two.
    const std::vector<wxImage> plain = expand(L"Temperatures_view?super_sampling=1:border=0:gradient=no", &text);
    ASSERT_EQ(plain.size(), 1u) << "no legend";
    EXPECT_EQ(plain[0].GetWidth(), 500);
    EXPECT_EQ(plain[0].GetHeight(), 350);
    EXPECT_EQ(ci::test::pictureSizesShownIn(*control).front(), wxSize(500, 350));
    // Three times as many pixels, the same size on the page.
    const std::vector<wxImage> fine =
        expand(L"Isotherms_view?width=400:height=300:super_sampling=3:gradient=no");
    ASSERT_EQ(fine.size(), 1u);
    // 400 x 300 at three samples along each side is 1200 x 900, while the size on the page stays
    // 400 x 300.
    EXPECT_EQ(fine[0].GetSize(), wxSize(1200, 900));
    EXPECT_EQ(ci::test::pictureSizesShownIn(*control).front(), wxSize(400, 300));
    EXPECT_FALSE(framed(plain[0], 1));

    // The state is compared after each tag, not once at the end, so a failure names the tag that
    // left the display changed.
    for (const wchar_t* each : {L"Areas_and_isotherms_view", L"Isotherms_view", L"Areas_view", L"Boundary_view",
                                L"Flow_view", L"Flow_direction_view", L"Condensation_view", L"Triangulation_view",
                                L"Viewport"})
    {
        const std::vector<wxImage> images = expand(std::wstring(each) + L"?gradient=no");
        // Must be an ASSERT, since images[0] is read next.
        ASSERT_EQ(images.size(), 1u) << std::string(each, each + std::wcslen(each));
        EXPECT_TRUE(framed(images[0], 2));
        EXPECT_TRUE(state() == before) << std::string(each, each + std::wcslen(each));
    }

    // The areas picture shows the masonry red and the insulation blue across
    // the wall's middle row, and white paper outside the model.
    {
        const std::vector<wxImage> areas = expand(L"Areas_view?gradient=no");
        ASSERT_EQ(areas.size(), 1u);
        const wxImage& a = areas[0];
        int red = 0;
        int blue = 0;
        const int y = a.GetHeight() / 2;
        // Starts at 2 and stops 2 short of the width to skip the frame on both sides.
        for (int x = 2; x < a.GetWidth() - 2; ++x)
        {
            const int r = a.GetRed(x, y);
            const int g = a.GetGreen(x, y);
            const int b = a.GetBlue(x, y);
            // Each comparison adds 0 or 1. The limits accept shades near the pure colour, while
            // white paper (255, 255, 255) counts for neither because its other channels are not
            // below 80.
            red += r > 150 && g < 80 && b < 80;
            blue += b > 150 && r < 80 && g < 80;
        }
        EXPECT_GT(red, 0) << "the masonry";
        EXPECT_GT(blue, 0) << "the insulation";
        EXPECT_GT(red, blue) << "the masonry is 2.5 times as thick";
    }

    const std::vector<wxImage> legend = expand(L"Temperatures_gradient", &text);
    ASSERT_EQ(legend.size(), 1u);
    // Minimum, space, the bar (no text), space, maximum, in a paragraph of their own.
    EXPECT_TRUE(text.EndsWith(low + wxT("  ") + high)) << text;
    EXPECT_EQ(control->GetNumberOfLines(), 3) << text;
    EXPECT_NE(text.Find(low), wxNOT_FOUND);
    // The bar is not super-sampled: its pixel width is that of the bitmap the canvas returned.
    EXPECT_EQ(legend[0].GetWidth(), bar.GetWidth());
}

TEST_F(ReportPicturesWindowTest, APictureThatCannotBeTakenWritesNothing)
{
    prepare();
    // Taken before beginPrintView, because that call is undone by endPrintView and the display
    // must match the state from before the pair.
    const DisplayState before = state();
    // A picture asked for while another is being taken.
    views->beginPrintView(true, true);
    wxString text;
    EXPECT_TRUE(expand(L"Temperatures_view", &text).empty());
    // Position 0 means an empty document, so neither a legend nor an empty paragraph was left
    // behind in place of the picture.
    EXPECT_EQ(control->GetLastPosition(), 0) << "nothing written: " << text;
    views->endPrintView();
    EXPECT_TRUE(state() == before);

    // Rendering that fails still gives the display back.
    canvas->setRenderCallback([] { throw std::runtime_error("no frame"); });
    // The exception from the callback must be caught inside the tag's code, as it may not reach
    // this call.
    EXPECT_NO_THROW(expand(L"Areas_view"));
    // Takes the throwing callback away again, since the direct screenshot below needs rendering to
    // work.
    canvas->setRenderCallback({});
    EXPECT_TRUE(state() == before);

    // A tag kept after its saved-views manager has gone.
    const auto kept = tagNamed(L"Temperatures_view");
    ASSERT_TRUE(kept);
    wxImage image;
    int width = 0;
    int height = 0;
    ViewReportTagOptions record;
    // The counterpart to the orphaned tags below: with its manager alive, a tag held outside the
    // factory's list still takes its picture.
    EXPECT_TRUE(kept->getScreenshot({}, record, nullptr, image, width, height, nullptr));
    ReportTagFactory orphanFactory(factory->getUnitsManager());
    {
        // Both references held here are dropped by the end of the block: the factory's through
        // setViewsManager(nullptr) and the local pointer at the closing brace. The tags generated
        // in between stay in the factory.
        auto orphanViews = boost::make_shared<ViewsGUIManager>();
        orphanFactory.setViewsManager(orphanViews);
        orphanFactory.setViewRootsMaker(makeViewRootsMaker(orphanFactory));
        orphanFactory.generateTags({}, {}, canvas, L"");
        orphanFactory.setViewsManager(nullptr);
    }
    // Without this flag the loop would pass without checking anything if no tag were a standard
    // view.
    bool sawOne = false;
    for (const auto& tag : orphanFactory.getTags())
        if (auto picture = boost::dynamic_pointer_cast<StandardViewReportTag>(tag))
        {
            sawOne = true;
            control->Clear();
            EXPECT_NO_THROW(picture->toRichText(control, {}));
            EXPECT_EQ(control->GetLastPosition(), 0);
        }
    EXPECT_TRUE(sawOne);
}

TEST_F(ReportPicturesWindowTest, SavedViewPicturesFollowTheirView)
{
    prepare();
    canvas->setViewMode(5, true);
    const int index = addReportView("a4_vertical", 96);
    View& view = *views->getViews()[static_cast<std::size_t>(index)];
    // The view is renamed before the tags are updated, because the tag takes its name from the
    // view: "Wall detail" is found as Wall_detail, with the space turned into an underscore.
    view.m_viewSettings.setName(L"Wall detail");
    frame->updateReportTags();
    const DisplayState before = state();
    const std::vector<wxImage> images = expand(L"Wall_detail?ratio=viewport_x:width=600:gradient=no");
    ASSERT_EQ(images.size(), 1u);
    const Camera2DGUIManager::vec2i viewport = canvas->getCamera()->getViewportSize();
    // The expected height below divides by this width.
    ASSERT_GT(viewport.x, 0);
    // The requested 600 is doubled, as no super_sampling option is given.
    EXPECT_EQ(images[0].GetWidth(), 1200);
    // The height follows the viewport's ratio and is cut to a whole number before doubling, so it
    // is always even. A viewport of 700 x 333 gives 600 * 333 / 700 = 285.4, then 285, then 570.
    EXPECT_EQ(images[0].GetHeight(), 2 * static_cast<int>(600.0 * viewport.y / viewport.x));
    EXPECT_TRUE(state() == before);
}

TEST(ReportViewsPageTest, PixelSizesOfReportPages)
{
    // Page sides are in metres and the pixel counts are cut, not rounded: 0.21 / 0.0254 * 96 is
    // 793.7 and gives 793. At 300 dpi the same side is 2480.3 and gives 2480.
    struct Case
    {
        const char* what;
        float width, height;
        // The limits bind only in the last case. Both sides shrink by the same factor, 8192 /
        // 30236, so the page keeps its ratio of 2 to 1.
        int dpi, maxWidth, maxHeight;
        int pixelsWide, pixelsHigh;
    };
    // A4 is 0.21 x 0.297 m; a horizontal page is 0.297 wide and 0.70710677 as high.
    const Case cases[] = {
        {"a4_vertical, 96 dpi", 0.21f, 0.21f * 1.4142135f, 96, 16384, 16384, 793, 1122},
        {"a4_horizontal, 96 dpi", 0.297f, 0.297f * 0.70710677f, 96, 16384, 16384, 1122, 793},
        {"a4_vertical, 300 dpi", 0.21f, 0.21f * 1.4142135f, 300, 16384, 16384, 2480, 3507},
        // A custom page of 1 x 0.5 m at 768 dpi would be 30236 x 15118: scaled to the limit alike.
        {"custom, 768 dpi", 1.0f, 0.5f, 768, 8192, 8192, 8192, 4096},
    };
    for (const Case& c : cases)
    {
        const wxSize size = reportViewPagePixels(c.width, c.height, c.dpi, c.maxWidth, c.maxHeight);
        EXPECT_EQ(size.x, c.pixelsWide) << c.what;
        EXPECT_EQ(size.y, c.pixelsHigh) << c.what;
    }
}

TEST_F(ReportPicturesWindowTest, SavedViewsPrintOnePerPage)
{
    prepare();
    const int first = addReportView("a4_vertical", 96);
    const int second = views->addView(-1);
    // An inactive report page keeps this view out of the selection dialog, which therefore lists
    // two of the three views added here.
    views->getViews()[static_cast<std::size_t>(second)]->m_viewSettings.m_parameters["report"] =
        ci::ParameterMap{{"active", false}};
    const int third = addReportView("a4_horizontal", 96);
    const DisplayState before = state();

    {
        ReportViewsSelectionDlg dialog(frame, views);
        ASSERT_EQ(dialog.getViewsList()->GetCount(), 2u);
        // The IDs are view indices, not rows of the list. The dialog opens with both rows
        // selected, and deselecting row 0 leaves the third view, whose row is 1.
        EXPECT_EQ(dialog.getSelectedReportViewsIDs(), (std::vector<int>{first, third}));
        dialog.getViewsList()->Deselect(0);
        EXPECT_EQ(dialog.getSelectedReportViewsIDs(), (std::vector<int>{third}));
    }

    wxPageSetupDialogData setup;
    // No view has index 7, yet it still counts as a page: the range is 1 to 3, and the failure
    // comes only when page 3 is rendered.
    ReportViewsPrintout printout(L"file", setup, {first, third, 7}, views, canvas);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 3, 1, 3}));
    // Pages count from 1, so page 1 shows the first entry of the index list.
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));

    wxImage page;
    ASSERT_TRUE(printout.renderPage(1, page));
    // The same numbers as for A4 at 96 dpi in the page size test, now reached through a real
    // rendering.
    EXPECT_EQ(page.GetWidth(), 793);
    EXPECT_EQ(page.GetHeight(), 1122);
    EXPECT_TRUE(state() == before);
    // The same image object is reused, so the swapped sides also show that it was replaced by the
    // second page.
    ASSERT_TRUE(printout.renderPage(2, page));
    EXPECT_EQ(page.GetWidth(), 1122);
    EXPECT_EQ(page.GetHeight(), 793);
    EXPECT_FALSE(printout.renderPage(3, page)) << "a stale view index";
    EXPECT_TRUE(state() == before);

    // The page drawn into a memory device context, centred in the margins.
    wxBitmap sheet(900, 1200);
    wxMemoryDC dc(sheet);
    // A new bitmap has undefined contents, and the scan below takes each pixel that is not white
    // as drawn, so the sheet must be white first.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Outside a real print job nothing fills in the device context and page measures, so they are
    // set by hand before OnPrintPage.
    printout.SetDC(&dc);
    printout.SetPageSizePixels(900, 1200);
    printout.SetPageSizeMM(210, 297);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPaperRectPixels(wxRect(0, 0, 900, 1200));
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_FALSE(printout.OnPrintPage(3));
    printout.SetDC(nullptr);
    // Deselecting the bitmap ends the drawing on it, so that it can be read as an image.
    dc.SelectObject(wxNullBitmap);
    // The page's picture lies centred on the sheet: its drawn pixels are
    // spread evenly about the middle.
    const wxImage printed = sheet.ConvertToImage();
    // The bounds start inside out, left at 900 and right at -1, so the first drawn pixel sets all
    // four. If nothing is drawn, right stays -1 and the ASSERT below stops the test.
    int left = printed.GetWidth();
    int right = -1;
    int top = printed.GetHeight();
    int bottom = -1;
    for (int y = 0; y < printed.GetHeight(); ++y)
        for (int x = 0; x < printed.GetWidth(); ++x)
            if (printed.GetRed(x, y) != 255 || printed.GetGreen(x, y) != 255 || printed.GetBlue(x, y) != 255)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the page drew its picture";
    // Bounds of 100 and 799 would give a middle of 449.5. The tolerances are a twentieth of the
    // sheet's sides, 45 of 900 and 60 of 1200.
    EXPECT_NEAR((left + right) / 2.0, 450.0, 45.0);
    EXPECT_NEAR((top + bottom) / 2.0, 600.0, 60.0);
}

TEST_F(ReportPicturesWindowTest, PrintingThroughTheMenu)
{
    prepare();
    addReportView("a4_vertical", 96);
    addReportView("a4_vertical", 96);
    const DisplayState before = state();

    // The first dialog is the view selection. Its rows are cleared before it is confirmed, which
    // leads to the message box that the next queued answer closes.
    dialogs.whileShown([](wxDialog& d) {
        auto* list = dynamic_cast<ReportViewsSelectionDlg*>(&d)->getViewsList();
        list->SetSelection(wxNOT_FOUND);
        d.EndModal(wxID_OK);
    });
    dialogs.answer(wxID_OK);
    wxCommandEvent unchecked(wxEVT_MENU, ID_PRINT_REPORT_VIEWS);
    frame->ProcessWindowEvent(unchecked);
    ci::test::processPendingEvents();
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), wxT("One or more views must be selected. Operation aborted."));

    const ci::test::ScratchFolder folder;
    const std::string file = (folder / "views.ps").string();
    // wxWidgets takes ownership of the factory, so it is not deleted here. It must be in place
    // before the menu event, because the print dialogs are made through it.
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    dialogs.answer(wxID_OK); // the selection, both views checked
    // The three answers are queued in the order in which the dialogs appear. This one sends the
    // output to the scratch file, so no printer is needed; a dialog of another class would make
    // the cast throw.
    dialogs.answer([file](wxDialog& d)
                   {
                       auto& print = dynamic_cast<wxPrintDialogBase&>(d);
                       print.GetPrintDialogData().GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
                       print.GetPrintDialogData().GetPrintData().SetFilename(file);
                       return wxID_OK;
                   });
    dialogs.answer(wxID_OK); // the page setup
    wxCommandEvent menu(wxEVT_MENU, ID_PRINT_REPORT_VIEWS);
    frame->ProcessWindowEvent(menu);
    ci::test::processPendingEvents();

    // The menu command ends in a preview, and the file is printed from there, so it is read only
    // after this call.
    EXPECT_TRUE(ci::test::printShownPreview(file));
    EXPECT_TRUE(state() == before);

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string ps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto count = [&ps](const std::string& word)
    {
        std::size_t n = 0;
        // The search goes on one character after each hit until nothing more is found.
        for (std::size_t at = ps.find(word); at != std::string::npos; at = ps.find(word, at + 1))
            ++n;
        return n;
    };
    // The colon matters: a header line that starts with "%%Pages:" does not match and so is not
    // counted as a page.
    EXPECT_EQ(count("%%Page:"), 2u);
    // Each page draws one picture.
    for (std::size_t at = ps.find("%%Page:"); at != std::string::npos;)
    {
        // A page's text runs up to the next marker, or to the end of the file for the last page,
        // where next is npos and also ends the loop.
        const std::size_t next = ps.find("%%Page:", at + 1);
        const std::string pageText = ps.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_NE(pageText.find("image"), std::string::npos);
        at = next;
    }
}

} // namespace
} // namespace Veltrin::test
