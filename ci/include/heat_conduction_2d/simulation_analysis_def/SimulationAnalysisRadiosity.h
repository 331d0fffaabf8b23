#pragma once

// Radiosity of one system of mesh segments: the surfaces with their emissivities, normals and
// under-relaxed temperatures, the solve, the balance of closed paths, the ramp over the first steps,
// and the net flows written into the segment records and, as flux densities, into the next step's mesh.

#include "ProcessLog.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_analysis_util/RadiosityVisibilityFunctor.h"
#include "rad/solver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ostream>

namespace ci::heat_conduction_2d
{

namespace radiosity_detail
{
template <class G> const typename G::adjacency_list_t* adjacencyOf(const G& graph, int archId)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto entry = adjacency.find(archId);
    return entry == adjacency.end() ? nullptr : entry->second;
}

// The graph arch a mesh segment lies on (its first), null when it names none.
template <class G, class Segment> const typename G::arch_t* archOf(const G& graph, const Segment& segment)
{
    if (segment.arch_ids.empty() || segment.arch_ids.front() >= graph.getArches().size())
        return nullptr;
    return graph.getArches()[segment.arch_ids.front()];
}
} // namespace radiosity_detail

template <class G>
double SimulationAnalysis<G>::getArchRadiativeAbsorption(const G& graph, const graph_arch_t* arch) const
{
    const auto* list = radiosity_detail::adjacencyOf(graph, arch->getID());
    if (list == nullptr || list->size() != 1)
        return 1.0;
    if (arch->material)
        return arch->material->m_dRadiativeAbsorption;
    return static_cast<const Material&>(*list->front().first).m_dRadiativeAbsorption;
}

template <class G>
void SimulationAnalysis<G>::computeRadiationTemperatures(double environment, const mesh_t& /*mesh*/,
                                                         const previous_t& previous, unsigned segment,
                                                         bool keepTemperatures, bool closed,
                                                         double& environmentK, double& temperature,
                                                         double& temperature4, double& earlier)
{
    environmentK = environment + 273.15;
    PrimitiveAnalysis& record = segment_analysis[segment];
    if (keepTemperatures)
    {
        temperature = earlier = record.radiation_t;
    }
    else
    {
        const double w = closed ? 0.6 : 0.1;
        const double now = record.av_t + 273.15;
        earlier = previous && !previous->segment_analysis.empty() ? record.radiation_t : now;
        temperature = w * now + (1 - w) * earlier;
        record.radiation_t = temperature;
    }
    temperature4 = std::pow(temperature, 4);
}

template <class G>
double SimulationAnalysis<G>::smoothRadiativeFlow(double flux, bool allowFive, bool enable) const
{
    if (!enable)
        return flux;
    const int n = allowFive && max_steps > 9 ? 5 : max_steps - 4;
    if (n >= 0 && step <= n)
        return flux * std::min(static_cast<double>(step) / (n + 1), 1.0);
    return flux;
}

template <class G>
template <class Surface>
void SimulationAnalysis<G>::generateRadiositySurfaces(
    const std::vector<unsigned>& segments, const mesh_t& mesh, const G& graph, double defaultEmissivity,
    const previous_t& previous, bool keepTemperatures, const graph_cycle_t* ownRegion, bool closed,
    std::vector<Surface>& surfaces, std::vector<unsigned>& meshSegments,
    std::vector<std::pair<const graph_arch_t*, vec2_t>>& visibilitySurfaces,
    std::vector<double>& temperatures)
{
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);
    const auto& positions = mesh.getPositions();
    std::vector<unsigned> used;
    for (const unsigned s : segments)
    {
        used.clear();
        mesh.getUsedSimulationSegmentID(s, used);
        for (const unsigned u : used)
        {
            const SimulationDataSegment& segment = mesh.getSegments()[u];
            const graph_arch_t* a0 = radiosity_detail::archOf(graph, segment);
            if (a0 == nullptr)
                continue;
            const auto* list = radiosity_detail::adjacencyOf(graph, a0->getID());
            const std::size_t entries = list != nullptr ? list->size() : 0;
            int k = 0;
            bool adiabaticBeside = false;
            if (list != nullptr)
                for (const auto& side : *list)
                {
                    const Material& m = *side.first;
                    if (m.isRadiativeCavity(transmission))
                        ++k;
                    if (m.m_type == Material::Adiabatic)
                        adiabaticBeside = true;
                }

            // The arch on the cavity side of the edge.
            const graph_arch_t* a = a0;
            if (entries > 1)
            {
                const graph_arch_t* decided = nullptr;
                const graph_arch_t* remembered = nullptr;
                for (const auto& side : *list)
                {
                    const Material& m = *side.first;
                    const bool cavity = m.isRadiativeCavity(transmission);
                    if (side.first->getParent() == nullptr && !cavity)
                        continue;
                    if (side.first == ownRegion || (cavity && k != 2))
                    {
                        decided = side.second;
                        break;
                    }
                    remembered = side.second;
                }
                a = decided != nullptr ? decided : (remembered != nullptr ? remembered : a0);
            }
            const bool black = (entries == 1 && k == 1) || (entries > 1 && (k == 2 || adiabaticBeside));

            double environmentK = 0, temperature = 0, temperature4 = 0, earlier = 0;
            computeRadiationTemperatures(0.0, mesh, previous, u, keepTemperatures, closed, environmentK,
                                         temperature, temperature4, earlier);

            const vec2_t p0 = positions[segment.index0], p1 = positions[segment.index1];
            vec2_t d = p1 - p0;
            const double norm = std::sqrt(d.dot(d));
            if (norm > 0)
                d = d * (1.0 / norm);
            const vec2_t t = a->dir.dot(d) >= 0 ? d : d * -1.0;
            const double length = segment_analysis[u].dimension;
            Surface surface;
            surface.center = p0 + d * (length / 2);
            surface.normal = entries == 1 && k == 0 ? vec2_t(t.y, -t.x) : vec2_t(-t.y, t.x);
            surface.length = length;
            surface.emissivity = black ? 0.0 : getArchEmissivity(a, graph, defaultEmissivity);
            surfaces.push_back(surface);
            meshSegments.push_back(u);
            visibilitySurfaces.emplace_back(a, surface.center);
            temperatures.push_back(temperature);
        }
    }
}

