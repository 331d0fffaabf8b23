/*
 * Computes and paints a colour bar with three texts. The setters only store a text or bitmap and
 * request a repaint; positions are worked out anew in onPaint from the current client width and
 * text extents, so nothing needs updating when a text changes. Only SetBitmap also changes the
 * control's size.
 */
#include "SimulationGradientBitmap.h"

#include <wx/dcbuffer.h>

namespace Veltrin
{

// With a client width of 300, a bitmap of 200 and texts of 40, 30 and 30, bitmapX is 50, valueX
// 130, minX 25 - 15 = 10 and maxX 300 - 25 - 15 = 260. A bitmap wider than the client area gives a
// negative bitmapX.
GradientLegendLayout gradientLegendLayout(int clientWidth, int bitmapWidth, int valueWidth, int minWidth,
                                          int maxWidth)
{
    GradientLegendLayout layout;
    layout.bitmapX = (clientWidth - bitmapWidth) / 2;
    layout.valueX = (clientWidth - valueWidth) / 2;
    // Each margin is half of the free width, so its middle lies at a quarter of it.
    const int marginMiddle = (clientWidth - bitmapWidth) / 4;
    layout.minX = marginMiddle - minWidth / 2;
    layout.maxX = clientWidth - marginMiddle - maxWidth / 2;
    return layout;
}

const wxColour SimulationGradientBitmap::frameColour(100, 100, 100);

SimulationGradientBitmap::SimulationGradientBitmap(wxWindow* parent, int id, const wxBitmap& bitmap,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   const wxString& name)
{
    // The legend paints everything itself, so the toolkit must not erase it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, bitmap, pos, size, style, name);
    // Bound after the generic control's own handler, so this one runs instead.
    Bind(wxEVT_PAINT, &SimulationGradientBitmap::onPaint, this);
}

void SimulationGradientBitmap::setValue(const wxString& text)
{
    setText(m_valueText, text);
}

void SimulationGradientBitmap::setMin(const wxString& text)
{
    setText(m_minText, text);
}

void SimulationGradientBitmap::setMax(const wxString& text)
{
    setText(m_maxText, text);
}

// Assigns the empty bundle directly instead of calling SetBitmap, which would resize the control
// to the best size of an empty picture.
void SimulationGradientBitmap::clearLegend()
{
    m_bitmapBundle = wxBitmapBundle();
    m_valueText = wxT("-");
    m_minText = wxT("-");
    m_maxText = wxT("-");
    Refresh();
}

void SimulationGradientBitmap::setText(wxString& stored, const wxString& text)
{
    stored = text;
    Refresh();
}

// The best size is cached, so it must be invalidated before GetBestSize is asked, or the old
// height would return. A 200 by 20 bitmap in a legend 300 wide gives 300 by 21.
void SimulationGradientBitmap::SetBitmap(const wxBitmapBundle& bitmap)
{
    m_bitmapBundle = bitmap;
    InvalidateBestSize();
    SetSize(wxSize(GetSize().x, GetBestSize().y));
    Refresh();
}

wxSize SimulationGradientBitmap::DoGetBestSize() const
{
    const wxSize bitmap = wxGenericStaticBitmap::DoGetBestSize();
    return m_bitmapBundle.IsOk() ? bitmap + wxSize(1, 1) : bitmap;
}

// Does not skip the event, so the generic control's own painting is not reached. The background is
// filled first because nothing else erases it.
void SimulationGradientBitmap::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(GetClientAreaOrigin(), client);

    // Set before measuring, since the text extents below depend on the font.
    dc.SetFont(GetFont());
    const wxBitmap bitmap = GetBitmap();
    const int bitmapWidth = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    const GradientLegendLayout layout =
        gradientLegendLayout(client.x, bitmapWidth, dc.GetTextExtent(m_valueText).x,
                             dc.GetTextExtent(m_minText).x, dc.GetTextExtent(m_maxText).x);
    if (bitmap.IsOk())
    {
        dc.DrawBitmap(bitmap, layout.bitmapX, 0, false);
        dc.SetPen(wxPen(frameColour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The outline covers its first and last pixel: for a bitmap 200 wide at x 50 its vertical
        // lines fall on columns 50 and 250, the latter just outside the picture.
        dc.DrawRectangle(layout.bitmapX, 0, bitmapWidth + 1, bitmap.GetHeight() + 1);
    }
    // Texts come after the bar, so the value stays visible on top of the colours.
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_valueText, layout.valueX, 0);
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(m_minText, layout.minX, 0);
    dc.DrawText(m_maxText, layout.maxX, 0);
}

} // namespace Veltrin
