#pragma once

// Snapping of one position against one planar graph: where a click of a 2D
// tool lands when the pointer is near a node, the crossing of two lines, the
// foot of a perpendicular from the tool's anchor, or a line (its midpoint
// when near). The editors' computeSnappedPosition runs it for every pointer
// motion, over each graph the user snaps to.
//
// A point lies within t of another when their distance is below t; a
// squared distance below 2^-52 counts as 0. Crossings and perpendicular feet
// come from Segment2D::intersect with the tolerance 2^-52.

#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/Closest.h"
#include "math/vec2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ci::geometry
{

namespace snap_detail
{
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

inline bool within(const ci::math::vec2<double>& a, const ci::math::vec2<double>& b, double tolerance)
{
    const ci::math::vec2<double> d = a - b;
    const double squared = d.dot(d);
    return (squared < kEpsilon ? 0.0 : std::sqrt(squared)) < tolerance;
}

// Where the probe segment from `from` to `to` meets the arch's segment.
template <class S>
bool probe(const ci::math::vec2<double>& from, const ci::math::vec2<double>& to, const S& arch,
           ci::math::vec2<double>& point)
{
    using segment_t = Segment2D<double, ci::math::vec2<double>>;
    double t1 = 0;
    double t2 = 0;
    return segment_t::intersect(segment_t(from, to), static_cast<const segment_t&>(arch), point, t1, t2,
                                kEpsilon);
}
} // namespace snap_detail

// Snaps position against the graph into out; true when it snapped.
//
// origin is the anchor of the running tool (the last point it placed),
// direction the unit vector from the anchor towards the pointer as the axis
// mode allows it (or zero), distance the length along it; reference is the
// grid position, to which a snap onto a horizontal or vertical line is
// aligned when alignToReference is on. vertices, lines, intersections and
// perpendicular are the user's snap switches.
//
// Constrained (the pointer is held on the ray from origin along direction):
// a node gives its projection onto the ray (the marker on the node), a line
// crossing the ray near the position gives the crossing or the line's
// midpoint when that is near; otherwise out is origin + distance·direction
// and false is returned.
//
// Free, in order of priority: a node; the crossing of the two nearest
// arches; the foot of the perpendicular from origin onto the nearest arch
// when direction deviates from its normal by less than angle (radians; with
// a zero direction the deviation counts as none), which sets
// *perpendicularHit; the nearest arch (its midpoint when near). Otherwise out
// and the marker are position, and false is returned.
//
// *perpendicularHit is reset on entry; it and marker may be null.
template <class G>
bool snap(const G& graph, const typename G::vec2_t& position, const typename G::vec2_t& origin,
          const typename G::vec2_t& reference, const typename G::vec2_t& direction,
          typename G::value_type distance, typename G::vec2_t& out, typename G::value_type tolerance,
          typename G::value_type angle, bool alignToReference, bool vertices, bool lines, bool intersections,
          bool perpendicular, bool constrained, bool* perpendicularHit, typename G::vec2_t* marker)
{
    using vec2_t = typename G::vec2_t;
    using snap_detail::within;
    constexpr double eps = snap_detail::kEpsilon;

    if (perpendicularHit != nullptr)
        *perpendicularHit = false;
    const auto setMarker = [marker](const vec2_t& p)
    {
        if (marker != nullptr)
            *marker = p;
    };

    // Each search runs only when a rule can use it: a node, when in reach,
    // decides before any arch is looked at.
    typename G::node_t* node = nullptr;
    if (vertices && getClosestNode(graph, position, &node, tolerance))
    {
        out = constrained ? origin + direction * (node->position - origin).dot(direction) : node->position;
        setMarker(constrained ? node->position : out);
        return true;
    }
    std::vector<typename G::arch_t*> arches;
    if (constrained ? lines : (lines || intersections || perpendicular))
        getClosestArches(graph, position, arches, 2, tolerance);
    const typename G::arch_t* nearest = arches.empty() ? nullptr : arches.front();
    const vec2_t midpoint = nearest != nullptr ? (nearest->v1 + nearest->v2) * 0.5 : vec2_t();

    if (constrained)
    {
        if (lines && nearest != nullptr)
        {
            vec2_t crossing;
            if (snap_detail::probe(origin - direction * tolerance,
                                   origin + direction * (distance + tolerance), *nearest, crossing) &&
                within(crossing, position, tolerance))
            {
                out = within(midpoint, position, tolerance) ? midpoint : crossing;
                return true;
            }
        }
        out = origin + direction * distance;
        setMarker(out);
        return false;
    }

    if (intersections && arches.size() == 2)
    {
        using segment_t = Segment2D<double, vec2_t>;
        vec2_t crossing;
        double t1 = 0;
        double t2 = 0;
        if (segment_t::intersect(static_cast<const segment_t&>(*arches[0]),
                                 static_cast<const segment_t&>(*arches[1]), crossing, t1, t2, eps) &&
            within(crossing, position, tolerance))
        {
            out = crossing;
            setMarker(out);
            return true;
        }
    }
    if (nearest == nullptr)
    {
        out = position;
        setMarker(out);
        return false;
    }
    const vec2_t& u = nearest->dir;
    // Rounding may take |d·u| a hair above 1, outside asin's domain.
    if (perpendicular && std::asin(std::min(1.0, std::abs(direction.dot(u)))) < angle)
    {
        // The normal of the arch on the side the pointer lies from the anchor.
        const vec2_t normal = u.cross(direction) >= 0 ? vec2_t(-u.y, u.x) : vec2_t(u.y, -u.x);
        vec2_t foot;
        if (snap_detail::probe(origin - normal * tolerance, origin + normal * (distance + tolerance),
                               *nearest, foot) &&
            within(foot, position, tolerance))
        {
            if (perpendicularHit != nullptr)
                *perpendicularHit = true;
            out = foot;
            setMarker(out);
            return true;
        }
    }
    if (lines)
    {
        const vec2_t& a0 = nearest->v1;
        out = a0 + u * (position - a0).dot(u);
        if (within(midpoint, out, tolerance))
            out = midpoint;
        if (alignToReference && within(reference, out, tolerance))
        {
            if (std::abs(u.x) <= eps && std::abs(reference.y - position.y) > eps &&
                std::abs(reference.x - a0.x) <= tolerance)
                out.y = reference.y;
            else if (std::abs(u.y) <= eps && std::abs(reference.x - position.x) > eps &&
                     std::abs(reference.y - a0.y) <= tolerance)
                out.x = reference.x;
        }
        setMarker(out);
        return true;
    }
    out = position;
    setMarker(out);
    return false;
}

} // namespace ci::geometry
