// The chart's layout, mapping, label collisions and readout: no window and no
// drawing, so that reports and tests use them without a display.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "wxTorviChartLayout/ChartAxisScale.h"
#include "wxTorviChartLayout/ChartLabelLayout.h"

#include <wx/intl.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace TorviKastelworksWidgets
{

namespace plot_layout_detail
{

// Brings a 64-bit intermediate result back to int, stopping at the ends of the range instead of
// wrapping.
int saturate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Shrinks `rect` by `margin` on every side; a side that would become negative
// becomes 0, centred on the old one.
void deflate(wxRect& rect, int margin)
{
    // Width 10 and margin 6 give width 0 at x + 5. A negative size, as computeRects can produce
    // under a tall legend, also ends as 0.
    if (2 * margin > rect.width)
    {
        rect.x += rect.width / 2;
        rect.width = 0;
    }
    else
    {
        rect.x += margin;
        rect.width -= 2 * margin;
    }
    if (2 * margin > rect.height)
    {
        rect.y += rect.height / 2;
        rect.height = 0;
    }
    else
    {
        rect.y += margin;
        rect.height -= 2 * margin;
    }
}

} // namespace plot_layout_detail

// The offsets are the negated minima, which stay infinite when no point was found. Everything that
// turns data into pixels depends on this test.
bool PlotDescriptorGUIControlPrecomputation::hasMapping() const
{
    return std::isfinite(m_offset.x) && std::isfinite(m_offset.y);
}

// Truncates towards zero, 2.9 to 2 and -2.9 to -2. Converting a double outside the int range is
// undefined behaviour, so the ends and NaN are handled first; NaN fails every comparison and needs
// its own test.
int PlotDescriptorGUIControl::toPixel(double coordinate)
{
    if (std::isnan(coordinate))
        return 0;
    if (coordinate >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (coordinate <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(coordinate);
}

// (x + offset) * scale runs from 0 to 1 over the data range, then stretches over the rectangle.
// For data 10 to 20, offset -10 and scale 0.1, x = 15 in a rectangle at 100 of width 200 gives
// 200.
double PlotDescriptorGUIControl::toScreenX(double x, const wxRect& rect, double offset, double scale)
{
    return (x + offset) * scale * rect.width + rect.x;
}

double PlotDescriptorGUIControl::toScreenY(double y, const wxRect& rect, double offset, double scale,
                                           bool flipped)
{
    // Flipped, the lowest value lies at rect.y and values grow with y; otherwise it lies at rect.y
    // + rect.height and they grow upwards against y.
    if (flipped)
        return (y + offset) * scale * rect.height + rect.y;
    return rect.y + rect.height - (y + offset) * scale * rect.height;
}

// Inverse of toScreenX. A zero width or scale makes the divisor 0 and the result infinite or NaN.
double PlotDescriptorGUIControl::toWorldX(double screenX, const wxRect& rect, double offset, double scale)
{
    return (screenX - rect.x) / (rect.width * scale) - offset;
}

// Inverse of toScreenY in its unflipped form only.
double PlotDescriptorGUIControl::toWorldY(double screenY, const wxRect& rect, double offset, double scale)
{
    return (rect.y + rect.height - screenY) / (rect.height * scale) - offset;
}

// Splits the area from top to bottom into title, plot and legend. For 400 x 300 at the origin,
// font height 16, a title and one legend entry: the legend is 72 high at y 227, the plot 196 high
// at y 32, and after the margin of 10 the plot is 380 x 176 at (10, 42).
void PlotDescriptorGUIControl::computeRects(const InputPtr& input, const wxRect& full, wxRect& plot,
                                            wxRect& legend, bool flipped, double scale)
{
    const int fh = toPixel(input->m_iFontHeight * scale);
    const int half = fh / 2;
    // One row of three half font heights per entry and two rows to spare, computed in 64 bits
    // because the number of entries has no limit here.
    const int legendHeight =
        plot_layout_detail::saturate(3LL * half * (static_cast<std::int64_t>(input->m_legends.size()) + 2));

    plot = full;
    if (!input->m_title.empty())
    {
        // Room for the first title line; computeTitle takes more when the title wraps.
        plot.y += 2 * fh;
        plot.height -= 2 * fh;
    }
    plot.height = plot_layout_detail::saturate(static_cast<std::int64_t>(plot.height) - legendHeight);
    legend = full;
    legend.y = plot_layout_detail::saturate(static_cast<std::int64_t>(plot.y) + plot.height - 1);
    legend.height = legendHeight;
    if (flipped)
    {
        // Mirrors both rectangles within `full`: the new y is height + 2 * full.y minus the old y
        // and the rectangle's own height. In the example above the plot moves from 32 to 72 and
        // the legend from 227 to 1.
        plot.y = plot_layout_detail::saturate(static_cast<std::int64_t>(full.height) + 2LL * full.y - plot.y -
                                              plot.height);
        legend.y = plot_layout_detail::saturate(static_cast<std::int64_t>(full.height) + 2LL * full.y -
                                                legendHeight - legend.y);
    }
    const int margin = std::max(full.width / 40, full.height / 40);
    plot_layout_detail::deflate(plot, margin);
}

// Finds the data range and from it the offset and scale for toScreenX and toScreenY. Reference
// lines do not count, so one outside the data does not widen the chart.
void PlotDescriptorGUIControl::computeOffsetAndScale(const InputPtr& input, ci::math::vec2<float>& offset,
                                                     ci::math::vec2<float>& scale)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    float minX = inf;
    float minY = inf;
    float maxX = -inf;
    float maxY = -inf;
    const auto extend = [&](const ci::math::vec2<float>& p)
    {
        // The order of arguments matters: std::min and std::max return the first one when the
        // comparison fails, so a NaN coordinate is passed over. Swapped, it would replace the
        // limit.
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const PlotDescriptorGUIControlCurve& curve : input->m_curves)
        std::for_each(curve.m_points.begin(), curve.m_points.end(), extend);
    for (const PlotDescriptorGUIControlValue& value : input->m_values)
        extend(value.m_position);

    offset = {-minX, -minY};
    // A scale of 0 stands for a range without extent: all x then map to the left edge of the plot,
    // and nothing is divided by 0.
    scale = {0.0f, 0.0f};
    if (maxX - minX > FLT_EPSILON)
        scale.x = 1.0f / (maxX - minX);
    // The ordinate spans round values around the data; a constant (or its
    // rounding noise) reaches from zero, so that it is drawn flat.
    ChartAxisScale rounded;
    if (chartValueScale(minY, maxY, 6, rounded) && rounded.high - rounded.low > FLT_EPSILON)
    {
        // Offset and scale must come from the same bounds. For bounds 0 and 50 they are 0 and
        // 0.02, which puts 25 at half the height.
        offset.y = static_cast<float>(-rounded.low);
        scale.y = static_cast<float>(1.0 / (rounded.high - rounded.low));
    }
    else if (maxY - minY > FLT_EPSILON)
        scale.y = 1.0f / (maxY - minY);
}

void PlotDescriptorGUIControl::computeCurvePoints(const InputPtr& input, const wxRect& plot,
                                                  const ci::math::vec2<float>& offset,
                                                  const ci::math::vec2<float>& scale, bool flipped,
                                                  std::vector<std::vector<wxPoint>>& curvePoints)
{
    // One list per curve, empty for a curve without points, so that the index matches m_curves.
    curvePoints.assign(input->m_curves.size(), {});
    for (std::size_t c = 0; c < input->m_curves.size(); ++c)
    {
        const auto& points = input->m_curves[c].m_points;
        std::vector<wxPoint>& pixels = curvePoints[c];
        pixels.reserve(points.size());
        for (const ci::math::vec2<float>& p : points)
            pixels.emplace_back(toPixel(toScreenX(p.x, plot, offset.x, scale.x)),
                                toPixel(toScreenY(p.y, plot, offset.y, scale.y, flipped)));
    }
}

// Tests a label against those already accepted and records it if it is free. `occupancy` maps x to
// y to width. Heights are not stored: the new label's height is used for both, which suits labels
// of one font.
bool PlotDescriptorGUIControl::checkValueVisibility(const wxPoint& position, const wxSize& size, int maxWidth,
                                                    LabelOccupancy& occupancy)
{
    // 64-bit sums: positions may sit at the ends of the int range.
    const std::int64_t x = position.x;
    const std::int64_t y = position.y;
    const std::int64_t w = size.x;
    const std::int64_t h = size.y;
    // A label starting at or before x - maxWidth ends at x at the latest and cannot overlap, so
    // the search skips it. This holds only while maxWidth is at least as large as every recorded
    // width.
    auto it = occupancy.upper_bound(plot_layout_detail::saturate(x - maxWidth));
    for (; it != occupancy.end() && it->first < x + w; ++it)
    {
        const std::int64_t X = it->first;
        // Touching edges are free: with a label at x 100 of width 40, one in the same row at x 130
        // collides and one at x 140 does not.
        for (const auto& [Y, W] : it->second)
            if (X < x + w && X + W > x && Y - h < y && y < Y + h)
                return false;
    }
    occupancy[position.x][position.y] = size.x;
    return true;
}

// Places the single values, then the reference lines and their labels. Both share `occupancy`, so
// values win over reference labels and earlier entries over later ones. The plot rectangle has to
// be final before this runs.
void PlotDescriptorGUIControl::computeValues(const InputPtr& input, const UnitsManagerPtr& unitsManager,
                                             LabelOccupancy& occupancy, const TextMeasure& measure,
                                             PlotDescriptorGUIControlPrecomputation& result, bool flipped)
{
    const wxRect& plot = result.m_plotRect;
    const auto& offset = result.m_offset;
    const auto& scale = result.m_scale;
    int maxWidth = 0;

    const std::size_t valueCount = input->m_values.size();
    result.m_valuePositions.resize(valueCount);
    result.m_valueSizes.resize(valueCount);
    result.m_valueTexts.resize(valueCount);
    result.m_valueVisible.assign(valueCount, false);
    for (std::size_t i = 0; i < valueCount; ++i)
    {
        const PlotDescriptorGUIControlValue& value = input->m_values[i];
        const wxPoint position(toPixel(toScreenX(value.m_position.x, plot, offset.x, scale.x)),
                               toPixel(toScreenY(value.m_position.y, plot, offset.y, scale.y, flipped)));
        const wxString text =
            formatPlotNumber(value.m_format,
                             plotValueInCurrentUnit(unitsManager, value.m_value, value.m_unit), L"%.2f") +
            L" " + plotCurrentUnit(unitsManager, value.m_unit);
        int w = 0;
        int h = 0;
        measure(text, w, h);
        // Raised before the check, because the label may be recorded by it and later searches rely
        // on the maximum.
        maxWidth = std::max(maxWidth, w);
        result.m_valuePositions[i] = position;
        result.m_valueSizes[i] = wxSize(w, h);
        result.m_valueTexts[i] = text;
        // A hidden value keeps its position, size and text, so the lists stay parallel to
        // m_values.
        result.m_valueVisible[i] = checkValueVisibility(position, wxSize(w, h), maxWidth, occupancy);
    }

    const std::size_t axisCount = input->m_axisLegends.size();
    // Two points and two colours per entry, also for entries that draw nothing, so that 2 * i is
    // valid for each.
    result.m_referencePoints.assign(2 * axisCount, wxPoint());
    result.m_referenceColors.assign(2 * axisCount, ci::math::vec4<float>());
    result.m_referenceLabelY.assign(axisCount, 0);
    result.m_referenceVisible.assign(axisCount, false);
    const std::int64_t plotRight = static_cast<std::int64_t>(plot.x) + plot.width;
    const std::int64_t plotBottom = static_cast<std::int64_t>(plot.y) + plot.height;
    for (std::size_t i = 0; i < axisCount; ++i)
    {
        const PlotDescriptorGUIControlAxisLegend& axis = input->m_axisLegends[i];
        result.m_referenceColors[2 * i] = axis.m_color;
        result.m_referenceColors[2 * i + 1] = axis.m_color;
        if (axis.m_axis == 1)
        {
            const int y = toPixel(toScreenY(axis.m_axisValue, plot, offset.y, scale.y, flipped));
            result.m_referencePoints[2 * i] = wxPoint(plot.x + 1, y);
            result.m_referencePoints[2 * i + 1] = wxPoint(plot.x + plot.width - 1, y);
            result.m_referenceLabelY[i] = y;
            // Outside the plot the end points are still set, but the label stays hidden.
            if (plot.y <= y && y <= plotBottom)
            {
                int w = 0;
                int h = 0;
                measure(axis.getValue(unitsManager), w, h);
                maxWidth = std::max(maxWidth, w);
                result.m_referenceVisible[i] =
                    checkValueVisibility(wxPoint(plot.x, y), wxSize(w, h), maxWidth, occupancy);
            }
        }
        else if (axis.m_axis == 0)
        {
            const int x = toPixel(toScreenX(axis.m_axisValue, plot, offset.x, scale.x));
            result.m_referencePoints[2 * i] = wxPoint(x, plot.y);
            result.m_referencePoints[2 * i + 1] = wxPoint(x, plot.y + plot.height);
            if (plot.x <= x && x <= plotRight)
            {
                int w = 0;
                int h = 0;
                measure(axis.getValue(unitsManager), w, h);
                // Labels of vertical lines alternate between the plot's two horizontal edges by
                // index, so that neighbouring lines crowd less. For a plot from 100 to 300 and
                // height 16, odd entries get 100 and even ones 283; flipped, where y names the
                // upper edge of a text, 116 and 299.
                std::int64_t labelY = i % 2 == 1 ? plot.y : plotBottom - 1 - h;
                if (flipped)
                    labelY += h;
                result.m_referenceLabelY[i] = plot_layout_detail::saturate(labelY);
                // A label reaching the plot's right edge is hidden and takes no room in
                // `occupancy`; the line itself remains. With the edge at 300, a label 30 wide fits
                // at x 268 and no longer at 269.
                if (static_cast<std::int64_t>(x) + w >= plotRight - 1)
                    continue;
                maxWidth = std::max(maxWidth, w);
                result.m_referenceVisible[i] = checkValueVisibility(wxPoint(x, result.m_referenceLabelY[i]),
                                                                    wxSize(w, h), maxWidth, occupancy);
            }
        }
    }
}

namespace plot_layout_detail
{

// Words of `title` in as many lines of at most `room` pixels as they need, so
// that the whole title shows, its unit at the end included; a single word
// wider than the room is shortened with an ellipsis.
std::vector<wxString> titleLines(const wxString& title, int room,
                                 const PlotDescriptorGUIControl::TextMeasure& measure)
{
    const auto width = [&](const wxString& text)
    {
        int w = 0, h = 0;
        measure(text, w, h);
        return w;
    };
    // Without any room, wrapping and shortening make no sense, and the title is returned whole.
    if (room <= 0 || width(title) <= room)
        return {title};
    std::vector<wxString> lines;
    wxString line;
    wxString rest = title;
    // Fills each line greedily. At 10 pixels a character and room for 100, "Bending moment [kNm]"
    // becomes three lines, since "Bending moment" needs 140 and "moment [kNm]" 120.
    while (!rest.empty())
    {
        const int space = rest.Find(' ');
        const wxString word = space == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(space));
        rest = space == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<size_t>(space) + 1);
        const wxString longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever the width; otherwise a word that is too wide would
        // leave empty lines behind. Such a word is shortened below.
        if (line.empty() || width(longer) <= room)
            line = longer;
        else
        {
            lines.push_back(line);
            line = word;
        }
    }
    // The loop stores a line when the next one begins, so the last is still pending.
    lines.push_back(line);
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    for (wxString& shown : lines)
        if (width(shown) > room)
        {
            // Measured together with the ellipsis, character by character from the end. In very
            // little room nothing but the ellipsis is left.
            while (!shown.empty() && width(shown + ellipsis) > room)
                shown.RemoveLast();
            shown = shown.Strip(wxString::trailing) + ellipsis;
        }
    return lines;
}

// The text of a tick in the shown unit: the scale's decimals when the unit is
// shown as stored, else three significant figures.
wxString tickText(const PlotDescriptorGUIControl::UnitsManagerPtr& units, const std::wstring& unit,
                  double value, int decimals)
{
    const float shown = plotValueInCurrentUnit(units, static_cast<float>(value), unit);
    // Compared as floats, since `shown` was converted from the float of the value; against the
    // double, 0.1 would look converted. After a conversion the scale's decimals no longer suit the
    // number: 1234 shown as 1.234 gives "1.23".
    if (shown == static_cast<float>(value))
        return wxString(chartTickText(value, decimals));
    return wxString(formatPlotNumber(L"%.3g", shown, L"%.3g"));
}

} // namespace plot_layout_detail

