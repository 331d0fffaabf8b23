#pragma once

// A straight directed segment with its normalised line equation: the geometry
// of every arch of a planar graph.

#include "geometry/graph2D/ReferenceOf.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace ci::geometry
{

template <class T, class V> class Segment2D
{
public:
    using value_type = T;
    using vec_type = V;

    // Absolute geometric tolerance of the graph code (2^-52).
    static constexpr T kEpsilon = std::numeric_limits<T>::epsilon();

    V v1{};
    V v2{};
    // Unit direction from v1 to v2; (0, 0) for a degenerate segment.
    V dir{};
    // Derived from v1 and v2; not part of the stored form.
    T length = 0;
    // a·x + b·y + c is the signed distance from the line, positive on the
    // right of the direction v1 -> v2.
    T a = 0;
    T b = 0;
    T c = 0;
    // Norm of (a, b): 1 for a proper segment, 0 for a degenerate one.
    T sqrtA2B2 = 0;

    Segment2D() = default;
    Segment2D(const V& p1, const V& p2) { init(p1, p2); }
    Segment2D(const Segment2D&) = default;
    Segment2D& operator=(const Segment2D&) = default;
    virtual ~Segment2D() = default;

    // Sets both end points and recomputes every derived field. End points
    // closer than the tolerance on both axes give a degenerate segment whose
    // derived fields are all zero (never NaN, so stored copies stay clean).
    void init(const V& p1, const V& p2)
    {
        v1 = p1;
        v2 = p2;
        const T dx = p2.x - p1.x;
        const T dy = p2.y - p1.y;
        if (std::abs(dx) <= kEpsilon && std::abs(dy) <= kEpsilon)
        {
            dir = V{};
            length = 0;
            a = b = c = 0;
            sqrtA2B2 = 0;
            return;
        }
        const T len = std::sqrt(dx * dx + dy * dy);
        a = dy / len;
        b = -dx / len;
        c = (p1.y * dx - p1.x * dy) / len;
        sqrtA2B2 = 1;
        length = len;
        dir = V{dx / len, dy / len};
    }

    // Signed distance of p from the supporting line, negative on the left.
    // NaN for a degenerate segment, so that every comparison with it fails.
    T signedDistance(const V& p) const { return (a * p.x + b * p.y + c) / sqrtA2B2; }

    // True when the segment meets the closed box [min, max].
    bool semiContained(const V& min, const V& max) const
    {
        if (std::min(v1.x, v2.x) > max.x || min.x > std::max(v1.x, v2.x) || std::min(v1.y, v2.y) > max.y ||
            min.y > std::max(v1.y, v2.y))
            return false;
        const V corners[4] = {V{min.x, min.y}, V{max.x, max.y}, V{min.x, max.y}, V{max.x, min.y}};
        bool positive = false;
        bool notPositive = false;
        for (const V& corner : corners)
        {
            const T s = signedDistance(corner);
            if (s == 0)
                return true;
            if (s > 0)
                positive = true;
            else if (s <= 0)
                notPositive = true;
        }
        return positive && notPositive;
    }

    // True when the point lies within tolerance of the segment; the tolerance
    // zone has square ends (it does not extend past the end points).
    bool hitTest(const V& point, T tolerance) const
    {
        if (point.x < std::min(v1.x, v2.x) - tolerance || point.x > std::max(v1.x, v2.x) + tolerance ||
            point.y < std::min(v1.y, v2.y) - tolerance || point.y > std::max(v1.y, v2.y) + tolerance)
            return false;
        if (projectsBeyondEnds(point, kEpsilon))
            return false;
        return std::abs(signedDistance(point)) <= tolerance;
    }

    // Crossing or touching of two segments. On success point is the meeting
    // point and t1, t2 its distances from the starts of s1 and s2 along their
    // directions; t1, t2 and point are written also when the answer is false
    // after the lines were found to meet. Parallel segments never intersect.
    static bool intersect(const Segment2D& s1, const Segment2D& s2, V& point, T& t1, T& t2, T tolerance)
    {
        if (std::min(s1.v1.x, s1.v2.x) > std::max(s2.v1.x, s2.v2.x) + tolerance ||
            std::min(s2.v1.x, s2.v2.x) - tolerance > std::max(s1.v1.x, s1.v2.x))
            return false;
        if (std::min(s1.v1.y, s1.v2.y) > std::max(s2.v1.y, s2.v2.y) + tolerance ||
            std::min(s2.v1.y, s2.v2.y) - tolerance > std::max(s1.v1.y, s1.v2.y))
            return false;
        const T det = s1.b * s2.a - s1.a * s2.b;
        if (std::abs(det) <= kEpsilon)
            return false;

        // Cramer's rule on the two line equations, written about s1.v1 so that
        // the constant terms stay small: s1's line passes through the local
        // origin and s2's constant is its line function at s1.v1. This keeps
        // nearly horizontal (or vertical) pairs exact where eliminating x
        // through a small coefficient would not.
        const T c2 = s2.a * (s1.v1.x - s2.v1.x) + s2.b * (s1.v1.y - s2.v1.y);
        const T denominator = -det; // a1·b2 − a2·b1
        const T x = s1.b * c2 / denominator;
        const T y = -s1.a * c2 / denominator;
        point = V{s1.v1.x + x, s1.v1.y + y};
        t1 = s1.dir.x * x + s1.dir.y * y;
        t2 = s2.dir.dot(point - s2.v1);
        if (kEpsilon < t1 && t1 < s1.length - kEpsilon && kEpsilon < t2 && t2 < s2.length - kEpsilon)
            return true;
        if (tolerance < kEpsilon)
            return false;

        // End-point contacts: the meeting point is the foot of the touching end
        // point on the other segment.
        if (s1.liesOn(s2.v1, tolerance))
        {
            t1 = s1.dir.dot(s2.v1 - s1.v1);
            t2 = 0;
            point = s1.v1 + s1.dir * t1;
            return true;
        }
        if (s1.liesOn(s2.v2, tolerance))
        {
            t1 = s1.dir.dot(s2.v2 - s1.v1);
            t2 = s2.dir.dot(s2.v2 - s2.v1);
            point = s1.v1 + s1.dir * t1;
            return true;
        }
        if (s2.liesOn(s1.v1, tolerance))
        {
            t1 = 0;
            t2 = s2.dir.dot(s1.v1 - s2.v1);
            point = s2.v1 + s2.dir * t2;
            return true;
        }
        if (s2.liesOn(s1.v2, tolerance))
        {
            t1 = s1.dir.dot(s1.v2 - s1.v1);
            t2 = s2.dir.dot(s1.v2 - s2.v1);
            point = s2.v1 + s2.dir * t2;
            return true;
        }
        return false;
    }

    // Whether point lies inside the closed path formed by the segments in
    // [first, last), each starting where the previous one ends. The elements
    // may be segments (or types derived from them) or pointers to them.
    // counterClockwise: the interior is on the left of every segment.
    // A positive tolerance counts points up to that distance outside as inside.
    template <class It>
    static bool contains(It first, It last, const V& point, T tolerance, bool counterClockwise)
    {
        if (first == last)
            return false;

        // Closest edge among those the point projects onto; the first wins ties.
        bool haveEdge = false;
        It edge = first;
        T edgeDistance = 0;
        for (It it = first; it != last; ++it)
        {
            const Segment2D& s = detail::referenceOf(*it);
            if (s.projectsBeyondEnds(point, 0))
                continue;
            const T distance = std::abs(s.signedDistance(point));
            if (std::isnan(distance))
                continue;
            if (!haveEdge || distance < edgeDistance)
            {
                haveEdge = true;
                edge = it;
                edgeDistance = distance;
            }
        }
        T best = haveEdge ? edgeDistance * edgeDistance : std::numeric_limits<T>::max();

        // Closest vertex, only when strictly closer than the closest edge.
        bool haveVertex = false;
        It vertex = first;
        It beforeVertex = first;
        It previous = first;
        It lastIt = first;
        bool atFirst = true;
        for (It it = first; it != last; ++it)
        {
            const Segment2D& s = detail::referenceOf(*it);
            const V d = s.v1 - point;
            const T distance = d.dot(d);
            if (distance < best)
            {
                best = distance;
                haveVertex = true;
                vertex = it;
                beforeVertex = atFirst ? last : previous;
            }
            previous = it;
            lastIt = it;
            atFirst = false;
        }

        if (!haveVertex)
        {
            if (!haveEdge)
                return false;
            const T s = detail::referenceOf(*edge).signedDistance(point);
            return counterClockwise ? s < tolerance : s > -tolerance;
        }

        if (beforeVertex == last)
            beforeVertex = lastIt;
        const Segment2D& next = detail::referenceOf(*vertex);
        const Segment2D& prior = detail::referenceOf(*beforeVertex);
        const T ds = next.signedDistance(point);
        const T dp = prior.signedDistance(point);
        const bool rightTurn = prior.dir.cross(next.dir) < 0 && prior.dir.dot(next.dir) < 1;
        if (counterClockwise)
        {
            if (!rightTurn)
                return ds < tolerance && dp < tolerance;
            return ds < tolerance || dp < tolerance;
        }
        if (!rightTurn)
            return ds > -tolerance || dp > -tolerance;
        return ds > -tolerance && dp > -tolerance;
    }

private:
    // The point projects outside [v1, v2] along the direction (the product of
    // the two projections exceeds the limit).
    bool projectsBeyondEnds(const V& point, T limit) const
    {
        const T u1 = dir.dot(point - v1);
        const T u2 = dir.dot(point - v2);
        return u1 * u2 > limit;
    }

    bool liesOn(const V& q, T tolerance) const
    {
        return !projectsBeyondEnds(q, 0) && std::abs(signedDistance(q)) <= tolerance;
    }
};

} // namespace ci::geometry
