// Where the program's windows open: the rules as tables, then the hold
// against a real window manager (openbox), which places a window that shows
// by its own rules whatever place was asked for before.

#include "wx_utility/gui/WindowPlacement.h"
#include "wx_utility/gui/HideToolWindow.h"

#include "GuiTestEnvironment.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

namespace
{

using ci::wx::besidePanelRect;
using ci::wx::ToolWindowCorner;
using ci::wx::toolWindowRect;

// A result window opens beside the panel its control belongs to, never over
// it and a gap away: right of it, else left of it, else narrowed to the wider side; its
// bottom on the control's, inside the work area (which need not start at
// 0, 0), and below the main window's menu bar while it fits there.
TEST(BesidePanelRect, BesideThePanelNeverOverItAndBelowTheMenuBar)
{
    const wxRect screen(0, 30, 1600, 970);
    const wxRect mainClient(0, 90, 1600, 880);
    struct Case
    {
        const char* what;
        wxRect anchor;
        wxRect panel;
        wxSize size;
        wxRect expected;
        wxRect client = wxRect(0, 90, 1600, 880);
    };
    const std::vector<Case> cases{
        {"room on the right", {300, 500, 60, 20}, {200, 100, 400, 800}, {300, 200}, {606, 320, 300, 200}},
        {"a panel at the right edge: left of it",
         {1300, 500, 60, 20},
         {1200, 30, 400, 970},
         {800, 380},
         {394, 140, 800, 380}},
        {"too wide for either side: the wider one, narrowed",
         {1300, 500, 60, 20},
         {700, 30, 900, 970},
         {800, 380},
         {0, 140, 694, 380}},
        {"no room on either side: from the control",
         {500, 500, 60, 20},
         {100, 30, 1400, 970},
         {300, 200},
         {560, 320, 300, 200}},
        {"no room, near the right edge: pulled inside",
         {1500, 500, 60, 20},
         {100, 30, 1400, 970},
         {300, 200},
         {1300, 320, 300, 200}},
        {"taller than the room above the control: below the menu bar",
         {1300, 100, 60, 20},
         {1200, 30, 400, 970},
         {400, 500},
         {794, 90, 400, 500}},
        {"the main window unknown: the work area's top",
         {1300, 100, 60, 20},
         {1200, 30, 400, 970},
         {400, 500},
         {794, 30, 400, 500},
         wxRect()},
        {"control below the work area: bottom on the work area's",
         {1300, 1200, 60, 20},
         {1200, 30, 400, 970},
         {400, 200},
         {794, 800, 400, 200}},
        {"taller than the room below the menu bar: the work area's top",
         {1300, 500, 60, 20},
         {1200, 30, 400, 970},
         {400, 950},
         {794, 30, 400, 950}},
        {"taller than the work area: its height",
         {1300, 500, 60, 20},
         {1200, 30, 400, 970},
         {400, 2000},
         {794, 30, 400, 970}},
    };
    for (const Case& c : cases)
    {
        const wxRect placed = besidePanelRect(screen, c.client, {c.panel}, c.anchor, c.size);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(screen.Contains(placed)) << c.what;
        const bool room = std::max(c.panel.x - screen.x, screen.GetRight() - c.panel.GetRight()) >=
                          ci::wx::besidePanelMinimumWidth + ci::wx::besidePanelGap;
        if (room)
        {
            EXPECT_FALSE(placed.Intersects(c.panel)) << c.what;
        }
    }
    EXPECT_EQ(besidePanelRect(screen, mainClient, {{200, 100, 400, 800}}, {300, 500, 60, 20}, {300, 200}),
              wxRect(606, 320, 300, 200));
    // No panel named: the control itself is kept clear.
    EXPECT_EQ(besidePanelRect(screen, mainClient, {}, {300, 500, 60, 20}, {300, 200}), wxRect(366, 320, 300, 200));
}

// A window opened from a window that was itself opened beside a panel (a section element's chart
// from "Advanced Flows", beside the main window's pane of tabs) keeps clear of both while it fits
// beside both, narrowed if need be; else it gives up the inner window, never the outer panel. At
// 1600 x 1000 and at 1280 x 800, the pane of tabs 445 pixels wide.
TEST(BesidePanelRect, AWindowFromAWindowKeepsTheOuterPanelInSight)
{
    struct Case
    {
        const char* what;
        wxRect screen;
        wxRect popup;
        wxSize size;
        wxRect expected;
        wxRect pane = wxRect(0, 63, 445, 900);
    };
    const wxRect show(900, 400, 100, 25);
    const std::vector<Case> cases{
        {"a small window beside both", {0, 0, 1600, 1000}, {450, 63, 936, 700}, {200, 300}, {1392, 125, 200, 300}},
        {"narrowed beside both", {0, 0, 1600, 1000}, {450, 63, 700, 700}, {800, 566}, {1156, 63, 444, 566}},
        {"no room beside both: over the popup, beside the pane",
         {0, 0, 1600, 1000},
         {450, 63, 936, 700},
         {800, 566},
         {451, 63, 800, 566}},
        {"the small screen: over the popup, beside the pane",
         {0, 0, 1280, 800},
         {450, 63, 842, 700},
         {800, 566},
         {451, 63, 800, 566}},
        {"the pane on the right: narrowed left of both",
         {0, 0, 1600, 1000},
         {400, 63, 749, 700},
         {800, 566},
         {0, 63, 394, 566},
         {1155, 63, 445, 900}},
        {"no room beside the pane either: from the control",
         {0, 0, 1600, 1000},
         {100, 63, 1200, 700},
         {800, 566},
         {800, 63, 800, 566},
         {0, 63, 1400, 900}},
    };
    for (const Case& c : cases)
    {
        const wxRect client(c.screen.x, 63, c.screen.width, c.screen.height - 63);
        const wxRect placed = besidePanelRect(c.screen, client, {c.popup, c.pane}, show, c.size);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(c.screen.Contains(placed)) << c.what;
        EXPECT_GE(placed.y, client.y) << c.what;
        const int room = std::max(c.pane.x - c.screen.x, c.screen.GetRight() - c.pane.GetRight());
        if (room >= ci::wx::besidePanelMinimumWidth + ci::wx::besidePanelGap)
        {
            EXPECT_FALSE(placed.Intersects(c.pane)) << c.what;
        }
    }
}

// A tool window opens over the main window, inside the screen and below the
// main window's menu bar, shrunk to what it has.
TEST(ToolWindowRect, OverTheMainWindowBelowItsMenuBarInsideTheScreen)
{
    struct Case
    {
        const char* what;
        wxRect screen;
        wxRect mainClient;
        wxSize size;
        ToolWindowCorner corner;
        wxRect expected;
    };
    const std::vector<Case> cases{
        {"the console, bottom right",
         {0, 0, 1600, 1000},
         {0, 63, 1600, 918},
         {500, 300},
         ToolWindowCorner::BottomRight,
         {1100, 681, 500, 300}},
        {"the editor, centred",
         {0, 0, 1600, 1000},
         {0, 63, 1600, 918},
         {800, 800},
         ToolWindowCorner::Centred,
         {400, 122, 800, 800}},
        {"the editor on a small screen: as tall as the client area",
         {0, 0, 1280, 800},
         {0, 63, 1280, 718},
         {800, 800},
         ToolWindowCorner::Centred,
         {240, 63, 800, 718}},
        {"a main window partly off the screen: its part on it",
         {0, 0, 1600, 1000},
         {-200, 63, 1000, 918},
         {500, 300},
         ToolWindowCorner::BottomRight,
         {300, 681, 500, 300}},
        {"a main window off the screen: the screen",
         {0, 0, 1600, 1000},
         {2000, 0, 500, 500},
         {500, 300},
         ToolWindowCorner::BottomRight,
         {1100, 700, 500, 300}},
    };
    for (const Case& c : cases)
    {
        const wxRect placed = toolWindowRect(c.screen, c.mainClient, c.size, c.corner);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(c.screen.Contains(placed)) << c.what;
    }
}

// Runs the toolkit's events until `done` or about two seconds have passed.
bool eventsUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 200; ++i)
    {
        if (done())
            return true;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

// Frames that go with the test.
struct Frames
{
    std::vector<wxFrame*> all;
    // A tool window by default, floating on its parent as the script console does.
    wxFrame* make(wxWindow* parent, const wxString& title,
                  long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER |
                               wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR)
    {
        all.push_back(new wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(300, 200), style));
        return all.back();
    }
    ~Frames()
    {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            (*it)->Destroy();
        ci::test::processPendingEvents();
    }
};

