#pragma once

// The check at show time that no window of the program opens over the main
// window's menu bar or beyond the work area, whether or not a call placed it:
// the generated layouts, the toolkit's own windows (help, file choosers) and
// any window a later change forgets to place all pass through it.

#include <wx/eventfilter.h>

#include <functional>
#include <map>
#include <memory>

class wxObject;
class wxTopLevelWindow;
class wxWindow;

namespace ci::wx
{

class PlacementHold;

// An event filter of the toolkit for as long as it lives, which sees every
// event of the program and acts on the show of a top-level window other than
// the main window: a window that a call placed keeps its place (a
// PlacementHold keeps it in its room, placementRoomOf; a call that set its
// place inside the room is followed); one that no call placed opens centred
// on the main window the first time it shows (centredOnMainWindow); any other
// window outside the room, moved out by the user, say, is pulled back into
// it. It looks once the toolkit has handled the show, when the window's size
// is known, and holds every window it moves there while the window manager
// places it. One object per application, owned by the application object.
class ShowTimePlacement : public wxEventFilter
{
public:
    // `mainWindow` gives the program's main window, which is never moved (null
    // while there is none).
    explicit ShowTimePlacement(std::function<const wxWindow*()> mainWindow);
    ~ShowTimePlacement() override;
    ShowTimePlacement(const ShowTimePlacement&) = delete;
    ShowTimePlacement& operator=(const ShowTimePlacement&) = delete;

    // Always lets the event go on.
    int FilterEvent(wxEvent& event) override;

private:
    void shown(wxTopLevelWindow& window, bool putInRoom);

    std::function<const wxWindow*()> m_mainWindow;
    // The windows seen on the screen, with the hold of those it moved; each
    // leaves with its window's destroy event.
    std::map<const wxObject*, std::unique_ptr<PlacementHold>> m_seen;
};

} // namespace ci::wx
