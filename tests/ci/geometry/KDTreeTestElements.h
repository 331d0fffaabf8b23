#pragma once

// Elements for tests of the spatial index: a point (the geometry the tree sees
// of a graph node) and a segment (that of a graph arch).

#include "geometry/graph2D/Segment2D.h"
#include "math/vec2.h"

namespace kdtree_test
{

using Vec2 = ci::math::vec2<double>;

struct Point
{
    Vec2 p;
};

inline bool kdtreeContained(const Point& e, const Vec2& min, const Vec2& max)
{
    return min.x <= e.p.x && e.p.x <= max.x && min.y <= e.p.y && e.p.y <= max.y;
}

inline const Vec2& kdtreePoint(const Point& e)
{
    return e.p;
}

struct Segment
{
    ci::geometry::Segment2D<double, Vec2> s;
};

inline bool kdtreeContained(const Segment& e, const Vec2& min, const Vec2& max)
{
    auto in = [&](const Vec2& q) { return min.x <= q.x && q.x <= max.x && min.y <= q.y && q.y <= max.y; };
    return in(e.s.v1) && in(e.s.v2);
}

inline bool kdtreeSemiContained(const Segment& e, const Vec2& min, const Vec2& max)
{
    return e.s.semiContained(min, max);
}

} // namespace kdtree_test
