/*
 * Carries out the chart drawing operations on a wxDC by converting colours, strings and points to
 * wx types. Pen, brush and text colour live in the device context itself, so a change made here
 * also holds for other code drawing on it. pushState and popState keep copies of these three on a
 * stack; the font is neither set nor saved here.
 */
#include "wxTorviSectionLinesDlg2/DCChartSurface.h"

#include <wx/dc.h>

namespace TorviKastelworksWidgets
{

namespace dc_chart_surface_detail
{
wxColour toWx(const ChartColour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue);
}
} // namespace dc_chart_surface_detail

int DCChartSurface::getFontPointSize() const
{
    // Chart distances follow this size, so the font has to be selected into the device context
    // before a chart is laid out.
    return m_dc.GetFont().GetPointSize();
}

void DCChartSurface::getTextExtent(const std::wstring& text, int& width, int& height) const
{
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(wxString(text), &w, &h);
    width = w;
    height = h;
}

void DCChartSurface::setPen(const ChartColour& colour)
{
    m_dc.SetPen(wxPen(dc_chart_surface_detail::toWx(colour), 1, wxPENSTYLE_SOLID));
}

void DCChartSurface::setTransparentPen()
{
    m_dc.SetPen(*wxTRANSPARENT_PEN);
}

void DCChartSurface::setBrush(const ChartColour& colour)
{
    m_dc.SetBrush(wxBrush(dc_chart_surface_detail::toWx(colour), wxBRUSHSTYLE_SOLID));
}

void DCChartSurface::setTextForeground(const ChartColour& colour)
{
    m_dc.SetTextForeground(dc_chart_surface_detail::toWx(colour));
}

void DCChartSurface::drawLine(int x0, int y0, int x1, int y1)
{
    m_dc.DrawLine(x0, y0, x1, y1);
}

void DCChartSurface::drawLines(const std::vector<ChartPoint>& points)
{
    // A line needs two points; with fewer, nothing is drawn, as in the base class.
    if (points.size() < 2)
        return;
    // wxDC expects an array of wxPoint, so the points are copied and passed on in one call instead
    // of one per segment.
    std::vector<wxPoint> converted;
    converted.reserve(points.size());
    for (const ChartPoint& point : points)
        converted.emplace_back(point.x, point.y);
    m_dc.DrawLines(static_cast<int>(converted.size()), converted.data());
}

void DCChartSurface::drawRectangle(int x, int y, int width, int height)
{
    m_dc.DrawRectangle(x, y, width, height);
}

void DCChartSurface::drawText(const std::wstring& text, int x, int y)
{
    m_dc.DrawText(wxString(text), x, y);
}

void DCChartSurface::drawRotatedText(const std::wstring& text, int x, int y, double degrees)
{
    m_dc.DrawRotatedText(wxString(text), x, y, degrees);
}

void DCChartSurface::pushState()
{
    m_states.push_back(State{m_dc.GetPen(), m_dc.GetBrush(), m_dc.GetTextForeground()});
}

void DCChartSurface::popState()
{
    // A pop without a matching push leaves the device context as it is.
    if (m_states.empty())
        return;
    // This refers to the element inside the vector, so it may be removed only after all three
    // values are back in place.
    const State& state = m_states.back();
    m_dc.SetPen(state.pen);
    m_dc.SetBrush(state.brush);
    m_dc.SetTextForeground(state.text);
    m_states.pop_back();
}

} // namespace TorviKastelworksWidgets
