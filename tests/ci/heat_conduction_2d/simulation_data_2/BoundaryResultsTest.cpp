// The result map of compute: monthly couple conditions with theta_i,min and
// fRsi,min, the simulation time, groups, climatic zone and position factors.
// The EN ISO 13788 figures are hand computations: pvi = 0.65 * pSat(20) =
// 1519.0 Pa; theta_i,min = tSat(pvi / phi_sat) = 13.224 degC at phi_sat 1 and
// 16.689 degC at 0.8; fRsi,min = (theta_i,min - theta_e) / (theta_i - theta_e).

#include "BoundarySolverTestSupport.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include "../BoundaryTestSupport.h"
#include "../ClimaticTestData.h"

#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace boundary_results_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using ci::test::valueOf;
using BS = hc::BoundarySolver;
using AnyList = std::vector<boost::any>;
namespace climatic = ci::test::climatic;
using boundary_solver_test::air;
using boundary_solver_test::coupling;

// Seconds in a day. Simulation times are in seconds from the start of the year, so February begins
// at 31 * day.
constexpr double day = 86400.0;

// The month travels as text and counts from zero: "0" is January and "5" is June. "-1" asks for
// the worst month instead of a fixed one. The settings sit one level down, under the "timing" key.
ParameterMap monthlyTiming(const std::string& month)
{
    return ParameterMap{
        {"timing", ParameterMap{{"__descriptor_name__", std::string("__monthly__")}, {"month", month}}}};
}

// Builds a list with one test country whose cities and towns come from the shared climatic data.
// The zone tests expect its name at the end of the readable zone, as in "Alpha, Testland".
boost::shared_ptr<const hc::ClimaticCountryList> countries()
{
    hc::ClimaticCountry testland(L"Testland", L"TL");
    testland.m_cities = climatic::expectedCities();
    testland.m_towns = climatic::expectedTowns();
    return climatic::countriesWith(testland);
}

// Holds the inputs of one solver run. Tests fill in the boundaries, adjust single fields and pass
// the result to computed(), so one scenario can be run again with a changed variant or time.
struct Scenario
{
    Scenario(std::vector<ParameterMap> boundaries_, ParameterMap coupling_ = {}, ParameterMap timing_ = {})
        : boundaries(std::move(boundaries_)), coupling(std::move(coupling_)), timing(std::move(timing_))
    {
    }
    std::vector<ParameterMap> boundaries;
    ParameterMap coupling;
    ParameterMap timing;
    // The condensation variant is the default because the rows checked here include the
    // theta_i,min and fRsi,min values; a test that needs the other behaviour sets "flows".
    std::string variant = "dew";
    BS::UsedTest used;
    ParameterMap grouping;
};

// Runs a new solver on each call, so no state carries over between two runs of the same scenario.
// The result map is returned by value because the solver ends with this function.
ParameterMap computed(const Scenario& r, bool timingOnly = false, const double* customTime = nullptr)
{
    BS s({}, r.boundaries, r.coupling, r.grouping, r.timing, countries(), BS::ConnectedTest(), r.used, r.variant, L"",
         true);
    // A null pointer stands for no custom time, which leaves every number, 0.0 included, usable as
    // a time. It has to be set before compute, which reads it.
    if (customTime)
        s.setCustomSimulationTime(*customTime);
    s.compute(timingOnly);
    return s.getResults();
}

// Here couple is the position among the tables in the results, not the row in the coupling input.
// The two differ once a couple is skipped for an unused side.
std::vector<ParameterMap> rowsOf(const ParameterMap& results, std::size_t couple = 0)
{
    const AnyList tables = valueOf<AnyList>(results, "monthly_couplings");
    // A missing table gives an empty list, so the caller's size assertion reports it instead of an
    // access past the end.
    if (couple >= tables.size())
        return {};
    return valueOf<std::vector<ParameterMap>>(boost::any_cast<ParameterMap>(tables[couple]), "value");
}

// Internal 20 degC at 65 %, external per month with its coldest month in
// February (-6 degC) and January at 2 degC.
Scenario seasonalCouple()
{
    // The constant 0 degC passed here gives way to the monthly list once the type is switched to
    // "per_month".
    ParameterMap outside = air(1, L"Outside", 0.0, 0.8);
    outside["air_temperature_type"] = std::string("per_month");
    // Twelve values, January first. They are whole numbers, which float holds exactly, so tests
    // may compare the resulting temperatures for equality.
    outside["air_temperature_per_month"] =
        std::vector<float>{2.0f, -6.0f, 0.0f, 4.0f, 8.0f, 12.0f, 15.0f, 15.0f, 12.0f, 8.0f, 4.0f, 1.0f};
    return Scenario{{air(0, L"Inside", 20.0, 0.65), outside}, coupling({{0, 1}})};
}

