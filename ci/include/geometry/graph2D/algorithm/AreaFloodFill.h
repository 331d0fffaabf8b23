#pragma once

// Turns the closed region of a lines graph around a point into a region of a
// cyclic graph (an area with a material, an element): the region's outline
// becomes a new top-level cycle carrying the given data, the areas it
// replaces are erased, and its holes become hole cycles of the new one.

#include "geometry/graph2D/algorithm/FloodFill.h"

#include <boost/function.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

namespace ci::geometry
{

// Point-in-region tolerance of the fill: 2^-52.
inline constexpr double kAreaFillTolerance = std::numeric_limits<double>::epsilon();

// The top-level cycles that contain `point` outside their holes, in the
// order of the graph's cycle list. An outline that winds around the point
// crosses the ray from the point to the right (and one that passes through
// the point meets it there), so only the cycles of the arches meeting that
// ray are tested; an outline that misses the ray does not enclose the point.
template <class GCyclic>
std::vector<typename GCyclic::cycle_t*> areaFillCyclesAt(const GCyclic& areas,
                                                         const typename GCyclic::vec2_t& point)
{
    using cycle_t = typename GCyclic::cycle_t;
    using vec2_t = typename GCyclic::vec2_t;
    std::vector<cycle_t*> result;
    const auto* nodeTree = areas.getNodeQuadtree();
    if (nodeTree == nullptr || nodeTree->getRoot() == nullptr)
        return result;

    // The ray ends past the rightmost node; it is widened by a margin far
    // above rounding.
    const double margin = 1e-9 * (std::abs(point.x) + std::abs(point.y) + 1.0);
    const double end = std::max(point.x, nodeTree->getRoot()->max.x) + margin;
    typename GCyclic::arch_list_t crossing;
    areas.findArches(vec2_t(point.x - margin, point.y - margin), vec2_t(end, point.y + margin), crossing,
                     true);
    const auto& adjacency = areas.getArchAdjacencyMap();
    for (const auto* arch : crossing)
    {
        const auto users = adjacency.find(arch->getID());
        if (users == adjacency.end())
            continue;
        for (const auto& use : *users->second)
            if (!use.first->isSubcycle())
                result.push_back(use.first);
    }
    std::sort(result.begin(), result.end(),
              [](const cycle_t* a, const cycle_t* b) { return a->getID() < b->getID(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    result.erase(std::remove_if(result.begin(), result.end(),
                                [&point](const cycle_t* cycle)
                                { return !cycle->containsCheckSubcycles(point, kAreaFillTolerance); }),
                 result.end());
    return result;
}

// The new cycle, or null when `point` lies in no closed region of `lines` (or
// the outline cannot be placed); nothing changes then and the callback is not
// called. Replaced are the top-level cycles that contain the point outside
// their holes and those that run along one of the new outline's arches in the
// same direction. The callback, when set, receives that set before its cycles
// are erased; they are erased in ascending unique-id order, so that whoever
// listens to the erasures sees an order that does not depend on memory layout.
template <class GLines, class GCyclic>
typename GCyclic::cycle_t*
floodFill(const GLines& lines, GCyclic& areas, const typename GCyclic::vec2_t& point,
          const typename GCyclic::base_cycle_t& cycleData,
          const boost::function1<void, typename GCyclic::cycle_set_t&>& erasedCyclesCallback)
{
    using cycle_t = typename GCyclic::cycle_t;
    using vec2_t = typename GCyclic::vec2_t;

    std::list<vec2_t> outline;
    std::list<std::list<vec2_t>> holes;
    if (!getFloodFill(lines, point, outline, holes))
        return nullptr;

    typename GCyclic::cycle_set_t replaced;
    for (cycle_t* cycle : areaFillCyclesAt(areas, point))
        replaced.insert(cycle);

    cycle_t* created = areas.addCycle(outline, &replaced);
    if (created == nullptr)
        return nullptr;
    if (!erasedCyclesCallback.empty())
        erasedCyclesCallback(replaced);
    std::vector<cycle_t*> byUniqueId(replaced.begin(), replaced.end());
    std::sort(byUniqueId.begin(), byUniqueId.end(),
              [](const cycle_t* a, const cycle_t* b) { return a->getUniqueID() < b->getUniqueID(); });
    areas.eraseCycles(byUniqueId);

    static_cast<typename GCyclic::base_cycle_t&>(*created) = cycleData;

    typename GCyclic::cycle_list_t holeCycles;
    for (const auto& hole : holes)
    {
        if (cycle_t* holeCycle = areas.addCycle(hole, nullptr))
            holeCycles.push_back(holeCycle);
    }
    areas.addSubcycles(created, holeCycles);
    return created;
}

} // namespace ci::geometry