// Takes room for the axis texts from the plot rectangle, then collects tick marks and label
// requests and lets placeChartLabels choose among them. Because it changes m_plotRect, curves and
// values have to be computed afterwards. On an early return the plot keeps its full size and has
// no axes.
void PlotDescriptorGUIControl::computeAxes(const InputPtr& input, const UnitsManagerPtr& unitsManager,
                                           const TextMeasure& measure,
                                           PlotDescriptorGUIControlPrecomputation& result, bool flipped)
{
    using plot_layout_detail::tickText;
    wxRect& plot = result.m_plotRect;
    const wxRect& full = result.m_fullRect;
    const auto& offset = result.m_offset;
    const auto& scale = result.m_scale;
    // Written as a negation so that a NaN scale is turned away together with 0.
    if (!(scale.y > 0.0f) || plot.width <= 0 || plot.height <= 0)
        return;
    ChartAxisScale ys;
    // Recovers the ordinate's bounds from the mapping: offset 0 and scale 0.02 give 0 to 50.
    const double low = -static_cast<double>(offset.y);
    if (!niceChartScale(low, low + 1.0 / scale.y, 6, ys))
        return;

    int textHeight = 0, width = 0;
    measure("0", width, textHeight);
    std::vector<wxString> yTexts;
    int widest = 0;
    for (const double tick : ys.ticks)
    {
        yTexts.push_back(tickText(unitsManager, input->m_unit, tick, ys.decimals));
        measure(yTexts.back(), width, textHeight);
        widest = std::max(widest, width);
    }
    // At most a third of the plot goes to the labels on each side: for width 90 and a widest text
    // of 40, 30 pixels are taken instead of 48.
    const int left = std::min(widest + 8, plot.width / 3);
    const int bottom = std::min(textHeight + 5, plot.height / 3);
    plot.x += left;
    plot.width -= left;
    plot.height -= bottom;
    if (flipped)
        plot.y += bottom;

    // Laid out with y downwards, mirrored at the end for OpenGL.
    const auto mirror = [&](int y) { return flipped ? full.height + 2 * full.y - y : y; };
    // Mirroring a rectangle also subtracts its height, because the edge that was its far end
    // becomes its y.
    const auto downwards = [&](const wxRect& r)
    { return flipped ? wxRect(r.x, full.height + 2 * full.y - r.y - r.height, r.width, r.height) : r; };
    // The title's boxes are passed on as occupied, so that no axis text is placed over them.
    std::vector<ChartBox> reserved;
    for (const PlotPlacedText& line : result.m_titleLines)
    {
        measure(line.text, width, textHeight);
        reserved.push_back({line.position.x, mirror(line.position.y), width, textHeight});
    }

    // The unit stands over the top value, under the title: where the
    // title's lines reach into its row, the plot area comes down.
    const wxString yUnit(plotCurrentUnit(unitsManager, input->m_unit));
    int unitWidth = 0, unitHeight = 0;
    // Measured again because the title loop has overwritten textHeight; valueHeight must be that
    // of a tick text.
    measure("0", width, textHeight);
    const int valueHeight = textHeight;
    if (!yUnit.empty())
    {
        measure(yUnit, unitWidth, unitHeight);
        const wxRect p = downwards(plot);
        // The unit's box ends 6 pixels left of the axis and 3 above the top value's text, which
        // itself reaches half its height above the plot.
        const ChartBox unit{p.x - 6 - unitWidth, p.y - valueHeight / 2 - unitHeight - 3, unitWidth,
                            unitHeight};
        int lower = 0;
        for (const ChartBox& line : reserved)
            if (line.overlaps(unit))
                lower = std::max(lower, line.bottom() - unit.y);
        // Limited to a third of the height, so a long title cannot use up the plot. Flipped, the
        // upper edge is y + height, so reducing the height alone lowers it.
        lower = std::min(lower, plot.height / 3);
        plot.height -= lower;
        if (!flipped)
            plot.y += lower;
    }
    // Taken after the last change of the plot; the `p` used for the unit's box may lie higher.
    const wxRect p = downwards(plot);

    std::vector<ChartLabelRequest> requests;
    std::vector<wxString> texts;
    // Keeps texts and requests at the same index, by which the placed boxes find their text again.
    const auto request = [&](const wxString& text, std::vector<ChartBox> places, int importance)
    {
        texts.push_back(text);
        requests.push_back({std::move(places), importance});
    };
    for (std::size_t i = 0; i < ys.ticks.size(); ++i)
    {
        // Computed unflipped in the downward rectangle; `mirror` then gives the row for the
        // requested orientation. The label's box stays downward until all labels are placed.
        const int row = toPixel(toScreenY(ys.ticks[i], p, offset.y, scale.y, false));
        result.m_tickMarks.emplace_back(p.x - 4, mirror(row));
        result.m_tickMarks.emplace_back(p.x, mirror(row));
        measure(yTexts[i], width, textHeight);
        request(yTexts[i], {{p.x - 6 - width, row - textHeight / 2, width, textHeight}}, 2);
    }
    if (!yUnit.empty())
    {
        // Two places are offered: above the top value, and inside the plot at its upper left
        // corner.
        const int top = p.y - valueHeight / 2 - unitHeight - 3;
        request(
            yUnit,
            {{p.x - 6 - unitWidth, top, unitWidth, unitHeight}, {p.x + 3, p.y + 2, unitWidth, unitHeight}},
            3);
    }

    // Only curve points count here, whereas the mapping's range also includes the positions of
    // single values.
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX;
    for (const PlotDescriptorGUIControlCurve& curve : input->m_curves)
        for (const auto& point : curve.m_points)
        {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
        }
    ChartAxisScale xs;
    // A sample text stands for the width of a usual label; with the text height as a gap it gives
    // the room per tick from which the number of ticks follows.
    measure("-000.0", width, textHeight);
    if (scale.x > 0.0f && niceChartScale(minX, maxX, chartTickCount(p.width, width + textHeight), xs))
    {
        const wxString xUnit(plotCurrentUnit(unitsManager, input->m_xUnit));
        if (!xUnit.empty())
        {
            measure(xUnit, width, textHeight);
            request(xUnit, {{p.x + p.width - width, p.y + p.height + 4, width, textHeight}}, 3);
        }
        // The abscissa is not widened to round bounds, so ticks beyond the data are dropped: for
        // data 0.3 to 9.7, ticks at 0 and 10 go. The tolerance keeps a tick that misses the limit
        // by rounding error alone.
        const double tolerance = 1e-6 * (xs.high - xs.low);
        for (const double tick : xs.ticks)
        {
            if (tick < minX - tolerance || tick > maxX + tolerance)
                continue;
            const int column = toPixel(toScreenX(tick, p, offset.x, scale.x));
            result.m_tickMarks.emplace_back(column, mirror(p.y + p.height));
            result.m_tickMarks.emplace_back(column, mirror(p.y + p.height + 3));
            const wxString text = tickText(unitsManager, input->m_xUnit, tick, xs.decimals);
            measure(text, width, textHeight);
            request(text, {{column - width / 2, p.y + p.height + 4, width, textHeight}}, 1);
        }
    }

    const auto placed = placeChartLabels(requests, {full.x, full.y, full.width, full.height}, reserved);
    // A label without a place is left out, while its tick mark, stored earlier, remains.
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i].shown())
            result.m_axisTexts.push_back({texts[i], wxPoint(placed[i].box.x, mirror(placed[i].box.y))});
}