TEST(BoundaryResultsTest, ConstantYearCollapsesToOneRowWithTheStandardsFigures)
{
    // The missing key and the value 0 must both act like phi_sat 1, so no division by zero reaches
    // the result. With 0.8 the saturation pressure becomes 1519.0 / 0.8 = 1898.8 Pa, hence 16.689
    // degC, and with 0 degC outside fRsi,min is 16.689 / 20 = 0.8344.
    const struct
    {
        double phiSat; // negative: no "phi_sat" key
        double tiMin;
        double fRsiMin;
    } cases[] = {{0.8, 16.689, 0.8344}, {1.0, 13.224, 0.6612}, {-1.0, 13.224, 0.6612}, {0.0, 13.224, 0.6612}};
    for (const auto& c : cases)
    {
        Scenario r{{air(0, L"Inside", 20.0, 0.65), air(1, L"Outside", 0.0, 0.8)}, coupling({{0, 1}})};
        if (c.phiSat >= 0.0)
            r.boundaries[0]["phi_sat"] = c.phiSat;
        const ParameterMap results = computed(r);
        const std::vector<ParameterMap> rows = rowsOf(results);
        // Neither side varies over the year, so the twelve equal months are reported as one row,
        // numbered 1 and with "-" for the month name.
        ASSERT_EQ(rows.size(), 1u) << c.phiSat;
        EXPECT_EQ(valueOf<int>(rows[0], "month_num"), 1);
        EXPECT_EQ(valueOf<std::wstring>(rows[0], "month"), L"-");
        EXPECT_NEAR(valueOf<double>(rows[0], "internal_pv"), 1519.0, 0.05);
        // 610.5 Pa is the saturation pressure at 0 degC, which gives 488.4 Pa outside at 80 %
        // humidity.
        EXPECT_NEAR(valueOf<double>(rows[0], "external_pv"), 0.8 * 610.5, 1e-9);
        EXPECT_DOUBLE_EQ(valueOf<double>(rows[0], "internal_h"), 0.65);
        EXPECT_NEAR(valueOf<double>(rows[0], "ti_min"), c.tiMin, 0.001) << c.phiSat;
        EXPECT_NEAR(valueOf<double>(rows[0], "frsi_min"), c.fRsiMin, 0.0001) << c.phiSat;

        const AnyList tables = valueOf<AnyList>(results, "monthly_couplings");
        EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(tables[0]), "name"), L"Inside / Outside");
        const AnyList ids = valueOf<AnyList>(results, "monthly_couplings_ids");
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(valueOf<int>(boost::any_cast<ParameterMap>(ids[0]), "internal"), 0);
        EXPECT_EQ(valueOf<int>(boost::any_cast<ParameterMap>(ids[0]), "external"), 1);
        // No chosen couple was passed in, and the result reports that as -1 even though a single
        // couple exists.
        EXPECT_EQ(valueOf<int>(results, "int_ext_couple"), -1);
        EXPECT_FALSE(valueOf<bool>(results, "third_env_heated"));
    }
}

// Because the outside temperature varies, the table keeps its twelve rows. The worst month is the
// one with the highest fRsi,min, and it also sets the simulation time.
TEST(BoundaryResultsTest, SeasonalYearAndTheWorstMonth)
{
    Scenario r = seasonalCouple();
    r.timing = monthlyTiming("-1");
    const ParameterMap results = computed(r);
    const std::vector<ParameterMap> rows = rowsOf(results);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(valueOf<std::wstring>(rows[1], "month"), L"February");
    EXPECT_EQ(valueOf<int>(rows[11], "month_num"), 12);
    // phi_sat is not set, so theta_i,min stays 13.2239 degC in each month and only the outside
    // temperature moves the factor: 11.2239 / 18 = 0.6235 in January against 19.2239 / 26 = 0.7394
    // in February.
    EXPECT_NEAR(valueOf<double>(rows[0], "frsi_min"), (13.2239 - 2.0) / 18.0, 1e-4);
    EXPECT_NEAR(valueOf<double>(rows[1], "frsi_min"), (13.2239 + 6.0) / 26.0, 1e-4);
    // The coldest month has the highest fRsi,min.
    EXPECT_EQ(valueOf<std::wstring>(results, "simulation_time_readable"), L"February (worst)");
    // February is index 1 and starts after the 31 days of January.
    EXPECT_EQ(valueOf<double>(results, "simulation_time"), 31.0 * day);
    EXPECT_EQ(valueOf<int>(results, "simulation_month"), 1);

    // With "flows" the worst month is still found and used as simulation month, but the readable
    // text is only a dash.
    r.variant = "flows";
    const ParameterMap flows = computed(r);
    EXPECT_EQ(valueOf<std::wstring>(flows, "simulation_time_readable"), L"-");
    EXPECT_EQ(valueOf<int>(flows, "simulation_month"), 1);

    // Without couples the worst month is January, still named worst.
    Scenario alone{{air(0, L"Inside", 20.0, 0.65)}, {}, monthlyTiming("-1")};
    EXPECT_EQ(valueOf<std::wstring>(computed(alone), "simulation_time_readable"), L"January (worst)");
}

