#pragma once

// Where the windows that the controls of a parameter panel open go: the
// popups of nested maps and the result windows (charts, section results):
// beside the panel the control belongs to, never over it, nor over the
// panels of the windows it was opened from; a window of tables rather over
// a panel than cut.

#include <wx/gdicmn.h>

class wxWindow;

namespace TorviKastelworksWidgets
{

// The screen rectangle of the panel `control` belongs to, which the windows
// it opens must not cover: the outermost parameter panel around it in its
// window, as far as the windows around that panel show it (a panel in a
// scrolled area reaches beyond what is on screen); without one, the pane of
// its window that holds it.
wxRect owningPanelRect(wxWindow& control);

// Where a window that needs `size` opens when `control` opens it
// (ci::wx::besideControl over the control's panel).
wxRect besideOwningPanel(wxWindow& control, const wxSize& size);

// `beside`, the room beside a panel, when it is as wide as `size` (or as the
// work area, when that is narrower); otherwise widened to that width over the
// panel, from the side of the work area `beside` lies on, so that a window of
// tables shows every column without a sideways scroll.
wxRect wholeOnTheWorkArea(const wxRect& beside, const wxSize& size, const wxRect& workArea);

// besideOwningPanel made whole on the work area of `control`: where a window of result tables opens.
wxRect wholeBesideOwningPanel(wxWindow& control, const wxSize& size);

} // namespace TorviKastelworksWidgets
