// The "Output" map of a 2D run: widths, flow checks, areas and used materials, the advanced results
// and the reduction of dynamic runs. Widths and depths are hand computations on the fixtures.

#include "SimulationOutputMaps.h"
#include "SimulationOutputFixtures.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace simulation_output_fixtures;
using ci::DescriptorList;
using ci::ParameterMap;

constexpr double kOmPiSingle = 3.1415927410125732;

DescriptorList omDescriptors(const hc::SimulationOutputRun& run)
{
    DescriptorList list;
    hc::generateOutputDescriptors(list, run.mode, hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    return list;
}

ParameterMap omGenerate(const hc::SimulationOutputRun& run, DescriptorList& descriptors,
                        const ParameterMap& special = {})
{
    ParameterMap output;
    hc::generateSimulationOutput(run, special, output, descriptors);
    return output;
}

double omNumber(const ParameterMap& map, const char* key)
{
    double v = -1.0;
    EXPECT_TRUE(ci::get_param(key, map, v)) << key;
    return v;
}

const ParameterMap& omMap(const ParameterMap& map, const char* key)
{
    const ParameterMap* nested = ci::pparam(key, map);
    EXPECT_NE(nested, nullptr) << key;
    return nested ? *nested : ci::emptyParameterMap;
}

const std::vector<ParameterMap>& omList(const ParameterMap& map, const char* key)
{
    return boost::any_cast<const std::vector<ParameterMap>&>(map.at(key));
}

// A wall 0.4 m thick and 1.0 m high between adiabatic extensions 0.5 m high above and below.
OmSection omExtendedWall()
{
    OmSection s;
    s.add(rect(0, 0, 0.4, 1.0), omSolid(0.8));
    s.add(rect(0, 1.0, 0.4, 1.5), material(Material::Adiabatic, L"above"));
    s.add(rect(0, -0.5, 0.4, 0.0), material(Material::Adiabatic, L"below"));
    return s;
}

TEST(SimulationOutputMapsTest, WidthIsTheExtentAcrossTheHeatFlowWithoutAdiabaticRegions)
{
    struct Case
    {
        const char* label;
        ci::math::vec2<double> flow;
        double width;
    };
    for (const Case& c : {Case{"left_to_right", {1.0, 0.0}, 1.0}, Case{"top_to_bottom", {0.0, -1.0}, 0.4}})
    {
        OmSection section = omExtendedWall();
        hc::SimulationOutputRun run = section.run(0.4);
        run.flowDirection = c.flow;
        DescriptorList descriptors = omDescriptors(run);
        const ParameterMap output = omGenerate(run, descriptors);
        EXPECT_NEAR(omNumber(output, "width"), c.width, 1e-12) << c.label;
        EXPECT_NEAR(omNumber(output, "eqi_width"), c.width, 1e-12) << c.label;
        EXPECT_NEAR(omNumber(output, "eqo_width"), c.width, 1e-12) << c.label;
    }
}

TEST(SimulationOutputMapsTest, WidthFromTheDefaultsWithoutAutoWidth)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    run.autoWidth = false;
    run.defaultWidth = 2.0;
    run.eqiDefaultWidth = 3.0;
    run.eqoDefaultWidth = 4.0;
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    EXPECT_EQ(omNumber(output, "width"), 2.0);
    EXPECT_EQ(omNumber(output, "eqi_width"), 3.0);
    EXPECT_EQ(omNumber(output, "eqo_width"), 4.0);
}

TEST(SimulationOutputMapsTest, NoWidthForDewNorInDynamicRuns)
{
    for (const auto& [variant, dynamic] :
         {std::make_pair(std::string("dew"), false), std::make_pair(std::string("flows"), true)})
    {
        OmSection section = omExtendedWall();
        hc::SimulationOutputRun run = section.run(0.4, variant, dynamic);
        DescriptorList descriptors = omDescriptors(run);
        const ParameterMap output = omGenerate(run, descriptors);
        for (const char* key : {"width", "eqi_width", "eqo_width"})
            EXPECT_EQ(output.count(key), 0u) << variant << " " << key;
        // The areas page is left out of dynamic runs only.
        EXPECT_EQ(omMap(output, "advanced_results").count("areas"), dynamic ? 0u : 1u) << variant;
    }
}

TEST(SimulationOutputMapsTest, FlowChecksOfTheLastSteps)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    run.totalFlows = {10.0, 10.5};
    run.flowError = 0.0042;
    run.radiativeError = 0.25;
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    EXPECT_NEAR(omNumber(output, "flow_error_10211C2"), 0.5 / 10.5, 1e-15);
    // The raw imbalance of the last step: nothing corrects it.
    EXPECT_EQ(omNumber(output, "flow_error"), 0.0042);
    EXPECT_EQ(omNumber(output, "radiative_error_15099"), 0.25);
    EXPECT_EQ(ci::iparam("triangles", output), int(run.mesh->getTriangles().size()));

    // A run of one step has nothing to compare with.
    run.totalFlows = {10.0};
    DescriptorList again = omDescriptors(run);
    EXPECT_EQ(omNumber(omGenerate(run, again), "flow_error_10211C2"), 1.0);
}

