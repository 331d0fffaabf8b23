// The Glaser vapour-pressure charts: the shared core, the monthly chart of an
// EN ISO 13788 analysis and the chart of one step of a simulation.

#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include "Translation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "wxTorviSectionLinesDlg2/ChartTexts.h"
#include "wxTorviSectionLinesDlg2/ChartUnits.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

using namespace ci::heat_conduction_2d;

namespace glaser_chart_detail
{

// An empty list counts as finite, so callers check the sizes separately.
bool finite(const std::vector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Whether row `index` of every table exists and holds one entry per interface.
bool rowsAgree(std::initializer_list<const SectionElementResultsInput::Table*> tables, int index,
               std::size_t points)
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // The size test then guards the row access after it, so the order of the three conditions
    // matters.
    for (const auto* table : tables)
        if (index < 0 || std::size_t(index) >= table->size() || (*table)[std::size_t(index)].size() != points)
            return false;
    return true;
}

// Whether `index` addresses an entry of every list.
bool indexAgrees(std::initializer_list<const std::vector<double>*> lists, int index)
{
    for (const auto* list : lists)
        if (index < 0 || std::size_t(index) >= list->size())
            return false;
    return true;
}

// The format ends in a space, which separates the number from the unit appended after it. The
// value is converted from the default unit `unit` to the display unit before it is rounded to two
// decimals.
std::wstring amountText(const TorviSectionLinesResultsControl::UnitsManagerPtr& units, double value,
                        const std::wstring& unit)
{
    return formatValue(L"%.2f ", chartValue(units, value, unit)) + chartUnit(units, unit);
}

// `month` counts from zero. An index outside the list gives an empty string, which the monthly
// chart uses to recognise a worst month that has no name.
std::wstring monthName(int month)
{
    std::vector<std::wstring> names;
    BoundarySolver::getMonthsName(names);
    return month >= 0 && std::size_t(month) < names.size() ? names[std::size_t(month)] : std::wstring();
}

} // namespace glaser_chart_detail

