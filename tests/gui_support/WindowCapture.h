#pragma once

#include <wx/image.h>

class wxWindow;

namespace ci::test
{

// The window with everything inside it (a frame with its menu bar, panes and
// controls) as it draws itself, rendered off screen into an image of its
// allocation: test processes that share one X display cover each other's
// windows, so the screen is not read. An invalid image when the window has
// no size yet.
wxImage drawnImage(wxWindow& window);

} // namespace ci::test
