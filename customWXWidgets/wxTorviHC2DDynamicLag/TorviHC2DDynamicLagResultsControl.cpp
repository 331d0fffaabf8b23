/*
 * Paints one page of periodic results: two curves, each on the scale of its quantity, with hour
 * marks, marked peaks and a legend. onPaint clears the window and passes the stored results to the
 * render overload for a wxDC, which wraps the device in a ChartSurface and calls the one that
 * draws. That one takes all geometry from computeDynamicLagLayout, draws lines as it goes and
 * gathers the labels in a ChartTexts object, which is told which areas are taken and writes the
 * labels at the end. The rendering code works from its arguments alone, not from the control's
 * members, so it can draw on other devices too.
 */
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "wxTorviHC2DDynamicLag/DynamicLagChartGeometry.h"
#include "wxTorviSectionLinesDlg2/ChartTexts.h"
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
    // With this style the toolkit leaves the background alone; onPaint has to cover the whole
    // client area itself, and does so with its white rectangle.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, size, style, name);
    Bind(wxEVT_PAINT, &TorviHC2DDynamicLagResultsControl::onPaint, this);
}

TorviHC2DDynamicLagResultsControl::~TorviHC2DDynamicLagResultsControl()
{
    Unbind(wxEVT_PAINT, &TorviHC2DDynamicLagResultsControl::onPaint, this);
}

// Asks for no repaint: the new results appear the next time the window is painted. A null pointer
// leaves the area white.
void TorviHC2DDynamicLagResultsControl::setInput(const ResultsPtr& results)
{
    m_results = results;
}

// The theme has no effect here; the chart uses fixed colours and those stored in the results.
void TorviHC2DDynamicLagResultsControl::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>&) {}

void TorviHC2DDynamicLagResultsControl::onPaint(wxPaintEvent&)
{
    // Drawing goes to an off-screen bitmap that reaches the window when `dc` is destroyed, so the
    // white fill is never seen without the chart on it.
    wxBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxFont kept = dc.GetFont();
    // The size matters beyond the look of the texts: render derives the legend's spacing and the
    // label distances from the point size.
    dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    if (m_results)
    {
        wxRect rect(wxPoint(0, 0), size);
        // Ten pixels of margin on every side: a client area of 400 x 300 leaves 380 x 280 for the
        // chart.
        rect.Deflate(10);
        render(&dc, rect, m_results.get(), m_unitsManager, m_iIndex);
    }
    dc.SetFont(kept);
}

// A null `dc` draws nothing.
void TorviHC2DDynamicLagResultsControl::render(wxDC* dc, const wxRect& rect, const Results* results,
                                               const UnitsManagerPtr& units, int index)
{
    if (!dc)
        return;
    DCChartSurface surface(*dc);
    render(surface, rect, results, units, index);
}

namespace dynamic_lag_control_detail
{

// The symmetric scale's values: -S, -S/2, 0, S/2, S in the shown unit.
std::vector<std::wstring> scaleTexts(double extent, const wchar_t* unitKey,
                                     const TorviHC2DDynamicLagResultsControl::UnitsManagerPtr& units)
{
    // Lowest value first; the loop that places the scale values counts its rows up from the bottom
    // of the plot and relies on this order.
    std::vector<std::wstring> texts;
    for (const double share : {-1.0, -0.5, 0.0, 0.5, 1.0})
        texts.push_back(formatValue(L"%.3G", chartValue(units, share * extent, unitKey)));
    return texts;
}

// The unit is measured along with the values because it stands in the same column, above the
// topmost one.
int widestText(const ChartSurface& surface, const std::vector<std::wstring>& texts, const std::wstring& unit)
{
    int widest = 0, width = 0, height = 0;
    for (const std::wstring& text : texts)
    {
        surface.getTextExtent(text, width, height);
        widest = std::max(widest, width);
    }
    surface.getTextExtent(unit, width, height);
    return std::max(widest, width);
}

} // namespace dynamic_lag_control_detail

