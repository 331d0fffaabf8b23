#pragma once

#include <wx/scrolwin.h>

namespace Veltrin
{

// A tab form whose controls sit directly on it and keep their natural layout
// in a page shorter than they need: the page then scrolls vertically, with
// its own scroll bar, instead of squeezing the lower controls onto each
// other. The scrolled height follows the content whenever the form is laid
// out again, so rows shown or hidden later (feature toggles, an expanded
// palette) are reachable too. Without scrolling needed the form looks and
// sizes as a plain panel.
class ScrollingForm : public wxScrolledWindow
{
public:
    // The form is created with `style` and a vertical scroll bar.
    ScrollingForm(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool Layout() override;
};

} // namespace Veltrin