// Paints the layer bands, verdict, balance line, curves and axes, and hands back the geometry the
// callers need for their own labels. Every refusal happens before the first drawing call, so a
// false result means that nothing was painted and no text was added. `saturation` and `partial`
// hold one value per interface in the default pressure unit, so three layers need four entries in
// each.
bool TorviSectionLinesResultsControl::render(ChartSurface& surface, ChartTexts& texts, const wxRect& rect,
                                             const Record& record, const std::vector<double>& primaryWidths,
                                             const std::vector<double>& saturation,
                                             const std::vector<double>& partial, double totalCondensation,
                                             const std::wstring& condensationUnit,
                                             const UnitsManagerPtr& units, WidthType widthType, wxRect& graph,
                                             ValueAxis& axis, int& textRow, std::vector<int>& samples,
                                             std::vector<float>& sampleWidths)
{
    using namespace glaser_chart_detail;
    samples.clear();
    sampleWidths.clear();
    const std::size_t layers = record.thicknesses.size();
    const std::size_t points = layers + 1;
    // The code below indexes all these lists without further tests. One layer more than the lists
    // cover would read past their ends, and a non-finite pressure would have no row on the axis.
    if (layers == 0 || record.materials.size() != layers || record.materials_params.size() != layers ||
        primaryWidths.size() != points || record.widths.size() != points || saturation.size() != points ||
        partial.size() != points || !finite(saturation) || !finite(partial) || !finite(primaryWidths))
        return false;

    SectionElementResultsInputGlaserSimulation* asSimulation = nullptr;
    // The answer only decides whether segments may be drawn blue further down. The cast is needed
    // because the record arrives as const.
    const bool simulation =
        const_cast<Record&>(record).query_interface(iid_seri_glaser_simulation, &asSimulation);

    const int h = surface.getFontPointSize();
    wxRect copy;
    getRects(rect, h, true, copy, graph);
    MaterialRanges ranges;
    computeMaterialRanges(record, ranges);

    // The value axis first: its numbers take their width off the graph's left.
    double factor = 1.0, offset = 0.0;
    // The curves stay in the default unit. The axis gets this linear mapping instead, so that its
    // ticks are round numbers in the unit the user sees.
    unitMapping(units, m_strPressureDefaultUnit, factor, offset);
    const std::wstring pressureUnit = chartUnit(units, m_strPressureDefaultUnit);
    if (!computeValueAxis({&saturation, &partial}, graph, h, axis, factor, offset))
        return false;
    // The width can only be measured once the ticks are known, hence the axis is computed before
    // the graph is narrowed. The cap leaves the plot at least two thirds of its width: with 600
    // pixels the numbers take 200 at most.
    const int axisWidth = std::min(valueAxisWidth(surface, axis, pressureUnit, h), graph.width / 3);
    graph.x += axisWidth;
    graph.width -= axisWidth;

    int sampleCount = 0;
    // This has to follow the narrowing above, because the widths are scaled to fill `graph.width`
    // as it is now.
    computeIntersectionsSamples(graph, record.widths.back(), primaryWidths, record.thicknesses, widthType,
                                sampleCount, ranges, samples, sampleWidths);
    // The sampling reports failure only through lists of the wrong length, for example empty ones
    // when the graph has no width left. Both lists are emptied so that the caller gets no
    // half-filled result.
    if (samples.size() != points)
    {
        samples.clear();
        sampleWidths.clear();
        return false;
    }
    ChartStateKeeper keeper(surface);
    surface.setTextForeground(chart_colours::black);
    surface.setBrush(chart_colours::plot);
    surface.setTransparentPen();
    surface.drawRectangle(graph.x, graph.y, graph.width, graph.height);
    renderLabels(surface, texts, graph, record, h, 3 * h, ranges, samples, sampleWidths);

    // The verdict goes on this row just under the graph. The balance line moves `textRow` one step
    // down, and the final value tells the caller which row was used last.
    textRow = graph.y + graph.height + h - 1;

    const std::string& type = record.result_type;
    // A record with some other result type gets no verdict text, but its curves are still drawn.
    const bool verdict = type == "invalid_input" || type == "condensation" || type == "no_condensation" ||
                         type == "evaporated_condensation";
    if (verdict)
    {
        const ChartColour colour = type == "no_condensation"           ? chart_colours::green
                                   : type == "evaporated_condensation" ? chart_colours::orange
                                                                       : chart_colours::red;
        texts.addFixed(record.result, graph.x, textRow, colour, chart_text_importance::fixed);
    }
    // A balance of zero, a negative one or NaN writes no line and leaves `textRow` on the
    // verdict's row.
    if (totalCondensation > 0.0)
    {
        textRow += textRowStep(surface, h);
        texts.addFixed(ci::Translation::getTranslation("Condensation balance:") +
                           amountText(units, totalCondensation, condensationUnit).insert(0, L" "),
                       graph.x, textRow, chart_colours::black, chart_text_importance::fixed);
    }
    // Invalid input ends here with bands and verdict but without curves or axes. It still counts
    // as success, so the callers go on to add their labels and legend.
    if (type == "invalid_input")
        return true;

    // Holds the x pixel of each interface, summed from the same layer widths as the bands, so the
    // curve points fall on the band edges.
    const std::vector<int> columns = layerColumns(graph.x, samples, sampleWidths);
    for (std::size_t i = 0; i + 1 < saturation.size(); ++i)
        drawLine(surface, texts, chart_colours::red, chart_colours::black, columns[i],
                 axis.row(saturation[i]), columns[i + 1], axis.row(saturation[i + 1]));

    // The partial curve starts at the first interface whatever its value; (vx, vy) is the end of
    // the last segment drawn.
    int vx = graph.x;
    int vy = axis.row(partial[0]);
    for (std::size_t j = 1; j < saturation.size(); ++j)
    {
        // An interface without a positive pressure is skipped and the next segment bridges it.
        // With pressures 1200, 0 and 600 a single line runs from the first interface to the third.
        // The negated comparison would skip NaN as well.
        if (!(partial[j] > 0.0))
            continue;
        const int x = columns[j];
        const int y = axis.row(partial[j]);
        // Blue marks a segment of a simulation that ends where the partial pressure has reached
        // saturation. The comparison is exact, so a value slightly below saturation stays green.
        // The segment into interface 1 is never blue, because j must be greater than 1.
        if (simulation && partial[j] == saturation[j] && j > 1)
            drawLine(surface, texts, chart_colours::blue, chart_colours::blue, vx, vy, x, y);
        else
            drawLine(surface, texts, chart_colours::green, chart_colours::black, vx, vy, x, y);
        vx = x;
        vy = y;
    }
    // Closes the curve when the last pressure was skipped above. Otherwise (vx, vy) is already the
    // last point and this line has no length.
    drawLine(surface, texts, chart_colours::green, chart_colours::black, vx, vy, columns[points - 1],
             axis.row(partial.back()));

    // The axes come after the bands and curves so that they are painted over them.
    drawAxes(surface, texts, graph, h);
    drawValueAxis(surface, texts, graph, h, axis, pressureUnit);
    return true;
}

