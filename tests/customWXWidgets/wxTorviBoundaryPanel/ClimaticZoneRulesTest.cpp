// The climatic zone rules without a window: what a boundary map names, how
// its indexes are brought into the country list, what OK writes, when the
// winter design temperature is offered, the altitude field's text and the
// town filter. Expected values come from the small lists of
// ClimaticZoneTestSupport.h.

#include "ClimaticZoneTestSupport.h"

#include "wxTorviBoundaryPanel/ClimaticZoneRules.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace climatic_zone_rules_test
{

using namespace TorviKastelworksWidgets::climatic_zone;
using ci::heat_conduction_2d::ClimaticCountryList;
using climatic_zone_test::testCountries;

// Compares field by field so that a failure names the field. EXPECT_FLOAT_EQ never accepts NaN,
// not even against NaN, so callers must handle such an altitude themselves.
void expectChoice(const ZoneChoice& actual, const ZoneChoice& expected)
{
    EXPECT_EQ(actual.country, expected.country);
    EXPECT_EQ(actual.city, expected.city);
    EXPECT_EQ(actual.town, expected.town);
    EXPECT_FLOAT_EQ(actual.altitude, expected.altitude);
    EXPECT_EQ(actual.affectedByAltitude, expected.affectedByAltitude);
    EXPECT_EQ(actual.useWinterProjectT, expected.useWinterProjectT);
}

// Sends each map through readChoice and then clampedChoice, the pair that turns stored ids into
// list positions and then into positions that exist. Expected zones list country, city, town,
// altitude, affected by altitude and winter flag, in that order, with -1 for none.
TEST(ClimaticZoneRulesTest, AStoredZoneIsReadAndBroughtIntoTheCountryList)
{
    // Both lists are named variables because the cases keep pointers to them.
    const ClimaticCountryList countries = testCountries();
    const ClimaticCountryList none;
    const std::string p = "air_temperature";
    struct Case
    {
        const char* name;
        ci::ParameterMap stored;
        std::string variant;
        std::string prefix;
        const ClimaticCountryList* countries;
        ZoneChoice expected;
    };
    // A missing country becomes 2, while a stored -7 becomes 0, so missing and invalid are
    // different cases. An altitude of 0 counts as not set and takes the city's: Gale's 50 m for an
    // empty map. Ids are turned into positions, so city "A3" becomes 2 and town id 11 becomes 1,
    // because Alpha's town ids start at 10. The winter flag defaults to true only for "dew" with a
    // prefix other than the humidity's.
    const Case cases[] = {
        {"empty map: the third country, its first city at its altitude",
         {},
         "flows",
         p,
         &countries,
         {2, 0, -1, 50.0f, true, false}},
        {"empty map, condensation: the winter flag", {}, "dew", p, &countries, {2, 0, -1, 50.0f, true, true}},
        {"empty map, condensation humidity: no winter flag",
         {},
         "dew",
         "humidity",
         &countries,
         {2, 0, -1, 50.0f, true, false}},
        {"a full zone: the city and the town by their ids",
         {{p + "_climatic_country", 0},
          {p + "_climatic_city_id", std::wstring(L"A3")},
          {p + "_climatic_town_id", 11},
          {p + "_climatic_altitude", 120.0f},
          {p + "_affected_by_altitude", false},
          {p + "_use_winter_project_t", true}},
         "mold",
         p,
         &countries,
         {0, 2, 1, 120.0f, false, true}},
        {"country 5 of 3: the last country, its first city, nothing looked up",
         {{p + "_climatic_country", 5},
          {p + "_climatic_city_id", std::wstring(L"G2")},
          {p + "_climatic_town_id", 1}},
         "flows",
         p,
         &countries,
         {2, 0, -1, 50.0f, true, false}},
        {"an unknown city id: the first city",
         {{p + "_climatic_country", 0}, {p + "_climatic_city_id", std::wstring(L"ZZ")}},
         "flows",
         p,
         &countries,
         {0, 0, -1, 100.0f, true, false}},
        {"a country without cities keeps the altitude",
         {{p + "_climatic_country", 1}, {p + "_climatic_altitude", 700.0f}},
         "flows",
         p,
         &countries,
         {1, -1, -1, 700.0f, true, false}},
        {"a country without cities and altitude 0",
         {{p + "_climatic_country", 1}},
         "flows",
         p,
         &countries,
         {1, -1, -1, 0.0f, true, false}},
        {"an index below -1 is no country: the first one",
         {{p + "_climatic_country", -7}},
         "flows",
         p,
         &countries,
         {0, 0, -1, 100.0f, true, false}},
        {"a negative altitude stays",
         {{p + "_climatic_country", 0}, {p + "_climatic_altitude", -12.0f}},
         "flows",
         p,
         &countries,
         {0, 0, -1, -12.0f, true, false}},
        {"numbers of other types are read",
         {{p + "_climatic_country", 0.0}, {p + "_climatic_altitude", 12}, {p + "_affected_by_altitude", 0}},
         "flows",
         p,
         &countries,
         {0, 0, -1, 12.0f, false, false}},
        {"a value of a foreign type is read as missing",
         {{p + "_climatic_country", std::string("0")}},
         "flows",
         p,
         &countries,
         {2, 0, -1, 50.0f, true, false}},
        {"an empty list: no country and no city",
         {{p + "_climatic_country", 0}},
         "flows",
         p,
         &none,
         {-1, -1, -1, 0.0f, true, false}},
        {"no list at all", {}, "dew", p, nullptr, {-1, -1, -1, 0.0f, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The order matters for country 5: "G2" exists in the last country, yet it is not looked
        // up there, because the country is clamped only after the ids were read. The result is
        // therefore city 0 and not 1.
        expectChoice(clampedChoice(c.countries, readChoice(c.stored, c.countries, c.variant, c.prefix)),
                     c.expected);
    }
}

// Feeds clampedChoice directly, with positions instead of a stored map, as when a caller supplies
// the zone.
TEST(ClimaticZoneRulesTest, ACallersIndexesAreBroughtIntoTheLists)
{
    const ClimaticCountryList countries = testCountries();
    struct Case
    {
        const char* name;
        ZoneChoice given;
        ZoneChoice expected;
    };
    // Cities and towns past the end are treated differently. City 7 of Alpha's three becomes the
    // last, 2, and altitude 0 then takes Corvo's 400 m. Town 2 of Gamma's two becomes -1, because
    // a town is optional, and the altitude of 90 stays as given.
    const Case cases[] = {
        {"no country, no city: the first of each",
         {-1, -1, -1, 0.0f, true, false},
         {0, 0, -1, 100.0f, true, false}},
        {"indexes below -1 as -1", {-4, -9, -3, 0.0f, true, false}, {0, 0, -1, 100.0f, true, false}},
        {"a city past the last: the last", {0, 7, 2, 0.0f, true, false}, {0, 2, 2, 400.0f, true, false}},
        {"a town past the last: none", {2, 1, 2, 90.0f, true, true}, {2, 1, -1, 90.0f, true, true}},
        {"a NaN altitude is not 0",
         {0, 0, -1, std::nanf(""), true, false},
         {0, 0, -1, std::nanf(""), true, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ZoneChoice actual = clampedChoice(&countries, c.given);
        // NaN is unequal to itself, so this row is checked with isnan, and only its altitude is
        // compared. The point is that clamping replaces 0 but leaves NaN alone.
        if (std::isnan(c.expected.altitude))
        {
            EXPECT_TRUE(std::isnan(actual.altitude));
            continue;
        }
        expectChoice(actual, c.expected);
    }
}

// Checks the map that writeChoice leaves and then reads it back, so the writer and the reader
// cannot drift apart in key names or types.
TEST(ClimaticZoneRulesTest, OKWritesTheSixKeysWithTheirTypes)
{
    const ClimaticCountryList countries = testCountries();
    const std::string p = "temperature";
    // An unrelated key is present from the start: six written keys plus this one make the 7
    // expected below, which shows that the map is extended and not replaced.
    ci::ParameterMap written{{"keep", 1}};
    // Positions go in, ids come out: city 1 is "A2" and town 2 has id 12. The altitude keeps its
    // fraction, since only the text field drops decimals.
    writeChoice({0, 1, 2, 1250.4f, false, true}, &countries, p, written);
    EXPECT_EQ(written.size(), 7u);
    // any_cast throws on a different stored type, so each of these lines checks the type as well
    // as the value.
    EXPECT_EQ(boost::any_cast<int>(written.at(p + "_climatic_country")), 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(written.at(p + "_climatic_city_id")), L"A2");
    // The town's id, not its position.
    EXPECT_EQ(boost::any_cast<int>(written.at(p + "_climatic_town_id")), 12);
    EXPECT_FLOAT_EQ(boost::any_cast<float>(written.at(p + "_climatic_altitude")), 1250.4f);
    EXPECT_FALSE(boost::any_cast<bool>(written.at(p + "_affected_by_altitude")));
    // The read-back below must take this true from the map, because "flows" on its own defaults
    // the flag to false.
    EXPECT_TRUE(boost::any_cast<bool>(written.at(p + "_use_winter_project_t")));
    // What was written reads back as the same zone.
    expectChoice(clampedChoice(&countries, readChoice(written, &countries, "flows", p)),
                 {0, 1, 2, 1250.4f, false, true});
}

// With no city to name, writeChoice leaves the city id untouched but still overwrites the town,
// here from 4 to -1. The country is written as given, even when it is -1 for an empty list.
TEST(ClimaticZoneRulesTest, WithoutACityOrCountryTheStoredCityIdStaysAndTheTownIsMinusOne)
{
    const ClimaticCountryList countries = testCountries();
    const ClimaticCountryList none;
    const std::string p = "humidity";
    // The braced list compiles only while both tuples have the same type, so a new row needs a
    // literal name, a pointer to a const list and a ZoneChoice.
    for (const auto& [name, list, choice] :
         {std::tuple{"a country without cities", &countries, ZoneChoice{1, -1, -1, 30.0f, true, false}},
          std::tuple{"an empty list", &none, ZoneChoice{-1, -1, -1, 0.0f, true, false}}})
    {
        SCOPED_TRACE(name);
        // Starts with values that writeChoice would not produce itself, so a key that was kept can
        // be told from one that was rewritten.
        ci::ParameterMap written{{p + "_climatic_city_id", std::wstring(L"OLD")},
                                 {p + "_climatic_town_id", 4}};
        writeChoice(choice, list, p, written);
        EXPECT_EQ(boost::any_cast<int>(written.at(p + "_climatic_country")), choice.country);
        EXPECT_EQ(boost::any_cast<std::wstring>(written.at(p + "_climatic_city_id")), L"OLD");
        EXPECT_EQ(boost::any_cast<int>(written.at(p + "_climatic_town_id")), -1);
    }
}

// The cases add up to one rule: the row is shown when the flag is already set, or when the city
// has a design temperature, the variant allows it and the layout is not the humidity's. A set flag
// wins over everything else, so the user can always see it and clear it.
TEST(ClimaticZoneRulesTest, TheWinterRowIsOfferedForACityWithADesignTemperatureOrWhileTheFlagIsSet)
{
    const ClimaticCountryList countries = testCountries();
    struct Case
    {
        const char* name;
        ZoneChoice choice;
        bool humidityLayout;
        bool winterAllowed;
        bool shown;
    };
    // Aldon, city 0 of Alpha, has -5 as its design temperature, while Brent, city 1, has none. The
    // row with the flag set therefore fails all three other conditions and is still shown. City -1
    // and country -1 must be handled without indexing into the lists.
    const Case cases[] = {
        {"a city with a design temperature, condensation", {0, 0, -1, 0, true, false}, false, true, true},
        {"a city without one", {0, 1, -1, 0, true, false}, false, true, false},
        {"another variant", {0, 0, -1, 0, true, false}, false, false, false},
        {"the humidity layout", {0, 0, -1, 0, true, false}, true, true, false},
        {"the flag set stays visible", {0, 1, -1, 0, true, true}, true, false, true},
        {"a country without cities", {1, -1, -1, 0, true, false}, false, true, false},
        {"no country", {-1, -1, -1, 0, true, false}, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(winterRowShown(&countries, c.choice, c.humidityLayout, c.winterAllowed), c.shown);
    }
    // The indexes would name Holt, which has a design temperature, but with a null list there is
    // nothing to look up and the answer is no.
    EXPECT_FALSE(winterRowShown(nullptr, {2, 1, -1, 0, true, false}, false, true));
}

// Covers both directions of the altitude field: text to number, where nullopt means there is no
// usable number, and number to text.
TEST(ClimaticZoneRulesTest, TheAltitudeFieldTakesTheLeadingNumberAndShowsNoDecimals)
{
    // Leading blanks and trailing letters are tolerated, so "12abc" reads as 12. "nan" and "inf"
    // are refused although C number parsing accepts them, and 1e39 is refused because it lies
    // beyond the largest float, about 3.4e38.
    const struct
    {
        const char* text;
        std::optional<float> read;
    } typed[] = {{"1250.4", 1250.4f}, {"12abc", 12.0f},      {" -12", -12.0f},      {"abc", std::nullopt},
                 {"", std::nullopt},  {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e39", std::nullopt}};
    for (const auto& t : typed)
    {
        SCOPED_TRACE(t.text);
        const std::optional<float> read = typedAltitude(t.text);
        // Stops the test when only one side has a value, so the dereferences below are reached
        // only when both have one.
        ASSERT_EQ(read.has_value(), t.read.has_value());
        if (read)
        {
            EXPECT_FLOAT_EQ(*read, *t.read);
        }
    }
    EXPECT_EQ(altitudeText(1250.4f), "1250");
    EXPECT_EQ(altitudeText(-12.0f), "-12");
    // Decimals are rounded and not cut off: 239.6 becomes 240.
    EXPECT_EQ(cityEntry(climatic_zone_test::city(L"X", L"Ville", 239.6f)), "Ville (240 m a.s.l.)");
}

// Follows the town search: each town becomes a line, each line is folded once, and the filter is
// matched against the folded lines. The result is a list of positions, not of texts.
TEST(ClimaticZoneRulesTest, TheTownFilterFindsAnyPartOfALineInAnyCase)
{
    const std::vector<std::wstring> lines = {
        townLine(climatic_zone_test::town(L"PR", L"école", 210.0f)),
        townLine(climatic_zone_test::town(L"PR", L"Borgo", 75.4f)),
        townLine(climatic_zone_test::town(L"SO", L"Ölberg", 1204.0f)),
    };
    EXPECT_EQ(lines[0], L"PR, école, 210 m a.s.l.");
    EXPECT_EQ(lines[1], L"PR, Borgo, 75 m a.s.l.");
    std::vector<std::wstring> folded;
    // Keeps the order and the length of lines, since the positions matchingTowns returns are also
    // used as positions in the unfolded list.
    for (const auto& line : lines)
        folded.push_back(foldedTownLine(line));
    const struct
    {
        const wchar_t* filter;
        std::vector<std::size_t> found;
    } cases[] = {{L"ÉCOLE", {0}},       {L"öL", {2}},   {L"pr", {0, 1}},
                 {L"m a.s.l.", {0, 1, 2}}, {L"1204", {2}}, {L"nowhere", {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.filter));
        EXPECT_EQ(matchingTowns(folded, c.filter), c.found);
    }
}

} // namespace climatic_zone_rules_test
