// The periodic chart drawn on the recording surface: scales, hour marks, peak
// markers, the curves and legend of each page, and the inputs that leave only
// the background. Expected rows and columns are worked out by hand from the
// chart's rules for the 580 × 380 rectangle at (10, 10) and font size 10, with
// the recording's texts 6 px a character and 12 px high. The records' scales
// are T = 20 °C and Q = 12 W/m on every page: the temperature values "-20" to
// "20" (18 px) and their gap take 28 px on the left, the flow values "-12" to
// "12" and "W/m" (18 px) and theirs 28 px on the right; the page's title takes
// the top row (12 px and half a font size, 17 px) and two text rows (26 px) stand
// under it, above the plot, for the units. The plot is then (38, 53, 524, 277): six
// font sizes of legend below it, its bottom row 330 and its zero row 330 − 277/2 =
// 191.5, truncated. The Z12 and Z21 pages have a third legend row: their plot is
// 257 rows high, its bottom row 310 and its zero row 310 − 257/2 = 181.5.

#include "DynamicLagRecords.h"
#include "RecordingSurface.h"

#include "units_manager/UnitsManager.h"
#include "wxTorviHC2DDynamicLag/DynamicLagChartGeometry.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <string>

namespace dynamic_lag_test
{

using section_lines_test::RecordedLine;
using section_lines_test::RecordedText;
using section_lines_test::RecordingSurface;
using TorviKastelworksWidgets::ChartColour;
using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl;

namespace chart_test_detail
{

const wxRect kRect(10, 10, 580, 380);
constexpr int kLeft = 38, kTop = 53, kWidth = 524, kHeight = 277;
constexpr int kBottom = kTop + kHeight;
constexpr int kZeroRow = 191;
const ChartColour kBlack{0, 0, 0};
const ChartColour kLightGrey{192, 192, 192};
const ChartColour kGrey{128, 128, 128};
const ChartColour kMagenta{255, 0, 255};
const ChartColour kCyan{0, 255, 255};

RecordingSurface draw(const hc::DynamicLagResults* results, int index,
                      const boost::shared_ptr<ci::UnitsManager>& units = nullptr)
{
    RecordingSurface surface;
    TorviHC2DDynamicLagResultsControl::render(surface, kRect, results, units, index);
    EXPECT_EQ(surface.depth(), 0) << "pens and brushes are put back";
    return surface;
}

// The segments of a curve: lines of its colour inside the plot.
std::vector<RecordedLine> curve(const RecordingSurface& surface, const ChartColour& colour)
{
    std::vector<RecordedLine> out;
    for (const RecordedLine& line : surface.linesOf(colour))
        if (line.y0 <= kBottom && line.y1 <= kBottom)
            out.push_back(line);
    return out;
}

int column(int k, int n = 25)
{
    return static_cast<int>(k * double(kWidth) / (n - 1) + kLeft);
}

// The horizontal black lines longer than a tick mark.
std::vector<RecordedLine> longBlackLines(const RecordingSurface& surface)
{
    std::vector<RecordedLine> out;
    for (const RecordedLine& line : surface.linesOf(kBlack))
        if (line.y0 == line.y1 && std::abs(line.x1 - line.x0) > 10)
            out.push_back(line);
    return out;
}

} // namespace chart_test_detail
using namespace chart_test_detail;

TEST(DynamicLagChartTest, TemperaturesFromMinusFiveToTwentyPutZeroMidwayAndMinusFiveAnEighthBelow)
{
    const auto lag = results();
    const RecordingSurface surface = draw(lag.get(), 0);
    ASSERT_FALSE(surface.rectangles.empty());
    EXPECT_EQ(surface.rectangles.front().x, 10);
    EXPECT_EQ(surface.rectangles.front().width, 580);
    EXPECT_EQ(surface.rectangles.front().brush, (ChartColour{255, 255, 255}));

    const auto zero = longBlackLines(surface);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].x0, kLeft);
    EXPECT_EQ(zero[0].x1, kLeft + kWidth - 1);
    EXPECT_EQ(zero[0].y0, kZeroRow) << "the middle of the plot";
    EXPECT_EQ(zero[0].y1, kZeroRow);

    // The external temperature in the default external colour: +20 °C at 0 h
    // on the plot's top row, −5 °C at 12 h an eighth of 277 rows below zero, on
    // row 330 − 15/40 · 277 = 226.1.
    const auto external = curve(surface, {0, 0, 255});
    ASSERT_EQ(external.size(), 24u);
    EXPECT_EQ(external.front().x0, kLeft);
    EXPECT_EQ(external.front().y0, kTop);
    EXPECT_EQ(external[12].x0, column(12));
    EXPECT_EQ(external[12].y0, 226);
    EXPECT_EQ(external.back().x1, kLeft + kWidth) << "the last sample at the right edge";

    // The scales' values at a quarter of the plot apart, -T to T on the left
    // and -Q to Q on the right, 0 of both on the zero line; their units above.
    const wchar_t* const temperatures[] = {L"-20", L"-10", L"0", L"10", L"20"};
    const wchar_t* const flowValues[] = {L"-12", L"-6", L"0", L"6", L"12"};
    for (int i = 0; i < 5; ++i)
    {
        const int row = kTop + static_cast<int>(kHeight * (1.0 - 0.25 * i));
        const int width = RecordingSurface::kCharWidth * int(wcslen(temperatures[i]));
        bool left = false, right = false;
        for (const auto& t : surface.texts)
        {
            left = left || (t.text == temperatures[i] && t.x == kLeft - 8 - width && t.y == row - 6);
            right = right || (t.text == flowValues[i] && t.x == kLeft + kWidth + 7 && t.y == row - 6);
        }
        EXPECT_TRUE(left) << "temperature value " << i;
        EXPECT_TRUE(right) << "flow value " << i;
    }
    ASSERT_NE(surface.findText(L"°C"), nullptr);
    EXPECT_LT(surface.findText(L"°C")->y + 12, kTop - 6) << "above the top value";
    ASSERT_NE(surface.findText(L"W/m"), nullptr);
    EXPECT_EQ(surface.findText(L"W/m")->x, kLeft + kWidth + 7);

    // Heat flows on their own scale, Q = 12 W/m: +9 W/m at 6 h on row
    // 330 − (9 + 12)/24 · 277 = 87.6.
    const RecordingSurface flows = draw(lag.get(), 3);
    const auto internalFlow = curve(flows, kMagenta);
    ASSERT_EQ(internalFlow.size(), 24u);
    EXPECT_EQ(internalFlow[6].x0, column(6));
    EXPECT_EQ(internalFlow[6].y0, 87);
}