// Wraps and centres the title and takes the room for additional lines from the plot. It reads
// m_fullRect, m_iTitleY and m_plotRect, so precompute sets these first.
void PlotDescriptorGUIControl::computeTitle(const InputPtr& input, const TextMeasure& measure,
                                            PlotDescriptorGUIControlPrecomputation& result, bool flipped,
                                            bool cornerButtons)
{
    result.m_titleLines.clear();
    if (input->m_title.empty())
        return;
    const wxRect& full = result.m_fullRect;
    // Room between the window's Export button (top left) and its expand
    // arrow (top right), kept on both sides so that the title stays centred.
    int inset = 4;
    if (cornerButtons)
    {
        // Measures the translated text, since its width changes with the language. A width of 48
        // gives an inset of 60, which leaves 280 of 400 pixels for the title.
        int exportWidth = 0, height = 0;
        measure(wxGetTranslation("Export"), exportWidth, height);
        inset = exportWidth + 12;
    }
    const std::vector<wxString> lines =
        plot_layout_detail::titleLines(wxString(input->m_title), full.width - 2 * inset, measure);
    int lineHeight = 0, width = 0;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        measure(lines[k], width, lineHeight);
        // Lines follow downwards on the screen, which means a falling y in the flipped layout.
        const int offset = static_cast<int>(k) * lineHeight;
        result.m_titleLines.push_back(
            {lines[k], wxPoint(full.x + full.width / 2 - width / 2,
                               flipped ? result.m_iTitleY - offset : result.m_iTitleY + offset)});
    }
    // The first line already has its room from computeRects, so three lines of height 18 take 36
    // more.
    const int extra = static_cast<int>(lines.size() - 1) * lineHeight;
    wxRect& plot = result.m_plotRect;
    plot.height = std::max(0, plot.height - extra);
    if (!flipped)
        plot.y += extra;
}

