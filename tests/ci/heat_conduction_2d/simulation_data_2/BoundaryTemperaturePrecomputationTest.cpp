// The temperature of every boundary after the precompute, against values
// worked out by hand from the boundary maps and a synthetic climatic country.

#include "BoundarySolverTestSupport.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/ClimaticZoneNotChosen.h"

#include "../ClimaticTestData.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundary_temperature_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;
namespace climatic = ci::test::climatic;
using boundary_solver_test::coupleList;
using boundary_solver_test::errorOf;

// Seconds in a day. getProperty takes a time in seconds as a double, while the loops over 12
// months pass the integer month instead.
constexpr double day = 86400.0;

// The smallest boundary the tests start from; each adds the keys it is about. The ids passed in
// match the positions in the list given to `solve`, so both can name a boundary.
ParameterMap boundary(int id, const std::wstring& name, const std::string& type = "environment_air")
{
    return ParameterMap{{"id", id}, {"name", name}, {"type", type}};
}

// Testland at country index 2 (the default index), cities AA to DD and a city
// "ZZ" at 300 m in gradient zone 0 with no gradient of its own.
boost::shared_ptr<const hc::ClimaticCountryList> countries(int zoneOfZZ = 0, float gradientOfZZ = 0.0f)
{
    hc::ClimaticCountry testland(L"Testland", L"TL");
    testland.m_cities = climatic::expectedCities();
    // ZZ starts as a copy of the first city and keeps its monthly temperatures, which is why the
    // ZZ rows below compare with monthT of city 0.
    hc::ClimaticCity zz = testland.m_cities[0];
    zz.m_strID = L"ZZ";
    zz.m_fAltitude = 300.0f;
    zz.m_iGradientZone = zoneOfZZ;
    // A gradient of 0 stands for none, in which case the gradient zone decides.
    zz.m_fGradient = gradientOfZZ;
    testland.m_cities.push_back(zz);
    return climatic::countriesWith(testland);
}

// Constructing the solver already runs the precompute, so configuration errors are thrown from
// this call and the error tests need only wrap it. A main couple set by the caller is left alone.
BS solve(const std::vector<ParameterMap>& boundaries, const std::string& variant = "flows",
         const ParameterMap& couples = {}, boost::shared_ptr<const hc::ClimaticCountryList> list = countries())
{
    // Sections of more than two groups need a main couple position: the only
    // couple, or a position past the list (none chosen), so that the main
    // couple stays what the couple list alone makes of it.
    ParameterMap coupling = couples;
    if (!coupling.count("int_ext_couple"))
    {
        const std::vector<ParameterMap>* list_ = nullptr;
        const int n = ci::get_param("couples", coupling, list_) ? static_cast<int>(list_->size()) : 0;
        // One couple gives position 0, that couple. Two couples give 2, one past the last
        // position, so neither is the main one; an empty list gives 0, which is past its end as
        // well.
        coupling["int_ext_couple"] = n == 1 ? 0 : n;
    }
    return BS({}, boundaries, coupling, {}, {}, list, BS::ConnectedTest(), BS::UsedTest(), variant, L"", true);
}

// A climatic-zone boundary on city `city` with the site altitude `altitude`.
ParameterMap climaticBoundary(const std::wstring& city, float altitude)
{
    // Only the city and the altitude are set. The country key stays out, so the default index 2
    // applies, where Testland is placed.
    ParameterMap b = boundary(0, L"Outside");
    b["air_temperature_type"] = std::string("climatic_zone");
    b["air_temperature_climatic_city_id"] = city;
    b["air_temperature_climatic_altitude"] = altitude;
    return b;
}

