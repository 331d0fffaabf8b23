/*
 * Supplies the two inputs of a heat conduction model: twoBoxes() makes the geometry and
 * boxSolver() the conditions on its surface. Only numbers tie them together: the boundary ids 0, 1
 * and 2 on the outer faces are the ids of the solver's entries, so a change to one side needs the
 * same change on the other. Each call returns a new object.
 */
#pragma once

// The 3D benchmarks' model: two boxes of 1 x 1 x 0.5 m stacked in z, concrete
// below and insulation above, with environment air below (20 °C) and above
// (0 °C) and adiabatic sides.

#include "MeshInst.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/MeshTypes.h"

#include <boost/make_shared.hpp>

#include <array>
#include <string>
#include <vector>

namespace bench_3d
{

namespace hc = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using V3 = ci::math::vec3<double>;

// Outer faces on boundaries 0 (bottom), 1 (top), 2 (sides).
inline boost::shared_ptr<hc3::BoundaryMesh> twoBoxes()
{
    auto mesh = boost::make_shared<hc3::BoundaryMesh>();
    const double z[] = {0.0, 0.5, 1.0};
    // Four corners per height, counter-clockwise seen from above, so box k has its lower corners
    // at 4 * k and its upper ones at 4 * k + 4 onward.
    for (const double h : z)
        for (const V3& c : {V3(0, 0, h), V3(1, 0, h), V3(1, 1, h), V3(0, 1, h)})
            mesh->positions.push_back(c);
    // Keeps the caller's node order in both triangles, so that order alone decides which way the
    // quad faces.
    const auto quad = [&](int a, int b, int c, int d, int id)
    {
        std::vector<int> faces;
        for (const auto& t : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}})
        {
            hc3::BoundaryMesh::triangle_t triangle;
            triangle.node_indices = {t[0], t[1], t[2]};
            triangle.data.boundary_id = id;
            faces.push_back(static_cast<int>(mesh->triangles.size()));
            mesh->triangles.push_back(triangle);
        }
        return faces;
    };
    // Bottom and middle run clockwise seen from above and face down; the top runs the other way
    // and faces up. The middle quad is made once and listed by both boxes, with -1 because it lies
    // on no boundary.
    const std::vector<int> bottom = quad(0, 3, 2, 1, 0);
    const std::vector<int> middle = quad(4, 7, 6, 5, -1);
    const std::vector<int> top = quad(8, 9, 10, 11, 1);
    const std::vector<int> levels[3] = {bottom, middle, top};
    for (int k = 0; k < 2; ++k)
    {
        hc3::BoundaryMesh::volume_t volume;
        volume.data.m_strName = k == 0 ? L"Concrete" : L"Insulation";
        volume.data.m_conductivity = k == 0 ? V3(2.0, 2.0, 2.0) : V3(0.04, 0.04, 0.04);
        volume.indices = levels[k];
        volume.indices.insert(volume.indices.end(), levels[k + 1].begin(), levels[k + 1].end());
        const int b = 4 * k;
        for (int s = 0; s < 4; ++s)
        {
            // The modulo leads the last side back to the first corner: side 3 of box 1 has corners
            // 7, 4, 8 and 11.
            const auto side = quad(b + s, b + (s + 1) % 4, b + 4 + (s + 1) % 4, b + 4 + s, 2);
            volume.indices.insert(volume.indices.end(), side.begin(), side.end());
        }
        mesh->volumes.push_back(volume);
    }
    ci::geometry::initMeshTopology(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    return mesh;
}

inline boost::shared_ptr<hc::BoundarySolver> boxSolver()
{
    std::vector<ci::ParameterMap> boundaries;
    const char* types[] = {"environment_air", "environment_air", "adiabatic"};
    // Indexed by boundary id, like the types: 20 belongs to the bottom, the first 0 to the top and
    // the last to the adiabatic sides.
    const double air[] = {20.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        boundaries.push_back(
            ci::ParameterMap{{"id", i},
                             {"name", std::wstring(L"b") + std::to_wstring(i)},
                             {"type", std::string(types[i])},
                             {"flows", ci::ParameterMap{{"surface_resistance", 0.13},
                                                        {"air_temperature", air[i]},
                                                        {"surface_resistance_type", std::string("fixed")}}}});
    return boost::make_shared<hc::BoundarySolver>(
        ci::ParameterMap{}, boundaries, ci::ParameterMap{{"int_ext_couple", 0}}, ci::ParameterMap{},
        ci::ParameterMap{}, nullptr, hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(),
        "flows", L"", true);
}

} // namespace bench_3d
