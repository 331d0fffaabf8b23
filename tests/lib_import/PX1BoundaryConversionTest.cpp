// The boundary conditions of a PX1 project, built in code: the environments
// as boundary conditions of the current model, the section-wide maps and
// the boundary-step settings written by the import step into a section
// built by the validator graph, and the legacy border lines' environments
// carried over to the arches of a boundary graph built by hand.

#include "ImportSection.h"
#include "PX1ArchiveWriter.h"

#include "Graph2DBoundaryGUIManagerInst.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/BoundaryConversion.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidatorImpl.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"
#include "parameter/Parameters.h"
#include "project_data.h"
#include "project_data_archive.h"
#include "px1_import.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace px1_boundary_conversion_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using ci::heat_conduction_2d::Material;
using import_section::Section;
using Point = ci::math::vec2<double>;
using Project = project_data_d;
using LegacyAreas = Project::AreasDocument;
namespace conversion = ci::geometry::px1_boundary_conversion;

// The result of get_param is ignored, so a read that fails is not reported here. It shows up in
// the caller's comparison, which then sees the string as it was left, empty to begin with.
std::string text(const char* key, const ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// Returns a reference into the map passed in, or to one shared empty map when there is no "flows"
// entry. The caller must keep the boundary alive while it uses the result, so the tests store a
// converted boundary in a local first instead of passing the temporary straight in.
const ParameterMap& flowsOf(const ParameterMap& boundary)
{
    static const ParameterMap none;
    const ParameterMap* flows = ci::pparam("flows", boundary);
    return flows != nullptr ? *flows : none;
}

// A fresh copy on each call, so a test may compare against the defaults without another test's
// edits showing in them.
ParameterMap defaultBoundary()
{
    ParameterMap map;
    Boundary::makeDefault(map);
    return map;
}

// Hands the conversion the default boundary as its starting point. A key the environment leaves
// out, or whose value has no counterpart, can then be checked against those defaults. The project
// map matters only for the values an environment takes from the project, such as the climatic
// zone.
ParameterMap converted(const ParameterMap& environment, const ParameterMap& project = {})
{
    return conversion::convertedEnvironment(environment, project, defaultBoundary());
}

// Builds a new manager over the section's own boundary validator at (0, 0, 0) on each call. The
// tests use one to prepare the section before the import step and another to read the result
// afterwards, so what they see has to be stored in the section and not in a manager.
boost::shared_ptr<ci::geometry::BoundaryGUIManager> boundaryEditor(const Section& section)
{
    return boost::make_shared<ci::geometry::BoundaryGUIManager>(
        boost::shared_ptr<ci::UnitsManager>(),
        import_section::holder(section.graph->getBoundaryValidator(0, 0, 0)),
        validator_graph_test::dictionaryOf(*section.graph), defaultBoundary(),
        Boundary::getParamDescriptors(), Boundary::getCouplingParamDescriptors(),
        Boundary::getGroupingParamDescriptors(), 20);
}

// Returns a copy of the step's parameters as they are at the time of the call, so it has to be
// called after the import step has run.
ParameterMap stepSettings(const Section& section, const char* step)
{
    return validator_graph_test::slot(*section.graph, "algorithm_parameters", step)->getParameterMap();
}

// Each row sets a single legacy key, converts it alone and looks up the outcome under one or more
// current keys. For example, temperature_by "custom" must give "per_month" both as
// air_temperature_type and as temperature_type. Rows with a null result hold legacy words that
// must leave the value as if the key had not been set.
TEST(PX1BoundaryConversionTest, EnvironmentKindsFollowTheirTables)
{
    struct Case
    {
        const char* key;
        const char* legacy;
        const char* current; // null: the default boundary's value stays
        // The current keys that one legacy key feeds. The temperature kind goes to two of them,
        // since the air temperature and the fixed temperature each have their own kind.
        std::vector<const char*> currentKeys;
    };
    const std::vector<const char*> temperatureKeys{"air_temperature_type", "temperature_type"};
    const std::vector<const char*> typeKey{"type"};
    const std::vector<const char*> humidityKey{"humidity_type"};
    const Case cases[] = {
        {"type", "internal_air", "environment_air", typeKey},
        {"type", "external_air", "environment_air", typeKey},
        {"type", "internal_fixed_temperature", "fixed_temperature", typeKey},
        {"type", "external_fixed_temperature", "fixed_temperature", typeKey},
        {"type", "adiabatic", nullptr, typeKey},
        {"temperature_by", "fixed", "fixed", temperatureKeys},
        {"temperature_by", "climatic_zone", "climatic_zone", temperatureKeys},
        {"temperature_by", "houses", "houses", temperatureKeys},
        {"temperature_by", "custom", "per_month", temperatureKeys},
        {"temperature_by", "ie_proportional", "int_ext_prop", temperatureKeys},
        {"temperature_by", "e_proportional", "ext_prop", temperatureKeys},
        {"temperature_by", "by_the_sea", nullptr, temperatureKeys},
        {"humidity_by", "fixed", "fixed", humidityKey},
        {"humidity_by", "climatic_zone", "climatic_zone", humidityKey},
        {"humidity_by", "custom", "per_month", humidityKey},
        {"humidity_by", "storages", "storages", humidityKey},
        {"humidity_by", "stores", "stores_offices", humidityKey},
        {"humidity_by", "lohouses", "low_populated_houses", humidityKey},
        {"humidity_by", "hihouses", "highly_populated_houses", humidityKey},
        {"humidity_by", "special", "special_buildings", humidityKey},
        {"humidity_by", "damp", nullptr, humidityKey},
    };
    // The conversion of an empty environment is the yardstick for the null rows: humidity_by
    // "damp" has to give the same humidity_type as no humidity_by at all.
    const ParameterMap defaults = converted({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.legacy);
        ParameterMap environment;
        ci::set_param(c.key, environment, std::string(c.legacy));
        const ParameterMap boundary = converted(environment);
        for (const char* key : c.currentKeys)
        {
            // The type stays at the top level; the others are kinds of each
            // variant.
            const ParameterMap& holder = std::string(key) == "type" ? boundary : flowsOf(boundary);
            // Chosen by the same test as the holder above, so that value and default are read from
            // the same level of their maps.
            const ParameterMap& expected = std::string(key) == "type" ? defaults : flowsOf(defaults);
            EXPECT_EQ(text(key, holder), c.current != nullptr ? c.current : text(key, expected)) << key;
        }
    }
    // A type of another value type counts as missing.
    ParameterMap numericType;
    // Stores an int where a string is expected. The result is compared with the default boundary
    // itself, not with a converted one, so the type must come through the conversion unchanged.
    ci::set_param("type", numericType, 3);
    EXPECT_EQ(text("type", converted(numericType)), text("type", defaultBoundary()));
}

// Most inputs are binary fractions such as 21.5, 0.75 and 0.125, which survive the step from float
// to double unchanged, so EXPECT_EQ can compare them exactly. One legacy value may land under
// several keys: fixed_temperature 21.5 is expected as air_temperature and as temperature in the
// flows, and again as air_temperature in the dew and mould variants.
TEST(PX1BoundaryConversionTest, EnvironmentValuesAreConvertedIntoEveryVariant)
{
    ParameterMap environment;
    ci::set_param("fixed_temperature", environment, 21.5f);
    ci::set_param("ie_proportion", environment, 0.75f);
    ci::set_param("custom_temperature", environment, std::vector<float>{1, 2, 3});
    ci::set_param("custom_heating", environment, std::vector<int>{0, 1});
    ci::set_param("psi_surface_resistance", environment, 0.125f);
    ci::set_param("cond_surface_resistance", environment, 0.25f);
    ci::set_param("fixed_humidity", environment, 70.0f);
    ci::set_param("custom_humidity", environment, std::vector<float>{50, 25});
    ci::set_param("phi_sat", environment, 80.0f);
    ci::set_param("color", environment, ci::math::vec4<float>(0.25f, 0.5f, 0.75f, 1));
    ParameterMap project;
    // The zone number is expected as the city index, next to a country index of 0, under each of
    // the three climatic prefixes. Zone 7 with altitude 230 gives humidity_climatic_country 0,
    // humidity_climatic_city 7 and humidity_climatic_altitude 230, and likewise for the two
    // temperatures.
    ci::set_param("climatic_zone", project, 7);
    ci::set_param("local_altitude", project, 230.0f);
    const ParameterMap boundary = converted(environment, project);

    const ParameterMap& flows = flowsOf(boundary);
    EXPECT_EQ(ci::dparam("air_temperature", flows), 21.5);
    EXPECT_EQ(ci::dparam("temperature", flows), 21.5);
    EXPECT_EQ(ci::dparam("air_temperature_factor", flows), 0.75);
    EXPECT_EQ(ci::dparam("temperature_factor", flows), 0.75);
    EXPECT_EQ(ci::dparam("surface_resistance", flows), 0.125);
    // Per cent become fractions.
    EXPECT_DOUBLE_EQ(ci::dparam("humidity", flows), 0.7);
    // 80 / 100 has no exact binary form, hence the comparison within a few units in the last
    // place. That is still strict enough to need a division in double: a quotient rounded to float
    // would be off by about 1e-8 and fail.
    EXPECT_DOUBLE_EQ(ci::dparam("phi_sat", flows), 0.8);
    std::vector<float> humidities;
    ASSERT_TRUE(ci::get_param("humidity_per_month", flows, humidities));
    // The monthly values are stored as floats. 50 and 25 per cent become 0.5 and 0.25, which are
    // exact, so the vectors can be compared directly. The two entries given stay two; the list is
    // not filled up to twelve.
    EXPECT_EQ(humidities, (std::vector<float>{0.5f, 0.25f}));
    std::vector<float> temperatures;
    ASSERT_TRUE(ci::get_param("temperature_per_month", flows, temperatures));
    EXPECT_EQ(temperatures, (std::vector<float>{1, 2, 3}));
    std::vector<int> houses;
    ASSERT_TRUE(ci::get_param("air_temperature_houses", flows, houses));
    EXPECT_EQ(houses, (std::vector<int>{0, 1}));
    for (const char* prefix : {"air_temperature", "temperature", "humidity"})
    {
        const std::string p(prefix);
        EXPECT_EQ(ci::iparam((p + "_climatic_country").c_str(), flows), 0) << prefix;
        EXPECT_EQ(ci::iparam((p + "_climatic_city").c_str(), flows), 7) << prefix;
        EXPECT_EQ(ci::fparam((p + "_climatic_altitude").c_str(), flows), 230.0f) << prefix;
    }
    // Dew and mould take the condensation resistance; dew saturates at 1.
    for (const char* variant : {"dew", "mold"})
    {
        // The dereference relies on both variants being present in a converted boundary; a missing
        // one would end the run here instead of failing an expectation.
        const ParameterMap& map = *ci::pparam(variant, boundary);
        EXPECT_EQ(ci::dparam("surface_resistance", map), 0.25) << variant;
        EXPECT_EQ(ci::dparam("air_temperature", map), 21.5) << variant;
    }
    EXPECT_EQ(ci::dparam("phi_sat", *ci::pparam("dew", boundary)), 1.0);
    // The mould variant names the dew variant as its base, so renaming one of them has to be
    // followed in the other.
    EXPECT_EQ(text("base", *ci::pparam("mold", boundary)), "dew");
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("color", boundary, colour));
    EXPECT_EQ(colour.y, 0.5f);
    // The variants are built from the flat keys, not nested in each other.
    for (const char* variant : {"flows", "dew", "mold"})
        EXPECT_EQ(ci::pparam(variant, flows), nullptr) << variant;

    // Missing values take the legacy defaults.
    const ParameterMap empty = converted({});
    const ParameterMap& emptyFlows = flowsOf(empty);
    EXPECT_EQ(ci::dparam("phi_sat", emptyFlows), 1.0);
    EXPECT_EQ(ci::dparam("humidity", emptyFlows), 0.0);
    EXPECT_EQ(ci::dparam("air_temperature", emptyFlows), 0.0);
    // The vector still holds the two values read earlier, so the ASSERT matters: without a
    // successful read the next line would compare old data. A missing monthly list is expected as
    // twelve zeros, one for each month.
    ASSERT_TRUE(ci::get_param("humidity_per_month", emptyFlows, humidities));
    EXPECT_EQ(humidities, std::vector<float>(12, 0.0f));
    ASSERT_TRUE(ci::get_param("color", empty, colour));
    // A missing colour comes out with a fourth component of 0, whereas the colour set above has 1
    // there.
    EXPECT_EQ(colour.w, 0.0f);
}

