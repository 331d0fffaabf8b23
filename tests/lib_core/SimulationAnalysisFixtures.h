#pragma once

// Boundary solvers with constant properties and hand-set results for the analysis tests.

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

// A property that has the same value everywhere and at every time.
class ConstantProperty : public hc::BoundaryPropertySolver
{
public:
    explicit ConstantProperty(double v) : value(v) {}
    double solve(double) const override { return value; }
    double solve(double, const Point2&) const override { return value; }
    double solve(double, const Point3&) const override { return value; }
    double value;
};

struct BoundarySetting
{
    std::string type = "environment_air";
    double surfaceResistance = 0.25;
    double air = 20.0;
    double flow = 0.0;
    double dew = -100.0;
    double mould = -100.0;
    // Further keys of the boundary's "flows" map; they replace the ones above.
    ci::ParameterMap flows{};
};

// `globals`: the run's global parameters ("gravity_direction" absent: gravity along -x).
inline boost::shared_ptr<Solver> makeSolver(const std::vector<BoundarySetting>& settings,
                                            const ci::ParameterMap& globals = {})
{
    std::vector<ci::ParameterMap> boundaries;
    for (std::size_t i = 0; i < settings.size(); ++i)
    {
        ci::ParameterMap flows{{"surface_resistance", settings[i].surfaceResistance},
                               {"air_temperature", settings[i].air},
                               {"surface_resistance_type", std::string("fixed")}};
        for (const auto& [key, value] : settings[i].flows)
            flows[key] = value;
        boundaries.push_back(ci::ParameterMap{{"id", int(i)},
                                              {"name", std::wstring(L"b") + std::to_wstring(i)},
                                              {"type", settings[i].type},
                                              {"flows", flows}});
    }
    // Three groups or more need a main couple; 0 with no couple list chooses none.
    auto solver = boost::make_shared<Solver>(globals, boundaries, ci::ParameterMap{{"int_ext_couple", 0}},
                                             ci::ParameterMap{}, ci::ParameterMap{}, nullptr,
                                             Solver::ConnectedTest(), Solver::UsedTest(), "flows", L"", true);
    for (std::size_t i = 0; i < settings.size(); ++i)
    {
        const auto record = boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(solver->getPrecomputation(int(i)));
        const double values[] = {settings[i].air, settings[i].flow, 0, 0, 0, settings[i].dew, settings[i].mould};
        for (int k = 0; k < 7; ++k)
        {
            auto& entry = record->properties_precomputation[std::size_t(k)];
            auto property = boost::make_shared<ConstantProperty>(values[k]);
            if (!entry.first)
                entry.first = boost::make_shared<hc::BoundarySolverPropertyPrecomputation>();
            property->precomputation = entry.first;
            entry.second = property;
        }
    }
    return solver;
}

// A linear result of the field on the mesh nodes.
inline boost::shared_ptr<Result> linearResult(const Mesh& mesh, const std::function<double(const Vec&)>& field)
{
    std::vector<double> t;
    for (const Vec& p : mesh.getPositions())
        t.push_back(field(p));
    auto result = boost::make_shared<Result>(1, 0.0, t, false);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

// A quadratic result of the field on the mesh nodes and the middle nodes.
inline boost::shared_ptr<Result> quadraticResult(const Mesh& mesh, const std::function<double(const Vec&)>& field)
{
    std::vector<Vec> points = mesh.getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges, points,
                            extra, false);
    std::vector<double> t;
    for (const Vec& p : points)
        t.push_back(field(p));
    auto result = boost::make_shared<Result>(2, 0.0, t, false);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

inline boost::shared_ptr<Analysis> analyse(const boost::shared_ptr<Mesh>& mesh, const boost::shared_ptr<Result>& result)
{
    auto first = boost::make_shared<Analysis>(Vec(1, 0));
    return boost::make_shared<Analysis>(mesh, result, first, false, 1, 3);
}

// The segment from a to b (either direction), or -1.
inline int segmentBetween(const Mesh& mesh, const Vec& a, const Vec& b)
{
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
