// What the property editor's computed flow rate and U-factor surface
// handlers open their dialogs with and read back, as tables.
//
// Expected flow rates are hand computations of the Stefan–Boltzmann law,
// q = σ (t + 273.15)^4 with σ = 5.670373e-08 W/(m²K⁴), the constant the
// program has always used (the 2014 CODATA value), not another published one.

#include "wxTorviBoundaryPanel/BoundaryDialogRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace boundary_dialog_rules_test
{

namespace rules = TorviKastelworksWidgets::boundary_dialogs;
using ci::ParameterMap;

// The result of get_param is not checked; the value starts out empty, and callers judge by the
// text alone.
std::string text(const char* key, const ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

std::wstring wideText(const char* key, const ParameterMap& map)
{
    std::wstring value;
    ci::get_param(key, map, value);
    return value;
}

// Builds the nested map that a confirmed dialog returns. A null alternative or an empty t leaves
// its key out altogether instead of storing an empty value, so confirmed(nullptr, 20.0) holds just
// t inside the computation.
ParameterMap confirmed(const char* alternative, const boost::any& t)
{
    ParameterMap computation;
    if (alternative)
        computation["__descriptor_name__"] = std::string(alternative);
    if (!t.empty())
        computation["t"] = t;
    // The key has to match, letter for letter, the one that the blackbody descriptors bind, as
    // checked further down.
    return ParameterMap{{"computataion_parameters", computation}};
}

TEST(BoundaryDialogRulesTest, BlackbodyFlowRateOfTheConfirmedTemperature)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Temperatures are in °C. Absolute zero is a valid input with the rate 0.0, which differs from
    // having no rate. For 1e100 the fourth power would be 1e400, beyond the largest double of
    // about 1.8e308, and no rate is expected instead of infinity.
    const struct
    {
        const char* name;
        ParameterMap parameters;
        double offered;
        double expected; // NaN: nothing to store
    } cases[] = {
        // 5.670373e-08 × 293.15^4
        {"20 °C typed", confirmed("__blackbody_radiation__", 20.0), 10.0, 418.76581521},
        // 5.670373e-08 × 283.15^4
        {"temperature missing: the offered 10 °C", confirmed("__blackbody_radiation__", boost::any()), 10.0,
         364.48351595},
        {"0 °C", confirmed("__blackbody_radiation__", 0.0), 10.0, 315.65774331},
        {"absolute zero", confirmed("__blackbody_radiation__", -273.15), 10.0, 0.0},
        {"another alternative", confirmed("__other__", 20.0), 10.0, nan},
        {"no alternative named", confirmed(nullptr, 20.0), 10.0, nan},
        {"no computation at all", ParameterMap{}, 10.0, nan},
        {"a temperature whose fourth power overflows", confirmed("__blackbody_radiation__", 1e100), 10.0,
         nan},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<double> rate = rules::confirmedFlowRate(c.parameters, c.offered);
        // NaN compares unequal even to itself, so the marker in the table has to be recognised
        // with isnan.
        if (std::isnan(c.expected))
            EXPECT_FALSE(rate.has_value());
        else
        {
            // Stops the test before an empty optional is dereferenced.
            ASSERT_TRUE(rate.has_value());
            // The expected values are written with eight decimals, so the tolerance of 1e-7 leaves
            // room for their rounding.
            EXPECT_NEAR(*rate, c.expected, 1e-7);
        }
    }
}

TEST(BoundaryDialogRulesTest, TheComputationOffersTheAirTemperatureInOneBlackbodyAlternative)
{
    // The air temperature is offered when it is a number; a missing one and one of the wrong type,
    // such as the text "warm", both fall back to 10.
    EXPECT_DOUBLE_EQ(rules::offeredTemperature(ParameterMap{{"air_temperature", 20.0}}), 20.0);
    EXPECT_DOUBLE_EQ(rules::offeredTemperature(ParameterMap{}), 10.0);
    EXPECT_DOUBLE_EQ(rules::offeredTemperature(ParameterMap{{"air_temperature", std::string("warm")}}), 10.0);

    // The list is kept in a local because the pointer to its nested fields, fetched below, does
    // not own what it points to.
    const ci::DescriptorList descriptors = rules::blackbodyDescriptors();
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_EQ(text("bind", descriptors[0]), "computataion_parameters");
    EXPECT_EQ(text("type", descriptors[0]), "parameter_map");
    EXPECT_EQ(text("__descriptor_name__", descriptors[0]), "__blackbody_radiation__");
    const ci::DescriptorList* fields = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", descriptors[0], fields));
    ASSERT_EQ(fields->size(), 1u);
    const ParameterMap& t = fields->front();
    EXPECT_EQ(text("bind", t), "t");
    EXPECT_EQ(text("type", t), "double");
    EXPECT_DOUBLE_EQ(ci::dparam("default", t), 10.0);
    EXPECT_DOUBLE_EQ(ci::dparam("min", t), -273.15) << "no temperature below absolute zero";
    // The range is open upwards: a minimum is given and no maximum.
    EXPECT_FALSE(ci::has_param("max", t));

    // The values mirror the nesting of the descriptors: t lies in an inner map under the key that
    // the outer descriptor binds. With other keys the dialog's fields would not match the offered
    // temperature.
    const ParameterMap values = rules::blackbodyValues(20.0);
    const ParameterMap* offered = ci::pparam("computataion_parameters", values);
    ASSERT_NE(offered, nullptr);
    EXPECT_DOUBLE_EQ(ci::dparam("t", *offered), 20.0);

    const TorviKastelworksWidgets::ParamDescriptorGUIStyle style = rules::parameterDialogStyle();
    // Packed into vectors so that one comparison covers the five numbers and a failure prints them
    // side by side.
    EXPECT_EQ(std::vector<int>({style.orientation, style.subPanelsMode, style.navigationTree, style.border,
                                style.subPanelsBorder}),
              std::vector<int>({0, 0, 0, 5, 5}));
    EXPECT_TRUE(style.centerHorizontal && style.centerVertical && style.fixedWidthTabs &&
                style.resetMapOnTypeChoice);
}

TEST(BoundaryDialogRulesTest, BoundaryNamesAreReadOnlyWhereTheIdReaches)
{
    // Two names make 0 and 1 the valid ids. The id 2 lies just past the end, 57 far past it and -1
    // before the start; these give an empty name instead of reading outside the list.
    const std::vector<std::wstring> names = {L"Inside", L"Outside"};
    const struct
    {
        int id;
        const wchar_t* expected;
    } cases[] = {{0, L"Inside"}, {1, L"Outside"}, {2, L""}, {57, L""}, {-1, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(rules::boundaryName(names, c.id), c.expected) << c.id;
    EXPECT_EQ(rules::boundaryName({}, 0), L"");
}

// The key is the prefix, a space and the lowest number not held yet. Gaps are filled: with 1 and 3
// taken the answer is 2, and with just 2 taken it is 1. Other keys such as the descriptor name do
// not count.
TEST(BoundaryDialogRulesTest, TheFirstFreeEntryKeyCountsFromOne)
{
    // An empty map serves as every entry's content, since the keys alone decide the result.
    const ParameterMap surface;
    const struct
    {
        std::vector<std::string> held;
        const char* expected;
    } cases[] = {
        {{}, "u_factors 1"},
        {{"u_factors 1"}, "u_factors 2"},
        {{"u_factors 2"}, "u_factors 1"},
        {{"u_factors 1", "u_factors 2", "__descriptor_name__"}, "u_factors 3"},
        {{"u_factors 1", "u_factors 3"}, "u_factors 2"},
    };
    for (const auto& c : cases)
    {
        ParameterMap list;
        for (const std::string& key : c.held)
            list[key] = surface;
        EXPECT_EQ(rules::freeEntryKey(list, "u_factors"), c.expected) << c.held.size();
    }
}

TEST(BoundaryDialogRulesTest, NewSurfacesTakeTheDefaultsTheNameAndEachAnIdOfItsOwn)
{
    // Ids already handed out in the project are not given again.
    ParameterMap container{
        {"u_factors",
         ParameterMap{{"u_factors 2", ParameterMap{{"name", std::wstring(L"Roof")}, {"id", 7}}}}}};
    // The container already holds "u_factors 2", so the first new surface gets number 1 and the
    // second, with 1 and 2 taken, gets 3. The returned key is what later lookups use.
    const std::string first = rules::addUFactorSurface(container, L"Inside");
    const std::string second = rules::addUFactorSurface(container, L"");
    EXPECT_EQ(first, "u_factors 1");
    EXPECT_EQ(second, "u_factors 3");

    // Fetched after both additions, so that the list seen here contains the old surface and the
    // two new ones.
    const ParameterMap& list = *ci::pparam("u_factors", container);
    ASSERT_EQ(list.size(), 3u);
    const ParameterMap& made = *ci::pparam(first.c_str(), list);
    EXPECT_EQ(text("__descriptor_name__", made), "__u_factor__");
    EXPECT_EQ(wideText("name", made), L"Inside");
    EXPECT_EQ(text("mode", made), "auto");
    EXPECT_DOUBLE_EQ(ci::dparam("custom_rotation", made), 90.0);
    EXPECT_DOUBLE_EQ(ci::dparam("custom_length", made), 1.0);
    EXPECT_TRUE(ci::has_param("group", made));
    // An empty name is stored as it is, without a made-up replacement.
    EXPECT_EQ(wideText("name", *ci::pparam(second.c_str(), list)), L"");

    // A set drops duplicates, so three elements mean three different ids.
    const std::set<int> ids = {rules::uFactorSurfaceId(container, "u_factors 2"),
                               rules::uFactorSurfaceId(container, first),
                               rules::uFactorSurfaceId(container, second)};
    EXPECT_EQ(ids.size(), 3u);
    // The existing surface has id 7, and a new id must lie above it. Key numbers and ids are
    // independent: the surface with key number 1 still gets an id greater than 7.
    EXPECT_GT(rules::uFactorSurfaceId(container, first), 7);
    // A key that is not in the list and a container without any list both give -1, which is not an
    // id of a surface.
    EXPECT_EQ(rules::uFactorSurfaceId(container, "u_factors 9"), -1);
    EXPECT_EQ(rules::uFactorSurfaceId(ParameterMap{}, first), -1);
}

TEST(BoundaryDialogRulesTest, TheSelectedSurfaceKeyFollowsTheChoiceOrder)
{
    // The choice lists "u_factors 2" before "u_factors 10", whatever order the
    // keys sort in; entries that hold no surface are not listed.
    const ParameterMap container{
        {"u_factors", ParameterMap{{"__descriptor_name__", std::string("__u_factors__")},
                                   {"u_factors 10", ParameterMap{{"name", std::wstring(L"Ten")}, {"id", 9}}},
                                   {"u_factors 2", ParameterMap{{"name", std::wstring(L"Two")}, {"id", 1}}},
                                   {"u_factors 3", std::string("not a surface")}}}};
    // The first two items stand for no surface, so surfaces begin at item 2. Item 2 is "u_factors
    // 2" and item 3 is "u_factors 10"; "u_factors 3" holds a string and is skipped, which leaves
    // item 4 past the end with an empty key.
    const struct
    {
        int item;
        const char* key;
    } cases[] = {{-1, ""}, {0, ""}, {1, ""}, {2, "u_factors 2"}, {3, "u_factors 10"}, {4, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(rules::uFactorSurfaceKey(container, c.item), c.key) << c.item;
    EXPECT_EQ(rules::uFactorSurfaceKey(ParameterMap{}, 2), "");
}

} // namespace boundary_dialog_rules_test