// Values of 99 sit under the key that must not be read for the given type, so a mix-up of the two
// prefixes shows at once. The time of 3.0e6 s has no meaning of its own, as the temperatures are
// constant.
TEST(BoundaryTemperaturePrecomputationTest, ConstantsAndTheirPrefixes)
{
    ParameterMap bare = boundary(0, L"Bare");
    ParameterMap fixedT = boundary(1, L"Fixed", "fixed_temperature");
    fixedT["temperature"] = 12.0;
    fixedT["air_temperature"] = 99.0;
    ParameterMap air = boundary(2, L"Air");
    air["air_temperature"] = 20.0;
    air["temperature"] = 99.0;
    ParameterMap radiant = boundary(3, L"Cavity", "radiant_enclosure");
    // This type would call for a city, and none is given. The enclosure must ignore it and use its
    // plain number.
    radiant["air_temperature_type"] = std::string("climatic_zone");
    radiant["air_temperature"] = 7.5;
    const BS s = solve({bare, fixedT, air, radiant});
    EXPECT_EQ(s.getProperty(0, BS::Temperature, 3.0e6), 0.0) << "no temperature keys: 0 degC";
    EXPECT_EQ(s.getProperty(1, BS::Temperature, 3.0e6), 12.0) << "\"temperature\" of a fixed temperature";
    EXPECT_EQ(s.getProperty(2, BS::Temperature, 3.0e6), 20.0) << "\"air_temperature\" of the air";
    EXPECT_EQ(s.getProperty(3, BS::Temperature, 3.0e6), 7.5) << "a radiant enclosure is always constant";

    std::string prefix;
    BS::getTemperaturePrefix(fixedT, prefix);
    EXPECT_EQ(prefix, "temperature");
    // A map without a type is treated like an air environment.
    BS::getTemperaturePrefix(ParameterMap{}, prefix);
    EXPECT_EQ(prefix, "air_temperature");
}

TEST(BoundaryTemperaturePrecomputationTest, ClimaticZoneWithItsAltitudeCorrection)
{
    const struct
    {
        const char* what;
        std::wstring city;
        float altitude;
        bool affected;
        float gradientOfZZ;
        int cityIndex;
        // Added to the city's monthly value, so a higher site has a negative number: (478 - 300) /
        // 178 = 1 K colder. The rows with an own gradient compute it from the float widened to
        // double, since the solver gets a float and its rounding could exceed the tolerance of
        // 1e-9.
        double correction;
    } cases[] = {
        // 178 m above a zone-0 city: 178 / 178 = 1 K colder.
        {"site 478 m over a city at 300 m, zone 0", L"ZZ", 478.0f, true, 0.0f, 0, -1.0},
        {"altitude 0 places the site at the city", L"ZZ", 0.0f, true, 0.0f, 0, 0.0},
        {"not affected by altitude", L"ZZ", 478.0f, false, 0.0f, 0, 0.0},
        // The city's own gradient wins over its zone.
        {"city gradient 1/150", L"ZZ", 450.0f, true, 1.0f / 150.0f, 0,
         -150.0 * static_cast<double>(1.0f / 150.0f)},
        // Beta: own gradient 1/200, 250.5 m; a site at 450.5 m is 200 m higher.
        {"Beta with its gradient", L"BB", 450.5f, true, 0.0f, 1, -200.0 * static_cast<double>(1.0f / 200.0f)},
    };
    for (const auto& c : cases)
    {
        ParameterMap b = climaticBoundary(c.city, c.altitude);
        b["air_temperature_affected_by_altitude"] = c.affected;
        // ZZ is in zone 0 in every row, so a changed result comes from the altitude, the flag or
        // the city's gradient.
        const BS s = solve({b}, "flows", {}, countries(0, c.gradientOfZZ));
        for (int m = 0; m < 12; ++m)
            EXPECT_NEAR(s.getProperty(0, BS::Temperature, m), climatic::monthT(c.cityIndex, m) + c.correction, 1e-9)
                << c.what << ", month " << m;
    }
}

// In "flows" the zone supplies monthly values that repeat after 365 days. In "dew" it supplies one
// winter design temperature for the whole year, unless the boundary switches that off.
TEST(BoundaryTemperaturePrecomputationTest, ClimaticZoneIsPeriodicAndTheDewVariantTakesTheWinterDesignValue)
{
    const BS flows = solve({climaticBoundary(L"BB", 0.0f)}, "flows");
    const BS dew = solve({climaticBoundary(L"BB", 0.0f)}, "dew");
    ParameterMap meansInDew = climaticBoundary(L"BB", 0.0f);
    // This key is not set for `dew` above, which still gets the design value: it is on by default.
    meansInDew["air_temperature_use_winter_project_t"] = false;
    const BS dewMeans = solve({meansInDew}, "dew");
    for (int m = 0; m < 12; ++m)
    {
        EXPECT_NEAR(flows.getProperty(0, BS::Temperature, m), climatic::monthT(1, m), 1e-9) << m;
        EXPECT_NEAR(dew.getProperty(0, BS::Temperature, m), -5.5, 1e-9) << m;
        EXPECT_NEAR(dewMeans.getProperty(0, BS::Temperature, m), climatic::monthT(1, m), 1e-9) << m;
    }
    EXPECT_NEAR(dew.getProperty(0, BS::Temperature, 100.5 * day), -5.5, 1e-9) << "constant between months";
    EXPECT_NEAR(flows.getProperty(0, BS::Temperature, 365.0 * day), flows.getProperty(0, BS::Temperature, 0.0),
                1e-9);
    // 400.25 days less one year of 365 is 35.25 days, a time away from the start of the year, so
    // the wrap is also tested between two months.
    EXPECT_NEAR(flows.getProperty(0, BS::Temperature, 400.25 * day),
                flows.getProperty(0, BS::Temperature, 35.25 * day), 1e-9);
}

