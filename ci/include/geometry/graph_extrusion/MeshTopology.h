#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"
#include "geometry/graph_extrusion/NodeSetIndex.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace mesh_detail
{

template <class T> void release(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}

// The nodes with their triangle and edge lists and every triangle's
// edge_indices; the edge records too when `edges` is given. Edges are
// numbered by first use, in triangle and side order, and take the direction
// of the first triangle that used them. Every list is counted before it is
// filled, so each is allocated once at its final length.
template <class TriangleData>
void buildNodesAndEdges(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes,
                        std::vector<MeshEdge>* edges)
{
    nodes.clear();
    if (edges != nullptr)
        edges->clear();
    // The node list ends at the largest node index used.
    {
        std::vector<int> uses;
        for (const MeshTriangle<TriangleData>& triangle : triangles)
            for (const int n : triangle.node_indices)
            {
                if (static_cast<std::size_t>(n) >= uses.size())
                    uses.resize(static_cast<std::size_t>(n) + 1, 0);
                ++uses[static_cast<std::size_t>(n)];
            }
        nodes.resize(uses.size());
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n].triangle_indices.reserve(static_cast<std::size_t>(uses[n]));
    }

    // The ends of each edge in its first triangle's direction, and how many
    // triangle sides lie on it.
    std::vector<std::pair<int, int>> ends;
    std::vector<int> sides;
    ends.reserve(triangles.size() * 3 / 2);
    sides.reserve(triangles.size() * 3 / 2);
    NodePairIndex edgeOfSide(triangles.size() / 2);
    constexpr std::size_t ahead = 8;
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        if (t + ahead < triangles.size())
        {
            const std::vector<int>& later = triangles[t + ahead].node_indices;
            for (std::size_t i = 0; i < later.size(); ++i)
            {
                edgeOfSide.prefetch(NodePairIndex::key(later[i], later[(i + 1) % later.size()]));
                __builtin_prefetch(&nodes[static_cast<std::size_t>(later[i])]);
            }
        }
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
            const int fresh = static_cast<int>(ends.size());
            const int e = edgeOfSide.findOrInsert(NodePairIndex::key(a, b), fresh);
            if (e == fresh)
            {
                ends.emplace_back(a, b);
                sides.push_back(0);
            }
            ++sides[e];
            triangle.edge_indices[i] = e;
        }
    }

    {
        std::vector<int> edgesAtNode(nodes.size(), 0);
        for (const std::pair<int, int>& end : ends)
        {
            ++edgesAtNode[end.first];
            ++edgesAtNode[end.second];
        }
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n].edge_indices.reserve(static_cast<std::size_t>(edgesAtNode[n]));
        for (std::size_t e = 0; e < ends.size(); ++e)
        {
            nodes[ends[e].first].edge_indices.push_back(static_cast<int>(e));
            nodes[ends[e].second].edge_indices.push_back(static_cast<int>(e));
        }
    }

    if (edges == nullptr)
        return;
    edges->resize(ends.size());
    for (std::size_t e = 0; e < ends.size(); ++e)
    {
        MeshEdge& edge = (*edges)[e];
        edge.node_1 = ends[e].first;
        edge.node_2 = ends[e].second;
        edge.triangles.reserve(static_cast<std::size_t>(sides[e]));
        edge.triangles_orientation.reserve(static_cast<std::size_t>(sides[e]));
    }
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const MeshTriangle<TriangleData>& triangle = triangles[t];
        const std::size_t k = triangle.node_indices.size();
        for (std::size_t i = 0; i < k; ++i)
        {
            const int e = triangle.edge_indices[i];
            (*edges)[e].addTriangle(static_cast<int>(t), triangle.node_indices[i] == ends[e].first);
        }
    }
}