TEST(DynamicLagChartTest, HourMarksCountWholeHoursBeforeThePeriodEnds)
{
    struct Case
    {
        double period;
        int marks;
        bool lastNumbered; // a last mark at the row's end gives way to the unit
    };
    for (const Case& c :
         {Case{86400.0, 24, true}, Case{3600.0, 1, true}, Case{5400.0, 2, true}, Case{7200.5, 3, false}})
    {
        SCOPED_TRACE(c.period);
        const auto lag = results(c.period);
        const RecordingSurface surface = draw(lag.get(), 0);
        const auto marks = surface.linesOf(kLightGrey);
        ASSERT_EQ(marks.size(), std::size_t(c.marks));
        for (int k = 0; k < c.marks; ++k)
        {
            const int x = kLeft + static_cast<int>(k * 3600.0 / c.period * kWidth);
            EXPECT_EQ(marks[k].x0, x);
            EXPECT_EQ(marks[k].x1, x);
            EXPECT_EQ(marks[k].y0, kTop);
            EXPECT_EQ(marks[k].y1, kBottom - 1);
            // The hour's number centred under its mark, below the plot.
            const std::wstring number = std::to_wstring(k);
            const RecordedText* label = nullptr;
            for (const auto& t : surface.texts)
                if (t.text == number && t.y > kBottom)
                    label = &t;
            if (k + 1 == c.marks && !c.lastNumbered)
            {
                EXPECT_EQ(label, nullptr) << k;
                continue;
            }
            ASSERT_NE(label, nullptr) << k;
            EXPECT_EQ(label->x, x - RecordingSurface::kCharWidth * int(number.size()) / 2);
            EXPECT_EQ(label->y, kBottom + 2);
        }
        const std::wstring next = std::to_wstring(c.marks);
        for (const auto& t : surface.texts)
            EXPECT_FALSE(t.text == next && t.y > kBottom) << "no number past the period's last hour";
        const RecordedText* unit = surface.findText(L"h");
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->x + RecordingSurface::kCharWidth, kLeft + kWidth) << "the unit at the row's end";
        EXPECT_EQ(unit->y, kBottom + 2);
    }
}

