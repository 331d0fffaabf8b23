#pragma once

// A meshed two-layer wall with a known temperature field for the driver's post-simulation passes:
// brick from x = 0 to 0.2 (λ 0.8) and insulation from 0.2 to 0.3 (λ 0.04), 1 m high. Boundary 0 lies on
// the face x = 0, boundary 1 on x = 0.3 and boundary 2 under the brick (y = 0); the other faces have
// none. The result is the linear field T = 17 − 70·x + 3·y, which a linear result holds exactly.

#include "SimulationAnalysisFixtures.h"
#include "ValidatorGraphSimulatorInst.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace post_analysis_fixture
{

namespace hc = ci::heat_conduction_2d;
using namespace simulation_analysis_fixtures;
using Driver = hc::ValidatorGraphSimulator2D;
using Samples = std::vector<std::vector<double>>;

constexpr double kBrickLambda = 0.8;

inline double field(const Vec& p)
{
    return 17.0 - 70.0 * p.x + 3.0 * p.y;
}

// |λ·∇T| inside the brick.
inline double brickFlux()
{
    return kBrickLambda * std::sqrt(70.0 * 70.0 + 3.0 * 3.0);
}

struct MeshedWall
{
    boost::shared_ptr<Graph> graph;
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis;
    boost::shared_ptr<Solver> solver;
    boost::shared_ptr<Driver> driver;
};

inline Material wallLayer(double lambda, const wchar_t* name)
{
    Material m = material(Material::Standard, name);
    m.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    return m;
}

// The vapour pressure (property 3) of a boundary of a fixture solver.
inline void setVapourPressure(Solver& solver, int boundary, double pressure)
{
    const auto record =
        boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(solver.getPrecomputation(boundary));
    const auto property = boost::dynamic_pointer_cast<ConstantProperty>(
        record->properties_precomputation[std::size_t(hc::BoundarySolver::VapourPressure)].second);
    property->value = pressure;
}

// `bottomType`: the type of boundary 2 under the brick. `joints`: heights at which both layers are
// drawn as stacked regions, so that each face is made of several arches.
inline MeshedWall meshedWall(const std::string& bottomType = "adiabatic",
                             const std::vector<double>& joints = {})
{
    MeshedWall wall;
    wall.graph = newGraph();
    std::vector<double> heights{0.0};
    heights.insert(heights.end(), joints.begin(), joints.end());
    heights.push_back(1.0);
    for (std::size_t i = 0; i + 1 < heights.size(); ++i)
    {
        const Graph::Cycle* brick =
            region(*wall.graph, rect(0, heights[i], 0.2, heights[i + 1]), wallLayer(kBrickLambda, L"Brick"));
        const Graph::Cycle* insulation =
            region(*wall.graph, rect(0.2, heights[i], 0.3, heights[i + 1]), wallLayer(0.04, L"Insulation"));
        for (auto* arch : brick->getArches())
        {
            if (arch->v1.x == 0.0 && arch->v2.x == 0.0)
                arch->boundaryID = 0;
            else if (arch->v1.y == 0.0 && arch->v2.y == 0.0)
                arch->boundaryID = 2;
        }
        for (auto* arch : insulation->getArches())
            if (arch->v1.x == 0.3 && arch->v2.x == 0.3)
                arch->boundaryID = 1;
    }
    BoundarySetting inside;
    BoundarySetting outside;
    outside.air = -5.0;
    BoundarySetting bottom;
    bottom.type = bottomType;
    wall.solver = makeSolver({inside, outside, bottom});
    setVapourPressure(*wall.solver, 0, 1200.0);
    setVapourPressure(*wall.solver, 1, 320.0);
    wall.mesh = boost::make_shared<Mesh>(
        build(wall.graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, wall.solver));
    wall.result = linearResult(*wall.mesh, field);
    wall.analysis = analyse(wall.mesh, wall.result);
    wall.driver = boost::make_shared<Driver>(boost::make_shared<const hc::ClimaticCountryList>());
    return wall;
}

// The cut of a section element across the wall at mid-height, from x = −0.05 to 0.35, as the
// evaluation records it: the inner surface layer, brick, insulation and the outer surface layer.
// Its reference segment runs from (0.15, 0.2) to (0.15, 0.8).
template <class Record> boost::shared_ptr<Record> cutRecord()
{
    auto r = boost::make_shared<Record>();
    r->start_boundary = 0;
    r->end_boundary = 1;
    r->start = Vec(-0.05, 0.5);
    r->end = Vec(0.35, 0.5);
    r->start1 = Vec(0.15, 0.2);
    r->end1 = Vec(0.15, 0.8);
    r->thicknesses = {0.0, 0.2, 0.1, 0.0};
    r->original_thicknesses = r->thicknesses;
    r->extremities = {{0.05, 0.05}, {0.05, 0.25}, {0.25, 0.35}, {0.35, 0.35}};
    r->vapour_diffusions = {0.0, 10.0, 1.0, 0.0};
    r->materials = {Material(), wallLayer(kBrickLambda, L"Brick"), wallLayer(0.04, L"Insulation"),
                    Material()};
    r->materials_params.assign(4, ci::ParameterMap());
    return r;
}

} // namespace post_analysis_fixture
