// Hand check of the whole 3D road: the plane wall of three layers of the 2D
// end-to-end tests (EN ISO 6946, clause 6; surface resistances of table 7 for
// horizontal heat flow, Rsi 0.13 and Rse 0.04 m²K/W) drawn as one section, run
// through the 2D driver for its heat flow per metre Φ2D, then extruded to a
// depth D = 2.5 m between the same air boundaries, its top, bottom and both
// cut faces adiabatic, and run through the 3D driver. The 3D flow through
// each air face equals Φ2D·D and both equal A·ΔT / (Rsi + Σd/λ + Rse), within
// 0.1 %, with linear and quadratic tetrahedra.

#include "Driver3DProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace driver_project_3d;

constexpr double kDepth = 2.5;

TEST(Driver3DPlaneWallValidationTest, ExtrudedWallCarriesTheSectionFlowTimesItsDepth)
{
    PlaneWall wall;
    DriverProject project2D;
    wall.build(project2D);
    ASSERT_TRUE(project2D.simulate()) << project2D.lastRun().lastErrorString;
    const double perMetre = project2D.driver->lastBoundaryAnalysis()[std::size_t(wall.inside)].q;
    const double expectedPerMetre = wall.expectedFlow();
    EXPECT_NEAR(perMetre, expectedPerMetre, 1e-3 * expectedPerMetre);

    for (const char* order : {"linear", "quadratic"})
    {
        SCOPED_TRACE(order);
        Driver3DProject project;
        PlaneWall wall3D;
        buildExtrudedWall(project, wall3D, kDepth);
        project.useAdvancedSettings(order, 2, 2);
        ASSERT_TRUE(project.simulate())
            << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
        const auto& boundaries = project.boundaryAnalysis();
        ASSERT_GT(boundaries.size(), std::size_t(wall3D.cut));
        const double expected = expectedPerMetre * kDepth;
        EXPECT_NEAR(boundaries[std::size_t(wall3D.inside)].q, perMetre * kDepth, 1e-3 * expected);
        EXPECT_NEAR(boundaries[std::size_t(wall3D.inside)].q, expected, 1e-3 * expected);
        EXPECT_NEAR(-boundaries[std::size_t(wall3D.outside)].q, expected, 1e-3 * expected);
        double flowError = 1.0;
        ASSERT_TRUE(ci::get_param("flow_error", project.lastRun().output, flowError));
        EXPECT_LT(flowError, 1e-4);
    }
}

} // namespace
