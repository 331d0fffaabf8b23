// The reasons for which the scripts' MainFrame methods answer False, as
// tables over the calls' values: what a material map, a boundary variant, a
// hint, an index or a file must be for the call to go ahead.

#include "ScriptMethodRules.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin::script_methods;

// "accepted" for no refusal, else the reason.
std::string answer(const std::optional<std::string>& refusal)
{
    return refusal ? *refusal : std::string("accepted");
}

// Each row passes one map to materialRefusal and looks for a piece of the answer. The rows fix
// these rules: a name is required and must be a text, wide or narrow; a property's number may be
// whole or fractional; a key outside the list is refused even when the panel knows it.
TEST(ScriptMethodRulesTest, AMaterialMapNamesItsAreasAndOnlyPropertiesTheMaterialReads)
{
    const struct
    {
        const char* what;
        // The values are held with their exact C++ type, so 5 is an int, 0.035 a double, and texts
        // are wrapped in a string class because a bare literal would not be held as one.
        ci::ParameterMap material;
        const char* reason; // a piece of it; "accepted" for none
    } rows[] = {
        {"no name", {{"conductivity_x", 0.035}}, "no \"name\""},
        {"a number for a name", {{"name", 5}}, "\"name\" must be a text"},
        {"the name alone", {{"name", std::wstring(L"insulation")}}, "accepted"},
        {"a narrow name", {{"name", std::string("insulation")}}, "accepted"},
        {"every property",
         {{"name", std::wstring(L"insulation")},
          {"conductivity_x", 0.02},
          {"conductivity_y", 0.02},
          {"conductivity_z", 0.02},
          {"emissivity", 0.9},
          {"vapour_diffusion", 1.0},
          {"specific_heat", 1030.0},
          {"volumetric_mass", 30.0}},
         "accepted"},
        {"a whole number", {{"name", std::wstring(L"insulation")}, {"volumetric_mass", 30}}, "accepted"},
        {"a mistyped key",
         {{"name", std::wstring(L"insulation")}, {"conductivity", 0.02}},
         "no property \"conductivity\"; the properties are \"name\", \"conductivity_x\""},
        {"a key of the panel that the call does not apply",
         {{"name", std::wstring(L"insulation")}, {"type", std::string("cavity")}},
         "no property \"type\""},
        {"a text for a number",
         {{"name", std::wstring(L"insulation")}, {"conductivity_x", std::wstring(L"0.02")}},
         "\"conductivity_x\" must be a number"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A search for a piece, not an equality, lets a row quote the start of the property list
        // without repeating all of it.
        EXPECT_NE(answer(materialRefusal(row.material)).find(row.reason), std::string::npos)
            << answer(materialRefusal(row.material));
    }
}

// Ties materialKeys() to Material::fromParameterMap in both directions: a listed key that the
// material ignores fails the first loop, and one of the five unlisted keys that starts to change
// the material fails the second.
TEST(ScriptMethodRulesTest, TheMaterialKeysAreExactlyTheOnesTheMaterialReads)
{
    // Each listed key changes a material; the other keys of its parameter form do not.
    using ci::heat_conduction_2d::Material;
    for (const std::string& key : materialKeys())
    {
        // A new material for each key, so that a change made by one key cannot hide that the next
        // one is ignored.
        Material material;
        const Material before = material;
        // The number must differ from the default of every numeric property, or a key that is read
        // would leave the material equal to its copy. The name needs a text instead.
        boost::any value = 0.123456;
        if (key == "name")
            value = std::wstring(L"probe");
        material.fromParameterMap({{key, value}});
        EXPECT_FALSE(material == before) << key << " is not read";
    }
    for (const char* key : {"type", "cavity_type", "flow_direction", "color", "thickness"})
    {
        Material material;
        const Material before = material;
        material.fromParameterMap({{key, std::string("cavity")}});
        EXPECT_TRUE(material == before) << key << " is read";
        // The name is given here, so the refusal cannot be the one for a missing name.
        EXPECT_TRUE(materialRefusal({{"name", std::wstring(L"m")}, {key, 1.0}})) << key;
    }
}

TEST(ScriptMethodRulesTest, AMaterialNobodyUsesIsNamedWithTheOnesTheAreasHave)
{
    // Comparing the optional with a text also fails when there is no refusal at all.
    EXPECT_EQ(unusedMaterialRefusal(L"nosuchmaterial", {L"insulation", L"masonry"}),
              "no area has the material \"nosuchmaterial\"; the areas have \"insulation\", \"masonry\".");
    // Without areas there are no names to list, so the sentence ends differently.
    EXPECT_EQ(unusedMaterialRefusal(L"x", {}), "no area has the material \"x\": the section has no areas.");
}

// A value's key is accepted when the condition's own variant map holds it or when the tables
// describe it for that variant, and its type is checked in both cases.
TEST(ScriptMethodRulesTest, ABoundaryVariantMustExistAndHoldTheKeysItIsGiven)
{
    ci::ParameterMap condition;
    ci::heat_conduction_2d::Boundary::makeDefault(condition);
    // The cast gives a copy of the variant's map, so the added key reaches the condition only once
    // the copy is stored back below.
    ci::ParameterMap dew = boost::any_cast<ci::ParameterMap>(condition.at("dew"));
    // The text stored here also sets the type expected later: for "own_key" a text is accepted and
    // 3.0 is refused.
    dew["own_key"] = std::wstring(L"kept by a file");
    condition["dew"] = dew;
    const struct
    {
        const char* variant;
        ci::ParameterMap values;
        const char* reason;
    } rows[] = {
        {"dew", {{"air_temperature", 21.5}}, "accepted"},
        {"mold", {{"air_temperature", 21}}, "accepted"},
        {"flows", {}, "accepted"},
        // A key the condition's own variant holds, though no table describes it.
        {"dew", {{"own_key", std::wstring(L"x")}}, "accepted"},
        {"flow",
         {{"air_temperature", 20.0}},
         "boundary conditions have no variant \"flow\"; the variants are \"flows\", \"dew\", \"mold\"."},
        {"", {}, "no variant \"\""},
        {"dew", {{"a", 1}}, "the variant \"dew\" has no value \"a\"."},
        {"flows", {{"air_temperatur", 20.0}}, "has no value \"air_temperatur\""},
        {"flows",
         {{"air_temperature", std::wstring(L"20")}},
         "\"air_temperature\" of the variant \"flows\" must be a number."},
        {"dew", {{"own_key", 3.0}}, "\"own_key\" of the variant \"dew\" must be a text."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.variant);
        const std::string got = answer(boundaryVariantRefusal(condition, row.variant, row.values));
        // Several rows share a variant, so the trace alone does not tell them apart; the printed
        // answer does.
        EXPECT_NE(got.find(row.reason), std::string::npos) << got;
    }
    // A condition without the variant's map: the tables decide.
    EXPECT_FALSE(boundaryVariantRefusal({}, "mold", {{"temperature", 5.0}}));
    // With an empty condition, "temperature" passes for "mold" because the tables describe it,
    // while "a" is found in neither place.
    EXPECT_TRUE(boundaryVariantRefusal({}, "mold", {{"a", 5.0}}));
}

// An index is valid from 0 to count - 1: with 3 conditions, 2 is accepted and 3 is refused with
// the range "0 to 2". Hints run from -1 to 3 and reserved values from 0 to 3, whatever the project
// holds. A count of zero has its own wording, since there is no range to name.
TEST(ScriptMethodRulesTest, IndicesAndHintsOutsideTheirRangesAreNamed)
{
    const struct
    {
        const char* what;
        // The refusals are computed while the table is built, so one loop can check the answers of
        // four different functions.
        std::optional<std::string> refusal;
        const char* reason;
    } rows[] = {
        {"condition 0 of 3", boundaryIdRefusal(0, 3), "accepted"},
        {"condition 2 of 3", boundaryIdRefusal(2, 3), "accepted"},
        {"condition 3 of 3", boundaryIdRefusal(3, 3),
         "there is no boundary condition 3: they are numbered 0 to 2."},
        {"condition -1", boundaryIdRefusal(-1, 3), "no boundary condition -1"},
        {"no conditions", boundaryIdRefusal(0, 0), "there is no boundary condition 0: the project has none."},
        {"hint -1", flowHintRefusal(-1), "accepted"},
        {"hint 3", flowHintRefusal(3), "accepted"},
        {"hint 4", flowHintRefusal(4), "there is no heat flow hint 4"},
        {"hint -2", flowHintRefusal(-2), "there is no heat flow hint -2"},
        {"reserved 0", reservedValueRefusal(0), "accepted"},
        {"reserved 3", reservedValueRefusal(3), "accepted"},
        {"reserved 4", reservedValueRefusal(4), "there is no reserved value 4: they are numbered 0 to 3."},
        {"reserved -1", reservedValueRefusal(-1), "no reserved value -1"},
        {"section 0 of 1", sectionRefusal(0, 1), "accepted"},
        {"section 1 of 1", sectionRefusal(1, 1), "there is no section 1: they are numbered 0 to 0."},
        {"section -1", sectionRefusal(-1, 2), "there is no section -1"},
        {"no sections", sectionRefusal(0, 0), "there is no section 0: the project has none."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_NE(answer(row.refusal).find(row.reason), std::string::npos) << answer(row.refusal);
    }
}

TEST(ScriptMethodRulesTest, FilesSayWhetherTheyWereMissingOrUnreadable)
{
    // The flag tells the two failures apart: false means that no file was found, and the answer
    // names each path given, joined by "or"; true means that a file was there but could not be
    // read.
    EXPECT_EQ(unreadFileRefusal({L"/s/wall.plq", L"wall.plq"}, false),
              "there is no file \"/s/wall.plq\" or \"wall.plq\".");
    EXPECT_EQ(unreadFileRefusal({L"wall.plq"}, true), "\"wall.plq\" could not be read.");
    // For writing, the flag says whether the folder exists, so false blames the folder and true
    // the file itself.
    EXPECT_EQ(unwrittenFileRefusal(L"/no/such/x.plq", false),
              "the folder of \"/no/such/x.plq\" does not exist.");
    EXPECT_EQ(unwrittenFileRefusal(L"/tmp/x.plq", true), "\"/tmp/x.plq\" could not be written.");
    EXPECT_EQ(simulationRefusal(""), "the simulation gave no results.");
    // A message from the simulation follows a colon and brings its own full stop; an empty one
    // leaves the plain sentence.
    EXPECT_EQ(simulationRefusal("Simulation stopped by the user."),
              "the simulation gave no results: Simulation stopped by the user.");
}

} // namespace