TEST(DynamicLagChartTest, PeakMarkersSitOnTheCurvesWithTheirLabelsOnTheZeroLinesSide)
{
    const auto lag = results();
    // Page Z22: the internal heat flow rate peaks at +9 W/m at 6 h (row 87,
    // column 38 + 524/4 = 169), the external one is lowest at −12 W/m at 12 h
    // (row 330, column 38 + 262 = 300).
    const RecordingSurface surface = draw(lag.get(), 3);
    const auto grey = surface.linesOf(kGrey);
    ASSERT_EQ(grey.size(), 4u);
    const auto expectLine = [](const RecordedLine& line, int x0, int y0, int x1, int y1)
    {
        EXPECT_EQ(line.x0, x0);
        EXPECT_EQ(line.y0, y0);
        EXPECT_EQ(line.x1, x1);
        EXPECT_EQ(line.y1, y1);
    };
    expectLine(grey[0], kLeft, 87, 169, 87);
    expectLine(grey[1], 169, 87, 169, kZeroRow);
    expectLine(grey[2], kLeft, kBottom, 300, kBottom);
    expectLine(grey[3], 300, kBottom, 300, kZeroRow);
    // The marker meets its curve: the sample at 6 h is on the marker's row.
    EXPECT_EQ(curve(surface, kMagenta)[6].y0, 87);

    struct Label
    {
        const wchar_t* text;
        int x, y;
    };
    // The values two pixels in from the plot's left edge, on the plot.
    for (const Label& label :
         {Label{L"9 W/m", kLeft + 2, 87}, Label{L"peak at 6.00 h", 169, kZeroRow - 30},
          // negative: value above its line, time 3F below zero
          Label{L"-12 W/m", kLeft + 2, kBottom - 15}, Label{L"peak at 12.00 h", 300, kZeroRow + 30}})
    {
        const auto* text = surface.findText(label.text);
        ASSERT_NE(text, nullptr) << std::string(label.text, label.text + wcslen(label.text));
        EXPECT_EQ(text->x, label.x);
        EXPECT_EQ(text->y, label.y);
    }
}

TEST(DynamicLagChartTest, PeakValuesAreFormattedWithThreeSignificantDigitsInTheUsersUnits)
{
    struct Case
    {
        double value;
        const char* unitSet; // null: no units manager
        const wchar_t* text;
    };
    for (const Case& c : {Case{20.0, nullptr, L"20 °C"}, Case{20.0, "US", L"68 °F"},
                          Case{21.456, "SI", L"21.5 °C"}, Case{1234.5, nullptr, L"1.23E+03 °C"}})
    {
        SCOPED_TRACE(c.text);
        auto lag = results();
        // The curve scaled to peak at the value, so that its label has room on the plot.
        for (double& sample : lag->sub_results[0].ex_t_samples)
            sample *= c.value / 20.0;
        lag->sub_results[0].ex_t_max = c.value;
        boost::shared_ptr<ci::UnitsManager> units;
        if (c.unitSet)
        {
            units = boost::make_shared<ci::UnitsManager>();
            std::wstring set(c.unitSet, c.unitSet + std::strlen(c.unitSet));
            units->setCurrentUnitsSet(set);
        }
        const RecordingSurface surface = draw(lag.get(), 0, units);
        EXPECT_NE(surface.findText(c.text), nullptr);
        EXPECT_NE(surface.findText(L"peak at 0.00 h"), nullptr);
    }
}