TEST(BoundaryResultsTest, ChosenMonthsAndCustomTime)
{
    // Indexes 0 to 11 are months. June starts after 31 + 28 + 31 + 30 + 31 = 151 days, so the year
    // has no leap day. 12 and -2 name no month and fall back to time 0 with index -1; only that
    // index tells them apart from January, whose time is 0 as well.
    const struct
    {
        const char* month;
        const wchar_t* readable;
        double time;
        int index;
    } cases[] = {
        {"5", L"June", 151.0 * day, 5},
        {"0", L"January", 0.0, 0},
        {"12", L"-", 0.0, -1},
        {"-2", L"-", 0.0, -1},
    };
    for (const auto& c : cases)
    {
        Scenario r = seasonalCouple();
        r.timing = monthlyTiming(c.month);
        const ParameterMap results = computed(r);
        EXPECT_EQ(valueOf<std::wstring>(results, "simulation_time_readable"), c.readable) << c.month;
        EXPECT_EQ(valueOf<double>(results, "simulation_time"), c.time) << c.month;
        EXPECT_EQ(valueOf<int>(results, "simulation_month"), c.index) << c.month;
    }

    Scenario r = seasonalCouple();
    r.timing = monthlyTiming("5");
    // Day 40 lies in February, yet the expected month is -1 and the text a dash: a custom time
    // replaces the chosen June and is not translated back into a month.
    const double custom = 40.0 * day;
    const ParameterMap results = computed(r, false, &custom);
    EXPECT_EQ(valueOf<double>(results, "simulation_time"), custom);
    EXPECT_EQ(valueOf<int>(results, "simulation_month"), -1);
    EXPECT_EQ(valueOf<std::wstring>(results, "simulation_time_readable"), L"-");

    // The queries without a time then evaluate at the custom time.
    BS s({}, r.boundaries, r.coupling, {}, r.timing, nullptr, BS::ConnectedTest(), BS::UsedTest(), "dew", L"", true);
    s.compute(false);
    // June is the sixth value of the monthly list, 12 degC.
    EXPECT_EQ(s.getProperty(1, BS::Temperature), 12.0) << "June";
    // 31 days is the first moment of February. The custom time now takes precedence over the June
    // setting, and compute runs again before the query.
    s.setCustomSimulationTime(31.0 * day);
    s.compute(false);
    EXPECT_EQ(s.getProperty(1, BS::Temperature), -6.0) << "February";
}

TEST(BoundaryResultsTest, TimingOnlyHoldsTheThreeTimingKeys)
{
    Scenario r = seasonalCouple();
    r.timing = monthlyTiming("5");
    BS s({}, r.boundaries, r.coupling, {}, r.timing, nullptr, BS::ConnectedTest(), BS::UsedTest(), "dew", L"", true);
    s.setCustomSimulationTime(7.0);
    // Calls the result step directly, without compute, so the map can only hold what the
    // timing-only path writes. The custom time of 7 s must be honoured on this path too.
    s.generateResults(true);
    std::set<std::string> keys;
    for (const auto& entry : s.getResults())
        keys.insert(entry.first);
    // Comparing the whole key set also catches a key that is added to the timing-only results by
    // accident.
    EXPECT_EQ(keys, (std::set<std::string>{"simulation_month", "simulation_time", "simulation_time_readable"}));
    EXPECT_EQ(valueOf<double>(s.getResults(), "simulation_time"), 7.0);
}

