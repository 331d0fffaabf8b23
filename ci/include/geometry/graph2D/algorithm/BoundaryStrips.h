#pragma once

// Chains of boundary arches of the boundary graph: the exposed-arch test, the
// flood over arches of one boundary condition, the guess of the missing
// boundary ids, and the strips of one boundary id in walking order.
//
// The visit marks live in an ArchMarks object of the caller (one flag per
// arch id), not in the arches; a node's arch sets are walked in arch-id order
// so that floods and strips never depend on hashing.

#include "geometry/graph2D/algorithm/NextCCWArch.h"
#include "heat_conduction_2d/Material.h"

#include <algorithm>
#include <deque>
#include <list>
#include <set>
#include <vector>

namespace ci::geometry
{

// Visit marks of the arches of one graph, by arch id.
class ArchMarks
{
public:
    template <class Arch> bool marked(const Arch* arch) const
    {
        const auto id = static_cast<std::size_t>(arch->getID());
        return id < marks.size() && marks[id] != 0;
    }
    template <class Arch> void mark(const Arch* arch)
    {
        const auto id = static_cast<std::size_t>(arch->getID());
        if (id >= marks.size())
            marks.resize(id + 1, 0);
        marks[id] = 1;
    }
    void clear() { marks.clear(); }

private:
    std::vector<char> marks;
};

namespace boundary_strips_detail
{
template <class Cycle> int effectiveType(const Cycle* cycle)
{
    const Cycle* effective = cycle->getParent() != nullptr ? cycle->getParent() : cycle;
    return static_cast<int>(effective->m_type);
}

inline bool conducting(int type)
{
    using M = heat_conduction_2d::Material;
    return type != M::Adiabatic && type != M::FixedTemperature && type != M::Transparent;
}

// The arches at a node, incoming ones first, each set in arch-id order.
template <class G> std::vector<typename G::arch_t*> archesAt(const typename G::node_t* node)
{
    const auto byId = [](const typename G::arch_t* a, const typename G::arch_t* b) { return a->getID() < b->getID(); };
    std::vector<typename G::arch_t*> in(node->getInArches().begin(), node->getInArches().end());
    std::vector<typename G::arch_t*> out(node->getOutArches().begin(), node->getOutArches().end());
    std::sort(in.begin(), in.end(), byId);
    std::sort(out.begin(), out.end(), byId);
    in.insert(in.end(), out.begin(), out.end());
    return in;
}
} // namespace boundary_strips_detail

// An arch on which a boundary condition acts: it bounds exactly one conducting
// region, and every other region along it is a transparent one whose own arch
// it is (so of the two arches between a solid and a pane, the pane's).
template <class G> bool isExposedBoundaryArch(const G& graph, const typename G::arch_t* arch)
{
    using boundary_strips_detail::conducting;
    using boundary_strips_detail::effectiveType;
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto entry = adjacency.find(arch->getID());
    if (entry == adjacency.end() || entry->second == nullptr || entry->second->empty())
        return false;
    int conductingEntries = 0;
    for (const auto& pair : *entry->second)
    {
        if (conducting(effectiveType(pair.first)))
            ++conductingEntries;
        else if (!(pair.first->m_type == heat_conduction_2d::Material::Transparent && pair.second == arch))
            return false;
    }
    return conductingEntries == 1;
}

// Appends the arches reachable from `start` along exposed arches of its
// boundary id or of none; `ids`, when given, receives the ids met at the
// border of the group. Marks stay set.
template <class G>
void getArchesConnectedByBoundary(G& graph, typename G::arch_t* start, typename G::arch_list_t& arches,
                                  std::set<int>* ids, ArchMarks& marks)
{
    std::deque<typename G::arch_t*> queue;
    marks.mark(start);
    queue.push_back(start);
    while (!queue.empty())
    {
        typename G::arch_t* a = queue.front();
        queue.pop_front();
        arches.push_back(a);
        for (const auto* node : {a->getNode1(), a->getNode2()})
            for (typename G::arch_t* f : boundary_strips_detail::archesAt<G>(node))
            {
                if (!marks.marked(f) && (f->boundaryID == start->boundaryID || f->boundaryID == -1) &&
                    isExposedBoundaryArch(graph, f))
                {
                    marks.mark(f);
                    queue.push_back(f);
                }
                else if (ids != nullptr)
                    ids->insert(f->boundaryID);
            }
    }
}

// Gives every exposed arch without a boundary id the smallest id of the
// boundaries around its group, or `defaultId` when there is none.
template <class G> void guessBoundary(G& graph, int defaultId)
{
    ArchMarks marks;
    for (std::size_t k = 0; k < graph.getArches().size(); ++k)
    {
        typename G::arch_t* a = graph.getArches()[k];
        if (a->boundaryID != -1 || !isExposedBoundaryArch(graph, a))
            continue;
        typename G::arch_list_t group;
        std::set<int> ids;
        getArchesConnectedByBoundary(graph, a, group, &ids, marks);
        int guessed = defaultId;
        for (int id : ids)
            if (id != -1)
            {
                guessed = id;
                break;
            }
        for (auto* arch : group)
            arch->boundaryID = guessed;
    }
}

// Whether a strip of boundary `id` may run through the arch.
template <class G>
bool getBIBRArchFilter(const G& graph, const typename G::arch_t* arch, int id, const std::vector<int>& ids)
{
    if (arch->boundaryID == id)
        return true;
    if (arch->boundaryID == -1)
    {
        const auto entry = graph.getArchAdjacencyMap().find(arch->getID());
        if (entry != graph.getArchAdjacencyMap().end() && entry->second != nullptr && entry->second->size() == 1)
            return true;
    }
    return std::find(ids.begin(), ids.end(), arch->boundaryID) != ids.end();
}

template <class G>
typename G::arch_t* getPreviousArch(const G& graph, const typename G::arch_t* arch, int id, const std::vector<int>& ids)
{
    if (id == -1 || std::find(ids.begin(), ids.end(), -1) != ids.end())
        return nullptr;
    auto in = std::vector<typename G::arch_t*>(arch->getNode1()->getInArches().begin(),
                                               arch->getNode1()->getInArches().end());
    std::sort(in.begin(), in.end(), [](const auto* a, const auto* b) { return a->getID() < b->getID(); });
    for (auto* candidate : in)
        if (getBIBRArchFilter(graph, candidate, id, ids))
            return candidate;
    return nullptr;
}

template <class G>
typename G::arch_t* getNextArch(const G& graph, const typename G::arch_t* arch, int id, const std::vector<int>& ids)
{
    typename G::arch_t* next = nullptr;
    ArchPredicate<G> filter = [&graph, id, &ids](const typename G::arch_t* candidate)
    { return getBIBRArchFilter(graph, candidate, id, ids); };
    getNextCCWArch<G>(arch->getNode1(), arch->getNode2(), nullptr, &next, nullptr, nullptr, NodePredicate<G>(),
                      filter);
    return next;
}

// Appends the strips of boundary `id`: chains grown backwards and forwards
// from each unvisited arch of the id, in the graph's arch order.
template <class G>
void getArchStrips(const G& graph, int id, const std::vector<int>& ids,
                   std::vector<std::list<typename G::arch_t*>>& strips)
{
    ArchMarks marks;
    for (bool found = true; found;)
    {
        found = false;
        for (std::size_t k = 0; k < graph.getArches().size(); ++k)
        {
            typename G::arch_t* s = graph.getArches()[k];
            if (marks.marked(s) || s->boundaryID != id)
                continue;
            found = true;
            std::list<typename G::arch_t*>& strip = strips.emplace_back();
            strip.push_back(s);
            marks.mark(s);
            for (auto* p = getPreviousArch(graph, strip.front(), id, ids); p != nullptr && p != s && !marks.marked(p);
                 p = getPreviousArch(graph, strip.front(), id, ids))
            {
                strip.push_front(p);
                marks.mark(p);
            }
            for (auto* n = getNextArch(graph, strip.back(), id, ids); n != nullptr && n != s && !marks.marked(n);
                 n = getNextArch(graph, strip.back(), id, ids))
            {
                strip.push_back(n);
                marks.mark(n);
            }
        }
    }
}

} // namespace ci::geometry
