#pragma once

// Small hand-built boundary graphs for the closure search and the cavity
// steps: polygons given in millimetres, regions added in the order given.

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/Material.h"

#include <initializer_list>
#include <list>
#include <utility>
#include <vector>

namespace closure_test
{

using Graph = ci::geometry::BoundaryGraph2D;
using Vec = Graph::vec2_t;
using Cycle = Graph::cycle_t;
using Arch = Graph::arch_t;
using Material = ci::heat_conduction_2d::Material;
using Path = std::vector<Arch*>;

inline Material materialOfType(Material::Type type)
{
    Material m;
    m.m_type = type;
    return m;
}

// A region over points given in millimetres, in the order given.
inline Cycle* addRegion(Graph& graph, std::initializer_list<std::pair<double, double>> mm,
                        Material::Type type = Material::Standard)
{
    std::list<Vec> points;
    for (const auto& p : mm)
        points.emplace_back(p.first / 1000.0, p.second / 1000.0);
    Cycle* cycle = graph.addCycle(points, nullptr);
    if (cycle != nullptr)
        graph.updateCycle(cycle, materialOfType(type));
    return cycle;
}

inline Path pathOf(const Cycle* cycle)
{
    return Path(cycle->getArches().begin(), cycle->getArches().end());
}

// A block 50 x 20 mm with a rectangular groove in its top face: `width` wide,
// `depth` deep, its right wall at x = `rightWall` mm. The outline runs
// counter-clockwise from (0, 0); arches 3, 4 and 5 are the right wall, the
// bottom and the left wall.
inline Cycle* addGroovedBlock(Graph& graph, double width, double depth, double rightWall = 26.0)
{
    const double x1 = rightWall;
    const double x0 = x1 - width;
    return addRegion(graph, {{0, 0}, {50, 0}, {50, 20}, {x1, 20}, {x1, 20 - depth}, {x0, 20 - depth}, {x0, 20},
                             {0, 20}});
}

} // namespace closure_test
