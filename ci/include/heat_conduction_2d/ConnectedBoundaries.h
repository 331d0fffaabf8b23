#pragma once

// Which boundary conditions touch each other in a boundary graph: two boundaries are adjacent when an
// arch of one meets an arch of the other at a node. The driver's connected test and the radiation
// groups of the radiative pass are built on it.

#include <set>
#include <vector>

namespace ci::heat_conduction_2d
{

// Empties `out`, then records for each boundary id the other ids adjacent to it. Arches without a
// boundary and boundaries flagged in `excludedBoundaries` take no part. `out` has an entry for every
// id met (grown as needed); the relation is symmetric and never holds an id in its own entry.
template <class G>
void connectedBoundaries(const G& graph, const std::vector<bool>& excludedBoundaries,
                         std::vector<std::set<int>>& out)
{
    out.clear();
    const auto excluded = [&excludedBoundaries](int id)
    {
        return id < static_cast<int>(excludedBoundaries.size()) &&
               excludedBoundaries[static_cast<std::size_t>(id)];
    };
    const auto grow = [&out](int id)
    {
        if (static_cast<std::size_t>(id) >= out.size())
            out.resize(static_cast<std::size_t>(id) + 1);
    };
    for (const auto* arch : graph.getArches())
    {
        const int j = arch->boundaryID;
        if (j < 0 || excluded(j))
            continue;
        grow(j);
        for (const auto* node : {arch->getNode1(), arch->getNode2()})
        {
            const auto visit = [&](const auto* other)
            {
                const int p = other->boundaryID;
                if (other == arch || p < 0 || excluded(p) || p == j)
                    return;
                out[static_cast<std::size_t>(j)].insert(p);
                grow(p);
                out[static_cast<std::size_t>(p)].insert(j);
            };
            for (const auto* other : node->getOutArches())
                visit(other);
            for (const auto* other : node->getInArches())
                visit(other);
        }
    }
}

} // namespace ci::heat_conduction_2d
