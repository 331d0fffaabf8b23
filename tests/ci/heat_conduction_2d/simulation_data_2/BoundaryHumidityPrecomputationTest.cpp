// The relative humidity and vapour pressure of every boundary after the
// precompute. Expected values are worked out by hand from the boundary maps
// with the EN ISO 13788 saturation pressure (Magnus form, 610.5 Pa at 0 degC):
// pSat(20) = 2336.95 Pa, pSat(0) = 610.5 Pa.

#include "BoundarySolverTestSupport.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"

#include "../ClimaticTestData.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundary_humidity_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;
namespace climatic = ci::test::climatic;
using boundary_solver_test::air;
using boundary_solver_test::coupling;
using boundary_solver_test::errorOf;

constexpr double day = 86400.0;

ParameterMap withHumidityType(ParameterMap b, const std::string& type)
{
    b["humidity_type"] = type;
    return b;
}

BS solve(const std::vector<ParameterMap>& boundaries, const ParameterMap& couples = {},
         const ParameterMap& grouping = {}, const std::string& variant = "dew")
{
    return BS({}, boundaries, couples, grouping, {}, climatic::countriesWithTestland(), BS::ConnectedTest(),
              BS::UsedTest(), variant, L"", true);
}

TEST(BoundaryHumidityPrecomputationTest, ConstantMonthlyAndCurveHumidity)
{
    ParameterMap fixed = air(0, L"Fixed", 20.0, 0.65);
    ParameterMap monthly = withHumidityType(air(1, L"Monthly", 20.0, 0.0), "per_month");
    std::vector<float> months;
    for (int m = 0; m < 12; ++m)
        months.push_back(0.5f + 0.03125f * static_cast<float>(m));
    monthly["humidity_per_month"] = months;
    ParameterMap curve = withHumidityType(air(2, L"Curve", 20.0, 0.0), "curve");
    BS::PropertyPrecomputationPtr::element_type::CurveBuilder builder;
    BS::PropertyPrecomputationPtr::element_type::CurveBuilder::key_t key;
    key.time = 0.0;
    key.value = 0.4;
    builder.addKey(key);
    curve["humidity_curve"] = builder;
    const BS s = solve({fixed, monthly, curve}, coupling({}, 0));

    EXPECT_DOUBLE_EQ(s.getProperty(0, BS::Humidity, 100.0 * day), 0.65);
    // 0.65 * 2336.95 Pa
    EXPECT_NEAR(s.getProperty(0, BS::VapourPressure, 100.0 * day), 1519.0, 0.05);
    for (int m = 0; m < 12; ++m)
        EXPECT_NEAR(s.getProperty(1, BS::Humidity, m), months[static_cast<std::size_t>(m)], 1e-7) << m;
    EXPECT_NEAR(s.getProperty(2, BS::Humidity, 200.0 * day), 0.4, 1e-12);
    EXPECT_EQ(s.getPrecomputation(0)->properties_precomputation[BS::Humidity].first->ext_bc, -1);
}

TEST(BoundaryHumidityPrecomputationTest, ClimaticHumidityIsTheMonthlyRatioCappedAtOne)
{
    ParameterMap b = withHumidityType(air(0, L"Outside", 0.0, 0.0), "climatic_zone");
    b["humidity_climatic_city_id"] = std::wstring(L"AA");
    const BS s = solve({b});
    // January of AA: -2.5 degC (pSat over ice 495.88 Pa), pv 600 Pa: capped at 1.
    EXPECT_EQ(s.getProperty(0, BS::Humidity, 0), 1.0);
    // December: 11.25 degC, pSat 1333.97 Pa, pv 1155.5 Pa.
    EXPECT_NEAR(s.getProperty(0, BS::Humidity, 11), 1155.5 / 1333.9727, 1e-6);
    EXPECT_NEAR(s.getProperty(0, BS::Humidity, 365.0 * day), 1.0, 1e-12) << "the year end is January again";

    b["humidity_climatic_city_id"] = std::wstring(L"XX");
    EXPECT_EQ(errorOf([&] { solve({b}); })
                  .rfind("Can't load climatic data for boundary condition \"Outside\". ", 0),
              0u);
}

TEST(BoundaryHumidityPrecomputationTest, HumidityClassesOfTheCouple)
{
    const ParameterMap outside = air(1, L"Outside", 0.0, 0.9);
    const struct
    {
        const char* type;
        double externalT;
        double expected;
        double tolerance;
    } cases[] = {
        // (0.9 * 610.5 + 810) / 2336.95
        {"low_populated_houses", 0.0, 0.58172, 5e-5},
        // (0.9 * 610.5 + 270) / 2336.95
        {"storages", 0.0, 0.35064, 5e-5},
        // 0.35 + 0.3 * 15 / 30 at 5 degC, 0.35 + 0.3 * 25 / 30 at 15 degC
        {"cont_trop_int_norm_occ", 5.0, 0.50, 1e-12},
        {"cont_trop_int_norm_occ", 15.0, 0.60, 1e-12},
        {"cont_trop_int_norm_occ", -15.0, 0.35, 1e-12},
        {"cont_trop_int_norm_occ", 25.0, 0.65, 1e-12},
        {"cont_trop_int_hi_occ", 5.0, 0.55, 1e-12},
    };
    for (const auto& c : cases)
    {
        ParameterMap ext = outside;
        ext["air_temperature"] = c.externalT;
        const BS s = solve({withHumidityType(air(0, L"Inside", 20.0, 0.0), c.type), ext}, coupling({{0, 1}}));
        EXPECT_NEAR(s.getProperty(0, BS::Humidity, 50.0 * day), c.expected, c.tolerance) << c.type;
        EXPECT_EQ(s.getPrecomputation(0)->properties_precomputation[BS::Humidity].first->ext_bc, 1) << c.type;
    }

    // 1360 Pa of moisture excess alone exceed pSat(0): the humidity stays 1.
    ParameterMap cold = withHumidityType(air(0, L"Inside", 0.0, 0.0), "special_buildings");
    EXPECT_EQ(solve({cold, outside}, coupling({{0, 1}})).getProperty(0, BS::Humidity, 0.0), 1.0);
}

