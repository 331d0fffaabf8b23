/*
 * Keeps a value and a range and draws them as a bar with an optional percentage. Setters only
 * store state, and setValue also asks for a repaint; OnPaint then derives everything from the
 * stored members through the gauge geometry functions.
 */
#include "TorviGauge.h"

#include "GaugeGeometry.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

namespace TorviKastelworksWidgets
{

TorviGauge::TorviGauge(wxWindow* parent, int id, int range, const wxPoint& pos, const wxSize& size, long,
                       const wxValidator&, const wxString& name)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, name), m_iRange(range),
      m_gaugeColor(*wxWHITE)
{
    // Leaves the background to OnPaint, which therefore has to fill the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &TorviGauge::OnPaint, this);
}

void TorviGauge::setGaugeColor(const wxColour& colour)
{
    m_gaugeColor = colour;
}

void TorviGauge::showPercentage(bool show)
{
    m_bShowPercentage = show;
}

void TorviGauge::setValue(int value)
{
    // Limited by the range of this moment, so set the range first: with range 100, setValue(150)
    // followed by setRange(200) leaves 100.
    m_iValue = std::min(value, m_iRange);
    Refresh();
}

void TorviGauge::setRange(int range)
{
    m_iRange = std::max(range, 0);
}

void TorviGauge::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const wxRect client(GetClientAreaOrigin(), GetClientSize());
    const wxRect inner = wxRect(client).Deflate(1);
    const int length = gaugeBarLength(inner.width, m_iValue, m_iRange);

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(client);
    if (length > 0)
    {
        // The block destroys the graphics context, which ends its drawing, before the text goes
        // onto the same dc.
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
        {
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(m_gaugeColor));
            gc->DrawRoundedRectangle(inner.x, inner.y, length, inner.height, 1.5);
        }
    }

    if (!m_bShowPercentage)
        return;
    const wxString text = gaugePercentText(m_iValue, m_iRange);
    dc.SetFont(GetFont());
    const wxSize extent = dc.GetTextExtent(text);
    if (text.empty() || !gaugeShowsText(m_iValue, m_iRange, extent, length, client.height))
        return;
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Centred on the bar, not on the gauge: a bar of 100 and a text of 30 give an indent of 35.
    dc.DrawText(text, inner.x + (length - extent.x) / 2, inner.y + (inner.height - extent.y) / 2);
}

} // namespace TorviKastelworksWidgets
