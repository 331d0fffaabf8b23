/*
 * Sets up a small steady problem for one cavity: its nodes get local numbers, corner temperatures
 * already known become fixed values, and the solution is copied back through the map from local to
 * step numbering. It must run after the main solve has written the solid regions, because those
 * values are what it holds fixed. Entries that already have a value are left alone, so a cavity
 * filled earlier also supplies fixed values to a neighbour filled later.
 */
#pragma once

// The temperatures inside radiation-only cavities, which a step in cavity mode leaves out of its main
// solve: a conduction solve over each cavity's own triangles with its known vertex temperatures held
// fills what is still unknown, for sampling and display. Nothing feeds back into the main solve.

#include "heat_conduction_2d/simulation_result/SimulationResultBase.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorModel.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorStopFunction.h"

#include <cmath>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class G>
template <class Traits>
void StepSimulator<G>::solveCavity(int degree, const input_t& input, const SimulationDataCycle& cycle,
                                   const boost::shared_ptr<mesh_t>& mesh,
                                   const extra_nodes_t& stepMiddleNodes, unsigned long firstCavityMiddleNode,
                                   std::vector<double>& temperatures)
{
    constexpr double unknown = SimulationResultBase<double>::kUnknownTemperature;
    const auto& triangles = mesh->getTriangles();

    // Numbers nodes for this cavity alone: -1 marks a vertex outside it, and the values have
    // nothing to do with the solver numbers in the model's map.
    node_map_t nodeMap(mesh->getPositions().size(), -1);
    point_list_t points;
    addCycle(cycle, mesh, points, nodeMap);
    edge_map_t edges;
    extra_nodes_t middles;
    for (const unsigned t : cycle.triangle_indices)
        generateMiddleNodes(degree, std::vector<vec2_t>(), triangles[t], nodeMap, edges, points, middles);
    // Middle nodes are looked up by mesh triangle index, so the list must reach the last triangle
    // of the mesh, not just those of this cavity.
    if (degree == 2)
        middles.resize(triangles.size());

    typename Traits::domain_group1_t group;
    group.elements.reserve(cycle.triangle_indices.size());
    for (const unsigned t : cycle.triangle_indices)
        addTriangleDomain<Traits>(t, mesh, false, points, nodeMap, middles, group.elements);
    std::vector<typename Traits::domain_group_variant_t> domain;
    domain.push_back(std::move(group));
    // Stays empty: with no boundary elements, parts of the outline without a held temperature
    // behave as adiabatic.
    std::vector<typename Traits::boundary_group_variant_t> boundary;

    fixed_displacements_t fixed;
    std::vector<char> isFixed(points.size(), 0);
    for (const unsigned t : cycle.triangle_indices)
        for (const std::uint32_t v : {triangles[t].index_0, triangles[t].index_1, triangles[t].index_2})
        {
            // A corner shared by several triangles comes up once for each of them, and isFixed
            // keeps it from being held twice. Corners still unknown stay free and are solved for.
            const int local = nodeMap[v];
            if (local == -1 || v >= temperatures.size() || temperatures[v] == unknown || isFixed[local])
                continue;
            isFixed[local] = 1;
            fixed.emplace_back(static_cast<unsigned>(local), temperatures[v]);
        }

    std::vector<double> x(points.size(), 0.0);
    const StepSimulatorStopFunction<Traits, StepSimulator> stop(input.maxError, this);
    const int status = steady_solver_t<Traits>().solve(static_cast<unsigned>(points.size()), domain, boundary,
                                                       fixed, x, input.maxIterations, stop, false);
    bool notANumber = false;
    for (double& value : x)
        if (std::isnan(value))
        {
            // Keeps NaN out of the temperatures that are sampled later; the flag still gets the
            // fill reported as not converged.
            value = 10.0;
            notANumber = true;
        }
    if (status != 0 || notANumber)
        noteNotConverged("cavity fill");

    for (const unsigned t : cycle.triangle_indices)
    {
        const auto& triangle = triangles[t];
        for (const std::uint32_t v : {triangle.index_0, triangle.index_1, triangle.index_2})
            if (v < temperatures.size() && temperatures[v] == unknown && nodeMap[v] != -1)
                temperatures[v] = x[static_cast<std::size_t>(nodeMap[v])];
        if (degree != 2 || t >= stepMiddleNodes.size())
            continue;
        for (std::size_t j = 0; j < 3 && j < stepMiddleNodes[t].size() && j < middles[t].size(); ++j)
        {
            // n is the node's number in the result, while middles[t][j] is the same node in the
            // local solve. With 100 temperatures and n = 104 the vector grows to 105 entries, the
            // new ones unknown until filled.
            const unsigned n = stepMiddleNodes[t][j];
            if (n >= temperatures.size())
                temperatures.resize(static_cast<std::size_t>(n) + 1, unknown);
            // Middle nodes on edges shared with solid regions keep the main solve's value.
            if (n >= firstCavityMiddleNode && temperatures[n] == unknown)
                temperatures[n] = x[middles[t][j]];
        }
    }
}

} // namespace ci::heat_conduction_2d
