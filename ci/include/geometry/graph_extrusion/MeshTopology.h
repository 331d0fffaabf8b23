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

// Lists of every node, counted beforehand, filled through one flat array and
// handed to the node records at the end: each entry is written to the compact
// array at a fill mark small enough for the cache, instead of through the
// node's record to its own list.
class NodeLists
{
public:
    explicit NodeLists(const std::vector<int>& counts) : m_from(counts.size() + 1, 0)
    {
        for (std::size_t n = 0; n < counts.size(); ++n)
            m_from[n + 1] = m_from[n] + counts[n];
        m_next.assign(m_from.begin(), m_from.end() - 1);
        m_values.resize(static_cast<std::size_t>(m_from.back()));
    }

    void add(std::size_t node, int value) { m_values[static_cast<std::size_t>(m_next[node]++)] = value; }

    // Node n's list, sized to its count.
    void copyTo(std::size_t node, std::vector<int>& list) const
    {
        list.assign(m_values.begin() + m_from[node], m_values.begin() + m_from[node + 1]);
    }

private:
    std::vector<int> m_from;
    std::vector<int> m_next;
    std::vector<int> m_values;
};

// Every triangle's nodes in one flat list, those of triangle t from from[t]
// to from[t + 1]: the later passes over the corners read this list instead of
// each triangle's record and its own node list.
struct CornerList
{
    std::vector<int> from;
    std::vector<int> nodes;

    std::size_t count(std::size_t t) const { return static_cast<std::size_t>(from[t + 1] - from[t]); }
    const int* of(std::size_t t) const { return nodes.data() + from[t]; }
};

// The nodes with their triangle and edge lists and every triangle's
// edge_indices; the edge records too when `edges` is given. Edges are
// numbered by first use, in triangle and side order, and take the direction
// of the first triangle that used them. Every list is counted before it is
// filled, so each is allocated once at its final length. `corners` receives
// the triangles' nodes.
template <class TriangleData>
void buildNodesAndEdges(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes,
                        std::vector<MeshEdge>* edges, CornerList& corners)
{
    nodes.clear();
    if (edges != nullptr)
        edges->clear();
    // The node list ends at the largest node index used.
    std::vector<int> uses;
    corners.from.assign(triangles.size() + 1, 0);
    corners.nodes.clear();
    corners.nodes.reserve(3 * triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        for (const int n : triangles[t].node_indices)
        {
            if (static_cast<std::size_t>(n) >= uses.size())
                uses.resize(static_cast<std::size_t>(n) + 1, 0);
            ++uses[static_cast<std::size_t>(n)];
            corners.nodes.push_back(n);
        }
        corners.from[t + 1] = static_cast<int>(corners.nodes.size());
    }
    nodes.resize(uses.size());
    NodeLists trianglesAtNode(uses);
    release(uses);

    // The ends of each edge in its first triangle's direction.
    std::vector<std::pair<int, int>> ends;
    ends.reserve(triangles.size() * 3 / 2);
    NodePairIndex edgeOfSide(triangles.size() / 2);
    constexpr std::size_t ahead = 8;
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        if (t + ahead < triangles.size())
        {
            const int* later = corners.of(t + ahead);
            const std::size_t k = corners.count(t + ahead);
            for (std::size_t i = 0; i < k; ++i)
                edgeOfSide.prefetch(NodePairIndex::key(later[i], later[(i + 1) % k]));
        }
        MeshTriangle<TriangleData>& triangle = triangles[t];
        const int ti = static_cast<int>(t);
        triangle.volume_indices.clear();
        const int* n = corners.of(t);
        const std::size_t k = corners.count(t);
        for (std::size_t i = 0; i < k; ++i)
            trianglesAtNode.add(static_cast<std::size_t>(n[i]), ti);
        triangle.edge_indices.resize(k, -1);
        for (std::size_t i = 0; i < k; ++i)
        {
            const int a = n[i];
            const int b = n[(i + 1) % k];
            const int fresh = static_cast<int>(ends.size());
            const int e = edgeOfSide.findOrInsert(NodePairIndex::key(a, b), fresh);
            if (e == fresh)
                ends.emplace_back(a, b);
            triangle.edge_indices[i] = e;
        }
    }

    {
        std::vector<int> edgesAtNode(nodes.size(), 0);
        for (const std::pair<int, int>& end : ends)
        {
            ++edgesAtNode[static_cast<std::size_t>(end.first)];
            ++edgesAtNode[static_cast<std::size_t>(end.second)];
        }
        NodeLists edgeLists(edgesAtNode);
        for (std::size_t e = 0; e < ends.size(); ++e)
        {
            edgeLists.add(static_cast<std::size_t>(ends[e].first), static_cast<int>(e));
            edgeLists.add(static_cast<std::size_t>(ends[e].second), static_cast<int>(e));
        }
        for (std::size_t n = 0; n < nodes.size(); ++n)
        {
            trianglesAtNode.copyTo(n, nodes[n].triangle_indices);
            edgeLists.copyTo(n, nodes[n].edge_indices);
        }
    }

    if (edges == nullptr)
        return;
    // How many triangle sides lie on each edge.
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
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const MeshTriangle<TriangleData>& triangle = triangles[t];
        const int* n = corners.of(t);
        const std::size_t k = corners.count(t);
        for (std::size_t i = 0; i < k; ++i)
        {
            const int e = triangle.edge_indices[i];
            (*edges)[e].addTriangle(static_cast<int>(t), n[i] == ends[e].first);
        }
    }
}

