/*
 * Builds boundary graphs in code, turns them into meshes and checks the finished mesh. A test
 * starts with newGraph, adds closed point loops with their materials through region, may give the
 * edges of a loop a boundary id with setBoundary, and hands the graph to build. totalArea and
 * expectSound then only read the mesh. The helpers keep no state of their own, so everything a
 * test shares sits in its graph.
 */
#pragma once

// Small boundary graphs for the simulation-mesh tests, built in code.

#include "SimulationDataInst.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace simulation_mesh_fixtures
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Vec = ci::math::vec2<double>;
using Material = hc::Material;

// Corners of an axis-parallel rectangle, counter-clockwise (a region) or clockwise (a hole).
inline std::list<Vec> rect(double x0, double y0, double x1, double y1, bool ccw = true)
{
    if (ccw)
        return {Vec(x0, y0), Vec(x1, y0), Vec(x1, y1), Vec(x0, y1)};
    // Same start corner, with the second and fourth corners swapped: (0, 0, 2, 1) gives (0,0),
    // (0,1), (2,1), (2,0).
    return {Vec(x0, y0), Vec(x0, y1), Vec(x1, y1), Vec(x1, y0)};
}

inline Material material(Material::Type type, const std::wstring& name = L"m", double emissivity = 0.9)
{
    Material m;
    m.m_type = type;
    m.m_strName = name;
    m.m_dEmissivity = emissivity;
    return m;
}

inline Material radiationOnlyCavity()
{
    Material m = material(Material::Cavity, L"cavity");
    m.m_cavityType = Material::Cavity10077Radiosity;
    m.m_cavityHeatTransmission = Material::Radiation;
    return m;
}

inline boost::shared_ptr<Graph> newGraph()
{
    return boost::make_shared<Graph>();
}

inline Graph::Cycle* region(Graph& graph, const std::list<Vec>& points, const Material& m)
{
    Graph::Cycle* cycle = graph.addCycle(points, nullptr);
    EXPECT_NE(cycle, nullptr);
    // EXPECT_NE records the failure but does not stop, so the null check is still needed; the
    // caller gets the null pointer back.
    if (cycle != nullptr)
        graph.updateCycle(cycle, m);
    return cycle;
}

inline void setBoundary(const Graph::Cycle* cycle, int boundary)
{
    for (auto* arch : cycle->getArches())
        arch->boundaryID = boundary;
}

inline Mesh build(const boost::shared_ptr<Graph>& graph, Material::FlowDirection flow = Material::FlowHorizontal,
                  Material::CavityHeatTransmission transmission = Material::ConvectionRadiation, bool quadtree = false,
                  const boost::shared_ptr<hc::BoundarySolver>& solver = {})
{
    return Mesh(graph, solver, flow, transmission, quadtree);
}

inline double totalArea(const Mesh& mesh, unsigned cycle)
{
    double area = 0.0;
    // The cycle holds indices into the triangle list of the whole mesh, not triangles of its own.
    // The cycle number is not range-checked.
    for (const unsigned t : mesh.getCycles()[cycle].triangle_indices)
        area += mesh.getTriangles()[t].area;
    return area;
}

// Counter-clockwise corners (the order the mesh promises).
inline bool counterClockwise(const Mesh& mesh, const Mesh::triangle_t& t)
{
    const auto& p = mesh.getPositions();
    const Vec a = p[t.index_0], b = p[t.index_1], c = p[t.index_2];
    // The cross product is twice the signed area: (0,0), (1,0), (0,1) gives 1, the reverse order
    // gives -1. A triangle of zero area fails as well.
    return (b - a).cross(c - a) > 0;
}

inline void expectSound(const Mesh& mesh)
{
    // An empty text means consistent. EXPECT lets the loop go on, so each wrongly turned triangle
    // is listed too.
    EXPECT_EQ(mesh.checkConsistency(), "");
    for (const auto& t : mesh.getTriangles())
        EXPECT_TRUE(counterClockwise(mesh, t)) << "triangle " << t.id;
}

} // namespace simulation_mesh_fixtures
