#pragma once

// Which boundary conditions touch each other in a boundary graph: two boundaries are adjacent when an
// arch of one meets an arch of the other at a node. The driver's connected test and the radiation
// groups of the radiative pass are built on the sets of adjacent ids; the boundary editors' morphology
// on the counts of contacts.

#include <cstddef>
#include <set>
#include <vector>

namespace ci::heat_conduction_2d
{

// Calls visit(other) for every arch other than `arch` attached to its start node and then to its end
// node, each node's arches leaving it first and those arriving next. An arch met at both ends (the
// two share both nodes) is visited at each. Every count of contacts below walks arches this way, so
// that counting from one arch and counting the whole graph agree.
template <class Arch, class Visit> void forEachArchAtEnds(const Arch& arch, Visit&& visit)
{
    for (const auto* node : {arch.getNode1(), arch.getNode2()})
    {
        for (const auto* other : node->getOutArches())
            if (other != &arch)
                visit(*other);
        for (const auto* other : node->getInArches())
            if (other != &arch)
                visit(*other);
    }
}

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

// Empties `out`, then counts contacts: for every arch A with a boundary id a (not excluded) and every
// other arch B met at A's ends whose id b is another boundary (not excluded), cells [a][b] and [b][a]
// grow by 1. Each contact is thus met from both of its arches and adds 2 to its cells (4 when the
// two arches share both nodes). Rows exist up to the largest id met and cells up to the largest id
// counted in them; missing cells mean 0.
template <class G>
void connectedBoundaries(const G& graph, const std::vector<bool>& excludedBoundaries,
                         std::vector<std::vector<int>>& out)
{
    out.clear();
    const auto excluded = [&excludedBoundaries](int id)
    {
        return id < static_cast<int>(excludedBoundaries.size()) &&
               excludedBoundaries[static_cast<std::size_t>(id)];
    };
    const auto grow = [&out](int row, int column)
    {
        if (static_cast<std::size_t>(row) >= out.size())
            out.resize(static_cast<std::size_t>(row) + 1);
        std::vector<int>& cells = out[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(column) >= cells.size())
            cells.resize(static_cast<std::size_t>(column) + 1, 0);
    };
    for (const auto* arch : graph.getArches())
    {
        const int a = arch->boundaryID;
        if (a < 0 || excluded(a))
            continue;
        if (static_cast<std::size_t>(a) >= out.size())
            out.resize(static_cast<std::size_t>(a) + 1);
        forEachArchAtEnds(*arch,
                          [&](const auto& other)
                          {
                              const int b = other.boundaryID;
                              if (b < 0 || b == a || excluded(b))
                                  return;
                              grow(a, b);
                              grow(b, a);
                              ++out[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
                              ++out[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)];
                          });
    }
}

// The boundary ids next to the arch with index `archIndex`: at its start node and at its end node,
// -1 where no other arch there carries a boundary. When several do, the last one met (in the order
// of forEachArchAtEnds) gives the id. An index outside the arch table gives -1 for both.
template <class G> void getArchNeighboursBoundaryID(const G& graph, int archIndex, int& atStart, int& atEnd)
{
    atStart = -1;
    atEnd = -1;
    if (archIndex < 0 || static_cast<std::size_t>(archIndex) >= graph.getArches().size())
        return;
    const auto& arch = *graph.getArches()[static_cast<std::size_t>(archIndex)];
    const auto lastAt = [&arch](const auto* node)
    {
        int id = -1;
        for (const auto* other : node->getOutArches())
            if (other != &arch && other->boundaryID >= 0)
                id = other->boundaryID;
        for (const auto* other : node->getInArches())
            if (other != &arch && other->boundaryID >= 0)
                id = other->boundaryID;
        return id;
    };
    atStart = lastAt(arch.getNode1());
    atEnd = lastAt(arch.getNode2());
}

} // namespace ci::heat_conduction_2d
