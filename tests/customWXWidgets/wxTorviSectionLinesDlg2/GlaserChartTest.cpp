// The monthly and the simulation-step Glaser charts on the recording surface
// with font size 10 in a 580 × 380 rectangle: graph rows 75 to 305, baseline
// 274, first text row below the plot 314; the graph starts at x = 25 plus the
// width of its pressure axis on the left and ends at 575.

#include "ChartRecords.h"
#include "RecordingSurface.h"

#include "units_manager/UnitsManager.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviSectionLinesResultsControl;
namespace colours = TorviKastelworksWidgets::chart_colours;

namespace glaser_test_detail
{
// The graph ends at row 75 + 230 = 305, and the first text row lies 9 pixels below it. Further
// lines follow at 329 and 344.
constexpr int kTextRow = 314, kLineStep = 15;

// Renders one month onto a fresh surface and returns the recording. A month of -1 asks for the
// record's worst month. The depth check is an EXPECT because gtest's ASSERT macros cannot be used
// in a function that returns a value.
RecordingSurface drawMonth(const hc::SectionElementResultsInputGlaser13788& record, int month,
                           hc::GlaserLabelType labels = hc::GlaserLabelTemperature)
{
    RecordingSurface surface;
    TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr, hc::GlaserWidthDefault, labels,
                                            month);
    EXPECT_EQ(surface.depth(), 0);
    return surface;
}

// Counterpart of drawMonth for a simulation record, with the label type fixed to temperature. The
// step is a zero-based index, and here -1 has no special meaning.
RecordingSurface drawStep(const hc::SectionElementResultsInputGlaserSimulation& record, int step)
{
    RecordingSurface surface;
    TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelTemperature, step);
    EXPECT_EQ(surface.depth(), 0);
    return surface;
}

// The interface labels: unrotated texts on the plot area (the axis values
// stand left of it).
std::vector<std::wstring> interfaceLabels(const RecordingSurface& surface)
{
    // Stays empty when no plot area was recorded, so a chart that drew nothing yields no labels
    // instead of a failed access.
    std::vector<std::wstring> out;
    const auto plot = surface.plotArea();
    for (const auto& t : surface.textsBetween(75, 304))
        if (plot && t.x >= plot->x)
            out.push_back(t.text);
    return out;
}

// The left edge of the plot area, -1 without one.
int plotLeft(const RecordingSurface& surface)
{
    const auto plot = surface.plotArea();
    return plot ? plot->x : -1;
}

// Three interfaces with the partial pressure below saturation at each of them (1200 < 2300, 1000 <
// 1200, 500 < 600), so no point is saturated. Tests change single fields of this record to reach
// the case they need.
hc::SectionElementResultsInputGlaser13788 twoLayers()
{
    return monthlyRecord({1, 2}, {20, 10, 0}, {2300, 1200, 600}, {1200, 1000, 500});
}
} // namespace glaser_test_detail
using namespace glaser_test_detail;

