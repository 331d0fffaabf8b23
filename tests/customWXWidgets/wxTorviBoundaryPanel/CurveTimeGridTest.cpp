// The curve editor's grid as plain functions of the visible window: the shown
// time unit, the ticks and labels of every regime, their bounds far from the
// year's start, numeric axes and the placement of value labels.

#include "wxTorviBoundaryPanel/CurveTimeGrid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace curve_time_grid_test
{

using namespace TorviKastelworksWidgets::curve_grid;

constexpr double day = 86400.0;
constexpr double year = 365.0 * day;

// The month table of a 365-day year, summed here from the month lengths.
std::vector<double> monthStarts()
{
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<double> starts{0.0};
    for (const int days : lengths)
        starts.push_back(starts.back() + days * day);
    return starts;
}

const std::vector<std::wstring> months = {L"January", L"February", L"March",     L"April",
                                          L"May",     L"June",     L"July",      L"August",
                                          L"September", L"October", L"November", L"December"};

Ticks ticksOf(double left, double right)
{
    return timeTicks(left, right, monthStarts(), months);
}

TEST(CurveTimeGridTest, TheShownTimeUnitSwitchesAtTheSpanThresholds)
{
    const struct
    {
        double span;
        double factor;
        const wchar_t* unit;
    } cases[] = {{0.5, 1.0, L"s"},          {119.9, 1.0, L"s"},         {120, 1.0 / 60, L"min"},
                 {7199, 1.0 / 60, L"min"},  {7200, 1.0 / 3600, L"h"},   {172799, 1.0 / 3600, L"h"},
                 {172800, 1.0 / day, L"d"}, {20 * year, 1.0 / day, L"d"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.span);
        const TimeDisplay display = timeDisplayFor(c.span);
        EXPECT_DOUBLE_EQ(display.factor, c.factor);
        EXPECT_EQ(display.unit, c.unit);
    }
}

TEST(CurveTimeGridTest, EachRegimeGivesItsTicksAndLabels)
{
    const struct
    {
        const char* name;
        double left;
        double right;
        std::size_t count;
        double firstTick;
        double step;
        const wchar_t* firstLabel;
        std::size_t probe;
        const wchar_t* probeLabel;
        int parity;
    } cases[] = {
        // Exactly 120 s: the panel shows minutes, the grid still seconds.
        {"120 s", 0, 120, 120, 0, 1, L"0", 119, L"119", 0},
        // Exactly 7200 s: minutes; exactly 172800 s: hours.
        {"7200 s", 0, 7200, 120, 0, 60, L"0", 70, L"70", 0},
        {"172800 s", 0, 172800, 48, 0, 3600, L"0", 30, L"30", 0},
        // Days up to 30 days, the first of a month with its name.
        {"30 days", 0, 2592000, 30, 0, day, L"Ja. 1", 1, L"2", 0},
        {"March days", 59 * day + 100, 70 * day, 11, 59 * day, day, L"Ma. 1", 10, L"11", 2},
        // Beyond 30 days: month names.
        {"one year", 0, year, 12, 0, 31 * day, L"January", 6, L"July", 0},
        {"from June", 160 * day, 400 * day, 9, 151 * day, 30 * day, L"June", 7, L"January", 5},
        // Before time 0 the year starts a year earlier: 22 December.
        {"across new year", -10 * day, 10 * day, 20, -10 * day, day, L"22", 10, L"Ja. 1", 32},
        // An hour tick 30 h after the day start of the first tick.
        {"hours", 3 * day + 5 * 3600, 3 * day + 45 * 3600, 45, 3 * day, 3600, L"0", 30, L"30", 0},
        // A minute tick 70 min after the hour start of the first tick.
        {"minutes", 37800, 44800, 147, 36000, 60, L"0", 70, L"70", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Ticks ticks = ticksOf(c.left, c.right);
        ASSERT_EQ(ticks.positions.size(), c.count);
        ASSERT_EQ(ticks.labels.size(), c.count);
        EXPECT_DOUBLE_EQ(ticks.positions[0], c.firstTick);
        EXPECT_DOUBLE_EQ(ticks.positions[1] - ticks.positions[0], c.step);
        EXPECT_EQ(ticks.labels[0], c.firstLabel);
        EXPECT_EQ(ticks.labels[c.probe], c.probeLabel);
        EXPECT_EQ(ticks.parity, c.parity);
        EXPECT_LT(ticks.positions.back(), c.right);
    }
}

TEST(CurveTimeGridTest, DaysAcrossAMonthEndRestartAtOne)
{
    const Ticks ticks = ticksOf(25 * day, 40 * day);
    ASSERT_EQ(ticks.labels.size(), 15u);
    EXPECT_EQ(ticks.labels[5], L"31");
    EXPECT_EQ(ticks.labels[6], L"Fe. 1");
    EXPECT_EQ(ticks.labels[7], L"2");
}

TEST(CurveTimeGridTest, TwentyYearsOrMoreHaveNoTimeGrid)
{
    EXPECT_TRUE(ticksOf(0, 20 * year).positions.empty());
    EXPECT_TRUE(ticksOf(-year, 25 * year).positions.empty());
    const Ticks justBelow = ticksOf(0, 19.5 * year);
    EXPECT_EQ(justBelow.positions.size(), 19u * 12u + 7u);
    EXPECT_EQ(justBelow.labels.back(), L"July");
}

// Far from the year's start a float tick would stop advancing; every regime
// must end quickly with its ticks exactly one step apart.
TEST(CurveTimeGridTest, FarFromTheStartEveryRegimeEndsWithEvenTicks)
{
    for (const double left : {3.0e7, 3.0e7 + 0.5, 1.0e9, 1.0e9 + 0.25})
        for (const double span : {100.0, 5000.0, 100000.0, 2.0e6, 2.0e7})
        {
            SCOPED_TRACE(std::to_string(left) + " + " + std::to_string(span));
            auto best = std::chrono::steady_clock::duration::max();
            Ticks ticks;
            for (int repeat = 0; repeat < 5; ++repeat)
            {
                const auto start = std::chrono::steady_clock::now();
                ticks = ticksOf(left, left + span);
                best = std::min(best, std::chrono::steady_clock::now() - start);
            }
            EXPECT_LT(best, std::chrono::milliseconds(1));
            ASSERT_GE(ticks.positions.size(), 2u);
            EXPECT_LT(ticks.positions.size(), 200u);
            for (std::size_t i = 1; i < ticks.positions.size(); ++i)
            {
                const double step = ticks.positions[i] - ticks.positions[i - 1];
                if (span <= 120)
                    ASSERT_EQ(step, 1.0);
                else if (span <= 7200)
                    ASSERT_EQ(step, 60.0);
                else if (span <= 172800)
                    ASSERT_EQ(step, 3600.0);
                else if (span <= 2592000)
                    ASSERT_EQ(step, day);
                else
                    ASSERT_TRUE(step == 28 * day || step == 30 * day || step == 31 * day) << step;
            }
            EXPECT_LT(ticks.positions.back(), left + span);
        }
}

TEST(CurveTimeGridTest, ANumericAxisHasAtMostThirtyTicksInItsShownUnit)
{
    const auto metres = [](double x) { return x; };
    const auto feet = [](double x) { return x / 0.3048; };
    const struct
    {
        double left;
        double right;
        std::function<double(double)> shown;
        std::size_t count;
        const wchar_t* second;
    } cases[] = {
        {0, 100, metres, 25, L"4.00"},    // 1 m doubled to 4 m
        {0, 5, metres, 10, L"0.50"},      // a tenth of the span
        {0, 100, feet, 25, L"13.12"},     // 4 m in feet
        {-3.5, 2.5, metres, 10, L"-2.40"},    // the first tick truncated toward zero
        {0, 1.0e6, metres, 16, L"65536.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.right);
        const Ticks ticks = unitTicks(c.left, c.right, 1.0, c.shown);
        EXPECT_LE(ticks.positions.size(), 31u);
        ASSERT_EQ(ticks.positions.size(), c.count);
        EXPECT_EQ(ticks.labels[1], c.second);
    }
    EXPECT_TRUE(unitTicks(1, 1, 1.0, metres).positions.empty());
}

TEST(CurveTimeGridTest, AValueLabelCloserThanTenPixelsToAnEarlierOneIsLeftOut)
{
    const struct
    {
        std::vector<int> rows;
        std::vector<bool> labelled;
    } cases[] = {
        {{100, 105}, {true, false}},
        {{100, 111}, {true, true}},
        {{100, 110}, {true, false}},
        // The selected key first wins over the quarter line it is near.
        {{152, 150, 100, 50}, {true, false, true, true}},
        // Only written labels count: 100 is written, 108 left out, 116 written.
        {{100, 108, 116}, {true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelledRows(c.rows), c.labelled);
    EXPECT_EQ(valueLabel(-3.25), L"-3.2");
    EXPECT_EQ(valueLabel(65.0), L"65.0");
}

TEST(CurveTimeGridTest, ATickLabelStaysWholeInsideTheCanvas)
{
    const struct
    {
        int tick, textWidth, width, left;
    } cases[] = {
        {100, 50, 400, 100}, // at its tick
        {-30, 60, 400, 0},   // a month that began left of the view: at the left edge
        {380, 50, 400, 350}, // the next January at the right edge: ends at the edge
        {400, 50, 400, 350}, // a tick on the edge itself
        {0, 500, 400, 0},    // wider than the canvas: from the left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelLeft(c.tick, c.textWidth, c.width), c.left) << c.tick << " " << c.textWidth;
}

} // namespace curve_time_grid_test
