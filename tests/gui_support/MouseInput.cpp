/*
 * Builds a mouse event by hand and passes it synchronously to the window's event handler chain.
 */
#include "MouseInput.h"

#include <wx/window.h>

namespace ci::test
{

void sendMouse(wxWindow& window, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

} // namespace ci::test
