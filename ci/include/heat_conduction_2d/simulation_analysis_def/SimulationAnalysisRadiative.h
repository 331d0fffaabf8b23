#pragma once

// The radiative pass between steady steps: which radiative cavities and boundary groups exchange
// radiation, how their mesh segments are ordered into paths and systems, the blackbody flows, the
// convection inside radiant enclosures (ISO 15099), and the region and global sums. Regions, paths,
// segments and boundaries are visited in id order, so results never depend on addresses.

#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/IsolatedCycles.h"
#include "heat_conduction_2d/CavityISO15099.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisCavities.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisRadiosity.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace radiative_detail
{
inline GasType enclosureGas(const std::string& name)
{
    if (name == "argon")
        return GasArgon;
    if (name == "krypton")
        return GasKrypton;
    if (name == "xenon")
        return GasXenon;
    return GasAir;
}

// The signed angle (radians, positive counter-clockwise) from direction p to direction q.
template <class V> double signedAngle(const V& p, const V& q)
{
    const double angle = std::acos(std::clamp(p.dot(q), -1.0, 1.0));
    return p.x * q.y - p.y * q.x < 0 ? -angle : angle;
}
} // namespace radiative_detail

template <class G>
bool SimulationAnalysis<G>::computeRadiativeParameters(double defaultEmissivity, GravityDirection gravity,
                                                       mesh_t& mesh, G& graph, bool cavities,
                                                       const std::set<int>& detailed,
                                                       const std::set<int>& blackbody,
                                                       const std::vector<double>& boundaryTemperatures,
                                                       const previous_t& previous)
{
    if (order == 0)
        return false;
    unsolved_radiosity_systems = 0;
    mesh.getRadiantEnclosures().clear();
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);
    const auto& graphCycles = graph.getCycles();
    const auto& meshCycles = mesh.getCycles();
    const std::size_t regionCount = std::min(graphCycles.size(), meshCycles.size());
    const auto regionMaterial = [&graphCycles](std::size_t r) -> const Material& { return *graphCycles[r]; };
    const auto zeroRadiative = [](PrimitiveAnalysis& r)
    { r.radiative_flow = r.radiative_positive_flow = r.radiative_negative_flow = 0.0; };
    const auto addRadiative = [](PrimitiveAnalysis& to, const PrimitiveAnalysis& from)
    {
        to.radiative_flow += from.radiative_flow;
        to.radiative_positive_flow += from.radiative_positive_flow;
        to.radiative_negative_flow += from.radiative_negative_flow;
    };

    const BoundarySolver* solver = mesh.getBoundarySolver().get();
    const int boundaryCount = solver != nullptr ? static_cast<int>(solver->boundaryCount()) : 0;

    bool cavityResult = false;
    if (cavities)
    {
        std::vector<ParameterMap> conditions;
        for (int b = 0; b < boundaryCount; ++b)
            conditions.push_back(solver->getBoundaryCondition(b));
        ci::geometry::CycleIdSet<G> isolatedRegions;
        ci::geometry::getIsolatedCycles(graph, conditions, transmission, isolatedRegions);
        std::vector<bool> isolated(mesh.getSegments().size(), false);
        for (const auto* region : isolatedRegions)
        {
            const auto id = static_cast<std::size_t>(region->getID());
            if (id < meshCycles.size())
                for (const unsigned s : meshCycles[id].segment_indices)
                    isolated[s] = true;
        }

        std::vector<bool> visited(graphCycles.size(), false);
        for (std::size_t c = 0; c < regionCount; ++c)
        {
            if (visited[c] || !regionMaterial(c).isRadiativeCavity(transmission))
                continue;
            const bool radiativeOnly = regionMaterial(c).isRadiativeOnlyCavity(transmission);
            std::set<unsigned> regions;
            cavity_path_list_t paths;
            getRadiativeCavitiesSegments(mesh, graph, static_cast<unsigned>(c), isolated, visited, regions,
                                         paths);
            cavityResult = true;
            const double environment = c < per_cycle_analysis.size() ? per_cycle_analysis[c].av_t : 0.0;
            const bool anyFlagged =
                std::any_of(paths.begin(), paths.end(), [](const cavity_path_t& p) { return p.second; });
            if (radiativeOnly || anyFlagged)
            {
                cavity_path_list_t system;
                for (const auto& p : paths)
                    if (!p.second)
                        system.push_back(p);
                for (const auto& p : paths)
                    if (p.second)
                        system.push_back(p);
                solveRadiosity(system, mesh, graph, defaultEmissivity, environment, previous, true, false,
                               isolated, nullptr);
            }
            else
                for (const unsigned r : regions)
                {
                    if (r >= regionCount)
                        continue;
                    const cavity_path_list_t system{cavity_path_t(meshCycles[r].segment_indices, false)};
                    solveRadiosity(system, mesh, graph, defaultEmissivity, environment, previous, true, false,
                                   isolated, graphCycles[r]);
                }
        }

        for (std::size_t r = 0; r < std::min(regionCount, per_cycle_analysis.size()); ++r)
        {
            PrimitiveAnalysis& record = per_cycle_analysis[r];
            zeroRadiative(record);
            for (const unsigned s : meshCycles[r].segment_indices)
            {
                const PrimitiveAnalysis& segment = segment_analysis[s];
                addRadiative(record, segment);
                if (segment.min_t < record.min_t)
                    record.min_t = segment.min_t;
                if (segment.max_t > record.max_t)
                    record.max_t = segment.max_t;
            }
            for (const auto* hole : graphCycles[r]->getSubcycles())
            {
                const auto h = static_cast<std::size_t>(hole->getID());
                if (h < meshCycles.size())
                    for (const unsigned s : meshCycles[h].segment_indices)
                        addRadiative(record, segment_analysis[s]);
            }
        }
    }

    zeroRadiative(global_analysis);
    for (std::size_t r = 0; r < std::min(regionCount, per_cycle_analysis.size()); ++r)
        if (regionMaterial(r).isRadiativeCavity(transmission))
            addRadiative(global_analysis, per_cycle_analysis[r]);

    if (detailed.empty() && blackbody.empty())
        return cavityResult;

    std::vector<bool> adiabatic(static_cast<std::size_t>(boundaryCount), false);
    for (int b = 0; b < boundaryCount; ++b)
        adiabatic[static_cast<std::size_t>(b)] = solver->getType(b) == "adiabatic";

    ci::geometry::BoundaryPathList<G> boundaryPaths;
    ci::geometry::getBoundaryPaths(graph, boundaryPaths);
    std::map<int, std::size_t> pathOfArch;
    for (std::size_t p = 0; p < boundaryPaths.size(); ++p)
        for (const auto* arch : boundaryPaths[p].first)
            pathOfArch.emplace(arch->getID(), p);
    std::vector<std::vector<unsigned>> pathSegments(boundaryPaths.size());
    const auto& segments = mesh.getSegments();
    for (std::size_t s = 0; s < segments.size(); ++s)
    {
        if (segments[s].boundary_id == -1 || segments[s].arch_ids.empty())
            continue;
        const auto found = pathOfArch.find(static_cast<int>(segments[s].arch_ids.front()));
        if (found != pathOfArch.end())
            pathSegments[found->second].push_back(static_cast<unsigned>(s));
    }

    std::vector<std::set<int>> adjacency;
    connectedBoundaries(graph, adiabatic, adjacency);
    std::vector<std::vector<int>> archSegments(graph.getArches().size());
    for (std::size_t s = 0; s < segments.size(); ++s)
        for (const unsigned arch : segments[s].arch_ids)
            if (arch < archSegments.size())
                archSegments[arch].push_back(static_cast<int>(s));

    for (const auto& list : pathSegments)
        computePathRadiativeParameters(defaultEmissivity, gravity, mesh, graph, list, detailed, blackbody,
                                       boundaryTemperatures, previous, adjacency, archSegments);
    return true;
}

