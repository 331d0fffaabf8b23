#pragma once

// Topology builders of the 3D mesh. Included by the instantiation units only.
//
// The builders trust their indices (every node index non-negative, every
// volume's triangle index valid): meshes come from the program's builders or
// from archives that were checked on loading.

#include "geometry/graph_extrusion/Mesh.h"
#include "geometry/graph_extrusion/NodeSetSort.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

    // The lists of `nodeCount` nodes, made by chunks of `itemCount` items on
    // the program's threads: entries(pass, item, add) calls add(node, value)
    // for each of the item's entries, in order, and the same on both passes
    // (0 counts, 1 fills). Every list holds its values in item order, as if
    // added item by item.
    template <class Entries>
    NodeLists(std::size_t nodeCount, std::size_t itemCount, const Entries& entries) : m_from(nodeCount + 1, 0)
    {
        const std::size_t grain = parallelGrain(itemCount);
        const std::size_t chunks = std::max<std::size_t>(1, (itemCount + grain - 1) / grain);
        // Counts, then fill marks, of each chunk's entries at every node.
        std::vector<int> marks(chunks * nodeCount, 0);
        ci::numeric::forEachChunk(itemCount, grain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      int* own = marks.data() + (begin / grain) * nodeCount;
                                      for (std::size_t i = begin; i < end; ++i)
                                          entries(0, i, [own](std::size_t node, int) { ++own[node]; });
                                  });
        const std::size_t nodeGrain = parallelGrain(nodeCount);
        ci::numeric::forEachChunk(nodeCount, nodeGrain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      for (std::size_t n = begin; n < end; ++n)
                                      {
                                          int total = 0;
                                          for (std::size_t c = 0; c < chunks; ++c)
                                              total += marks[c * nodeCount + n];
                                          m_from[n + 1] = total;
                                      }
                                  });
        for (std::size_t n = 0; n < nodeCount; ++n)
            m_from[n + 1] += m_from[n];
        ci::numeric::forEachChunk(nodeCount, nodeGrain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      for (std::size_t n = begin; n < end; ++n)
                                      {
                                          int mark = m_from[n];
                                          for (std::size_t c = 0; c < chunks; ++c)
                                          {
                                              const int count = marks[c * nodeCount + n];
                                              marks[c * nodeCount + n] = mark;
                                              mark += count;
                                          }
                                      }
                                  });
        m_values.resize(static_cast<std::size_t>(m_from.back()));
        ci::numeric::forEachChunk(itemCount, grain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      int* own = marks.data() + (begin / grain) * nodeCount;
                                      int* values = m_values.data();
                                      for (std::size_t i = begin; i < end; ++i)
                                          entries(1, i,
                                                  [own, values](std::size_t node, int value)
                                                  { values[own[node]++] = value; });
                                  });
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

