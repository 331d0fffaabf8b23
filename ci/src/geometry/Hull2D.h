#pragma once

// The convex hull of points in the plane, as a closed polygon.

#include "math/vec2.h"

#include <vector>

namespace ci::geometry
{

// x first, then y.
bool point_less(const ci::math::vec2<double>& p, const ci::math::vec2<double>& q);

// Andrew's monotone chain over the distinct points: `hull` receives the hull's corners counter-clockwise
// from the point of smallest x (and smallest y among those), ending with that
// point again. Points on a hull edge are dropped; a single point gives it
// twice, points on one vertical line give the lowest, the highest and the
// lowest again, no points nothing. `hull` is replaced.
void hull2d(const std::vector<ci::math::vec2<double>>& points, std::vector<ci::math::vec2<double>>& hull);

} // namespace ci::geometry
