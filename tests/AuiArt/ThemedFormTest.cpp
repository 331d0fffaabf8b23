// The main window form themed under each scheme, captured off screen and read
// at known points (with a small tolerance: drivers may blend edges).
#include "AuiArt.h"
#include "AuiDockArt.h"
#include "MainFrameBase.h"

#include "ColourChecks.h"
#include "GuiTestEnvironment.h"
#include "WindowCapture.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/filefn.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace
{

using aui_art_test::describe;
using aui_art_test::near;
using Veltrin::AuiArt;

// The real form with the main window's theming, and with inherited members opened to the tests
// through accessors.
class ThemedFrame : public Veltrin::MainFrameBase
{
public:
    ThemedFrame() : MainFrameBase(nullptr, wxID_ANY, "Veltrin Suite")
    {
        // As the main window's initialiser themes it.
        AuiArt::initManager(&m_mgr);
        // Covers the frame's own colours, but its children receive just the foreground, which is
        // why the tool bar is themed separately through the layout.
        AuiArt::initControl(this);
        AuiArt::getGraphicLayout()->initControl(m_auiToolBar);
        // Comes last: the manager lays out and applies its panes here, by then with the new dock
        // art and colours.
        m_mgr.Update();
    }

    wxAuiManager& manager() { return m_mgr; }
    wxAuiToolBar* toolBar() const { return m_auiToolBar; }
    wxPanel* viewport() const { return m_viewportPanel; }
    wxPanel* leftPanel() const { return m_leftPanel; }
};

// Shows a freshly themed form for each scheme. Any scheme change has to happen before the
// ThemedFrame is constructed, since its constructor reads the colours.
class ThemedFormTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        AuiArt::cleanup();
        AuiArt::init(GetParam());
        frame = new ThemedFrame;
        frame->Show();
        // Waits at most 200 * 5 ms, about a second, for the window system to show the frame; the
        // loop ends as soon as it is visible.
        for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        ci::test::processPendingEvents();
        // Update repaints at once what the first round of events invalidated, and the second round
        // handles whatever that repaint queued.
        frame->Update();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
        AuiArt::cleanup();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // The frame as drawn, and where its client area starts in the picture.
    wxImage screenshot(wxPoint& clientOrigin) const
    {
        const wxImage image = ci::test::drawnImage(*frame);
        // Panes report client coordinates, while the picture is of the frame. Each point read from
        // the picture must therefore have this origin added.
        clientOrigin = frame->GetClientAreaOrigin() +
                       (frame->ClientToScreen(wxPoint(0, 0)) - frame->GetScreenPosition());
        // Optional: with the variable set, the picture is also saved for viewing by eye. The
        // scheme is part of the name, so the two runs do not overwrite each other.
        if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
            image.SaveFile(wxString(folder) +
                               (GetParam() == 0 ? "/main-window-dark.png" : "/main-window-light.png"),
                           wxBITMAP_TYPE_PNG);
        return image;
    }

    // The point is in picture coordinates and must lie inside the image.
    static wxColour at(const wxImage& image, const wxPoint& point)
    {
        return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                        image.GetBlue(point.x, point.y));
    }

    ThemedFrame* frame = nullptr;

private:
    wxString m_savedFolder;
};

TEST_P(ThemedFormTest, ManagerGetsTheDockArtAndTheSchemeColours)
{
    wxAuiDockArt* art = frame->manager().GetArtProvider();
    ASSERT_NE(dynamic_cast<Veltrin::AuiDockArt*>(art), nullptr);
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_SASH_COLOUR), AuiArt::getSashColor());
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_BORDER_COLOUR), AuiArt::getSashColor());
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), AuiArt::getBackgroundColor());
    // The sash size is the same under both schemes, unlike the colours.
    EXPECT_EQ(art->GetMetric(wxAUI_DOCKART_SASH_SIZE), 4);
    EXPECT_EQ(frame->GetBackgroundColour(), AuiArt::getBackgroundColor());
    EXPECT_EQ(frame->GetForegroundColour(), AuiArt::getForegroundColor());
    // Children take the foreground only.
    EXPECT_EQ(frame->viewport()->GetForegroundColour(), AuiArt::getForegroundColor());
    EXPECT_NE(frame->viewport()->GetBackgroundColour(), AuiArt::getBackgroundColor());
}

TEST_P(ThemedFormTest, ScreenshotShowsBackgroundToolBarAndSashColours)
{
    wxPoint origin;
    const wxImage image = screenshot(origin);
    ASSERT_TRUE(image.IsOk());

    // Right of the tool bar, in the top dock: the docking background.
    const wxRect bar = frame->toolBar()->GetRect();
    // Makes sure that there is bare dock to sample: the point below lies 4 pixels from the
    // client's right edge, and at least 10 free pixels keep it clear of the tool bar.
    ASSERT_LT(bar.GetRight() + 10, frame->GetClientSize().x) << "the tool bar fills the top dock";
    const wxPoint dock = origin + wxPoint(frame->GetClientSize().x - 4, bar.y + bar.height / 2);
    EXPECT_TRUE(near(at(image, dock), AuiArt::getBackgroundColor(), 3)) << describe(at(image, dock));

    // Inside the tool bar, beside its first tool: the tool-bar background.
    int toolBarPixels = 0;
    // Scans the row one pixel below the bar's top edge. Counting a majority instead of testing one
    // pixel tolerates other things drawn in that row: a bar 600 pixels wide needs 301 matches.
    for (int x = bar.x + 1; x < bar.GetRight(); ++x)
        toolBarPixels +=
            near(at(image, origin + wxPoint(x, bar.y + 1)), AuiArt::getToolBarBgColor(), 3) ? 1 : 0;
    EXPECT_GT(toolBarPixels, bar.width / 2) << "the top row of the tool bar";

    // Round the viewport pane: its border in the sash colour.
    const wxRect viewport = frame->viewport()->GetRect();
    // One pixel left of the panel at half its height: the border is drawn around the pane's
    // window, outside the panel's own rectangle, and the corners are avoided.
    const wxPoint border = origin + wxPoint(viewport.x - 1, viewport.y + viewport.height / 2);
    EXPECT_TRUE(near(at(image, border), AuiArt::getSashColor(), 3)) << describe(at(image, border));
}

INSTANTIATE_TEST_SUITE_P(Schemes, ThemedFormTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("Dark") : std::string("Light"); });

} // namespace
