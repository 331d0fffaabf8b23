// Sources:
// - ISO 6946:2007, Annex A (A.1, A.2): Rsi = 1 / (hc + hr) with hr = e hr0,
//   hr0 = 4 sigma Tm^3, and hc = 5.0 (upwards), 2.5 (horizontal), 0.7 W/m2K
//   (downwards); Table 1 gives the rounded Rsi 0.10, 0.13 and 0.17 m2K/W. By hand
//   at 20 degC and e 0.9: hr = 2.268e-7 * 293^3 * 0.9 = 5.134 W/m2K, so
//   Rsi = 0.0987, 0.1310 and 0.1714 m2K/W; at a mean of 15 degC (air 20, surface 10)
//   hr = 4.876 W/m2K and the horizontal Rsi = 1 / 7.376 = 0.1356 m2K/W.
// - ISO 15099:2003, 8.3.2 (simplified radiation): hr = e sigma (Ts^4 - Ta^4) /
//   (Ts - Ta). By hand for Ta 0 degC, Ts 20 degC, e 0.9: hr = 4.639 W/m2K, and with a
//   convective resistance 0.1 m2K/W in parallel R = 1 / (1 / 0.1 + 4.639) = 0.06831.
// - EN ISO 13788:2012, 4.3 and Table 1 (surface resistances of the condensation
//   calculation): Rsi 0.10 upwards, 0.13 horizontal, 0.17 downwards.

#include "heat_conduction_2d/ConvectionISO15099.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;
using P3 = BS::Point3;

BS solverOf(const ParameterMap& b)
{
    ParameterMap boundary = b;
    boundary["id"] = 0;
    BS s({{"gravity_direction", 3}}, {boundary}, {}, {}, {}, nullptr, BS::ConnectedTest(), BS::UsedTest(),
         "flows", L"", true);
    return s;
}

// Gravity points down y (index 3, set explicitly: an absent "gravity_direction"
// means index 0): heat leaving a floor surface upwards (the
// surface warmer than the air, outward normal up) flows upwards.
TEST(BoundarySurfaceResistanceValidation, ISO6946InternalResistances)
{
    struct Case
    {
        const char* flow;
        P3 normal;
        double ta, ts, rsi, table;
    };
    const std::vector<Case> cases = {
        {"upwards", {0.0, 1.0, 0.0}, 20.0 - 1e-9, 20.0, 0.0987, 0.10},
        {"horizontal", {1.0, 0.0, 0.0}, 20.0, 20.0, 0.1310, 0.13},
        {"downwards", {0.0, -1.0, 0.0}, 20.0 - 1e-9, 20.0, 0.1714, 0.17},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flow);
        const BS s = solverOf({{"surface_resistance_type", std::string("6946_internal")},
                               {"surface_resistance_ta", c.ta},
                               {"surface_resistance_ts", c.ts},
                               {"surface_resistance", 99.0}});
        const double r = s.getSurfaceResistance(0, P3{}, c.normal, 0.9, 0.0);
        EXPECT_NEAR(r, c.rsi, 5e-5);
        EXPECT_NEAR(r, c.table, 0.005);
    }
    const BS wall = solverOf({{"surface_resistance_type", std::string("6946_internal")},
                              {"surface_resistance_ta", 20.0},
                              {"surface_resistance_ts", 10.0}});
    EXPECT_NEAR(wall.getSurfaceResistance(0, P3{}, P3{1.0, 0.0, 0.0}, 0.9, 0.0), 0.1356, 5e-5);
}

TEST(BoundarySurfaceResistanceValidation, ISO15099SimplifiedRadiation)
{
    EXPECT_NEAR(hc::getRInISO15099Hr(0.0, 20.0, 0.9), 4.639, 5e-4);
    const BS s = solverOf({{"surface_resistance_type", std::string("15099_simplified_radiation")},
                           {"surface_resistance", 0.1},
                           {"surface_resistance_ta", 0.0}});
    EXPECT_NEAR(s.getSurfaceResistance(0, P3{}, P3{1.0, 0.0, 0.0}, 0.9, 20.0), 0.06831, 5e-6);
}

TEST(BoundarySurfaceResistanceValidation, EnIso13788GlaserResistances)
{
    const std::vector<std::pair<std::string, double>> cases = {
        {"iso13788_up", 0.10}, {"iso13788_hor", 0.13}, {"iso13788_down", 0.17}};
    for (const auto& [type, r] : cases)
        EXPECT_DOUBLE_EQ(solverOf({{"glaser_surface_resistance_type", type}}).getGlaserSurfaceResistance(0),
                         r)
            << type;
}

} // namespace
