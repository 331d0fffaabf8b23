#pragma once

// The cut of a straight line through a cyclic graph: the regions the line
// crosses, in order, each with the arch through which the line enters it and
// the arch through which it leaves, its thickness and its interval along the
// line. Arches of neighbouring regions overlap in these graphs, so an
// interface is normally crossed as two coincident arches, one per region.

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace section_detail
{

// The region whose own outline holds the arch; null for an arch of no cycle.
template <class G> const typename G::Cycle* regionOf(const G& graph, const typename G::Arch* arch)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto found = adjacency.find(arch->getID());
    if (found == adjacency.end() || !found->second)
        return nullptr;
    for (const auto& pair : *found->second)
    {
        const auto& own = pair.first->getArches();
        if (std::find(own.begin(), own.end(), arch) != own.end())
            return pair.first;
    }
    return nullptr;
}

// A hole's outline stands for the region around the hole.
template <class C> const C* lift(const C* cycle)
{
    return cycle && cycle->getParent() ? cycle->getParent() : cycle;
}

} // namespace section_detail

// Cuts the line a -> b through the graph and appends one entry per crossed
// layer to the four outputs: the region, the entry and exit arches (two per
// layer), the thickness and the interval (distances from a). Crossings closer
// than tol/2 to an earlier one join it at that one's distance. Gaps through
// air outside the model or through an empty hole give no layer; a crossed arch
// that belongs to no region is skipped.
template <class G>
void getSection(const G& graph, const typename G::vec2_t& a, const typename G::vec2_t& b,
                typename G::value_type tol, std::vector<const typename G::Cycle*>& regions,
                std::vector<const typename G::Arch*>& arches, std::vector<typename G::value_type>& thicknesses,
                std::vector<std::pair<typename G::value_type, typename G::value_type>>& intervals)
{
    using T = typename G::value_type;
    using V = typename G::vec2_t;
    using Arch = typename G::Arch;
    using Cycle = typename G::Cycle;

    typename G::arch_list_t candidates;
    graph.findArches(V(std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol),
                     V(std::max(a.x, b.x) + tol, std::max(a.y, b.y) + tol), candidates, true);

    Arch line(a, b);
    std::map<T, std::vector<const Arch*>> crossings;
    for (const Arch* arch : candidates)
    {
        V point;
        T t1 = 0;
        T t2 = 0;
        if (!Arch::intersect(line, *arch, point, t1, t2, tol))
            continue;
        if (!section_detail::regionOf(graph, arch))
            continue;
        const auto key = crossings.lower_bound(t1 - tol / 2);
        if (key != crossings.end() && std::fabs(key->first - t1) <= tol / 2)
            key->second.push_back(arch);
        else
            crossings[t1].push_back(arch);
    }

    const Cycle* lastRegion = nullptr;
    for (auto k = crossings.begin(); k != crossings.end(); ++k)
    {
        const auto next = std::next(k);
        if (next == crossings.end())
            break;
        bool emitted = false;
        for (const Arch* entry : k->second)
        {
            const Cycle* c = section_detail::regionOf(graph, entry);
            // Of the two arches of an interface, the one of the region just
            // left does not open the next layer.
            if (k->second.size() == 2 && lastRegion && section_detail::lift(c) == lastRegion)
                continue;
            for (const Arch* exit : next->second)
            {
                const Cycle* d = section_detail::regionOf(graph, exit);
                const bool accepted = (d == c && !c->getParent()) ||
                                      (d != c && (d->getParent() == c || c->getParent() == d));
                if (!accepted)
                    continue;
                lastRegion = section_detail::lift(c);
                regions.push_back(lastRegion);
                arches.push_back(entry);
                arches.push_back(exit);
                thicknesses.push_back(next->first - k->first);
                intervals.emplace_back(k->first, next->first);
                emitted = true;
                break;
            }
            if (emitted)
                break;
        }
    }
}

} // namespace ci::geometry
