#pragma once

// A meshed plane wall for the section cut through a finished step: two layers
// side by side (0.2 m of λ 0.8 and 0.1 m of λ 0.04, 1 m high), boundary 0 on
// the face x = 0 and boundary 1 on the face x = 0.3, the other faces
// adiabatic; its temperature field is set from a given linear field.

#include "SectionCutInst.h"
#include "SimulationAnalysisFixtures.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <vector>

namespace section_cut_mesh_fixture
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;

constexpr double kD1 = 0.2, kLambda1 = 0.8, kD2 = 0.1, kLambda2 = 0.04;

struct MeshedWall
{
    boost::shared_ptr<Graph> graph;
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Analysis> analysis;
    std::vector<int> insideArches;
    std::vector<int> outsideArches;
};

inline Material layer(double lambda, const wchar_t* name)
{
    Material m = material(Material::Standard, name);
    m.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    return m;
}

// `gravity`: the run's "gravity_direction" (3: down the drawing).
inline MeshedWall meshWall(const BoundarySetting& inside, const BoundarySetting& outside,
                           const std::function<double(const Vec&)>& field, int gravity = 3)
{
    MeshedWall wall;
    wall.graph = newGraph();
    const Graph::Cycle* c1 = region(*wall.graph, rect(0, 0, kD1, 1), layer(kLambda1, L"Brick"));
    const Graph::Cycle* c2 = region(*wall.graph, rect(kD1, 0, kD1 + kD2, 1), layer(kLambda2, L"Insulation"));
    for (const auto& [cycle, x, boundary] : {std::make_tuple(c1, 0.0, 0), std::make_tuple(c2, kD1 + kD2, 1)})
        for (auto* arch : cycle->getArches())
            if (std::fabs(arch->v1.x - x) < 1e-12 && std::fabs(arch->v2.x - x) < 1e-12)
            {
                arch->boundaryID = boundary;
                (boundary == 0 ? wall.insideArches : wall.outsideArches).push_back(arch->getID());
            }
    wall.mesh = boost::make_shared<Mesh>(
        build(wall.graph, Material::FlowHorizontal, Material::ConvectionRadiation, false,
              makeSolver({inside, outside}, ci::ParameterMap{{"gravity_direction", gravity}})));
    wall.analysis = analyse(wall.mesh, linearResult(*wall.mesh, field));
    return wall;
}

// A section element whose line runs across the wall at mid-height, from
// x = -0.05 to x = 0.35.
inline boost::shared_ptr<ci::heat_conduction_2d::SectionElement> elementAcrossTheWall()
{
    auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
    element->setV1({0.15, 0.0}, 0);
    element->setV2({0.15, 1.0}, 0);
    element->m_width = 0.4;
    return element;
}

struct Cut
{
    double total = -1.0;
    int firstId = -2, lastId = -2, drying = -2;
    std::vector<std::wstring> names;
    std::vector<double> thickness, resistance, mu;
    std::vector<std::pair<double, double>> interval;
    std::vector<Material> materials;
};

inline Cut cutThrough(const MeshedWall& wall, bool glaser)
{
    Cut c;
    ci::heat_conduction_2d::solveSectionElement(elementAcrossTheWall(), wall.mesh, wall.analysis, *wall.graph,
                                                glaser, c.total, c.firstId, c.lastId, c.names, c.thickness,
                                                c.interval, c.resistance, c.mu, c.materials, c.drying);
    return c;
}

} // namespace section_cut_mesh_fixture
