#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace mesh_detail
{

// The unread part of an ascending index list.
struct SortedRun
{
    const int* first;
    const int* last;
};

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
    // The node list ends at the largest node index used; sized once, each
    // node's triangle list reserved at its final length.
    int largest = -1;
    for (const MeshTriangle<TriangleData>& triangle : triangles)
        for (const int n : triangle.node_indices)
            largest = std::max(largest, n);
    nodes.resize(static_cast<std::size_t>(largest + 1));
    {
        std::vector<int> uses(nodes.size(), 0);
        for (const MeshTriangle<TriangleData>& triangle : triangles)
            for (const int n : triangle.node_indices)
                ++uses[n];
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n].triangle_indices.reserve(static_cast<std::size_t>(uses[n]));
    }

    // An edge is found through the shorter edge list of its two end nodes
    // rather than through a map of node pairs: at most one edge joins two
    // nodes and edges are numbered by first use, so the result is the same.
    // The end nodes are read from a compact copy of the edges' ends.
    std::vector<std::pair<int, int>> ends;
    ends.reserve(triangles.size() * 3 / 2);
    const auto findEdge = [&ends, &nodes](int a, int b) {
        const std::vector<int>& ofA = nodes[a].edge_indices;
        const std::vector<int>& ofB = nodes[b].edge_indices;
        const std::vector<int>& shorter = ofA.size() <= ofB.size() ? ofA : ofB;
        for (const int e : shorter)
        {
            const std::pair<int, int>& end = ends[e];
            if ((end.first == a && end.second == b) || (end.first == b && end.second == a))
                return e;
        }
        return -1;
    };

    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        MeshTriangle<TriangleData>& triangle = triangles[t];
        const int ti = static_cast<int>(t);
        triangle.volume_indices.clear();
        for (const int n : triangle.node_indices)
            nodes[n].triangle_indices.push_back(ti);
        const std::size_t k = triangle.node_indices.size();
        triangle.edge_indices.resize(k, -1);
        for (std::size_t i = 0; i < k; ++i)
        {
            const int a = triangle.node_indices[i];
            const int b = triangle.node_indices[(i + 1) % k];
            int e = findEdge(a, b);
            if (e >= 0)
            {
                edges[e].addTriangle(ti, a == ends[e].first);
            }
            else
            {
                e = static_cast<int>(edges.size());
                edges.emplace_back();
                MeshEdge& edge = edges.back();
                edge.node_1 = a;
                edge.node_2 = b;
                // A closed surface gives most edges two triangles.
                edge.triangles.reserve(2);
                edge.triangles_orientation.reserve(2);
                edge.addTriangle(ti, true);
                ends.emplace_back(a, b);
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
    // interface face knows the volumes on both sides. A neighbour g counts
    // once per occurrence in the triangle lists of i's nodes; those lists are
    // ascending, so a merge visits every g in ascending order with its count.
    std::vector<bool> visited(triangles.size(), false);
    std::vector<mesh_detail::SortedRun> runs;
    for (std::size_t i = 0; i < triangles.size(); ++i)
    {
        if (visited[i])
            continue;
        visited[i] = true;
        // Every triangle before i was visited on its own turn: only later
        // ones can still be matched.
        runs.clear();
        for (const int n : triangles[i].node_indices)
        {
            const std::vector<int>& listed = nodes[n].triangle_indices;
            const int* last = listed.data() + listed.size();
            runs.push_back({std::upper_bound(listed.data(), last, static_cast<int>(i)), last});
        }
        for (;;)
        {
            int g = -1;
            for (const mesh_detail::SortedRun& run : runs)
                if (run.first != run.last && (g < 0 || *run.first < g))
                    g = *run.first;
            if (g < 0)
                break;
            int count = 0;
            for (mesh_detail::SortedRun& run : runs)
                for (; run.first != run.last && *run.first == g; ++run.first)
                    ++count;
            if (count == 3 && !visited[g])
            {
                visited[g] = true;
                std::vector<int>& own = triangles[i].volume_indices;
                std::vector<int>& other = triangles[g].volume_indices;
                if (other.size() == 1)
                    own.push_back(other.front());
                other = own;
            }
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
