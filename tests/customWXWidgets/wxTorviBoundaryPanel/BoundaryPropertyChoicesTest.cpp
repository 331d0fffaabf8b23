/*
 * Checks the rules behind the boundary property panels without creating a window: which values a
 * choice offers, which boundaries can serve as base, and which controls a type value shows. The
 * functions under test take plain arguments and return lists, indices or flags, which the tests
 * compare with tables of expected results. The start-up layouts have to be applied before the
 * tests run, which the fixture does once; apart from them the tests share no state. Indices
 * expected here are positions in the choice lists, so the order of the entries matters as much as
 * their content.
 */
#include "wxTorviBoundaryPanel/BoundaryPropertyChoices.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets::boundary_choices;
namespace rows = TorviKastelworksWidgets::boundary_rows;

class BoundaryPropertyChoicesTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite and not again for each one. Nothing here takes
    // the layouts back afterwards.
    static void SetUpTestSuite() { ci::heat_conduction_2d::Boundary::applyStartUpLayouts(); }
};

// A choice is a pair of shown label and stored value. The label is dropped here, and the order is
// kept so that the comparison covers it.
std::vector<std::string> valuesOf(const ci::ChoiceList& choices)
{
    std::vector<std::string> values;
    for (const auto& choice : choices)
        values.push_back(choice.second);
    return values;
}

TEST_F(BoundaryPropertyChoicesTest, ChoiceListsLeaveOutWhatTheVariantExcludes)
{
    using Values = std::vector<std::string>;
    // The flows list is this one without "houses" and "cont_trop_int": 8 - 2 = 6 values, the
    // others in unchanged order.
    const Values allTemperatures = {"fixed", "climatic_zone", "houses", "per_month", "int_ext_prop",
                                    "ext_prop", "cont_trop_int", "curve"};
    const Values flowsTemperatures = {"fixed", "climatic_zone", "per_month", "int_ext_prop", "ext_prop", "curve"};
    const struct
    {
        const char* key;
        int flags;
        Values values;
    } cases[] = {
        {"air_temperature_type", rows::flowsPanel, flowsTemperatures},
        {"temperature_type", rows::flowsPanel, flowsTemperatures},
        {"air_temperature_type", rows::surfacePanel, allTemperatures},
        {"temperature_type", rows::surfacePanel, allTemperatures},
        {"surface_resistance_type", rows::flowsPanel, {"fixed", "6946_internal"}},
        {"surface_resistance_type", rows::surfacePanel, {"fixed"}},
        {"glaser_surface_resistance_type", rows::surfacePanel,
         {"fixed", "iso13788_auto", "iso13788_up", "iso13788_hor", "iso13788_down", "default"}},
        {"humidity_type", rows::flowsPanel,
         {"fixed", "climatic_zone", "per_month", "storages", "stores_offices", "low_populated_houses",
          "highly_populated_houses", "special_buildings", "cont_trop_int_norm_occ", "cont_trop_int_hi_occ",
          "curve"}},
        {"flow_rate_type", rows::surfacePanel,
         {"fixed", "per_month", "curve", "detailed_radiation", "blackbody_radiation"}},
        {"gas_type", rows::flowsPanel, {"air", "argon", "krypton", "xenon"}},
        {"no_such_key", rows::flowsPanel, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + (c.flags == rows::flowsPanel ? " flows" : " dew/mold"));
        const std::string key = c.key;
        const bool temperature = key == "air_temperature_type" || key == "temperature_type";
        const bool resistance = key == "surface_resistance_type";
        // The exclusions depend on the key as well as on the panel flag: two temperature keys
        // share one set, the surface resistance has its own, and any other key is read with
        // nothing excluded.
        const std::set<std::string> excluded = temperature  ? temperatureExclusions(c.flags)
                                               : resistance ? resistanceExclusions(c.flags)
                                                            : std::set<std::string>();
        // An unknown key must give an empty list, as the last case shows, and not an error.
        EXPECT_EQ(valuesOf(typeChoices(key, excluded)), c.values);
    }
    // With nothing excluded both resistance values remain, which shows that the shorter list above
    // comes from the exclusions.
    const ci::ChoiceList resistances = typeChoices("surface_resistance_type", {});
    ASSERT_EQ(resistances.size(), 2u);
    EXPECT_EQ(resistances[1].first, L"ISO 6946 Internal");
}

