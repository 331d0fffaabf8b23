// The default L corner installed into a fresh project and simulated through the 2D driver with
// the default simulation settings, against hand values.
//
// Conditions and the one-dimensional hand values: BridgeDriverHandValues.h (EN ISO 6946, Rsi with
// hci = 2.5 W/(m²K): the corner's gravity points out of the drawing, so every face is vertical).
//
// The default L: two walls of two layers 0.1 m (λ = 0.5 W/(mK)), each 1.0 m beyond the corner
// square (their ISO 10211 minimum), mitred; the internal environment inside the corner.
// 1. 0.05 m inside each cut, at mid-thickness, the wall conducts as a plane wall
//    (R = 0.4 m²K/W): the heat-flux density is within 1 % of q = ΔT / (Rsi + 0.4 + Rse), and the
//    internal surface temperature within 0.05 K of θi − Rsi·q.
// 2. The detail is symmetric about the mitre, so the heat through the vertical wall's internal
//    face equals that through the horizontal wall's (the flux integrated just inside each face over
//    its free length agrees within 0.5 %).
// 3. The flows of both environments sum to zero within the flow error (1e-4); the external corner
//    loses less heat than its outer faces as plane walls, ψ_e = L2D − U·(2·1.2 m) < 0.

#include "BridgeDriverHandValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge_l_driver_validation
{
using namespace driver_project;
using namespace bridge_driver;

TEST(BridgeLDriverValidationTest, TheDefaultCornerConductsAsPlaneWallsAndIsSymmetric)
{
    Veltrin::BridgeGeneratorInput input = Veltrin::test::defaultInput("__l1__");
    Veltrin::BridgeGeneratorOutput first;
    Veltrin::BridgeGenerator::generate(input, {}, first);
    Veltrin::BridgeGenerator::fixLengths(input, first);

    // Vertical wall 0 ≤ x ≤ 0.2 up to y = 1.0, horizontal wall −0.2 ≤ y ≤ 0 out to x = 1.2; the
    // internal faces x = 0.2 (0 ≤ y ≤ 1) and y = 0 (0.2 ≤ x ≤ 1.2).
    const double t = 0.2, l = 1.0, inside = 0.05, nudge = 1e-6;
    std::vector<Vec> fluxPoints = {Vec(0.5 * t, l - inside), Vec(t + l - inside, -0.5 * t)};
    const std::vector<Vec> surfaces = {Vec(t - nudge, l - inside), Vec(t + l - inside, -nudge)};
    constexpr int n = 200;
    for (int i = 0; i < n; ++i)
        fluxPoints.emplace_back(t - nudge, (i + 0.5) * l / n);
    for (int i = 0; i < n; ++i)
        fluxPoints.emplace_back(t + (i + 0.5) * l / n, -nudge);

    DriverProject project;
    install(project, input);
    std::vector<double> fluxes, temperatures;
    sampleAfterRun(project, fluxPoints, surfaces, fluxes, temperatures);
    const LetterFaces letters(project, input);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);

    const OneDimensional wall = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kHorizontal);
    ASSERT_EQ(fluxes.size(), 2u + 2u * n);
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(std::fabs(fluxes[k]), wall.q, 0.01 * wall.q);
    for (const double temperature : temperatures)
        EXPECT_NEAR(temperature, wall.surface, 0.05);

    double verticalFace = 0.0, horizontalFace = 0.0;
    for (int i = 0; i < n; ++i)
    {
        verticalFace += std::fabs(fluxes[2 + i]) * l / n;
        horizontalFace += std::fabs(fluxes[2 + n + i]) * l / n;
    }
    EXPECT_NEAR(verticalFace, horizontalFace, 0.005 * verticalFace);

    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GE(boundaries.size(), 2u);
    EXPECT_GT(boundaries[0].q, 0.0);
    EXPECT_LE(std::fabs(boundaries[0].q + boundaries[1].q), 1e-4 * boundaries[0].q);
    letters.expectEachOnItsEnvironment();

    const double deltaT = kInside - kOutside, u = wall.q / deltaT;
    const double l2d = internalFlow(project) / deltaT;
    const double psiExternal = l2d - u * 2.0 * (t + l), psiInternal = l2d - u * 2.0 * l;
    EXPECT_LT(psiExternal, 0.0);
    RecordProperty("L2D", std::to_string(l2d));
    RecordProperty("psi_ext", std::to_string(psiExternal));
    RecordProperty("psi_int", std::to_string(psiInternal));
    std::cout << "L2D " << l2d << " U " << u << " psi_e " << psiExternal << " psi_i " << psiInternal << '\n';
}

} // namespace bridge_l_driver_validation
