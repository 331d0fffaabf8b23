#include "ScrollingForm.h"

#include "FormParts.h"

#include <wx/sizer.h>

namespace Veltrin
{

ScrollingForm::ScrollingForm(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxVSCROLL, "panel")
{
    SetScrollRate(0, formparts::scrollStep);
}

bool ScrollingForm::Layout()
{
    // The toolkit sets the scrolled extent only when the page is resized; a
    // layout after content was shown or hidden would place the controls in
    // the old extent. Setting a new extent lays the form out again, so that
    // is done only when the extent changes.
    if (GetSizer() && GetBestVirtualSize() != GetVirtualSize())
    {
        FitInside();
        return true;
    }
    return wxScrolledWindow::Layout();
}

} // namespace Veltrin
