#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "wxTorviHC2DDynamicLag/DynamicLagChartGeometry.h"
#include "wxTorviSectionLinesDlg2/ChartUnits.h"
#include "wxTorviSectionLinesDlg2/DCChartSurface.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include <wx/dcbuffer.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::DynamicLagSubResults;

namespace dynamic_lag_control_detail
{
// The stock light-grey and grey pens of the toolkit.
constexpr ChartColour lightGrey{192, 192, 192};
constexpr ChartColour grey{128, 128, 128};
} // namespace dynamic_lag_control_detail

TorviHC2DDynamicLagResultsControl::TorviHC2DDynamicLagResultsControl(wxWindow* parent, wxWindowID id,
                                                                     const wxPoint& position,
                                                                     const wxSize& size, long style,
                                                                     const wxString& name, int index)
    : m_iIndex(index)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, size, style, name);
    Bind(wxEVT_PAINT, &TorviHC2DDynamicLagResultsControl::onPaint, this);
}

TorviHC2DDynamicLagResultsControl::~TorviHC2DDynamicLagResultsControl()
{
    Unbind(wxEVT_PAINT, &TorviHC2DDynamicLagResultsControl::onPaint, this);
}

void TorviHC2DDynamicLagResultsControl::setInput(const ResultsPtr& results)
{
    m_results = results;
}

void TorviHC2DDynamicLagResultsControl::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>&) {}

void TorviHC2DDynamicLagResultsControl::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxFont kept = dc.GetFont();
    dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    if (m_results)
    {
        wxRect rect(wxPoint(0, 0), size);
        rect.Deflate(10);
        render(&dc, rect, m_results.get(), m_unitsManager, m_iIndex);
    }
    dc.SetFont(kept);
}

void TorviHC2DDynamicLagResultsControl::render(wxDC* dc, const wxRect& rect, const Results* results,
                                               const UnitsManagerPtr& units, int index)
{
    if (!dc)
        return;
    DCChartSurface surface(*dc);
    render(surface, rect, results, units, index);
}

void TorviHC2DDynamicLagResultsControl::render(ChartSurface& surface, const wxRect& rect,
                                               const Results* results, const UnitsManagerPtr& units,
                                               int index)
{
    ChartStateKeeper keeper(surface);
    surface.setTextForeground(chart_colours::black);
    surface.setBrush(chart_colours::white);
    surface.drawRectangle(rect.x, rect.y, rect.width, rect.height);

    const int f = surface.getFontPointSize();
    DynamicLagChartLayout layout;
    if (!results || !computeDynamicLagLayout(*results, index, rect, f, layout))
        return;
    const DynamicLagSubResults& sub = results->sub_results[static_cast<std::size_t>(index)];
    const wxRect& plot = layout.plot;
    const int left = plot.x;
    const int top = plot.y;
    const int w = plot.width;
    const int h = plot.height;

    surface.setPen(chart_colours::black);
    surface.drawLine(left, layout.zeroRow, left + w - 1, layout.zeroRow);

    surface.setPen(dynamic_lag_control_detail::lightGrey);
    for (std::size_t k = 0; k < layout.hourColumns.size(); ++k)
    {
        const int x = layout.hourColumns[k];
        surface.drawLine(x, top, x, top + h - 1);
        surface.drawText(std::to_wstring(k), x, layout.zeroRow);
    }

    int legendRow = top + h + 2 * f;
    for (DynamicLagCurve curve : dynamicLagPageCurves(index))
    {
        const DynamicLagCurveData data = dynamicLagCurveData(sub, curve);
        const ChartColour colour = dynamicLagCurveColour(*results, curve);
        const double offset = data.temperature ? layout.temperatureScale : layout.flowScale;
        const double scale = 0.5 / offset;

        std::vector<ChartPoint> points(data.samples->size());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {layout.columns[i],
                         dynamicLagPixel(toScreenY((*data.samples)[i], plot, offset, scale))};
        surface.setPen(colour);
        surface.drawLines(points);

        drawValue(surface, data.peakTime, data.peak, plot, offset, scale, data.unitKey, results, units);

        const std::wstring text = ci::Translation::getTranslation(data.legend);
        int textWidth = 0, textHeight = 0;
        surface.getTextExtent(text, textWidth, textHeight);
        const int centre = (2 * left + w - 1) / 2;
        const int textLeft = centre - textWidth / 2;
        surface.setPen(colour);
        surface.drawLine(textLeft - 4 * f, legendRow + f / 2, textLeft - f, legendRow + f / 2);
        surface.drawText(text, textLeft, legendRow);
        legendRow += 2 * f;
    }

    double timeShift = 0.0;
    if (dynamicLagPageTimeShift(*results, index, timeShift))
    {
        const std::wstring text = dynamicLagTimeShiftText(timeShift);
        int textWidth = 0, textHeight = 0;
        surface.getTextExtent(text, textWidth, textHeight);
        surface.drawText(text, (2 * left + w - 1) / 2 - textWidth / 2, legendRow);
    }
}

double TorviHC2DDynamicLagResultsControl::toScreenY(double value, const wxRect& rect, double offset,
                                                    double scale)
{
    return dynamicLagScreenY(value, rect, offset, scale);
}

void TorviHC2DDynamicLagResultsControl::drawValue(wxDC* dc, double time, double value, const wxRect& rect,
                                                  double offset, double scale, const std::wstring& unit,
                                                  const Results* results, const UnitsManagerPtr& units)
{
    if (!dc)
        return;
    DCChartSurface surface(*dc);
    drawValue(surface, time, value, rect, offset, scale, unit, results, units);
}

void TorviHC2DDynamicLagResultsControl::drawValue(ChartSurface& surface, double time, double value,
                                                  const wxRect& rect, double offset, double scale,
                                                  const std::wstring& unit, const Results* results,
                                                  const UnitsManagerPtr& units)
{
    if (!results || !std::isfinite(results->period_length) || !(results->period_length > 0.0) ||
        !std::isfinite(time) || !std::isfinite(value) || !std::isfinite(offset) || !std::isfinite(scale))
        return;
    const int f = surface.getFontPointSize();
    const int zeroRow = dynamicLagPixel(toScreenY(0.0, rect, offset, scale));
    const int valueRow = dynamicLagPixel(toScreenY(value, rect, offset, scale));
    const int valueColumn = rect.x + dynamicLagPixel(rect.width * time / results->period_length);

    ChartStateKeeper keeper(surface);
    surface.setPen(dynamic_lag_control_detail::grey);
    surface.drawLine(rect.x, valueRow, valueColumn, valueRow);
    surface.drawLine(valueColumn, valueRow, valueColumn, zeroRow);

    const std::wstring valueText =
        formatValue(L"%.3G ", chartValue(units, value, unit)) + chartUnit(units, unit);
    const std::wstring timeText = dynamicLagPeakTimeText(time);
    // A peak late in the period ends its label at the chart's right edge.
    int timeWidth = 0, timeHeight = 0;
    surface.getTextExtent(timeText, timeWidth, timeHeight);
    const int timeColumn = std::max(rect.x, std::min(valueColumn, rect.x + rect.width - timeWidth));
    if (value > 0.0)
    {
        surface.drawText(valueText, rect.x, valueRow);
        surface.drawText(timeText, timeColumn, zeroRow - 3 * f);
    }
    else
    {
        surface.drawText(valueText, rect.x, valueRow - 3 * (f / 2));
        surface.drawText(timeText, timeColumn, zeroRow + 3 * f);
    }
}

} // namespace TorviKastelworksWidgets
