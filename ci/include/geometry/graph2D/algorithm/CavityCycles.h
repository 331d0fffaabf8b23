#pragma once

// Cavity regions of the boundary graph made from the closures of one boundary
// path: the path arches are cut where closures end, each cavity closure gets a
// region bounded by the closure segment and the stretch of path behind it,
// and the rest of a void becomes a cavity region of its own.
//
// A walk around a cavity that finds no way on, or runs on without closing, or
// encloses no area, is abandoned: the cavity is dropped with a line in the
// calculation log and the others are still made.

#include "ProcessLog.h"
#include "geometry/graph2D/algorithm/Graph2DPathNode.h"
#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/Holes.h"
#include "geometry/graph2D/algorithm/NextCCWArch.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "geometry/graph2D/algorithm/SubdividePath.h"
#include "heat_conduction_2d/Material.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <ostream>
#include <vector>

namespace ci::geometry
{

// Orders graph handles by creation number: a fixed order whatever the memory layout.
struct SerialLess
{
    template <class E> bool operator()(const E* a, const E* b) const { return a->getSerial() < b->getSerial(); }
};

template <class G>
using ClosureArchMap =
    std::map<typename G::arch_t*, std::map<double, std::list<PathClosure<typename G::node_t>*>>, SerialLess>;

template <class G> using CavityWalk = std::vector<Graph2DPathNode<typename G::node_t>>;

namespace cavity_cycles_detail
{
inline constexpr double kEpsilon = 2.220446049250313e-16;

// The cavity material index and cavity type of a closure type; false for the
// opening types, which make no cavity.
inline bool cavityOfType(int type, std::size_t& materialIndex, heat_conduction_2d::Material::CavityType& cavityType)
{
    using M = heat_conduction_2d::Material;
    switch (type)
    {
    case 0:
        materialIndex = 0;
        cavityType = M::Cavity10077Unventilated;
        return true;
    case 1:
        materialIndex = 0;
        cavityType = M::Cavity10077Radiosity;
        return true;
    case 2:
        materialIndex = 0;
        cavityType = M::Cavity10077UnventilatedRadiosity;
        return true;
    case 3:
        materialIndex = 0;
        cavityType = M::Cavity6946Unventilated;
        return true;
    case 4:
        materialIndex = 1;
        cavityType = M::Cavity10077SlightlyVentilated;
        return true;
    case 9:
        materialIndex = 0;
        cavityType = M::Cavity15099Unventilated;
        return true;
    case 10:
        materialIndex = 1;
        cavityType = M::Cavity15099SlightlyVentilated;
        return true;
    default:
        return false;
    }
}

// The next step of a walk along path arches walked backwards from `v`,
// arrived at from `u`; false when there is none.
template <class G>
bool nextBackwardStep(const typename G::node_t* u, const typename G::node_t* v, CavityWalk<G>& walk)
{
    typename G::arch_t* next = nullptr;
    getNextCCWArch<G>(u, v, &next, nullptr, nullptr, nullptr);
    if (next == nullptr)
        return false;
    walk.emplace_back(next->getNode2(), next->getNode1());
    return true;
}

// Gives the pieces that a cut split off an arch with a segment material
// their own copies of it.
template <class G> void copySegmentMaterials(typename G::node_t* middle)
{
    for (auto* piece : middle->getOutArches())
    {
        if (piece->material != nullptr)
            continue;
        for (const auto* kept : middle->getInArches())
            if (kept->material != nullptr && kept->getNode1() != piece->getNode2())
            {
                piece->material = boost::make_shared<heat_conduction_2d::Material>(*kept->material);
                break;
            }
    }
}
} // namespace cavity_cycles_detail

// Adds every closure of the list and, recursively, its children to the map.
template <class G>
void generateArchesClosureMap(std::list<PathClosure<typename G::node_t>>& closures,
                              const std::vector<typename G::arch_t*>& path, ClosureArchMap<G>& map)
{
    for (auto& closure : closures)
    {
        map[path[static_cast<std::size_t>(closure.startArch)]][closure.startPosition].push_back(&closure);
        map[path[static_cast<std::size_t>(closure.endArch)]][closure.endPosition].push_back(&closure);
        generateArchesClosureMap<G>(closure.children, path, map);
    }
}

// Cuts the path arches where closures end, from the far end of each arch
// backwards, and gives the closures their nodes.
template <class G>
void cutClosureArches(G& graph, const std::vector<typename G::arch_t*>& path, ClosureArchMap<G>& map)
{
    constexpr double eps = cavity_cycles_detail::kEpsilon;
    for (auto& archEntry : map)
    {
        auto* arch = archEntry.first;
        for (auto position = archEntry.second.rbegin(); position != archEntry.second.rend(); ++position)
        {
            const double x = position->first;
            for (auto* closure : position->second)
            {
                typename G::node_t* node = nullptr;
                if (x <= eps)
                    node = arch->getNode1();
                else if (x >= arch->length - eps)
                    node = arch->getNode2();
                else
                {
                    typename G::arch_t* piece = nullptr;
                    node = graph.cutArch(arch, x, &piece);
                    if (node == nullptr)
                        node = x < arch->length / 2 ? arch->getNode1() : arch->getNode2();
                    else
                        cavity_cycles_detail::copySegmentMaterials<G>(node);
                }
                if (path[static_cast<std::size_t>(closure->startArch)] == arch)
                    closure->startNode = node;
                else
                    closure->endNode = node;
            }
        }
    }
}

// True when some region along the arch (holes left out with skipHoles) has a
// material type other than `type`.
template <class G>
bool archNotUsedByMaterialTypeOnly(const G& graph, const typename G::arch_t* arch, int type, bool skipHoles)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto entry = adjacency.find(arch->getID());
    if (entry == adjacency.end() || entry->second == nullptr)
        return false;
    for (const auto& pair : *entry->second)
    {
        if (skipHoles && pair.first->getParent() != nullptr)
            continue;
        if (static_cast<int>(pair.first->m_type) != type)
            return true;
    }
    return false;
}