TEST(DynamicLagChartTest, EachPageDrawsItsTwoCurvesInThePageColoursWithTheirLegendRows)
{
    auto lag = results();
    lag->internal_color = ci::math::vec4<float>(0.5f, 0.25f, 0.1f, 1.0f);
    lag->external_color = ci::math::vec4<float>(0.1f, 0.2f, 1.0f, 1.0f);
    const ChartColour internal{127, 63, 25};
    const ChartColour external{25, 51, 255};
    struct Page
    {
        ChartColour first, second;
        const wchar_t* firstLegend;
        const wchar_t* secondLegend;
    };
    const Page pages[] = {
        {external, internal, L"External environment temperature", L"Internal surface temperature"},
        {external, kMagenta, L"External environment temperature", L"Internal heat flow rate"},
        {internal, kCyan, L"Internal surface temperature", L"External heat flow rate"},
        {kMagenta, kCyan, L"Internal heat flow rate", L"External heat flow rate"},
    };
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const Page& page = pages[index];
        const RecordingSurface surface = draw(lag.get(), index);
        const bool timeShift = index == 1 || index == 2;
        int row = (timeShift ? 310 : kBottom) + 20; // top + h + 2F
        for (const auto& [colour, legend] :
             {std::pair{page.first, page.firstLegend}, std::pair{page.second, page.secondLegend}})
        {
            EXPECT_EQ(curve(surface, colour).size(), 24u);
            const auto* text = surface.findText(legend);
            ASSERT_NE(text, nullptr);
            // Centred on the plot's middle column (2 · 38 + 524 − 1) / 2 = 299.
            const int left = 299 - RecordingSurface::kCharWidth * int(wcslen(legend)) / 2;
            EXPECT_EQ(text->x, left);
            EXPECT_EQ(text->y, row);
            std::vector<RecordedLine> keys;
            for (const RecordedLine& line : surface.linesOf(colour))
                if (line.y0 > kBottom)
                    keys.push_back(line);
            ASSERT_EQ(keys.size(), 1u);
            EXPECT_EQ(keys[0].x0, left - 40);
            EXPECT_EQ(keys[0].x1, left - 10);
            EXPECT_EQ(keys[0].y0, row + 5);
            row += 20;
        }
        EXPECT_EQ(surface.texts.size(), 1u + 24u + 1u + 10u + 2u + 4u + 2u + (timeShift ? 1u : 0u))
            << "the title, hour numbers and their unit, the scales' values and units, two peak labels per "
               "curve, legends and the time shift";
        EXPECT_EQ(surface.textClashes({kRect.x, kRect.y, kRect.width, kRect.height}),
                  std::vector<std::string>{});
    }
}

