/*
 * Builds closed surface meshes of stacked boxes and measures the tetrahedral meshes refined from
 * them. BoxStack writes corners first, then triangles, then volumes that list triangles by index,
 * and derives the topology last. Its mesh goes into a SimulationData, whose refinement gets
 * noAnalysis() as an argument it must not touch. The measuring helpers go from a tetrahedron to
 * its faces and from these to the nodes, and change nothing.
 */
#pragma once

// Hand-built boundary meshes of boxes and the checks that a tetrahedral mesh
// fills them: exact volumes, orientation and conforming interfaces.

#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "heat_conduction_3d/SimulationData.h"

#include "MeshInst.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ci::test3d
{

using Material = ci::heat_conduction_2d::Material;
using SimulationMesh = ci::heat_conduction_3d::SimulationMesh;
using SimulationData = ci::heat_conduction_3d::SimulationData;
using V3 = ci::math::vec3<double>;
using BoundaryMesh = ci::heat_conduction_3d::BoundaryMesh;

inline Material material(const wchar_t* name, double conductivity, Material::Type type = Material::Standard)
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = V3(conductivity, conductivity, conductivity);
    m.m_type = type;
    return m;
}

// A material curve through the (temperature, value) keys, linear between them.
inline Material::CurveBuilder curve(std::initializer_list<std::pair<double, double>> keys)
{
    Material::CurveBuilder builder;
    for (const auto& [t, v] : keys)
    {
        Material::CurveBuilder::key_t key;
        key.time = t;
        key.value = v;
        key.in_tangent_type = Material::CurveBuilder::TangentLinear;
        key.out_tangent_type = Material::CurveBuilder::TangentLinear;
        builder.addKey(key);
    }
    return builder;
}

// Boxes stacked along z over one footprint; box k spans z[k] to z[k + 1].
// Outer faces carry boundary id 0 (bottom), 1 (top) or 2 (sides); the faces
// between boxes have none and are listed by both volumes.
class BoxStack
{
public:
    // Needs the heights in ascending order, or the faces point inward, and a material for each
    // box: z.size() - 1 of them, read without a check.
    BoxStack(double x, double y, const std::vector<double>& z, const std::vector<Material>& materials)
    {
        // Corners run counter-clockwise seen from above, so corner i of level k is position 4 * k
        // + i. Three heights give 12 positions, and the top level starts at 8.
        for (const double h : z)
            for (const auto& corner : {V3(0, 0, h), V3(x, 0, h), V3(x, y, h), V3(0, y, h)})
                mesh->positions.push_back(corner);
        std::vector<std::vector<int>> levelFaces(z.size());
        for (std::size_t level = 0; level < z.size(); ++level)
        {
            const int b = static_cast<int>(4 * level);
            const bool last = level + 1 == z.size();
            // Facing down (outward for the box above), the top facing up.
            levelFaces[level] = addQuad(b, b + 3, b + 2, b + 1, level == 0 ? 0 : (last ? 1 : -1), last);
        }
        for (std::size_t k = 0; k + 1 < z.size(); ++k)
        {
            BoundaryMesh::volume_t volume;
            volume.data = materials[k];
            volume.indices = levelFaces[k];
            // Both neighbours list the same two triangles, so an interface is not doubled. With
            // three heights the levels hold triangles 0-1, 2-3 and 4-5: box 0 lists 0 to 3 and box
            // 1 lists 2 to 5, before their sides.
            volume.indices.insert(volume.indices.end(), levelFaces[k + 1].begin(), levelFaces[k + 1].end());
            const int b = static_cast<int>(4 * k);
            const int t = b + 4;
            for (int s = 0; s < 4; ++s)
            {
                // The modulo closes the ring: side 3 of box 0 has corners 3, 0, 4 and 7. This
                // order makes the side face outward.
                const auto faces = addQuad(b + s, b + (s + 1) % 4, t + (s + 1) % 4, t + s, 2, false);
                volume.indices.insert(volume.indices.end(), faces.begin(), faces.end());
            }
            mesh->volumes.push_back(volume);
        }
        ci::geometry::initMeshTopology(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    }

    // Created before the constructor's body runs, and shared, so a caller may keep it after a
    // temporary BoxStack is gone.
    boost::shared_ptr<BoundaryMesh> mesh = boost::make_shared<BoundaryMesh>();

private:
    // Splits the quad along a-c and returns the indices of its two triangles. Flip swaps the last
    // two nodes of each: 8, 11, 10, 9 becomes 8, 10, 11 and 8, 9, 10, which face up.
    std::vector<int> addQuad(int a, int b, int c, int d, int id, bool flip)
    {
        std::vector<int> faces;
        for (const auto& tri : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}})
        {
            BoundaryMesh::triangle_t triangle;
            triangle.node_indices =
                flip ? std::vector<int>{tri[0], tri[2], tri[1]} : std::vector<int>{tri[0], tri[1], tri[2]};
            triangle.data.boundary_id = id;
            faces.push_back(static_cast<int>(mesh->triangles.size()));
            mesh->triangles.push_back(triangle);
        }
        return faces;
    }
};