TEST(SimulationOutputMapsTest, RadiativeErrorRowOnlyWithRadiativeParameters)
{
    for (const bool radiative : {false, true})
    {
        OmSection section = omExtendedWall();
        hc::SimulationOutputRun run = section.run(0.4);
        run.radiative = radiative;
        DescriptorList descriptors = omDescriptors(run);
        const ParameterMap output = omGenerate(run, descriptors);
        EXPECT_EQ(output.count("radiative_error_15099"), 1u);
        EXPECT_EQ(ci::getDescriptorByBind("radiative_error_15099", descriptors) >= 0, radiative);
    }
}

TEST(SimulationOutputMapsTest, OneMaterialUnderTwoMasksIsListedOnce)
{
    OmSection section;
    section.add(rect(0, 0, 0.2, 1), omSolid(0.8, Material::MaskFrame));
    section.add(rect(0.2, 0, 0.4, 1), omSolid(0.8, Material::MaskGlazing));
    hc::SimulationOutputRun run = section.run(0.4);
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    const ParameterMap& areas = omMap(omMap(output, "advanced_results"), "areas");
    EXPECT_EQ(omList(areas, "list").size(), 2u);
    ASSERT_EQ(omList(areas, "materials_list").size(), 1u);
    // λ 0.8 W/mK, ρ 1800 kg/m³, c 900 J/kgK; one-day period, single-precision π.
    const ParameterMap& m = omList(areas, "materials_list")[0];
    EXPECT_NEAR(omNumber(m, "p_x"), std::sqrt(0.8 * 86400.0 / (1800.0 * kOmPiSingle * 900.0)), 1e-12);
}

TEST(SimulationOutputMapsTest, HolesLeftOutOfTheAreaList)
{
    OmSection section;
    Graph::Cycle* hole = section.add(rect(0.1, 0.25, 0.3, 0.75, false), omSolid(0.5, 0, L"hole"));
    Graph::Cycle* outer = section.add(rect(0, 0, 0.4, 1), omSolid(0.8));
    section.add(rect(0.4, 0, 0.8, 1), omSolid(0.04, 0, L"insulation"));
    section.graph->addSubcycles(outer, {hole});
    hc::SimulationOutputRun run = section.run(0.8);
    // Radiative flows by region position: holes keep their place.
    auto& records = run.analysis->per_cycle_analysis;
    records.resize(section.graph->getCycles().size());
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].radiative_flow = 100.0 + double(i);
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    const auto& list = omList(omMap(omMap(output, "advanced_results"), "areas"), "list");
    ASSERT_EQ(list.size(), 2u);
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ(ci::iparam("id", list[i]), int(i) + 1);
        std::wstring name;
        ci::get_param("name", list[i], name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"brick", L"insulation"}));
    EXPECT_EQ(omNumber(list[0], "rad_Q+"), 100.0 + outer->getID());
    EXPECT_EQ(omNumber(list[1], "rad_Q+"), 100.0 + section.regions[2]->getID());
}

TEST(SimulationOutputMapsTest, PenetrationDepthPerAxis)
{
    ParameterMap m{{"conductivity_x", 1.0},
                   {"conductivity_y", 0.0},
                   {"conductivity_z", 2.0},
                   {"volumetric_mass", 1000.0},
                   {"specific_heat", 1000.0}};
    hc::addPeriodicPenetrationToMaterial(m);
    // ISO 13786: δ = sqrt(λ T / (π ρ c)); T = 86400 s.
    EXPECT_NEAR(omNumber(m, "p_x"), std::sqrt(86400.0 / (kOmPiSingle * 1.0e6)), 1e-15);
    EXPECT_EQ(omNumber(m, "p_y"), 0.0);
    EXPECT_NEAR(omNumber(m, "p_z"), std::sqrt(2.0 * 86400.0 / (kOmPiSingle * 1.0e6)), 1e-15);

    // No density: no depth; a cavity's conductivity shown as the largest double has none either.
    ParameterMap cavity{{"conductivity_x", std::numeric_limits<double>::max()},
                        {"volumetric_mass", 1.2},
                        {"specific_heat", 1000.0}};
    hc::addPeriodicPenetrationToMaterial(cavity);
    EXPECT_EQ(omNumber(cavity, "p_x"), std::numeric_limits<double>::max());
    EXPECT_EQ(omNumber(cavity, "p_y"), 0.0);
    ParameterMap light{{"conductivity_x", 1.0}, {"specific_heat", 1000.0}};
    hc::addPeriodicPenetrationToMaterial(light);
    EXPECT_EQ(omNumber(light, "p_x"), 0.0);
}