// The layout is computed twice. The first pass tells whether the page can be drawn and how large
// the scales are, which fixes the width of their texts; the second fits the plot between those
// texts.
void TorviHC2DDynamicLagResultsControl::render(ChartSurface& surface, const wxRect& rect,
                                               const Results* results, const UnitsManagerPtr& units,
                                               int index)
{
    using namespace dynamic_lag_control_detail;
    ChartStateKeeper keeper(surface);
    surface.setTextForeground(chart_colours::black);
    surface.setBrush(chart_colours::white);
    surface.drawRectangle(rect.x, rect.y, rect.width, rect.height);

    // The point size is used directly as a number of pixels in the distances below.
    const int f = surface.getFontPointSize();
    // The page's title above everything else.
    const std::wstring title = dynamicLagPageTitle(index);
    const wxRect chart = belowChartTitle(surface, rect, title);
    DynamicLagChartLayout layout;
    // At this point only the white rectangle has been drawn, so a page that cannot be drawn stays
    // blank, without even its title.
    if (!results || !computeDynamicLagLayout(*results, index, chart, f, layout))
        return;
    drawChartTitle(surface, rect, title);

    // The temperature scale's values stand left of the plot, the heat flow
    // rate's right of it: the plot gives up their width.
    const std::wstring temperatureUnit = chartUnit(units, L"°C");
    const std::wstring flowUnit = chartUnit(units, L"W/m");
    // The scales depend on the samples and not on the rectangle, so these texts still hold after
    // the second layout.
    const std::vector<std::wstring> temperatureTexts = scaleTexts(layout.temperatureScale, L"°C", units);
    const std::vector<std::wstring> flowTexts = scaleTexts(layout.flowScale, L"W/m", units);
    // The extra 10 pixels hold the gap between text and plot. The widest left text starts 2 pixels
    // inside the chart, since values are placed 8 pixels off the plot.
    const int leftWidth = widestText(surface, temperatureTexts, temperatureUnit) + 10;
    const int rightWidth = widestText(surface, flowTexts, flowUnit) + 10;
    wxRect inner = chart;
    int textWidth = 0, textHeight = 0;
    surface.getTextExtent(L"0", textWidth, textHeight);
    // The scales are shown only while they take less than half of the chart: 60 + 50 pixels on a
    // chart 400 wide leave 290 for the plot. Otherwise the plot keeps the full width and has no
    // scale values.
    if (leftWidth + rightWidth < chart.width / 2)
    {
        inner.x += leftWidth;
        inner.width -= leftWidth + rightWidth;
        // Room above the plot for the upper half of the topmost value and for the unit over it.
        inner.y += 2 * textHeight + 2;
        inner.height -= 2 * textHeight + 2;
        if (!computeDynamicLagLayout(*results, index, inner, f, layout))
            return;
    }

    // The index needs no further check, as the layout succeeded with it.
    const DynamicLagSubResults& sub = results->sub_results[static_cast<std::size_t>(index)];
    const wxRect& plot = layout.plot;
    const int left = plot.x;
    const int top = plot.y;
    const int w = plot.width;
    const int h = plot.height;
    // The box is the whole chart and not the plot, because scale values, hour numbers and legend
    // lie outside the plot.
    ChartTexts texts(surface, ChartBox{chart.x, chart.y, chart.width, chart.height});

    surface.setPen(chart_colours::black);
    surface.drawLine(left, layout.zeroRow, left + w - 1, layout.zeroRow);
    // No label lies on the zero line.
    texts.reserve(ChartBox{left, layout.zeroRow - 1, w, 3});

    // Hour marks with their numbers under the plot, the unit at its end.
    surface.setPen(dynamic_lag_control_detail::lightGrey);
    // The position in the list is the hour itself, so `k` supplies the number under the mark.
    for (std::size_t k = 0; k < layout.hourColumns.size(); ++k)
    {
        const int x = layout.hourColumns[k];
        surface.drawLine(x, top, x, top + h - 1);
        const std::wstring text = std::to_wstring(k);
        surface.getTextExtent(text, textWidth, textHeight);
        texts.addFixed(text, x - textWidth / 2, top + h + 2, chart_colours::black,
                       chart_text_importance::axis);
    }
    surface.getTextExtent(L"h", textWidth, textHeight);
    texts.addFixed(L"h", left + w - textWidth, top + h + 2, chart_colours::black,
                   chart_text_importance::fixed);

    // True only when the plot was narrowed above, since the left scale is then at least 10 pixels
    // wide; in the other case the plot starts at the chart's own edge and there is no room for
    // values.
    if (plot.x > chart.x)
    {
        surface.setPen(chart_colours::black);
        for (std::size_t i = 0; i < temperatureTexts.size(); ++i)
        {
            // Quarter steps from the bottom up: with a height of 200 the five values stand 200,
            // 150, 100, 50 and 0 pixels below the top. Both scales are symmetric around the same
            // zero row, so one row serves the temperature on the left and the flow on the right.
            const int row = top + dynamicLagPixel(h * (1.0 - 0.25 * static_cast<double>(i)));
            surface.drawLine(left - 4, row, left, row);
            surface.drawLine(left + w - 1, row, left + w + 3, row);
            surface.getTextExtent(temperatureTexts[i], textWidth, textHeight);
            // Four pixels off the tick mark, so that the lowest value stays clear
            // of the first hour's number under the plot's corner.
            texts.addFixed(temperatureTexts[i], left - 8 - textWidth, row - textHeight / 2,
                           chart_colours::black, chart_text_importance::axis);
            texts.addFixed(flowTexts[i], left + w + 7, row - textHeight / 2, chart_colours::black,
                           chart_text_importance::axis);
        }
        surface.getTextExtent(temperatureUnit, textWidth, textHeight);
        // The topmost value is centred on the plot's upper edge, so half a text height clears it;
        // a further text height and one pixel put the unit just over it.
        texts.addFixed(temperatureUnit, left - 8 - textWidth, top - textHeight / 2 - textHeight - 1,
                       chart_colours::black, chart_text_importance::fixed);
        texts.addFixed(flowUnit, left + w + 7, top - textHeight / 2 - textHeight - 1, chart_colours::black,
                       chart_text_importance::fixed);
    }

    // The rows start two font sizes under the plot, below the hour numbers, and follow at the same
    // distance. At size 10 they begin 20, 40 and, with a time shift, 60 pixels down, within the 60
    // or 80 the layout kept free.
    int legendRow = top + h + 2 * f;
    for (DynamicLagCurve curve : dynamicLagPageCurves(index))
    {
        const DynamicLagCurveData data = dynamicLagCurveData(sub, curve);
        const ChartColour colour = dynamicLagCurveColour(*results, curve);
        const double offset = data.temperature ? layout.temperatureScale : layout.flowScale;
        // Maps -offset to offset onto the full plot height, matching the printed scale values.
        const double scale = 0.5 / offset;

        std::vector<ChartPoint> points(data.samples->size());
        // The layout holds one column per sample and has checked that all four lists are equally
        // long, so `i` is valid in both.
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {layout.columns[i],
                         dynamicLagPixel(toScreenY((*data.samples)[i], plot, offset, scale))};
        surface.setPen(colour);
        surface.drawLines(points);
        // Registers the curve as taken, so that labels can keep off it.
        texts.reserveLines(points);

        drawValue(surface, &texts, data.peakTime, data.peak, plot, offset, scale, data.unitKey, results,
                  units);

        const std::wstring text = ci::Translation::getTranslation(data.legend);
        surface.getTextExtent(text, textWidth, textHeight);
        const int centre = (2 * left + w - 1) / 2;
        const int textLeft = centre - textWidth / 2;
        surface.setPen(colour);
        // A piece of line in the curve's colour, three font sizes long and ending one before the
        // text: at size 10 it runs from 40 to 10 pixels left of it, at half the row's height.
        surface.drawLine(textLeft - 4 * f, legendRow + f / 2, textLeft - f, legendRow + f / 2);
        texts.reserve(ChartBox{textLeft - 4 * f, legendRow, 3 * f, f});
        texts.addFixed(text, textLeft, legendRow, chart_colours::black, chart_text_importance::fixed);
        legendRow += 2 * f;
    }

    double timeShift = 0.0;
    // The loop has left `legendRow` on the third row, which the layout provides only for pages
    // where this call returns true.
    if (dynamicLagPageTimeShift(*results, index, timeShift))
    {
        const std::wstring text = dynamicLagTimeShiftText(timeShift);
        surface.getTextExtent(text, textWidth, textHeight);
        texts.addFixed(text, (2 * left + w - 1) / 2 - textWidth / 2, legendRow, chart_colours::black,
                       chart_text_importance::fixed);
    }
    // Comes last, when both curves, the zero line and the legend's line samples have been
    // reserved. Written earlier, the first curve's peak label could not take the second curve into
    // account.
    texts.write();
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

// For a single marker outside a full render. Nothing is reserved here, so the labels know of no
// curves or zero line. The box reaches one plot height above and below the plot: for y 100 and
// height 200 it runs from -100 to 500.
void TorviHC2DDynamicLagResultsControl::drawValue(ChartSurface& surface, double time, double value,
                                                  const wxRect& rect, double offset, double scale,
                                                  const std::wstring& unit, const Results* results,
                                                  const UnitsManagerPtr& units)
{
    ChartTexts texts(surface, ChartBox{rect.x, rect.y - rect.height, rect.width, 3 * rect.height});
    drawValue(surface, &texts, time, value, rect, offset, scale, unit, results, units);
    texts.write();
}

// Draws the marker at once as two grey lines, from the left edge along the value's row to the peak
// and from there to the zero line, and hands both labels to `texts`, which the caller must write.
// `offset` and `scale` have to be those the curve was drawn with, or the marker misses it.
void TorviHC2DDynamicLagResultsControl::drawValue(ChartSurface& surface, ChartTexts* texts, double time,
                                                  double value, const wxRect& rect, double offset,
                                                  double scale, const std::wstring& unit,
                                                  const Results* results, const UnitsManagerPtr& units)
{
    // Unusable input draws nothing at all. The period is a divisor below, and the scale is
    // infinite when a caller computed it from an offset of zero.
    if (!texts || !results || !std::isfinite(results->period_length) || !(results->period_length > 0.0) ||
        !std::isfinite(time) || !std::isfinite(value) || !std::isfinite(offset) || !std::isfinite(scale))
        return;
    const int f = surface.getFontPointSize();
    const int zeroRow = dynamicLagPixel(toScreenY(0.0, rect, offset, scale));
    const int valueRow = dynamicLagPixel(toScreenY(value, rect, offset, scale));
    // The time's share of the period as a share of the width: 21600 s of 86400 s on 480 pixels is
    // column 120 of the plot.
    const int valueColumn = rect.x + dynamicLagPixel(rect.width * time / results->period_length);

    ChartStateKeeper keeper(surface);
    surface.setPen(dynamic_lag_control_detail::grey);
    surface.drawLine(rect.x, valueRow, valueColumn, valueRow);
    surface.drawLine(valueColumn, valueRow, valueColumn, zeroRow);

    // The value beside the scale, on the zero line's side of its marker's row
    // (else the other side, then rows further off either way), moved along
    // the row; the time at the marker's foot, right of it (else left), moved
    // up or down its column: each to the nearest place where it covers no
    // curve, zero line or other text.
    const std::wstring valueText =
        formatValue(L"%.3G ", chartValue(units, value, unit)) + chartUnit(units, unit);
    const std::wstring timeText = dynamicLagPeakTimeText(time);
    // A peak late in the period ends its label at the chart's right edge, the
    // label's box (two pixels either side of the text) inside it.
    int timeWidth = 0, timeHeight = 0;
    surface.getTextExtent(timeText, timeWidth, timeHeight);
    // For a plot at x 50 and 400 wide, an 80 pixel label starts at 368 at the latest, even with
    // the peak at 430. The outer maximum wins when the label is wider than the plot, so the text
    // then begins at the left edge.
    const int timeColumn = std::max(rect.x + 2, std::min(valueColumn, rect.x + rect.width - timeWidth - 2));
    // A value of exactly zero is treated like a negative one.
    const bool positive = value > 0.0;
    const int below = valueRow;
    const int above = valueRow - 3 * (f / 2);
    // On the same side of the zero line as the peak, where the marker's vertical line stands.
    const int timeRow = positive ? zeroRow - 3 * f : zeroRow + 3 * f;
    const ChartTexts::Place timeRight = texts->placeOf(timeText, timeColumn, timeRow);
    // The alternative is shifted by the width of the first label's box, so it ends just left of
    // where that one begins.
    const ChartTexts::Place timeLeft =
        texts->placeOf(timeText, timeColumn - timeRight.box.width - 2, timeRow);
    // Both stay on the plot, clear of the scales' values and the hour numbers around it.
    const ChartBox plot{rect.x, rect.y, rect.width, rect.height};
    // Listed in order of preference, the side facing the zero line first: under the marker's row
    // for a positive peak, over it for a negative one.
    std::vector<ChartTexts::Place> valuePlaces{
        texts->placeOf(valueText, rect.x + 2, positive ? below : above),
        texts->placeOf(valueText, rect.x + 2, positive ? above : below)};
    const int row = valuePlaces.front().box.height;
    // Three more rows on either side. With the marker at row 100, font size 10 and a box 16 high,
    // the first places are 100 and 85, followed by 69 and 116, 53 and 132, 37 and 148.
    for (int k = 1; k <= 3; ++k)
    {
        valuePlaces.push_back(texts->placeOf(valueText, rect.x + 2, above - k * row));
        valuePlaces.push_back(texts->placeOf(valueText, rect.x + 2, below + k * row));
    }
    texts->add(std::move(valuePlaces), chart_colours::black, chart_text_importance::value, plot,
               ChartLabelLine{rect.x, valueRow, rect.x + rect.width, valueRow, 0});
    // The line runs down the label's column over the full plot height; its last number is the
    // distance of the wanted row from the line's upper end.
    texts->add({timeRight, timeLeft}, chart_colours::black, chart_text_importance::value, plot,
               ChartLabelLine{timeColumn, rect.y, timeColumn, rect.y + rect.height, timeRow - rect.y});
}

} // namespace TorviKastelworksWidgets
