// Sampling a solved result along a section element's record: layer by layer along the section, and
// along the border the section starts or ends on, with the sample counts of the records' precisions.

#include "ValidatorGraphSimulatorPostAnalysisFixture.h"

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sampling_test
{

using namespace post_analysis_fixture;

Samples sample(const MeshedWall& wall, const boost::shared_ptr<hc::SectionElementResultsInput>& record,
               int quantity, int count)
{
    Samples out{{-1.0}};
    wall.driver->sampleResultsInput(wall.mesh, wall.result, wall.analysis, wall.graph, wall.solver, record,
                                    quantity, count, out);
    return out;
}

void expectSamplesAt(const std::vector<double>& samples, const std::vector<Vec>& points)
{
    ASSERT_EQ(samples.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(samples[i], field(points[i]), 1e-9)
            << "sample " << i << " at " << points[i].x << ", " << points[i].y;
}

std::vector<Vec> evenlyFrom(const Vec& from, const Vec& to, int count)
{
    std::vector<Vec> points;
    for (int i = 0; i <= count; ++i)
        points.push_back(from + (to - from) * (double(i) / count));
    return points;
}

TEST(ValidatorGraphSimulatorSamplingTest, SampleCountsFollowThePrecision)
{
    EXPECT_EQ(hc::getSampleCount("low"), 128);
    EXPECT_EQ(hc::getSampleCount("medium"), 256);
    EXPECT_EQ(hc::getSampleCount("high"), 512);
    for (const char* other : {"High", "", "best"})
        EXPECT_EQ(hc::getSampleCount(other), 256) << other;
}

TEST(ValidatorGraphSimulatorSamplingTest, AlongTheSectionEachLayerIsSampledFromItsStartToItsEnd)
{
    const MeshedWall wall = meshedWall();
    // A 0.01 m and a 0.03 m layer between two surface layers: 0.04 m in 10 samples is a 0.004 m step,
    // so the thin layer gets two intervals (three samples) and the thick one seven.
    auto record = cutRecord<hc::SectionElementResultsInputSample>();
    record->projection_type = "along_section";
    record->original_thicknesses = {0.0, 0.01, 0.03, 0.0};
    record->extremities = {{0.05, 0.05}, {0.05, 0.06}, {0.06, 0.09}, {0.09, 0.09}};
    const Samples temperatures = sample(wall, record, hc::SampledTemperature, 10);
    ASSERT_EQ(temperatures.size(), 4u);
    EXPECT_TRUE(temperatures[0].empty());
    EXPECT_TRUE(temperatures[3].empty());
    expectSamplesAt(temperatures[1], evenlyFrom(Vec(0.0, 0.5), Vec(0.01, 0.5), 2));
    expectSamplesAt(temperatures[2], evenlyFrom(Vec(0.01, 0.5), Vec(0.04, 0.5), 7));

    const Samples fluxes = sample(wall, record, hc::SampledHeatFlux, 10);
    ASSERT_EQ(fluxes[1].size(), 3u);
    for (const double flux : fluxes[1])
        EXPECT_NEAR(flux, brickFlux(), 1e-9);
}

TEST(ValidatorGraphSimulatorSamplingTest, ARecordOfAnotherKindIsSampledAlongItsSectionWhateverItsProjection)
{
    const MeshedWall wall = meshedWall();
    const boost::shared_ptr<hc::SectionElementResultsInput> records[] = {
        cutRecord<hc::SectionElementResultsInput>(),
        cutRecord<hc::SectionElementResultsInputGlaserSimulation>()};
    for (const auto& record : records)
    {
        record->projection_type = "along_start_border";
        const Samples samples = sample(wall, record, hc::SampledTemperature, 31);
        // 0.3 m in 31 samples: 20 intervals across the brick and 10 across the insulation.
        ASSERT_EQ(samples.size(), 4u);
        EXPECT_TRUE(samples[0].empty());
        expectSamplesAt(samples[1], evenlyFrom(Vec(0.0, 0.5), Vec(0.2, 0.5), 20));
        expectSamplesAt(samples[2], evenlyFrom(Vec(0.2, 0.5), Vec(0.3, 0.5), 10));
        EXPECT_TRUE(samples[3].empty());
    }
}

// The fixture's regions are drawn counter-clockwise: the inside face runs down from (0, 1), the
// outside face up from (0.3, 0).
TEST(ValidatorGraphSimulatorSamplingTest, BorderProjectionsWalkTheFaceAcrossTheReferenceSegment)
{
    const MeshedWall wall = meshedWall();
    struct Case
    {
        const char* projection;
        Vec from, to;
    };
    const Case cases[] = {
        {"along_start_border", Vec(0.0, 0.8), Vec(0.0, 0.2)},
        {"along_start_border_p", Vec(0.0, 0.8), Vec(0.0, 0.2)},
        {"along_end_border", Vec(0.3, 0.2), Vec(0.3, 0.8)},
        {"anything else", Vec(0.3, 0.2), Vec(0.3, 0.8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.projection);
        auto record = cutRecord<hc::SectionElementResultsInputSample>();
        record->projection_type = c.projection;
        const Samples samples = sample(wall, record, hc::SampledTemperature, 12);
        ASSERT_EQ(samples.size(), 1u);
        expectSamplesAt(samples[0], evenlyFrom(c.from, c.to, 12));
    }
}

TEST(ValidatorGraphSimulatorSamplingTest, TheBorderStartsWhereTheCutLayersStartOrEnd)
{
    const MeshedWall wall = meshedWall();
    // The cut starts inside the brick: no bounding arch there.
    auto inside = cutRecord<hc::SectionElementResultsInputSample>();
    inside->projection_type = "along_start_border";
    inside->extremities.front() = {0.1, 0.1};
    EXPECT_EQ(sample(wall, inside, hc::SampledTemperature, 12), Samples(1));

    // Cut layers ending at the brick's face x = 0.2 put the end border on the inner arch between the
    // two layers, which carries no boundary.
    auto shortCut = cutRecord<hc::SectionElementResultsInputSample>();
    shortCut->projection_type = "along_end_border";
    shortCut->extremities.back() = {0.25, 0.25};
    EXPECT_EQ(sample(wall, shortCut, hc::SampledTemperature, 12), Samples(1));
}

TEST(ValidatorGraphSimulatorSamplingTest, TheWalkFollowsBoundedArchesAndStopsWhereTheyEnd)
{
    // The reference segment reaches from y = 0.8 down past the wall's foot to y = −0.5.
    const auto reaching = [](const MeshedWall&)
    {
        auto record = cutRecord<hc::SectionElementResultsInputSample>();
        record->projection_type = "along_start_border";
        record->start1 = Vec(0.15, -0.5);
        return record;
    };

    // Under an adiabatic foot the walk has only the inside face: it starts 0.2 m down, strides 0.13 m
    // and stops at the face's end after eight samples.
    const MeshedWall adiabaticFoot = meshedWall("adiabatic");
    const Samples stopped = sample(adiabaticFoot, reaching(adiabaticFoot), hc::SampledTemperature, 10);
    ASSERT_EQ(stopped.size(), 1u);
    std::vector<Vec> expected;
    for (int i = 0; i < 7; ++i)
        expected.push_back(Vec(0.0, 0.8 - 0.13 * i));
    expected.push_back(Vec(0.0, 0.0));
    expectSamplesAt(stopped[0], expected);

    // A foot with an air boundary joins the walk, which turns the corner and ends at its far end;
    // the foot runs across the reference segment, so nothing of it lies beyond the band.
    const MeshedWall airFoot = meshedWall("environment_air");
    const Samples turned = sample(airFoot, reaching(airFoot), hc::SampledTemperature, 10);
    ASSERT_EQ(turned.size(), 1u);
    expected = evenlyFrom(Vec(0.0, 0.8), Vec(0.0, 0.0), 8);
    expected.push_back(Vec(0.1, 0.0));
    expected.push_back(Vec(0.2, 0.0));
    expectSamplesAt(turned[0], expected);
}

// Both faces drawn as three arches, the section's ends on the middle ones: the walk runs along the
// whole face, not from the middle arch to the others in the order they were found, also when the
// middle arch is drawn the other way.
TEST(ValidatorGraphSimulatorSamplingTest, AFaceOfSeveralArchesIsWalkedFromOneEndToTheOther)
{
    for (const bool invertMiddle : {false, true})
    {
        SCOPED_TRACE(invertMiddle ? "middle arches drawn the other way" : "arches drawn one way");
        const MeshedWall wall = meshedWall("adiabatic", {0.3, 0.7});
        if (invertMiddle)
        {
            std::vector<Graph::Arch*> middles;
            for (auto* arch : wall.graph->getArches())
                if (arch->boundaryID != -1 && std::fabs(arch->v1.y - 0.5) < 0.25 &&
                    std::fabs(arch->v2.y - 0.5) < 0.25)
                    middles.push_back(arch);
            ASSERT_EQ(middles.size(), 2u);
            for (auto* arch : middles)
                wall.graph->invertArch(arch);
        }
        struct Case
        {
            const char* projection;
            Vec from, to;
        };
        for (const Case& c : {Case{"along_start_border", Vec(0.0, 0.8), Vec(0.0, 0.2)},
                              Case{"along_start_border_p", Vec(0.0, 0.8), Vec(0.0, 0.2)},
                              Case{"along_end_border", Vec(0.3, 0.2), Vec(0.3, 0.8)}})
        {
            SCOPED_TRACE(c.projection);
            auto record = cutRecord<hc::SectionElementResultsInputSample>();
            record->projection_type = c.projection;
            const Samples samples = sample(wall, record, hc::SampledTemperature, 12);
            ASSERT_EQ(samples.size(), 1u);
            // The walk keeps the direction of the arch the section ends on.
            expectSamplesAt(samples[0],
                            invertMiddle ? evenlyFrom(c.to, c.from, 12) : evenlyFrom(c.from, c.to, 12));
        }
    }
}

TEST(ValidatorGraphSimulatorSamplingTest, ThePostAnalysisSamplesSampleRecordsOfSteadyRunsByTheirPrecision)
{
    const MeshedWall wall = meshedWall();
    struct Case
    {
        const char* precision;
        std::size_t samples;
    };
    for (const Case& c : {Case{"low", 129}, Case{"medium", 257}, Case{"high", 513}, Case{"High", 257}})
    {
        SCOPED_TRACE(c.precision);
        auto record = cutRecord<hc::SectionElementResultsInputSample>();
        record->projection_type = "along_end_border";
        record->precision = c.precision;
        record->result_type = "temperature";
        wall.driver->performPostSimulationAnalysis(wall.mesh, wall.result, wall.analysis, wall.graph,
                                                   wall.solver, record, false, false, false, 0.0);
        ASSERT_EQ(record->samples.size(), 1u);
        ASSERT_EQ(record->samples[0].size(), c.samples);
        EXPECT_NEAR(record->samples[0].front(), field(Vec(0.3, 0.2)), 1e-9);
        EXPECT_NEAR(record->samples[0].back(), field(Vec(0.3, 0.8)), 1e-9);
    }

    // Any other result type samples the heat flux.
    auto flux = cutRecord<hc::SectionElementResultsInputSample>();
    flux->projection_type = "along_section";
    flux->result_type = "flow";
    wall.driver->performPostSimulationAnalysis(wall.mesh, wall.result, wall.analysis, wall.graph, wall.solver,
                                               flux, false, true, false, 0.0);
    ASSERT_EQ(flux->samples.size(), 4u);
    ASSERT_FALSE(flux->samples[1].empty());
    EXPECT_NEAR(flux->samples[1].front(), brickFlux(), 1e-9);

    // Dynamic runs and records without a boundary at either end keep their samples.
    const Samples kept{{1.0, 2.0}};
    auto dynamic = cutRecord<hc::SectionElementResultsInputSample>();
    dynamic->samples = kept;
    wall.driver->performPostSimulationAnalysis(wall.mesh, wall.result, wall.analysis, wall.graph, wall.solver,
                                               dynamic, true, false, false, 60.0);
    EXPECT_EQ(dynamic->samples, kept);
    for (const bool start : {true, false})
    {
        auto open = cutRecord<hc::SectionElementResultsInputSample>();
        (start ? open->start_boundary : open->end_boundary) = -1;
        open->samples = kept;
        wall.driver->performPostSimulationAnalysis(wall.mesh, wall.result, wall.analysis, wall.graph,
                                                   wall.solver, open, false, false, false, 0.0);
        EXPECT_EQ(open->samples, kept);
    }
}

} // namespace sampling_test
