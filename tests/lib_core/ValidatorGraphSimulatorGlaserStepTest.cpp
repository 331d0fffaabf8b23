// The Glaser step that a run adds to a Glaser-simulation record: the first step's reset and rebuilt
// layer list, the temperature profile built from the layers' samples, the step length of steady and
// dynamic runs, the per-step lists and their running totals, and the verdict.

#include "GlaserSimulationStep.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace glaser_step_test
{

namespace hc = ci::heat_conduction_2d;
using Record = hc::SectionElementResultsInputGlaserSimulation;
using Samples = std::vector<std::vector<double>>;

hc::Material namedMaterial(const wchar_t* name, hc::Material::Type type = hc::Material::Standard)
{
    hc::Material m;
    m.m_strName = name;
    m.m_type = type;
    return m;
}

// A wall of two layers between a zero-thickness surface layer at each end, as the cut of a section
// ending on two boundaries lists it: 0.1 m of μ 5 and 0.05 m of μ 20.
Record twoLayerRecord()
{
    Record r;
    r.start_boundary = 0;
    r.end_boundary = 1;
    r.thicknesses = {0.0, 0.1, 0.05, 0.0};
    r.original_thicknesses = r.thicknesses;
    r.vapour_diffusions = {0.0, 5.0, 20.0, 0.0};
    r.materials = {namedMaterial(L"in"), namedMaterial(L"brick"), namedMaterial(L"render"),
                   namedMaterial(L"out")};
    r.materials_params = {ci::ParameterMap{}, ci::ParameterMap{{"name", std::wstring(L"brick")}},
                          ci::ParameterMap{{"name", std::wstring(L"render")}}, ci::ParameterMap{}};
    r.start_time = 0.0;
    r.end_time = 1000.0;
    return r;
}

// Samples of the two layers: three points across the brick and two across the render, the render
// starting where the brick ends.
Samples twoLayerSamples(double inside = 18.0, double middle = 12.0, double joint = 6.0, double outside = 1.0)
{
    return {{}, {inside, middle, joint}, {joint, outside}, {}};
}

hc::GlaserStepClimate climate(double insidePressure = 1000.0, double outsidePressure = 500.0)
{
    hc::GlaserStepClimate c;
    c.insideTemperature = 20.0;
    c.outsideTemperature = 0.0;
    c.insidePressure = insidePressure;
    c.outsidePressure = outsidePressure;
    return c;
}

TEST(ValidatorGraphSimulatorGlaserStepTest, TheProfileSkipsTheRepeatedJointsAndEndsOnTheBoundaryAir)
{
    struct Case
    {
        const char* what;
        Samples samples;
        std::vector<double> profile;
    };
    const std::vector<Case> cases{
        {"closing surface layer", twoLayerSamples(), {20.0, 18.0, 12.0, 6.0, 1.0, 0.0}},
        // Without the closing surface layer the last two layers keep their end point, so the
        // joint between them is repeated.
        {"no closing surface layer",
         {{}, {18.0, 12.0, 6.0}, {6.0, 1.0}},
         {20.0, 18.0, 12.0, 6.0, 6.0, 1.0, 0.0}},
        {"empty layers add nothing",
         {{}, {}, {18.0, 12.0}, {}, {12.0, 1.0}, {}},
         {20.0, 18.0, 12.0, 1.0, 0.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Record r = twoLayerRecord();
        hc::advanceGlaserSimulation(r, c.samples, climate(), false, 0.0);
        ASSERT_EQ(r.temperatures.size(), 1u);
        EXPECT_EQ(r.temperatures[0], c.profile);
        ASSERT_EQ(r.pressures[0].size(), c.profile.size());
        for (std::size_t i = 0; i < c.profile.size(); ++i)
            EXPECT_DOUBLE_EQ(r.pressures[0][i], hc::pSat(c.profile[i]));
    }
}

TEST(ValidatorGraphSimulatorGlaserStepTest, TheFirstStepRebuildsTheLayersOnePerSampleInterval)
{
    Record r = twoLayerRecord();
    hc::advanceGlaserSimulation(r, twoLayerSamples(), climate(), false, 0.0);

    // Inner surface, two halves of the brick, the render, outer surface.
    const std::vector<double> thicknesses{0.0, 0.05, 0.05, 0.05, 0.0};
    ASSERT_EQ(r.thicknesses.size(), thicknesses.size());
    for (std::size_t i = 0; i < thicknesses.size(); ++i)
        EXPECT_DOUBLE_EQ(r.thicknesses[i], thicknesses[i]) << i;
    EXPECT_EQ(r.vapour_diffusions, (std::vector<double>{0.0, 5.0, 5.0, 20.0, 0.0}));
    ASSERT_EQ(r.materials.size(), 5u);
    for (const std::size_t surface : {std::size_t(0), std::size_t(4)})
    {
        EXPECT_EQ(static_cast<int>(r.materials[surface].m_type), 10);
        EXPECT_TRUE(r.materials[surface].m_strName.empty());
        EXPECT_TRUE(r.materials_params[surface].empty());
    }
    EXPECT_EQ(r.materials[1].m_strName, L"brick");
    EXPECT_EQ(r.materials[2].m_strName, L"brick");
    EXPECT_EQ(r.materials[3].m_strName, L"render");
    EXPECT_EQ(boost::any_cast<std::wstring>(r.materials_params[3].at("name")), L"render");

    // sd = μ·d per layer, running sum per interface: one entry per profile point.
    const std::vector<double> perLayer{0.0, 0.0, 0.25, 0.25, 1.0, 0.0};
    const std::vector<double> cumulative{0.0, 0.0, 0.25, 0.5, 1.5, 1.5};
    ASSERT_EQ(r.relative_widths.size(), perLayer.size());
    ASSERT_EQ(r.widths.size(), r.temperatures[0].size());
    for (std::size_t i = 0; i < perLayer.size(); ++i)
    {
        EXPECT_NEAR(r.relative_widths[i], perLayer[i], 1e-15) << i;
        EXPECT_NEAR(r.widths[i], cumulative[i], 1e-15) << i;
    }
    // The cut's own lists stay as they were.
    EXPECT_EQ(r.original_thicknesses, (std::vector<double>{0.0, 0.1, 0.05, 0.0}));

    // Later steps keep the rebuilt list.
    const std::vector<double> widths = r.widths;
    hc::advanceGlaserSimulation(r, twoLayerSamples(), climate(), true, 10.0);
    EXPECT_EQ(r.widths, widths);
    EXPECT_EQ(r.materials.size(), 5u);
}

TEST(ValidatorGraphSimulatorGlaserStepTest, ASteadyRunMakesOneStepOfItsPeriodAndStartsAFreshHistory)
{
    Record r = twoLayerRecord();
    // What a record from an earlier evaluation might still hold.
    r.temperatures.assign(3, std::vector<double>{1.0});
    r.humidity_content.assign(3, std::vector<double>{1.0});
    r.per_step_humidity_content.assign(3, 1.0);
    r.per_step_humidity_content_positive.assign(3, 1.0);
    r.per_step_humidity_content_negative.assign(3, 1.0);
    r.step_condensation_balance.assign(6, 1.0);
    r.start_time = 400.0;
    r.end_time = 4000.0;

    hc::advanceGlaserSimulation(r, twoLayerSamples(), climate(), false, 99.0);
    EXPECT_DOUBLE_EQ(r.start_time, 0.0);
    EXPECT_DOUBLE_EQ(r.end_time, 3600.0);
    for (const auto* table :
         {&r.temperatures, &r.pressures, &r.intersected_pressures, &r.humidity_content, &r.humidity_produced})
        EXPECT_EQ(table->size(), 1u);
    for (const auto* list : {&r.per_step_humidity_content, &r.per_step_humidity_content_positive,
                             &r.per_step_humidity_content_negative, &r.per_step_humidity_produced})
        EXPECT_EQ(list->size(), 1u);
    // The step lasts end - start as the record held them, not the series' time step.
    EXPECT_EQ(hc::glaserStepDuration(twoLayerRecord(), false, 99.0), 1000.0);
    EXPECT_EQ(hc::glaserStepDuration(twoLayerRecord(), true, 99.0), 99.0);
}

// Two steps at 2000 Pa inside condense in the render joint; two dry steps at 200 Pa let it dry out.
TEST(ValidatorGraphSimulatorGlaserStepTest, ADynamicSeriesAddsOneEntryPerRunAndKeepsRunningTotals)
{
    Record r = twoLayerRecord();
    const double step = 86400.0 * 5;
    const std::vector<double> inside{2000.0, 2000.0, 200.0, 200.0, 200.0};
    for (std::size_t run = 0; run < inside.size(); ++run)
    {
        SCOPED_TRACE(run);
        hc::advanceGlaserSimulation(r, twoLayerSamples(), climate(inside[run], 300.0), true, step);
        // The steady start of the series is time 0; each later run adds one time step.
        EXPECT_DOUBLE_EQ(r.end_time, step * static_cast<double>(run));
        EXPECT_DOUBLE_EQ(r.start_time, 0.0);
        for (const auto* table : {&r.temperatures, &r.pressures, &r.intersected_pressures,
                                  &r.humidity_content, &r.humidity_produced})
            ASSERT_EQ(table->size(), run + 1);
        for (const auto* list : {&r.per_step_humidity_content, &r.per_step_humidity_content_positive,
                                 &r.per_step_humidity_content_negative, &r.per_step_humidity_produced})
            ASSERT_EQ(list->size(), run + 1);

        double content = 0.0, produced = 0.0, condensed = 0.0, evaporated = 0.0, largest = 0.0;
        for (std::size_t i = 0; i < r.widths.size(); ++i)
        {
            content += r.humidity_content.back()[i];
            produced += r.humidity_produced.back()[i];
            (r.humidity_produced.back()[i] > 0.0 ? condensed : evaporated) +=
                std::fabs(r.humidity_produced.back()[i]);
        }
        for (const auto& row : r.humidity_content)
            for (const double c : row)
                largest = std::max(largest, c);
        EXPECT_DOUBLE_EQ(r.per_step_humidity_content.back(), content);
        EXPECT_DOUBLE_EQ(r.per_step_humidity_produced.back(), produced);
        EXPECT_DOUBLE_EQ(r.total_condensation, content);
        EXPECT_DOUBLE_EQ(r.maximum_condensation, largest);
        const double previousPositive = run > 0 ? r.per_step_humidity_content_positive[run - 1] : 0.0;
        const double previousNegative = run > 0 ? r.per_step_humidity_content_negative[run - 1] : 0.0;
        EXPECT_DOUBLE_EQ(r.per_step_humidity_content_positive.back(), previousPositive + condensed);
        EXPECT_DOUBLE_EQ(r.per_step_humidity_content_negative.back(), previousNegative + evaporated);
    }
    // The condensate carried from step to step: it grew in the wet runs, then dried out.
    EXPECT_GT(r.per_step_humidity_content[1], r.per_step_humidity_content[0]);
    EXPECT_GT(r.per_step_humidity_content_negative.back(), 0.0);
    EXPECT_LT(r.per_step_humidity_content.back(), r.per_step_humidity_content[1]);
}

TEST(ValidatorGraphSimulatorGlaserStepTest, TheVerdictFollowsTheCondensateLeft)
{
    // Dry inside air: nothing condenses anywhere, the total is exactly 0.
    Record dry = twoLayerRecord();
    hc::advanceGlaserSimulation(dry, twoLayerSamples(), climate(300.0, 300.0), false, 0.0);
    EXPECT_EQ(dry.total_condensation, 0.0);
    EXPECT_EQ(dry.result_type, "no_condensation");
    EXPECT_EQ(dry.result, L"Structure free of interstitial condensation");

    Record wet = twoLayerRecord();
    hc::advanceGlaserSimulation(wet, twoLayerSamples(), climate(2000.0, 300.0), false, 0.0);
    EXPECT_GT(wet.total_condensation, 0.0);
    EXPECT_EQ(wet.result_type, "condensation");
    EXPECT_EQ(wet.result, L"Structure with residual interstitial condensation: test not passed.");

    // Once dried out the verdict turns back.
    for (int i = 0; i < 50 && wet.total_condensation > 0.0; ++i)
        hc::advanceGlaserSimulation(wet, twoLayerSamples(), climate(200.0, 200.0), true, 86400.0 * 30);
    EXPECT_EQ(wet.total_condensation, 0.0);
    EXPECT_EQ(wet.result_type, "no_condensation");
}

} // namespace glaser_step_test
