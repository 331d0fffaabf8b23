#pragma once

// Solid groups that no boundary condition reaches: connected conducting regions whose heat can only
// leave across cavities. The radiosity of a cavity counts their surfaces apart (they must not take
// part in the balance of the cavity's own surfaces).

#include "geometry/graph2D/algorithm/GroupCycles.h"
#include "geometry/graph2D/algorithm/Screws13947.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <set>
#include <string>
#include <vector>

namespace ci::geometry
{

template <class G> using CycleIdSet = std::set<typename G::cycle_t*, CycleIdLess>;

// Adds to `out` every region of every isolated solid group. A group is a connected set of regions that
// are neither radiative cavities (under `defaultTransmission`) nor adiabatic nor transparent; it is
// isolated when each of its arches that carries a boundary condition either lies against an adiabatic
// material or carries an adiabatic boundary condition.
template <class G>
void getIsolatedCycles(const G& graph, const std::vector<ParameterMap>& boundaryConditions,
                       heat_conduction_2d::Material::CavityHeatTransmission defaultTransmission,
                       CycleIdSet<G>& out)
{
    using cycle_t = typename G::cycle_t;
    using Material = heat_conduction_2d::Material;
    CycleGroups<G> groups;
    groupCycles<G>(
        graph,
        [defaultTransmission](const cycle_t* c)
        {
            const Material& m = *c;
            return !m.isRadiativeCavity(defaultTransmission) && m.m_type != Material::Adiabatic &&
                   m.m_type != Material::Transparent;
        },
        groups);

    std::set<int> adiabatic;
    for (std::size_t b = 0; b < boundaryConditions.size(); ++b)
    {
        std::string type;
        if (ci::get_param("type", boundaryConditions[b], type) && type == "adiabatic")
            adiabatic.insert(static_cast<int>(b));
    }
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto againstAdiabaticMaterial = [&adjacency](const typename G::arch_t* arch)
    {
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            return false;
        for (const auto& side : *entry->second)
            if (side.second != arch &&
                static_cast<const Material&>(*side.first).m_type == Material::Adiabatic)
                return true;
        return false;
    };
    for (const auto& group : groups)
    {
        bool isolated = true;
        for (const cycle_t* c : group)
        {
            for (const auto* arch : c->getArches())
                if (arch->boundaryID != -1 && adiabatic.count(arch->boundaryID) == 0 &&
                    !againstAdiabaticMaterial(arch))
                {
                    isolated = false;
                    break;
                }
            if (!isolated)
                break;
        }
        if (isolated)
            out.insert(group.begin(), group.end());
    }
}

} // namespace ci::geometry
