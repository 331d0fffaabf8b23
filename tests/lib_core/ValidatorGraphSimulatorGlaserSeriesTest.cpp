// The driver's evaluation of a real elements group after a run: a section element across the wall
// with a Glaser analysis over the simulation and a temperature profile. The steady run creates the
// records and completes them; the dynamic runs of the series only add Glaser steps.

#include "PostApplySpecialElementsTestSupport.h"
#include "ValidatorGraphSimulatorPostAnalysisFixture.h"
#include "ValidatorGraphSimulatorTestSupport.h"

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSpecialElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glaser_series_test
{

namespace hc = ci::heat_conduction_2d;
namespace support = post_apply_test_support;
using post_analysis_fixture::MeshedWall;
using GlaserRecord = hc::SectionElementResultsInputGlaserSimulation;
using SampleRecord = hc::SectionElementResultsInputSample;

// The period and the time step differ so that a record's end time tells which of them a run used:
// 864000 s after a plain steady run, a multiple of 3600 s after dynamic runs.
constexpr double kPeriod = 10.0 * 86400.0;
constexpr double kTimeStep = 3600.0;

// Makes the driver's section records readable from the tests and inherits the constructors, which
// the make_shared call in Series relies on.
class SeriesDriver : public hc::ValidatorGraphSimulator2D
{
public:
    using hc::ValidatorGraphSimulator2D::sectionResults;
    using hc::ValidatorGraphSimulator2D::ValidatorGraphSimulator;
};

// One section with one group of section elements holding an element across the fixture wall.
struct Series
{
    validator_graph_simulator_test::Section section;
    MeshedWall wall = post_analysis_fixture::meshedWall();
    boost::shared_ptr<SeriesDriver> driver =
        boost::make_shared<SeriesDriver>(boost::make_shared<const hc::ClimaticCountryList>());
    // The options and the modes are members because each run hands the driver their addresses;
    // they have to stay alive for the whole call.
    hc::ValidatorGraphSimulator2D::Options options;
    hc::ValidatorGraphSimulator2D::StepsOutput steps;
    std::vector<int> modes{2};

    Series()
    {
        driver->setValidatorGraph(section.graph);
        // Erasing index 0 until the count is zero leaves the group added next as the only one, so
        // it is the one found at index 0.
        while (section.graph->getNumElementsGroupValidators(0) > 0)
            section.graph->eraseElementsGroup(0, 0);
        section.graph->addElementsGroup(0);
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            section.graph->getElementsGroupValidator(0, 0));
        const auto group = boost::dynamic_pointer_cast<ci::geometry::ElementsGraph2D>(node->getGraph());
        auto element = support::wallElement(L"Wall", "default");
        // The type "simulation" gives the element a Glaser simulation record, and the temperature
        // analysis activated below gives it the sample record. The tests expect them in that
        // order, as entries 0 and 1 of sectionResults.
        support::glaserOf(*element)["type"] = std::string("simulation");
        support::glaserOf(*element)["time_period"] = kPeriod;
        support::activate(*element, "temperature_analysis");
        group->getParameterMap()["element"] =
            ci::ParameterMap{{"__descriptor_name__", std::string(support::kSectionElements)}};
        group->getParameterMap()["section_elements"] = hc::SectionElementList{element};
        options.boundaryVariant = "mold";
        steps.meshes.push_back(wall.mesh);
        steps.results.push_back(wall.result);
        steps.analyses.push_back(wall.analysis);
        steps.dynamicTimeStep = kTimeStep;
    }

    // Both flags are written on each call, so nothing of the previous run's mode lingers in the
    // shared options. The tests use three pairs: neither flag for a plain steady run,
    // staticForDynamic for the steady start of a series, and dynamic for its time steps. The
    // driver lives on between calls, which lets its records carry over.
    bool run(bool dynamic, bool staticForDynamic, ci::ParameterMap& output)
    {
        options.dynamic = dynamic;
        options.staticForDynamic = staticForDynamic;
        ci::DescriptorList descriptors;
        boost::shared_ptr<post_analysis_fixture::Graph> graph = wall.graph;
        hc::ValidatorGraphSimulator2D::SpecialElementsAnalysisInput input(&options, &modes, 0, wall.solver,
                                                                          graph);
        return driver->performPostSimulationAnalysisConfiguration(input, steps, options, output, descriptors);
    }

    // Null when there are no records or when the first is of another type, so callers assert the
    // result before using it.
    boost::shared_ptr<GlaserRecord> glaser() const
    {
        return driver->sectionResults.empty()
                   ? nullptr
                   : boost::dynamic_pointer_cast<GlaserRecord>(driver->sectionResults[0]);
    }
};

