// The default T junction with its node installed into a fresh project and simulated through the
// 2D driver with the default simulation settings, against hand values.
//
// Conditions and the one-dimensional hand values: BridgeDriverHandValues.h (EN ISO 6946). Gravity
// points down, so the walls' internal faces are vertical and pass heat horizontally:
// hci = 2.5 W/(m²K) (Rsi ≈ 0.13 m²K/W).
//
// The default T: walls of two layers 0.1 m, a floor of one layer 0.2 m and a node of two layers
// 0.1 m filling the junction (floor, walls and node λ = 0.5 W/(mK)); all three parts 1.0 m long,
// which is their ISO 10211 minimum max(3·0.2, 1.0). The floor has the internal environment on
// both faces, so only the walls lie between environments of different temperature:
// 1. 0.05 m inside the top and the bottom cut, at mid-thickness, the wall conducts as a plane wall
//    (R = 0.1/0.5 + 0.1/0.5 = 0.4 m²K/W): the heat-flux density is within 1 % of
//    q = ΔT / (Rsi + 0.4 + Rse), and the internal surface temperature within 0.05 K of θi − Rsi·q.
// 2. The heat entering through the internal environment leaves through the external one; the
//    unheated environment has no face. The flows sum to zero within the flow error (1e-4).
// ψ in both reference systems (external faces Lt + Dh + Lb, internal Lt + Lb) is recorded.

#include "BridgeDriverHandValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge_t_driver_validation
{
using namespace driver_project;
using namespace bridge_driver;

TEST(BridgeTDriverValidationTest, TheDefaultTWithNodeConductsAsPlaneWallsNearItsCuts)
{
    Veltrin::BridgeGeneratorInput input = Veltrin::test::defaultInput("__t1__");
    Veltrin::test::nodeOf(input)["node"] = true;
    Veltrin::BridgeGeneratorOutput first;
    Veltrin::BridgeGenerator::generate(input, {}, first);
    Veltrin::BridgeGenerator::fixLengths(input, first);

    const double t = 0.2, lt = 1.0, lb = 1.0, dh = 0.2, inside = 0.05, nudge = 1e-6;
    const Vec middles[] = {Vec(0.5 * t, lt - inside), Vec(0.5 * t, -dh - lb + inside)};
    const Vec surfaces[] = {Vec(t - nudge, lt - inside), Vec(t - nudge, -dh - lb + inside)};

    DriverProject project;
    install(project, input);
    std::vector<double> fluxes, temperatures;
    sampleAfterRun(project, {std::begin(middles), std::end(middles)},
                   {std::begin(surfaces), std::end(surfaces)}, fluxes, temperatures);
    const LetterFaces letters(project, input);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    const double flowError = project.driver->records.back().flowError;
    EXPECT_LT(flowError, 1e-4);

    const OneDimensional wall = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kHorizontal);
    ASSERT_EQ(fluxes.size(), 2u);
    for (const double flux : fluxes)
        EXPECT_NEAR(std::fabs(flux), wall.q, 0.01 * wall.q);
    for (const double temperature : temperatures)
        EXPECT_NEAR(temperature, wall.surface, 0.05);

    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GE(boundaries.size(), 2u);
    double sum = 0.0;
    for (const auto& boundary : boundaries)
        sum += boundary.q;
    EXPECT_GT(boundaries[0].q, 0.0);
    EXPECT_LT(boundaries[1].q, 0.0);
    EXPECT_LE(std::fabs(sum), 1e-4 * boundaries[0].q);
    letters.expectEachOnItsEnvironment();

    const double deltaT = kInside - kOutside, u = wall.q / deltaT;
    const double l2d = internalFlow(project) / deltaT;
    const double psiExternal = l2d - u * (lt + dh + lb), psiInternal = l2d - u * (lt + lb);
    RecordProperty("L2D", std::to_string(l2d));
    RecordProperty("U", std::to_string(u));
    RecordProperty("psi_ext", std::to_string(psiExternal));
    RecordProperty("psi_int", std::to_string(psiInternal));
    std::cout << "L2D " << l2d << " U " << u << " psi_e " << psiExternal << " psi_i " << psiInternal << '\n';
}

} // namespace bridge_t_driver_validation
