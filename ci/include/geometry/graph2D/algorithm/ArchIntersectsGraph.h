#pragma once

// The line-of-sight test of the radiosity: does a straight segment properly cross some arch of a graph?

#include "geometry/graph2D/Segment2D.h"

#include <boost/function.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace ci::geometry
{

template <class G> using ArchSkipPredicate = boost::function<bool(const typename G::arch_t*)>;

// Into how many equal parts a segment of unit direction x component `dirX` is cut for the index
// queries: slanted segments get small query boxes that way.
inline int archQueryParts(double dirX)
{
    const double a = std::fabs(dirX);
    if (a >= 0.5 && a <= 0.866)
        return 4;
    if ((a >= 0.866 && a <= 0.966) || (a >= 0.259 && a <= 0.5))
        return 2;
    return 1;
}

// True when `segment` crosses an arch of `graph` that is not in `excluded`, not accepted by `skip` and
// does not end at `node1` or `node2` (the segment's own nodes; null for a segment that is no arch).
// The query boxes are widened by `tolerance` (narrowed when negative) and the crossing is
// Segment2D::intersect at that tolerance, so a negative tolerance counts only crossings inside both.
template <class G, class S, class Excluded>
bool archIntersectsGraph(const S& segment, const typename G::node_t* node1, const typename G::node_t* node2,
                         const G& graph, const Excluded& excluded, double tolerance, const ArchSkipPredicate<G>& skip)
{
    using vec2_t = typename G::vec2_t;
    using arch_t = typename G::arch_t;
    using segment_t = Segment2D<double, vec2_t>;
    const int parts = archQueryParts(segment.dir.x);
    typename G::arch_list_t candidates;
    for (int k = 0; k < parts; ++k)
    {
        const vec2_t a = segment.v1 + segment.dir * (segment.length * k / parts);
        const vec2_t b = segment.v1 + segment.dir * (segment.length * (k + 1) / parts);
        const vec2_t lo(std::min(a.x, b.x) - tolerance, std::min(a.y, b.y) - tolerance);
        const vec2_t hi(std::max(a.x, b.x) + tolerance, std::max(a.y, b.y) + tolerance);
        graph.findArches(lo, hi, candidates, true);
    }
    const segment_t& self = segment;
    for (const arch_t* candidate : candidates)
    {
        if (std::find(std::begin(excluded), std::end(excluded), candidate) != std::end(excluded))
            continue;
        if (skip && skip(candidate))
            continue;
        const auto* c1 = candidate->getNode1();
        const auto* c2 = candidate->getNode2();
        if ((node1 != nullptr && (c1 == node1 || c2 == node1)) || (node2 != nullptr && (c1 == node2 || c2 == node2)))
            continue;
        vec2_t point;
        double t1 = 0, t2 = 0;
        if (segment_t::intersect(self, static_cast<const segment_t&>(*candidate), point, t1, t2, tolerance))
            return true;
    }
    return false;
}

// The arch form: the arch's own nodes never block it.
template <class G>
bool archIntersectsGraph(const typename G::arch_t* arch, const G& graph,
                         const std::vector<const typename G::arch_t*>& excluded, double tolerance,
                         const ArchSkipPredicate<G>& skip)
{
    return archIntersectsGraph<G>(*arch, arch->getNode1(), arch->getNode2(), graph, excluded, tolerance, skip);
}

} // namespace ci::geometry