// The triangle-to-volume links and each node's distinct volumes, on nodes
// and triangles built by buildNodesAndEdges with its corner list.
template <class TriangleData, class VolumeData>
void linkVolumes(const std::vector<MeshVolume<VolumeData>>& volumes,
                 std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes,
                 const CornerList& corners)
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
    //
    // The lists are kept as counts and chains in one record per face, read
    // ahead of the lists' first two entries: a later face then takes a list
    // of up to two entries (every face of a tetrahedral mesh) from its own
    // record, and the first face from its own, without reaching the record of
    // the other, far away in memory.
    struct Face
    {
        int first = -1;
        // The list's length: in the end for a first face, as the face takes
        // it for a later one.
        int size = 0;
        // First faces: the chain of later faces listed once.
        int head = -1;
        int tail = -1;
        // The list's first two entries (-1 beyond its length).
        int entry0 = -1;
        int entry1 = -1;
    };
    std::vector<Face> faces(count);
    std::vector<int> nextInChain(count, -1);
    {
        // Each face joins its group a few faces after its lookup, the
        // group's record loaded in between.
        const auto join = [&](std::size_t t)
        {
            Face& own = faces[t];
            const std::size_t f = static_cast<std::size_t>(own.first);
            const int here = listedCount(t);
            const int* volumesHere = listed.data() + listedFrom[t];
            if (f == t)
            {
                own.size = here;
                own.entry0 = here > 0 ? volumesHere[0] : -1;
                own.entry1 = here > 1 ? volumesHere[1] : -1;
                return;
            }
            Face& group = faces[f];
            if (here == 1)
            {
                if (group.tail < 0)
                    group.head = static_cast<int>(t);
                else
                    nextInChain[static_cast<std::size_t>(group.tail)] = static_cast<int>(t);
                group.tail = static_cast<int>(t);
                if (group.size == 0)
                    group.entry0 = volumesHere[0];
                else if (group.size == 1)
                    group.entry1 = volumesHere[0];
                ++group.size;
            }
            own.size = group.size;
            own.entry0 = group.entry0;
            own.entry1 = group.entry1;
        };
        NodeTripleIndex firstOfNodes(count);
        constexpr std::size_t ahead = 8;
        constexpr std::size_t lag = 16;
        for (std::size_t t = 0; t < count; ++t)
        {
            if (t + ahead < count && corners.count(t + ahead) == 3)
            {
                const int* later = corners.of(t + ahead);
                firstOfNodes.prefetch(NodeTripleIndex::key(later[0], later[1], later[2]));
            }
            const int* n = corners.of(t);
            const int f =
                corners.count(t) == 3
                    ? firstOfNodes.findOrInsert(NodeTripleIndex::key(n[0], n[1], n[2]), static_cast<int>(t))
                    : static_cast<int>(t);
            faces[t].first = f;
            __builtin_prefetch(&faces[static_cast<std::size_t>(f)]);
            if (t >= lag)
                join(t - lag);
        }
        for (std::size_t t = count > lag ? count - lag : 0; t < count; ++t)
            join(t);
    }
    for (std::size_t t = 0; t < count; ++t)
    {
        const Face& own = faces[t];
        std::vector<int>& list = triangles[t].volume_indices;
        list.reserve(static_cast<std::size_t>(own.size));
        if (own.size <= 2)
        {
            if (own.size > 0)
                list.push_back(own.entry0);
            if (own.size > 1)
                list.push_back(own.entry1);
            continue;
        }
        // A longer list: the first face's volumes, then those of its chain.
        const std::size_t f = static_cast<std::size_t>(own.first);
        list.assign(listed.begin() + listedFrom[f], listed.begin() + listedFrom[f + 1]);
        for (int m = faces[f].head; list.size() < static_cast<std::size_t>(own.size);
             m = nextInChain[static_cast<std::size_t>(m)])
            list.push_back(listed[static_cast<std::size_t>(listedFrom[static_cast<std::size_t>(m)])]);
    }
    release(nextInChain);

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
                if (faces[ti].first == t || listedCount(ti) == 1)
                {
                    const int* n = corners.of(ti);
                    for (std::size_t i = 0; i < corners.count(ti); ++i)
                        take(static_cast<std::size_t>(n[i]), static_cast<int>(v));
                }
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
    NodeLists volumeLists(volumesAtNode);
    std::fill(lastVolume.begin(), lastVolume.end(), -1);
    forEachNodeVolume(
        [&](std::size_t n, int v)
        {
            if (lastVolume[n] != v)
            {
                lastVolume[n] = v;
                volumeLists.add(n, v);
            }
        });
    for (std::size_t n = 0; n < nodes.size(); ++n)
        volumeLists.copyTo(n, nodes[n].volume_indices);
}

} // namespace mesh_detail

template <class TriangleData>
void initMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::CornerList corners;
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges, corners);
}

template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::CornerList corners;
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges, corners);
    mesh_detail::linkVolumes(volumes, triangles, nodes, corners);
}

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::release(edges);
    mesh_detail::CornerList corners;
    mesh_detail::buildNodesAndEdges(triangles, nodes, static_cast<std::vector<MeshEdge>*>(nullptr), corners);
    mesh_detail::linkVolumes(volumes, triangles, nodes, corners);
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