template <class G>
bool SimulationAnalysis<G>::solveRadiosity(const cavity_path_list_t& paths, mesh_t& mesh, const G& graph,
                                           double defaultEmissivity, double environment,
                                           const previous_t& previous, bool closed, bool keepTemperatures,
                                           const std::vector<bool>& isolatedSegments,
                                           const graph_cycle_t* ownRegion)
{
    using functor_t = RadiosityVisibilityFunctor<G>;
    using solver_t = sim::rad::solver<double, vec2_t, functor_t>;
    using surface_t = typename solver_t::surface_t;
    if (order == 0)
        return true;
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);

    std::vector<surface_t> surfaces;
    std::vector<unsigned> meshSegments;
    std::vector<std::pair<const graph_arch_t*, vec2_t>> visibilitySurfaces;
    std::vector<double> temperatures;
    std::vector<std::size_t> pathOf;
    for (std::size_t p = 0; p < paths.size(); ++p)
    {
        generateRadiositySurfaces(paths[p].first, mesh, graph, defaultEmissivity, previous, keepTemperatures,
                                  ownRegion, closed, surfaces, meshSegments, visibilitySurfaces,
                                  temperatures);
        pathOf.resize(surfaces.size(), p);
    }
    const std::size_t real = surfaces.size();
    surfaces.push_back(surface_t{vec2_t(0, 0), vec2_t(0, 0), 0.0, 1.0});
    visibilitySurfaces.emplace_back(nullptr, vec2_t(0, 0));
    temperatures.push_back(environment + 273.15);

    std::vector<double> q;
    bool solved = false;
    {
        const functor_t visibility(graph, visibilitySurfaces, closed, transmission);
        // In an open system, what a surface sees of surfaces outside the exchange (a glazing given a
        // plain surface resistance beside a radiating frame) exchanges with the surroundings at the
        // environment's radiation temperature, as its open view does.
        solved = solver_t(!closed).solve(surfaces, temperatures, visibility, q);
    }
    if (!solved)
    {
        ++unsolved_radiosity_systems;
        errorLog() << "Radiosity: the dense solve of a system of " << surfaces.size()
                   << " surfaces failed; the radiative flows of its " << real
                   << " segments were set to zero.\n";
    }

    const auto isolated = [&isolatedSegments](unsigned segment)
    { return segment < isolatedSegments.size() && isolatedSegments[segment]; };
    std::vector<double> total(paths.size(), 0.0), counted(paths.size(), 0.0);
    bool correct = closed;
    if (closed)
        for (std::size_t j = 0; j < real; ++j)
        {
            if (!(surfaces[j].emissivity >= DBL_EPSILON))
                continue;
            std::vector<unsigned> regions;
            mesh.getSegmentCycleIDs(meshSegments[j], regions);
            for (const unsigned r : regions)
                if (r < mesh.getCycles().size() &&
                    mesh.getCycles()[r].material().isRadiativeOnlyCavity(transmission))
                    correct = false;
            if (!isolated(meshSegments[j]))
            {
                total[pathOf[j]] += q[j];
                counted[pathOf[j]] += surfaces[j].length;
            }
        }

    std::vector<unsigned> used;
    const auto forEachUsedSegment = [&](auto&& visit)
    {
        for (const auto& path : paths)
            for (const unsigned s : path.first)
            {
                used.clear();
                mesh.getUsedSimulationSegmentID(s, used);
                for (const unsigned u : used)
                    visit(u);
            }
    };
    forEachUsedSegment([&](unsigned u) { segment_analysis[u].radiative_flow = 0.0; });
    for (std::size_t j = 0; j < real; ++j)
    {
        if (!(surfaces[j].emissivity >= DBL_EPSILON))
            continue;
        double v = q[j];
        // A path without counted surfaces has no mean to remove.
        if (correct && counted[pathOf[j]] > 0)
            v -= total[pathOf[j]] / counted[pathOf[j]] * surfaces[j].length;
        segment_analysis[meshSegments[j]].radiative_flow += v;
    }
    forEachUsedSegment(
        [&](unsigned u)
        {
            PrimitiveAnalysis& record = segment_analysis[u];
            const double v = record.radiative_flow;
            record.radiative_positive_flow = std::max(v, 0.0);
            record.radiative_negative_flow = std::min(v, 0.0);
            double flux = record.dimension != 0 ? v / record.dimension : 0.0;
            SimulationDataSegment& segment = mesh.getSegments()[u];
            const graph_arch_t* arch = radiosity_detail::archOf(graph, segment);
            if (arch != nullptr)
                segment.rad_absorption = getArchRadiativeAbsorption(graph, arch);
            if (closed)
                flux = smoothRadiativeFlow(flux, true, true);
            segment.rad_flow = flux;
        });
    return solved;
}

} // namespace ci::heat_conduction_2d
