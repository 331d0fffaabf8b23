// Generated ridges installed into a fresh project and simulated through the 2D driver with the
// default simulation settings, against hand values.
//
// Conditions and the one-dimensional hand values: BridgeDriverHandValues.h (EN ISO 6946). The ridge
// has the inside below its slabs and gravity downwards, so the internal faces pass heat upwards:
// hci = 5.0 W/(m²K) (EN ISO 6946 annex C, upward heat flow; Rsi ≈ 0.10 m²K/W).
//
// 1. At 0° with equal slabs the ridge is a level slab (two layers 0.1 m, λ = 0.5 W/(mK), 2 m wide
//    in all) that conducts in one dimension: L2D within 0.1 % of U·(w1 + w2) and
//    ψ = L2D − U·(w1 + w2) within ±0.001 W/(mK) of 0.
// 2. The default ridge at 30° (slabs 1 m, 0.2 m thick): 0.05 m inside each outer cut, at
//    mid-thickness, the slab conducts as a plane slab, so the heat-flux density is within 1 % of
//    its q, and the internal surface temperature there within 0.05 K of θi − Rsi·q. The heat that
//    enters through the internal environment leaves through the external one, within the flow
//    error limit of the settings (1e-4).

#include "BridgeDriverHandValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bridge_ridge_driver_validation
{
using namespace driver_project;
using namespace bridge_driver;

constexpr double kPi = 3.14159265358979323846;

Veltrin::BridgeGeneratorInput ridge(double angle)
{
    Veltrin::BridgeGeneratorInput input = Veltrin::test::defaultInput("__ceiling2__");
    Veltrin::test::nodeOf(input)["angle"] = angle;
    return input;
}

TEST(BridgeRidgeDriverValidationTest, ALevelRidgeIsAPlaneSlab)
{
    DriverProject project;
    install(project, ridge(0.0));
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);

    const double width = 2.0, deltaT = kInside - kOutside;
    const OneDimensional slab = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kUpwards);
    const double l2d = internalFlow(project) / deltaT;
    const double u = slab.q / deltaT;
    EXPECT_NEAR(l2d, u * width, 1e-3 * u * width);
    EXPECT_NEAR(l2d - u * width, 0.0, 1e-3);
}

TEST(BridgeRidgeDriverValidationTest, PitchedSlabsConductAsPlaneSlabsNearTheirCuts)
{
    const double a = 30.0 * kPi / 180.0, C = std::cos(a), S = std::sin(a);
    const double w = 1.0, t = 0.2, inside = 0.05, nudge = 1e-6;
    using P = Vec;
    // Left slab: upper face from (-C·w, 0) along (C, S); across it (S, -C). Right slab: its cut
    // at (C·w, 0) on the upper face, along the slab (-C, S) inwards, across it (-S, -C).
    const P leftCut(-C * w, 0.0), rightCut(C * w, 0.0);
    const P leftAlong(C, S), rightAlong(-C, S), leftAcross(S, -C), rightAcross(-S, -C);
    const P middles[] = {leftCut + leftAcross * (0.5 * t) + leftAlong * inside,
                         rightCut + rightAcross * (0.5 * t) + rightAlong * inside};
    const P surfaces[] = {leftCut + leftAcross * (t - nudge) + leftAlong * inside,
                          rightCut + rightAcross * (t - nudge) + rightAlong * inside};

    DriverProject project;
    const Veltrin::BridgeGeneratorInput input = ridge(30.0);
    install(project, input);
    std::vector<double> fluxes, temperatures;
    project.script->afterRun = [&](const Simulator& simulator)
    {
        for (const P& p : middles)
            fluxes.push_back(simulator.sampleFlow(p.x, p.y));
        for (const P& p : surfaces)
            temperatures.push_back(simulator.sampleTemperature(p.x, p.y));
    };
    const LetterFaces letters(project, input);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    const double flowError = project.driver->records.back().flowError;
    EXPECT_LT(flowError, 1e-4);

    const OneDimensional slab = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kUpwards);
    ASSERT_EQ(fluxes.size(), 2u);
    for (const double flux : fluxes)
        EXPECT_NEAR(std::fabs(flux), slab.q, 0.01 * slab.q);
    for (const double temperature : temperatures)
        EXPECT_NEAR(temperature, slab.surface, 0.05);

    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GE(boundaries.size(), 2u);
    EXPECT_GT(boundaries[0].q, 0.0);
    EXPECT_LE(std::fabs(boundaries[0].q + boundaries[1].q), 1e-4 * boundaries[0].q);
    letters.expectEachOnItsEnvironment();
}

} // namespace bridge_ridge_driver_validation