// A variant can rest on the same variant of another boundary, or on one further variant: dew on
// flows, mold on dew. Flows has no such second group.
TEST_F(BoundaryPropertyChoicesTest, BaseEntriesOfBoundaryOneOfThree)
{
    const std::vector<std::wstring> names = {L"Inside", L"Outside", L"Ground"};
    const struct
    {
        const char* variant;
        // The pair {-1, "none"} stands for "Dedicated" and comes first. Boundary 1, being edited,
        // is left out of its own variant's group but not out of the second group.
        std::vector<std::pair<int, std::string>> entries;
        std::vector<std::wstring> labels;
    } cases[] = {
        {"flows",
         {{-1, "none"}, {0, "flows"}, {2, "flows"}},
         {L"Dedicated", L"Flows - Inside", L"Flows - Ground"}},
        {"dew",
         {{-1, "none"}, {0, "dew"}, {2, "dew"}, {0, "flows"}, {1, "flows"}, {2, "flows"}},
         {L"Dedicated", L"Surf. cond. - Inside", L"Surf. cond. - Ground", L"Flows - Inside", L"Flows - Outside",
          L"Flows - Ground"}},
        {"mold",
         {{-1, "none"}, {0, "mold"}, {2, "mold"}, {0, "dew"}, {1, "dew"}, {2, "dew"}},
         {L"Dedicated", L"Mold - Inside", L"Mold - Ground", L"Surf. cond. - Inside", L"Surf. cond. - Outside",
          L"Surf. cond. - Ground"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.variant);
        std::vector<std::pair<int, std::string>> entries;
        std::vector<std::wstring> labels;
        // Ids with variants and labels are collected separately, so that a failure tells a wrong
        // entry from a wrong text.
        for (const BaseEntry& entry : baseEntries(names, 1, c.variant))
        {
            entries.emplace_back(entry.boundaryId, entry.variant);
            labels.push_back(entry.label);
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(BoundaryPropertyChoicesTest, LongNamesAreShortenedAndSelectionsFallBackToDedicated)
{
    // Thirty letters are the longest name kept whole. With 31, the first 28 stay and three dots
    // follow, so "cde" is lost.
    const std::wstring thirty(30, L'a');
    const std::wstring thirtyOne = std::wstring(28, L'b') + L"cde";
    EXPECT_EQ(shortBoundaryName(thirty), thirty);
    EXPECT_EQ(shortBoundaryName(thirtyOne), std::wstring(28, L'b') + L"...");
    EXPECT_EQ(shortBoundaryName(L""), L"");

    // Boundary 0 is edited, so its flows entry is missing: "Dedicated" and the second name remain.
    // The prefix is not counted in the name's limit.
    const std::vector<BaseEntry> entries = baseEntries({thirty, thirtyOne}, 0, "flows");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].label, L"Flows - " + std::wstring(28, L'b') + L"...");

    const std::vector<BaseEntry> dew = baseEntries({L"A", L"B", L"C"}, 1, "dew");
    // The list is "Dedicated", dew of A and C, then flows of A, B and C. Flows of boundary 1 is
    // item 3 + 1 = 4, and dew of boundary 2 is item 2, because B is skipped.
    EXPECT_EQ(baseSelection(dew, 1, "flows"), 4);
    EXPECT_EQ(baseSelection(dew, 2, "dew"), 2);
    EXPECT_EQ(baseSelection(dew, -1, "none"), 0);
    // The boundary named as base was removed, or the variant is not offered.
    EXPECT_EQ(baseSelection(dew, 7, "flows"), 0);
    // Boundary 1 can't be its own dew base, and mold is not offered to dew, so both select item 0
    // like a removed boundary.
    EXPECT_EQ(baseSelection(dew, 1, "dew"), 0);
    EXPECT_EQ(baseSelection(dew, 0, "mold"), 0);
}

// Goes through the type values one by one, as the flags don't exclude each other: "climatic_zone"
// has information text and edit button, "int_ext_prop" edit button and factor.
TEST_F(BoundaryPropertyChoicesTest, TypeValuesDecideWhichControlsShow)
{
    const struct
    {
        const char* type;
        bool info, value, edit, factor;
    } temperatures[] = {
        {"fixed", false, true, false, false},        {"climatic_zone", true, false, true, false},
        {"houses", false, false, true, false},       {"per_month", false, false, true, false},
        {"int_ext_prop", false, false, true, true},  {"ext_prop", false, false, false, true},
        {"cont_trop_int", false, false, false, false}, {"curve", false, false, true, false},
        {"unknown", false, false, false, false},
    };
    for (const auto& c : temperatures)
    {
        SCOPED_TRACE(c.type);
        // A value without a rule, such as "unknown", shows none of the four controls.
        const ShownControls shown = temperatureControls(c.type);
        EXPECT_EQ(shown.climaticInfo, c.info);
        EXPECT_EQ(shown.value, c.value);
        EXPECT_EQ(shown.editButton, c.edit);
        EXPECT_EQ(shown.factor, c.factor);
    }
    const struct
    {
        const char* type;
        bool info, value, edit;
    } humidities[] = {
        {"fixed", false, true, false},     {"climatic_zone", true, false, true}, {"per_month", false, false, true},
        {"curve", false, false, true},     {"storages", false, false, false},
    };
    for (const auto& c : humidities)
    {
        SCOPED_TRACE(c.type);
        // Building classes such as "storages" need no input, so nothing is shown for them.
        const ShownControls shown = humidityControls(c.type);
        EXPECT_EQ(shown.climaticInfo, c.info);
        EXPECT_EQ(shown.value, c.value);
        EXPECT_EQ(shown.editButton, c.edit);
    }
    const struct
    {
        const char* type;
        bool value, edit;
    } flowRates[] = {
        {"fixed", true, true},          {"per_month", false, true},           {"curve", false, true},
        {"detailed_radiation", true, false}, {"blackbody_radiation", true, false},
    };
    for (const auto& c : flowRates)
    {
        SCOPED_TRACE(c.type);
        // Unlike a temperature, a "fixed" flow rate shows its edit button beside the value. The
        // two radiation types show the value without the button.
        EXPECT_EQ(flowRateValueShown(c.type), c.value);
        EXPECT_EQ(flowRateEditShown(c.type), c.edit);
    }
    EXPECT_TRUE(resistanceValueShown("fixed"));
    EXPECT_FALSE(resistanceValueShown("6946_internal"));
    EXPECT_TRUE(glaserValueShown("fixed"));
    EXPECT_FALSE(glaserValueShown("default"));

    // Missing keys read as their defaults.
    const VariantTypes defaults = readVariantTypes({});
    EXPECT_EQ(defaults.airTemperature, "fixed");
    EXPECT_EQ(defaults.glaserSurfaceResistance, "default");
    EXPECT_EQ(defaults.gas, "air");
    ci::ParameterMap map;
    ci::set_param("humidity_type", map, std::string("curve"));
    EXPECT_EQ(readVariantTypes(map).humidity, "curve");
}

// Items 0 and 1 are the fixed entries, so the surface at position n of the vector is item n + 2:
// id 7 at position 1 gives 3.
TEST_F(BoundaryPropertyChoicesTest, UFactorSelectionFallsBackToSegmentSettings)
{
    const std::vector<std::pair<std::wstring, int>> surfaces = {{L"Frame", 4}, {L"Sill", 7}};
    EXPECT_EQ(uFactorSelection(surfaces, 4), 2);
    EXPECT_EQ(uFactorSelection(surfaces, 7), 3);
    EXPECT_EQ(uFactorSelection(surfaces, -1), 1);
    EXPECT_EQ(uFactorSelection(surfaces, 5), 1);
    EXPECT_EQ(uFactorSelection({}, 4), 1);
    // The id -1 means segment settings even if a surface carries it; a plain search would have
    // returned item 2.
    EXPECT_EQ(uFactorSelection({{L"Odd", -1}}, -1), 1);
}

} // namespace
