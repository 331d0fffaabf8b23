#pragma once

// The straight run of boundary arches through one arch of the boundary graph:
// what a double click of the boundary assignment editor assigns at once (a
// whole side of a section that the drawing split into several arches).

#include "geometry/graph2D/algorithm/BoundaryStrips.h"

#include <cmath>
#include <deque>

namespace ci::geometry
{

// Appends to `arches`, breadth-first from `start` (first), every exposed
// boundary arch joined end to end to the run whose direction deviates from
// the start arch's by less than about 8.1 degrees (|cos| > 0.99), in either
// orientation. The deviation is measured against the start arch, not against
// the arch before, so that a gently curving outline stops once it has turned
// that far from where the run began. Boundary ids and regions are not looked
// at: the run goes on across regions as long as the arches are boundary
// arches.
template <class G>
void getCoplanarConnectedArches(const G& graph, typename G::arch_t* start, typename G::arch_list_t& arches)
{
    constexpr double kMinimumCosine = 0.99;
    ArchMarks marks;
    std::deque<typename G::arch_t*> queue;
    marks.mark(start);
    queue.push_back(start);
    while (!queue.empty())
    {
        typename G::arch_t* arch = queue.front();
        queue.pop_front();
        arches.push_back(arch);
        for (const auto* node : {arch->getNode1(), arch->getNode2()})
            for (typename G::arch_t* other : boundary_strips_detail::archesAt<G>(node))
            {
                if (marks.marked(other) || std::abs(start->dir.dot(other->dir)) <= kMinimumCosine ||
                    !isExposedBoundaryArch(graph, other))
                    continue;
                marks.mark(other);
                queue.push_back(other);
            }
    }
}

} // namespace ci::geometry