// Turns one closed walk into regions: the loop of positive area (the last
// one when several) becomes the cavity and the others its holes. Appends the
// cavity to `cycles` and returns true; when no loop encloses an area, removes
// the regions it added and returns false.
template <class G>
bool subdivideAndGenerateCycles(const CavityWalk<G>& walk, G& graph, std::vector<typename G::cycle_t*>& cycles,
                                const heat_conduction_2d::Material& material)
{
    using cycle_t = typename G::cycle_t;
    std::vector<std::vector<int>> loops;
    subdividePath(walk.begin(), walk.end(), loops);
    cycle_t* outer = nullptr;
    typename G::cycle_list_t holes;
    std::vector<cycle_t*> added;
    for (const auto& loop : loops)
    {
        typename G::node_list_t nodes;
        for (int k : loop)
            nodes.push_back(const_cast<typename G::node_t*>(walk[static_cast<std::size_t>(k)].from));
        cycle_t* cycle = graph.addCycle(nodes, nullptr);
        if (cycle == nullptr)
            continue;
        graph.updateCycle(cycle, material);
        added.push_back(cycle);
        if (getCycleArea(*cycle) > 0)
            outer = cycle;
        else
            holes.push_back(cycle);
    }
    if (outer == nullptr)
    {
        for (cycle_t* cycle : added)
            graph.eraseCycle(cycle);
        return false;
    }
    const std::vector<const typename G::node_t*> noExcludedNodes;
    std::list<typename G::node_list_t> further;
    ArchPredicate<G> filter = [&graph](const typename G::arch_t* arch)
    { return archNotUsedByMaterialTypeOnly(graph, arch, heat_conduction_2d::Material::Transparent, true); };
    getHoles<G>(graph, outer, holes.begin(), holes.end(), -1, noExcludedNodes, nullptr, &further, filter);
    for (const auto& nodes : further)
    {
        cycle_t* hole = graph.addCycle(nodes, nullptr);
        if (hole == nullptr)
            continue;
        graph.updateCycle(hole, material);
        holes.push_back(hole);
    }
    if (!holes.empty())
        graph.addSubcycles(outer, holes);
    cycles.push_back(outer);
    return true;
}