// A window manager on the display and a main window at its top left, 1000 x 700.
class PlacementHoldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main->SetSize(0, 0, 1000, 700);
        main->Show();
    }
    ci::test::WindowManager manager;
    Frames frames;
    wxFrame* main = frames.make(nullptr, "main", wxDEFAULT_FRAME_STYLE);
};

// The window manager puts a tool window that shows at the top left, whatever
// place it was given before; the hold brings it to its place. A move of the user's after that stays, and the
// window shown again comes back to where the user left it.
TEST_F(PlacementHoldTest, UndoesTheWindowManagersPlacementAndKeepsTheUsersMove)
{
    ASSERT_TRUE(manager.running());
    wxFrame* tool = frames.make(main, "tool");
    ci::wx::PlacementHold hold(*tool);
    const wxRect wanted(600, 400, 320, 220);
    hold.place(wanted);
    tool->Show();
    EXPECT_TRUE(
        eventsUntil([&] { return ci::test::frameOnScreen(*tool).GetTopLeft() == wanted.GetTopLeft(); }))
        << "the window's frame lies at " << ci::test::frameOnScreen(*tool).x << ", "
        << ci::test::frameOnScreen(*tool).y;
    // The hold ends within moments of the show.
    for (int i = 0; i < 25; ++i)
    {
        wxMilliSleep(100);
        ci::test::processPendingEvents();
    }

    // The user's move: the window stays there.
    tool->Move(150, 120);
    eventsUntil([&] { return ci::test::frameOnScreen(*tool).GetTopLeft() == wxPoint(150, 120); });
    wxMilliSleep(300);
    ci::test::processPendingEvents();
    EXPECT_EQ(ci::test::frameOnScreen(*tool).GetTopLeft(), wxPoint(150, 120));

    // Hidden and shown again, where the user left it, not at the first place.
    tool->Hide();
    ci::test::processPendingEvents();
    hold.placeForShow(wanted);
    tool->Show();
    EXPECT_TRUE(eventsUntil([&] { return ci::test::frameOnScreen(*tool).GetTopLeft() == wxPoint(150, 120); }))
        << "shown again at " << ci::test::frameOnScreen(*tool).x << ", " << ci::test::frameOnScreen(*tool).y;
}

