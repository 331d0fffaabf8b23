// The advanced per-boundary results: statistics per boundary, mask and group, the adiabatic
// advRecord, and the used boundary conditions completed with the solver's values.

#include "SimulationOutputBoundaryAdvanced.h"
#include "SimulationAnalysisFixtures.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace simulation_analysis_fixtures;
using ci::ParameterMap;
using AdvMaps = std::vector<ParameterMap>;

// The results mark a value that does not apply with the largest double instead of leaving the key
// out, so the tests can compare it exactly.
constexpr double kAdvNotApplicable = std::numeric_limits<double>::max();

// One number marks the whole record: 10 gives temperatures from 9 to 11. The tests can therefore
// tell from "Q" alone which record ended up where.
hc::PrimitiveAnalysis advRecord(double q)
{
    hc::PrimitiveAnalysis r;
    r.q = q;
    r.min_t = q - 1.0;
    r.max_t = q + 1.0;
    r.dimension = 0.5;
    return r;
}

// Four conditions: 0 air with a fixed resistance (analysis group "G0"), 1 air with a resistance by
// EN ISO 6946 (group "Frame group"), 2 fixed temperature, 3 adiabatic and not used.
struct AdvFixture
{
    boost::shared_ptr<Solver> solver;
    Analysis analysis;
    // The test goes by id alone, so ids past the four conditions count as used too.
    boost::function<bool(int)> used = [](int id) { return id != 3; };

    AdvFixture()
    {
        // The position in this vector is the boundary id, and the tests expect the names b0 to b3
        // in the same order.
        std::vector<BoundarySetting> settings(4);
        settings[0].air = 20.0;
        settings[0].flow = 5.0;
        // Only this condition names an air temperature type in its variant map; the others show
        // what happens when the key is absent.
        settings[0].flows = {{"air_temperature_type", std::string("fixed")},
                             {"analysis_group", std::wstring(L"G0")}};
        settings[1].air = 18.0;
        settings[1].flows = {{"surface_resistance_type", std::string("6946_internal")},
                             {"analysis_group", std::wstring(L"Frame group")}};
        settings[2].type = "fixed_temperature";
        settings[2].air = -5.0;
        settings[3].type = "adiabatic";
        solver = makeSolver(settings);

        // The values encode their source: 10 plus the id for a whole boundary, and for the masked
        // records below 21 and 22 for boundary 1, 30 for boundary 2 and 33 for boundary 3.
        analysis.boundary_analysis = {advRecord(10.0), advRecord(11.0), advRecord(12.0), advRecord(13.0)};
        // One map per boundary, indexed by id. Boundary 0 keeps an empty map on purpose of the
        // group test, which expects its whole record instead.
        analysis.masked_boundary_analysis.resize(4);
        // Two masks on one grouped boundary compete for the same element of the group's vector.
        analysis.masked_boundary_analysis[1][Material::MaskFrame] = advRecord(21.0);
        analysis.masked_boundary_analysis[1][Material::MaskGlazing] = advRecord(22.0);
        analysis.masked_boundary_analysis[2][Material::MaskNone] = advRecord(30.0);
        analysis.masked_boundary_analysis[3][Material::MaskGlazing] = advRecord(33.0);
        analysis.adiabatic_analysis = advRecord(-7.0);
    }
};

// Returns a reference into the output, which must outlive it. A missing entry is recorded as a
// failure and gives the shared empty map, so that no null pointer is followed.
const ParameterMap& advBoundary(const ParameterMap& output)
{
    const ParameterMap* boundary = ci::pparam("boundary", output);
    EXPECT_NE(boundary, nullptr);
    return boundary ? *boundary : ci::emptyParameterMap;
}

// A missing key throws from at and a value of another type throws from any_cast, so either one
// fails the test. The cast to a reference avoids a copy, and the result lives only as long as the
// map.
const AdvMaps& advMaps(const ParameterMap& map, const char* key)
{
    return boost::any_cast<const AdvMaps&>(map.at(key));
}

// The cast is exact: a number stored as an int would throw instead of being converted.
double advNumber(const ParameterMap& map, const char* key)
{
    return boost::any_cast<double>(map.at(key));
}

TEST(SimulationOutputBoundaryAdvancedTest, SevenEntriesWithoutBoundaries)
{
    const auto solver = makeSolver({});
    Analysis analysis;
    analysis.adiabatic_analysis = advRecord(4.0);
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(
        output, *solver, analysis, [](int) { return true; }, "flows");
    const ParameterMap& boundary = advBoundary(output);
    // Five lists and two maps: all seven keys must exist even when there is nothing to list, so
    // that a reader need not test for them.
    EXPECT_EQ(boundary.size(), 7u);
    for (const char* list :
         {"boundaries_complete", "boundaries", "boundaries_vec", "tf_analysis", "tf_analysis_vec"})
        EXPECT_TRUE(advMaps(boundary, list).empty()) << list;
    EXPECT_TRUE(boost::any_cast<const ParameterMap&>(boundary.at("masked_tf_analysis")).empty());
    EXPECT_EQ(advNumber(boost::any_cast<const ParameterMap&>(boundary.at("adiabatic_tf_analysis")), "Q"),
              4.0);
}

