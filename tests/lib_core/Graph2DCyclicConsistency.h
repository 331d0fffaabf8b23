#pragma once

// Consistency check of a cyclic graph on top of the store's: dense cycle ids,
// closed loops of attached arches, one adjacency pair per arch of every cycle,
// lists that only join coincident arches, holes listed once by their parent,
// and the cycle quadtree. Returns the first violation found, or an empty string.

#include "Graph2DConsistency.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace graph2d_test
{

// True for the cyclic graphs (those with cycles).
template <class G, class = void> struct IsCyclic : std::false_type
{
};
template <class G> struct IsCyclic<G, std::void_t<typename G::cycle_t>> : std::true_type
{
};

template <class G> std::string checkCyclicConsistency(const G& graph)
{
    std::string problem = checkGraphConsistency(graph, false);
    if (!problem.empty() || !graph.isInited())
        return problem;
    if (graph.isManagingGroups())
        return "a cyclic graph manages node groups";
    if (!graph.getAllowArchesOverlap())
        return "a cyclic graph refuses overlapping arches";

    const auto& cycles = graph.getCycles();
    if (graph.getCycleIDMap().size() != cycles.size())
        return "cycle id map size differs from the cycle count";
    std::size_t pairsOfCycles = 0;
    for (std::size_t i = 0; i < cycles.size(); ++i)
    {
        const auto* cycle = cycles[i];
        if (cycle->getID() != static_cast<int>(i) || !graph.hasCycle(cycle) ||
            graph.getCycleIDMap().at(const_cast<typename G::cycle_t*>(cycle)) != static_cast<int>(i))
            return "cycle " + std::to_string(i) + " has a wrong id";
        const auto& loop = cycle->getArches();
        for (auto it = loop.begin(); it != loop.end(); ++it)
        {
            const auto* arch = *it;
            if (!graph.hasArch(arch))
                return "cycle " + std::to_string(i) + " uses an arch that is not in the graph";
            auto next = std::next(it) == loop.end() ? loop.begin() : std::next(it);
            if (arch->getNode2() != (*next)->getNode1())
                return "cycle " + std::to_string(i) + " is not a closed loop";
            auto entry = graph.getArchAdjacencyMap().find(arch->getID());
            if (entry == graph.getArchAdjacencyMap().end())
                return "arch of cycle " + std::to_string(i) + " has no adjacency entry";
            const auto count = std::count(entry->second->begin(), entry->second->end(),
                                          std::make_pair(const_cast<typename G::cycle_t*>(cycle),
                                                         const_cast<typename G::arch_t*>(arch)));
            if (count != 1)
                return "arch of cycle " + std::to_string(i) + " is listed " + std::to_string(count) +
                       " times in its adjacency list";
            ++pairsOfCycles;
        }
        if (cycle->getParent() != nullptr)
        {
            const auto& siblings = cycle->getParent()->getSubcycles();
            if (std::count(siblings.begin(), siblings.end(), cycle) != 1)
                return "hole " + std::to_string(i) + " is not listed once by its parent";
            if (!graph.hasCycle(cycle->getParent()) || cycle->getParent()->getParent() != nullptr)
                return "hole " + std::to_string(i) + " has a parent that is not a top-level cycle of the graph";
        }
        for (const auto* hole : cycle->getSubcycles())
        {
            if (hole->getParent() != cycle || !graph.hasCycle(hole))
                return "cycle " + std::to_string(i) + " lists a hole that is not its own";
        }
    }

    std::size_t entries = 0;
    for (const auto& entry : graph.getArchAdjacencyMap())
    {
        ++entries;
        if (entry.first < 0 || static_cast<std::size_t>(entry.first) >= graph.getArches().size())
            return "adjacency entry for a missing arch id " + std::to_string(entry.first);
        const auto* keyArch = graph.getArches()[static_cast<std::size_t>(entry.first)];
        bool listed = false;
        for (const auto& pair : *entry.second)
        {
            if (!graph.hasCycle(pair.first) || !graph.hasArch(pair.second))
                return "adjacency list holds a detached cycle or arch";
            const bool sameEdge = (pair.second->getNode1() == keyArch->getNode1() &&
                                   pair.second->getNode2() == keyArch->getNode2()) ||
                                  (pair.second->getNode1() == keyArch->getNode2() &&
                                   pair.second->getNode2() == keyArch->getNode1());
            if (!sameEdge)
                return "adjacency list joins arches of different edges";
            if (graph.getArchAdjacencyMap().at(pair.second->getID()) != entry.second)
                return "coincident arches point to different adjacency lists";
            listed = listed || pair.second == keyArch;
        }
        if (!listed)
            return "an arch's adjacency list does not hold the arch";
    }
    if (entries != pairsOfCycles)
        return "adjacency entries for arches of no cycle";

    problem = checkQuadtree(graph.getCycleQuadtree(), cycles);
    if (!problem.empty())
        return "cycle " + problem;
    return "";
}

} // namespace graph2d_test
