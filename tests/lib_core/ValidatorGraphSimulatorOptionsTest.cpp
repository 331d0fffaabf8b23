// The run options that a simulation reads at its start: the quality presets, the advanced settings,
// the script's flags, the global parameters and the cavity-detection settings.

#include "ValidatorGraphSimulatorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace validator_graph_simulator_test
{
namespace
{

using Options = hc::ValidatorGraphSimulatorOptions<double>;

// The quality is stored as given, without a check, so the tables can also pass spellings that
// match no preset.
ParameterMap basic(const std::string& quality)
{
    return ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", quality}};
}

// Takes the keys by value and adds the layout name to the copy. Called without keys it gives an
// advanced layout in which every setting is missing.
ParameterMap advanced(ParameterMap keys = {})
{
    keys["__descriptor_name__"] = std::string("__advanced__");
    return keys;
}

// One table row, filled by position, so the order of the fields matters to all the tables below.
// Rows that need no special model leave out the last field.
struct OptionsCase
{
    const char* name;
    ParameterMap simulationSettings;
    ParameterMap input;
    // Called by runTable only. Tests that call read directly pass nullptr here and check the
    // returned options themselves.
    std::function<void(const Options&)> check;
    // Run before the options are read: draws the model, edits settings nodes.
    std::function<void(const Section&)> arrange = nullptr;
};

class ValidatorGraphSimulatorOptionsTest : public ::testing::Test
{
protected:
    // Builds a new section for each case, so no row sees another's model or settings. The arrange
    // step comes after the plain wall and the simulation settings, which it may add to or change,
    // and before init, which reads them.
    Options read(const OptionsCase& c)
    {
        Section section;
        section.drawWall();
        section.settings("simulation")["simulation_settings"] = c.simulationSettings;
        if (c.arrange)
            c.arrange(section);
        const auto driver = section.driver(boost::make_shared<Driver>(noCountries()));
        Options options;
        options.init(driver, c.input, section.dictionary(), section.pslgParameterNode(),
                     section.boundaryNode());
        return options;
    }

    void runTable(const std::vector<OptionsCase>& cases)
    {
        for (const OptionsCase& c : cases)
        {
            // Names the row in failure messages. The checks use non-fatal expectations, so one
            // failing row does not hide the following ones.
            SCOPED_TRACE(c.name);
            c.check(read(c));
        }
    }
};

void expectSteps(const Options& o, int steps, int refSteps)
{
    EXPECT_EQ(o.steps, steps);
    EXPECT_EQ(o.refSteps, refSteps);
}

// A region of the drawn wall becomes a cavity that exchanges heat by radiation only.
void radiativeCavity(const Section& section)
{
    // Runs as an arrange step, when read has already drawn the plain wall.
    section.drawWall(1.0, simulation_mesh_fixtures::radiationOnlyCavity());
}

TEST_F(ValidatorGraphSimulatorOptionsTest, QualityPresetsOfNormalAndRadiativeModels)
{
    // Makes a row's check from the two expected numbers. They are captured by value because the
    // check runs long after this call has returned.
    const auto steps = [](int s, int r) { return [s, r](const Options& o) { expectSteps(o, s, r); }; };
    // An unmatched quality or layout falls back to 3 and 10. Since "high" also gives 3 steps, only
    // the second number tells "High" from "high": 10 against 3. In the unknown layout the key
    // "steps" with 9 is ignored as well.
    runTable({
        {"low", basic("low"), {}, steps(1, 1)},
        {"medium", basic("medium"), {}, steps(2, 2)},
        {"high", basic("high"), {}, steps(3, 3)},
        {"very_high", basic("very_high"), {}, steps(4, 3)},
        {"radiative low", basic("low"), {}, steps(5, 2), radiativeCavity},
        {"radiative medium", basic("medium"), {}, steps(8, 2), radiativeCavity},
        {"radiative high", basic("high"), {}, steps(8, 3), radiativeCavity},
        {"radiative very_high", basic("very_high"), {}, steps(12, 3), radiativeCavity},
        {"quality of another case", basic("High"), {}, steps(3, 10)},
        {"no quality", ParameterMap{{"__descriptor_name__", std::string("__basic__")}}, {}, steps(3, 10)},
        {"unknown layout",
         ParameterMap{{"__descriptor_name__", std::string("__other__")}, {"steps", 9}},
         {},
         steps(3, 10)},
        {"no settings", ParameterMap{}, {}, steps(3, 10)},
    });
}

// Files boundary conditions in the section's dictionary as the boundary editor does, each with its
// id and name; `flowRateType` is that of the "flows" variant.
std::function<void(const Section&)> fileConditions(std::vector<std::pair<int, std::string>> conditions,
                                                   const std::string& type = "environment_air")
{
    // The conditions and the type are captured by value, as the returned function runs only when
    // read arranges the case.
    return [conditions, type](const Section& section)
    {
        for (const auto& [id, flowRateType] : conditions)
        {
            const auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>("b" + std::to_string(id),
                                                                                     DescriptorList());
            // The flow rate type is filed under "flows" alone, the default variant. A run with the
            // variant "dew" therefore finds no radiation here and keeps the normal preset.
            node->getParameterMap() = ParameterMap{
                {"id", id}, {"type", type}, {"flows", ParameterMap{{"flow_rate_type", flowRateType}}}};
            section.dictionary()->connect(node, "boundaries", "b" + std::to_string(id));
        }
    };
}

TEST_F(ValidatorGraphSimulatorOptionsTest, UsedRadiationBoundariesMakeAModelRadiative)
{
    // Each row is told apart by its preset: "high" gives 3 and 3 for a normal model but 8 and 3
    // for a radiative one, and "low" goes from 1 and 1 to 5 and 2. The enclosure row counts as
    // radiative although both its flow rate types are "none".
    const auto steps = [](int s, int r) { return [s, r](const Options& o) { expectSteps(o, s, r); }; };
    // The drawn wall carries boundaries 0 and 1.
    runTable({
        {"no radiation", basic("high"), {}, steps(3, 3), fileConditions({{0, "none"}, {1, "none"}})},
        {"blackbody on a used boundary",
         basic("high"),
         {},
         steps(8, 3),
         fileConditions({{0, "none"}, {1, "blackbody_radiation"}})},
        {"detailed radiation on a used boundary",
         basic("low"),
         {},
         steps(5, 2),
         fileConditions({{0, "detailed_radiation"}, {1, "none"}})},
        {"radiation on a boundary the graph does not carry",
         basic("high"),
         {},
         steps(3, 3),
         fileConditions({{0, "none"}, {1, "none"}, {2, "blackbody_radiation"}})},
        {"radiant enclosure",
         basic("high"),
         {},
         steps(8, 3),
         fileConditions({{1, "none"}, {0, "none"}}, "radiant_enclosure")},
        {"radiation of another variant", basic("high"),
         ParameterMap{{"boundary_variant", std::string("dew")}}, steps(3, 3),
         fileConditions({{0, "blackbody_radiation"}, {1, "none"}})},
    });
}

TEST_F(ValidatorGraphSimulatorOptionsTest, BasicLayoutKeepsTheDefaultsOfTheSolver)
{
    const Options o = read({"basic high", basic("high"), {}, nullptr});
    expectSteps(o, 3, 3);
    EXPECT_EQ(o.simulatorType, "quadratic");
    EXPECT_EQ(o.maxIterations, 10000);
    EXPECT_DOUBLE_EQ(o.maxError, 1e-4);
    // The basic layout leaves this default unscaled, unlike the advanced layout, which divides it
    // by 100.
    EXPECT_DOUBLE_EQ(o.maxTriangleError, 1e-3);
    EXPECT_DOUBLE_EQ(o.defaultEmissivity, 0.9);
    EXPECT_EQ(o.boundaryVariant, "flows");
    EXPECT_FALSE(o.dynamic);
    EXPECT_FALSE(o.discardResults);
    EXPECT_TRUE(o.autoWidth);
    EXPECT_DOUBLE_EQ(o.maxSurfaceSegmentLength, 1000.0);
}

TEST_F(ValidatorGraphSimulatorOptionsTest, AdvancedLayout)
{
    // The last row shows that radiation changes nothing in this layout: the 2 steps given are
    // kept, and the missing second number stays at the default 10 instead of a radiative preset's
    // 2 or 3.
    runTable({
        {"all keys",
         advanced(ParameterMap{{"steps", 8},
                               {"ref_steps", 6},
                               {"simulator_type", std::string("linear")},
                               {"max_iterations", 500},
                               {"max_error", 1e-6},
                               {"max_triangle_error", 5.0},
                               {"max_surface_segment_length", 0.01},
                               {"high_quality_mesh", true},
                               {"merge_volumes_by_material", true}}),
         {},
         [](const Options& o)
         {
             expectSteps(o, 8, 6);
             EXPECT_EQ(o.simulatorType, "linear");
             EXPECT_EQ(o.maxIterations, 500);
             EXPECT_DOUBLE_EQ(o.maxError, 1e-6);
             // The triangle error is given in percent: 5.0 / 100 = 0.05. The maximum error above
             // is taken as it is.
             EXPECT_DOUBLE_EQ(o.maxTriangleError, 0.05);
             EXPECT_DOUBLE_EQ(o.maxSurfaceSegmentLength, 0.01);
             EXPECT_TRUE(o.highQualityMesh);
             EXPECT_TRUE(o.mergeVolumesByMaterial);
         }},
        {"no keys",
         advanced(),
         {},
         [](const Options& o)
         {
             expectSteps(o, 3, 10);
             // With the key missing, the default 1e-3 goes through the same division: 1e-3 / 100 =
             // 1e-5.
             EXPECT_DOUBLE_EQ(o.maxTriangleError, 1e-5) << "the default is taken as percent too";
             EXPECT_EQ(o.maxIterations, 10000);
         }},
        {"radiative model ignores the presets",
         advanced(ParameterMap{{"steps", 2}}),
         {},
         [](const Options& o) { expectSteps(o, 2, 10); },
         radiativeCavity},
    });
}

TEST_F(ValidatorGraphSimulatorOptionsTest, ScriptFlags)
{
    // When both flags are set, dynamic wins and the other reads as false. A flag held as a string
    // is not converted and raises nothing; it keeps its default of false.
    runTable({
        {"dynamic and static for dynamic", basic("high"),
         ParameterMap{{"dynamic", true}, {"static_for_dynamic", true}},
         [](const Options& o)
         {
             EXPECT_TRUE(o.dynamic);
             EXPECT_FALSE(o.staticForDynamic);
         }},
        {"static for dynamic", basic("high"), ParameterMap{{"static_for_dynamic", true}},
         [](const Options& o)
         {
             EXPECT_FALSE(o.dynamic);
             EXPECT_TRUE(o.staticForDynamic);
         }},
        {"variant, offset, discard", basic("high"),
         ParameterMap{{"boundary_variant", std::string("dew")},
                      {"offset_simulation", true},
                      {"discard_results", true}},
         [](const Options& o)
         {
             EXPECT_EQ(o.boundaryVariant, "dew");
             EXPECT_TRUE(o.offsetSimulation);
             EXPECT_TRUE(o.discardResults);
         }},
        {"flag of another type", basic("high"), ParameterMap{{"dynamic", std::string("yes")}},
         [](const Options& o) { EXPECT_FALSE(o.dynamic); }},
    });
}

TEST_F(ValidatorGraphSimulatorOptionsTest, GravityAndCavityFlowDirections)
{
    const auto global = [](ParameterMap keys) { return ParameterMap{{"global_parameters", keys}}; };
    const auto directions = [](int gravity, int cavities)
    {
        return [gravity, cavities](const Options& o)
        {
            EXPECT_EQ(o.gravityDirection, gravity);
            EXPECT_EQ(o.cavitiesDefaultFlowDirection, cavities);
        };
    };
    // A missing key and -1 are different cases: missing gives 0 and 5, while -1 leaves the initial
    // 3 and 1. Gravity is stored as given, but the cavity direction is mapped, 0 to 1 and 3 to 4.
    // Some results equal the initial values, so gravity 2 and cavity direction 3 are the rows that
    // prove the keys are read.
    runTable({
        {"missing", basic("high"), global({}), directions(0, 5)},
        {"no global parameters", basic("high"), {}, directions(0, 5)},
        {"-1 keeps the initial values", basic("high"),
         global({{"gravity_direction", -1}, {"cavities_default_flow_direction", -1}}), directions(3, 1)},
        {"3", basic("high"), global({{"gravity_direction", 3}, {"cavities_default_flow_direction", 3}}),
         directions(3, 4)},
        {"horizontal", basic("high"),
         global({{"gravity_direction", 2}, {"cavities_default_flow_direction", 0}}), directions(2, 1)},
    });
}

TEST_F(ValidatorGraphSimulatorOptionsTest, FlowDirectionHint)
{
    struct Hint
    {
        const char* name;
        ParameterMap global;
        int hint;
        Vec direction;
    };
    // The stored hint does not determine the direction. A missing key stores 0 yet keeps the
    // default (1, 0), whereas an explicit 0 gives (0, -1). The values -1 and 7 are stored
    // unchanged and also keep the default direction.
    const std::vector<Hint> hints = {
        {"missing", {}, 0, Vec(1, 0)},
        {"-1", {{"flow_direction_hint", -1}}, -1, Vec(1, 0)},
        {"top to bottom", {{"flow_direction_hint", 0}}, 0, Vec(0, -1)},
        {"bottom to top", {{"flow_direction_hint", 1}}, 1, Vec(0, 1)},
        {"right to left", {{"flow_direction_hint", 2}}, 2, Vec(-1, 0)},
        {"left to right", {{"flow_direction_hint", 3}}, 3, Vec(1, 0)},
        {"out of range", {{"flow_direction_hint", 7}}, 7, Vec(1, 0)},
    };
    for (const Hint& h : hints)
    {
        const Options o =
            read({h.name, basic("high"), ParameterMap{{"global_parameters", h.global}}, nullptr});
        EXPECT_EQ(o.flowDirectionHint, h.hint) << h.name;
        EXPECT_EQ(o.flowDirection.x, h.direction.x) << h.name;
        EXPECT_EQ(o.flowDirection.y, h.direction.y) << h.name;
    }
}

TEST_F(ValidatorGraphSimulatorOptionsTest, CavityDetectionSettings)
{
    // The row's map replaces the node's whole map, so keys that a row leaves out are really absent
    // when the options are read.
    const auto pslg = [](ParameterMap map)
    {
        return [map](const Section& section)
        {
            const auto node =
                boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(section.pslgParameterNode());
            // A failed assertion leaves only this lambda; read still goes on to init, so the row's
            // own check runs too.
            ASSERT_TRUE(node);
            node->getParameterMap() = map;
        };
    };
    const auto transmissions = [](int analysis, int mesh, int gas)
    {
        return [analysis, mesh, gas](const Options& o)
        {
            EXPECT_EQ(o.analysisDefaultHt, analysis);
            EXPECT_EQ(o.meshDefaultHt, mesh);
            EXPECT_EQ(o.gasHt, gas);
        };
    };
    // The first two numbers move together with "default_ht": 2 without it, 4 for radiation, 3 for
    // the isotropic variant. The third depends only on "anisotropic_gas" at the top level of the
    // map: 3 when false, 2 when absent.
    runTable({
        {"no cavity detection map", basic("high"), {}, transmissions(2, 2, 2), pslg({})},
        {"radiation, isotropic gas",
         basic("high"),
         {},
         transmissions(4, 4, 3),
         pslg({{"cavity_detection", ParameterMap{{"default_ht", std::string("radiation")}}},
               {"anisotropic_gas", false}})},
        {"isotropic convection and radiation",
         basic("high"),
         {},
         transmissions(3, 3, 2),
         pslg({{"cavity_detection",
                ParameterMap{{"default_ht", std::string("isotropic_convection_radiation")}}}})},
        {"gas flag inside the cavity map is not read",
         basic("high"),
         {},
         transmissions(2, 2, 2),
         pslg({{"cavity_detection", ParameterMap{{"anisotropic_gas", false}}}})},
    });
}

TEST_F(ValidatorGraphSimulatorOptionsTest, FlowsSettings)
{
    const Options o = read({"flows",
                            basic("high"),
                            {},
                            nullptr,
                            [](const Section& section)
                            {
                                // These keys sit beside "simulation_settings" in the same node, so
                                // the preset written by read remains. The three widths all differ,
                                // which would expose a mix-up between them, and auto_width is set
                                // against its default of true.
                                section.settings("simulation")["flows"] =
                                    ParameterMap{{"auto_width", false},
                                                 {"default_width", 0.2},
                                                 {"eqi_default_width", 0.3},
                                                 {"eqo_default_width", 0.4}};
                            }});
    EXPECT_FALSE(o.autoWidth);
    EXPECT_DOUBLE_EQ(o.defaultWidth, 0.2);
    EXPECT_DOUBLE_EQ(o.eqiDefaultWidth, 0.3);
    EXPECT_DOUBLE_EQ(o.eqoDefaultWidth, 0.4);
}

// A driver whose models need a single step (as a derived driver may declare).
class SingleStepDriver : public Driver
{
public:
    using Driver::Driver;
    bool needMultipleSteps() const override { return false; }
};

TEST_F(ValidatorGraphSimulatorOptionsTest, SingleStepDriversRunOneStepOfThePreset)
{
    // Set up by hand because read always creates the plain Driver.
    Section section;
    section.drawWall();
    section.settings("simulation")["simulation_settings"] = basic("very_high");
    const auto driver = section.driver(boost::make_shared<SingleStepDriver>(noCountries()));
    Options o;
    o.init(driver, {}, section.dictionary(), section.pslgParameterNode(), section.boundaryNode());
    // The preset "very_high" alone would give 4 and 3: a single-step driver cuts the first number
    // to 1 and leaves the second.
    expectSteps(o, 1, 3);
}

TEST_F(ValidatorGraphSimulatorOptionsTest, TheBaseRecordKnowsNoRadiation)
{
    const hc::ValidatorGraphSimulatorOptionsBase<double> base;
    // All three start as true, so a call that left its arguments untouched would fail the checks.
    bool cavities = true, only = true, boundaries = true;
    base.getRadiativeCavities(cavities, only, boundaries);
    EXPECT_FALSE(cavities);
    EXPECT_FALSE(only);
    EXPECT_FALSE(boundaries);
}

TEST_F(ValidatorGraphSimulatorOptionsTest, MissingSimulationSettingsNodeFails)
{
    Section section;
    // Removes the settings node itself. An existing node with empty settings falls back to
    // defaults, as the "no settings" row shows, but without the node init throws.
    section.dictionary()->disconnect("algorithm_parameters", "simulation");
    const auto driver = section.driver(boost::make_shared<Driver>(noCountries()));
    Options o;
    EXPECT_THROW(
        o.init(driver, {}, section.dictionary(), section.pslgParameterNode(), section.boundaryNode()),
        boost::bad_weak_ptr);
}

} // namespace
} // namespace validator_graph_simulator_test