// Boundaries 2 and 3 take their temperature from the couple of 0 (internal) and 1 (external). It
// is the only couple, so `solve` makes it the main one, and the derived boundaries need not be
// part of it.
TEST(BoundaryTemperaturePrecomputationTest, TemperaturesOfTheCouple)
{
    ParameterMap inside = boundary(0, L"Inside");
    inside["air_temperature"] = 20.0;
    ParameterMap outside = boundary(1, L"Outside");
    outside["air_temperature"] = -4.0;
    ParameterMap mild = boundary(2, L"Mild");
    mild["air_temperature"] = 15.0;
    const auto derived = [](int id, const std::string& type, double factor = 1.0)
    {
        ParameterMap b = boundary(id, L"Derived " + std::to_wstring(id));
        b["air_temperature_type"] = type;
        b["air_temperature_factor"] = factor;
        return b;
    };
    // int_ext_prop: 20 - (20 - -4) * 0.25 = 14; ext_prop: -4 * 0.5 = -2.
    const BS s = solve({inside, outside, derived(2, "int_ext_prop", 0.25), derived(3, "ext_prop", 0.5)},
                       "flows", coupleList({{0, 1}}));
    EXPECT_NEAR(s.getProperty(2, BS::Temperature, 1.0e6), 14.0, 1e-9);
    EXPECT_NEAR(s.getProperty(3, BS::Temperature, 1.0e6), -2.0, 1e-9);
    // The precompute records which boundaries a temperature was derived from. The internal one is
    // 0 and the external one 1 here, while a constant temperature has -1 for no partner.
    EXPECT_EQ(s.getPrecomputation(2)->properties_precomputation[BS::Temperature].first->int_bc, 0);
    EXPECT_EQ(s.getPrecomputation(2)->properties_precomputation[BS::Temperature].first->ext_bc, 1);
    EXPECT_EQ(s.getPrecomputation(0)->properties_precomputation[BS::Temperature].first->ext_bc, -1);

    // cont_trop_int: 20 degC up to 10 degC outside, 25 from 20, linear between.
    const struct
    {
        double external;
        double expected;
    } tropical[] = {{-4.0, 20.0}, {10.0, 20.0}, {15.0, 22.5}, {20.0, 25.0}, {35.0, 25.0}};
    // At 15 degrees outside the result is 20 + (15 - 10) * (25 - 20) / (20 - 10) = 22.5. The rows
    // at 10 and 20 are the ends of the slope, those at -4 and 35 lie beyond it.
    for (const auto& c : tropical)
    {
        // `outside` is changed in place and copied into a new solver for each row, so no
        // temperature carries over from the row before.
        outside["air_temperature"] = c.external;
        const BS t = solve({inside, outside, derived(2, "cont_trop_int")}, "flows", coupleList({{0, 1}}));
        EXPECT_NEAR(t.getProperty(2, BS::Temperature, 1.0e6), c.expected, 1e-9) << c.external;
    }
}