TEST(SimulationOutputMapsTest, SpecialResultsDoNotReplaceBoundaryResults)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap special{{"boundary", std::string("not mine")}, {"glaser", ParameterMap{{"x", 1}}}};
    const ParameterMap output = omGenerate(run, descriptors, special);
    const ParameterMap& advanced = omMap(output, "advanced_results");
    EXPECT_EQ(omMap(advanced, "boundary").size(), 7u);
    EXPECT_EQ(ci::iparam("x", omMap(advanced, "glaser")), 1);
    EXPECT_EQ(omMap(advanced, "static_and_dynamic_global_analysis").count("Q"), 1u);
}

TEST(SimulationOutputMapsTest, StoredObjectsAndKeys)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Graph>>(output.at("boundary_graph")), run.graph);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Mesh>>(output.at("simulation_data")), run.mesh);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Result>>(output.at("simulation_result")), run.result);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Analysis>>(output.at("simulation_analysis")), run.analysis);
    // The dictionary is held weakly, so that results do not keep the section alive.
    EXPECT_EQ(
        boost::any_cast<boost::weak_ptr<ci::DictionaryAlgorithmValidator>>(output.at("dictionary")).lock(),
        section.dictionary);
    EXPECT_EQ(boost::any_cast<std::string>(output.at("boundary_variant")), "flows");
    EXPECT_EQ(omNumber(omMap(output, "bira_parameters"), "increase"), 0.13);
    EXPECT_EQ(output.count("analysis_mode_1"), 0u);
    // The result and analysis keep their per-element data outside dynamic runs.
    EXPECT_FALSE(run.analysis->getSegmentAnalysis().empty());
}

TEST(SimulationOutputMapsTest, DynamicRunsStoreTheReducedResultAndAnalysis)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4, "flows", true);
    ASSERT_FALSE(run.analysis->getSegmentAnalysis().empty());
    const double q = run.analysis->getGlobalAnalysis().q;
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    const auto analysis = boost::any_cast<boost::shared_ptr<Analysis>>(output.at("simulation_analysis"));
    EXPECT_TRUE(analysis->getSegmentAnalysis().empty());
    EXPECT_TRUE(analysis->getCycleAnalysis().empty());
    EXPECT_EQ(analysis->getGlobalAnalysis().q, q);
    EXPECT_FALSE(analysis->getBoundaryAnalysis().empty());
    const auto result = boost::any_cast<boost::shared_ptr<Result>>(output.at("simulation_result"));
    EXPECT_TRUE(result->dx_coefficients.empty());
    EXPECT_FALSE(result->temperatures.empty());
}

TEST(SimulationOutputMapsTest, AnalysisModeOneIsMarked)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    run.analysis->made_with_mode_1 = true;
    DescriptorList descriptors = omDescriptors(run);
    const ParameterMap output = omGenerate(run, descriptors);
    bool mode1 = false;
    EXPECT_TRUE(ci::get_param("analysis_mode_1", output, mode1));
    EXPECT_TRUE(mode1);
}

TEST(SimulationOutputMapsTest, GroupsRowHiddenWithoutBoundaryGroups)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    ASSERT_FALSE(run.solver->hasNonAtomicGroups());
    DescriptorList descriptors = omDescriptors(run);
    omGenerate(run, descriptors);
    const ParameterMap* groups = ci::getDescriptorByBindPath(
        descriptors, {"advanced_results", "boundary", "groups_readable"}, std::string());
    ASSERT_NE(groups, nullptr);
    bool visible = true;
    EXPECT_TRUE(ci::get_param("visible", *groups, visible));
    EXPECT_FALSE(visible);
}

TEST(SimulationOutputMapsTest, MissingIncreasedResistanceNodeEndsAfterTheVariant)
{
    OmSection section = omExtendedWall();
    hc::SimulationOutputRun run = section.run(0.4);
    run.dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("empty");
    DescriptorList descriptors = omDescriptors(run);
    ParameterMap output;
    EXPECT_THROW(hc::generateSimulationOutput(run, {}, output, descriptors), boost::bad_weak_ptr);
    EXPECT_EQ(output.count("boundary_variant"), 1u);
    EXPECT_EQ(output.count("bira_parameters"), 0u);
}

TEST(SimulationOutputMapsTest, RegionFilterOfTheWidth)
{
    EXPECT_TRUE(hc::graphExtentsExcludeCycle(material(Material::Adiabatic)));
    EXPECT_TRUE(hc::graphExtentsExcludeCycle(material(Material::Transparent)));
    EXPECT_FALSE(hc::graphExtentsExcludeCycle(material(Material::Standard)));
    EXPECT_FALSE(hc::graphExtentsExcludeCycle(material(Material::Cavity)));
}

} // namespace
