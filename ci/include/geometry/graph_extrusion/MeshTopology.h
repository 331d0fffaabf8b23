#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ci::geometry
{

namespace mesh_detail
{

// An undirected node pair keyed by the direction it was created with.
inline std::uint64_t edgeKey(int a, int b)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

template <class T> void release(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}

} // namespace mesh_detail

template <class TriangleData>
void initMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    edges.clear();
    nodes.clear();
    // Hashed, not ordered: edges are numbered by first use, so the lookup
    // order does not show in the result.
    std::unordered_map<std::uint64_t, int> edgeOfPair;
    edgeOfPair.reserve(triangles.size() * 2);
    edges.reserve(triangles.size() * 3 / 2 + 3);

    const auto findEdge = [&edgeOfPair](int a, int b) {
        auto it = edgeOfPair.find(mesh_detail::edgeKey(a, b));
        if (it == edgeOfPair.end())
            it = edgeOfPair.find(mesh_detail::edgeKey(b, a));
        return it == edgeOfPair.end() ? -1 : it->second;
    };

    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        MeshTriangle<TriangleData>& triangle = triangles[t];
        const int ti = static_cast<int>(t);
        triangle.volume_indices.clear();
        for (const int n : triangle.node_indices)
        {
            if (static_cast<std::size_t>(n) >= nodes.size())
                nodes.resize(static_cast<std::size_t>(n) + 1);
            nodes[n].triangle_indices.push_back(ti);
        }
        const std::size_t k = triangle.node_indices.size();
        triangle.edge_indices.resize(k, -1);
        for (std::size_t i = 0; i < k; ++i)
        {
            const int a = triangle.node_indices[i];
            const int b = triangle.node_indices[(i + 1) % k];
            int e = findEdge(a, b);
            if (e >= 0)
            {
                edges[e].addTriangle(ti, a == edges[e].node_1);
            }
            else
            {
                e = static_cast<int>(edges.size());
                edges.emplace_back();
                MeshEdge& edge = edges.back();
                edge.node_1 = a;
                edge.node_2 = b;
                edge.addTriangle(ti, true);
                edgeOfPair.emplace(mesh_detail::edgeKey(a, b), e);
                nodes[a].edge_indices.push_back(e);
                nodes[b].edge_indices.push_back(e);
            }
            triangle.edge_indices[i] = e;
        }
    }
}

template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    initMeshTopology(triangles, edges, nodes);
    for (std::size_t v = 0; v < volumes.size(); ++v)
        for (const int t : volumes[v].indices)
            triangles[t].volume_indices.push_back(static_cast<int>(v));

    // Coincident faces: a triangle over the same three nodes as an earlier
    // one (each listed by its own volume) shares its volume list, so that an
    // interface face knows the volumes on both sides.
    std::vector<bool> visited(triangles.size(), false);
    std::vector<int> neighbours;
    for (std::size_t i = 0; i < triangles.size(); ++i)
    {
        if (visited[i])
            continue;
        visited[i] = true;
        // One entry per (node occurrence, listed triangle); a run of length 3
        // is a triangle listed by three of i's node occurrences.
        neighbours.clear();
        for (const int n : triangles[i].node_indices)
            neighbours.insert(neighbours.end(), nodes[n].triangle_indices.begin(), nodes[n].triangle_indices.end());
        std::sort(neighbours.begin(), neighbours.end());
        for (std::size_t first = 0; first < neighbours.size();)
        {
            std::size_t last = first + 1;
            while (last < neighbours.size() && neighbours[last] == neighbours[first])
                ++last;
            const int g = neighbours[first];
            if (last - first == 3 && !visited[g])
            {
                visited[g] = true;
                std::vector<int>& own = triangles[i].volume_indices;
                std::vector<int>& other = triangles[g].volume_indices;
                if (other.size() == 1)
                    own.push_back(other.front());
                other = own;
            }
            first = last;
        }
    }

    std::vector<int> found;
    for (MeshNode& node : nodes)
    {
        found.clear();
        for (const int t : node.triangle_indices)
            found.insert(found.end(), triangles[t].volume_indices.begin(), triangles[t].volume_indices.end());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        node.volume_indices.insert(node.volume_indices.end(), found.begin(), found.end());
    }
}

template <class TriangleData>
void cleanupMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                         std::vector<MeshNode>& nodes, bool keepVolumeIndices)
{
    for (MeshTriangle<TriangleData>& triangle : triangles)
    {
        mesh_detail::release(triangle.edge_indices);
        if (!keepVolumeIndices)
            mesh_detail::release(triangle.volume_indices);
    }
    mesh_detail::release(edges);
    mesh_detail::release(nodes);
}

} // namespace ci::geometry
