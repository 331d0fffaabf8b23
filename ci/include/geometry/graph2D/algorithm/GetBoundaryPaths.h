#pragma once

// The closed boundary paths of a boundary graph (the outlines of the filled
// domain and of the voids inside it), and the signed area of a region.

#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/NextCCWArch.h"
#include "heat_conduction_2d/Material.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ci::geometry
{

// A boundary path: its arches in walking order (material on the left) and a
// flag set for an outer outline (positive turning), clear for a hole.
template <class G> using BoundaryPathList = std::vector<std::pair<std::vector<typename G::arch_t*>, bool>>;

// The signed area of a region (positive counter-clockwise), less the areas of
// its holes.
template <class Cycle> double getCycleArea(const Cycle& cycle)
{
    double twice = 0;
    for (const auto* arch : cycle.getArches())
        twice += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
    double area = twice / 2;
    for (const auto* hole : cycle.getSubcycles())
        area -= std::abs(getCycleArea(*hole));
    return area;
}

// Appends the closed chains of boundary arches (arches of fewer than two
// regions; those of transparent regions do not count). Paths start at the
// unvisited boundary arch of the smallest id, so their order never depends on
// hashing. An outer outline lying inside another path is dropped. A chain
// that does not close (a damaged graph) is left out.
template <class G> void getBoundaryPaths(const G& graph, BoundaryPathList<G>& paths)
{
    using arch_t = typename G::arch_t;
    using node_t = typename G::node_t;
    const auto& arches = graph.getArches();
    std::vector<char> used(arches.size(), 0);
    for (const auto* cycle : graph.getCycles())
    {
        const auto* effective = cycle->getParent() != nullptr ? cycle->getParent() : cycle;
        if (cycle->m_type == heat_conduction_2d::Material::Transparent ||
            effective->m_type == heat_conduction_2d::Material::Transparent)
            for (const arch_t* arch : cycle->getArches())
                used[static_cast<std::size_t>(arch->getID())] = 1;
    }
    const auto& adjacency = graph.getArchAdjacencyMap();
    BoundaryPathList<G> found;
    for (std::size_t id = 0; id < arches.size(); ++id)
    {
        if (used[id] != 0)
            continue;
        const auto entry = adjacency.find(static_cast<int>(id));
        if (entry == adjacency.end() || entry->second == nullptr || entry->second->size() >= 2)
            continue;
        arch_t* a0 = arches[id];
        arch_t* current = a0;
        const node_t* entered = a0->getNode1();
        std::vector<arch_t*> path;
        double sum = 0;
        bool closed = false;
        for (std::size_t guard = 0; guard <= arches.size(); ++guard)
        {
            used[static_cast<std::size_t>(current->getID())] = 1;
            arch_t* next = nullptr;
            double angle = 0;
            const node_t* pivot = nullptr;
            getNextCCWArch<G>(current, entered, nullptr, &next, nullptr, &angle, &pivot);
            path.push_back(current);
            if (next == nullptr)
                break;
            sum += angle;
            if (next == a0)
            {
                closed = true;
                break;
            }
            current = next;
            entered = pivot;
        }
        if (closed)
            found.emplace_back(std::move(path), sum > 0);
    }
    for (std::size_t k = 0; k < found.size();)
    {
        bool inside = false;
        if (found[k].second)
        {
            const auto& start = found[k].first.front()->v1;
            for (std::size_t other = 0; other < found.size() && !inside; ++other)
                if (other != k)
                    inside = Segment2D<double, typename G::vec2_t>::contains(
                        found[other].first.begin(), found[other].first.end(), start, 0.0, found[other].second);
        }
        if (inside)
            found.erase(found.begin() + static_cast<std::ptrdiff_t>(k));
        else
            ++k;
    }
    for (auto& path : found)
        paths.push_back(std::move(path));
}

} // namespace ci::geometry
