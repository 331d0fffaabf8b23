#pragma once

// The boundary morphology of the 3D boundary mesh: elements are mesh
// triangles (by index), two triangles are in contact at every node they
// share, and the ids are the triangles' boundary ids. The full computation
// (connectedBoundaries) meets every contact from both of its triangles and so
// counts it twice; the incremental update lists the same contacts, so that
// the tables after any sequence of edits equal a fresh full computation.

#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"
#include "geometry/graph_extrusion/Mesh.h"
#include "heat_conduction_3d/MeshTypes.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ci::geometry
{

// Empties `table`, then for every triangle t with id a (not -1, not in
// `excluded`), every node of t and every other triangle u at that node with id
// g (not -1, not a, not excluded) adds 1 to cells [a][g] and [g][a]; rows grow
// with zeros as needed. Needs the mesh's node records.
template <class Position, class TriangleData, class VolumeData>
void connectedBoundaries(const Mesh<Position, TriangleData, VolumeData>& mesh,
                         const std::vector<int>& excluded, std::vector<std::vector<int>>& table)
{
    table.clear();
    const auto skipped = [&excluded](int id)
    { return id == -1 || std::find(excluded.begin(), excluded.end(), id) != excluded.end(); };
    const auto grow = [&table](int i, int j)
    {
        const auto row = static_cast<std::size_t>(i);
        if (table.size() <= row)
            table.resize(row + 1);
        if (table[row].size() <= static_cast<std::size_t>(j))
            table[row].resize(static_cast<std::size_t>(j) + 1, 0);
    };
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const int a = mesh.triangles[t].data.boundary_id;
        if (a < 0 || skipped(a))
            continue;
        for (const int node : mesh.triangles[t].node_indices)
        {
            if (node < 0 || static_cast<std::size_t>(node) >= mesh.nodes.size())
                continue;
            for (const int u : mesh.nodes[static_cast<std::size_t>(node)].triangle_indices)
            {
                if (u < 0 || static_cast<std::size_t>(u) == t ||
                    static_cast<std::size_t>(u) >= mesh.triangles.size())
                    continue;
                const int g = mesh.triangles[static_cast<std::size_t>(u)].data.boundary_id;
                if (g < 0 || g == a || skipped(g))
                    continue;
                grow(a, g);
                grow(g, a);
                ++table[static_cast<std::size_t>(a)][static_cast<std::size_t>(g)];
                ++table[static_cast<std::size_t>(g)][static_cast<std::size_t>(a)];
            }
        }
    }
}

class BoundaryGraphExtrusionMorphology final : public Graph2DBoundaryMorphologyBase
{
public:
    using Mesh = ci::heat_conduction_3d::BoundaryMesh;

    // Shares the mesh; a null mesh is refused with std::invalid_argument.
    explicit BoundaryGraphExtrusionMorphology(const boost::shared_ptr<Mesh>& mesh);
    ~BoundaryGraphExtrusionMorphology() = default;

    // The assigned ids of the other triangles at each node of the triangle,
    // one entry per shared node; empty for an index outside the mesh.
    void getNeighboursID(int triangle, std::vector<int>& out) const override;
    bool validate() override;

private:
    boost::shared_ptr<Mesh> m_mesh;
};

} // namespace ci::geometry