namespace cavity_cycles_detail
{
// Walk limit: no closed walk of a sound graph is longer.
template <class G> std::size_t walkLimit(const G& graph) { return 2 * graph.getArches().size() + 2; }

inline void logDroppedCavity(const char* what)
{
    calculationLog() << "cavity dropped: " << what << "\n";
}
} // namespace cavity_cycles_detail

// Adds a cavity region for every closure of a cavity type and, recursively,
// for their children. A closure whose type needs a material the list does not
// hold makes no region.
template <class G>
void generateClosureCycles(G& graph, std::list<PathClosure<typename G::node_t>>& closures,
                           std::vector<typename G::cycle_t*>& cycles,
                           const std::vector<heat_conduction_2d::Material>& materials)
{
    using node_t = typename G::node_t;
    for (auto& closure : closures)
    {
        std::size_t materialIndex = 0;
        heat_conduction_2d::Material::CavityType cavityType{};
        if (cavity_cycles_detail::cavityOfType(closure.type, materialIndex, cavityType) &&
            materialIndex < materials.size() && closure.startNode != nullptr && closure.endNode != nullptr)
        {
            CavityWalk<G> walk;
            walk.emplace_back(closure.startNode, closure.endNode);
            bool closed = false;
            const std::size_t limit = cavity_cycles_detail::walkLimit(graph);
            while (walk.size() <= limit)
            {
                const node_t* u = walk.back().from;
                const node_t* v = walk.back().to;
                const PathClosure<node_t>* child = nullptr;
                for (const auto& c : closure.children)
                    if (c.endNode == v)
                    {
                        child = &c;
                        break;
                    }
                if (child != nullptr)
                {
                    walk.emplace_back(v, child->startNode);
                    continue;
                }
                if (v == closure.startNode)
                {
                    closed = true;
                    break;
                }
                if (!cavity_cycles_detail::nextBackwardStep<G>(u, v, walk))
                    break;
            }
            heat_conduction_2d::Material material = materials[materialIndex];
            material.m_cavityType = cavityType;
            if (!closed)
                cavity_cycles_detail::logDroppedCavity("the walk around a closure did not close");
            else if (!subdivideAndGenerateCycles(walk, graph, cycles, material))
                cavity_cycles_detail::logDroppedCavity("the walk around a closure encloses no area");
        }
        generateClosureCycles(graph, closure.children, cycles, materials);
    }
}

// Makes the part of a void that no closure cut off into a cavity region,
// walked from the segment of the last cavity closure or else from the first
// arch of the hole path.
template <class G>
void generateInternalCycles(G& graph, const std::vector<typename G::arch_t*>& pathArches,
                            const std::list<PathClosure<typename G::node_t>>& closures,
                            std::vector<typename G::cycle_t*>& cycles, const heat_conduction_2d::Material& material)
{
    using arch_t = typename G::arch_t;
    if (pathArches.empty())
        return;
    arch_t* start = nullptr;
    for (const auto& closure : closures)
    {
        std::size_t index = 0;
        heat_conduction_2d::Material::CavityType type{};
        if (!cavity_cycles_detail::cavityOfType(closure.type, index, type) || closure.startNode == nullptr)
            continue;
        arch_t* segment = nullptr;
        for (arch_t* arch : closure.startNode->getOutArches())
            if (arch->getNode2() == closure.endNode && (segment == nullptr || arch->getID() < segment->getID()))
                segment = arch;
        if (segment != nullptr)
            start = segment;
    }
    if (start == nullptr)
        start = pathArches.front();

    CavityWalk<G> walk;
    walk.emplace_back(start->getNode2(), start->getNode1());
    bool closed = walk.back().to == start->getNode2();
    const std::size_t limit = cavity_cycles_detail::walkLimit(graph);
    while (!closed && walk.size() <= limit)
    {
        if (!cavity_cycles_detail::nextBackwardStep<G>(walk.back().from, walk.back().to, walk))
            break;
        closed = walk.back().to == start->getNode2();
    }
    if (!closed)
        cavity_cycles_detail::logDroppedCavity("the walk around a void did not close");
    else if (!subdivideAndGenerateCycles(walk, graph, cycles, material))
        cavity_cycles_detail::logDroppedCavity("the walk around a void encloses no area");
}

} // namespace ci::geometry
