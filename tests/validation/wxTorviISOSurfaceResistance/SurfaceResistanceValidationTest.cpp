// Sources, each value evaluated by hand (to the digits given) from the formula
// quoted here, not read from the program:
// - EN ISO 6946:2017, Annex C (C.1 to C.3): Rs = 1 / (hc + hr) with
//   hr = e 4 sigma Tmn^3, sigma = 5.67e-8 W/m2K4 (4 sigma = 2.268e-7), Tmn in K
//   (taken as T + 273); external hc = 4 + 4 v; internal hc 2.5 W/m2K horizontal,
//   5.0 upwards, 0.7 downwards.
//   External 0 degC, e 0.9, 4 m/s: hr = 0.9 2.268e-7 273^3 = 4.15311, hc = 20,
//   Rse = 0.041403. e 0 and v 0: 1/4 = 0.25.
//   Internal 20 degC, e 0.9: hr = 0.9 2.268e-7 293^3 = 5.13446; Rsi = 1/7.63446
//   = 0.130986 horizontal, 1/10.13446 = 0.098674 upwards, 1/5.83446 = 0.171398
//   downwards; e 0 horizontal: 1/2.5 = 0.4.
// - EN ISO 15099:2003, 8.3.2 (indoor natural convection): Tm = Ti + (Ts - Ti)/4,
//   air properties of Annex B at Tm, Ra = rho^2 H^3 g cp |Ts - Ti| / (Tm mu lambda),
//   for 15 to 90 degrees Ra_cv = 2.5e5 (e^(0.72 theta) / sin theta)^(1/5) and
//   Nu = 0.56 (Ra sin theta)^(1/4) below it; hc = Nu lambda / H. 8.4.2 (simplified
//   radiation): hr = e sigma (Ts^4 - Ti^4) / (Ts - Ti), sigma = 5.6693e-8.
//   H 1 m, Ti 15 degC, Ts 10 degC, vertical: Tm = 286.9 K, Ra = 5.786e8 < Ra_cv,
//   hc = 2.18320, R = 0.45804; with e 0.9 hr = 4.75738 and R = 1/6.94058 = 0.14408.
//   Equal temperatures carry no heat: no resistance (0).
// - The passive-house rule for internal surfaces: Rsi = 0.13 - 0.03 cos(beta),
//   beta the tilt of the surface: 0.10 at 0 degrees, 0.16 at 180 degrees, and
//   0.1300000013 at 90 degrees with the single-precision pi the program keeps
//   (cos(90 degrees) = -4.37e-8).
// - EN ISO 13788:2012, 4.2.2 and Annex A: Rse 0.04 m2K/W; Rsi 0.25 for opaque
//   structures (mould and condensation); for windows and doors 0.13 m2K/W
//   horizontal, 0.10 upwards and 0.17 downwards heat flow.

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceExDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceInDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace surface_resistance_validation_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

constexpr double tolerance = 1e-6;

ParameterMap environment(const char* name, ParameterMap values = {})
{
    values["__descriptor_name__"] = std::string(name);
    return {{"values", values}};
}

TEST(SurfaceResistanceValidationTest, ISO6946ExternalAndInternal)
{
    using Ex = TorviISO6946ResistanceExDlg;
    using In = TorviISO6946ResistanceInDlg;
    EXPECT_NEAR(Ex::getResistance({{"ex_t", 0.0}, {"e", 0.9}, {"w", 4.0}}), 0.041403, tolerance);
    for (double t : {-30.0, 0.0, 40.0})
        EXPECT_NEAR(Ex::getResistance({{"ex_t", t}, {"e", 0.0}, {"w", 0.0}}), 0.25, 1e-12);
    EXPECT_NEAR(Ex::getResistance({}), 0.25, 1e-12);

    struct Case
    {
        ParameterMap values;
        double expected;
    };
    const std::vector<Case> internal{
        {{{"in_t", 20.0}, {"e", 0.9}, {"f", std::string("h")}}, 0.130986},
        {{{"in_t", 20.0}, {"e", 0.9}, {"f", std::string("u")}}, 0.098674},
        {{{"in_t", 20.0}, {"e", 0.9}, {"f", std::string("d")}}, 0.171398},
        {{{"in_t", 20.0}, {"e", 0.0}, {"f", std::string("h")}}, 0.4},
        // An unknown or missing direction is a horizontal flow.
        {{{"in_t", 20.0}, {"e", 0.9}, {"f", std::string("x")}}, 0.130986},
        {{{"in_t", 20.0}, {"e", 0.9}}, 0.130986},
        {{}, 0.4}};
    for (const Case& c : internal)
        EXPECT_NEAR(In::getResistance(c.values), c.expected, tolerance);
}

