// The default slab on an outer wall at 30° installed into a fresh project and simulated through
// the 2D driver with the default simulation settings, against hand values.
//
// Conditions and the one-dimensional hand values: BridgeDriverHandValues.h (EN ISO 6946). Gravity
// points down: the wall's internal face is vertical (hci = 2.5 W/(m²K)); the slab's underside is
// pitched at 30°, its heat flowing upwards within 30° of the vertical (hci = 5.0 W/(m²K)).
//
// The default detail: slab and wall of two layers 0.1 m (λ = 0.5 W/(mK)), the slab 0.5 m beyond the
// wall's outer face and 1.0 m inside it, the wall 1.0 m high (their ISO 10211 minimums). Between
// environments of different temperature lie the wall and the slab's inner part:
// 1. 0.05 m inside the wall's lower cut, at mid-thickness, the wall conducts as a plane wall
//    (R = 0.4 m²K/W): the heat-flux density is within 1 % of q = ΔT / (Rsi + 0.4 + Rse), and the
//    internal surface temperature within 0.05 K of θi − Rsi·q.
//    The slab's inner cut is vertical, so across a pitched slab it is no symmetry plane of the
//    slab's one-dimensional field: near it the field is two-dimensional (0.05 m inside it the
//    flux density is some 12 % below the plane slab's at 30°, recorded), and no hand value holds
//    there. The slab is checked where its field is one-dimensional: halfway between the wall's
//    inner face and the cut, about two slab depths from each (a disturbance of a plane layer's
//    field decays like exp(−π·s/d) with the distance s along a layer of depth d), at
//    mid-thickness, against the plane slab (R = 0.4 m²K/W, heat flowing upwards), the flux density
//    within 1 % and the underside's temperature within 0.05 K.
// 2. The heat entering through the internal environment leaves through the external one, within
//    the flow error (1e-4). ψ in both reference systems, over the heated envelope, is recorded.

#include "BridgeDriverHandValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge_ceiling1_driver_validation
{
using namespace driver_project;
using namespace bridge_driver;

TEST(BridgeCeiling1DriverValidationTest, TheDefaultSlabOnItsWallConductsAsPlaneElementsNearItsCuts)
{
    Veltrin::BridgeGeneratorInput input = Veltrin::test::defaultInput("__ceiling1__");
    Veltrin::BridgeGeneratorOutput first;
    Veltrin::BridgeGenerator::generate(input, {}, first);
    Veltrin::BridgeGenerator::fixLengths(input, first);

    const double a = 30.0 * 3.14159265358979323846 / 180.0, C = std::cos(a), S = std::sin(a);
    const double h1 = 0.5, h2 = 1.0, wV = 1.0, t = 0.2, inside = 0.05, nudge = 1e-6;
    const double y0 = S * h1 - wV - t / C;
    // 0.05 m inside the slab's vertical inner cut x = C·h2: its upper face there, and the slab's
    // depth t/C measured vertically.
    const double xSlab = C * h2 - inside, ySlab = (xSlab + C * h1) * std::tan(a);
    // Halfway between the wall's inner face x = t and the cut.
    const double xMid = 0.5 * (t + C * h2), yMid = (xMid + C * h1) * std::tan(a);
    const std::vector<Vec> middles = {Vec(0.5 * t, y0 + inside), Vec(xSlab, ySlab - 0.5 * t / C),
                                      Vec(xMid, yMid - 0.5 * t / C)};
    const std::vector<Vec> surfaces = {Vec(t - nudge, y0 + inside), Vec(xSlab, ySlab - t / C + nudge),
                                       Vec(xMid, yMid - t / C + nudge)};

    DriverProject project;
    install(project, input);
    std::vector<double> fluxes, temperatures;
    sampleAfterRun(project, middles, surfaces, fluxes, temperatures);
    const LetterFaces letters(project, input);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);

    const OneDimensional wall = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kHorizontal);
    const OneDimensional slab = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kUpwards);
    ASSERT_EQ(fluxes.size(), 3u);
    EXPECT_NEAR(std::fabs(fluxes[0]), wall.q, 0.01 * wall.q);
    ASSERT_EQ(temperatures.size(), 3u);
    EXPECT_NEAR(temperatures[0], wall.surface, 0.05);
    RecordProperty("slab_flux_near_cut", std::to_string(std::fabs(fluxes[1]) / slab.q));
    EXPECT_NEAR(std::fabs(fluxes[2]), slab.q, 0.01 * slab.q);
    EXPECT_NEAR(temperatures[2], slab.surface, 0.05);
    std::cout << "slab mid-span: q " << std::fabs(fluxes[2]) << " against " << slab.q << ", surface "
              << temperatures[2] << " against " << slab.surface << '\n';

    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GE(boundaries.size(), 2u);
    EXPECT_GT(boundaries[0].q, 0.0);
    EXPECT_LE(std::fabs(boundaries[0].q + boundaries[1].q), 1e-4 * boundaries[0].q);
    letters.expectEachOnItsEnvironment();

    // Over the heated envelope (the projecting slab lies outside it). External faces: the wall's
    // outer face up to the slab's upper face, wV + t/cos a, and the slab's upper face from the
    // wall's outer face to the inner cut, h2; internal: the wall's inner face up to the slab's
    // underside, wV + t·tan a, and the underside from the wall's inner face to the cut,
    // h2 − t/cos a.
    const double deltaT = kInside - kOutside, l2d = internalFlow(project) / deltaT;
    const double uWall = wall.q / deltaT, uSlab = slab.q / deltaT, Tn = std::tan(a);
    const double psiExternal = l2d - uWall * (wV + t / C) - uSlab * h2;
    const double psiInternal = l2d - uWall * (wV + t * Tn) - uSlab * (h2 - t / C);
    // The eaves lose more than the envelope's inner faces, less than its outer faces account for.
    EXPECT_GT(psiInternal, 0.0);
    EXPECT_LT(psiExternal, 0.0);
    RecordProperty("L2D", std::to_string(l2d));
    RecordProperty("psi_ext", std::to_string(psiExternal));
    RecordProperty("psi_int", std::to_string(psiInternal));
    std::cout << "L2D " << l2d << " psi_e " << psiExternal << " psi_i " << psiInternal << '\n';
}

} // namespace bridge_ceiling1_driver_validation
