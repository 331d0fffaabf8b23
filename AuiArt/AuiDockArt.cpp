/*
 * Fills the given area with one rectangle, taking its outline and fill colours from AuiArt at each
 * paint.
 */
#include "AuiDockArt.h"

#include "AuiArt.h"

#include <wx/dc.h>

namespace Veltrin
{

AuiDockArt::AuiDockArt() = default;

AuiDockArt::~AuiDockArt() = default;

void AuiDockArt::DrawBackground(wxDC& dc, wxWindow*, int, const wxRect& rect)
{
    dc.SetPen(wxPen(AuiArt::getSashColor(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(AuiArt::getBackgroundColor(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

} // namespace Veltrin
