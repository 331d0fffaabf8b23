// A plane wall of three layers between two environment-air boundaries, end to end: drawn, filled
// and bounded as a project, validated through the simulator node whose task calls the driver as the
// simulation script does. The heat flow through each environment boundary, from the last analysis
// of the run, must lie within 0.1 % of the one-dimensional steady solution of EN ISO 6946, clause 6:
// Φ = H·ΔT / (Rsi + Σd/λ + Rse), with the surface resistances of EN ISO 6946 table 7 for
// horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W); and the heat-flow imbalance of the run must stay
// below 1e-4.
//
// Quadratic elements run with the default simulation settings (Basic, quality "high"); the Basic
// layout always uses quadratic elements, so linear elements run with the Advanced layout at the
// same step counts (3 steps, 3 refinement steps) and the default limits.

#include "DriverProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace driver_end_to_end_plane_wall
{
using namespace driver_project;

void expectOneDimensionalFlows(DriverProject& project, const PlaneWall& wall)
{
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GT(boundaries.size(), std::size_t(std::max(wall.inside, wall.outside)));
    const double expected = wall.expectedFlow();
    EXPECT_NEAR(boundaries[std::size_t(wall.inside)].q, expected, 1e-3 * expected);
    EXPECT_NEAR(-boundaries[std::size_t(wall.outside)].q, expected, 1e-3 * expected);

    EXPECT_LT(project.driver->records.back().flowError, 1e-4);
    // The output map reports the same imbalance, when the output stage has filled it.
    double reported = 0.0;
    if (ci::get_param("flow_error", project.lastRun().output, reported))
    {
        EXPECT_LT(reported, 1e-4);
    }
}

TEST(DriverEndToEndPlaneWallValidationTest, QuadraticElementsWithTheDefaultSettings)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    expectOneDimensionalFlows(project, wall);
}

TEST(DriverEndToEndPlaneWallValidationTest, LinearElements)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    project.useAdvancedSettings("linear");
    expectOneDimensionalFlows(project, wall);
}

} // namespace driver_end_to_end_plane_wall