// The refinement does not use the step's analysis.
struct UnusedAnalysis : ci::heat_conduction_2d::SimulationAnalysisBase<double>
{
    using Base = ci::heat_conduction_2d::SimulationAnalysisBase<double>;
    using Primitive = ci::heat_conduction_2d::PrimitiveAnalysisBase<double>;
    // Throwing makes a call fail the test, and noreturn lets the overrides that return references
    // do without a value.
    [[noreturn]] static void unused() { throw std::logic_error("the analysis was used"); }
    void init(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>&,
              const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>&,
              const boost::shared_ptr<Base>&) override
    {
        unused();
    }
    std::size_t computeUsedMemory() const override { unused(); }
    int getNumBoundaryAnalysis() const override { unused(); }
    const Primitive& getGlobalAnalysisBase() const override { unused(); }
    const Primitive& getBoundaryAnalysisBase(int) const override { unused(); }
    const Primitive& getMaskedBoundaryAnalysisBase(int, unsigned) const override { unused(); }
    void getMaskedBoundaryAnalysisMasks(int, std::vector<unsigned>&) const override { unused(); }
    const Primitive& getAdiabaticAnalysisBase() const override { unused(); }
    double computeRadiativeRMS() const override { unused(); }
};

inline ci::heat_conduction_2d::SimulationAnalysisBase<double>& noAnalysis()
{
    static UnusedAnalysis analysis;
    return analysis;
}

// A tetrahedron lists faces, not nodes: corner k is the first node of face k. This needs four
// faces that lead with different nodes, as in refined meshes; a box of the boundary mesh has no
// such order.
inline V3 corner(const SimulationMesh& mesh, const SimulationMesh::volume_t& volume, int k)
{
    return mesh.positions[static_cast<std::size_t>(
        mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(k)])]
            .node_indices[0])];
}

// A sixth of the triple product, positive if corner 3 lies where the right-hand normal of corners
// 0, 1, 2 points. The unit corner tetrahedron gives 1/6, and -1/6 with two corners swapped.
inline double signedTetVolume(const SimulationMesh& mesh, const SimulationMesh::volume_t& volume)
{
    const V3 p0 = corner(mesh, volume, 0);
    return (corner(mesh, volume, 1) - p0)
               .cross(corner(mesh, volume, 2) - p0)
               .dot(corner(mesh, volume, 3) - p0) /
           6.0;
}

// Tetrahedron volume summed per source volume.
inline std::map<int, double> volumesBySource(const SimulationMesh& mesh)
{
    // The volumes are signed, so an inverted tetrahedron lowers its sum.
    std::map<int, double> sums;
    for (const auto& volume : mesh.volumes)
        sums[volume.data.original_volume_id] += signedTetVolume(mesh, volume);
    return sums;
}

inline int countNonPositive(const SimulationMesh& mesh)
{
    // Written as not greater than zero so that a NaN volume counts too.
    return static_cast<int>(std::count_if(mesh.volumes.begin(), mesh.volumes.end(),
                                          [&](const auto& v) { return !(signedTetVolume(mesh, v) > 0.0); }));
}

// The faces of one source volume's tetrahedra whose three corners lie in the
// plane z = h, as ordered node triples.
inline std::set<std::array<int, 3>> facesInPlane(const SimulationMesh& mesh, int source, double h)
{
    std::set<std::array<int, 3>> faces;
    for (const auto& volume : mesh.volumes)
    {
        if (volume.data.original_volume_id != source)
            continue;
        for (const int t : volume.indices)
        {
            const auto& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
            if (std::all_of(n.begin(), n.end(),
                            [&](int i)
                            { return std::abs(mesh.positions[static_cast<std::size_t>(i)].z - h) < 1e-12; }))
            {
                // Rotated so that the smallest node leads.
                std::array<int, 3> f{n[0], n[1], n[2]};
                // Rotation keeps the winding: 7, 2, 5 becomes 2, 5, 7, while its mirror 7, 5, 2
                // becomes 2, 7, 5.
                std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
                faces.insert(f);
            }
        }
    }
    return faces;
}

// The same face seen from the other side. The leading node stays, so the result can be looked up
// among the triples of facesInPlane().
inline std::array<int, 3> reversed(const std::array<int, 3>& f)
{
    return {f[0], f[2], f[1]};
}

} // namespace ci::test3d
