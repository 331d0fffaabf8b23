#pragma once

// The convex hull of points in the plane, as a closed polygon.

#include "math/vec2.h"

#include <vector>

namespace ci::geometry
{

// x first, then y.
template <class T> bool point_less(const ci::math::vec2<T>& p, const ci::math::vec2<T>& q)
{
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

// Andrew's monotone chain over the distinct points: `hull` receives the hull's corners counter-clockwise
// from the point of smallest x (and smallest y among those), ending with that
// point again. Points on a hull edge are dropped; a single point gives it
// twice, points on one vertical line give the lowest, the highest and the
// lowest again, no points nothing. `hull` is replaced. Built for double and
// int (screen pixels).
template <class T>
void hull2d(const std::vector<ci::math::vec2<T>>& points, std::vector<ci::math::vec2<T>>& hull);

extern template void hull2d<double>(const std::vector<ci::math::vec2<double>>&,
                                    std::vector<ci::math::vec2<double>>&);
extern template void hull2d<int>(const std::vector<ci::math::vec2<int>>&, std::vector<ci::math::vec2<int>>&);

} // namespace ci::geometry
