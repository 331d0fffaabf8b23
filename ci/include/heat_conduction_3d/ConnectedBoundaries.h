#pragma once

// Which boundary conditions touch each other on a 3D boundary mesh: two
// touch when a triangle of one shares a vertex with a triangle of the other.

#include "geometry/graph_extrusion/Mesh.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace ci::heat_conduction_3d
{

// Entry b of `table` lists every other boundary whose triangles share a vertex
// with a triangle of boundary b; boundaries flagged in `excluded` and -1 take
// no part.
template <class Position, class Triangle, class Volume>
void connectedBoundaries(const boost::shared_ptr<ci::geometry::Mesh<Position, Triangle, Volume>>& mesh,
                         const std::vector<bool>& excluded, std::vector<std::set<int>>& table)
{
    table.clear();
    if (!mesh)
        return;
    const auto isExcluded = [&excluded](int id)
    {
        return id >= 0 && static_cast<std::size_t>(id) < excluded.size() &&
               excluded[static_cast<std::size_t>(id)];
    };
    // The triangles at each vertex.
    std::vector<std::vector<int>> atVertex(mesh->positions.size());
    for (std::size_t t = 0; t < mesh->triangles.size(); ++t)
        for (const int v : mesh->triangles[t].node_indices)
            if (v >= 0 && static_cast<std::size_t>(v) < atVertex.size())
                atVertex[static_cast<std::size_t>(v)].push_back(static_cast<int>(t));
    const auto grow = [&table](int id)
    {
        if (table.size() < static_cast<std::size_t>(id) + 1)
            table.resize(static_cast<std::size_t>(id) + 1);
    };
    for (std::size_t t = 0; t < mesh->triangles.size(); ++t)
    {
        const int e = mesh->triangles[t].data.boundary_id;
        if (e < 0 || isExcluded(e))
            continue;
        grow(e);
        for (const int v : mesh->triangles[t].node_indices)
        {
            if (v < 0 || static_cast<std::size_t>(v) >= atVertex.size())
                continue;
            for (const int u : atVertex[static_cast<std::size_t>(v)])
            {
                const int f = mesh->triangles[static_cast<std::size_t>(u)].data.boundary_id;
                if (static_cast<std::size_t>(u) == t || f < 0 || f == e || isExcluded(f))
                    continue;
                table[static_cast<std::size_t>(e)].insert(f);
                grow(f);
                table[static_cast<std::size_t>(f)].insert(e);
            }
        }
    }
}

} // namespace ci::heat_conduction_3d
