#pragma once

// Picking on a planar graph: the node nearest to a point and the arches that
// pass nearest to it, both searched through the graph's quadtrees over the
// axis-aligned square of half-side `tolerance` around the point, so that a
// pick costs the same on a drawing of ten lines and of a hundred thousand.
//
// Ties go to the candidate the graph lists first. The graph lists in the
// order of its quadtrees, which hash elements by their creation number, so a
// given drawing always picks the same element.

#include "math/vec2.h"

#include <boost/container/small_vector.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace ci::geometry
{

// The node nearest to position among those inside the square [position -
// tolerance, position + tolerance] (borders included, every group), into
// *node; false, with *node untouched, when the square holds none. The search
// area is a square: a node up to tolerance·√2 away (towards a corner) is found.
template <class G>
bool getClosestNode(const G& graph, const typename G::vec2_t& position, typename G::node_t** node,
                    typename G::value_type tolerance)
{
    using vec2_t = typename G::vec2_t;
    typename G::node_list_t candidates;
    graph.findNodes(vec2_t(position.x - tolerance, position.y - tolerance),
                    vec2_t(position.x + tolerance, position.y + tolerance), candidates, false);
    if (candidates.empty())
        return false;
    typename G::node_t* best = nullptr;
    double bestDistance = 0;
    for (typename G::node_t* candidate : candidates)
    {
        const vec2_t d = candidate->position - position;
        const double distance = d.dot(d);
        if (best == nullptr || distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }
    *node = best;
    return true;
}

// Appends to `arches`, nearest first, the arches accepted among those that
// meet the square [position - tolerance, position + tolerance]: an arch is
// accepted when position projects onto it (end points included) and its line
// passes closer than tolerance. The walk over the candidates, in the graph's
// order, stops as soon as maxCount arches are accepted, so that snapping
// looks at the first two near arches rather than sorting every arch in
// reach. An arch at exactly the distance of one already accepted takes its
// place instead of adding to the count.
template <class G>
void getClosestArches(const G& graph, const typename G::vec2_t& position,
                      std::vector<typename G::arch_t*>& arches, int maxCount,
                      typename G::value_type tolerance)
{
    using vec2_t = typename G::vec2_t;
    using arch_t = typename G::arch_t;
    if (maxCount < 1)
        return;
    typename G::arch_list_t candidates;
    graph.findArches(vec2_t(position.x - tolerance, position.y - tolerance),
                     vec2_t(position.x + tolerance, position.y + tolerance), candidates, true);

    struct Accepted
    {
        double distance;
        arch_t* arch;
    };
    // Kept sorted by distance; snapping asks for two.
    boost::container::small_vector<Accepted, 4> accepted;
    for (arch_t* arch : candidates)
    {
        if (accepted.size() >= static_cast<std::size_t>(maxCount))
            break;
        // Ends included: a position exactly abreast of an end point is kept.
        if (arch->dir.dot(position - arch->v1) * arch->dir.dot(position - arch->v2) > 0)
            continue;
        // NaN for a degenerate arch, which the comparison then refuses.
        const double distance = std::abs(arch->signedDistance(position));
        if (!(distance < tolerance))
            continue;
        auto place = accepted.begin();
        while (place != accepted.end() && place->distance < distance)
            ++place;
        if (place != accepted.end() && place->distance == distance)
            place->arch = arch;
        else
            accepted.insert(place, Accepted{distance, arch});
    }
    for (const Accepted& entry : accepted)
        arches.push_back(entry.arch);
}

} // namespace ci::geometry