// Calls body(i) for every i in [0, count), by chunks on the program's
// threads; body must only touch what belongs to i.
template <class Body> void forEachInChunks(std::size_t count, const Body& body)
{
    ci::numeric::forEachChunk(count, parallelGrain(count),
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  for (std::size_t i = begin; i < end; ++i)
                                      body(i);
                              });
}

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
    // Groups of other chunks may mark first sides in the same word.
    const auto firstSideOfGroup = [&](std::size_t begin, std::size_t)
    {
        const std::size_t s = sideOf(items[begin]);
        __atomic_fetch_or(&firstSides[s / 64], std::uint64_t(1) << (s % 64), __ATOMIC_RELAXED);
    };
    forEachGroupInChunks(items, nodesOf, firstSideOfGroup);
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
    forEachGroupInChunks(items, nodesOf, numberGroup);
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
    const auto pairOf = [&](int a, int b)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32 |
               static_cast<std::uint32_t>(std::max(a, b));
    };
    // The sides of triangles [begin, end): marks those that take an earlier
    // side's edge and calls take(a, b, side) for the others. The window
    // before the first reaches into earlier triangles.
    const auto markSides = [&](std::size_t begin, std::size_t end, auto&& take)
    {
        std::array<std::uint64_t, 16> recent{};
        const std::size_t firstSide = static_cast<std::size_t>(corners.from[begin]);
        std::size_t before = begin;
        while (before > 0 && firstSide - static_cast<std::size_t>(corners.from[before]) < window)
            --before;
        for (std::size_t t = before; t < begin; ++t)
        {
            const int* n = corners.of(t);
            const std::size_t k = corners.count(t);
            for (std::size_t i = 0; i < k; ++i)
                recent[(static_cast<std::size_t>(corners.from[t]) + i) % recent.size()] =
                    pairOf(n[i], n[(i + 1) % k]);
        }
        for (std::size_t t = begin; t < end; ++t)
        {
            const int* n = corners.of(t);
            const std::size_t k = corners.count(t);
            const std::size_t first = static_cast<std::size_t>(corners.from[t]);
            for (std::size_t i = 0; i < k; ++i)
            {
                const int a = n[i];
                const int b = n[(i + 1) % k];
                const std::size_t side = first + i;
                const std::uint64_t pair = pairOf(a, b);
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
    // The sides to sort, in order, as item(a, b, side) into `items`. By
    // chunks the sides are marked and counted first, then each chunk's
    // written behind those of the chunks before it.
    const std::size_t grain = parallelGrain(triangleCount);
    const std::size_t chunks = (triangleCount + grain - 1) / grain;
    const auto forEachSide = [&](auto& items, const auto& item)
    {
        if (chunks <= 1)
        {
            items.clear();
            items.reserve(sideCount);
            if (triangleCount > 0)
                markSides(0, triangleCount,
                          [&](int a, int b, std::uint32_t side) { items.push_back(item(a, b, side)); });
            return;
        }
        std::vector<std::size_t> sortedFrom(chunks + 1, 0);
        ci::numeric::forEachChunk(triangleCount, grain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      std::size_t taken = 0;
                                      markSides(begin, end, [&](int, int, std::uint32_t) { ++taken; });
                                      sortedFrom[begin / grain + 1] = taken;
                                  });
        for (std::size_t c = 0; c < chunks; ++c)
            sortedFrom[c + 1] += sortedFrom[c];
        items.resize(sortedFrom[chunks]);
        ci::numeric::forEachChunk(triangleCount, grain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      auto* to = items.data() + sortedFrom[begin / grain];
                                      for (std::size_t t = begin; t < end; ++t)
                                      {
                                          const int* n = corners.of(t);
                                          const std::size_t k = corners.count(t);
                                          const std::size_t first = static_cast<std::size_t>(corners.from[t]);
                                          for (std::size_t i = 0; i < k; ++i)
                                              if (edgeOfSide[first + i] == -1)
                                                  *to++ = item(n[i], n[(i + 1) % k],
                                                               static_cast<std::uint32_t>(first + i));
                                      }
                                  });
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
        forEachSide(items,
                    [&](int a, int b, std::uint32_t side) {
                        return static_cast<std::uint64_t>(packNodeSet<2>({a, b}, bits)) << sideBits | side;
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
    forEachSide(items, [&](int a, int b, std::uint32_t side) { return nodeSetItem<2>({a, b}, bits, side); });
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
                        std::vector<MeshEdge>* edges, CornerList& corners, SortBuffers& buffers,
                        bool triangleEdgeLists = true)
{
    nodes.clear();
    if (edges != nullptr)
        edges->clear();
    const std::size_t triangleCount = triangles.size();
    corners.from.assign(triangleCount + 1, 0);
    forEachInChunks(triangleCount,
                    [&](std::size_t t)
                    {
                        triangles[t].volume_indices.clear();
                        corners.from[t + 1] = static_cast<int>(triangles[t].node_indices.size());
                    });
    for (std::size_t t = 0; t < triangleCount; ++t)
        corners.from[t + 1] += corners.from[t];
    corners.nodes.resize(static_cast<std::size_t>(corners.from[triangleCount]));
    // The node list ends at the largest node index used.
    const std::size_t grain = parallelGrain(triangleCount);
    std::vector<int> largest(triangleCount / grain + 1, -1);
    ci::numeric::forEachChunk(triangleCount, grain,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  int& own = largest[begin / grain];
                                  for (std::size_t t = begin; t < end; ++t)
                                  {
                                      int* to = corners.nodes.data() + corners.from[t];
                                      for (const int n : triangles[t].node_indices)
                                      {
                                          *to++ = n;
                                          own = std::max(own, n);
                                      }
                                  }
                              });
    nodes.resize(static_cast<std::size_t>(*std::max_element(largest.begin(), largest.end()) + 1));
    const NodeLists trianglesAtNode(nodes.size(), triangleCount,
                                    [&](int, std::size_t t, const auto& add)
                                    {
                                        const int* n = corners.of(t);
                                        for (std::size_t i = 0; i < corners.count(t); ++i)
                                            add(static_cast<std::size_t>(n[i]), static_cast<int>(t));
                                    });

    std::vector<std::pair<int, int>> ends;
    std::vector<int> edgeOfSide;
    numberEdgesOfSides(corners, indexBits(nodes.empty() ? 0 : nodes.size() - 1), buffers, edgeOfSide, ends);
    forEachInChunks(triangleCount,
                    [&](std::size_t t)
                    {
                        if (!triangleEdgeLists)
                        {
                            release(triangles[t].edge_indices);
                            return;
                        }
                        const int* e = edgeOfSide.data() + corners.from[t];
                        triangles[t].edge_indices.assign(e, e + corners.count(t));
                    });
    release(edgeOfSide);
    {
        const NodeLists edgeLists(nodes.size(), ends.size(),
                                  [&](int, std::size_t e, const auto& add)
                                  {
                                      add(static_cast<std::size_t>(ends[e].first), static_cast<int>(e));
                                      add(static_cast<std::size_t>(ends[e].second), static_cast<int>(e));
                                  });
        forEachInChunks(nodes.size(),
                        [&](std::size_t n)
                        {
                            trianglesAtNode.copyTo(n, nodes[n].triangle_indices);
                            edgeLists.copyTo(n, nodes[n].edge_indices);
                        });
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

// The volumes listing each triangle, flat: those of triangle t are
// listed[from[t]] to listed[from[t + 1]], in volume order.
struct TriangleVolumes
{
    std::vector<int> from;
    std::vector<int> listed;
    int count(std::size_t t) const { return from[t + 1] - from[t]; }
};

// On several threads counted and filled by chunks of volumes: a triangle's
// entries then come in any order and are put in volume order afterwards,
// where it has more than one (the volumes of a tetrahedral mesh list faces of
// their own).
template <class VolumeData>
TriangleVolumes listVolumesOfTriangles(const std::vector<MeshVolume<VolumeData>>& volumes, std::size_t count)
{
    TriangleVolumes listing;
    std::vector<int>& listedFrom = listing.from;
    listedFrom.assign(count + 1, 0);
    const bool inChunks = parallelGrain(volumes.size()) < volumes.size();
    forEachInChunks(volumes.size(),
                    [&](std::size_t v)
                    {
                        for (const int t : volumes[v].indices)
                            if (inChunks)
                                __atomic_fetch_add(&listedFrom[static_cast<std::size_t>(t) + 1], 1,
                                                   __ATOMIC_RELAXED);
                            else
                                ++listedFrom[static_cast<std::size_t>(t) + 1];
                    });
    for (std::size_t t = 0; t < count; ++t)
        listedFrom[t + 1] += listedFrom[t];
    std::vector<int>& listed = listing.listed;
    listed.resize(static_cast<std::size_t>(listedFrom[count]));
    std::vector<int> next(listedFrom.begin(), listedFrom.end() - 1);
    forEachInChunks(volumes.size(),
                    [&](std::size_t v)
                    {
                        for (const int t : volumes[v].indices)
                        {
                            int& at = next[static_cast<std::size_t>(t)];
                            const int place = inChunks ? __atomic_fetch_add(&at, 1, __ATOMIC_RELAXED) : at++;
                            listed[static_cast<std::size_t>(place)] = static_cast<int>(v);
                        }
                    });
    if (inChunks)
        forEachInChunks(count,
                        [&](std::size_t t)
                        {
                            if (listedFrom[t + 1] - listedFrom[t] > 1)
                                std::sort(listed.begin() + listedFrom[t], listed.begin() + listedFrom[t + 1]);
                        });
    return listing;
}

// A triangle's record among the coincident faces: a triangle over the same
// three nodes as an earlier one (each listed by its own volume) shares its
// volume list, so that an interface face knows the volumes on both sides.
// The record keeps its list's length and first two entries, enough for every
// face of a tetrahedral mesh.
struct CoincidentFace
{
    int first = -1;
    // The list's length: in the end for a first face, as the face takes it
    // for a later one. Before the groups are resolved, the face's own.
    int size = 0;
    // The list's first two entries (-1 beyond its length).
    int entry0 = -1;
    int entry1 = -1;
    // First faces of a group: where the group begins among the sorted faces.
    int group = -1;
};

// Every three-cornered triangle as a node-set item, in triangle order, each
// chunk's from where the chunks before it end.
inline void nodeSetItemsOfTriangles(const CornerList& corners, std::size_t count, unsigned bits,
                                    std::vector<NodeSetItem>& items)
{
    const std::size_t grain = parallelGrain(count);
    const std::size_t chunks = count / grain + 1;
    std::vector<std::size_t> itemsFrom(chunks + 1, 0);
    ci::numeric::forEachChunk(count, grain,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  std::size_t own = 0;
                                  for (std::size_t t = begin; t < end; ++t)
                                      own += corners.count(t) == 3 ? 1 : 0;
                                  itemsFrom[begin / grain + 1] = own;
                              });
    for (std::size_t c = 0; c < chunks; ++c)
        itemsFrom[c + 1] += itemsFrom[c];
    items.resize(itemsFrom[chunks]);
    ci::numeric::forEachChunk(count, grain,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  NodeSetItem* to = items.data() + itemsFrom[begin / grain];
                                  for (std::size_t t = begin; t < end; ++t)
                                      if (corners.count(t) == 3)
                                      {
                                          const int* n = corners.of(t);
                                          *to++ = nodeSetItem<3>({n[0], n[1], n[2]}, bits,
                                                                 static_cast<std::uint32_t>(t));
                                      }
                              });
}

// The faces' records with their groups resolved. The first triangle of each
// node set collects, in index order, the volume of every later one listed
// once, and each later one takes the list as it stands then. The triangles
// are sorted by their node sets (into buffers.items), which brings each group
// together in index order, and the groups are resolved one by one.
inline std::vector<CoincidentFace> coincidentFaces(const TriangleVolumes& listing, const CornerList& corners,
                                                   std::size_t count, std::size_t nodeCount,
                                                   SortBuffers& buffers)
{
    std::vector<CoincidentFace> faces(count);
    forEachInChunks(count,
                    [&](std::size_t t)
                    {
                        CoincidentFace& own = faces[t];
                        const int here = listing.count(t);
                        const int* volumesHere = listing.listed.data() + listing.from[t];
                        own.first = static_cast<int>(t);
                        own.size = here;
                        own.entry0 = here > 0 ? volumesHere[0] : -1;
                        own.entry1 = here > 1 ? volumesHere[1] : -1;
                    });
    const unsigned bits = indexBits(nodeCount == 0 ? 0 : nodeCount - 1);
    std::vector<NodeSetItem>& items = buffers.items;
    nodeSetItemsOfTriangles(corners, count, bits, items);
    sortNodeSetItems(items, buffers.scratch, 3 * bits);
    forEachGroupInChunks(
        items, [](const NodeSetItem& item) { return packedNodes(item); },
        [&](std::size_t begin, std::size_t end)
        {
            if (end - begin < 2)
                return;
            CoincidentFace& group = faces[items[begin].index];
            group.group = static_cast<int>(begin);
            for (std::size_t i = begin + 1; i < end; ++i)
            {
                CoincidentFace& own = faces[items[i].index];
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
    return faces;
}

// Each triangle's volume list from its face record; `items` are the faces
// sorted by node set, as coincidentFaces left them.
template <class TriangleData>
void writeTriangleVolumes(const std::vector<CoincidentFace>& faces, const TriangleVolumes& listing,
                          const std::vector<NodeSetItem>& items,
                          std::vector<MeshTriangle<TriangleData>>& triangles)
{
    forEachInChunks(faces.size(),
                    [&](std::size_t t)
                    {
                        const CoincidentFace& own = faces[t];
                        std::vector<int>& list = triangles[t].volume_indices;
                        list.reserve(static_cast<std::size_t>(own.size));
                        if (own.size <= 2)
                        {
                            if (own.size > 0)
                                list.push_back(own.entry0);
                            if (own.size > 1)
                                list.push_back(own.entry1);
                            return;
                        }
                        // A longer list: the first face's volumes, then those of
                        // the later faces of its group listed once.
                        const std::size_t f = static_cast<std::size_t>(own.first);
                        list.assign(listing.listed.begin() + listing.from[f],
                                    listing.listed.begin() + listing.from[f + 1]);
                        for (std::size_t i = static_cast<std::size_t>(faces[f].group) + 1;
                             list.size() < static_cast<std::size_t>(own.size); ++i)
                        {
                            const std::size_t m = items[i].index;
                            if (listing.count(m) == 1)
                                list.push_back(listing.listed[static_cast<std::size_t>(listing.from[m])]);
                        }
                    });
}

// Each node's distinct volumes, ascending. The lists of coincident faces
// together hold the volumes listing the first face of their node set or a
// later one listed once; those are visited volume by volume, which reads the
// faces in the order the volumes list them.
//
// Each chunk of volumes (NodeLists chunks its items by the same grain) keeps
// its own last volume at every node: its volumes come after those of the
// chunks before it, so a node's volumes are distinct across chunks.
template <class VolumeData>
void writeNodeVolumes(const std::vector<MeshVolume<VolumeData>>& volumes,
                      const std::vector<CoincidentFace>& faces, const TriangleVolumes& listing,
                      const CornerList& corners, std::vector<MeshNode>& nodes)
{
    const std::size_t grain = parallelGrain(volumes.size());
    const std::size_t chunks = volumes.size() / grain + 1;
    std::vector<int> lastVolume(chunks * nodes.size(), -1);
    const NodeLists volumeLists(nodes.size(), volumes.size(),
                                [&](int pass, std::size_t v, const auto& add)
                                {
                                    // Distinct marks on the two passes, so that the counting pass's
                                    // need not be cleared.
                                    const int mark = 2 * static_cast<int>(v) + pass;
                                    int* last = lastVolume.data() + (v / grain) * nodes.size();
                                    for (const int t : volumes[v].indices)
                                    {
                                        const std::size_t ti = static_cast<std::size_t>(t);
                                        if (faces[ti].first != t && listing.count(ti) != 1)
                                            continue;
                                        const int* n = corners.of(ti);
                                        for (std::size_t i = 0; i < corners.count(ti); ++i)
                                        {
                                            const std::size_t node = static_cast<std::size_t>(n[i]);
                                            if (last[node] != mark)
                                            {
                                                last[node] = mark;
                                                add(node, static_cast<int>(v));
                                            }
                                        }
                                    }
                                });
    release(lastVolume);
    forEachInChunks(nodes.size(), [&](std::size_t n) { volumeLists.copyTo(n, nodes[n].volume_indices); });
}

// The triangle-to-volume links and each node's distinct volumes, on nodes
// and triangles built by buildNodesAndEdges with its corner list.
template <class TriangleData, class VolumeData>
void linkVolumes(const std::vector<MeshVolume<VolumeData>>& volumes,
                 std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshNode>& nodes,
                 const CornerList& corners, SortBuffers& buffers)
{
    const TriangleVolumes listing = listVolumesOfTriangles(volumes, triangles.size());
    const std::vector<CoincidentFace> faces =
        coincidentFaces(listing, corners, triangles.size(), nodes.size(), buffers);
    writeTriangleVolumes(faces, listing, buffers.items, triangles);
    writeNodeVolumes(volumes, faces, listing, corners, nodes);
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

namespace mesh_detail
{

// The topology without the edge records, and without the triangles' edge
// lists unless `triangleEdgeLists`.
template <class TriangleData, class VolumeData>
void buildWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                       std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                       std::vector<MeshNode>& nodes, bool triangleEdgeLists)
{
    release(edges);
    CornerList corners;
    SortBuffers buffers;
    buildNodesAndEdges(triangles, nodes, static_cast<std::vector<MeshEdge>*>(nullptr), corners, buffers,
                       triangleEdgeLists);
    linkVolumes(volumes, triangles, nodes, corners, buffers);
}

} // namespace mesh_detail

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::buildWithoutEdges(volumes, triangles, edges, nodes, true);
}

template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdgeLists(std::vector<MeshVolume<VolumeData>>& volumes,
                                      std::vector<MeshTriangle<TriangleData>>& triangles,
                                      std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    mesh_detail::buildWithoutEdges(volumes, triangles, edges, nodes, false);
}

template <class TriangleData>
void cleanupMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                         std::vector<MeshNode>& nodes, bool keepVolumeIndices, const MeshRunParts& runParts,
                         const std::function<void(MeshTriangle<TriangleData>&)>& alsoRelease)
{
    // Ranges of triangles, each released by one part.
    constexpr std::size_t kTrianglesPerPart = 32768;
    const std::size_t count = triangles.size();
    runParts((count + kTrianglesPerPart - 1) / kTrianglesPerPart,
             [&](unsigned, std::size_t part)
             {
                 const std::size_t end = std::min(count, (part + 1) * kTrianglesPerPart);
                 for (std::size_t t = part * kTrianglesPerPart; t < end; ++t)
                 {
                     MeshTriangle<TriangleData>& triangle = triangles[t];
                     mesh_detail::release(triangle.edge_indices);
                     if (!keepVolumeIndices)
                         mesh_detail::release(triangle.volume_indices);
                     if (alsoRelease)
                         alsoRelease(triangle);
                 }
             });
    mesh_detail::release(edges);
    mesh_detail::release(nodes);
}

template <class TriangleData>
void cleanupMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                         std::vector<MeshNode>& nodes, bool keepVolumeIndices)
{
    cleanupMeshTopology<TriangleData>(triangles, edges, nodes, keepVolumeIndices,
                                      [](std::size_t parts, const MeshPartBody& body)
                                      {
                                          for (std::size_t part = 0; part < parts; ++part)
                                              body(0u, part);
                                      },
                                      {});
}

} // namespace ci::geometry
