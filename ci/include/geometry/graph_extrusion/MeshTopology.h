#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"
#include "geometry/graph_extrusion/NodeSetIndex.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// Items per chunk of the parallel passes: nodes, and triangles.
constexpr std::size_t kNodeGrain = 1024;
constexpr std::size_t kTriangleGrain = 8192;

// Every triangle's nodes in one list, so that the passes over a node's
// triangles read one array instead of a list per triangle: those of
// triangle t are at(from[t]) to at(from[t + 1] - 1), and side i of triangle t
// is side number from[t] + i.
struct TriangleCorners
{
    template <class TriangleData>
    explicit TriangleCorners(const std::vector<MeshTriangle<TriangleData>>& triangles)
    {
        from.reserve(triangles.size() + 1);
        corners.reserve(3 * triangles.size());
        from.push_back(0);
        for (const MeshTriangle<TriangleData>& triangle : triangles)
        {
            corners.insert(corners.end(), triangle.node_indices.begin(), triangle.node_indices.end());
            from.push_back(corners.size());
        }
    }

    std::size_t sides(std::size_t t) const { return from[t + 1] - from[t]; }
    // Node i of triangle t.
    int node(std::size_t t, std::size_t i) const { return corners[from[t] + i]; }

    std::vector<std::size_t> from;
    std::vector<int> corners;
};

// Calls visit(t) once for each triangle of a node's ascending triangle list
// (a triangle that uses the node twice is listed twice).
template <class Visit> void forEachDistinct(const std::vector<int>& triangleList, const Visit& visit)
{
    int previous = -1;
    for (const int t : triangleList)
        if (t != previous)
        {
            previous = t;
            visit(t);
        }
}

// Calls body(worker, begin, end) over [0, count) in parallel chunks, with
// one scratch list per participant.
template <class Scratch, class Body>
void forEachChunkWithScratch(std::size_t count, std::size_t grain, const Body& body)
{
    std::vector<Scratch> scratch(numeric::chunkWorkers(count, grain));
    numeric::forEachChunk(count, grain,
                          [&](unsigned worker, std::size_t begin, std::size_t end)
                          { body(scratch[worker], begin, end); });
}