TEST(SurfaceResistanceValidationTest, StoredCalculationsTakeTheirEnvironmentsDefaults)
{
    using Dlg = TorviISO6946ResistanceDlg;
    // Whichever dialog of the run came first: ask for the narrowest list first.
    Dlg::getParamDescriptors(true, false, false);

    struct Case
    {
        const char* what;
        ParameterMap parameters;
        double expected;
    };
    const std::vector<Case> cases{
        {"no values", {}, 0.0},
        {"empty values: external", {{"values", ParameterMap{}}}, 0.041403},
        {"external", environment("__external__"), 0.041403},
        {"internal", environment("__internal__"), 0.130986},
        {"internal upwards", environment("__internal__", {{"f", std::string("u")}}), 0.098674},
        {"unknown", environment("__unknown__"), 0.0},
        {"ISO 15099 defaults", environment("__15099_internal__"), 0.45804},
        {"ISO 15099 with radiation",
         environment("__15099_internal__", {{"include_simplified_rad", true}, {"emissivity", 0.9}}), 0.14408},
        {"ISO 15099 equal temperatures", environment("__15099_internal__", {{"t_int", 12.0}, {"t_b_n", 12.0}}), 0.0},
        {"ISO 15099 equal temperatures, radiation",
         environment("__15099_internal__", {{"t_int", 12.0}, {"t_b_n", 12.0}, {"include_simplified_rad", true}}),
         0.0},
        {"passive house 90", environment("__phi_flows_internal__"), 0.1300000013},
        {"passive house 0", environment("__phi_flows_internal__", {{"beta", 0.0}}), 0.10},
        {"passive house 180", environment("__phi_flows_internal__", {{"beta", 180.0}}), 0.16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Dlg::getResistance(c.parameters), c.expected, c.expected == 0.1300000013 ? 1e-10 : 1e-5);
    }
}

TEST(SurfaceResistanceValidationTest, ISO15099Coefficients)
{
    using Dlg = TorviISO6946ResistanceDlg;
    const ParameterMap defaults{{"h", 1.0}, {"t_int", 15.0}, {"t_b_n", 10.0}, {"tilt", 90.0}, {"emissivity", 0.9}};
    EXPECT_NEAR(1.0 / Dlg::iso15099InternalResistance(defaults), 2.18320, 1e-5);
    ParameterMap radiating = defaults;
    radiating["include_simplified_rad"] = true;
    EXPECT_NEAR(1.0 / Dlg::iso15099InternalResistance(radiating) - 2.18320, 4.75738, 1e-5);
}

TEST(SurfaceResistanceValidationTest, ISO13788FixedValues)
{
    struct Case
    {
        ParameterMap parameters;
        double expected;
    };
    const std::vector<Case> cases{{{{"surface_type", std::string("ex")}}, 0.04},
                                  {{{"surface_type", std::string("in_structure")}}, 0.25},
                                  {{{"surface_type", std::string("in_window_up")}}, 0.10},
                                  {{{"surface_type", std::string("in_window_hor")}}, 0.13},
                                  {{{"surface_type", std::wstring(L"in_window_down")}}, 0.17},
                                  {{}, 0.0},
                                  {{{"surface_type", 3}}, 0.0},
                                  {{{"surface_type", std::string("EX")}}, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TorviISO13788ResistanceDlg::getResistance(c.parameters), c.expected);
}

} // namespace surface_resistance_validation_test
