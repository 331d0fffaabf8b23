/*
 * Builds the plane of a triangle from its corners and takes signed distances from it.
 */
#include "heat_conduction_3d/PointToTriangleDistance.h"

#include <cmath>

namespace ci::heat_conduction_3d
{

TrianglePlane trianglePlane(const ci::math::vec3<double>& p0, const ci::math::vec3<double>& p1,
                            const ci::math::vec3<double>& p2)
{
    // Corners (0,0,0), (2,0,0), (0,2,0) give (0,0,4), then the unit normal (0,0,1).
    ci::math::vec3<double> n = (p1 - p0).cross(p2 - p0);
    double length = std::sqrt(n.dot(n));
    if (length != 0.0)
    {
        n = n / length;
        // Measured again because rounding can leave the normal slightly off length 1, and
        // distance() divides by this value.
        length = std::sqrt(n.dot(n));
    }
    return TrianglePlane{n, n.dot(p0), length};
}

double computePointToTriangleDistance(const ci::math::vec3<double>& p0, const ci::math::vec3<double>& p1,
                                      const ci::math::vec3<double>& p2, const ci::math::vec3<double>& point)
{
    return trianglePlane(p0, p1, p2).distance(point);
}

} // namespace ci::heat_conduction_3d