TEST(SimulationOutputBoundaryAdvancedTest, SolverResultsBesideTheLists)
{
    AdvFixture f;
    // The solver has to run first, since its results are what the test looks for in the output.
    f.solver->compute(false);
    const ParameterMap& results = f.solver->getResults();
    // Without this the loop below could run over an empty map and pass without checking anything.
    ASSERT_TRUE(results.count("groups_readable")) << "the solver publishes its groups";
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    const ParameterMap& boundary = advBoundary(output);
    for (const auto& [key, value] : results)
        EXPECT_TRUE(boundary.count(key)) << key;
    // The exact sum also shows that no solver result shares a key with one of the seven entries; a
    // clash would make the map smaller.
    EXPECT_EQ(boundary.size(), results.size() + 7u);
    EXPECT_EQ(advMaps(boundary, "boundaries_complete").size(), 4u);
}

TEST(SimulationOutputBoundaryAdvancedTest, UnusedBoundariesOnlyInCompleteLists)
{
    const AdvFixture f;
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    const ParameterMap& boundary = advBoundary(output);

    EXPECT_EQ(advMaps(boundary, "boundaries_complete").size(), 4u);
    // The statistics cover boundary 3 although it is not used, so here the index is still the
    // boundary id.
    const AdvMaps& tf = advMaps(boundary, "tf_analysis");
    ASSERT_EQ(tf.size(), 4u);
    EXPECT_EQ(advNumber(tf[3], "Q"), 13.0);
    EXPECT_EQ(boost::any_cast<std::wstring>(tf[3].at("name")), L"b3");
    EXPECT_EQ(boost::any_cast<std::string>(tf[3].at("type")), "adiabatic");
    // The vector form wraps each record in a map with "name" and "value", whereas "tf_analysis"
    // puts the name beside the numbers.
    const AdvMaps& tfVec = advMaps(boundary, "tf_analysis_vec");
    ASSERT_EQ(tfVec.size(), 4u);
    EXPECT_EQ(boost::any_cast<std::wstring>(tfVec[2].at("name")), L"b2");
    EXPECT_EQ(advNumber(boost::any_cast<const ParameterMap&>(tfVec[2].at("value")), "Q"), 12.0);

    // The position in "boundaries" is not the boundary id once a boundary is left out.
    const AdvMaps& used = advMaps(boundary, "boundaries");
    ASSERT_EQ(used.size(), 3u);
    const AdvMaps& usedVec = advMaps(boundary, "boundaries_vec");
    ASSERT_EQ(usedVec.size(), 3u);
    // The boundary left out is the last one, so positions 0 to 2 still match the ids here. Leaving
    // out an earlier one would shift those after it.
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(boost::any_cast<std::wstring>(usedVec[i].at("name")), L"b" + std::to_wstring(i));
        EXPECT_EQ(boost::any_cast<int>(used[i].at("id")), int(i));
    }
}

TEST(SimulationOutputBoundaryAdvancedTest, CompletedValuesByBoundaryKind)
{
    const AdvFixture f;
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    const AdvMaps& used = advMaps(advBoundary(output), "boundaries");
    ASSERT_EQ(used.size(), 3u);

    // Air with a fixed resistance keeps it; the air temperature is the solver's.
    EXPECT_EQ(advNumber(used[0], "surface_resistance"), 0.25);
    EXPECT_EQ(advNumber(used[0], "air_temperature"), 20.0);
    EXPECT_EQ(advNumber(used[0], "temperature"), kAdvNotApplicable);
    EXPECT_EQ(boost::any_cast<std::string>(used[0].at("temperature_type")), "fixed");
    // The flow rate is the one set in the fixture. The humidity was not set there and is expected
    // as 0, not as a value that does not apply.
    EXPECT_EQ(advNumber(used[0], "flow_rate"), 5.0);
    EXPECT_EQ(advNumber(used[0], "humidity"), 0.0);
    // Only the presence of the key is checked, not its value.
    EXPECT_EQ(used[0].count("rad_out_flow_rate"), 1u);

    // A resistance the solver computes is not one advNumber: not applicable.
    EXPECT_EQ(advNumber(used[1], "surface_resistance"), kAdvNotApplicable);
    EXPECT_EQ(advNumber(used[1], "air_temperature"), 18.0);
    // The variant map has no air temperature type: an empty value.
    EXPECT_TRUE(used[1].at("temperature_type").empty());

    // A fixed temperature has no air temperature and no surface resistance.
    EXPECT_EQ(advNumber(used[2], "surface_resistance"), kAdvNotApplicable);
    EXPECT_EQ(advNumber(used[2], "air_temperature"), kAdvNotApplicable);
    // The fixture sets -5 in the field named air, but for this kind of boundary it comes out as
    // the boundary's own temperature.
    EXPECT_EQ(advNumber(used[2], "temperature"), -5.0);
}