template <class G>
void SimulationAnalysis<G>::getRadiativeCavitiesSegments(const mesh_t& mesh, const G& graph, unsigned start,
                                                         const std::vector<bool>& isolatedSegments,
                                                         std::vector<bool>& visited,
                                                         std::set<unsigned>& cavityRegions,
                                                         cavity_path_list_t& paths) const
{
    using radiosity_detail::adjacencyOf;
    using radiosity_detail::archOf;
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);
    const auto& meshCycles = mesh.getCycles();
    const auto& segments = mesh.getSegments();
    const auto& positions = mesh.getPositions();
    const auto radiosityCavity = [transmission](const graph_cycle_t* c)
    {
        const Material& m = *c;
        return m.isRadiativeCavity(transmission) && m.m_cavityType == Material::Cavity10077Radiosity;
    };
    const auto isolated = [&isolatedSegments](unsigned s)
    { return s < isolatedSegments.size() && isolatedSegments[s]; };

    // Phase 1: the cavity's regions and its surface segments.
    std::set<unsigned> done, remaining;
    std::vector<unsigned> stack{start};
    while (!stack.empty())
    {
        const unsigned c = stack.back();
        stack.pop_back();
        if (c >= meshCycles.size() || !done.insert(c).second)
            continue;
        std::set<unsigned> pushed;
        for (const unsigned s : meshCycles[c].segment_indices)
        {
            const graph_arch_t* arch = archOf(graph, segments[s]);
            const auto* list = arch != nullptr ? adjacencyOf(graph, arch->getID()) : nullptr;
            if (list == nullptr || list->size() == 1)
                continue;
            int count = 0;
            int neighbour = -1;
            for (const auto& side : *list)
            {
                // A hole carries its region's material: one entry counts once.
                const graph_cycle_t* found = nullptr;
                if (radiosityCavity(side.first))
                    found = side.first;
                else if (side.first->getParent() != nullptr && radiosityCavity(side.first->getParent()))
                    found = side.first->getParent();
                if (found == nullptr)
                    continue;
                ++count;
                if (static_cast<unsigned>(found->getID()) != c)
                    neighbour = found->getID();
            }
            if (count == 2)
            {
                if (neighbour >= 0 && done.count(unsigned(neighbour)) == 0 &&
                    pushed.insert(unsigned(neighbour)).second)
                    stack.push_back(unsigned(neighbour));
                continue;
            }
            remaining.insert(s);
        }
        for (const unsigned hole : meshCycles[c].subcycles_indices)
            if (done.count(hole) == 0)
                stack.push_back(hole);
    }

    // The candidate arch of a segment for the walk, and how many type-7 cavity sides the edge has.
    const auto walkArch = [&](unsigned s, int& count) -> const graph_arch_t*
    {
        count = 0;
        const graph_arch_t* arch = archOf(graph, segments[s]);
        const auto* list = arch != nullptr ? adjacencyOf(graph, arch->getID()) : nullptr;
        if (list == nullptr)
            return arch;
        const graph_arch_t* chosen = nullptr;
        for (const auto& side : *list)
        {
            const bool cavity = radiosityCavity(side.first);
            const bool inCavityHole =
                side.first->getParent() != nullptr && radiosityCavity(side.first->getParent());
            // A hole carries its region's material: one entry counts once.
            if (cavity || inCavityHole)
                ++count;
            if (cavity || side.first->getParent() != nullptr)
                chosen = side.second;
        }
        return chosen != nullptr ? chosen : arch;
    };
    const auto endsAt = [&positions](const graph_arch_t* arch, unsigned node)
    { return arch->v2 == positions[node]; };
    const auto startsAt = [&positions](const graph_arch_t* arch, unsigned node)
    { return arch->v1 == positions[node]; };

    // Phase 2: closed paths.
    const std::size_t firstPath = paths.size();
    while (!remaining.empty())
    {
        paths.emplace_back(std::vector<unsigned>(), false);
        const unsigned s0 = *remaining.begin();
        const graph_arch_t* s0Arch = archOf(graph, segments[s0]);
        const graph_arch_t* arch = s0Arch;
        if (const auto* list = s0Arch != nullptr ? adjacencyOf(graph, s0Arch->getID()) : nullptr)
        {
            const graph_arch_t* cavitySide = nullptr;
            const graph_arch_t* holeSide = nullptr;
            for (const auto& side : *list)
            {
                if (cavitySide == nullptr &&
                    static_cast<const Material&>(*side.first).isRadiativeCavity(transmission))
                    cavitySide = side.second;
                if (side.first->getParent() != nullptr)
                    holeSide = side.second;
            }
            arch = cavitySide != nullptr ? cavitySide : (holeSide != nullptr ? holeSide : s0Arch);
        }
        if (arch == nullptr)
        {
            remaining.erase(s0);
            paths.back().first.push_back(s0);
            continue;
        }
        vec2_t d = positions[segments[s0].index1] - positions[segments[s0].index0];
        unsigned node = arch->dir.dot(d) >= 0 ? segments[s0].index1 : segments[s0].index0;
        unsigned current = s0;
        double turning = 0;
        // Bounded by the segment count, so that a damaged mesh cannot keep the walk going.
        for (std::size_t guard = 0; guard <= segments.size(); ++guard)
        {
            remaining.erase(current);
            std::vector<unsigned> regions;
            mesh.getSegmentCycleIDs(current, regions);
            for (const unsigned r : regions)
            {
                if (r < visited.size())
                    visited[r] = true;
                if (r < meshCycles.size() && meshCycles[r].material().isRadiativeCavity(transmission))
                    cavityRegions.insert(r);
            }
            paths.back().first.push_back(current);

            const graph_arch_t* winnerArch = nullptr;
            unsigned winner = 0;
            double best = 0;
            for (const unsigned t : mesh.getNodes()[node].segment_indices)
            {
                if (t == current)
                    continue;
                int count = 0;
                const graph_arch_t* candidate = walkArch(t, count);
                if (count != 1 || candidate == nullptr)
                    continue;
                const vec2_t p = endsAt(arch, node) ? arch->dir : arch->dir * -1.0;
                const vec2_t q = startsAt(candidate, node) ? candidate->dir : candidate->dir * -1.0;
                const double angle = radiative_detail::signedAngle(p, q);
                if (winnerArch == nullptr || angle > best)
                {
                    best = angle;
                    winner = t;
                    winnerArch = candidate;
                }
            }
            if (winnerArch == nullptr)
                break;
            turning += radiative_detail::signedAngle(arch->dir, winnerArch->dir);
            node = segments[winner].index0 == node ? segments[winner].index1 : segments[winner].index0;
            arch = winnerArch;
            if (winner == s0)
                break;
            const auto& walked = paths.back().first;
            if (std::find(walked.begin(), walked.end(), winner) != walked.end())
                break;
            current = winner;
        }
        paths.back().second = turning < 0;
    }

    // Phase 3: runs of segments on isolated solids become paths of their own.
    const std::size_t lastPath = paths.size();
    for (std::size_t p = firstPath; p < lastPath; ++p)
    {
        if (paths[p].second)
            continue;
        for (;;)
        {
            std::vector<unsigned>& path = paths[p].first;
            const std::size_t n = path.size();
            std::size_t first = n;
            for (std::size_t k = 0; k < n; ++k)
                if (isolated(path[k]))
                {
                    first = k;
                    break;
                }
            if (first == n)
                break;
            std::size_t length = 0;
            while (length < n && isolated(path[(first + length) % n]))
                ++length;
            std::vector<unsigned> run;
            for (std::size_t k = 0; k < length; ++k)
                run.push_back(path[(first + k) % n]);
            if (length == n)
            {
                path = run;
                paths[p].second = true;
                break;
            }
            // What is left keeps its order; the run may wrap from the end to the start.
            std::vector<unsigned> kept;
            for (std::size_t k = 0; k < n; ++k)
            {
                const std::size_t offset = (k + n - first) % n;
                if (offset >= length)
                    kept.push_back(path[k]);
            }
            path = kept;
            paths.emplace_back(run, true);
        }
    }
}

