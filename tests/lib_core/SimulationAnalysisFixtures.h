/*
 * Supplies the analysis tests with inputs whose temperatures are known, so no heat solver has to
 * run. A test builds a mesh, samples a temperature function on it with linearResult or
 * quadraticResult, and passes mesh and result to analyse. The mesh must exist first, because a
 * result holds one value per node, in node order, and quadratic ones also need the middle nodes.
 * segmentBetween then gives the index of a side's record in the analysis. The functions share no
 * state.
 */
#pragma once

// Boundary solvers with constant properties and hand-set results for the analysis tests.

#include "ConstantBoundarySolver.h"
#include "SimulationAnalisysInst.h"
#include "SimulationMeshFixtures.h"

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace simulation_analysis_fixtures
{
using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Analysis = hc::SimulationAnalysis2D;
using Result = hc::SimulationResult<double>;
using Solver = hc::BoundarySolver;

using constant_boundary_solver::BoundarySetting;
using constant_boundary_solver::ConstantProperty;
using constant_boundary_solver::makeSolver;

// A linear result of the field on the mesh nodes.
inline boost::shared_ptr<Result> linearResult(const Mesh& mesh,
                                              const std::function<double(const Vec&)>& field)
{
    // The values follow the order of the mesh positions, because the result finds a temperature by
    // node index.
    std::vector<double> t;
    for (const Vec& p : mesh.getPositions())
        t.push_back(field(p));
    auto result = boost::make_shared<Result>(1, 0.0, t, false);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

// A quadratic result of the field on the mesh nodes and the middle nodes.
inline boost::shared_ptr<Result> quadraticResult(const Mesh& mesh,
                                                 const std::function<double(const Vec&)>& field)
{
    // The corner nodes come first and the middle nodes are added behind them, so corner indices
    // stay valid for the longer temperature list.
    std::vector<Vec> points = mesh.getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                            points, extra, false);
    std::vector<double> t;
    for (const Vec& p : points)
        t.push_back(field(p));
    auto result = boost::make_shared<Result>(2, 0.0, t, false);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

inline boost::shared_ptr<Analysis> analyse(const boost::shared_ptr<Mesh>& mesh,
                                           const boost::shared_ptr<Result>& result)
{
    // An analysis without results takes the place of the previous step that the full constructor
    // expects.
    auto first = boost::make_shared<Analysis>(Vec(1, 0));
    return boost::make_shared<Analysis>(mesh, result, first, false, 1, 3);
}

// The segment from a to b (either direction), or -1.
inline int segmentBetween(const Mesh& mesh, const Vec& a, const Vec& b)
{
    // Positions are compared exactly, so callers must pass the same coordinates they used for the
    // outline. An index of -1 has to be checked before it is used.
    const auto& p = mesh.getPositions();
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& seg = mesh.getSegments()[s];
        if ((p[seg.index0] == a && p[seg.index1] == b) || (p[seg.index0] == b && p[seg.index1] == a))
            return int(s);
    }
    return -1;
}

} // namespace simulation_analysis_fixtures