namespace glaser_chart_detail
{

// The label at interface `j` of month `m`, empty when the point gets none.
std::wstring interfaceLabel(const SectionElementResultsInputGlaser13788& record, GlaserLabelType type, int m,
                            std::size_t j, std::size_t points,
                            const TorviSectionLinesResultsControl::UnitsManagerPtr& units)
{
    const std::size_t month = std::size_t(m);
    const std::wstring& unit = record.condensation_unit;
    // Text for an amount produced at the interface with a second amount in brackets. There is none
    // when nothing was produced and the second amount is not positive; a negative first amount is
    // still shown. Equal amounts are written once: 0.5 and 0.5 give "0.50", while 0.2 and 0.5 give
    // "0.20 (0.50)".
    const auto pair = [&](double first, double second) -> std::wstring
    {
        if (!(first != 0.0 || second > 0.0))
            return std::wstring();
        const double a = chartValue(units, first, unit);
        const double b = chartValue(units, second, unit);
        return (a == b ? formatValue(L"%.2f", a) : formatValues(L"%.2f (%.2f)", a, b)) +
               chartUnit(units, unit);
    };
    // The two outer surfaces get no label, so with three layers and four interfaces only j = 1 and
    // j = 2 are labelled.
    const auto single = [&](double value, const std::wstring& key) -> std::wstring
    {
        if (j == 0 || j + 1 == points)
            return std::wstring();
        return formatValue(L"%.2f ", chartValue(units, value, key)) + chartUnit(units, key);
    };
    switch (type)
    {
    case GlaserLabelAccumulatedCondensation:
        return pair(record.humidity_produced[month][j], record.humidity_content[month][j]);
    case GlaserLabelTotalCondensation:
        // The produced amount belongs to the month, but the balance has one entry per interface
        // for the whole record and takes no month index. The maximum in the next case works the
        // same way.
        return pair(record.humidity_produced[month][j], record.condensation_balance[j]);
    case GlaserLabelMaxCondensation:
        return pair(record.humidity_produced[month][j], record.condensation_maximum[j]);
    case GlaserLabelTemperature:
        return single(record.temperatures[month][j],
                      TorviSectionLinesResultsControl::m_strTemperatureDefaultUnit);
    case GlaserLabelPressure:
        return single(record.intersected_pressures[month][j],
                      TorviSectionLinesResultsControl::m_strPressureDefaultUnit);
    case GlaserLabelSaturationPressure:
        return single(record.pressures[month][j], TorviSectionLinesResultsControl::m_strPressureDefaultUnit);
    }
    return std::wstring();
}

// Every list the monthly chart reads for month `m` and label `type` has its
// entry, one per interface.
bool monthlyRecordAgrees(const SectionElementResultsInputGlaser13788& record, GlaserLabelType type, int m)
{
    // Must succeed before `interfaceLabel` or the chart core is called for this month, since both
    // index the tables without bounds checks. A negative `m` fails in `rowsAgree`.
    const std::size_t points = record.thicknesses.size() + 1;
    if (!rowsAgree({&record.temperatures, &record.pressures, &record.intersected_pressures}, m, points) ||
        !indexAgrees({&record.per_month_humidity_content}, m))
        return false;
    // Only the tables the chosen label reads are required, so a record lacking, say, the humidity
    // tables can still be shown with temperature labels.
    switch (type)
    {
    case GlaserLabelAccumulatedCondensation:
        return rowsAgree({&record.humidity_produced, &record.humidity_content}, m, points);
    case GlaserLabelTotalCondensation:
        return rowsAgree({&record.humidity_produced}, m, points) &&
               record.condensation_balance.size() == points;
    case GlaserLabelMaxCondensation:
        return rowsAgree({&record.humidity_produced}, m, points) &&
               record.condensation_maximum.size() == points;
    case GlaserLabelTemperature:
    case GlaserLabelPressure:
    case GlaserLabelSaturationPressure:
        return true;
    }
    return false;
}

// The square is reserved in `texts` as well as drawn, so that texts which look for a free place
// keep off it.
void drawLegendEntry(ChartSurface& surface, ChartTexts& texts, const ChartColour& colour, int x, int y,
                     int size, int textX, const char* text)
{
    surface.setBrush(colour);
    surface.drawRectangle(x, y, size, size);
    texts.reserve(ChartBox{x, y, size, size});
    texts.addFixed(ci::Translation::getTranslation(text), textX, y, chart_colours::black,
                   chart_text_importance::fixed);
}

// The chart core of one row of a Glaser record's pressures, and what it hands back for the
// labels and the legend of the chart.
struct PressureChart
{
    // The plot area after the value axis has taken its width, so its x is the column of the first
    // interface.
    wxRect graph;
    ValueAxis axis;
    // The last row used for text under the graph; further lines start one `textRowStep` below it.
    int textRow = 0;
    // Entry k belongs to layer k counted from 1, and entry 0 is a zero placeholder. `widths` is
    // indexed the same way and holds the pixels per sample.
    std::vector<int> samples;
    std::vector<float> widths;
};

// A template because the monthly and the simulation record are separate types whose fields share
// these names. `row` is used unchecked, so the caller must have passed it through `rowsAgree`
// first.
template <class GlaserRecord>
bool drawPressureChart(ChartSurface& surface, ChartTexts& texts, const wxRect& rect, const GlaserRecord& record,
                       std::size_t row, const TorviSectionLinesResultsControl::UnitsManagerPtr& units,
                       TorviSectionLinesResultsControl::WidthType widthType, PressureChart& chart)
{
    return TorviSectionLinesResultsControl::render(
        surface, texts, rect, record, record.relative_widths, record.pressures[row],
        record.intersected_pressures[row], record.total_condensation, record.condensation_unit, units, widthType,
        chart.graph, chart.axis, chart.textRow, chart.samples, chart.widths);
}

// The legend entries of the two pressure curves: the saturation one at `y`, the partial one
// `step` below it.
void drawPressureLegend(ChartSurface& surface, ChartTexts& texts, const wxRect& rect, int y, int step)
{
    const int h = surface.getFontPointSize();
    const int x = rect.x + h;
    // Integer division makes the square a multiple of three: a font size of 9 gives 12 pixels, 10
    // gives 15.
    const int square = 3 * (h / 2);
    drawLegendEntry(surface, texts, chart_colours::red, x, y, square, rect.x + 3 * h,
                    "Saturation vapour pressure");
    drawLegendEntry(surface, texts, chart_colours::green, x, y + step, square, rect.x + 3 * h,
                    "Internal-external partial vapour pressure");
}

} // namespace glaser_chart_detail

