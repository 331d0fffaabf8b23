// The driver's side of the elements groups after a run: which records a steady, a dynamic and an
// offset run complete, the Glaser step of a Glaser-simulation record through the driver, the mode
// vector check and where the groups' descriptors go in the output descriptors.

#include "ValidatorGraphSimulatorPostAnalysisFixture.h"
#include "ValidatorGraphSimulatorTestSupport.h"

#include "GlaserSimulationStep.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSampling.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSpecialElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace post_analysis_test
{

using namespace post_analysis_fixture;
using GlaserRecord = hc::SectionElementResultsInputGlaserSimulation;
using SampleRecord = hc::SectionElementResultsInputSample;

constexpr double kMonth = 30.0 * 86400.0;

// Runs one pass of the wall's own driver over a single record. The record is completed in place,
// so a second call with the same record continues from what the first one left in it. The three
// flags follow the driver's order: dynamic, steady start of a dynamic series, offset.
void postAnalyse(const MeshedWall& wall, const boost::shared_ptr<hc::SectionElementResultsInput>& record,
                 bool dynamic, bool staticForDynamic, bool offset, double timeStep)
{
    wall.driver->performPostSimulationAnalysis(wall.mesh, wall.result, wall.analysis, wall.graph, wall.solver,
                                               record, dynamic, staticForDynamic, offset, timeStep);
}

// Each call builds a new record with empty result tables, so a table's size later tells how many
// steps were added to it.
boost::shared_ptr<GlaserRecord> glaserRecord()
{
    auto record = cutRecord<GlaserRecord>();
    record->precision = "low";
    // A Glaser-simulation record runs along its section whatever this says.
    record->projection_type = "along_start_border";
    // A steady run takes the length of its step from this period, here 30 days or 2,592,000 s, and
    // not from the time step it is passed.
    record->start_time = 0.0;
    record->end_time = kMonth;
    // A vapour-tight outer layer: the moist inside air condenses behind it.
    record->vapour_diffusions = {0.0, 1.0, 50.0, 0.0};
    return record;
}

// The record goes through the driver once, then the same step is built by hand on a second record
// and the tables are compared. The time step of 7 s is deliberately unlike the record's month: a
// step that used it would not match the reference.
TEST(ValidatorGraphSimulatorPostAnalysisTest, ASteadyRunMakesOneGlaserStepOfTheRecordsPeriod)
{
    const MeshedWall wall = meshedWall();
    const auto record = glaserRecord();
    postAnalyse(wall, record, false, false, false, 7.0);
    EXPECT_DOUBLE_EQ(record->start_time, 0.0);
    EXPECT_DOUBLE_EQ(record->end_time, kMonth);
    ASSERT_EQ(record->temperatures.size(), 1u);

    // The profile runs from the inside air across the layers sampled along the section to the
    // outside air; the climate is the two boundaries' at the start of the cut.
    const std::vector<double>& profile = record->temperatures[0];
    // Each profile value belongs to one width, with the air values at both ends included. The wall
    // surfaces are therefore the second and the second to last entries.
    ASSERT_EQ(profile.size(), record->widths.size());
    EXPECT_DOUBLE_EQ(profile.front(), 20.0);
    EXPECT_DOUBLE_EQ(profile.back(), -5.0);
    // On the inner face the field gives 17 − 0 + 3 · 0.5 = 18.5, and on the outer face 17 − 21 +
    // 1.5 = −2.5. The tolerance is for values sampled from the mesh, while the air temperatures
    // are taken over as they are.
    EXPECT_NEAR(profile[1], field(Vec(0.0, 0.5)), 1e-9);
    EXPECT_NEAR(profile[profile.size() - 2], field(Vec(0.3, 0.5)), 1e-9);
    // The fixture gives boundary 0 a vapour pressure of 1200 and boundary 1 one of 320, so swapped
    // ends of the cut would show here.
    EXPECT_DOUBLE_EQ(record->intersected_pressures[0].front(), 1200.0);
    EXPECT_DOUBLE_EQ(record->intersected_pressures[0].back(), 320.0);

    // The same step made by hand from the section's samples, lasting the record's month.
    auto reference = glaserRecord();
    Samples samples;
    // The count of 128 has to agree with the driver's own sampling of this record, because the
    // tables below are compared for exact equality.
    hc::sampleAlongSection(*reference, *wall.mesh, *wall.result, hc::SampledTemperature, 128, samples);
    hc::GlaserStepClimate climate;
    climate.insideTemperature = 20.0;
    climate.outsideTemperature = -5.0;
    climate.insidePressure = 1200.0;
    climate.outsidePressure = 320.0;
    hc::advanceGlaserSimulation(*reference, samples, climate, true, kMonth);
    EXPECT_EQ(record->temperatures, reference->temperatures);
    EXPECT_EQ(record->humidity_content, reference->humidity_content);
    EXPECT_EQ(record->humidity_produced, reference->humidity_produced);
    // Makes sure that the equal tables above are not those of two dry steps. Between the layers,
    // at x = 0.2, the field is 17 − 14 + 1.5 = 4.5 °C, where vapour saturates at about 840 Pa,
    // well below the 1200 Pa of the inside air.
    EXPECT_GT(record->total_condensation, 0.0);
    EXPECT_EQ(record->result_type, "condensation");
}

// The same record is passed to every run, since the series lives in the record: each run appends
// to its tables and moves its end time on.
TEST(ValidatorGraphSimulatorPostAnalysisTest, ADynamicSeriesAddsOneGlaserStepPerRun)
{
    const MeshedWall wall = meshedWall();
    const auto record = glaserRecord();
    // The steady start of the series, then three time steps of an hour.
    postAnalyse(wall, record, false, true, false, 3600.0);
    // The steady start sets the end time back from the record's month to zero, so that the series
    // counts its own time: 3600, 7200 and then 10800 s after the three runs.
    EXPECT_DOUBLE_EQ(record->end_time, 0.0);
    for (int run = 1; run <= 3; ++run)
    {
        postAnalyse(wall, record, true, false, false, 3600.0);
        EXPECT_DOUBLE_EQ(record->end_time, 3600.0 * run);
        // The steady start has already added the first entry, so run 1 leaves two entries and run
        // 3 leaves four. The tables and the per-step lists must grow together, or their entries
        // would no longer belong to the same step.
        const auto entries = static_cast<std::size_t>(run + 1);
        for (const auto* table : {&record->temperatures, &record->pressures, &record->intersected_pressures,
                                  &record->humidity_content, &record->humidity_produced})
            EXPECT_EQ(table->size(), entries);
        for (const auto* list :
             {&record->per_step_humidity_content, &record->per_step_humidity_content_positive,
              &record->per_step_humidity_content_negative, &record->per_step_humidity_produced})
            EXPECT_EQ(list->size(), entries);
    }
}

TEST(ValidatorGraphSimulatorPostAnalysisTest, AnOffsetSimulationOrAnOpenEndedRecordLeavesGlaserRecordsAlone)
{
    const MeshedWall wall = meshedWall();
    const auto offset = glaserRecord();
    // A normal steady run fills the record first. Without it, the comparisons below would only
    // find empty tables equal to empty tables.
    postAnalyse(wall, offset, false, false, false, 0.0);
    // A copy of the record itself, not of the pointer, because the offset runs get the same object
    // and would change both sides of the comparison.
    const GlaserRecord before = *offset;
    for (const bool dynamic : {false, true})
    {
        postAnalyse(wall, offset, dynamic, false, true, 60.0);
        EXPECT_EQ(offset->temperatures, before.temperatures);
        EXPECT_EQ(offset->humidity_content, before.humidity_content);
        EXPECT_EQ(offset->per_step_humidity_content, before.per_step_humidity_content);
        EXPECT_EQ(offset->end_time, before.end_time);
    }
    for (const bool start : {true, false})
    {
        // Each round opens one end only, with −1 for no boundary: first the start, then the end.
        // Either one is enough to keep the step from being made, and the period stays as it was
        // set.
        const auto open = glaserRecord();
        (start ? open->start_boundary : open->end_boundary) = -1;
        postAnalyse(wall, open, false, false, false, 0.0);
        EXPECT_TRUE(open->temperatures.empty());
        EXPECT_TRUE(open->relative_widths.empty());
        EXPECT_EQ(open->end_time, kMonth);
    }
}

// The driver with its list of records at hand, as a run leaves it.
class RecordsDriver : public hc::ValidatorGraphSimulator2D
{
public:
    using hc::ValidatorGraphSimulator2D::sectionResults;
    using hc::ValidatorGraphSimulator2D::ValidatorGraphSimulator;
};

// Sets up a run from two separate sources: the section supplies the elements groups, the wall
// supplies the mesh, result, analysis and solver. Members are initialised in the order of
// declaration, so the wall must stay above the run graph, which is taken from it.
struct Configuration
{
    validator_graph_simulator_test::Section section;
    MeshedWall wall = meshedWall();
    boost::shared_ptr<RecordsDriver> driver =
        boost::make_shared<RecordsDriver>(boost::make_shared<const hc::ClimaticCountryList>());
    Driver::Options options;
    Driver::StepsOutput steps;
    std::vector<int> modes;
    boost::shared_ptr<Graph> runGraph = wall.graph;

    Configuration()
    {
        driver->setValidatorGraph(section.graph);
        // Starts every test with no elements group, so that a test knows its number of groups from
        // what it adds itself.
        while (section.graph->getNumElementsGroupValidators(0) > 0)
            section.graph->eraseElementsGroup(0, 0);
        steps.meshes.push_back(wall.mesh);
        steps.results.push_back(wall.result);
        steps.analyses.push_back(wall.analysis);
    }
    bool run(ci::ParameterMap& output, ci::DescriptorList& descriptors)
    {
        // The input is built anew on each call from the current options and modes, so a test can
        // change either between two runs.
        Driver::SpecialElementsAnalysisInput input(&options, &modes, 0, wall.solver, runGraph);
        return driver->performPostSimulationAnalysisConfiguration(input, steps, options, output, descriptors);
    }
};

TEST(ValidatorGraphSimulatorPostAnalysisTest, ADynamicRunOnlyAdvancesTheGlaserRecords)
{
    Configuration c;
    const auto glaser = glaserRecord();
    // The steady start goes through the wall's driver and the dynamic run through the other one.
    // This works because the series is kept in the record and not in the driver.
    c.wall.driver->performPostSimulationAnalysis(c.wall.mesh, c.wall.result, c.wall.analysis, c.wall.graph,
                                                 c.wall.solver, glaser, false, true, false, 600.0);
    auto sample = cutRecord<SampleRecord>();
    sample->result_type = "temperature";
    sample->samples = {{1.0, 2.0}};
    c.driver->sectionResults = {glaser, sample};
    // No group is asked for: the groups are not consulted in a dynamic run, so a mode vector longer
    // than the groups does not matter either.
    c.modes = {1, 1, 1};
    c.options.dynamic = true;
    c.steps.dynamicTimeStep = 600.0;
    ci::ParameterMap output;
    ci::DescriptorList descriptors{ci::ParameterMap{{"bind", std::string("advanced_results")},
                                                    {"parameter_map", ci::DescriptorList(2)}}};
    const ci::DescriptorList descriptorsBefore = descriptors;

    ASSERT_TRUE(c.run(output, descriptors));
    EXPECT_EQ(c.driver->getLastError(), 0);
    ASSERT_EQ(c.driver->sectionResults.size(), 2u);
    // These compare pointers: the list must still hold the same objects in the same order, not new
    // records with equal contents.
    EXPECT_EQ(c.driver->sectionResults[0], glaser);
    EXPECT_EQ(c.driver->sectionResults[1], sample);
    // One entry from the steady start and one from this run, which moves the end time from 0 to
    // 600 s.
    EXPECT_EQ(glaser->temperatures.size(), 2u);
    EXPECT_DOUBLE_EQ(glaser->end_time, 600.0);
    EXPECT_EQ(sample->samples, Samples({{1.0, 2.0}}));
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(descriptors.size(), descriptorsBefore.size());
    EXPECT_EQ(boost::any_cast<ci::DescriptorList>(descriptors[0].at("parameter_map")).size(), 2u);
}

TEST(ValidatorGraphSimulatorPostAnalysisTest, ASteadyRunStartsAFreshListAndRefusesMoreModesThanGroups)
{
    Configuration c;
    c.section.graph->addElementsGroup(0);
    c.section.graph->addElementsGroup(0);
    ci::ParameterMap output;
    ci::DescriptorList descriptors;

    // Mode 0 asks the groups for nothing: the records of the last run go, none come.
    c.driver->sectionResults = {glaserRecord()};
    c.modes = {0, 0};
    ASSERT_TRUE(c.run(output, descriptors));
    EXPECT_TRUE(c.driver->sectionResults.empty());

    c.driver->sectionResults = {glaserRecord()};
    c.modes = {0, 0, 0};
    EXPECT_FALSE(c.run(output, descriptors));
    EXPECT_EQ(c.driver->getLastError(), 5);
    EXPECT_EQ(c.driver->getLastErrorString(),
              "The simulation passes 3 elements group modes, but the section has only 2 elements groups.");
    // The old records are gone even though the run was refused, so a failed run does not leave the
    // results of the previous one behind.
    EXPECT_TRUE(c.driver->sectionResults.empty());
}

TEST(ValidatorGraphSimulatorPostAnalysisTest, GroupDescriptorsGoAfterTheFirstAdvancedEntryOrAtItsEnd)
{
    // The text is stored as a std::string because it is read back with any_cast, which needs the
    // exact type and would throw for a plain character pointer.
    const auto entry = [](const char* bind) { return ci::ParameterMap{{"bind", std::string(bind)}}; };
    const ci::DescriptorList groups{entry("elements_0"), entry("elements_1")};
    const auto binds = [](const ci::DescriptorList& list)
    {
        std::vector<std::string> out;
        for (const auto& row : list)
            out.push_back(boost::any_cast<std::string>(row.at("bind")));
        return out;
    };
    struct Case
    {
        std::vector<const char*> advanced;
        std::vector<std::string> expected;
    };
    // The groups go in at position 1, or at position 0 when the list is empty, and keep their own
    // order. With one entry, position 1 is also the end.
    const Case cases[] = {
        {{}, {"elements_0", "elements_1"}},
        {{"a"}, {"a", "elements_0", "elements_1"}},
        {{"a", "b"}, {"a", "elements_0", "elements_1", "b"}},
        {{"a", "b", "c"}, {"a", "elements_0", "elements_1", "b", "c"}},
    };
    for (const Case& c : cases)
    {
        ci::DescriptorList advanced;
        for (const char* bind : c.advanced)
            advanced.push_back(entry(bind));
        // The errors entry comes first so that the advanced results have to be found by their bind
        // and not by being at the front.
        ci::DescriptorList descriptors{
            entry("errors"),
            ci::ParameterMap{{"bind", std::string("advanced_results")}, {"parameter_map", advanced}}};
        hc::special_elements_output::insertElementsGroupDescriptors(descriptors, groups);
        // The groups' descriptors go into the nested list, so the outer list keeps its two
        // entries.
        ASSERT_EQ(descriptors.size(), 2u);
        EXPECT_EQ(binds(boost::any_cast<ci::DescriptorList>(descriptors[1].at("parameter_map"))), c.expected);
    }

    // Without advanced results there is nowhere to put them; no descriptors change nothing.
    ci::DescriptorList plain{entry("errors")};
    hc::special_elements_output::insertElementsGroupDescriptors(plain, groups);
    EXPECT_EQ(binds(plain), std::vector<std::string>{"errors"});
    ci::DescriptorList withAdvanced{ci::ParameterMap{{"bind", std::string("advanced_results")},
                                                     {"parameter_map", ci::DescriptorList(1)}}};
    hc::special_elements_output::insertElementsGroupDescriptors(withAdvanced, {});
    // The single nested entry is an empty map without a bind, so it can only be counted here;
    // reading its name would throw.
    EXPECT_EQ(boost::any_cast<ci::DescriptorList>(withAdvanced[0].at("parameter_map")).size(), 1u);
}

} // namespace post_analysis_test