TEST(BoundaryHumidityPrecomputationTest, PartnerRuleSuppliesTheExternalBoundary)
{
    // No couple at all, but exactly two groups: the other group's first member
    // is the external boundary. (0.9 * 610.5 + 270) / 2336.95
    const BS s = solve({withHumidityType(air(0, L"In", 20.0, 0.0), "storages"), air(1, L"Out", 0.0, 0.9)});
    EXPECT_NEAR(s.getProperty(0, BS::Humidity, 0.0), 0.35064, 5e-5);
    EXPECT_EQ(s.getExternalPartner(0, BS::Humidity), 1);
    ASSERT_EQ(s.getPrecomputedCouples().size(), 1u) << "the pair found becomes a couple";
    EXPECT_EQ(s.getInternalBoundaryCondition(), 0);
    EXPECT_EQ(s.getExternalBoundaryCondition(), 1);
}

TEST(BoundaryHumidityPrecomputationTest, ConfigurationErrors)
{
    const std::string coupled = "must be coupled with another boundary condition. Please make sure to add this "
                                "boundary condition to environment coupling settings.";
    const struct
    {
        const char* what;
        std::vector<ParameterMap> boundaries;
        ParameterMap coupling;
        std::string message;
    } cases[] = {
        {"a class without couple in three groups",
         {withHumidityType(air(0, L"In", 20.0, 0.0), "storages"), air(1, L"Out", 0.0, 0.8), air(2, L"Mid", 9.0, 0.8)},
         coupling({}, 0),
         "Humidity of boundary condition \"In\" " + coupled},
        {"each the other's external boundary",
         {withHumidityType(air(0, L"A", 20.0, 0.0), "storages"),
          withHumidityType(air(1, L"B", 20.0, 0.0), "cont_trop_int_hi_occ")},
         coupling({{0, 1}, {1, 0}}),
         "Found cyclic dependency while computing boundary humidity of condition \"A\". Please fix this issue."},
        {"type names are exact", {withHumidityType(air(0, L"Cap", 20.0, 0.5), "Fixed")}, {},
         "Unknown humidity type in boundary condition Cap"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { solve(c.boundaries, c.coupling); }), c.message) << c.what;
}

// The coupling failure is one a caller can tell from the others: the condition, its class and
// whether the section uses it travel with the solver's own text.
TEST(BoundaryHumidityPrecomputationTest, AClassWithoutExternalBoundaryFailsAsAMissingPartner)
{
    // Two used environments without a class, and an unused room of a class listed first: the
    // room is in no group, and nothing pairs it.
    const std::vector<ParameterMap> boundaries{withHumidityType(air(0, L"Room", 20.0, 0.0), "cont_trop_int_hi_occ"),
                                               air(1, L"In", 20.0, 0.5), air(2, L"Out", 0.0, 0.8)};
    const BS::UsedTest used = [](int id) { return id != 0; };
    try
    {
        BS s({}, boundaries, coupling({}), {}, {}, climatic::countriesWithTestland(), BS::ConnectedTest(),
             used, "dew", L"", true);
        ADD_FAILURE() << "the unused room has no partner";
    }
    catch (const hc::ExternalConditionMissing& missing)
    {
        EXPECT_EQ(missing.conditionName(), L"Room");
        EXPECT_EQ(missing.property(), "humidity");
        EXPECT_EQ(missing.type(), "cont_trop_int_hi_occ");
        EXPECT_FALSE(missing.used());
        EXPECT_EQ(std::string(missing.what()), "Humidity of boundary condition \"Room\" must be coupled with "
                                               "another boundary condition. Please make sure to add this "
                                               "boundary condition to environment coupling settings.");
    }
    // Coupled with the external boundary, the room takes its humidity from there.
    const BS coupled({}, boundaries, coupling({{0, 2}}), {}, {}, climatic::countriesWithTestland(),
                     BS::ConnectedTest(), used, "dew", L"", true);
    EXPECT_EQ(coupled.getExternalPartner(0, BS::Humidity), 2);
}

TEST(BoundaryHumidityPrecomputationTest, ExternalBoundaryCompletedOnceForSeveralClasses)
{
    // Two internal boundaries share one external boundary; the external one
    // comes last in the list and is completed while the first is built.
    const BS s = solve({withHumidityType(air(0, L"A", 20.0, 0.0), "storages"),
                        withHumidityType(air(1, L"B", 20.0, 0.0), "storages"), air(2, L"Out", 0.0, 0.9)},
                       coupling({{0, 2}, {1, 2}}, 0));
    const auto& externalEntry = s.getPrecomputation(2)->properties_precomputation[BS::Humidity];
    const auto& a = s.getPrecomputation(0)->properties_precomputation[BS::Humidity];
    EXPECT_EQ(a.first->ext_bc, 2);
    EXPECT_NEAR(s.getProperty(0, BS::Humidity, 0.0), s.getProperty(1, BS::Humidity, 0.0), 0.0);
    // One solver, held by its entry, its own vapour pressure, its two minimum
    // surface temperatures and both classes: a second completion would have
    // replaced it.
    EXPECT_EQ(externalEntry.second.use_count(), 6);
    EXPECT_DOUBLE_EQ(s.getProperty(2, BS::Humidity, 0.0), 0.9);
}

} // namespace
} // namespace boundary_humidity_test