// The triangle-to-volume links and each node's distinct volumes, on nodes
// and triangles built by buildNodesAndEdges.
template <class TriangleData, class VolumeData>
void linkVolumes(const std::vector<MeshVolume<VolumeData>>& volumes,
                 std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes)
{
    // The volumes listing each triangle, flat: those of triangle t start at
    // listedFrom[t].
    const std::size_t count = triangles.size();
    std::vector<int> listedFrom(count + 1, 0);
    for (const MeshVolume<VolumeData>& volume : volumes)
        for (const int t : volume.indices)
            ++listedFrom[static_cast<std::size_t>(t) + 1];
    for (std::size_t t = 0; t < count; ++t)
        listedFrom[t + 1] += listedFrom[t];
    std::vector<int> listed(static_cast<std::size_t>(listedFrom[count]));
    {
        std::vector<int> next(listedFrom.begin(), listedFrom.end() - 1);
        for (std::size_t v = 0; v < volumes.size(); ++v)
            for (const int t : volumes[v].indices)
                listed[static_cast<std::size_t>(next[static_cast<std::size_t>(t)]++)] = static_cast<int>(v);
    }
    const auto listedCount = [&](std::size_t t) { return listedFrom[t + 1] - listedFrom[t]; };

    // Coincident faces: a triangle over the same three nodes as an earlier
    // one (each listed by its own volume) shares its volume list, so that an
    // interface face knows the volumes on both sides. The first triangle of
    // each node set collects, in index order, the volume of every later one
    // listed once, and each later one takes the list as it stands then.
    std::vector<int> first(count);
    std::vector<int> finalSize(count, 0);
    {
        NodeTripleIndex firstOfNodes(count);
        constexpr std::size_t ahead = 8;
        for (std::size_t t = 0; t < count; ++t)
        {
            if (t + ahead < count)
            {
                const std::vector<int>& later = triangles[t + ahead].node_indices;
                if (later.size() == 3)
                    firstOfNodes.prefetch(NodeTripleIndex::key(later[0], later[1], later[2]));
            }
            const std::vector<int>& n = triangles[t].node_indices;
            first[t] = n.size() == 3 ? firstOfNodes.findOrInsert(NodeTripleIndex::key(n[0], n[1], n[2]),
                                                                 static_cast<int>(t))
                                     : static_cast<int>(t);
            finalSize[t] = listedCount(t);
            const std::size_t f = static_cast<std::size_t>(first[t]);
            if (f != t && listedCount(t) == 1)
                ++finalSize[f];
        }
    }
    // A later face reads the list of its first one, far away in memory:
    // that face's record is loaded ahead, then the list it points to.
    constexpr std::size_t recordAhead = 16;
    constexpr std::size_t listAhead = 8;
    for (std::size_t t = 0; t < count; ++t)
    {
        if (t + recordAhead < count)
            __builtin_prefetch(&triangles[static_cast<std::size_t>(first[t + recordAhead])]);
        if (t + listAhead < count)
            __builtin_prefetch(
                triangles[static_cast<std::size_t>(first[t + listAhead])].volume_indices.data());
        std::vector<int>& own = triangles[t].volume_indices;
        const std::size_t f = static_cast<std::size_t>(first[t]);
        if (f == t)
        {
            own.reserve(static_cast<std::size_t>(finalSize[t]));
            own.assign(listed.begin() + listedFrom[t], listed.begin() + listedFrom[t + 1]);
            continue;
        }
        std::vector<int>& collected = triangles[f].volume_indices;
        if (listedCount(t) == 1)
            collected.push_back(listed[static_cast<std::size_t>(listedFrom[t])]);
        own = collected;
    }

    // Each node's distinct volumes, ascending. The lists of coincident faces
    // together hold the volumes listing the first face of their node set or
    // a later one listed once; those are visited volume by volume, which
    // reads the faces in the order the volumes list them.
    const auto forEachNodeVolume = [&](auto&& take)
    {
        for (std::size_t v = 0; v < volumes.size(); ++v)
            for (const int t : volumes[v].indices)
            {
                const std::size_t ti = static_cast<std::size_t>(t);
                if (first[ti] == t || listedCount(ti) == 1)
                    for (const int n : triangles[ti].node_indices)
                        take(static_cast<std::size_t>(n), static_cast<int>(v));
            }
    };
    std::vector<int> lastVolume(nodes.size(), -1);
    std::vector<int> volumesAtNode(nodes.size(), 0);
    forEachNodeVolume(
        [&](std::size_t n, int v)
        {
            if (lastVolume[n] != v)
            {
                lastVolume[n] = v;
                ++volumesAtNode[n];
            }
        });
    for (std::size_t n = 0; n < nodes.size(); ++n)
    {
        nodes[n].volume_indices.clear();
        nodes[n].volume_indices.reserve(static_cast<std::size_t>(volumesAtNode[n]));
    }
    std::fill(lastVolume.begin(), lastVolume.end(), -1);
    forEachNodeVolume(
        [&](std::size_t n, int v)
        {
            if (lastVolume[n] != v)
            {
                lastVolume[n] = v;
                nodes[n].volume_indices.push_back(v);
            }
        });
}

} // namespace mesh_detail

template <class TriangleData>
void initMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges);
}

template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges);
    mesh_detail::linkVolumes(volumes, triangles, nodes);
}

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::release(edges);
    mesh_detail::buildNodesAndEdges(triangles, nodes, static_cast<std::vector<MeshEdge>*>(nullptr));
    mesh_detail::linkVolumes(volumes, triangles, nodes);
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