// The month is validated first, then the core draws and returns the geometry, and the point
// labels, legend and summary lines are added on top of it. The label type affects only the texts
// at the interfaces, not the curves.
bool TorviSectionLinesResultsControl::render(ChartSurface& surface, const wxRect& rect,
                                             const Glaser13788Record& record, const UnitsManagerPtr& units,
                                             WidthType widthType, LabelType labelType, int month)
{
    using namespace glaser_chart_detail;
    // A negative month asks for the worst one. If the record has none either, the index stays
    // negative and the check below refuses the chart.
    const int m = month < 0 ? record.worst_month : month;
    if (record.temperatures.empty() || !monthlyRecordAgrees(record, labelType, m))
        return false;
    const std::size_t row = std::size_t(m);
    const std::wstring& unit = record.condensation_unit;

    ChartTexts texts(surface, ChartBox{rect.x, rect.y, rect.width, rect.height});
    PressureChart chart;
    if (!drawPressureChart(surface, texts, rect, record, row, units, widthType, chart))
        return false;

    const int h = surface.getFontPointSize();
    const std::vector<double>& pressures = record.pressures[row];
    const std::size_t points = pressures.size();
    int column = chart.graph.x;
    for (std::size_t j = 0; j < points; ++j)
    {
        const std::wstring text = interfaceLabel(record, labelType, m, j, points, units);
        if (!text.empty())
        {
            // Pressure labels sit on the partial curve they describe; all other label types are
            // anchored to the saturation curve.
            const double v =
                labelType == GlaserLabelPressure ? record.intersected_pressures[row][j] : pressures[j];
            texts.addAtPoint(text, column, chart.axis.row(v), chart_colours::black, chart_text_importance::value,
                             pointLabelArea(chart.graph, h));
        }
        // On the last pass j + 1 lies beyond the lists, where `layerWidth` returns 0, so no
        // separate test is needed.
        column += static_cast<int>(std::trunc(layerWidth(chart.samples, chart.widths, j + 1)));
    }

    ChartStateKeeper keeper(surface);
    surface.setTextForeground(chart_colours::black);
    surface.setPen(chart_colours::black);
    const int x = rect.x + h;
    const int step = textRowStep(surface, h);
    drawPressureLegend(surface, texts, rect, rect.y, step);
    texts.addFixed(monthName(m) + L" (" + amountText(units, record.per_month_humidity_content[row], unit) +
                       L")",
                   x, rect.y + 2 * step, chart_colours::black, chart_text_importance::fixed);

    // Placed one row below whatever the core wrote last, so it does not cover the verdict or the
    // balance line.
    if (record.maximum_condensation > 0.0)
    {
        std::wstring text = ci::Translation::getTranslation("Condensation max:") + L" " +
                            amountText(units, record.maximum_condensation, unit);
        // A worst month outside the year (damaged record) is left out like none.
        const std::wstring worst = monthName(record.worst_month);
        if (record.worst_month != -1 && !worst.empty())
            text += L" (" + worst + L")";
        texts.addFixed(text, chart.graph.x, chart.textRow + textRowStep(surface, h), chart_colours::black,
                       chart_text_importance::fixed);
    }
    // Comes last, once every curve, legend square and label has been handed to `texts`.
    texts.write();
    return true;
}

