// Signed distance from the plane of a triangle, against the closest point of
// the plane found by least squares (Eigen), for points above the face, beside
// each edge and beyond each corner: the triangle's extent plays no part.

#include "heat_conduction_3d/PointToTriangleDistance.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>

namespace
{

using Vec3 = ci::math::vec3<double>;

// |point - q| for the q of the plane p0 + u (p1 - p0) + v (p2 - p0) nearest to
// the point, signed by the side of the right-hand normal.
double referenceDistance(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& point)
{
    Eigen::Matrix<double, 3, 2> span;
    span << p1.x - p0.x, p2.x - p0.x, p1.y - p0.y, p2.y - p0.y, p1.z - p0.z, p2.z - p0.z;
    const Eigen::Vector3d offset(point.x - p0.x, point.y - p0.y, point.z - p0.z);
    const Eigen::Vector2d uv = span.colPivHouseholderQr().solve(offset);
    const double distance = (offset - span * uv).norm();
    Eigen::Matrix3d sides;
    sides << span, offset;
    return sides.determinant() >= 0 ? distance : -distance;
}

TEST(PointToTriangleDistanceTest, PointsAroundATiltedTriangle)
{
    const Vec3 p0(0.3, -0.2, 1.0);
    const Vec3 p1(2.1, 0.4, 1.7);
    const Vec3 p2(0.9, 1.8, 0.2);
    const Vec3 n = (p1 - p0).cross(p2 - p0);
    const Vec3 unit = n / std::sqrt(n.dot(n));
    const Vec3 centroid = (p0 + p1 + p2) / 3.0;
    const struct
    {
        const char* name;
        Vec3 point;
    } cases[] = {
        {"above the face", centroid + unit * 0.7},
        {"below the face", centroid - unit * 1.3},
        {"in the face", centroid},
        {"beside edge 0-1", (p0 + p1) * 0.5 + ((p0 + p1) * 0.5 - p2) * 0.8 + unit * 0.4},
        {"beside edge 1-2", (p1 + p2) * 0.5 + ((p1 + p2) * 0.5 - p0) * 0.8 - unit * 0.25},
        {"beside edge 2-0", (p2 + p0) * 0.5 + ((p2 + p0) * 0.5 - p1) * 1.5 + unit * 2.0},
        {"beyond corner 0", p0 + (p0 - centroid) * 2.0 + unit * 0.3},
        {"beyond corner 1", p1 + (p1 - centroid) * 0.5 - unit * 0.6},
        {"beyond corner 2", p2 + (p2 - centroid) * 3.0 + unit * 1e-9},
        {"far away", Vec3(40.0, -25.0, 13.0)},
    };
    for (const auto& c : cases)
    {
        const double expected = referenceDistance(p0, p1, p2, c.point);
        EXPECT_NEAR(ci::heat_conduction_3d::computePointToTriangleDistance(p0, p1, p2, c.point), expected,
                    1e-13 * (1.0 + std::abs(expected)))
            << c.name;
    }
    // Reversing the corners flips the side.
    const Vec3 above = centroid + unit * 0.7;
    EXPECT_NEAR(ci::heat_conduction_3d::computePointToTriangleDistance(p0, p2, p1, above), -0.7, 1e-13);
}

TEST(PointToTriangleDistanceTest, ATriangleWithoutAreaGivesNaN)
{
    const double d = ci::heat_conduction_3d::computePointToTriangleDistance(Vec3(0, 0, 0), Vec3(1, 1, 1),
                                                                            Vec3(2, 2, 2), Vec3(0, 1, 0));
    EXPECT_TRUE(std::isnan(d));
    EXPECT_FALSE(std::abs(d) > 1e-3) << "no tolerance test rejects the point";
}

} // namespace
