// The default wall and the default T confirmed in the generator dialog, installed by the
// generate-bridge command and simulated by the program's 2D pipeline in the headless runner.
//
// Hand computation (the conditions the installation step creates): internal air θi = 20 °C with the
// EN ISO 6946:2017 annex C internal surface resistance Rsi = 1 / (hci + ε·4σ·Tmn³), hci = 2.5
// W/(m²K) (the generated details' faces are vertical), ε = 0.9, σ = 5.67e-8 W/(m²K⁴), Tmn the mean
// of the surface and air temperatures in kelvin; external air θe = 0 °C with Rse = 0.04 m²K/W
// (table 7). The default wall is two parts wL = wR = 1.0 m wide of two layers d = 0.1 m thick with
// λ = 0.5 W/(mK), cut adiabatically at both ends: the field is one-dimensional across it, so the flow
// per metre is Φ = (wL + wR)·ΔT / (Rsi + Σd/λ + Rse), with Rsi taken at θsi = θi − q·Rsi (fixed
// point). L2D = Φ / ΔT is then 2 / (Rsi + 0.4 + 0.04) ≈ 3.51 W/(mK); the run must match within 0.1 %.
// Both runs must close their energy balance (flow error below 1e-4).

#include "BridgeEndToEnd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bridge_dialog_end_to_end_validation
{

using bridge_end_to_end::confirmAndSimulate;

double wallFlowPerKelvin(double resistance, double width)
{
    const double ti = 20.0, te = 0.0, rse = 0.04;
    double rsi = 0.13;
    double q = 0.0;
    for (int i = 0; i < 100; ++i)
    {
        q = (ti - te) / (rsi + resistance + rse);
        const double tmn = 0.5 * ((ti - q * rsi) + ti) + 273.15;
        rsi = 1.0 / (2.5 + 0.9 * 4.0 * 5.67e-8 * tmn * tmn * tmn);
    }
    return width * q / (ti - te);
}

TEST(BridgeDialogEndToEndValidationTest, TheDefaultWallConfirmedInTheDialogConductsInOneDimension)
{
    const boost::property_tree::ptree results = confirmAndSimulate("__wall1__");
    const double expected = wallFlowPerKelvin(0.1 / 0.5 + 0.1 / 0.5, 2.0);
    const double l2d = results.get<double>("simulation_1.l2d", std::nan(""));
    EXPECT_NEAR(l2d, expected, 1e-3 * expected);
    EXPECT_LT(std::abs(results.get<double>("simulation_1.flow_error", 1.0)), 1e-4);
}

TEST(BridgeDialogEndToEndValidationTest, TheDefaultTConfirmedInTheDialogClosesItsEnergyBalance)
{
    const boost::property_tree::ptree results = confirmAndSimulate("__t1__");
    EXPECT_GT(results.get<double>("simulation_1.l2d", std::nan("")), 0.0);
    EXPECT_LT(std::abs(results.get<double>("simulation_1.flow_error", 1.0)), 1e-4);
}

} // namespace bridge_dialog_end_to_end_validation
