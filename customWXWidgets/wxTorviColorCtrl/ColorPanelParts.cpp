/*
 * Paints the two child panels of the colour control. The wheel panel holds no colour itself: on
 * each paint it fetches bitmaps, geometry and current colour from its parent and draws the markers
 * over them. The list panel draws one cell per entry of a list it only points to. Neither changes
 * any colour, so a repaint is all that is needed after the parent's data changes.
 */
#include "ColorPanelParts.h"

#include "TorviColorPanel.h"

#include <wx/dcbuffer.h>

namespace TorviKastelworksWidgets
{

ColorWheelPanel::ColorWheelPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    // wxAutoBufferedPaintDC needs this style. It is set before Create, so the window has it from
    // the start.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style);
    Bind(wxEVT_PAINT, &ColorWheelPanel::OnPaint, this);
}

void ColorWheelPanel::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    // With this background style nothing erases the window beforehand, so the handler has to fill
    // all of it.
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());

    // With any other kind of parent the panel stays plain background.
    const auto* panel = dynamic_cast<const TorviColorPanel*>(GetParent());
    if (panel == nullptr)
        return;
    const color::WheelGeometry& geometry = panel->wheelGeometry();
    dc.DrawBitmap(panel->hueBitmap(), 0, 0, true);
    dc.DrawBitmap(panel->svBitmap(), geometry.squareOrigin());

    // The markers are worked out from the current RGB colour on each paint, so they can't drift
    // from it.
    const color::Hsv hsv = color::rgbToHsv(panel->getRGB());
    wxPoint from, to;
    color::hueMarker(geometry, hsv.h, from, to);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(from, to);

    const unsigned char grey = color::svMarkerGrey(hsv.v);
    const wxPoint centre = color::svMarkerCentre(geometry, hsv.s, hsv.v);
    dc.SetPen(wxPen(wxColour(grey, grey, grey), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(centre.x - 2, centre.y - 2, 4, 4);
}

// Keeps the pointer without copying the list, so the list must outlive this panel and the pointer
// must not be null.
ColorListPanel::ColorListPanel(const std::list<color::Rgb>* colors, wxWindow* parent, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), m_pColors(colors)
{
    Bind(wxEVT_PAINT, &ColorListPanel::OnPaint, this);
}

void ColorListPanel::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetParent()->GetBackgroundColour()));
    dc.DrawRectangle(wxPoint(0, 0), size);
    size_t i = 0;
    // An empty list skips the loop, so stripCell is never called with a count of zero, by which it
    // would divide.
    for (const color::Rgb& entry : *m_pColors)
    {
        int begin = 0, end = 0;
        color::stripCell(i++, m_pColors->size(), size.x, begin, end);
        dc.SetBrush(wxBrush(wxColour(color::truncatedChannel(entry.x), color::truncatedChannel(entry.y),
                                     color::truncatedChannel(entry.z))));
        dc.DrawRectangle(begin, 0, end - begin, size.y);
    }
}

} // namespace TorviKastelworksWidgets