TEST(BoundaryResultsTest, CouplesWithAnUnusedSideAreSkipped)
{
    // The couple with the unused boundary 2 comes first and the second row is the chosen one, so
    // the test can tell a row in the input from a position in the filtered tables.
    Scenario r{{air(0, L"Inside", 20.0, 0.65), air(1, L"Outside", 0.0, 0.8), air(2, L"Unused", 0.0, 0.8)},
          coupling({{0, 2}, {0, 1}}, 1)};
    r.used = [](int id) { return id != 2; };
    const ParameterMap results = computed(r);
    EXPECT_EQ(valueOf<AnyList>(results, "monthly_couplings").size(), 1u);
    const AnyList ids = valueOf<AnyList>(results, "monthly_couplings_ids");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(valueOf<int>(boost::any_cast<ParameterMap>(ids[0]), "external"), 1);
    // The index stays 1, the row in the coupling input, although only one table is left. To find
    // which boundaries a table belongs to, use "monthly_couplings_ids", which is filtered in step
    // with the tables.
    EXPECT_EQ(valueOf<int>(results, "int_ext_couple"), 1);

    // Without couples both lists are still present, only empty, and "third_env_heated" is passed
    // through from the coupling input.
    Scenario none{{air(0, L"Inside", 20.0, 0.65)}};
    none.coupling = ParameterMap{{"third_env_heated", true}};
    const ParameterMap empty = computed(none);
    EXPECT_TRUE(valueOf<AnyList>(empty, "monthly_couplings").empty());
    EXPECT_TRUE(valueOf<AnyList>(empty, "monthly_couplings_ids").empty());
    EXPECT_TRUE(valueOf<bool>(empty, "third_env_heated"));
}

TEST(BoundaryResultsTest, GroupRows)
{
    // Grouping by temperature puts Out (0 degC) in the first group and Living with Kitchen (20
    // degC) in the second. The adiabatic boundary also has 0 degC but must not join Out.
    Scenario r{{air(0, L"Out", 0.0, 0.8), air(1, L"Living", 20.0, 0.5), air(2, L"Adiabatic", 0.0, 0.0),
           air(3, L"Kitchen", 20.0, 0.5)},
          {}};
    r.boundaries[2]["type"] = std::string("adiabatic");
    // Analysis groups are formed by this name, independently of temperature. Out and Adiabatic
    // have none, so a single analysis group results.
    r.boundaries[1]["analysis_group"] = std::wstring(L"Rooms");
    r.boundaries[3]["analysis_group"] = std::wstring(L"Rooms");
    r.grouping = ParameterMap{{"group_by", std::string("temperature")}};
    const ParameterMap results = computed(r);

    const AnyList groups = valueOf<AnyList>(results, "groups");
    ASSERT_EQ(groups.size(), 2u);
    // The inner lists hold boundary ids, here 1 and 3, whereas the readable rows are numbered from
    // 1 by group and join the boundary names with " - ".
    const AnyList second = boost::any_cast<AnyList>(groups[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(boost::any_cast<int>(second[0]), 1);
    EXPECT_EQ(boost::any_cast<int>(second[1]), 3);
    const AnyList readable = valueOf<AnyList>(results, "groups_readable");
    ASSERT_EQ(readable.size(), 2u);
    EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(readable[0]), "name"), L"1");
    EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(readable[0]), "value"), L"Out");
    EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(readable[1]), "name"), L"2");
    EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(readable[1]), "value"), L"Living - Kitchen");
    const AnyList analysis = valueOf<AnyList>(results, "analysis_groups_readable");
    ASSERT_EQ(analysis.size(), 1u);
    EXPECT_EQ(valueOf<std::wstring>(boost::any_cast<ParameterMap>(analysis[0]), "value"), L"Living - Kitchen");
    EXPECT_EQ(valueOf<AnyList>(results, "analysis_groups").size(), 1u);
}