template <class G>
void SimulationAnalysis<G>::computePathRadiativeParameters(
    double defaultEmissivity, GravityDirection gravity, mesh_t& mesh, const G& graph,
    const std::vector<unsigned>& pathSegments, const std::set<int>& detailed, const std::set<int>& blackbody,
    const std::vector<double>& boundaryTemperatures, const previous_t& previous,
    const std::vector<std::set<int>>& boundaryAdjacency, const std::vector<std::vector<int>>& archSegments)
{
    const BoundarySolver* solver = mesh.getBoundarySolver().get();
    if (solver == nullptr)
        return;
    const int count = static_cast<int>(solver->boundaryCount());
    std::string groupBy;
    ci::get_param("group_by", solver->getGroupingParameters(), groupBy);
    const auto groupName = [solver](int b)
    {
        std::wstring name;
        ci::get_param("group", solver->getBoundaryCondition(b), name);
        return name;
    };
    const auto neighbours = [&boundaryAdjacency](int b) -> const std::set<int>*
    {
        return b >= 0 && static_cast<std::size_t>(b) < boundaryAdjacency.size()
                   ? &boundaryAdjacency[std::size_t(b)]
                   : nullptr;
    };

    // Radiation groups: a boundary with everything connected to it or named like it.
    std::vector<int> groupOf(static_cast<std::size_t>(count), -1);
    int groups = 0;
    for (int i = 0; i < count; ++i)
    {
        if (groupOf[std::size_t(i)] != -1)
            continue;
        const int g = groups++;
        groupOf[std::size_t(i)] = g;
        const std::wstring name = groupName(i);
        for (int j = 0; j < count; ++j)
        {
            if (j == i)
                continue;
            const auto* adjacent = neighbours(i);
            const bool joins = (adjacent != nullptr && adjacent->count(j) != 0) ||
                               (groupBy == "group" && !name.empty() && groupName(j) == name);
            if (!joins)
                continue;
            std::vector<bool> marked(static_cast<std::size_t>(count), false);
            marked[std::size_t(i)] = true;
            std::vector<int> flood{j};
            while (!flood.empty())
            {
                const int b = flood.back();
                flood.pop_back();
                if (b < 0 || b >= count || marked[std::size_t(b)])
                    continue;
                groupOf[std::size_t(b)] = g;
                marked[std::size_t(b)] = true;
                if (const auto* next = neighbours(b))
                    for (const int n : *next)
                        if (n >= 0 && n < count && !marked[std::size_t(n)])
                            flood.push_back(n);
            }
        }
    }
    std::vector<int> representative(static_cast<std::size_t>(groups), -1);
    for (int b = 0; b < count; ++b)
        representative[std::size_t(groupOf[std::size_t(b)])] = b;
    const auto temperatureOf = [&](int g)
    {
        const int b = representative[std::size_t(g)];
        return b >= 0 && static_cast<std::size_t>(b) < boundaryTemperatures.size()
                   ? boundaryTemperatures[std::size_t(b)]
                   : 0.0;
    };

    std::vector<std::set<int>> members(static_cast<std::size_t>(groups));
    std::vector<std::vector<unsigned>> detailedSegments(static_cast<std::size_t>(groups)),
        blackbodySegments(static_cast<std::size_t>(groups));
    const auto& segments = mesh.getSegments();
    for (const unsigned s : pathSegments)
    {
        const int b = segments[s].boundary_id;
        if (b < 0 || b >= count)
            continue;
        const auto g = static_cast<std::size_t>(groupOf[std::size_t(b)]);
        members[g].insert(b);
        if (detailed.count(b) != 0)
            detailedSegments[g].push_back(s);
        if (blackbody.count(b) != 0)
            blackbodySegments[g].push_back(s);
    }

    for (int g = 0; g < groups; ++g)
    {
        const auto& list = detailedSegments[std::size_t(g)];
        if (list.empty())
            continue;
        const auto& set = members[std::size_t(g)];
        const bool enclosure = std::all_of(
            set.begin(), set.end(), [solver](int b) { return solver->getType(b) == "radiant_enclosure"; });
        const bool detailedRadiation =
            std::any_of(set.begin(), set.end(),
                        [solver](int b) { return solver->getFlowRateType(b) == "detailed_radiation"; });
        if (detailedRadiation)
            solveRadiosity(cavity_path_list_t{cavity_path_t(list, true)}, mesh, graph, defaultEmissivity,
                           temperatureOf(g), previous, enclosure, false, std::vector<bool>(), nullptr);
        if (!enclosure)
            continue;

        // Convection to the enclosed air (ISO 15099).
        std::list<typename G::arch_t*> arches;
        std::set<int> seen;
        for (const unsigned s : list)
        {
            const graph_arch_t* arch = radiosity_detail::archOf(graph, segments[s]);
            if (arch != nullptr && seen.insert(arch->getID()).second)
                arches.push_back(const_cast<typename G::arch_t*>(arch));
        }
        double twiceArea = 0;
        for (const auto* arch : arches)
            twiceArea += arch->v1.x * arch->v2.y - arch->v1.y * arch->v2.x;
        const double area = std::fabs(twiceArea / 2);
        vec2_t u(0, 0);
        for (const unsigned s : list)
            u += segment_analysis[s].v_av_flow;
        const double norm = std::sqrt(u.dot(u));
        if (norm != 0)
            u = u * (1.0 / norm);
        double width = 0, thickness = 0, e1 = 0, e2 = 0, perimeter = 0;
        computePathProperties(arches.begin(), arches.end(), graph, u, area, defaultEmissivity, width,
                              thickness, e1, e2, perimeter);
        Material::FlowDirection direction = Material::FlowAutomatic;
        double hot = 0, cold = 0, mean = 0, eHot = 0, eCold = 0;
        computePathPropertiesISO15099(arches.begin(), arches.end(), graph, archSegments, direction,
                                      defaultEmissivity, hot, cold, mean, eHot, eCold);
        std::string gasName;
        ci::get_param("gas_type", solver->getBoundaryCondition(*set.begin()), gasName);
        const double ha = cavityUnventilatedISO15099_ha(width, thickness, 1.0, hot, cold, mean, gravity,
                                                        static_cast<int>(direction),
                                                        radiative_detail::enclosureGas(gasName));
        const double resistance = ha > DBL_EPSILON ? 1 / (2 * ha) : 1.0;
        double sumL = 0, sumTL = 0, sumLR = 0;
        for (const unsigned s : list)
        {
            const double length = segment_analysis[s].dimension;
            sumL += length;
            sumTL += segment_analysis[s].av_t * length;
            if (std::fabs(length / resistance) > DBL_EPSILON)
                sumLR += length / resistance;
        }
        const double air = std::fabs(sumL) > DBL_EPSILON ? sumTL / sumL : sumTL;
        if (std::fabs(sumLR) > DBL_EPSILON)
        {
            auto& enclosures = mesh.getRadiantEnclosures();
            SimulationDataRadiantEnclosure record;
            record.air_t = air;
            record.surf_r = resistance;
            record.mode = SimulationDataRadiantEnclosure::Default;
            enclosures.push_back(record);
            for (const unsigned s : list)
                mesh.getSegments()[s].rad_enclosure_id = static_cast<std::int32_t>(enclosures.size() - 1);
        }
    }

    for (int g = 0; g < groups; ++g)
        if (!blackbodySegments[std::size_t(g)].empty())
            analyseBlackbodyRadiativeFlow(blackbodySegments[std::size_t(g)], mesh, graph, defaultEmissivity,
                                          previous, temperatureOf(g));
}

template <class G>
void SimulationAnalysis<G>::analyseBlackbodyRadiativeFlow(const std::vector<unsigned>& segments, mesh_t& mesh,
                                                          const G& graph, double defaultEmissivity,
                                                          const previous_t& previous, double environment)
{
    const double environment4 = std::pow(environment + 273.15, 4);
    for (const unsigned s : segments)
    {
        SimulationDataSegment& segment = mesh.getSegments()[s];
        const graph_arch_t* arch = radiosity_detail::archOf(graph, segment);
        if (arch == nullptr)
            continue;
        const double emissivity = getArchEmissivity(arch, graph, defaultEmissivity);
        PrimitiveAnalysis& record = segment_analysis[s];
        const double now = record.av_t + 273.15;
        const double earlier = previous && !previous->segment_analysis.empty() ? record.radiation_t : now;
        const double radiation = 0.9 * earlier + 0.1 * now;
        record.radiation_t = radiation;
        segment.rad_flow = emissivity * sim::rad::stefan_boltzmann * std::pow(radiation, 4) -
                           emissivity * sim::rad::stefan_boltzmann * environment4;
        segment.rad_absorption = getArchRadiativeAbsorption(graph, arch);
    }
}

} // namespace ci::heat_conduction_2d