// The label type is ignored: this chart has no texts at the interfaces, only the legend and one
// line of amounts. Unlike the monthly chart, a negative step is refused and does not select a
// default.
bool TorviSectionLinesResultsControl::render(ChartSurface& surface, const wxRect& rect,
                                             const GlaserSimulationRecord& record,
                                             const UnitsManagerPtr& units, WidthType widthType, LabelType,
                                             int step)
{
    using namespace glaser_chart_detail;
    if (record.intersected_pressures.empty())
        return false;
    const std::size_t points = record.thicknesses.size() + 1;
    // The produced and evaporated lists are optional. An empty one is accepted and read as 0
    // below, but one with entries must reach as far as `step`.
    if (!rowsAgree({&record.pressures, &record.intersected_pressures}, step, points) ||
        !indexAgrees({&record.per_step_humidity_content}, step) ||
        (!record.per_step_humidity_content_positive.empty() &&
         !indexAgrees({&record.per_step_humidity_content_positive}, step)) ||
        (!record.per_step_humidity_content_negative.empty() &&
         !indexAgrees({&record.per_step_humidity_content_negative}, step)))
        return false;
    const std::size_t t = std::size_t(step);
    const std::wstring& unit = record.condensation_unit;

    ChartTexts texts(surface, ChartBox{rect.x, rect.y, rect.width, rect.height});
    PressureChart chart;
    if (!drawPressureChart(surface, texts, rect, record, t, units, widthType, chart))
        return false;

    ChartStateKeeper keeper(surface);
    surface.setTextForeground(chart_colours::black);
    surface.setPen(chart_colours::black);

    const double produced = record.per_step_humidity_content_positive.empty()
                                ? 0.0
                                : record.per_step_humidity_content_positive[t];
    const double evaporated = record.per_step_humidity_content_negative.empty()
                                  ? 0.0
                                  : record.per_step_humidity_content_negative[t];
    std::wstring time;
    const std::size_t steps = record.temperatures.size();
    // N steps span N - 1 intervals, so the first step falls on the start time and the last on the
    // end time. With 5 steps from 0 to 100, step 2 gives 2 / 4 * 100 = 50. Fewer than two steps
    // would divide by zero, so the time is left out.
    if (steps >= 2)
    {
        const double span = record.end_time - record.start_time;
        const double at = record.start_time + double(step) / double(steps - 1) * span;
        ci::UnitsManager::formatTime(at, time, span, L"%.2f");
    }
    std::wstring line =
        ci::Translation::getTranslation("Condensation:") + L" " +
        amountText(units, record.per_step_humidity_content[t], unit) + L", " +
        ci::Translation::getTranslation("produced") + L" " + amountText(units, produced, unit) + L", " +
        ci::Translation::getTranslation("evaporated") + L" " + amountText(units, evaporated, unit);
    if (!time.empty())
        line += L" (" + time + L")";

    const int h = surface.getFontPointSize();
    const int x = rect.x + h;
    const int y0 = rect.y + h / 4;
    const int square = 3 * (h / 2);
    const int d = textRowStep(surface, h);
    drawPressureLegend(surface, texts, rect, y0, d);
    drawLegendEntry(surface, texts, chart_colours::blue, x, y0 + 2 * d, square, rect.x + 3 * h,
                    "Internal-external partial vapour pressure with condensation");
    // Fourth row of the legend block, below the two pressure entries and the blue one.
    texts.addFixed(line, x, y0 + 3 * d, chart_colours::black, chart_text_importance::fixed);
    texts.write();
    return true;
}

} // namespace TorviKastelworksWidgets