TEST(BoundaryResultsTest, CommonClimaticZone)
{
    // Builds an air boundary that takes its temperature from a city. An altitude of 0 means the
    // city's own altitude, as the first check shows: city AA at 0 is reported at 100 m.
    const auto climaticAir = [](int id, const std::wstring& city, float altitude)
    {
        ParameterMap b = air(id, L"B" + std::to_wstring(id), 0.0, 0.5);
        b["air_temperature_type"] = std::string("climatic_zone");
        b["air_temperature_climatic_city_id"] = city;
        b["air_temperature_climatic_altitude"] = altitude;
        return b;
    };
    // Returns the zone text and altitude as a pair so that both are compared at once. When the
    // boundaries share no common zone the pair is "-" and 0.
    const auto zone = [&](std::vector<ParameterMap> boundaries, BS::UsedTest used = BS::UsedTest())
    {
        Scenario r{std::move(boundaries), coupling({}, 0)};
        r.used = std::move(used);
        const ParameterMap results = computed(r);
        return std::make_pair(valueOf<std::wstring>(results, "climatic_zone"),
                              valueOf<double>(results, "climatic_zone_alt"));
    };
    using Zone = std::pair<std::wstring, double>;
    EXPECT_EQ(zone({climaticAir(0, L"AA", 0.0f)}), (Zone{L"Alpha, Testland", 100.0})) << "the city's altitude";
    EXPECT_EQ(zone({climaticAir(0, L"BB", 300.0f), climaticAir(1, L"BB", 300.0f)}),
              (Zone{L"Beta, upper, Testland", 300.0}));
    EXPECT_EQ(zone({climaticAir(0, L"BB", 300.0f), climaticAir(1, L"BB", 310.0f)}), (Zone{L"-", 0.0}))
        << "altitudes differ";
    EXPECT_EQ(zone({climaticAir(0, L"AA", 0.0f), climaticAir(1, L"BB", 0.0f)}), (Zone{L"-", 0.0}))
        << "cities differ";
    EXPECT_EQ(zone({climaticAir(0, L"AA", 0.0f), climaticAir(1, L"BB", 0.0f)}, [](int id) { return id == 0; }),
              (Zone{L"Alpha, Testland", 100.0}))
        << "unused boundaries do not count";
    EXPECT_EQ(zone({air(0, L"Plain", 0.0, 0.5)}), (Zone{L"-", 0.0})) << "no climatic zone";

    // A town is named in front of its city. The humidity source names the same city and town but
    // gives no altitude, and the zone still counts as common, with the city's 100 m.
    ParameterMap withTown = climaticAir(0, L"AA", 0.0f);
    withTown["air_temperature_climatic_town_id"] = 0;
    ParameterMap humidity = air(1, L"H", 0.0, 0.5);
    humidity["humidity_type"] = std::string("climatic_zone");
    humidity["humidity_climatic_city_id"] = std::wstring(L"AA");
    humidity["humidity_climatic_town_id"] = 0;
    EXPECT_EQ(zone({withTown, humidity}), (Zone{L"Town A, Alpha, Testland", 100.0}));
}

TEST(BoundaryResultsTest, PositionFactorLists)
{
    // A straight line from 1.0 at x = 0 to 2.0 at x = 2.55. That length suits the 256 expected
    // points: they leave 255 steps, so each is 0.01 wide.
    hc::BoundarySolverPropertyPrecomputation::CurveBuilder factor;
    for (const auto& [x, y] : {std::pair<double, double>{0.0, 1.0}, {2.55, 2.0}})
    {
        hc::BoundarySolverPropertyPrecomputation::CurveBuilder::key_t key;
        key.time = x;
        key.value = y;
        // Both tangents must be linear on both keys, since the check below expects exact linear
        // interpolation between them.
        key.in_tangent_type = key.out_tangent_type = hc::BoundarySolverPropertyPrecomputation::CurveBuilder::TangentLinear;
        factor.addKey(key);
    }
    ParameterMap b = air(0, L"Wall", 20.0, 0.5);
    // Only the x factor of temperature and the z factor of humidity are set, so the other axes
    // must come back empty.
    b["temperature_x_factor"] = factor;
    b["humidity_z_factor"] = factor;
    const ParameterMap results = computed(Scenario{{b, air(1, L"Plain", 0.0, 0.5)}});

    const AnyList x = valueOf<AnyList>(results, "boundaries_temperature_x_factors");
    ASSERT_EQ(x.size(), 2u);
    // Point 1 lies at x = 0.01 with 1 + 0.01 / 2.55 = 1.0039, and point 255 falls on the last key.
    const AnyList points = boost::any_cast<AnyList>(x[0]);
    ASSERT_EQ(points.size(), 256u);
    const auto p1 = boost::any_cast<ci::math::vec2<double>>(points[1]);
    EXPECT_NEAR(p1.x, 0.01, 1e-12);
    EXPECT_NEAR(p1.y, 1.0 + 0.01 / 2.55, 1e-9);
    EXPECT_NEAR(boost::any_cast<ci::math::vec2<double>>(points[255]).x, 2.55, 1e-12);
    // A boundary without a curve still gets an entry, an empty one, so that positions in the list
    // keep matching boundary ids.
    EXPECT_TRUE(boost::any_cast<AnyList>(x[1]).empty()) << "no factor curve";
    EXPECT_EQ(boost::any_cast<AnyList>(valueOf<AnyList>(results, "boundaries_humidity_z_factors")[0]).size(), 256u);
    EXPECT_TRUE(boost::any_cast<AnyList>(valueOf<AnyList>(results, "boundaries_humidity_x_factors")[0]).empty());
    EXPECT_TRUE(boost::any_cast<AnyList>(valueOf<AnyList>(results, "boundaries_temperature_y_factors")[0]).empty());
}

} // namespace
} // namespace boundary_results_test