TEST(SimulationOutputBoundaryAdvancedTest, MaskedAndGroupVectors)
{
    const AdvFixture f;
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    const auto& masked = boost::any_cast<const ParameterMap&>(advBoundary(output).at("masked_tf_analysis"));

    // Only boundary 3 has a glazing advRecord of its own (boundary 1's go to its group).
    const AdvMaps& glazing = advMaps(masked, "glazing");
    // A mask's vector reaches up to the highest id that has a record, here 3, so it has four
    // elements. Ids without a record keep an empty map, which leaves the index equal to the
    // boundary id.
    ASSERT_EQ(glazing.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(glazing[i].empty()) << i;
    EXPECT_EQ(advNumber(glazing[3], "Q"), 33.0);
    EXPECT_EQ(boost::any_cast<std::wstring>(glazing[3].at("name")), L"b3");

    const AdvMaps& none = advMaps(masked, "none");
    // The highest id with this mask is 2, so the vector ends there and is shorter than the one for
    // glazing.
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(advNumber(none[2], "Q"), 30.0);

    // Both masks of boundary 1 land on element 1 of its group: the higher mask id stands.
    const AdvMaps& group = advMaps(masked, "Frame group");
    // Group vectors are indexed by boundary id too: the only member is boundary 1, so element 0 is
    // an empty filler.
    ASSERT_EQ(group.size(), 2u);
    EXPECT_TRUE(group[0].empty());
    EXPECT_EQ(advNumber(group[1], "Q"), 22.0);

    // A grouped boundary without masked records gives its whole advRecord.
    const AdvMaps& g0 = advMaps(masked, "G0");
    // The only member is boundary 0, so one element is enough.
    ASSERT_EQ(g0.size(), 1u);
    EXPECT_EQ(advNumber(g0[0], "Q"), 10.0);
    EXPECT_EQ(boost::any_cast<std::wstring>(g0[0].at("name")), L"b0");

    // The single frame record belongs to grouped boundary 1 and is filed under its group, so no
    // vector for that mask is made. What remains is glazing, none and the two groups.
    EXPECT_EQ(masked.count("frame"), 0u);
    EXPECT_EQ(masked.size(), 4u);
}

TEST(SimulationOutputBoundaryAdvancedTest, SecondCallReplacesOnlyBoundary)
{
    AdvFixture f;
    // The "areas" entry stands for results written by other steps, which the call must leave
    // alone.
    ParameterMap output{{"areas", ParameterMap{{"x", 1}}}};
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    // The record changes from 10 to 99 between the calls, so a stale or merged "boundary" entry
    // would show up at element 0.
    f.analysis.boundary_analysis[0] = advRecord(99.0);
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    EXPECT_EQ(output.size(), 2u);
    EXPECT_EQ(ci::iparam("x", boost::any_cast<const ParameterMap&>(output.at("areas"))), 1);
    EXPECT_EQ(advNumber(advMaps(advBoundary(output), "tf_analysis")[0], "Q"), 99.0);
}

TEST(SimulationOutputBoundaryAdvancedTest, RecordsBeyondTheConditionsGetNoName)
{
    // The record gets index 4 while the conditions end at 3, so there is no condition to take a
    // name, type or group from.
    AdvFixture f;
    f.analysis.boundary_analysis.push_back(advRecord(50.0));
    // Growing the vector keeps the four maps already filled and adds an empty one for index 4.
    f.analysis.masked_boundary_analysis.resize(5);
    f.analysis.masked_boundary_analysis[4][Material::MaskFrame] = advRecord(51.0);
    ParameterMap output;
    hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis, f.used, "flows");
    const ParameterMap& boundary = advBoundary(output);
    const AdvMaps& tf = advMaps(boundary, "tf_analysis");
    ASSERT_EQ(tf.size(), 5u);
    EXPECT_EQ(advNumber(tf[4], "Q"), 50.0);
    // The name and type are empty texts rather than missing keys, so the casts still work.
    EXPECT_EQ(boost::any_cast<std::wstring>(tf[4].at("name")), L"");
    EXPECT_EQ(boost::any_cast<std::string>(tf[4].at("type")), "");
    const auto& masked = boost::any_cast<const ParameterMap&>(boundary.at("masked_tf_analysis"));
    // With no condition there is no group, so the record goes to its mask's vector, which now
    // reaches index 4 and has five elements.
    EXPECT_EQ(advMaps(masked, "frame").size(), 5u);
    // This list follows the conditions, not the records, and so stays at four.
    EXPECT_EQ(advMaps(boundary, "boundaries_complete").size(), 4u);
}

TEST(SimulationOutputBoundaryAdvancedTest, EmptyUsedTestThrowsAndLeavesOutput)
{
    const AdvFixture f;
    ParameterMap output{{"keep", 1}};
    // Calling an empty boost::function throws bad_function_call. The checks below hold only if the
    // "boundary" entry is put into the output after the used test has been called.
    EXPECT_THROW(hc::generateOutputBoundaryAdvanced(output, *f.solver, f.analysis,
                                                    boost::function<bool(int)>(), "flows"),
                 boost::bad_function_call);
    EXPECT_EQ(output.size(), 1u);
    EXPECT_EQ(output.count("boundary"), 0u);
}

} // namespace
