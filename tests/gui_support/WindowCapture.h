#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

namespace ci::test
{

// The window with everything inside it (a frame with its menu bar, panes and
// controls) as it draws itself, rendered off screen into an image of its
// allocation: test processes that share one X display cover each other's
// windows, so the screen is not read. An invalid image when the window is
// narrower or lower than `smallestSide` pixels: by default one that has no
// size yet (the toolkit gives a widget 1 x 1 before its first allocation);
// the widget tests pass 1 and capture a window of one pixel too.
wxImage drawnImage(wxWindow& window, int smallestSide = 2);

// drawnImage once the window has a size to draw in: pending events run (the
// window's first allocation among them) up to 100 times until it gives an
// image; an invalid image when it never did.
wxImage drawnWhenReady(wxWindow& window);

// The pixels the display shows in the window's own area, read back from the
// X server: what a GL canvas put on screen through its window's framebuffer
// (its depth buffer is the visual's, not the one of an off-screen shot).
// Run it on a display of the test's own, where no other window covers this
// one; an invalid image for a window without a native window or size.
wxImage shownImage(wxWindow& window);

// The pixels the display shows in `area` (screen coordinates), read back from the X server's root
// window: a control as it stands on screen with whatever lies around it. A screen device context
// is no substitute: under GTK 3 it gives back what it read the first time, not what a window drew
// since. Run it on a display of the test's own; an invalid image for an empty area.
wxImage shownScreenArea(const wxRect& area);

} // namespace ci::test