// A window hidden and shown again through the hold keeps its size on screen,
// frame included, however often, and the size the user gave it; it never
// grows by the window manager's frame at each showing.
TEST_F(PlacementHoldTest, AWindowShownAgainKeepsItsSize)
{
    ASSERT_TRUE(manager.running());
    wxFrame* tool = frames.make(main, "tool", wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    ci::wx::PlacementHold hold(*tool);
    // The frame on screen once the window manager has framed the window:
    // the toolkit learns the frame's size only after the window showed.
    const auto settled = [&]
    {
        for (int i = 0; i < 10; ++i)
        {
            wxMilliSleep(100);
            ci::test::processPendingEvents();
        }
        return ci::test::frameOnScreen(*tool);
    };
    const auto showAgain = [&]
    {
        tool->Hide();
        settled();
        hold.placeForShow(wxRect(600, 400, 320, 220));
        tool->Show();
        return settled();
    };
    hold.placeForShow(wxRect(200, 150, 320, 220));
    tool->Show();
    const wxRect first = settled();
    ASSERT_EQ(first.GetTopLeft(), wxPoint(200, 150));
    for (int showing = 2; showing <= 4; ++showing)
    {
        const wxRect again = showAgain();
        EXPECT_EQ(again.GetSize(), first.GetSize()) << "showing " << showing;
        EXPECT_EQ(again.GetTopLeft(), first.GetTopLeft()) << "showing " << showing;
    }

    // The user's size stays too.
    tool->SetSize(wxSize(420, 300));
    const wxSize resized = settled().GetSize();
    ASSERT_NE(resized, first.GetSize());
    EXPECT_EQ(showAgain().GetSize(), resized);
    EXPECT_EQ(showAgain().GetSize(), resized);
}

// A tool window that the program hides while the user works in another
// window leaves the keyboard there; one the user was in hands it back to
// its parent.
TEST(HideToolWindowTest, TheParentComesBackOnlyFromTheWindowTheUserWasIn)
{
    ci::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    Frames frames;
    wxFrame* main = frames.make(nullptr, "main", wxDEFAULT_FRAME_STYLE);
    main->SetSize(0, 0, 900, 600);
    main->Show();
    wxFrame* tool = frames.make(main, "tool", wxDEFAULT_FRAME_STYLE);
    wxFrame* console = frames.make(main, "console", wxDEFAULT_FRAME_STYLE);
    tool->Show();
    console->Show();
    console->Raise();
    ASSERT_TRUE(eventsUntil([&] { return console->IsActive(); })) << "the console never had the keyboard";

    // The program hides the tool window, shown and hidden again.
    ci::wx::hideToolWindow(*tool);
    ci::wx::hideToolWindow(*tool);
    wxMilliSleep(300);
    ci::test::processPendingEvents();
    EXPECT_TRUE(console->IsActive()) << "hiding a tool window took the keyboard from the console";
    EXPECT_FALSE(main->IsActive());
    EXPECT_TRUE(ci::test::stackedAbove(*console, *main)) << "the main window was raised over the console";

    // The user closes the tool window they are in: back to the main window.
    tool->Show();
    tool->Raise();
    ASSERT_TRUE(eventsUntil([&] { return tool->IsActive(); }));
    ci::wx::hideToolWindow(*tool);
    EXPECT_TRUE(eventsUntil([&] { return main->IsActive(); })) << "the main window did not come back";
}

} // namespace