TEST(ValidatorGraphSimulatorGlaserSeriesTest, ASteadyRunCompletesTheGroupsRecordsAndPublishesTheVerdict)
{
    Series s;
    ci::ParameterMap output;
    ASSERT_TRUE(s.run(false, false, output));
    ASSERT_EQ(s.driver->sectionResults.size(), 2u);
    const auto glaser = s.glaser();
    ASSERT_TRUE(glaser);
    const auto sample = boost::dynamic_pointer_cast<SampleRecord>(s.driver->sectionResults[1]);
    ASSERT_TRUE(sample);

    // One step over the element's period, along the cut's layers.
    EXPECT_DOUBLE_EQ(glaser->end_time, kPeriod);
    ASSERT_EQ(glaser->temperatures.size(), 1u);
    ASSERT_EQ(glaser->temperatures[0].size(), glaser->widths.size());
    EXPECT_DOUBLE_EQ(glaser->temperatures[0].front(), 20.0);
    EXPECT_DOUBLE_EQ(glaser->temperatures[0].back(), -5.0);
    EXPECT_FALSE(glaser->result_type.empty());
    EXPECT_FALSE(glaser->result.empty());

    // The temperature profile along the section: the wall's two layers sampled from face to face.
    std::size_t sampled = 0;
    // Points are counted over all layers together, so the check does not depend on how they are
    // divided among the layers.
    for (const auto& layer : sample->samples)
        sampled += layer.size();
    EXPECT_GT(sampled, 256u);

    // The verdict published beside the record is the one of the step just made.
    const ci::ParameterMap& published = boost::any_cast<const ci::ParameterMap&>(
        boost::any_cast<const ci::ParameterMap&>(
            boost::any_cast<const ci::ParameterMap&>(output.at("elements_1")).at("element_0"))
            .at("simulation_glaser_analysis"));
    // A missing level or a value of another type throws on the way here and fails the test; the
    // text must be stored as exactly a std::wstring.
    EXPECT_EQ(boost::any_cast<std::wstring>(published.at("result")), glaser->result);
}

TEST(ValidatorGraphSimulatorGlaserSeriesTest, TheDynamicRunsOfASeriesOnlyAdvanceTheGlaserRecord)
{
    Series s;
    ci::ParameterMap output;
    ASSERT_TRUE(s.run(false, true, output));
    // This copy shares ownership of the records. They stay alive to the end of the test, so the
    // address comparison after the last run cannot be fooled by a new record placed where an old
    // one was freed.
    const std::vector<boost::shared_ptr<hc::SectionElementResultsInput>> records = s.driver->sectionResults;
    ASSERT_EQ(records.size(), 2u);
    const auto glaser = s.glaser();
    ASSERT_TRUE(glaser);
    const auto sample = boost::dynamic_pointer_cast<SampleRecord>(records[1]);
    // Copied by value, because the record itself stays reachable and a later run could change it
    // in place.
    const auto samples = sample->samples;
    // The start of a series stands at time 0, whereas a plain steady run ends at the element's
    // period.
    EXPECT_DOUBLE_EQ(glaser->end_time, 0.0);

    for (int run = 1; run <= 3; ++run)
    {
        // A new map for each run, so that finding it empty proves that this very run published
        // nothing.
        ci::ParameterMap dynamicOutput;
        ASSERT_TRUE(s.run(true, false, dynamicOutput));
        EXPECT_TRUE(dynamicOutput.empty());
        // Shared pointers compare by address: these must be the same record objects, not equal
        // copies.
        EXPECT_EQ(s.driver->sectionResults, records);
        EXPECT_DOUBLE_EQ(glaser->end_time, kTimeStep * run);
        // The steady start already left one entry, so run 3 ends with four entries at 3 · 3600 =
        // 10800 s.
        EXPECT_EQ(glaser->temperatures.size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(glaser->per_step_humidity_content.size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(sample->samples, samples);
    }

    // The next steady run starts new records.
    ASSERT_TRUE(s.run(false, false, output));
    ASSERT_EQ(s.driver->sectionResults.size(), 2u);
    EXPECT_NE(s.driver->sectionResults[0], records[0]);
    // One entry instead of the four of the finished series: the history was not carried into the
    // new record.
    EXPECT_EQ(s.glaser()->temperatures.size(), 1u);
}

} // namespace glaser_series_test
