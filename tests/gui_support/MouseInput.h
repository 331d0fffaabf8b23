#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace ci::test
{

// Delivers a synthetic mouse event of `type` at `at` (window coordinates) to
// the window's own handlers, as the toolkit would, with the left button held
// for every type but wxEVT_LEFT_UP. Nothing goes through the X server, so
// other windows on the display cannot take it.
void sendMouse(wxWindow& window, wxEventType type, wxPoint at);

} // namespace ci::test
