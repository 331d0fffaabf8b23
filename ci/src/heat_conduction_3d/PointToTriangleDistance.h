#pragma once

// Signed distance of a point from the plane of a triangle, positive on the
// side the right-hand normal of (p0, p1, p2) points to. The triangle's extent
// plays no part: a point beside an edge gets its distance from the plane too.
// A triangle without area has no plane and gives NaN, which no comparison
// rejects.

#include "math/vec3.h"

namespace ci::heat_conduction_3d
{

// The plane of a triangle as the distance takes it: the unit normal, its
// product with p0, and the normal's length after it was normalised (a
// triangle without area keeps a zero normal and length). Kept, it gives the
// distance of any point with the same bits as the function below.
struct TrianglePlane
{
    ci::math::vec3<double> normal;
    double offset = 0.0;
    double length = 0.0;

    double distance(const ci::math::vec3<double>& point) const
    {
        return (normal.dot(point) - offset) / length;
    }
};

TrianglePlane trianglePlane(const ci::math::vec3<double>& p0, const ci::math::vec3<double>& p1,
                            const ci::math::vec3<double>& p2);

double computePointToTriangleDistance(const ci::math::vec3<double>& p0, const ci::math::vec3<double>& p1,
                                      const ci::math::vec3<double>& p2, const ci::math::vec3<double>& point);

} // namespace ci::heat_conduction_3d
