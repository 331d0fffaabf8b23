#pragma once

// Cavities joined by EN 13947 screws: cavities of one cavity type that touch a common screw, directly
// or through a chain of screws, form one group that the cavity pass treats as one equivalent cavity.
// Groups, their cavities and a screw's candidate cavities are ordered by region id, so the result
// never depends on where regions lie in memory.

#include "heat_conduction_2d/Material.h"

#include <map>
#include <set>
#include <vector>

namespace ci::geometry
{

// Orders regions by id.
struct CycleIdLess
{
    template <class Cycle> bool operator()(const Cycle* a, const Cycle* b) const { return a->getID() < b->getID(); }
};

template <class G> using ScrewCycleSet = std::set<typename G::cycle_t*, CycleIdLess>;

// Appends one group per set of cavities joined by screws: cavities[g] and screws[g] run in step. A
// cavity counts for a screw when the screw's arches it also uses are at least minContact + tolerance
// long.
template <class G>
void groupScrewCavities(const G& graph, std::vector<ScrewCycleSet<G>>& cavities, std::vector<ScrewCycleSet<G>>& screws,
                        double minContact = 0.002, double tolerance = 0.0001)
{
    using cycle_t = typename G::cycle_t;
    using Material = ci::heat_conduction_2d::Material;
    std::map<int, std::size_t> groupOf; // region id -> group
    const auto& adjacency = graph.getArchAdjacencyMap();
    for (cycle_t* screw : graph.getCycles())
    {
        if (static_cast<const Material&>(*screw).m_type != Material::Screw13947)
            continue;
        // Candidates: every region along an arch of the screw; contact: the screw's arches it also uses.
        std::map<int, ScrewCycleSet<G>> byType;
        ScrewCycleSet<G> seen;
        for (const auto* arch : screw->getArches())
        {
            const auto entry = adjacency.find(arch->getID());
            if (entry == adjacency.end() || entry->second == nullptr)
                continue;
            for (const auto& pair : *entry->second)
            {
                cycle_t* candidate = pair.first;
                if (candidate == screw || !seen.insert(candidate).second)
                    continue;
                const Material& m = *candidate;
                if (m.m_type != Material::Cavity)
                    continue;
                double contact = 0.0;
                for (const auto* screwArch : screw->getArches())
                {
                    const auto shared = adjacency.find(screwArch->getID());
                    if (shared == adjacency.end() || shared->second == nullptr)
                        continue;
                    for (const auto& other : *shared->second)
                        if (other.first == candidate)
                        {
                            contact += screwArch->length;
                            break;
                        }
                }
                if (contact >= minContact + tolerance)
                    byType[m.m_cavityType].insert(candidate);
            }
        }
        for (const auto& [type, set] : byType)
        {
            (void)type;
            std::size_t group = cavities.size();
            for (const cycle_t* c : set)
            {
                const auto found = groupOf.find(c->getID());
                if (found != groupOf.end())
                {
                    group = found->second;
                    break;
                }
            }
            if (group == cavities.size())
            {
                cavities.emplace_back();
                screws.emplace_back();
            }
            for (cycle_t* c : set)
            {
                cavities[group].insert(c);
                groupOf[c->getID()] = group;
            }
            screws[group].insert(screw);
        }
    }
}

} // namespace ci::geometry
