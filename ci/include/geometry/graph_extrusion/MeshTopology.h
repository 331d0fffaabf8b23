#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"
#include "geometry/graph_extrusion/NodeSetSort.h"

#include <algorithm>
#include <cstdint>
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

// Storage of the node-set sorts, shared by the passes of one build.
struct SortBuffers
{
    std::vector<NodeSetItem> items;
    std::vector<NodeSetItem> scratch;
    std::vector<std::uint64_t> packed;
    std::vector<std::uint64_t> packedScratch;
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

// Numbers the edges of the sides in `items`, sorted by their nodes, into
// `edgeOfSide` (sized to the corner list):
// sideOf(item) is the side's place in the corner list, nodesOf(item) its two
// nodes packed as (smaller << bits) | larger. An edge's number is the rank of
// its first side among all first sides, which numbers the edges by first use;
// `ends` receives each edge's nodes in its first side's direction.
template <class Item, class SideOf, class NodesOf>
void numberSortedSides(const std::vector<Item>& items, const SideOf& sideOf, const NodesOf& nodesOf,
                       unsigned bits, const CornerList& corners, std::vector<int>& edgeOfSide,
                       std::vector<std::pair<int, int>>& ends)
{
    const std::size_t sideCount = corners.nodes.size();
    std::vector<std::uint64_t> firstSides((sideCount + 63) / 64, 0);
    const auto firstSideOfGroup = [&](std::size_t begin, std::size_t)
    {
        const std::size_t s = sideOf(items[begin]);
        firstSides[s / 64] |= std::uint64_t(1) << (s % 64);
    };
    forEachGroup(items, nodesOf, firstSideOfGroup);
    std::vector<int> firstSidesBefore(firstSides.size() + 1, 0);
    for (std::size_t w = 0; w < firstSides.size(); ++w)
        firstSidesBefore[w + 1] = firstSidesBefore[w] + __builtin_popcountll(firstSides[w]);
    ends.assign(static_cast<std::size_t>(firstSidesBefore.back()), {});
    const std::uint64_t nodeMask = (std::uint64_t(1) << bits) - 1;
    const auto numberGroup = [&](std::size_t begin, std::size_t end)
    {
        const std::size_t s = sideOf(items[begin]);
        const int e = firstSidesBefore[s / 64] +
                      __builtin_popcountll(firstSides[s / 64] & ((std::uint64_t(1) << (s % 64)) - 1));
        for (std::size_t i = begin; i < end; ++i)
            edgeOfSide[sideOf(items[i])] = e;
        const std::uint64_t pair = nodesOf(items[begin]);
        const int smaller = static_cast<int>(pair >> bits);
        const int larger = static_cast<int>(pair & nodeMask);
        const int a = corners.nodes[s];
        ends[static_cast<std::size_t>(e)] = {a, a == smaller ? larger : smaller};
    };
    forEachGroup(items, nodesOf, numberGroup);
}

// The edge number of every side in the corner list (`edgeOfSide`, by the
// side's place there) and each edge's ends in its first side's direction,
// edges numbered by first use; node indices have `bits` bits. A side's node
// pair and place are packed into one 64-bit word where they fit (unless
// `packWhereFits` is false), else into a NodeSetItem.
inline void numberEdgesOfSides(const CornerList& corners, unsigned bits, SortBuffers& buffers,
                               std::vector<int>& edgeOfSide, std::vector<std::pair<int, int>>& ends,
                               bool packWhereFits = true)
{
    const std::size_t sideCount = corners.nodes.size();
    const unsigned sideBits = indexBits(sideCount == 0 ? 0 : sideCount - 1);
    const std::size_t triangleCount = corners.from.empty() ? 0 : corners.from.size() - 1;
    // A side over the same nodes as one of the few sides before it (the
    // faces of one tetrahedron share their edges in pairs) takes that side's
    // edge and is not sorted: it is not the edge's first use. edgeOfSide
    // holds -2 - that side until the edges are numbered.
    edgeOfSide.assign(sideCount, -1);
    constexpr std::size_t window = 9;
    const auto forEachSide = [&](auto&& take)
    {
        std::array<std::uint64_t, 16> recent{};
        for (std::size_t t = 0; t < triangleCount; ++t)
        {
            const int* n = corners.of(t);
            const std::size_t k = corners.count(t);
            const std::size_t first = static_cast<std::size_t>(corners.from[t]);
            for (std::size_t i = 0; i < k; ++i)
            {
                const int a = n[i];
                const int b = n[(i + 1) % k];
                const std::size_t side = first + i;
                const std::uint64_t pair =
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32 |
                    static_cast<std::uint32_t>(std::max(a, b));
                std::size_t earlier = side;
                for (std::size_t back = 1; back <= std::min(window, side); ++back)
                    if (recent[(side - back) % recent.size()] == pair)
                    {
                        earlier = side - back;
                        break;
                    }
                recent[side % recent.size()] = pair;
                if (earlier != side)
                    edgeOfSide[side] = -2 - static_cast<int>(earlier);
                else
                    take(a, b, static_cast<std::uint32_t>(side));
            }
        }
    };
    // The sides that took an earlier one's edge, in order: that one has its
    // number by then.
    const auto takeEarlierEdges = [&]
    {
        for (int& e : edgeOfSide)
            if (e < -1)
                e = edgeOfSide[static_cast<std::size_t>(-2 - e)];
    };
    if (packWhereFits && 2 * bits + sideBits <= 64)
    {
        std::vector<std::uint64_t>& items = buffers.packed;
        items.clear();
        items.reserve(sideCount);
        forEachSide(
            [&](int a, int b, std::uint32_t side) {
                items.push_back(static_cast<std::uint64_t>(packNodeSet<2>({a, b}, bits)) << sideBits | side);
            });
        radixSort(items, buffers.packedScratch, sideBits, 2 * bits, [](std::uint64_t v) { return v; });
        const std::uint64_t sideMask = (std::uint64_t(1) << sideBits) - 1;
        numberSortedSides(
            items, [&](std::uint64_t v) { return static_cast<std::size_t>(v & sideMask); },
            [&](std::uint64_t v) { return v >> sideBits; }, bits, corners, edgeOfSide, ends);
        release(items);
        release(buffers.packedScratch);
        takeEarlierEdges();
        return;
    }
    std::vector<NodeSetItem>& items = buffers.items;
    items.clear();
    items.reserve(sideCount);
    forEachSide(
        [&](int a, int b, std::uint32_t side) {
            items.push_back(nodeSetItem<2>({a, b}, bits, side));
        });
    sortNodeSetItems(items, buffers.scratch, 2 * bits);
    numberSortedSides(
        items, [](const NodeSetItem& item) { return static_cast<std::size_t>(item.index); },
        [](const NodeSetItem& item) { return item.low; }, bits, corners, edgeOfSide, ends);
    takeEarlierEdges();
}

// The nodes with their triangle and edge lists and every triangle's
// edge_indices; the edge records too when `edges` is given. Edges are
// numbered by first use, in triangle and side order, and take the direction
// of the first triangle that used them. Every list is counted before it is
// filled, so each is allocated once at its final length. `corners` receives
// the triangles' nodes.
template <class TriangleData>
void buildNodesAndEdges(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes,
                        std::vector<MeshEdge>* edges, CornerList& corners, SortBuffers& buffers)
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

    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        triangles[t].volume_indices.clear();
        const int* n = corners.of(t);
        for (std::size_t i = 0; i < corners.count(t); ++i)
            trianglesAtNode.add(static_cast<std::size_t>(n[i]), static_cast<int>(t));
    }

    std::vector<std::pair<int, int>> ends;
    std::vector<int> edgeOfSide;
    numberEdgesOfSides(corners, indexBits(nodes.empty() ? 0 : nodes.size() - 1), buffers, edgeOfSide, ends);
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const int* e = edgeOfSide.data() + corners.from[t];
        triangles[t].edge_indices.assign(e, e + corners.count(t));
    }
    release(edgeOfSide);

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
                 const CornerList& corners, SortBuffers& buffers)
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
    // The triangles are sorted by their node sets, which brings each group
    // together in index order, and the groups are resolved one by one. Each
    // face's record keeps its list's length and first two entries, enough
    // for every face of a tetrahedral mesh.
    struct Face
    {
        int first = -1;
        // The list's length: in the end for a first face, as the face takes
        // it for a later one. Before the groups are resolved, the face's own.
        int size = 0;
        // The list's first two entries (-1 beyond its length).
        int entry0 = -1;
        int entry1 = -1;
        // First faces of a group: where the group begins among the sorted
        // faces.
        int group = -1;
    };
    std::vector<Face> faces(count);
    for (std::size_t t = 0; t < count; ++t)
    {
        Face& own = faces[t];
        const int here = listedCount(t);
        const int* volumesHere = listed.data() + listedFrom[t];
        own.first = static_cast<int>(t);
        own.size = here;
        own.entry0 = here > 0 ? volumesHere[0] : -1;
        own.entry1 = here > 1 ? volumesHere[1] : -1;
    }
    const unsigned bits = indexBits(nodes.empty() ? 0 : nodes.size() - 1);
    std::vector<NodeSetItem>& items = buffers.items;
    items.clear();
    items.reserve(count);
    for (std::size_t t = 0; t < count; ++t)
        if (corners.count(t) == 3)
        {
            const int* n = corners.of(t);
            items.push_back(nodeSetItem<3>({n[0], n[1], n[2]}, bits, static_cast<std::uint32_t>(t)));
        }
    sortNodeSetItems(items, buffers.scratch, 3 * bits);
    forEachGroup(
        items, [](const NodeSetItem& item) { return packedNodes(item); },
        [&](std::size_t begin, std::size_t end)
        {
            if (end - begin < 2)
                return;
            Face& group = faces[items[begin].index];
            group.group = static_cast<int>(begin);
            for (std::size_t i = begin + 1; i < end; ++i)
            {
                Face& own = faces[items[i].index];
                own.first = group.first;
                if (own.size == 1)
                {
                    if (group.size == 0)
                        group.entry0 = own.entry0;
                    else if (group.size == 1)
                        group.entry1 = own.entry0;
                    ++group.size;
                }
                own.size = group.size;
                own.entry0 = group.entry0;
                own.entry1 = group.entry1;
            }
        });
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
        // A longer list: the first face's volumes, then those of the later
        // faces of its group listed once.
        const std::size_t f = static_cast<std::size_t>(own.first);
        list.assign(listed.begin() + listedFrom[f], listed.begin() + listedFrom[f + 1]);
        for (std::size_t i = static_cast<std::size_t>(faces[f].group) + 1;
             list.size() < static_cast<std::size_t>(own.size); ++i)
        {
            const std::size_t m = items[i].index;
            if (listedCount(m) == 1)
                list.push_back(listed[static_cast<std::size_t>(listedFrom[m])]);
        }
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
    mesh_detail::SortBuffers buffers;
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges, corners, buffers);
}

template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes)
{
    mesh_detail::CornerList corners;
    mesh_detail::SortBuffers buffers;
    mesh_detail::buildNodesAndEdges(triangles, nodes, &edges, corners, buffers);
    mesh_detail::linkVolumes(volumes, triangles, nodes, corners, buffers);
}

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::release(edges);
    mesh_detail::CornerList corners;
    mesh_detail::SortBuffers buffers;
    mesh_detail::buildNodesAndEdges(triangles, nodes, static_cast<std::vector<MeshEdge>*>(nullptr), corners,
                                    buffers);
    mesh_detail::linkVolumes(volumes, triangles, nodes, corners, buffers);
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