// Runs the layout steps in the order of their dependencies: rectangles, title, mapping, axes,
// curves, values. A result already marked computed is left untouched, so a changed input or size
// needs a new or reset one.
void PlotDescriptorGUIControl::precompute(const InputPtr& input, const UnitsManagerPtr& unitsManager,
                                          const wxRect& rect, const TextMeasure& measure, bool flipped,
                                          PlotDescriptorGUIControlPrecomputation& result, double scale,
                                          bool cornerButtons)
{
    if (result.m_bComputed || !input)
        return;
    // Scales the size but not the origin, so the chart grows from its corner.
    const wxRect full(rect.x, rect.y, toPixel(rect.width * scale), toPixel(rect.height * scale));
    result.m_fullRect = full;
    computeRects(input, full, result.m_plotRect, result.m_legendRect, flipped, scale);
    // The y of the first line's upper edge: the top of the area when flipped, otherwise a third of
    // the font height below it.
    result.m_iTitleY = flipped ? plot_layout_detail::saturate(static_cast<std::int64_t>(full.y) + full.height)
                               : full.y + toPixel(input->m_iFontHeight * scale) / 3;
    computeTitle(input, measure, result, flipped, cornerButtons);
    computeOffsetAndScale(input, result.m_offset, result.m_scale);
    if (result.hasMapping())
    {
        // Has to precede the two steps below, which map into the plot rectangle that it reduces.
        computeAxes(input, unitsManager, measure, result, flipped);
        computeCurvePoints(input, result.m_plotRect, result.m_offset, result.m_scale, flipped,
                           result.m_curvePoints);
        LabelOccupancy occupancy;
        computeValues(input, unitsManager, occupancy, measure, result, flipped);
    }
    else
    {
        // No data range: the offsets are infinite and no pixel follows from
        // them. Entries keep their places, hidden.
        result.m_curvePoints.assign(input->m_curves.size(), {});
        result.m_referencePoints.assign(2 * input->m_axisLegends.size(), wxPoint());
        result.m_referenceColors.assign(2 * input->m_axisLegends.size(), ci::math::vec4<float>());
        result.m_referenceLabelY.assign(input->m_axisLegends.size(), 0);
        result.m_referenceVisible.assign(input->m_axisLegends.size(), false);
    }
    // Set last, once the parts are filled, because renderGL takes a marked cache as it is.
    result.m_bComputed = true;
}