// Each house is the internal side of its own couple with boundary 0 outside. With three couples
// `solve` chooses no main one, so the outside temperature must come from the house's own couple.
TEST(BoundaryTemperaturePrecomputationTest, HousesAndTheirWarningsOnePerLine)
{
    ParameterMap outside = boundary(0, L"Outside");
    outside["air_temperature"] = 5.0;
    ParameterMap heated = boundary(1, L"Heated");
    heated["air_temperature_type"] = std::string("houses");
    // One entry for each month, 1 meaning heated. `unheated` has no such list at all, which counts
    // as twelve months without heating.
    heated["air_temperature_houses"] = std::vector<int>(12, 1);
    ParameterMap unheated = boundary(2, L"Unheated");
    unheated["air_temperature_type"] = std::string("houses");
    ParameterMap short_ = boundary(3, L"Short");
    short_["air_temperature_type"] = std::string("houses");
    // Only January and February are given, both heated. As the year is mixed, this boundary adds
    // no warning.
    short_["air_temperature_houses"] = std::vector<int>{1, 1};
    short_["air_temperature_houses_t_off"] = 3.0;
    const BS s = solve({outside, heated, unheated, short_}, "flows", coupleList({{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_NEAR(s.getProperty(1, BS::Temperature, 200.0 * day), 20.0, 1e-9);
    EXPECT_NEAR(s.getProperty(2, BS::Temperature, 200.0 * day), 18.0, 1e-9) << "t_off 18 above 5 degC outside";
    EXPECT_NEAR(s.getProperty(3, BS::Temperature, 10.0 * day), 20.0, 1e-9) << "January heated";
    // While unheated, the expected value is the larger of t_off and the outside temperature: here
    // max(3, 5) = 5, and for "Unheated" max(18, 5) = 18.
    EXPECT_NEAR(s.getProperty(3, BS::Temperature, 200.0 * day), 5.0, 1e-9) << "missing months are unheated";
    // The warnings follow the order of the boundaries, with a line break between them and none at
    // the end.
    EXPECT_EQ(s.getWarning(), L"Boundary condition \"Heated\" has heating turned on every month\n"
                              L"Boundary condition \"Unheated\" has heating turned off every month");
}

// Failures are compared by their full text, because it is the message that tells the user which
// boundary to correct and how.
TEST(BoundaryTemperaturePrecomputationTest, ConfigurationErrors)
{
    const auto derived = [](int id, const std::wstring& name, const std::string& type)
    {
        ParameterMap b = boundary(id, name);
        b["air_temperature_type"] = type;
        return b;
    };
    const std::string couple = "depends on internal/external couple. Please make sure this has been correctly set.";
    const struct
    {
        const char* what;
        std::vector<ParameterMap> boundaries;
        ParameterMap coupling;
        // In the first case A needs B and B needs A through their own couples, and the message
        // names A, the first of the two. In "several couples, none chosen" P belongs to neither
        // couple and there is no main one to fall back on, so the text is the same as without
        // couples.
        std::string message;
    } cases[] = {
        {"each is the other's partner",
         {derived(0, L"A", "ext_prop"), derived(1, L"B", "ext_prop")},
         coupleList({{0, 1}, {1, 0}}),
         "Found cyclic dependency while computing boundary temperature of condition \"A\". Please fix this "
         "issue."},
        {"no couple at all",
         {boundary(0, L"In"), derived(1, L"P", "int_ext_prop")},
         {},
         "Temperature of boundary condition \"P\" " + couple},
        {"several couples, none chosen",
         {boundary(0, L"In"), boundary(1, L"Out"), derived(2, L"P", "int_ext_prop")},
         coupleList({{0, 1}, {1, 0}}),
         "Temperature of boundary condition \"P\" " + couple},
        {"internal of the main couple",
         {derived(0, L"P", "int_ext_prop"), boundary(1, L"Out")},
         coupleList({{0, 1}}),
         "Temperature of boundary condition \"P\" needs another boundary to be the internal one on main "
         "internal/external couple."},
        {"external of the main couple",
         {boundary(0, L"In"), derived(1, L"P", "int_ext_prop")},
         coupleList({{0, 1}}),
         "Temperature of boundary condition \"P\" needs another boundary to be the external one on main "
         "internal/external couple."},
        {"houses without couple",
         {derived(0, L"H", "houses")},
         {},
         "Temperature of boundary condition \"H\" " + couple},
        {"type names are exact",
         {derived(0, L"Cap", "Fixed")},
         {},
         "Unknown temperature type in boundary condition Cap"},
    };
    // errorOf gives "no error" when nothing is thrown, so a configuration accepted by mistake
    // fails here too.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { solve(c.boundaries, "flows", c.coupling); }), c.message) << c.what;

    // A chosen zone whose data is not there says where the data goes.
    const std::string climatic =
        "Can't load climatic data for boundary condition \"Outside\". The climatic data "
        "of its country is missing or damaged: put the country's folder with "
        "climaticCities.csv and climaticTowns.csv into the \"Data\" folder of the "
        "program's resources and start the program again, or choose another zone.";
    ParameterMap farCountry = climaticBoundary(L"AA", 0.0f);
    // The list has three countries, so 99 is out of range. The city AA does exist in the default
    // country, which shows that the solver does not quietly turn to that one.
    farCountry["air_temperature_climatic_country"] = 99;
    EXPECT_EQ(errorOf([&] { solve({farCountry}); }), climatic) << "country 99 of three";
    EXPECT_EQ(errorOf([&] { solve({climaticBoundary(L"XX", 0.0f)}); }), climatic) << "unknown city";
    // ZZ has no gradient of its own, so the zone is needed, and 7 is refused. This holds even with
    // altitude 0, where no correction would be due.
    EXPECT_EQ(errorOf([&] { solve({climaticBoundary(L"ZZ", 0.0f)}, "flows", {}, countries(7)); }), climatic)
        << "gradient zone outside 0 to 4";
    EXPECT_EQ(errorOf([&] { solve({climaticBoundary(L"AA", 0.0f)}, "flows", {}, nullptr); }), climatic)
        << "no countries";
    ParameterMap olderFile = boundary(0, L"Outside");
    olderFile["air_temperature_type"] = std::string("climatic_zone");
    // The city is given by index and not by ID. It still counts as a choice, so the failure is the
    // one about lost data and not the one about an unchosen zone.
    olderFile["air_temperature_climatic_city"] = 0;
    EXPECT_EQ(errorOf([&] { solve({olderFile}, "flows", {}, nullptr); }), climatic)
        << "the city's index of the older files names a zone too";

    // No zone chosen yet, and no city of the default country to stand in: a
    // failure of its own kind, which the boundary panel keeps quiet about.
    ParameterMap unchosen = boundary(0, L"Outside");
    unchosen["air_temperature_type"] = std::string("climatic_zone");
    // Tells the special failure from other runtime errors. ClimaticZoneNotChosen is itself caught
    // as a runtime error by errorOf below, so its handler has to come first; behind the general
    // one it would not be reached.
    const auto unchosenFailure = [](const std::function<void()>& f)
    {
        try
        {
            f();
        }
        catch (const hc::ClimaticZoneNotChosen&)
        {
            return true;
        }
        catch (const std::runtime_error&)
        {
        }
        // Reached both when another runtime error came and when none did, so a false result alone
        // does not prove that `f` succeeded.
        return false;
    };
    EXPECT_TRUE(unchosenFailure([&] { solve({unchosen}, "flows", {}, nullptr); }));
    EXPECT_EQ(errorOf([&] { solve({unchosen}, "flows", {}, nullptr); }),
              "No climatic zone chosen for boundary condition \"Outside\". Choose its country and city with "
              "\">>\" beside its \"By climatic zone\" type on the Boundary tab.");
    EXPECT_FALSE(unchosenFailure([&] { solve({climaticBoundary(L"XX", 0.0f)}); })) << "a chosen zone";
    // Unchosen, with the default country's first city there: that city, as before.
    EXPECT_EQ(errorOf([&] { solve({unchosen}); }), "no error");
}

// The arguments are the height of the site above the city in metres, the gradient zone and the
// city's own gradient. The result is the drop in temperature, which the solver subtracts, so a
// positive number means colder.
TEST(BoundaryTemperaturePrecomputationTest, AltitudeCorrection)
{
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(178.0, 0, 0.0f), 1.0, 1e-12);
    // Zone 1 loses 1 K in 200 m. A site 200 m below its city gives -1, a degree warmer.
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(-200.0, 1, 0.0f), -1.0, 1e-12);
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(147.0, 2, 0.0f), 1.0, 1e-12);
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(174.0, 3, 0.0f), 1.0, 1e-12);
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(192.0, 4, 0.0f), 1.0, 1e-12);
    // The city's gradient replaces the zone's: 100 m * 0.01 gives 1 K, while zone 3 with its 174 m
    // for each degree would give about 0.57.
    EXPECT_NEAR(BS::getAltitudeTemperatureCorrection(100.0, 3, 0.01f), 100.0 * static_cast<double>(0.01f), 1e-12);
    // An unknown zone yields no correction here and no error; the refusal of zone 7 in the test
    // above comes from the precompute, not from this function.
    EXPECT_EQ(BS::getAltitudeTemperatureCorrection(100.0, 9, 0.0f), 0.0);
}

} // namespace
} // namespace boundary_temperature_test
