// What the section-lines results dialog shows for each record kind, and how
// its slider position becomes a simulation step and a time.

#include "ChartRecords.h"

#include "wxTorviSectionLinesDlg2/SectionLinesResultsDlgRules.h"

#include <gtest/gtest.h>

namespace section_lines_test
{

using namespace TorviKastelworksWidgets;

TEST(SectionLinesResultsDlgRulesTest, ControlsFollowTheRecordKind)
{
    auto sample = sampleRecord({0.1, 0.2}, {{20, 15}, {15, 5}});
    auto monthly = monthlyRecord({1, 2}, {20, 10, 0}, {2300, 1200, 600}, {1200, 1000, 500});
    auto steps = simulationRecord({1, 1}, {{2000, 1500, 800}, {2100, 1400, 700}, {2200, 1300, 600}},
                                  {{1200, 1000, 500}, {1200, 1000, 500}, {1200, 1000, 500}});
    auto oneStep = simulationRecord({1, 1}, {{2000, 1500, 800}}, {{1200, 1000, 500}});
    auto noStep = simulationRecord({1, 1}, {}, {});
    hc::SectionElementResultsInput base;

    struct Case
    {
        const char* name;
        hc::SectionElementResultsInput* record;
        bool month, widthType, labelType, slider;
    };
    const Case cases[] = {
        {"no record", nullptr, false, false, false, false},
        {"base record", &base, false, false, false, false},
        {"sample profile", &sample, false, false, false, false},
        {"monthly", &monthly, true, true, true, false},
        {"simulation, three steps", &steps, false, true, false, true},
        {"simulation, one step", &oneStep, false, true, false, false},
        {"simulation, no step", &noStep, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SectionLinesDialogControls controls = sectionLinesDialogControls(c.record);
        EXPECT_EQ(controls.month, c.month);
        EXPECT_EQ(controls.widthType, c.widthType);
        EXPECT_EQ(controls.labelType, c.labelType);
        EXPECT_EQ(controls.timeSlider, c.slider);
    }
}

TEST(SectionLinesResultsDlgRulesTest, SliderPositionsRoundToTheNearestStepWithAnExactHalfGoingDown)
{
    struct Case
    {
        int position;
        std::size_t steps;
        int step;
    };
    const Case cases[] = {
        {0, 10, 0},   {40, 10, 0},   {100, 10, 1}, {150, 10, 1}, {160, 10, 2}, {949, 10, 9}, {950, 10, 9},
        {999, 10, 9}, {1000, 10, 9}, // never past the last step
        {500, 3, 1},  {501, 3, 2},   {1000, 2, 1}, {499, 2, 1},  {250, 2, 0},  {1000, 1, 0}, {700, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.steps) + " steps");
        EXPECT_EQ(sliderStep(sliderFraction(c.position, 0, 1000), c.steps), c.step);
    }
    EXPECT_DOUBLE_EQ(sliderFraction(250, 0, 1000), 0.25);
    EXPECT_DOUBLE_EQ(sliderFraction(5, 3, 3), 0.0) << "an empty range";
}

TEST(SectionLinesResultsDlgRulesTest, SliderTimesRunFromStartToEndInTheSpansUnit)
{
    struct Case
    {
        int position;
        double start, end;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, 0.0, 172800.0, L"0.00 h"},     {1000, 0.0, 172800.0, L"48.00 h"},
        {250, 0.0, 172800.0, L"12.00 h"},  {500, 3600.0, 7200.0, L"90.00 m"},
        {1000, 0.0, 864000.0, L"10.00 d"},
    };
    for (const Case& c : cases)
    {
        const double time = sliderTime(sliderFraction(c.position, 0, 1000), c.start, c.end);
        EXPECT_EQ(sectionLinesTimeText(time, c.end - c.start), c.text) << c.position;
    }
    // The labels at the slider's ends choose their unit by their own value.
    EXPECT_EQ(sectionLinesTimeText(0.0, 0.0), L"0.00 s");
    EXPECT_EQ(sectionLinesTimeText(172800.0, 0.0), L"48.00 h");
}

} // namespace section_lines_test