// The nodes with their triangle and edge lists and every triangle's
// edge_indices; the edge records too when `edges` is given. Edges are
// numbered by first use, in triangle and side order, and take the direction
// of the first triangle that used them. Every list is counted before it is
// filled, so each is allocated once at its final length. The sides of an
// edge are matched at its lower node, node by node in parallel; every
// parallel pass writes only what its node or triangle owns, so the result
// does not depend on the threads.
template <class TriangleData>
void buildNodesAndEdges(std::vector<MeshTriangle<TriangleData>>& triangles, const TriangleCorners& corners,
                        std::vector<MeshNode>& nodes, std::vector<MeshEdge>* edges)
{
    nodes.clear();
    if (edges != nullptr)
        edges->clear();
    const std::size_t count = triangles.size();
    const std::vector<std::size_t>& sideFrom = corners.from;
    // The node list ends at the largest node index used.
    {
        std::vector<int> uses;
        for (const int node : corners.corners)
        {
            if (static_cast<std::size_t>(node) >= uses.size())
                uses.resize(static_cast<std::size_t>(node) + 1, 0);
            ++uses[static_cast<std::size_t>(node)];
        }
        nodes.resize(uses.size());
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n].triangle_indices.reserve(static_cast<std::size_t>(uses[n]));
    }
    for (std::size_t t = 0; t < count; ++t)
        for (std::size_t i = 0; i < corners.sides(t); ++i)
            nodes[static_cast<std::size_t>(corners.node(t, i))].triangle_indices.push_back(
                static_cast<int>(t));

    // The first side of every side's edge, found among the triangles of the
    // edge's lower node.
    std::vector<std::size_t> firstSide(sideFrom[count]);
    forEachChunkWithScratch<std::vector<std::pair<int, std::size_t>>>(
        nodes.size(), kNodeGrain,
        [&](std::vector<std::pair<int, std::size_t>>& around, std::size_t begin, std::size_t end)
        {
            for (std::size_t a = begin; a < end; ++a)
            {
                around.clear();
                forEachDistinct(nodes[a].triangle_indices,
                                [&](int t)
                                {
                                    const std::size_t ti = static_cast<std::size_t>(t);
                                    const std::size_t k = corners.sides(ti);
                                    for (std::size_t i = 0; i < k; ++i)
                                    {
                                        const int p = corners.node(ti, i);
                                        const int q = corners.node(ti, (i + 1) % k);
                                        if (static_cast<std::size_t>(std::min(p, q)) == a)
                                            around.emplace_back(std::max(p, q),
                                                                sideFrom[static_cast<std::size_t>(t)] + i);
                                    }
                                });
                std::sort(around.begin(), around.end());
                for (std::size_t i = 0; i < around.size(); ++i)
                {
                    const bool starts = i == 0 || around[i].first != around[i - 1].first;
                    firstSide[around[i].second] = starts ? around[i].second : firstSide[around[i - 1].second];
                }
            }
        });

    // Edges numbered in the order of their first sides, with those sides'
    // ends.
    std::vector<int> edgeOfFirstSide(firstSide.size(), -1);
    std::vector<std::pair<int, int>> ends;
    for (std::size_t t = 0; t < count; ++t)
    {
        const std::size_t k = corners.sides(t);
        for (std::size_t i = 0; i < k; ++i)
        {
            const std::size_t s = sideFrom[t] + i;
            if (firstSide[s] == s)
            {
                edgeOfFirstSide[s] = static_cast<int>(ends.size());
                ends.emplace_back(corners.node(t, i), corners.node(t, (i + 1) % k));
            }
        }
    }
    numeric::forEachChunk(count, kTriangleGrain,
                          [&](unsigned, std::size_t begin, std::size_t end)
                          {
                              for (std::size_t t = begin; t < end; ++t)
                              {
                                  MeshTriangle<TriangleData>& triangle = triangles[t];
                                  triangle.volume_indices.clear();
                                  const std::size_t k = triangle.node_indices.size();
                                  triangle.edge_indices.resize(k);
                                  for (std::size_t i = 0; i < k; ++i)
                                      triangle.edge_indices[i] = edgeOfFirstSide[firstSide[sideFrom[t] + i]];
                              }
                          });

    {
        std::vector<int> edgesAtNode(nodes.size(), 0);
        for (const std::pair<int, int>& end : ends)
        {
            ++edgesAtNode[static_cast<std::size_t>(end.first)];
            ++edgesAtNode[static_cast<std::size_t>(end.second)];
        }
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n].edge_indices.reserve(static_cast<std::size_t>(edgesAtNode[n]));
        for (std::size_t e = 0; e < ends.size(); ++e)
        {
            nodes[static_cast<std::size_t>(ends[e].first)].edge_indices.push_back(static_cast<int>(e));
            nodes[static_cast<std::size_t>(ends[e].second)].edge_indices.push_back(static_cast<int>(e));
        }
    }

    if (edges == nullptr)
        return;
    std::vector<int> sides(ends.size(), 0);
    for (const MeshTriangle<TriangleData>& triangle : triangles)
        for (const int e : triangle.edge_indices)
            ++sides[static_cast<std::size_t>(e)];
    edges->resize(ends.size());
    for (std::size_t e = 0; e < ends.size(); ++e)
    {
        MeshEdge& edge = (*edges)[e];
        edge.node_1 = ends[e].first;
        edge.node_2 = ends[e].second;
        edge.triangles.reserve(static_cast<std::size_t>(sides[e]));
        edge.triangles_orientation.reserve(static_cast<std::size_t>(sides[e]));
    }
    for (std::size_t t = 0; t < count; ++t)
    {
        const MeshTriangle<TriangleData>& triangle = triangles[t];
        const std::size_t k = triangle.node_indices.size();
        for (std::size_t i = 0; i < k; ++i)
        {
            const int e = triangle.edge_indices[i];
            (*edges)[static_cast<std::size_t>(e)].addTriangle(
                static_cast<int>(t), triangle.node_indices[i] == ends[static_cast<std::size_t>(e)].first);
        }
    }
}

