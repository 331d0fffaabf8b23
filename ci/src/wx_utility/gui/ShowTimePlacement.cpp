#include "wx_utility/gui/ShowTimePlacement.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <utility>

namespace ci::wx
{

ShowTimePlacement::ShowTimePlacement(std::function<const wxWindow*()> mainWindow)
    : m_mainWindow(std::move(mainWindow))
{
    wxEvtHandler::AddFilter(this);
}

ShowTimePlacement::~ShowTimePlacement()
{
    wxEvtHandler::RemoveFilter(this);
}

int ShowTimePlacement::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_SHOW && type != wxEVT_DESTROY)
        return Event_Skip;
    if (type == wxEVT_DESTROY)
    {
        // By pointer: the window's own classes have gone by now, only the
        // toolkit's window part is left, from which the hold unbinds.
        m_seen.erase(event.GetEventObject());
        return Event_Skip;
    }
    auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (window == nullptr || window == m_mainWindow() || !static_cast<const wxShowEvent&>(event).IsShown())
        return Event_Skip;
    // Once the show has been handled: during it the toolkit may still report
    // the window's geometry before its frame is known (at 0, 0, only as large
    // as its decorations).
    // Where the program put it, before the window manager had a say.
    const bool putInRoom = placementRoomOf(*window).Contains(window->GetPosition());
    wxWeakRef<wxTopLevelWindow> shownWindow(window);
    window->CallAfter(
        [this, shownWindow, putInRoom]
        {
            if (shownWindow && shownWindow->IsShown())
                shown(*shownWindow, putInRoom);
        });
    return Event_Skip;
}

void ShowTimePlacement::shown(wxTopLevelWindow& window, bool putInRoom)
{
    if (window.IsMaximized() || window.IsFullScreen() || window.IsIconized())
        return;
    const bool own = m_seen.count(&window) != 0 && m_seen.at(&window) != nullptr;
    // A call placed it through a hold of its own, which keeps it in the room.
    if (!own && PlacementHold::holds(window))
        return;
    const wxRect room = placementRoomOf(window);
    const wxRect rect = window.GetRect();
    const wxObject* key = &window;
    auto seen = m_seen.find(key);
    const bool first = seen == m_seen.end();
    if (first)
        seen = m_seen.emplace(key, nullptr).first;
    // A window with a title bar shown for the first time that the program
    // did not put into the room: no call gave it a place (the toolkit puts
    // such a window at the screen's corner or centres it on its parent's
    // frame, title and menus included, and a window manager where its own
    // rules say). A window without one (a drop-down list) was put at its
    // control.
    const bool unplaced = first && !putInRoom && window.HasFlag(wxCAPTION);
    if (!unplaced && room.Contains(rect))
        return;
    const wxRect target = unplaced ? centredOnMainWindow(window, rect.GetSize()) : rect;
    if (!seen->second)
        seen->second = std::make_unique<PlacementHold>(window);
    seen->second->place(target);
}

} // namespace ci::wx
