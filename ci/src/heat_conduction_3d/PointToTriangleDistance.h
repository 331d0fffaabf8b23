#pragma once

// Signed distance of a point from the plane of a triangle, positive on the
// side the right-hand normal of (p0, p1, p2) points to. The triangle's extent
// plays no part: a point beside an edge gets its distance from the plane too.
// A triangle without area has no plane and gives NaN, which no comparison
// rejects.

#include "math/vec3.h"

namespace ci::heat_conduction_3d
{

double computePointToTriangleDistance(const ci::math::vec3<double>& p0, const ci::math::vec3<double>& p1,
                                      const ci::math::vec3<double>& p2, const ci::math::vec3<double>& point);

} // namespace ci::heat_conduction_3d