// The triangle-to-volume links and each node's distinct volumes, on nodes
// and triangles built by buildNodesAndEdges.
template <class TriangleData, class VolumeData>
void linkVolumes(const std::vector<MeshVolume<VolumeData>>& volumes,
                 std::vector<MeshTriangle<TriangleData>>& triangles, const TriangleCorners& corners,
                 std::vector<MeshNode>& nodes)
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
    const auto listedBy = [&](std::size_t t, std::vector<int>& list)
    { list.assign(listed.begin() + listedFrom[t], listed.begin() + listedFrom[t + 1]); };

    // Coincident faces: a triangle over the same three nodes as an earlier
    // one (each listed by its own volume) shares its volume list, so that an
    // interface face knows the volumes on both sides. The first triangle of
    // each node set collects, in index order, the volume of every later one
    // listed once, and each later one takes the list as it stands then.
    // Triangles are matched at their lowest node, node by node in parallel.
    std::vector<int> first(count);
    struct Face
    {
        std::array<int, 2> upper;
        int triangle;
        bool operator<(const Face& other) const
        {
            return upper != other.upper ? upper < other.upper : triangle < other.triangle;
        }
    };
    forEachChunkWithScratch<std::vector<Face>>(
        nodes.size(), kNodeGrain,
        [&](std::vector<Face>& around, std::size_t begin, std::size_t end)
        {
            for (std::size_t a = begin; a < end; ++a)
            {
                around.clear();
                forEachDistinct(nodes[a].triangle_indices,
                                [&](int t)
                                {
                                    const std::size_t ti = static_cast<std::size_t>(t);
                                    if (corners.sides(ti) != 3)
                                        return;
                                    const NodeTripleIndex::Key key = NodeTripleIndex::key(
                                        corners.node(ti, 0), corners.node(ti, 1), corners.node(ti, 2));
                                    if (static_cast<std::size_t>(key[0]) == a)
                                        around.push_back({{key[1], key[2]}, t});
                                });
                std::sort(around.begin(), around.end());
                for (std::size_t i = 0; i < around.size();)
                {
                    std::size_t j = i + 1;
                    while (j < around.size() && around[j].upper == around[i].upper)
                        ++j;
                    const std::size_t f = static_cast<std::size_t>(around[i].triangle);
                    std::size_t finalSize = static_cast<std::size_t>(listedCount(f));
                    for (std::size_t m = i + 1; m < j; ++m)
                        if (listedCount(static_cast<std::size_t>(around[m].triangle)) == 1)
                            ++finalSize;
                    std::vector<int>& collected = triangles[f].volume_indices;
                    collected.reserve(finalSize);
                    listedBy(f, collected);
                    first[f] = static_cast<int>(f);
                    for (std::size_t m = i + 1; m < j; ++m)
                    {
                        const std::size_t t = static_cast<std::size_t>(around[m].triangle);
                        first[t] = static_cast<int>(f);
                        if (listedCount(t) == 1)
                            collected.push_back(listed[static_cast<std::size_t>(listedFrom[t])]);
                        triangles[t].volume_indices = collected;
                    }
                    i = j;
                }
            }
        });
    numeric::forEachChunk(count, kTriangleGrain,
                          [&](unsigned, std::size_t begin, std::size_t end)
                          {
                              for (std::size_t t = begin; t < end; ++t)
                                  if (corners.sides(t) != 3)
                                  {
                                      first[t] = static_cast<int>(t);
                                      listedBy(t, triangles[t].volume_indices);
                                  }
                          });

    // Each node's distinct volumes, ascending: those listing a triangle at
    // the node that is the first of its node set or listed once (the lists
    // of coincident faces together hold just these).
    forEachChunkWithScratch<std::vector<int>>(
        nodes.size(), kNodeGrain,
        [&](std::vector<int>& found, std::size_t begin, std::size_t end)
        {
            for (std::size_t n = begin; n < end; ++n)
            {
                found.clear();
                forEachDistinct(nodes[n].triangle_indices,
                                [&](int t)
                                {
                                    const std::size_t ti = static_cast<std::size_t>(t);
                                    if (first[ti] == t || listedCount(ti) == 1)
                                        found.insert(found.end(), listed.begin() + listedFrom[ti],
                                                     listed.begin() + listedFrom[ti + 1]);
                                });
                std::sort(found.begin(), found.end());
                found.erase(std::unique(found.begin(), found.end()), found.end());
                nodes[n].volume_indices.assign(found.begin(), found.end());
            }
        });
}

} // namespace mesh_detail

template <class TriangleData>
void initMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::buildNodesAndEdges(triangles, mesh_detail::TriangleCorners(triangles), nodes, &edges);
}

template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    const mesh_detail::TriangleCorners corners(triangles);
    mesh_detail::buildNodesAndEdges(triangles, corners, nodes, &edges);
    mesh_detail::linkVolumes(volumes, triangles, corners, nodes);
}

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::release(edges);
    const mesh_detail::TriangleCorners corners(triangles);
    mesh_detail::buildNodesAndEdges(triangles, corners, nodes, static_cast<std::vector<MeshEdge>*>(nullptr));
    mesh_detail::linkVolumes(volumes, triangles, corners, nodes);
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
