/*
 * Paints generic controls in the scheme's colours, read from AuiArt at each call, so a change of
 * scheme shows at the next repaint. What is to keep the platform's look is passed to the wrapped
 * m_rendererNative, and empty overrides suppress parts that the base class would otherwise forward
 * to it. The methods that paint here leave their pen and brush selected in the DC.
 */
#include "AuiArtRenderer.h"

#include "AuiArt.h"
#include "AuiArtGeometry.h"

#include <wx/dc.h>

namespace Veltrin
{

namespace
{

} // namespace

AuiArtRenderer::AuiArtRenderer() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

AuiArtRenderer::~AuiArtRenderer() = default;

int AuiArtRenderer::DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags,
                                     wxHeaderSortIconType sortArrow, wxHeaderButtonParams* params)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AuiArt::getSashColor(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(AuiArt::getBackgroundColor(), 1, wxPENSTYLE_SOLID));
    // The last pixel column inside the cell: x = 10 and width = 50 give 59. The line there parts
    // neighbouring columns.
    const int right = rect.x + rect.width - 1;
    dc.DrawLine(right, rect.y, right, rect.y + rect.height);
    // Drawn last, so that the contents lie over the fill; the result is passed on to the caller.
    return m_rendererNative.DrawHeaderButtonContents(win, dc, rect, flags, sortArrow, params);
}

void AuiArtRenderer::DrawSplitterBorder(wxWindow*, wxDC&, const wxRect&, int) {}

void AuiArtRenderer::DrawSplitterSash(wxWindow*, wxDC& dc, const wxSize& size, wxCoord position,
                                      wxOrientation orient, int)
{
    // `size` is the splitter window's size.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AuiArt::getSashColor(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(splitterSashRect(size, position, orient, AuiArt::getSashSize()));
}

void AuiArtRenderer::DrawComboBoxDropButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags)
{
    m_rendererNative.DrawComboBoxDropButton(win, dc, rect, flags);
}

void AuiArtRenderer::DrawCheckBox(wxWindow*, wxDC& dc, const wxRect& rect, int flags)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AuiArt::getBackgroundColor().ChangeLightness(AuiArt::getButtonBgColorLightness()),
                        wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(rect, artCornerRadius);
    if (flags & wxCONTROL_CHECKED)
    {
        // The pen is still transparent, so the mark has no outline.
        dc.SetBrush(wxBrush(AuiArt::getForegroundColor(), wxBRUSHSTYLE_SOLID));
        dc.DrawRoundedRectangle(checkBoxMarkRect(rect), artCornerRadius);
    }
}

void AuiArtRenderer::DrawPushButton(wxWindow*, wxDC&, const wxRect&, int) {}

void AuiArtRenderer::DrawItemSelectionRect(wxWindow*, wxDC& dc, const wxRect& rect, int)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AuiArt::getSelectionColor(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void AuiArtRenderer::DrawFocusRect(wxWindow*, wxDC&, const wxRect&, int) {}

void AuiArtRenderer::DrawChoice(wxWindow* win, wxDC& dc, const wxRect& rect, int flags)
{
    m_rendererNative.DrawChoice(win, dc, rect, flags);
}

void AuiArtRenderer::DrawComboBox(wxWindow* win, wxDC& dc, const wxRect& rect, int flags)
{
    m_rendererNative.DrawComboBox(win, dc, rect, flags);
}

// Reports a sash width of 0, no border and no hover sensitivity; the painted thickness comes from
// getSashSize.
wxSplitterRenderParams AuiArtRenderer::GetSplitterParams(const wxWindow*)
{
    return wxSplitterRenderParams(0, 0, false);
}

} // namespace Veltrin
