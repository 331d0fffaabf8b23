// The time strip's arithmetic without a window: the unit table at its
// boundaries, the time texts, and the mappings between slider positions,
// steps and times, including results whose period has no length.

#include "SimulationTimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace time_scale_test
{
namespace
{

namespace st = Veltrin::simulation_time;

constexpr int sliderMin = 0;
constexpr int sliderMax = 1000;
constexpr double day = 86400.0;

TEST(SimulationTimeScaleTest, TheRangeChoosesTheUnitAndEachBoundaryBelongsToTheSmallerUnit)
{
    struct Row
    {
        double range;
        const char* unit;
        double factor;
    };
    // A larger unit starts only above two of it: 172800 s is two days, 7200 s two hours and 120 s
    // two minutes. Zero, negative and NaN ranges exceed none of these limits and end in seconds.
    const Row rows[] = {
        {172801.0, "d", 1.0 / 86400.0},
        {172800.0, "h", 1.0 / 3600.0},
        {7201.0, "h", 1.0 / 3600.0},
        {7200.0, "min", 1.0 / 60.0},
        {121.0, "min", 1.0 / 60.0},
        {120.0, "s", 1.0},
        {0.0, "s", 1.0},
        {-5.0, "s", 1.0},
        {std::nan(""), "s", 1.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.range);
        wxString unit;
        EXPECT_DOUBLE_EQ(st::timeFactor(row.range, &unit), row.factor);
        EXPECT_EQ(unit, row.unit);
        // The unit pointer is optional, and leaving it out must not change the factor.
        EXPECT_DOUBLE_EQ(st::timeFactor(row.range), row.factor);
    }
}

TEST(SimulationTimeScaleTest, TimesShowFourSignificantDigitsABlankAndTheUnit)
{
    struct Row
    {
        double time;
        double range;
        const char* text;
    };
    // 45000 s = 0.520833 d = 12.5 h; 5000 s = 83.333 min.
    const Row rows[] = {
        {45000.0, 3 * day, "0.5208 d"}, {45000.0, day, "12.5 h"},
        {5000.0, 7200.0, "83.33 min"},  {90.0, 120.0, "90 s"},
        {0.0, 3 * day, "0 d"},          {-30.0, 120.0, "-30 s"},
        {1.0e7, 3 * day, "115.7 d"},    {123456.0, 100.0, "1.235e+05 s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(st::formattedTime(row.time, row.range), row.text) << row.time << " in " << row.range;
}

TEST(SimulationTimeScaleTest, StepsAndSliderPositionsMapBothWays)
{
    // Start and end in seconds, then the number of steps. Eleven steps over 100 s put neighbouring
    // steps 10 s apart.
    const st::Period period{0.0, 100.0, 11};
    struct Row
    {
        int position;
        int step;
        double seconds;
    };
    // Step k covers positions from k/N to (k+1)/N of the travel; the last also takes the end.
    const Row rows[] = {{0, 0, 0.0},    {90, 0, 9.0},    {91, 1, 9.1},     {500, 5, 50.0},
                        {909, 9, 90.9}, {910, 10, 91.0}, {1000, 10, 100.0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.position);
        // No row expects -7, so a call that left the step unwritten would fail.
        int step = -7;
        // The tolerance leaves room for single-precision rounding of the slider fraction.
        EXPECT_NEAR(st::sliderToTime(row.position, sliderMin, sliderMax, period.steps, &period, step),
                    row.seconds, 1e-5);
        EXPECT_EQ(step, row.step);
    }
    // This direction divides by the ten intervals, not by the eleven steps: 5/10 of 1000 is 500.
    // The two mappings are thus not exact inverses. Position 910 already selects step 10, but step
    // 10 is placed at 1000.
    EXPECT_EQ(st::stepToSlider(5, 11, sliderMin, sliderMax), 500);
    EXPECT_EQ(st::stepToSlider(10, 11, sliderMin, sliderMax), 1000);
    EXPECT_EQ(st::stepToSlider(0, 11, sliderMin, sliderMax), 0);
    // The steady result (step -1) lies before the slider's start, which the slider clamps.
    EXPECT_EQ(st::stepToSlider(-1, 11, sliderMin, sliderMax), -100);
}

TEST(SimulationTimeScaleTest, ASingleStepSitsAtTheStartAndEveryPositionSelectsIt)
{
    const st::Period period{0.0, 60.0, 1};
    // One step has zero intervals, so the usual division by steps - 1 has to be avoided.
    EXPECT_EQ(st::stepToSlider(0, 1, sliderMin, sliderMax), sliderMin);
    for (const int position : {0, 1, 499, 999, 1000})
    {
        int step = -7;
        st::sliderToTime(position, sliderMin, sliderMax, period.steps, &period, step);
        // The far end is the critical position: 1000/1000 * 1 would give step 1, which does not
        // exist, so the step is held at the last one, 0.
        EXPECT_EQ(step, 0) << position;
    }
}

TEST(SimulationTimeScaleTest, WithoutStoredTimesTheTimeIsZeroButTheStepIsStillSet)
{
    int step = -7;
    EXPECT_EQ(st::sliderToTime(500, sliderMin, sliderMax, 11, nullptr, step), 0.0);
    EXPECT_EQ(step, 5);
    // No dynamic step at all: the steady result.
    EXPECT_EQ(st::sliderToTime(500, sliderMin, sliderMax, 0, nullptr, step), 0.0);
    // With a count of 0 the last step index is -1, which is also the number of the steady result.
    EXPECT_EQ(step, -1);
}

TEST(SimulationTimeScaleTest, TypedTimesInTheDisplayedUnitGiveUnlimitedPositions)
{
    // Ten days in 11 steps, shown in days.
    const st::Period period{0.0, 10 * day, 11};
    struct Row
    {
        double displayed;
        int position;
        int step;
    };
    // The position is not limited here, so 20 days gives 2000 and leaves the clamping to the
    // slider. The step is limited only at the top: 20 days stays at step 10, while -1 day gives
    // -0.1 * 11 = -1.1, cut to -1.
    const Row rows[] = {{5.0, 500, 5}, {10.0, 1000, 10}, {20.0, 2000, 10}, {0.0, 0, 0}, {-1.0, -100, -1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.displayed);
        int step = -7;
        EXPECT_EQ(st::timeToSlider(row.displayed, sliderMin, sliderMax, period, step), row.position);
        EXPECT_EQ(step, row.step);
    }
    // A period that starts later: 2 h into a period from 1 h to 5 h is a quarter of it.
    const st::Period later{3600.0, 5 * 3600.0, 5};
    int step = -7;
    // The period is four hours long, so the 2.0 is read as hours. A quarter of five steps is 1.25,
    // cut to step 1.
    EXPECT_EQ(st::timeToSlider(2.0, sliderMin, sliderMax, later, step), 250);
    EXPECT_EQ(step, 1);
}

TEST(SimulationTimeScaleTest, PeriodsWithoutLengthAndFarOffTimesNeverDivideByZeroOrOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // Zero, negative and not finite periods: position 0 and step 0.
    for (const st::Period& period :
         {st::Period{100.0, 100.0, 11}, st::Period{100.0, 50.0, 11}, st::Period{nan, 50.0, 11},
          st::Period{0.0, inf, 11}, st::Period{-inf, inf, 11}})
    {
        SCOPED_TRACE(period.end - period.start);
        int step = -7;
        // A length that is not positive and finite cannot give a usable fraction, so the function
        // has to answer with the start and still write the step.
        EXPECT_EQ(st::timeToSlider(5.0, sliderMin, sliderMax, period, step), 0);
        EXPECT_EQ(step, 0);
    }
    // Times far beyond the float range saturate instead of overflowing.
    const st::Period period{0.0, 100.0, 11};
    int step = -7;
    EXPECT_EQ(st::timeToSlider(1e300, sliderMin, sliderMax, period, step), std::numeric_limits<int>::max());
    EXPECT_EQ(step, 10);
    EXPECT_EQ(st::timeToSlider(-1e300, sliderMin, sliderMax, period, step), std::numeric_limits<int>::min());
    // The upper limit on the step turns the huge time into step 10, but nothing limits it from
    // below, so here the saturated minimum comes through. Callers must expect negative steps.
    EXPECT_EQ(step, std::numeric_limits<int>::min());
}

TEST(SimulationTimeScaleTest, TruncationTowardZeroSaturates)
{
    struct Row
    {
        float value;
        int expected;
    };
    // Converting a float outside the int range is undefined in C++, so such values have to be
    // caught before the cast: 3.0e9 exceeds 2147483647 and becomes the maximum. Negative values
    // are cut toward zero, so -2.9 gives -2 and not -3, and NaN gives 0.
    const Row rows[] = {{2.9f, 2},
                        {-2.9f, -2},
                        {0.0f, 0},
                        {3.0e9f, std::numeric_limits<int>::max()},
                        {-3.0e9f, std::numeric_limits<int>::min()},
                        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                        {std::nanf(""), 0}};
    for (const Row& row : rows)
        EXPECT_EQ(st::truncatedToInt(row.value), row.expected) << row.value;
}

TEST(SimulationTimeScaleTest, ATypedTimeIsTheNumberBeforeTheFirstBlank)
{
    struct Row
    {
        const char* text;
        bool parsed;
        double value;
    };
    // The unit needs a blank before it, so "5h" is rejected. A leading blank passes only when the
    // number ends the text: " 5" is read, " 5 h" is not. Words for non-finite values and numbers
    // too large for a double, such as 1e999, are refused too, so a parsed time is finite.
    const Row rows[] = {
        {"5 h", true, 5.0},    {"5", true, 5.0},      {"0.25 d", true, 0.25}, {"-2 s", true, -2.0},
        {"1e3", true, 1000.0}, {" 5", true, 5.0},     {" 5 h", false, 0.0},   {"5h", false, 0.0},
        {"abc", false, 0.0},   {"", false, 0.0},      {" ", false, 0.0},      {"nan", false, 0.0},
        {"inf d", false, 0.0}, {"1e999", false, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // A value no row expects. It must survive a failed parse, because the function may write
        // its output only on success.
        double value = -123.0;
        EXPECT_EQ(st::parseDisplayedTime(row.text, value), row.parsed);
        EXPECT_DOUBLE_EQ(value, row.parsed ? row.value : -123.0);
    }
}

} // namespace
} // namespace time_scale_test
