#pragma once

// Turns the closed region of a lines graph around a point into a region of a
// cyclic graph (an area with a material, an element): the region's outline
// becomes a new top-level cycle carrying the given data, the areas it
// replaces are erased, and its holes become hole cycles of the new one.

#include "geometry/graph2D/algorithm/FloodFill.h"

#include <boost/function.hpp>

#include <algorithm>
#include <limits>
#include <list>
#include <vector>

namespace ci::geometry
{

// Point-in-region tolerance of the fill: 2^-52.
inline constexpr double kAreaFillTolerance = std::numeric_limits<double>::epsilon();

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
    for (cycle_t* cycle : areas.getCycles())
    {
        if (cycle == nullptr || cycle->isSubcycle())
            continue;
        if (cycle->containsCheckSubcycles(point, kAreaFillTolerance))
            replaced.insert(cycle);
    }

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
