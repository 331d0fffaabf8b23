#pragma once

// Cavities crossed by screws. A screw that shows more than `smallGap` of
// outline to the outside opens the detected cavities it runs along: they are
// removed or, under the ISO 10077-2 single equivalent conductivity rules,
// become slightly ventilated; under the radiosity rule the removed cavity
// leaves an opening closure. Under those same ISO 10077-2 rules a buried
// screw passes the slight ventilation of one detected cavity on to the
// other cavities it touches.
//
// A screw is a connected group of screw regions: the profile's lines that
// cross a drawn screw cut it into pieces (the piece at the head shows the
// outline to the outside, the piece across the cavity runs along it), and the
// pieces together are the screw. The edges between two pieces are neither
// shown to the outside nor shared with a cavity.

#include "geometry/graph2D/algorithm/CavityCycles.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "heat_conduction_2d/Material.h"

#include <list>
#include <set>
#include <vector>

namespace ci::geometry
{

template <class G> using CycleSet = std::set<typename G::cycle_t*, SerialLess>;

// Inserts every region other than `cycle` that lies along one of its arches.
template <class G> void getAdjacentCycles(const typename G::cycle_t* cycle, const G& graph, CycleSet<G>& adjacent)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    for (const auto* arch : cycle->getArches())
    {
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            continue;
        for (const auto& pair : *entry->second)
            if (pair.first != cycle)
                adjacent.insert(pair.first);
    }
}

namespace screw_cavities_detail
{
// Length of the screw's outline along region k (null: along no other region).
template <class G> double outlineAlong(const G& graph, const typename G::cycle_t* screw, const typename G::cycle_t* k)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    double length = 0;
    for (const auto* arch : screw->getArches())
    {
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            continue;
        bool counts = k == nullptr;
        for (const auto& pair : *entry->second)
        {
            if (k == nullptr && pair.first != screw)
                counts = false;
            if (k != nullptr && pair.first == k)
                counts = true;
        }
        if (counts)
            length += arch->length;
    }
    return length;
}

// The screw regions connected to `first` through shared edges, `first` included, in the graph's
// region order.
template <class G> std::vector<typename G::cycle_t*> screwPieces(const G& graph, typename G::cycle_t* first)
{
    using Material = heat_conduction_2d::Material;
    CycleSet<G> group{first};
    std::vector<typename G::cycle_t*> open{first};
    while (!open.empty())
    {
        const auto* piece = open.back();
        open.pop_back();
        CycleSet<G> adjacent;
        getAdjacentCycles(piece, graph, adjacent);
        for (auto* other : adjacent)
            if (other->m_type == Material::Screw13947 && group.insert(other).second)
                open.push_back(other);
    }
    std::vector<typename G::cycle_t*> pieces;
    for (auto* cycle : graph.getCycles())
        if (group.count(cycle) != 0)
            pieces.push_back(cycle);
    return pieces;
}

// outlineAlong summed over the pieces of one screw.
template <class G>
double screwOutlineAlong(const G& graph, const std::vector<typename G::cycle_t*>& pieces,
                         const typename G::cycle_t* k)
{
    double length = 0;
    for (const auto* piece : pieces)
        length += outlineAlong(graph, piece, k);
    return length;
}

// The opening closure that the radiosity rule leaves where a screw opened cavity k: at the first
// node of the first arch of the screw's outline, piece by piece, that k also lies on; none when k
// lies on no arch of the screw.
template <class G>
void addScrewOpening(const G& graph, const std::vector<typename G::cycle_t*>& screw, const typename G::cycle_t* k,
                     std::list<PathClosureSimple>& closures)
{
    for (const auto* piece : screw)
        for (const auto* arch : piece->getArches())
        {
            const auto entry = graph.getArchAdjacencyMap().find(arch->getID());
            bool onK = false;
            if (entry != graph.getArchAdjacencyMap().end() && entry->second != nullptr)
                for (const auto& pair : *entry->second)
                    onK = onK || pair.first == k;
            if (!onK)
                continue;
            PathClosureSimple opening;
            opening.start_node = opening.end_node = static_cast<std::uint32_t>(arch->getNode1()->getID());
            opening.type = PathClosureTypes::SlightlyVentilatedOpening;
            closures.push_back(opening);
            return;
        }
}
} // namespace screw_cavities_detail

template <class G>
void adaptCavitiesToScrews(G& graph, double smallGap, const heat_conduction_2d::Material& /*unventilatedMaterial*/,
                           double largeGap, const heat_conduction_2d::Material& slightlyVentilatedMaterial,
                           double tolerance, const CycleSet<G>& detected, CyclicHolesISOAlgorithm algorithm,
                           std::list<PathClosureSimple>& closures)
{
    using Material = heat_conduction_2d::Material;
    using cycle_t = typename G::cycle_t;
    const double t1 = smallGap + tolerance;
    const double t2 = largeGap + tolerance;
    const bool singleConductivityRule =
        algorithm == CyclicHolesISOAlgorithm::ISO10077_2Rsb2012 || algorithm == CyclicHolesISOAlgorithm::ISO10077_2;
    std::set<const cycle_t*, SerialLess> handled;
    for (bool changed = true; changed;)
    {
        changed = false;
        for (std::size_t i = 0; i < graph.getCycles().size(); ++i)
        {
            cycle_t* first = graph.getCycles()[i];
            if (first->m_type != Material::Screw13947 || handled.count(first) != 0)
                continue;
            const std::vector<cycle_t*> screw = screw_cavities_detail::screwPieces(graph, first);
            CycleSet<G> adjacent;
            for (const cycle_t* piece : screw)
                getAdjacentCycles(piece, graph, adjacent);
            for (cycle_t* piece : screw)
                adjacent.erase(piece);
            const auto outlineAlong = [&graph, &screw](const cycle_t* k)
            { return screw_cavities_detail::screwOutlineAlong(graph, screw, k); };
            const double exposed = outlineAlong(nullptr);
            if (exposed > t1)
            {
                for (cycle_t* k : adjacent)
                {
                    if (k->m_type != Material::Cavity || detected.count(k) == 0 || !graph.hasCycle(k))
                        continue;
                    const double shared = outlineAlong(k);
                    if (exposed > t2 && shared > t2)
                        graph.eraseCycle(k);
                    else if (shared > t1)
                    {
                        if (singleConductivityRule)
                            graph.updateCycle(k, slightlyVentilatedMaterial);
                        else
                        {
                            if (algorithm == CyclicHolesISOAlgorithm::ISO10077_2Radiosity)
                                screw_cavities_detail::addScrewOpening(graph, screw, k, closures);
                            graph.eraseCycle(k);
                        }
                    }
                }
                handled.insert(screw.begin(), screw.end());
                changed = true;
            }
            else if (singleConductivityRule)
            {
                for (cycle_t* y1 : adjacent)
                {
                    if (y1->m_type != Material::Cavity ||
                        (y1->m_cavityType != Material::Cavity10077SlightlyVentilated &&
                         y1->m_cavityType != Material::Cavity6946SlightlyVentilated) ||
                        outlineAlong(y1) <= t1 || detected.count(y1) == 0)
                        continue;
                    for (cycle_t* y2 : adjacent)
                    {
                        if (y2 == y1 || y2->m_type != Material::Cavity || outlineAlong(y2) <= t1 ||
                            static_cast<const Material&>(*y2) == slightlyVentilatedMaterial)
                            continue;
                        graph.updateCycle(y2, slightlyVentilatedMaterial);
                        changed = true;
                    }
                }
            }
        }
    }
}

} // namespace ci::geometry
