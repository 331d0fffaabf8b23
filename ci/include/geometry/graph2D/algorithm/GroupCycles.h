#pragma once

// Connected groups of regions: root regions accepted by a filter that touch each other across arches,
// with the islands inside their holes. Used for the insulation panels of a frame section and for the
// solid groups that only cavities surround.

#include <boost/function.hpp>

#include <vector>

namespace ci::geometry
{

template <class G> using CycleFilter = boost::function<bool(const typename G::cycle_t*)>;
template <class G> using CycleGroups = std::vector<std::vector<typename G::cycle_t*>>;

// Appends one group per connected set of accepted regions, in the order of the graph's regions; a
// group lists its regions in depth-first stack order. A neighbour across an arch counts as its parent
// when it is a hole; a region inside a hole of a group member joins as itself. Uses the regions'
// marks as scratch and leaves every mark 0.
template <class G> void groupCycles(const G& graph, const CycleFilter<G>& filter, CycleGroups<G>& groups)
{
    using cycle_t = typename G::cycle_t;
    const auto& adjacency = graph.getArchAdjacencyMap();
    // The first region along the arch's edge that runs on another arch than this one.
    const auto foreignCycle = [&adjacency](const typename G::arch_t* arch) -> cycle_t*
    {
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            return nullptr;
        for (const auto& side : *entry->second)
            if (side.second != arch)
                return side.first;
        return nullptr;
    };
    const auto accepted = [&filter](const cycle_t* c) { return !filter || filter(c); };

    std::vector<cycle_t*> stack;
    for (cycle_t* root : graph.getCycles())
    {
        if (root->getParent() != nullptr || root->mark != 0 || !accepted(root))
            continue;
        groups.emplace_back();
        auto& group = groups.back();
        stack.push_back(root);
        while (!stack.empty())
        {
            cycle_t* x = stack.back();
            stack.pop_back();
            group.push_back(x);
            x->mark = 1;
            for (const auto* arch : x->getArches())
            {
                cycle_t* u = foreignCycle(arch);
                if (u == nullptr)
                    continue;
                cycle_t* y = u->getParent() != nullptr ? u->getParent() : u;
                if (y->mark == 0 && accepted(y))
                {
                    y->mark = 1;
                    stack.push_back(y);
                }
            }
            for (const cycle_t* hole : x->getSubcycles())
                for (const auto* arch : hole->getArches())
                {
                    cycle_t* u = foreignCycle(arch);
                    if (u != nullptr && u->mark == 0 && accepted(u))
                    {
                        u->mark = 1;
                        stack.push_back(u);
                    }
                }
        }
    }
    for (cycle_t* c : graph.getCycles())
        c->mark = 0;
}

} // namespace ci::geometry