// Reads each curve at `worldX` by linear interpolation and appends the readings to `values` and
// `points`, which are not cleared first. `rect`, `offset` and `scale` must be those of the layout
// on display.
void PlotDescriptorGUIControl::sample(const InputPtr& input, float screenX, float worldX, const wxRect& rect,
                                      const ci::math::vec2<float>& offset, const ci::math::vec2<float>& scale,
                                      Points& values, Points& points, bool flipped)
{
    if (!input)
        return;
    const std::vector<std::map<float, int>>& maps = input->getPointsMaps();
    bool accepted = false;
    float lastY = 0.0f;
    for (std::size_t c = 0; c < input->m_curves.size() && c < maps.size(); ++c)
    {
        const std::map<float, int>& map = maps[c];
        const auto it = map.lower_bound(worldX);
        // Needs a point on both sides: nothing is read beyond the last point, nor at or before the
        // first. A NaN position also ends at begin().
        if (it == map.end() || it == map.begin())
            continue;
        const auto& curvePoints = input->m_curves[c].m_points;
        const ci::math::vec2<float>& p1 = curvePoints[static_cast<std::size_t>(it->second)];
        const ci::math::vec2<float>& p0 = curvePoints[static_cast<std::size_t>(std::prev(it)->second)];
        // The keys are distinct and sorted, so the divisor is positive. Between (2, 10) and (4,
        // 20), worldX 3.5 gives t = 0.75 and a reading of 17.5.
        const float t = (worldX - p0.x) / (p1.x - p0.x);
        const ci::math::vec2<float> readout(p1.x * t + p0.x * (1.0f - t), p1.y * t + p0.y * (1.0f - t));
        const float sy = static_cast<float>(toScreenY(readout.y, rect, offset.y, scale.y, flipped));
        // Keeps the labels legible: a reading less than 15 pixels from the last accepted one is
        // dropped. Of curves at 100, 110 and 120 the first and third remain. The negated form also
        // drops a NaN distance.
        if (accepted && !(std::fabs(sy - lastY) >= 15.0f))
            continue;
        values.push_back(readout);
        points.emplace_back(screenX, sy);
        accepted = true;
        lastY = sy;
    }
}

} // namespace TorviKastelworksWidgets