// The builder sets worst month 6 and raises its saturation pressures by 60 Pa, to 2360, 1260 and
// 660. The red curve therefore runs on other rows than in January, and comparing start rows is
// enough to tell which month was drawn.
TEST(GlaserMonthlyChartTest, ANegativeMonthDrawsTheWorstMonthUnderItsName)
{
    const auto record = twoLayers();
    const RecordingSurface worst = drawMonth(record, -1);
    const RecordingSurface july = drawMonth(record, 6);
    const RecordingSurface january = drawMonth(record, 0);
    // Without red lines the row lists would both be empty and compare equal, which would prove
    // nothing.
    ASSERT_FALSE(worst.linesOf(colours::red).empty());
    const auto rows = [](const RecordingSurface& s)
    {
        std::vector<int> out;
        for (const auto& line : s.linesOf(colours::red))
            out.push_back(line.y0);
        return out;
    };
    EXPECT_EQ(rows(worst), rows(july));
    EXPECT_NE(rows(worst), rows(january));
    const RecordedText* title = worst.findText(L"July (0.06 kg/m²)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 20);
    EXPECT_EQ(title->y, 40);
    EXPECT_NE(worst.findText(L"Saturation vapour pressure"), nullptr);
    EXPECT_NE(worst.findText(L"Internal-external partial vapour pressure"), nullptr);
}

// The amounts are chosen so that each condensation type meets an equal pair, an unequal pair or a
// point where both are zero. A point with two zeros gets no label, which is why three interfaces
// give only two texts.
TEST(GlaserMonthlyChartTest, EachLabelTypeWritesItsQuantityAtTheInterfaces)
{
    auto record = twoLayers();
    for (int m = 0; m < 12; ++m)
    {
        // For the accumulated type the points hold the pairs (0, 0), (0.5, 0.5) and (0, 0.2): no
        // label, "0.50" and "0.00 (0.20)". The produced amount stands first and the content in
        // brackets.
        record.humidity_produced[std::size_t(m)] = {0.0, 0.5, 0.0};
        record.humidity_content[std::size_t(m)] = {0.0, 0.5, 0.2};
    }
    // The total type pairs the produced amounts with this balance: 0 with 0.1, 0.5 with 0.3, and 0
    // with 0 at the last point, which stays bare. The maximum type does the same with the list
    // below, where the first point is the bare one.
    record.condensation_balance = {0.1, 0.3, 0.0};
    record.condensation_maximum = {0.0, 0.5, 0.4};
    struct Case
    {
        hc::GlaserLabelType type;
        std::vector<std::wstring> labels;
    };
    const Case cases[] = {
        // Equal amounts give one number, the unit directly after it.
        {hc::GlaserLabelAccumulatedCondensation, {L"0.50kg/m²", L"0.00 (0.20)kg/m²"}},
        {hc::GlaserLabelTotalCondensation, {L"0.00 (0.10)kg/m²", L"0.50 (0.30)kg/m²"}},
        {hc::GlaserLabelMaxCondensation, {L"0.50kg/m²", L"0.00 (0.40)kg/m²"}},
        // Types 3 to 5 leave the first and the last point bare.
        {hc::GlaserLabelTemperature, {L"10.00 °C"}},
        {hc::GlaserLabelPressure, {L"1000.00 Pa"}},
        {hc::GlaserLabelSaturationPressure, {L"1200.00 Pa"}},
    };
    for (const Case& c : cases)
    {
        const RecordingSurface surface = drawMonth(record, 0, c.type);
        EXPECT_EQ(interfaceLabels(surface), c.labels) << "label type " << c.type;
    }

    // Type 4 stands by its point on the partial-pressure curve, the others by
    // theirs on the saturation curve: at the nearest place around the point
    // that no curve runs through, within two text rows of it.
    const RecordingSurface pressure = drawMonth(record, 0, hc::GlaserLabelPressure);
    const RecordingSurface saturation = drawMonth(record, 0, hc::GlaserLabelSaturationPressure);
    const RecordedText* onGreen = pressure.findText(L"1000.00 Pa");
    const RecordedText* onRed = saturation.findText(L"1200.00 Pa");
    ASSERT_TRUE(onGreen && onRed);
    // Measures the gap between a label's box and the end of a curve segment, which for the first
    // segment is the inner interface. A gap is 0 where the point lies within the box's span: with
    // a box from row 100 to 115 and the point at row 120, dy is max(-20, 5, 0) = 5. Requiring dy
    // of at least 2 keeps the label off the point itself.
    const auto nearItsPoint = [](const RecordingSurface& surface, const RecordedText& text, const RecordedLine& to)
    {
        const auto box = surface.boxOf(text);
        const int dx = std::max({box.x - to.x1, to.x1 - box.right(), 0});
        const int dy = std::max({box.y - to.y1, to.y1 - box.bottom(), 0});
        return dx <= 4 && dy >= 2 && dy <= 2 + 2 * RecordingSurface::kTextHeight;
    };
    EXPECT_TRUE(nearItsPoint(pressure, *onGreen, pressure.linesOf(colours::green)[0]));
    EXPECT_TRUE(nearItsPoint(saturation, *onRed, saturation.linesOf(colours::red)[0]));
    for (const RecordingSurface* surface : {&pressure, &saturation})
        EXPECT_EQ(surface->textsCrossedBy({colours::red, colours::green, colours::black}),
                  std::vector<std::string>{});
    // Both labels belong to the same interface, so equal rows would mean that the label type does
    // not choose the curve.
    EXPECT_NE(onGreen->y, onRed->y);
}

// Only the first and last points have a positive partial pressure, so the curve skips both inner
// interfaces and joins 1200 Pa to 900 Pa directly. Treating -1 as a value would give three
// segments.
TEST(GlaserMonthlyChartTest, PartialPressuresOfZeroOrBelowAreNoVerticesOfTheCurve)
{
    const auto record =
        monthlyRecord({1, 1, 1}, {20, 15, 5, 0}, {2300, 1800, 1200, 1000}, {1200, -1, -1, 900});
    const RecordingSurface surface = drawMonth(record, 0);
    // Segments of zero length are left out of the count, since they add nothing visible to the
    // curve.
    std::vector<RecordedLine> drawn;
    for (const auto& line : surface.linesOf(colours::green))
        if (line.x0 != line.x1 || line.y0 != line.y1)
            drawn.push_back(line);
    ASSERT_EQ(drawn.size(), 1u) << "one straight green line";
    // The saturation curve has a vertex at each interface, so the end of its last segment gives
    // the column of the last interface.
    const auto red = surface.linesOf(colours::red);
    EXPECT_EQ(drawn[0].x0, plotLeft(surface));
    EXPECT_EQ(drawn[0].x1, red.back().x1);
    // Rows grow downwards, so the higher pressure has the smaller y.
    EXPECT_LT(drawn[0].y0, drawn[0].y1) << "1200 Pa above 900 Pa";
}

// Checks the text block below the plot in two passes: first the colour and place of the verdict
// for each result type, then which rows the balance and maximum lines take.
TEST(GlaserMonthlyChartTest, VerdictColourAndTextLinesFollowTheResult)
{
    struct Case
    {
        std::string type;
        bool verdict;
        ChartColour colour;
    };
    const Case cases[] = {
        {"condensation", true, colours::red},
        {"no_condensation", true, colours::green},
        {"evaporated_condensation", true, colours::orange},
        {"invalid_input", true, colours::red},
        {"", false, colours::black},
    };
    for (const Case& c : cases)
    {
        // The verdict text is set for each type, including the empty one, so whether it appears
        // depends on the type alone.
        auto record = twoLayers();
        record.result_type = c.type;
        record.result = L"Verdict";
        const RecordingSurface surface = drawMonth(record, 0);
        const RecordedText* verdict = surface.findText(L"Verdict");
        ASSERT_EQ(verdict != nullptr, c.verdict) << c.type;
        if (!verdict)
            continue;
        EXPECT_EQ(verdict->colour, c.colour) << c.type;
        // Under the graph's left edge: pressures 500 to 2300 Pa on ticks of
        // 500 to 2500 ("2500" 24 px wide) leave the graph from 25 + 24 + 9.
        EXPECT_EQ(verdict->x, 58) << c.type;
        EXPECT_EQ(verdict->y, kTextRow);
    }

    // Balance and maximum lines: the maximum takes the balance's row when there is none.
    struct Lines
    {
        // A row of -1 stands for a line that must not be drawn. A zero amount suppresses its line,
        // and a worst month of -1 drops only the month in brackets, not the maximum itself.
        double total, maximum;
        int worst;
        int balanceRow, maximumRow;
        std::wstring maximumText;
    };
    const Lines lines[] = {
        {0.3, 0.4, 6, kTextRow + kLineStep, kTextRow + 2 * kLineStep, L"Condensation max: 0.40 kg/m² (July)"},
        {0.0, 0.4, 6, -1, kTextRow + kLineStep, L"Condensation max: 0.40 kg/m² (July)"},
        {0.0, 0.4, -1, -1, kTextRow + kLineStep, L"Condensation max: 0.40 kg/m²"},
        {0.3, 0.0, 6, kTextRow + kLineStep, -1, L""},
    };
    for (const Lines& l : lines)
    {
        auto record = twoLayers();
        record.total_condensation = l.total;
        record.maximum_condensation = l.maximum;
        record.worst_month = l.worst;
        // Draws March although the worst month is July, so the name in the maximum line can only
        // come from worst_month and not from the month on show.
        const RecordingSurface surface = drawMonth(record, 2);
        const RecordedText* balance = surface.findText(L"Condensation balance: 0.30 kg/m²");
        EXPECT_EQ(balance ? balance->y : -1, l.balanceRow) << l.total << " " << l.maximum;
        const RecordedText* maximum = l.maximumText.empty() ? nullptr : surface.findText(l.maximumText);
        EXPECT_EQ(maximum ? maximum->y : -1, l.maximumRow) << l.total << " " << l.maximum << " " << l.worst;
    }
}

// An invalid result suppresses the curves, their shadows and the axes, but the texts are still
// written. The total is set to 0.3 because a balance of zero would write no line to look for.
TEST(GlaserMonthlyChartTest, InvalidInputWritesVerdictAndBalanceButNoCurvesOrAxes)
{
    auto record = twoLayers();
    record.result_type = "invalid_input";
    record.result = L"Invalid input";
    record.total_condensation = 0.3;
    const RecordingSurface surface = drawMonth(record, 0);
    EXPECT_TRUE(surface.linesOf(colours::red).empty());
    EXPECT_TRUE(surface.linesOf(colours::green).empty());
    EXPECT_TRUE(surface.linesOf(colours::black).empty()) << "no shadows, no axes";
    ASSERT_NE(surface.findText(L"Invalid input"), nullptr);
    EXPECT_EQ(surface.findText(L"Invalid input")->colour, colours::red);
    EXPECT_NE(surface.findText(L"Condensation balance: 0.30 kg/m²"), nullptr);
    EXPECT_NE(surface.findText(L"10.00 °C"), nullptr) << "the labels and legends stay";
    EXPECT_NE(surface.findText(L"January (0.00 kg/m²)"), nullptr);
}

// Each case breaks one thing in an otherwise drawable record and expects an entirely empty
// recording, not a partial chart. The damage sits in the month that is drawn: the shortened list
// is that of month 3, and the case draws month 3.
TEST(GlaserMonthlyChartTest, MonthsOutsideTheListsAndInconsistentRecordsDrawNothing)
{
    struct Case
    {
        const char* what;
        int month;
        std::function<void(hc::SectionElementResultsInputGlaser13788&)> damage;
    };
    const Case cases[] = {
        {"month 12", 12, [](auto&) {}},
        {"month -1 without a worst month", -1, [](auto& r) { r.worst_month = -1; }},
        {"no data", 0, [](auto& r) { r.temperatures.clear(); }},
        {"a per-point list one short", 3, [](auto& r) { r.intersected_pressures[3].pop_back(); }},
        {"a material list one short of the thicknesses", 0, [](auto& r) { r.materials.pop_back(); }},
        {"a colour list one short", 0, [](auto& r) { r.materials_params.pop_back(); }},
        {"primary widths one short", 0, [](auto& r) { r.relative_widths.pop_back(); }},
        {"a NaN pressure", 0, [](auto& r) { r.pressures[0][1] = std::numeric_limits<double>::quiet_NaN(); }},
        {"an infinite partial pressure", 0,
         [](auto& r) { r.intersected_pressures[0][0] = std::numeric_limits<double>::infinity(); }},
        {"humidity lists short for the accumulated labels", 0, [](auto& r) { r.humidity_content.resize(0); }},
    };
    for (const Case& c : cases)
    {
        // A fresh record for each case, so that the damage of one does not carry over into the
        // next.
        auto record = twoLayers();
        c.damage(record);
        // The humidity lists matter only to the condensation labels, so that case asks for them.
        // It is recognised by the word "humidity" in its description, which has to stay there if
        // the text is reworded.
        const auto labels = std::string(c.what).find("humidity") != std::string::npos
                                ? hc::GlaserLabelAccumulatedCondensation
                                : hc::GlaserLabelTemperature;
        EXPECT_TRUE(drawMonth(record, c.month, labels).empty()) << c.what;
    }
    // A worst month outside the year: the maximum line leaves the month out.
    auto record = twoLayers();
    // Unlike the case with month -1 above, the month is given explicitly here, so the bad index
    // affects only the text and the chart is still drawn.
    record.worst_month = 40;
    record.maximum_condensation = 0.4;
    EXPECT_NE(drawMonth(record, 0).findText(L"Condensation max: 0.40 kg/m²"), nullptr);
}

// Partial and saturation pressure are equal at points 1, 2 and 3 (1500, 1200 and 800 Pa), so each
// of the three segments ends at a saturated point. The first starts unsaturated, at 1200 against
// 2000 Pa, and is the one that stays green.
TEST(GlaserSimulationChartTest, SaturatedSegmentsAreBlueExceptTheOneEndingAtTheFirstInnerPoint)
{
    const auto record = simulationRecord({1, 1, 1}, {{2000, 1500, 1200, 800}}, {{1200, 1500, 1200, 800}});
    const RecordingSurface surface = drawStep(record, 0);
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 3u);
    const auto blue = surface.linesOf(colours::blue);
    // Each blue segment is recorded as its shadow followed by the line itself, so the lines proper
    // are at the odd indices 1 and 3.
    ASSERT_EQ(blue.size(), 4u) << "two segments, each over a blue shadow";
    EXPECT_EQ(blue[1].x1, red[1].x1) << "ending at point 2";
    EXPECT_EQ(blue[3].x1, red[2].x1) << "ending at point 3";
    const auto green = surface.linesOf(colours::green);
    ASSERT_FALSE(green.empty());
    EXPECT_EQ(green[0].x0, plotLeft(surface));
    EXPECT_EQ(green[0].x1, red[0].x1) << "the segment to point 1 stays green";
    EXPECT_NE(surface.findText(L"Internal-external partial vapour pressure with condensation"), nullptr);
}