// The marks give the hour of each curve's peak and say so; the Z12 and Z21
// pages, whose curves are the driven side and the far side's heat flow rate,
// add the table's time shift of the periodic thermal transmittance under its
// table name, so that the two numbers are told apart. The other pages have no
// such row and keep the plot's height.
TEST(DynamicLagChartTest, PeakLabelsSayTheyArePeaksAndZ12AndZ21ShowTheTablesTimeShift)
{
    auto lag = results();
    lag->dynamic_u_time_shift = -5.4751 * 3600.0;
    // A peak late in the day: its label ends at the chart's right edge.
    lag->sub_results[1].in_qr_max_time = 23.5 * 3600.0;
    const wchar_t* const shift = L"Periodic thermal transmittance time shift, arg(Y12): -5.48 h";
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const RecordingSurface surface = draw(lag.get(), index);
        const bool shown = index == 1 || index == 2;
        const auto* row = surface.findText(shift);
        EXPECT_EQ(row != nullptr, shown);
        if (row)
        {
            EXPECT_EQ(row->y, 370) << "the third legend row, top + h + 6F";
            EXPECT_EQ(row->x, 299 - RecordingSurface::kCharWidth * int(wcslen(shift)) / 2) << "centred";
        }
        int peaks = 0;
        for (const auto& text : surface.texts)
            if (text.text.rfind(L"peak at ", 0) == 0)
                ++peaks;
        EXPECT_EQ(peaks, 2) << "one per curve";
        const auto zero = longBlackLines(surface);
        ASSERT_EQ(zero.size(), 1u);
        EXPECT_EQ(zero[0].y0, shown ? 181 : kZeroRow) << "the middle of the plot";
    }
    const RecordingSurface late = draw(lag.get(), 1);
    const auto* label = late.findText(L"peak at 23.50 h");
    ASSERT_NE(label, nullptr);
    // It ends at the plot's right edge, kept the layout's two pixels inside it.
    const int end = label->x + RecordingSurface::kCharWidth * 15;
    EXPECT_LE(end, kLeft + kWidth);
    EXPECT_GE(end, kLeft + kWidth - 2);
}

// Each page's title names its element and its curves' quantities, in a row
// of its own above the chart; no curve or the zero line runs through a label
// (the peaks' labels move along their markers' row and column instead),
// whenever in the day the peaks come.
TEST(DynamicLagChartTest, EachPageIsTitledAndNoCurveRunsThroughALabel)
{
    const wchar_t* const titles[] = {
        L"Z11 \u2013 External environment and internal surface temperatures",
        L"Z12 \u2013 External environment temperature and internal heat flow rate",
        L"Z21 \u2013 Internal surface temperature and external heat flow rate",
        L"Z22 \u2013 Internal and external heat flow rates"};
    // Half-hourly samples; every curve's phase moved through the day, the
    // flows' peaks landing where the other curves pass.
    for (const double phase : {0.0, 0.15, 0.3, 0.45, 0.6, 0.79, 0.9})
    {
        auto lag = results();
        for (hc::DynamicLagSubResults& sub : lag->sub_results)
        {
            sub = subResult(49);
            sub.ex_t_samples = wave(49, 7.5, 12.5, phase);
            sub.in_t_samples = wave(49, 15.0, 3.0, phase + 0.125);
            sub.in_qr_samples = wave(49, 3.0, 6.0, phase + 0.25);
            sub.ex_qr_samples = wave(49, -4.0, 8.0, phase + 0.1);
            const double day = 86400.0;
            sub.ex_t_max_time = std::fmod(phase, 1.0) * day;
            sub.in_t_max_time = std::fmod(phase + 0.125, 1.0) * day;
            sub.in_qr_max_time = std::fmod(phase + 0.25, 1.0) * day;
            sub.ex_qr_min_time = std::fmod(phase + 0.6, 1.0) * day;
        }
        for (int index = 0; index < 4; ++index)
        {
            SCOPED_TRACE("phase " + std::to_string(phase) + ", page " + std::to_string(index));
            const RecordingSurface surface = draw(lag.get(), index);
            EXPECT_EQ(TorviKastelworksWidgets::dynamicLagPageTitle(index), titles[index]);
            const RecordedText* title = surface.findText(titles[index]);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->y, kRect.y);
            EXPECT_EQ(title->x,
                      kRect.x +
                          (kRect.width - RecordingSurface::kCharWidth * int(wcslen(titles[index]))) / 2);
            EXPECT_EQ(surface.textsCrossedBy({{255, 0, 0}, {0, 0, 255}, kMagenta, kCyan, kBlack}),
                      std::vector<std::string>{});
            EXPECT_EQ(surface.textClashes({kRect.x, kRect.y, kRect.width, kRect.height}),
                      std::vector<std::string>{});
            int peaks = 0, values = 0;
            for (const RecordedText& text : surface.texts)
            {
                peaks += text.text.rfind(L"peak at ", 0) == 0 ? 1 : 0;
                values += text.text.size() > 2 && (text.text.find(L" W/m") != std::wstring::npos ||
                                                   text.text.find(L" °C") != std::wstring::npos)
                              ? 1
                              : 0;
            }
            EXPECT_EQ(peaks, 2) << "both peaks' times shown";
            EXPECT_EQ(values, 2) << "both peaks' values shown";
        }
    }
}