// One project map per row goes through the timing, grouping and increased-resistance conversions
// in turn, while the cavity model is passed as a plain number because its function takes no map.
// The rows expect model 0 to give the 10077 entry, 2 the 6946 entry, and 1 and 7 an empty map.
TEST(PX1BoundaryConversionTest, ProjectSettingsFillTheSectionWideMaps)
{
    struct Case
    {
        const char* what;
        ParameterMap project;
        // The month is kept as text: a simulation_month of 5 is expected as "5", and a project
        // without one as "-1".
        std::string month;
        bool groupedByTemperature;
        int cavityModel;
        const char* cavity; // null: an empty map
        bool increasedActive;
        // An index of -1 stands for a setting the project does not have. The increase is active
        // only when both are set, and 0 counts as set: 3 with 0 is active, 3 with -1 is not. The
        // side that is present is still passed on when the increase is inactive.
        int toIncrease, increased;
    };
    const Case cases[] = {
        {"nothing set", {}, "-1", false, 1, nullptr, false, -1, -1},
        {"month 5, grouped, 10077",
         {{"simulation_month", 5}, {"group_environments_by_temperature", true}},
         "5",
         true,
         0,
         "uni_en_10077_2_unventilated",
         false,
         -1,
         -1},
        {"increase with one side missing",
         {{"boundary_condition_to_increase", 3}},
         "-1",
         false,
         2,
         "en_iso_6946",
         false,
         3,
         -1},
        {"increase",
         {{"boundary_condition_to_increase", 3}, {"boundary_condition_to_apply_increased", 0}},
         "-1",
         false,
         7,
         nullptr,
         true,
         3,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The extra key shows that the conversion adds its "timing" entry to the map it is given
        // and does not replace the map.
        ParameterMap timing{{"kept", 1}};
        conversion::convertTiming(c.project, timing);
        const ParameterMap& monthly = *ci::pparam("timing", timing);
        EXPECT_EQ(text("__descriptor_name__", monthly), "__monthly__");
        EXPECT_EQ(text("month", monthly), c.month);
        EXPECT_EQ(ci::iparam("kept", timing), 1);

        // Starts from the opposite of what is expected for connected_only, so the check below
        // proves that the conversion writes it. It must become true even in the row with no
        // settings, while group_by changes only in the grouped row.
        ParameterMap grouping{{"group_by", std::string("none")}, {"connected_only", false}};
        conversion::convertGrouping(c.project, grouping);
        EXPECT_EQ(text("group_by", grouping), c.groupedByTemperature ? "temperature" : "none");
        EXPECT_TRUE(ci::bparam("connected_only", grouping));

        const ParameterMap cavity = conversion::cavityDetection(c.cavityModel);
        if (c.cavity == nullptr)
            EXPECT_TRUE(cavity.empty());
        else
        {
            // The size is checked too, so the map holds the descriptor name and nothing else.
            EXPECT_EQ(cavity.size(), 1u);
            EXPECT_EQ(text("__descriptor_name__", cavity), c.cavity);
        }

        const auto increased = conversion::increasedResistance(c.project);
        EXPECT_EQ(increased.active, c.increasedActive);
        EXPECT_EQ(increased.boundaryToIncrease, c.toIncrease);
        EXPECT_EQ(increased.increasedBoundary, c.increased);
    }
}

// A project with the given environments and condensation checks.
std::unique_ptr<Project> projectWith(std::vector<ParameterMap> environments, std::vector<ParameterMap> checks)
{
    auto project = std::make_unique<Project>();
    // These settings are the same for each test that uses the helper. They reappear in the
    // expectations further down: month "2", resistance increased from boundary 1 to boundary 2,
    // and with cavity model 2 the 6946 entry. Changing one here means changing it there as well.
    project->parameters =
        ParameterMap{{"boundary_conditions", environments}, {"condensation_checks", checks},
                     {"ie_consensation_check", 1},          {"simulation_month", 2},
                     {"boundary_condition_to_increase", 1}, {"boundary_condition_to_apply_increased", 2}};
    project->boundingAreas.cavityModel = 2;
    return project;
}

ParameterMap named(const wchar_t* name, const char* type)
{
    // The name is a wide string and the type a narrow one, matching the types the tests use when
    // they read the two keys back.
    return ParameterMap{{"name", std::wstring(name)}, {"type", std::string(type)}};
}

// The section starts with four boundaries and the project has three environments. Had the step
// added to the old ones there would be seven, and had it only overwritten them by position "old 3"
// would remain; the count of three rules out both.
TEST(PX1BoundaryConversionTest, EnvironmentsReplaceTheSectionsBoundaries)
{
    const Section section;
    {
        // The block ends this manager's life before the import step runs, so the check afterwards
        // works with a manager built from the section's new state.
        const auto editor = boundaryEditor(section);
        // Clears whatever the section begins with, so that exactly the four named boundaries are
        // there before the import.
        editor->removeAllBoundaries();
        for (const wchar_t* name : {L"old 0", L"old 1", L"old 2", L"old 3"})
            editor->addBoundary(name);
    }
    const auto project =
        projectWith({named(L"Outside", "external_air"), named(L"Inside", "internal_air"),
                     named(L"Ground", "external_fixed_temperature")},
                    {ParameterMap{{"internal_condition", 1}, {"external_condition", 0}}, ParameterMap{}});
    section.px1Node()->generateBoundary(*project);

    const auto editor = boundaryEditor(section);
    ASSERT_EQ(editor->getNumBoundaries(), 3);
    const wchar_t* names[] = {L"Outside", L"Inside", L"Ground"};
    const char* types[] = {"environment_air", "environment_air", "fixed_temperature"};
    for (int id = 0; id < 3; ++id)
    {
        const ParameterMap& boundary = editor->getBoundary(id);
        // The id of a boundary must equal the position of its environment in the project.
        // Condensation checks, increased resistance and border lines refer to environments by that
        // position, and their numbers are carried over as they are.
        EXPECT_EQ(ci::iparam("id", boundary), id);
        std::wstring name;
        ci::get_param("name", boundary, name);
        EXPECT_EQ(name, names[id]);
        EXPECT_EQ(text("type", boundary), types[id]);
        EXPECT_NE(ci::pparam("dew", boundary), nullptr);
    }

    std::vector<ParameterMap> couples;
    ASSERT_TRUE(ci::get_param("couples", editor->getBoundaryCoupling(), couples));
    // One couple for each check, in the order of the checks. No environment here has a humidity
    // class, so no further couple is added to the two.
    ASSERT_EQ(couples.size(), 2u);
    EXPECT_EQ(ci::iparam("internal_id", couples[0]), 1);
    EXPECT_EQ(ci::iparam("external_id", couples[0]), 0);
    // A check without indices couples boundary 0 with itself.
    EXPECT_EQ(ci::iparam("internal_id", couples[1]), 0);
    EXPECT_EQ(ci::iparam("int_ext_couple", editor->getBoundaryCoupling()), 1);
    EXPECT_TRUE(ci::bparam("connected_only", editor->getBoundaryGrouping()));
    EXPECT_EQ(text("month", *ci::pparam("timing", editor->getBoundaryTiming())), "2");

    // The cavity detection and the increased resistance are not part of the boundary manager's
    // data. The step writes them into the settings of two separate algorithm steps, so they are
    // read from there.
    const ParameterMap pslg = stepSettings(section, "pslg_boundary");
    EXPECT_EQ(text("__descriptor_name__", *ci::pparam("cavity_detection", pslg)), "en_iso_6946");
    const ParameterMap increased = stepSettings(section, "boundary_increased_resistance");
    EXPECT_TRUE(ci::bparam("active", increased));
    EXPECT_EQ(ci::iparam("boundary_to_increase", increased), 1);
    EXPECT_EQ(ci::iparam("increased_boundary", increased), 2);
}

// The check names environments 4 and 3 although the project has none. The couple must still come
// through as 4 and 3, so couples are carried over without being matched against the list of
// boundaries.
TEST(PX1BoundaryConversionTest, NoEnvironmentsLeaveNoBoundaryButTheCouplesStay)
{
    const Section section;
    boundaryEditor(section)->addBoundary(L"old");
    const auto project =
        projectWith({}, {ParameterMap{{"internal_condition", 4}, {"external_condition", 3}}});
    section.px1Node()->generateBoundary(*project);

    const auto editor = boundaryEditor(section);
    EXPECT_EQ(editor->getNumBoundaries(), 0);
    std::vector<ParameterMap> couples;
    ASSERT_TRUE(ci::get_param("couples", editor->getBoundaryCoupling(), couples));
    ASSERT_EQ(couples.size(), 1u);
    EXPECT_EQ(ci::iparam("internal_id", couples[0]), 4);
    EXPECT_EQ(ci::iparam("external_id", couples[0]), 3);
}

// --- humidity classes ---

ParameterMap legacyAir(const wchar_t* name, const char* type, float temperature, const char* humidityBy,
                       float humidity)
{
    // fixed_humidity is stored even when humidity_by names a class such as "storages"; the kind
    // alone decides whether the number counts.
    return ParameterMap{{"name", std::wstring(name)},         {"type", std::string(type)},
                        {"temperature_by", std::string("fixed")}, {"fixed_temperature", temperature},
                        {"humidity_by", std::string(humidityBy)}, {"fixed_humidity", humidity}};
}

// Gives the couples as (internal, external) pairs in their stored order, so a row can be compared
// in one go. A coupling without couples gives an empty list.
std::vector<std::pair<int, int>> couplesOf(const ParameterMap& coupling)
{
    std::vector<ParameterMap> couples;
    ci::get_param("couples", coupling, couples);
    std::vector<std::pair<int, int>> pairs;
    for (const ParameterMap& couple : couples)
        pairs.emplace_back(ci::iparam("internal_id", couple), ci::iparam("external_id", couple));
    return pairs;
}

// Only an internal environment with a humidity class gets a couple of its own. External air is
// preferred wherever it stands: with ground, inside, outside the couple is (1, 2), passing over
// the ground at 0. A fixed external temperature serves when there is no external air, so inside,
// ground gives (0, 1). Without an external environment there is no couple. Two classes may share
// one partner, as in (0, 1) and (2, 1).
TEST(PX1BoundaryConversionTest, AnInternalEnvironmentOfAHumidityClassIsCoupledWithTheFirstExternalOne)
{
    const ParameterMap inside = legacyAir(L"Inside", "internal_air", 20.0f, "storages", 0.0f);
    const ParameterMap insideFixed = legacyAir(L"Inside", "internal_air", 20.0f, "fixed", 50.0f);
    const ParameterMap outside = legacyAir(L"Outside", "external_air", 0.0f, "fixed", 90.0f);
    const ParameterMap ground = legacyAir(L"Ground", "external_fixed_temperature", 10.0f, "fixed", 0.0f);
    // Pairs the inside with the ground at 2, not with the outside at 1 that the conversion would
    // pick by itself. The row using it therefore shows that an existing check is kept and that no
    // second couple (0, 1) is added beside it.
    const ParameterMap check{{"internal_condition", 0}, {"external_condition", 2}};
    const struct
    {
        const char* what;
        std::vector<ParameterMap> environments;
        std::vector<ParameterMap> checks;
        std::vector<std::pair<int, int>> couples;
    } cases[] = {
        {"a class and no check", {inside, outside, ground}, {}, {{0, 1}}},
        {"external air before a fixed temperature", {ground, inside, outside}, {}, {{1, 2}}},
        {"only a fixed external temperature", {inside, ground}, {}, {{0, 1}}},
        {"a class its check pairs already", {inside, outside, ground}, {check}, {{0, 2}}},
        {"a fixed humidity", {insideFixed, outside, ground}, {}, {}},
        {"no external environment", {inside, legacyAir(L"Room", "internal_air", 18.0f, "fixed", 50.0f)}, {}, {}},
        {"two classes", {inside, outside, legacyAir(L"Hall", "internal_air", 18.0f, "hihouses", 0.0f)}, {},
         {{0, 1}, {2, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A key the conversion has no business with, put in beforehand to see that it survives.
        ParameterMap coupling{{"third_env_heated", true}};
        conversion::convertCoupling(ParameterMap{{"boundary_conditions", c.environments},
                                                 {"condensation_checks", c.checks}},
                                    coupling);
        EXPECT_EQ(couplesOf(coupling), c.couples);
        EXPECT_TRUE(ci::bparam("third_env_heated", coupling)) << "the other keys stay";
    }
}

// The coupling made is one the boundary solver prepares the class from: three environments (so no
// pairing of two groups helps), the internal one of humidity class 1 of EN ISO 13788, whose
// moisture excess is 270 Pa at an external 0 °C: φ = (0.9 × 610.5 Pa + 270 Pa) / psat(20 °C),
// with psat(20 °C) = 2336.95 Pa (the standard's Magnus form).
TEST(PX1BoundaryConversionTest, TheConvertedClassTakesItsHumidityFromTheCoupledExternalEnvironment)
{
    namespace hc = ci::heat_conduction_2d;
    // The position in this list is the number the coupling refers to: 0 is the inside, 1 the
    // outside and 2 the ground.
    const std::vector<ParameterMap> environments{
        legacyAir(L"Inside", "internal_air", 20.0f, "storages", 0.0f),
        legacyAir(L"Outside", "external_air", 0.0f, "fixed", 90.0f),
        legacyAir(L"Ground", "external_fixed_temperature", 10.0f, "fixed", 0.0f)};
    std::vector<ParameterMap> boundaries;
    for (std::size_t i = 0; i < environments.size(); ++i)
    {
        boundaries.push_back(converted(environments[i]));
        // The conversion of a single environment does not know its position, so the id is set
        // here. It has to equal the index, or the couple (0, 1) would not name these boundaries.
        boundaries.back()["id"] = static_cast<int>(i);
    }
    // Only the coupling differs between the two solvers built below; the boundaries are the same,
    // so a different outcome can come only from the couples.
    const auto solverWith = [&](const ParameterMap& coupling)
    {
        return hc::BoundarySolver({}, boundaries, coupling, {}, {},
                                  boost::make_shared<const hc::ClimaticCountryList>(),
                                  hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(), "dew", L"",
                                  true);
    };

    ParameterMap coupling;
    conversion::convertCoupling(ParameterMap{{"boundary_conditions", environments}}, coupling);
    const hc::BoundarySolver solver = solverWith(coupling);
    // The expected value is (549.45 + 270) / 2336.95, about 0.3506. The inside environment's own
    // fixed_humidity is 0, so a solver that ignored the class and read the fixed value would be
    // far outside the tolerance.
    EXPECT_NEAR(solver.getProperty(0, hc::BoundarySolver::Humidity, 0.0), (0.9 * 610.5 + 270.0) / 2336.95, 5e-5);
    EXPECT_EQ(solver.getExternalPartner(0, hc::BoundarySolver::Humidity), 1);

    // Without the couple the class has nothing to derive from.
    ParameterMap alone = coupling;
    alone["couples"] = std::vector<ParameterMap>();
    // The exception comes from building the solver, before a property is asked for.
    EXPECT_THROW(solverWith(alone), hc::ExternalConditionMissing);
}

// --- arches ---

LegacyAreas::AreaBorder::BorderLine borderLine(Point a, Point b, int kind, int environment)
{
    LegacyAreas::AreaBorder::BorderLine line;
    line.init(a, b);
    // The kind decides whether the line's environment is used at all. In the arch test below,
    // lines of kind 1, 2, 3 and 7 pass theirs on, while kinds 0 and 4 do not.
    line.lineKind = kind;
    line.boundaryIndex = environment;
    return line;
}

LegacyAreas::AmbientLine ambient(int border, int line)
{
    LegacyAreas::AmbientLine ambientLine;
    // An ambient line refers to a border line by two positions, the border and the line within it.
    // Nothing ties these to an existing line, which the arch test uses to name ones that are not
    // there.
    ambientLine.lineRef = {border, line};
    return ambientLine;
}

using BoundaryGraph = ci::geometry::BoundaryGraph2D;

BoundaryGraph::cycle_t* addRegion(BoundaryGraph& graph, std::initializer_list<Point> corners,
                                  Material::Type type)
{
    // addCycle may return null. That is passed on for the caller to assert, and the material type
    // is set only on a cycle that was made.
    auto* cycle = graph.addCycle(std::list<Point>(corners), nullptr);
    if (cycle != nullptr)
        cycle->m_type = type;
    return cycle;
}

// Compares coordinates exactly and in the arch's own direction, so (1, 0) to (1, 1) does not match
// an arch stored the other way round. Exact comparison works because the corners are whole
// numbers. When nothing matches, the failure is recorded and -100 returned, a number no row
// expects, and the remaining rows still run.
int idOfArch(const BoundaryGraph& graph, Point from, Point to)
{
    for (const auto* arch : graph.getArches())
        if (arch->v1.x == from.x && arch->v1.y == from.y && arch->v2.x == to.x && arch->v2.y == to.y)
            return arch->boundaryID;
    ADD_FAILURE() << "no arch (" << from.x << ", " << from.y << ") -> (" << to.x << ", " << to.y << ")";
    return -100;
}

TEST(PX1BoundaryConversionTest, ArchesTakeTheEnvironmentOfTheFirstBorderLineUnderAnEndPoint)
{
    BoundaryGraph graph;
    // A: a solid beside B, a fixed-temperature region; C: a solid apart.
    ASSERT_NE(addRegion(graph, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Material::Standard), nullptr);
    ASSERT_NE(addRegion(graph, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, Material::FixedTemperature), nullptr);
    ASSERT_NE(addRegion(graph, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}, Material::Standard), nullptr);
    // A marker that none of the border lines carries, so an arch still holding 99 afterwards was
    // not touched by the assignment.
    for (auto* arch : graph.getArches())
        arch->boundaryID = 99;

    LegacyAreas areas;
    areas.borders.resize(1);
    areas.borders[0].lines = {
        borderLine({0, 0}, {2, 0}, 1, 10),                   // 0: under A and B
        borderLine({0, 0.5}, {0, 1}, 2, 11),                 // 1: the upper half of A's left side
        borderLine({0, 1}, {2, 1}, 0, 12),                   // 2: over A and B, of a kind with no environment
        borderLine({0, 1}, {2, 1}, 3, 13),                   // 3: the same, of kind 3
        borderLine({3, 1}, {3.5, 1}, 1, 15),                 // 4: C's upper left corner
        borderLine({2.9, -4e-5}, {3.05, -4e-5}, 7, 16),      // 5: 4e-5 under C's lower left corner
        borderLine({4 + 6e-5, 0.9}, {4 + 6e-5, 1.1}, 1, 17), // 6: 6e-5 beside C's upper right corner
        borderLine({4, 0}, {4, 1}, 4, 18),                   // 7: C's right side, of kind 4
    };
    // Ambient lines naming no border line are passed over.
    areas.ambientLines = {{ambient(0, 99), ambient(5, 0), ambient(0, 1)},
                          {ambient(0, 2), ambient(0, 3), ambient(0, 0)},
                          {ambient(0, 4), ambient(0, 5), ambient(0, 6), ambient(0, 7)}};
    conversion::assignEnvironments(graph, areas);

    // One arch, named by its end points in the direction of its cycle, and the environment it
    // should have. A shared side appears once.
    struct Expected
    {
        const char* what;
        Point from, to;
        int id;
    };
    const Expected expected[] = {
        {"A bottom: first end point on line 0", {0, 0}, {1, 0}, 10},
        {"A right: between two regions", {1, 0}, {1, 1}, 99},
        {"A top: line 3, line 2 has no environment", {1, 1}, {0, 1}, 13},
        {"A left: (0, 1) on lines 1 and 3, 1 listed first", {0, 1}, {0, 0}, 11},
        {"B bottom: fixed temperature", {1, 0}, {2, 0}, 99},
        {"B right: fixed temperature", {2, 0}, {2, 1}, 99},
        {"C bottom: 4e-5 off line 5", {3, 0}, {4, 0}, 16},
        {"C right: 6e-5 off line 6, line 7 has no environment", {4, 0}, {4, 1}, 99},
        {"C top: second end point on line 4", {4, 1}, {3, 1}, 15},
        {"C left: first end point on line 4", {3, 1}, {3, 0}, 15},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(idOfArch(graph, e.from, e.to), e.id) << e.what;
}

TEST(PX1BoundaryConversionTest, TheStepGivesTheFilledRegionsArchesTheirEnvironments)
{
    // A unit square of brick; the legacy bottom line faces environment 0.
    auto project = projectWith({named(L"Outside", "external_air")}, {});
    auto& lines = project->constructionLines;
    // The tree is set up before the first line is added, with bounds that enclose the unit square
    // on all sides. Here and for addLine a result of 1 is taken as success.
    ASSERT_EQ(lines.initVertexTree(Point(-1, -1), Point(2, 2)), 1);
    // Side i runs from corner i to corner (i + 1) % 4, so the last one leads from (0, 1) back to
    // (0, 0) and closes the square.
    const Point corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(lines.addLine(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y),
                  1);
    auto& fill = project->fillAreas;
    // The legacy fill is one triangle lying well inside the square and covering only part of it.
    // The arches checked at the end are those of the square, so the triangle only has to show
    // which region is filled, not outline it.
    for (const Point p : {Point(0.1, 0.1), Point(0.5, 0.1), Point(0.1, 0.5)})
    {
        LegacyAreas::Vertex vertex;
        vertex.position = vertex.referencePosition = p;
        fill.vertices.push_back(vertex);
    }
    LegacyAreas::Area area;
    // The three numbers are positions in fill.vertices, so the vertices above have to be stored in
    // this order.
    area.triangles.push_back({{0, 1, 2}, 0});
    area.material.name = L"brick";
    area.material.conductivity = 0.7;
    fill.areas.push_back(area);
    project->boundingAreas.borders.resize(1);
    project->boundingAreas.borders[0].lines = {borderLine({0, 0}, {1, 0}, 1, 0)};
    project->boundingAreas.ambientLines = {{ambient(0, 0)}};

    const Section section;
    const auto node = section.px1Node();
    // The calls follow the data: lines first, then the material areas within them, then the
    // environments for the arches that result.
    ASSERT_TRUE(node->generateLines(*project));
    node->generateAreas(*project);
    node->generateBoundary(*project);

    const auto& boundary = section.boundary();
    // Without this check an empty boundary graph would pass, since the loop below would have
    // nothing to test.
    ASSERT_FALSE(boundary.getArches().empty());
    for (const auto* arch : boundary.getArches())
    {
        // Arches with an end point on the bottom line face the outside.
        const bool touchesBottom = arch->v1.y == 0 || arch->v2.y == 0;
        // With one arch per side, the bottom, left and right sides each have an end point at y = 0
        // and get environment 0. The top has both at y = 1 and keeps -1, the value for no
        // environment.
        EXPECT_EQ(arch->boundaryID, touchesBottom ? 0 : -1)
            << "(" << arch->v1.x << ", " << arch->v1.y << ") -> (" << arch->v2.x << ", " << arch->v2.y << ")";
    }
}

// Runs the whole way from archive bytes to the section through importPX1, where the tests above
// call single steps on projects built in memory.
TEST(PX1BoundaryConversionTest, TheEntryConvertsAnArchivesBridgeElementsAndEnvironments)
{
    validator_graph_test::initValueSerializer();
    px1_test::Options options;
    // Each environment is a pair of maps, one for the text values and one for the numbers; the
    // second environment has no numbers.
    options.environments = {{{{"name", "Outside"}, {"type", "external_air"}, {"humidity_by", "hihouses"}},
                             {{"fixed_humidity", 70}}},
                            {{{"name", "Inside"}, {"type", "internal_fixed_temperature"}}, {}}};
    const std::string bytes = px1_test::writeProject(options);
    // The same bytes are read a second time by the archive reader alone, through a stream of its
    // own. This copy tells how many analysis segments to expect, so the count below follows the
    // archive's content and is not fixed in the test.
    auto stored = std::make_unique<Project>();
    {
        std::istringstream in(bytes);
        loadProjectArchive(in, *stored);
    }

    const Section section;
    std::istringstream in(bytes);
    std::string failure;
    ASSERT_TRUE(importPX1(in, *section.px1Node(), failure)) << failure;

    const auto editor = boundaryEditor(section);
    ASSERT_EQ(editor->getNumBoundaries(), 2);
    std::wstring name;
    ci::get_param("name", editor->getBoundary(1), name);
    EXPECT_EQ(name, L"Inside");
    EXPECT_EQ(text("type", editor->getBoundary(1)), "fixed_temperature");
    const ParameterMap& outside = flowsOf(editor->getBoundary(0));
    EXPECT_EQ(text("humidity_type", outside), "highly_populated_houses");
    // The number is converted even though the humidity follows a class: the stored 70 per cent are
    // expected as 0.7 next to highly_populated_houses.
    EXPECT_DOUBLE_EQ(ci::dparam("humidity", outside), 0.7);
    // The stored month.
    EXPECT_EQ(text("month", *ci::pparam("timing", editor->getBoundaryTiming())), "5");

    // The bridge element (extents 0.3 and 0.1 on (0, 0)-(1, 0)) comes first,
    // then a section across each segment of the analysis section lines.
    ci::heat_conduction_2d::SectionElementList elements;
    ci::get_param(
        "section_elements",
        import_section::graphOf<ci::geometry::ElementsGraph2D>(section.graph->getElementsGroupValidator(0, 0))
            ->getParameterMap(),
        elements);
    std::size_t segments = 0;
    for (const auto& line : stored->simulationAreas.sectionLines)
        segments += line.segments.size();
    // Asserted and not just expected, because the lines after it read the first element.
    ASSERT_EQ(elements.size(), 1 + segments);
    const auto& bridge = *elements.front();
    // The middle of (0, 0)-(1, 0) is (0.5, 0). The left extent 0.3 leads up to y = 0.3 and the
    // right extent 0.1 down to y = -0.1; the length offset is (0.3 - 0.1) / 2 = 0.1.
    EXPECT_NEAR(bridge.getV1(0).x, 0.5, 1e-12);
    EXPECT_NEAR(bridge.getV1(0).y, 0.3, 1e-12);
    EXPECT_NEAR(bridge.getV2(0).y, -0.1, 1e-12);
    EXPECT_NEAR(bridge.m_width, 1.0, 1e-12);
    EXPECT_NEAR(bridge.m_lengthOffset, 0.1, 1e-12);
    EXPECT_EQ(ci::dparam("u", bridge.m_parameterMap), 1.25);
    EXPECT_FALSE(ci::bparam("auto_u", bridge.m_parameterMap));
}

} // namespace px1_boundary_conversion_test