// Step 1 holds 0.1 · 2 = 0.20 as content, 0.2 · 2 = 0.40 as produced and 0.05 · 2 = 0.10 as
// evaporated, so exchanged amounts would show in the text.
TEST(GlaserSimulationChartTest, TheCondensationLineGivesTheAmountsAndTheTimeOfTheStep)
{
    const auto record = simulationRecord({1, 2}, {{2300, 1200, 600}, {2300, 1200, 600}, {2300, 1200, 600}},
                                         {{1200, 1000, 500}, {1200, 1000, 500}, {1200, 1000, 500}});
    // Step 1 of 3 over two days lies one day after the start.
    std::wstring time;
    // The expected time comes from the same formatter, which keeps the test independent of the
    // unit it picks. Three steps span two intervals, so step 1 lies at 1/2 of 2 · 86400 s.
    ci::UnitsManager::formatTime(86400.0, time, 2.0 * 86400.0, L"%.2f");
    ASSERT_FALSE(time.empty());
    const std::wstring amounts = L"Condensation: 0.20 kg/m², produced 0.40 kg/m², evaporated 0.10 kg/m²";
    const RecordingSurface surface = drawStep(record, 1);
    const RecordedText* line = surface.findText(amounts + L" (" + time + L")");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 20);
    EXPECT_EQ(line->y, 10 + 2 + 3 * 15);

    // A single step has no time; empty running totals count as 0.
    auto single = simulationRecord({1, 2}, {{2300, 1200, 600}}, {{1200, 1000, 500}});
    // Only the produced and evaporated totals may be missing. The content list stays, and its
    // first value gives the 0.10.
    single.per_step_humidity_content_positive.clear();
    single.per_step_humidity_content_negative.clear();
    EXPECT_NE(
        drawStep(single, 0).findText(L"Condensation: 0.10 kg/m², produced 0.00 kg/m², evaporated 0.00 kg/m²"),
        nullptr);
}

// With a single step only index 0 is valid. In contrast to the monthly chart, -1 does not fall
// back to another entry.
TEST(GlaserSimulationChartTest, NoStepsOrAStepOutOfRangeDrawNothing)
{
    auto record = simulationRecord({1, 2}, {{2300, 1200, 600}}, {{1200, 1000, 500}});
    EXPECT_TRUE(drawStep(record, 1).empty());
    EXPECT_TRUE(drawStep(record, -1).empty());
    // Copied before the record is damaged further, so that missing totals and missing partial
    // pressures are each tested on their own.
    auto shortTotals = record;
    shortTotals.per_step_humidity_content.clear();
    EXPECT_TRUE(drawStep(shortTotals, 0).empty());
    record.intersected_pressures.clear();
    EXPECT_TRUE(drawStep(record, 0).empty());
}

} // namespace section_lines_test