TEST(DynamicLagChartTest, UnusableInputsDrawOnlyTheBackground)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        int index;
        std::function<void(hc::DynamicLagResults&)> damage;
    };
    const Case cases[] = {
        {"index 4", 4, {}},
        {"index -1", -1, {}},
        {"no sub-results", 0, [](hc::DynamicLagResults& r) { r.sub_results.clear(); }},
        {"lists of different lengths", 0,
         [](hc::DynamicLagResults& r) { r.sub_results[0].in_qr_samples.pop_back(); }},
        {"one sample", 0, [](hc::DynamicLagResults& r) { r.sub_results[0] = subResult(1); }},
        {"no samples", 0, [](hc::DynamicLagResults& r) { r.sub_results[0] = subResult(0); }},
        {"period 0", 0, [](hc::DynamicLagResults& r) { r.period_length = 0.0; }},
        {"negative period", 0, [](hc::DynamicLagResults& r) { r.period_length = -86400.0; }},
        {"infinite period", 0, [inf](hc::DynamicLagResults& r) { r.period_length = inf; }},
        {"NaN sample", 0, [nan](hc::DynamicLagResults& r) { r.sub_results[0].ex_qr_samples[3] = nan; }},
        {"NaN peak", 0, [nan](hc::DynamicLagResults& r) { r.sub_results[0].in_t_max = nan; }},
        {"infinite peak time", 1, [inf](hc::DynamicLagResults& r) { r.sub_results[1].in_qr_max_time = inf; }},
        {"NaN time shift on Z21", 2, [nan](hc::DynamicLagResults& r) { r.dynamic_u_time_shift = nan; }},
        {"flat heat flows", 0,
         [](hc::DynamicLagResults& r)
         {
             r.sub_results[0].in_qr_samples.assign(25, 0.0);
             r.sub_results[0].ex_qr_samples.assign(25, 0.0);
         }},
        {"flat temperatures", 3,
         [](hc::DynamicLagResults& r)
         {
             r.sub_results[3].in_t_samples.assign(25, 20.0);
             r.sub_results[3].ex_t_samples.assign(25, 20.0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto lag = results();
        if (c.damage)
            c.damage(*lag);
        const RecordingSurface surface = draw(lag.get(), c.index);
        ASSERT_EQ(surface.rectangles.size(), 1u);
        EXPECT_EQ(surface.rectangles[0].brush, (ChartColour{255, 255, 255}));
        EXPECT_TRUE(surface.lines.empty());
        EXPECT_TRUE(surface.texts.empty());
    }
    const RecordingSurface none = draw(nullptr, 0);
    EXPECT_EQ(none.rectangles.size(), 1u);
    EXPECT_TRUE(none.lines.empty());
}

TEST(DynamicLagChartTest, APeakFarOffTheChartStillConvertsToABoundedPixel)
{
    auto lag = results();
    lag->sub_results[0].ex_t_max = 1.0e300;
    lag->sub_results[0].ex_t_max_time = 1.0e300;
    const RecordingSurface surface = draw(lag.get(), 0);
    const auto grey = surface.linesOf(kGrey);
    ASSERT_EQ(grey.size(), 4u);
    EXPECT_LT(grey[0].y0, 0);
    EXPECT_GT(grey[0].x1, 590);
}

} // namespace dynamic_lag_test
