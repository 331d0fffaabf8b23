// The first-generation monthly surface-condensation checks against hand
// computations from their formulas:
// - saturation pressure, the Magnus form of EN ISO 13788 (Annex E):
//   psat = 610.5·exp(17.269·T/(237.3 + T)) for T >= 0 °C, and its inverse;
//   psat(20) = 610.5·exp(345.38/257.3) = 610.5·3.8287 = 2337.4 Pa,
//   psat(5) = 610.5·exp(86.345/242.3) = 610.5·1.4282 = 871.9 Pa,
//   T(1250) = 237.3·x/(17.269 − x) with x = ln(1250/610.5) = 0.71658: 10.27 °C;
//   over ice psat(−10) = 610.5·exp(−218.75/255.5) = 610.5·0.42478 = 259.3 Pa;
// - the first-generation program's humidity classes (Δp = 135,000·Δv at 0 °C
//   and below, falling linearly to 0 at 20 °C) with its safety factor 1.1;
// - the altitude lapse rate 1/200 °C per metre of region 1;
// - the temperature factor fRsi = (θsi,min − θe)/(θi − θe) of EN ISO 13788.

#include "project_data.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

namespace
{

using Project = project_data_d;
using Zone = Project::zone_type;

ci::ParameterMap environment(const char* type, const char* temperatureBy, float fixedTemperature,
                             const char* humidityBy, float fixedHumidity, float phiSat = 0)
{
    ci::ParameterMap map;
    ci::set_param("type", map, std::string(type));
    ci::set_param("temperature_by", map, std::string(temperatureBy));
    ci::set_param("fixed_temperature", map, fixedTemperature);
    ci::set_param("humidity_by", map, std::string(humidityBy));
    ci::set_param("fixed_humidity", map, fixedHumidity);
    ci::set_param("phi_sat", map, phiSat);
    return map;
}

TEST(MonthlyClimateValidationTest, SaturationPressureAndItsInverse)
{
    EXPECT_FLOAT_EQ(saturation_pressure(0), 610.5f);
    EXPECT_NEAR(saturation_temperature(610.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(saturation_pressure(20), 2337.4f, 0.5f);
    EXPECT_NEAR(0.7f * saturation_pressure(5), 610.3f, 0.2f);
    EXPECT_NEAR(saturation_temperature(1250), 10.27f, 0.01f);
    EXPECT_NEAR(saturation_pressure(-10), 259.3f, 0.1f);
    EXPECT_NEAR(saturation_temperature(saturation_pressure(-10)), -10.0f, 1e-3f);
}

TEST(MonthlyClimateValidationTest, ExternalConditions)
{
    const Project project;
    Zone zone;
    zone.lapseRegion = 1;
    zone.altitude = 30;
    zone.monthlyTemperatures.assign(12, 8.0f);
    zone.monthlyVapourPressures.assign(12, 900.0f);
    ci::ParameterMap climatic = environment("external_air", "climatic_zone", 0, "climatic_zone", 0);
    float Te = -99;
    float Pve = -99;
    project.compute_external_condition(project.parameters, {}, 0, climatic, zone, 3, Te, Pve);
    EXPECT_NEAR(Te, 7.0f, 1e-5f) << "230 m against 30 m in region 1: 1 °C lower";
    EXPECT_EQ(Pve, 900.0f);

    project.compute_external_condition(
        project.parameters, {}, 0, environment("external_air", "fixed", 5, "fixed", 70), zone, 0, Te, Pve);
    EXPECT_EQ(Te, 5.0f);
    EXPECT_NEAR(Pve, 610.3f, 0.2f);

    // Outside their lists a zone's values, its region and a month count as 0.
    Zone outside;
    outside.lapseRegion = 9;
    outside.monthlyTemperatures.assign(3, 8.0f);
    project.compute_external_condition(project.parameters, {}, 0, climatic, outside, 11, Te, Pve);
    EXPECT_EQ(Te, 0.0f);
    EXPECT_EQ(Pve, 0.0f);
}

TEST(MonthlyClimateValidationTest, InternalConditions)
{
    const Project project;
    ci::ParameterMap houses = environment("internal_air", "houses", 0, "lohouses", 0);
    std::vector<int> heating(12, 1);
    heating[6] = 0;
    ci::set_param("custom_heating", houses, heating);
    struct Case
    {
        int month;
        float Te;
        float Ti;
        float dp;
    };
    const Case cases[] = {
        {0, 25, 20, 0},       // heated: 20 whatever the outside
        {6, 25, 25, 0},       // unheated, warm outside
        {6, 10, 18, 371.25f}, // unheated, never below 18
        {0, -5, 20, 742.5f},  // the class's full excess at and below 0 °C
    };
    for (const Case& c : cases)
    {
        float Ti = -99;
        float Pvi = -99;
        project.compute_internal_condition(project.parameters, {}, 0, houses, c.Te, 500, c.month, Ti, Pvi);
        EXPECT_EQ(Ti, c.Ti) << c.month << " " << c.Te;
        EXPECT_NEAR(Pvi, 500 + 1.1f * c.dp, 1e-3f) << c.month << " " << c.Te;
    }
    float dv = -1;
    float dp = -1;
    delta_humidity("lohouses", 10, dv, dp);
    EXPECT_NEAR(dv, 0.00275f, 1e-8f);
    EXPECT_NEAR(dp, 371.25f, 1e-3f);
    dv = dp = -1;
    delta_humidity("no such class", 10, dv, dp);
    EXPECT_EQ(dp, -1.0f);
}

// One zone at 5 °C all year, the wall check of the defaults with the wall's
// internal side heated to 20 °C and a fixed 50 %, phi_sat 80 %.
void setUpOneZone(Project& project)
{
    Zone zone;
    zone.lapseRegion = 1;
    zone.altitude = 230;
    zone.monthlyTemperatures.assign(12, 5.0f);
    zone.monthlyVapourPressures.assign(12, 700.0f);
    project.climaticZones = {zone};
    std::vector<ci::ParameterMap> environments = {
        environment("external_air", "climatic_zone", 0, "climatic_zone", 0),
        environment("internal_air", "fixed", 20, "fixed", 50, 80),
        environment("internal_air", "houses", 0, "lohouses", 0, 80),
        environment("external_air", "fixed", -3, "fixed", 90),
        environment("internal_air", "fixed", 20, "fixed", 50, 80),
    };
    ci::set_param("boundary_conditions", project.parameters, environments);
    ci::ParameterMap check;
    ci::set_param("external_condition", check, 0);
    ci::set_param("internal_condition", check, 1);
    ci::set_param("condensation_checks", project.parameters, std::vector<ci::ParameterMap>{check});
}

TEST(MonthlyClimateValidationTest, UpdateMonthsComputesTheChecks)
{
    Project project;
    setUpOneZone(project);
    project.update_months();
    ASSERT_EQ(project.months.size(), 12u);
    std::vector<ci::ParameterMap> checks;
    ASSERT_TRUE(ci::get_param("checks", project.months[0], checks));
    ASSERT_EQ(checks.size(), 1u);
    const ci::ParameterMap& c = checks[0];
    EXPECT_EQ(ci::fparam("Te", c), 5.0f);
    EXPECT_EQ(ci::fparam("Pve", c), 700.0f);
    EXPECT_EQ(ci::fparam("Ti", c), 20.0f);
    // Pvi = 0.5·2337.4 = 1168.7 Pa; θsi,min = T(1168.7/0.8 = 1460.9): x = 0.87253,
    // 237.3·x/(17.269 − x) = 12.63 °C.
    EXPECT_NEAR(ci::fparam("Pvi", c), 1168.7f, 0.3f);
    EXPECT_NEAR(ci::fparam("Tis_min", c), 12.63f, 0.01f);
    EXPECT_NEAR(ci::fparam("fRsi", c), (12.63f - 5) / 15, 0.001f);

    // The environments of no check: the houses one (a humidity class) gets
    // zeros, the fixed ones their own values.
    std::vector<ci::ParameterMap> extra;
    ASSERT_TRUE(ci::get_param("extra_conditions", project.months[0], extra));
    ASSERT_EQ(extra.size(), 3u);
    EXPECT_EQ(ci::iparam("id", extra[0]), 2);
    EXPECT_EQ(ci::fparam("Ti", extra[0]), 0.0f);
    EXPECT_EQ(ci::fparam("Tis_min", extra[0]), 0.0f);
    EXPECT_EQ(ci::fparam("Pvi", extra[0]), 0.0f);
    EXPECT_EQ(ci::fparam("Te", extra[1]), -3.0f);
    EXPECT_NEAR(ci::fparam("Pve", extra[1]), 0.9f * saturation_pressure(-3), 1e-3f);
    EXPECT_EQ(ci::fparam("Ti", extra[2]), 20.0f);
    EXPECT_NEAR(ci::fparam("Tis_min", extra[2]), 12.63f, 0.01f);
}

TEST(MonthlyClimateValidationTest, TemperatureFactorGuards)
{
    struct Case
    {
        float Te;
        float Ti;
        float phiSat;
        float expected;
    };
    // Tis_min from phi_sat: with Pvi = Ti's 50 % and phi_sat chosen so that
    // Pvi·100/phi_sat = psat(12.6), θsi,min = 12.6 and fRsi = 0.63 for 20/0.
    const float pvi = 0.5f * saturation_pressure(20);
    const float phiFor126 = pvi * 100 / saturation_pressure(12.6f);
    const Case cases[] = {
        {0, 20, phiFor126, 0.63f}, // (12.6 − 0)/(20 − 0)
        {15, 20, phiFor126, 0.0f}, // θsi,min below θe
        {20, 20, phiFor126, 0.0f}, // no temperature difference
        {0, 20, 0, 0.0f},          // no critical humidity: θsi,min 0
    };
    for (const Case& c : cases)
    {
        Project project;
        setUpOneZone(project);
        std::vector<ci::ParameterMap> environments;
        ci::get_param("boundary_conditions", project.parameters, environments);
        ci::set_param("fixed_temperature", environments[1], c.Ti);
        ci::set_param("phi_sat", environments[1], c.phiSat);
        environments[0] = environment("external_air", "fixed", c.Te, "fixed", 50);
        ci::set_param("boundary_conditions", project.parameters, environments);
        project.update_months();
        std::vector<ci::ParameterMap> checks;
        ASSERT_TRUE(ci::get_param("checks", project.months[0], checks));
        EXPECT_NEAR(ci::fparam("fRsi", checks[0]), c.expected, 1e-4f) << c.Te << " " << c.phiSat;
    }
}

TEST(MonthlyClimateValidationTest, MonthsOrderedByTheLargestFactor)
{
    Project project;
    setUpOneZone(project);
    // Colder months give larger factors here: month 7 is the coldest.
    project.climaticZones[0].monthlyTemperatures = {5, 4, 3, 2, 1, 0, 1, -2, 2, 3, 4, 5};
    project.update_months();
    std::vector<int> order;
    float previous = 2;
    for (const ci::ParameterMap& month : project.months)
    {
        order.push_back(ci::iparam("month", month));
        std::vector<ci::ParameterMap> checks;
        ci::get_param("checks", month, checks);
        const float f = ci::fparam("fRsi", checks[0]);
        EXPECT_LE(f, previous);
        previous = f;
    }
    EXPECT_EQ(order.front(), 7);
    EXPECT_EQ(order.back(), 11) << "equal factors keep their calendar order";

    ci::ParameterMap a;
    ci::ParameterMap b;
    ci::ParameterMap fa;
    ci::ParameterMap fb;
    ci::set_param("fRsi", fa, 0.7f);
    ci::set_param("fRsi", fb, 0.5f);
    ci::set_param("checks", a, std::vector<ci::ParameterMap>{fb, fa});
    ci::set_param("checks", b, std::vector<ci::ParameterMap>{fb});
    EXPECT_TRUE(result_compare_t()(a, b));
    EXPECT_FALSE(result_compare_t()(b, a));
    EXPECT_FALSE(result_compare_t()(ci::ParameterMap(), ci::ParameterMap()));
}

TEST(MonthlyClimateValidationTest, IndicesOutsideTheirListsGiveZeros)
{
    struct Case
    {
        const char* what;
        int zone;
        int reference;
    };
    const Case cases[] = {{"zone past the list", 5, 0}, {"negative zone", -1, 0}};
    for (const Case& c : cases)
    {
        Project project;
        setUpOneZone(project);
        ci::set_param("climatic_zone", project.parameters, c.zone);
        ci::set_param("ie_consensation_check", project.parameters, c.reference);
        project.update_months();
        std::vector<ci::ParameterMap> checks;
        ASSERT_TRUE(ci::get_param("checks", project.months[0], checks)) << c.what;
        EXPECT_EQ(ci::fparam("Te", checks[0]), 0.0f) << c.what;
        EXPECT_EQ(ci::fparam("Pve", checks[0]), 0.0f) << c.what;
    }

    // A reference check past the list: proportional temperatures are 0.
    Project project;
    setUpOneZone(project);
    ci::set_param("ie_consensation_check", project.parameters, 4);
    std::vector<ci::ParameterMap> environments;
    ci::get_param("boundary_conditions", project.parameters, environments);
    ci::set_param("temperature_by", environments[1], std::string("ie_proportional"));
    ci::set_param("ie_proportion", environments[1], 0.7f);
    ci::set_param("boundary_conditions", project.parameters, environments);
    project.update_months();
    std::vector<ci::ParameterMap> checks;
    ASSERT_TRUE(ci::get_param("checks", project.months[0], checks));
    EXPECT_EQ(ci::fparam("Ti", checks[0]), 0.0f);

    // An environment index past the list reads as an empty environment.
    ci::ParameterMap check;
    ci::set_param("external_condition", check, 40);
    ci::set_param("internal_condition", check, 1);
    ci::set_param("condensation_checks", project.parameters, std::vector<ci::ParameterMap>{check});
    ci::set_param("ie_consensation_check", project.parameters, 0);
    project.update_months();
    ASSERT_TRUE(ci::get_param("checks", project.months[0], checks));
    EXPECT_EQ(ci::fparam("Te", checks[0]), 0.0f);
}

TEST(MonthlyClimateValidationTest, WithoutZonesTheMonthsAreEmpty)
{
    Project project;
    ASSERT_EQ(project.months.size(), 12u);
    for (const ci::ParameterMap& month : project.months)
        EXPECT_TRUE(month.empty());
}

} // namespace
