// Sources:
// - EN ISO 13788:2012, Annex E (E.1, E.2): saturation vapour pressure
//   psat = 610.5 exp(17.269 theta / (237.3 + theta)) for theta >= 0 degC and
//   psat = 610.5 exp(21.875 theta / (265.5 + theta)) for theta < 0 degC, and their
//   inverses. psat(0) = 610.5 Pa by construction; psat(20) = 2336.95 Pa and
//   psat(-10) = 259.33 Pa evaluated by hand from these formulas.
// - EN ISO 13788:2012, 4.2 (design against mould growth and surface condensation):
//   the internal vapour pressure pi = phi_i psat(theta_i), the minimum acceptable
//   saturation pressure psat(theta_si,min) = pi / phi_si with phi_si 0.8 against mould
//   and 1.0 against condensation, and fRsi,min = (theta_si,min - theta_e) /
//   (theta_i - theta_e). For theta_i 20 degC, phi_i 0.65 and theta_e 0 degC:
//   pi = 1519.0 Pa; phi_si 0.8 gives theta_si,min = 16.69 degC, fRsi,min 0.834;
//   phi_si 1.0 gives 13.22 degC and 0.661 (hand computation, four significant digits).

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <gtest/gtest.h>

namespace
{

namespace hc = ci::heat_conduction_2d;

TEST(BoundarySaturationValidation, SaturationPressureOfEnIso13788)
{
    EXPECT_DOUBLE_EQ(hc::pSat(0.0), 610.5);
    EXPECT_NEAR(hc::pSat(20.0), 2336.95, 0.005);
    EXPECT_NEAR(hc::pSat(-10.0), 259.33, 0.005);
}

TEST(BoundarySaturationValidation, SaturationTemperatureInvertsThePressureOnBothBranches)
{
    for (const double t : {-30.0, -10.0, -0.5, 0.0, 0.5, 13.2, 20.0, 45.0})
    {
        SCOPED_TRACE(t);
        EXPECT_NEAR(hc::tSat(hc::pSat(t)), t, 1e-10);
    }
}

TEST(BoundarySaturationValidation, MinimumSurfaceTemperatureAndFRsiExample)
{
    const double thetaI = 20.0;
    const double thetaE = 0.0;
    const double pvi = 0.65 * hc::pSat(thetaI);
    EXPECT_NEAR(pvi, 1519.0, 0.05);

    const double mould = hc::boundary_solver::minimumSurfaceTemperature(thetaI, 0.65, true, 0.8);
    EXPECT_NEAR(mould, 16.69, 0.005);
    EXPECT_NEAR((mould - thetaE) / (thetaI - thetaE), 0.834, 0.0005);

    const double dew = hc::boundary_solver::minimumSurfaceTemperature(thetaI, 0.65, true, 1.0);
    EXPECT_NEAR(dew, 13.22, 0.005);
    EXPECT_NEAR((dew - thetaE) / (thetaI - thetaE), 0.661, 0.0005);
}

TEST(BoundarySaturationValidation, CouplingResultFormulasOfTheExample)
{
    namespace bs = hc::boundary_solver;
    const double pvi = 0.65 * hc::pSat(20.0);
    const double mould = bs::minimumInternalSurfaceTemperature(pvi, 0.8);
    EXPECT_NEAR(mould, 16.69, 0.005);
    EXPECT_NEAR(bs::minimumTemperatureFactor(20.0, 0.0, mould), 0.834, 0.0005);
    const double dew = bs::minimumInternalSurfaceTemperature(pvi, 1.0);
    EXPECT_NEAR(dew, 13.22, 0.005);
    EXPECT_NEAR(bs::minimumTemperatureFactor(20.0, 0.0, dew), 0.661, 0.0005);
}

} // namespace
