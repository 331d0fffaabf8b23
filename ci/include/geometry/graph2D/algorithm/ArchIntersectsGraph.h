#pragma once

// The line-of-sight test of the radiosity: does a straight segment properly cross some arch of a graph?

#include "geometry/graph2D/Segment2D.h"

#include <boost/function.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>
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

namespace arch_intersects_detail
{
// Calls visit(arch) for every arch of the graph's spatial index that meets the closed box [lo, hi]
// (what findArches with crossing arches gives) until visit answers true, without building a list:
// the line-of-sight test runs for millions of pairs on several threads. The cell stack is the
// calling thread's own and keeps its capacity.
template <class G, class Visit>
bool anyArchMeetingBox(const G& graph, const typename G::vec2_t& lo, const typename G::vec2_t& hi,
                       Visit&& visit)
{
    const auto* tree = graph.getArchQuadtree();
    if (!graph.isInited() || tree == nullptr || tree->getRoot() == nullptr)
        return false;
    using cell_t = std::remove_cv_t<std::remove_reference_t<decltype(*tree->getRoot())>>;
    thread_local std::vector<const cell_t*> pending;
    pending.clear();
    pending.push_back(tree->getRoot());
    while (!pending.empty())
    {
        const cell_t* cell = pending.back();
        pending.pop_back();
        for (const auto* arch : cell->elements)
            if (arch->semiContained(lo, hi) && visit(arch))
                return true;
        for (const auto& child : cell->children)
            if (child->elementCount != 0 &&
                !(child->min.x > hi.x || lo.x > child->max.x || child->min.y > hi.y || lo.y > child->max.y))
                pending.push_back(child.get());
    }
    return false;
}
} // namespace arch_intersects_detail

// True when `segment` crosses an arch of `graph` that is not in `excluded`, not accepted by `skip` and
// does not end at `node1` or `node2` (the segment's own nodes; null for a segment that is no arch).
// The segment is cut into archQueryParts pieces whose boxes, widened by `tolerance` (narrowed when
// negative), are looked up in the spatial index; the crossing is Segment2D::intersect at that
// tolerance, so a negative tolerance counts only crossings inside both segments.
template <class G, class S, class Excluded>
bool archIntersectsGraph(const S& segment, const typename G::node_t* node1, const typename G::node_t* node2,
                         const G& graph, const Excluded& excluded, double tolerance,
                         const ArchSkipPredicate<G>& skip)
{
    using vec2_t = typename G::vec2_t;
    using arch_t = typename G::arch_t;
    using segment_t = Segment2D<double, vec2_t>;
    const segment_t& self = segment;
    const auto crosses = [&](const arch_t* candidate)
    {
        if (std::find(std::begin(excluded), std::end(excluded), candidate) != std::end(excluded))
            return false;
        if (skip && skip(candidate))
            return false;
        const auto* c1 = candidate->getNode1();
        const auto* c2 = candidate->getNode2();
        if ((node1 != nullptr && (c1 == node1 || c2 == node1)) ||
            (node2 != nullptr && (c1 == node2 || c2 == node2)))
            return false;
        vec2_t point;
        double t1 = 0, t2 = 0;
        return segment_t::intersect(self, static_cast<const segment_t&>(*candidate), point, t1, t2,
                                    tolerance);
    };
    const int parts = archQueryParts(segment.dir.x);
    for (int k = 0; k < parts; ++k)
    {
        const vec2_t a = segment.v1 + segment.dir * (segment.length * k / parts);
        const vec2_t b = segment.v1 + segment.dir * (segment.length * (k + 1) / parts);
        const vec2_t lo(std::min(a.x, b.x) - tolerance, std::min(a.y, b.y) - tolerance);
        const vec2_t hi(std::max(a.x, b.x) + tolerance, std::max(a.y, b.y) + tolerance);
        if (arch_intersects_detail::anyArchMeetingBox(graph, lo, hi, crosses))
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
    return archIntersectsGraph<G>(*arch, arch->getNode1(), arch->getNode2(), graph, excluded, tolerance,
                                  skip);
}

} // namespace ci::geometry
