#pragma once

// Where the program's own windows open: every window that explains a panel
// (result windows, charts, libraries, calculators, tool windows of a tab)
// beside that panel, never over it; the other windows and dialogs centred on
// the main window; each of them inside the room below the main window's menu
// bar, shrunk to it where it is larger; and the hold that keeps a window
// where it was put while a window manager places it (ShowTimePlacement.h
// places the windows that no call placed).
// All rectangles are in screen coordinates.

#include <wx/gdicmn.h>

#include <chrono>
#include <vector>

class wxTopLevelWindow;
class wxCommandEvent;
class wxMoveEvent;
class wxShowEvent;
class wxSizeEvent;
class wxWindow;

namespace ci::wx
{

// The narrowest a window is made to open beside its panels; with less room
// on both sides it gives a panel up, or opens from the control that opened it.
inline constexpr int besidePanelMinimumWidth = 240;
// The room left between a window and its panel.
inline constexpr int besidePanelGap = 6;

// Where a window that explains a panel opens, and how large, when it needs
// `size`: beside the panels it must leave clear, never over them, with
// besidePanelGap between. `panels` lists them from the innermost (the panel
// whose control `anchor` opened it) out to the panels of the windows that
// window was opened from; only their horizontal extents count. Right of all
// of them when it fits there, else left of them, else on the side with more
// room, narrowed to it (its content then scrolls); with less than the minimum
// width on both sides, the innermost panel is given up first and the rule
// tried again beside the rest. With no room beside any of them it opens from
// the anchor's right edge, pulled inside the screen. Its bottom lies on the
// anchor's bottom; it stays inside placementRoom(screen, mainClient), so that
// the main window's menu bar stays in sight, and is never larger than that
// room. No panels at all: the anchor is the panel.
wxRect besidePanelRect(const wxRect& screen, const wxRect& mainClient, const std::vector<wxRect>& panels,
                       const wxRect& anchor, const wxSize& size);

// The part on screen of the pane that holds `control`: the outermost window
// below its top-level window that holds it (the main window's pane of tabs,
// a dialog's content), as far as the windows around it show it.
wxRect paneRect(const wxWindow& control);

// The panels a window opened from `control` must leave clear: `panel` (the
// panel the control belongs to), then, for each window on the way to the
// main window that was opened from a control of another window, the pane of
// that other window that holds the control it was opened from.
std::vector<wxRect> panelsToKeepClear(const wxWindow& control, const wxRect& panel);

// Where a window that needs `size` opens when `control`, a control of
// `panel`, opens it: besidePanelRect over the display's work area, the main
// window's client area, panelsToKeepClear and the control.
wxRect besideControl(const wxWindow& control, const wxRect& panel, const wxSize& size);

// Where a window that needs `size` and explains the pane holding `window` (a
// tab of the main window, say) opens: beside that pane, its top level with
// the top of `window`.
wxRect besidePaneLevelWith(const wxWindow& window, const wxSize& size);

// The room the program's windows open in: the work area `screen` below the
// top of `mainClient` (the main window's client area, which starts below its
// menu bar). With the main window off the screen (or unknown), the screen.
wxRect placementRoom(const wxRect& screen, const wxRect& mainClient);

// `rect` shrunk to `room` where it is larger, and moved the least that puts
// it inside.
wxRect fittedInto(const wxRect& room, const wxRect& rect);

// Where a tool window opens over the main window.
enum class ToolWindowCorner
{
    Centred,
    BottomRight,
};

// Where a tool window that needs `size` opens over the main window: inside
// the part of `mainClient` (the main window's client area, below its menu
// bar) on `screen`, shrunk to fit it, centred in it or in its bottom-right
// corner. With no such part (the main window off the screen) the screen
// takes its place.
wxRect toolWindowRect(const wxRect& screen, const wxRect& mainClient, const wxSize& size,
                      ToolWindowCorner corner);

// The work area of the display that shows `window` (the first display's when
// none does).
wxRect workAreaOf(const wxWindow& window);

// The client area on screen of the window at the root of `window`'s parents,
// through the dialogs and tool windows they open: the main window's. A
// dialog without a parent counts as opened from the application's top window.
wxRect rootClientRect(const wxWindow& window);

// The room (placementRoom) of the display that shows `window`, below the menu
// bar of the main window it was opened from.
wxRect placementRoomOf(const wxWindow& window);

// Gives `window` the rectangle `rect` fitted into its room, shrinking the
// smallest size its content asked for where the room is smaller (its content
// then scrolls or gives way). The one way the program sets where a window
// is: PlacementHold::place and ShowTimePlacement come through here.
wxRect placeInRoom(wxTopLevelWindow& window, const wxRect& rect);

// Where a window that explains no panel opens: centred on the main window it
// was opened from, below its menu bar, shrunk to the room.
wxRect centredOnMainWindow(const wxWindow& window, const wxSize& size);

// Keeps a top-level window at the rectangle it was placed at while a window
// manager maps it. Window managers (openbox among them) put a window that
// shows where their own rules say, whatever place the program set before it
// showed; the window is moved back until it reports the asked-for corner, a
// few times at most and only within two seconds of showing, so that the
// user's own moves after that stay. Between placements the hold remembers where the window was
// last seen, so that a window shown again returns there, at the size it
// kept. A member of the window it holds (or of an object that lives as long).
class PlacementHold
{
public:
    explicit PlacementHold(wxTopLevelWindow& window);
    ~PlacementHold();
    PlacementHold(const PlacementHold&) = delete;
    PlacementHold& operator=(const PlacementHold&) = delete;

    // Gives the window `rect` (fitted into its room, placeInRoom) now and
    // holds it there while it shows.
    void place(const wxRect& rect);
    // Before the window shows: places it at `first` the first time, and
    // afterwards moves it to where it was last seen, at its own size.
    void placeForShow(const wxRect& first);
    bool everPlaced() const { return m_bPlaced; }
    // Whether a hold of a call keeps `window` (the show-time check then
    // leaves the window to it).
    static bool holds(wxTopLevelWindow& window);
    // True while a window manager's placement is still being undone.
    bool holding() const { return m_bHolding; }

private:
    // Starts holding the window at `rect`'s corner.
    void hold(const wxRect& rect);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    void OnAsked(wxCommandEvent& event);
    void check();

    wxTopLevelWindow& m_window;
    wxRect m_rect;
    wxRect m_lastSeen;
    bool m_bPlaced = false;
    bool m_bHolding = false;
    bool m_bSeenShown = false;
    bool m_bCorrectionQueued = false;
    int m_iCorrections = 0;
    std::chrono::steady_clock::time_point m_shownAt;
};

} // namespace ci::wx
