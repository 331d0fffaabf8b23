// Where the program's windows open: the rules as tables, then the hold
// against a real window manager (openbox), which places a window that shows
// by its own rules whatever place was asked for before.

#include "wx_utility/gui/WindowPlacement.h"
#include "wx_utility/gui/HideToolWindow.h"
#include "wx_utility/gui/ShowTimePlacement.h"

#include "GuiTestEnvironment.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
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
// 0, 0), and always below the main window's menu bar, shrunk to the room there.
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
        {"taller than the room below the menu bar: shrunk to it",
         {1300, 500, 60, 20},
         {1200, 30, 400, 970},
         {400, 950},
         {794, 90, 400, 910}},
        {"taller than the work area: the room's height",
         {1300, 500, 60, 20},
         {1200, 30, 400, 970},
         {400, 2000},
         {794, 90, 400, 910}},
    };
    for (const Case& c : cases)
    {
        const wxRect placed = besidePanelRect(screen, c.client, {c.panel}, c.anchor, c.size);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(ci::wx::placementRoom(screen, c.client).Contains(placed)) << c.what;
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

// The room of every window: the work area below the main window's client top (so below its
// menu bar); a window larger than it shrinks to it and moves the least that puts it inside.
TEST(PlacementRoom, TheWorkAreaBelowTheMenuBarAndAWindowFittedIntoIt)
{
    struct RoomCase
    {
        const char* what;
        wxRect screen;
        wxRect mainClient;
        wxRect room;
    };
    const std::vector<RoomCase> rooms{
        {"a maximised main window", {0, 0, 1280, 800}, {0, 63, 1280, 700}, {0, 63, 1280, 737}},
        {"a work area below a panel of the desktop", {0, 30, 1600, 970}, {0, 20, 1600, 900}, {0, 30, 1600, 970}},
        {"no main window yet", {0, 0, 1280, 800}, {}, {0, 0, 1280, 800}},
        {"the main window off the screen", {0, 0, 1280, 800}, {2000, 63, 500, 500}, {0, 0, 1280, 800}},
    };
    for (const RoomCase& c : rooms)
        EXPECT_EQ(ci::wx::placementRoom(c.screen, c.mainClient), c.room) << c.what;

    const wxRect room(0, 63, 1280, 737);
    struct FitCase
    {
        const char* what;
        wxRect rect;
        wxRect fitted;
    };
    const std::vector<FitCase> fits{
        {"inside: unchanged", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"over the menu bar: moved down", {75, 30, 1132, 700}, {75, 63, 1132, 700}},
        {"taller than the room: shrunk, at its top", {75, 30, 1132, 760}, {75, 63, 1132, 737}},
        {"at the screen's corner", {0, 0, 300, 200}, {0, 63, 300, 200}},
        {"beyond the right and bottom edges", {1100, 700, 400, 300}, {880, 500, 400, 300}},
        {"wider than the screen", {-50, 100, 1500, 300}, {0, 100, 1280, 300}},
    };
    for (const FitCase& c : fits)
    {
        EXPECT_EQ(ci::wx::fittedInto(room, c.rect), c.fitted) << c.what;
        EXPECT_TRUE(room.Contains(ci::wx::fittedInto(room, c.rect))) << c.what;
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

// The check at show time under a window manager: a window that no call placed (the window
// manager would put it at the screen's top left, over the main window's menu bar) opens centred
// on the main window below its menu bar; one a call placed inside that room stays there; one
// taller than the room shrinks to it; one the user moved over the menu bar comes back below it,
// where the user had it sideways, when it shows again.
TEST(ShowTimePlacementTest, EveryWindowShowsBelowTheMainWindowsMenuBar)
{
    ci::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    Frames frames;
    wxFrame* main = frames.make(nullptr, "main", wxDEFAULT_FRAME_STYLE);
    // A menu bar, which the windows keep clear of.
    auto* menus = new wxMenuBar;
    menus->Append(new wxMenu, "File");
    main->SetMenuBar(menus);
    // Maximised, as a user has it: the window manager has no free room for a new window.
    main->Show();
    main->Maximize();
    ASSERT_TRUE(eventsUntil([&] { return main->IsShownOnScreen() && main->GetSize().x > 1200; }));
    eventsUntil([&] { return main->ClientToScreen(wxPoint(0, 0)).y > 30; });
    const ci::wx::ShowTimePlacement placement([&]() -> const wxWindow* { return main; });
    const wxRect client(main->ClientToScreen(wxPoint(0, 0)), main->GetClientSize());
    const wxRect room = ci::wx::placementRoom(ci::wx::workAreaOf(*main), client);
    ASSERT_GT(room.y, 30) << "the main window's client area starts below its title and menu bar, not at "
                          << room.y;
    const auto inRoom = [&](const wxFrame& window) { return room.Contains(ci::test::frameOnScreen(window)); };

    // Never placed.
    wxFrame* unplaced = frames.make(main, "unplaced");
    unplaced->SetClientSize(300, 200);
    unplaced->Show();
    const auto centredOnMain = [&](const wxFrame& window)
    {
        const wxRect shown = ci::test::frameOnScreen(window);
        return inRoom(window) && std::abs(shown.x + shown.width / 2 - (client.x + client.width / 2)) <= 8 &&
               std::abs(shown.y + shown.height / 2 - (client.y + client.height / 2)) <= 30;
    };
    EXPECT_TRUE(eventsUntil([&] { return centredOnMain(*unplaced); }))
        << "at " << ci::test::frameOnScreen(*unplaced).x << ", " << ci::test::frameOnScreen(*unplaced).y
        << ", not centred on the main window's client area at " << client.x << ", " << client.y;

    // Placed by a call inside the room: kept.
    wxFrame* placed = frames.make(main, "placed");
    ci::wx::PlacementHold hold(*placed);
    const wxRect wanted(600, 400, 320, 220);
    hold.place(wanted);
    placed->Show();
    EXPECT_TRUE(eventsUntil([&] { return ci::test::frameOnScreen(*placed).GetTopLeft() == wanted.GetTopLeft(); }));

    // Taller than the room: shrunk into it.
    wxFrame* tall = frames.make(main, "tall");
    tall->SetSize(300, 2000);
    tall->Show();
    EXPECT_TRUE(eventsUntil([&] { return inRoom(*tall); }))
        << ci::test::frameOnScreen(*tall).height << " pixels high in a room of " << room.height;

    // Moved over the menu bar, hidden and shown again: below it, where it was sideways.
    unplaced->Move(700, 5);
    eventsUntil([&] { return ci::test::frameOnScreen(*unplaced).GetTopLeft() == wxPoint(700, 5); });
    wxMilliSleep(300);
    ci::test::processPendingEvents();
    unplaced->Hide();
    ci::test::processPendingEvents();
    unplaced->Show();
    EXPECT_TRUE(eventsUntil([&] { return inRoom(*unplaced); }));
    EXPECT_NEAR(ci::test::frameOnScreen(*unplaced).x, 700, 8);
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
