#pragma once

// Edge middle nodes of quadratic (6-node) triangles: numbering, placement and the per-triangle lists.
// The quadratic step, the cavity fill and the result number them the same way (triangle order, then
// edge order (index_0, index_1), (index_1, index_2), (index_2, index_0)), so that the temperatures of
// a step come back at the right nodes. An edge has one middle node per edge map, whichever triangle
// met it first, found from either orientation.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/TriangleMiddleNodes.h"
#include "math/vec2.h"
#include "numeric/LargeArrays.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

// Middle node of each edge, found from either orientation. Open addressing over the edge's two node
// numbers (smaller first): a mesh of a million triangles meets some three million edge lookups, which
// a node-based map spends most of its time allocating for.
class MiddleNodeEdgeMap
{
public:
    // The middle node of edge a-b (either orientation), null when the edge has none yet.
    const unsigned* find(unsigned a, unsigned b) const
    {
        if (m_size == 0)
            return nullptr;
        const std::uint64_t key = keyOf(a, b);
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask)
        {
            const Slot& slot = m_slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.node;
        }
    }
    // Records the middle node of edge a-b; an edge already recorded keeps its node.
    void emplace(unsigned a, unsigned b, unsigned node)
    {
        if (2 * (m_size + 1) > m_slots.size())
            grow(std::max<std::size_t>(64, 2 * m_slots.size()));
        const std::uint64_t key = keyOf(a, b);
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask)
        {
            Slot& slot = m_slots[i];
            if (slot.used && slot.key == key)
                return;
            if (!slot.used)
            {
                slot = Slot{key, node, true};
                ++m_size;
                return;
            }
        }
    }
    // Room for `edges` edges without growing.
    void reserve(std::size_t edges)
    {
        std::size_t capacity = 64;
        while (capacity < 2 * edges)
            capacity *= 2;
        if (capacity > m_slots.size())
            grow(capacity);
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        m_slots.clear();
        m_size = 0;
        m_mask = 0;
    }

private:
    struct Slot
    {
        std::uint64_t key = 0;
        unsigned node = 0;
        bool used = false;
    };

    static std::uint64_t keyOf(unsigned a, unsigned b)
    {
        return a < b ? (static_cast<std::uint64_t>(a) << 32) | b : (static_cast<std::uint64_t>(b) << 32) | a;
    }
    std::size_t slotOf(std::uint64_t key) const
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & m_mask;
    }
    void grow(std::size_t capacity)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(capacity, Slot());
        m_mask = capacity - 1;
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.used)
                for (std::size_t i = slotOf(slot.key);; i = (i + 1) & m_mask)
                    if (!m_slots[i].used)
                    {
                        m_slots[i] = slot;
                        ++m_size;
                        break;
                    }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    std::size_t m_mask = 0;
};

namespace middle_nodes_detail
{
inline const unsigned* findEdge(const MiddleNodeEdgeMap& edges, unsigned a, unsigned b)
{
    return edges.find(a, b);
}

inline void appendExtraNode(std::vector<std::vector<unsigned>>& extraNodes, std::uint32_t id, unsigned node)
{
    if (extraNodes.size() < static_cast<std::size_t>(id) + 1)
        extraNodes.resize(static_cast<std::size_t>(id) + 1);
    if (extraNodes[id].empty())
        extraNodes[id].reserve(3);
    extraNodes[id].push_back(node);
}

inline void appendExtraNode(TriangleMiddleNodes& extraNodes, std::uint32_t id, unsigned node)
{
    extraNodes.append(id, node);
}
} // namespace middle_nodes_detail

// One triangle. A node map, when not empty, maps node numbers to positions in `points` (-1: no
// point there, the node's position is taken from `nodes`) and receives the new middle nodes' points.
// The lists (`extraNodes`) are a list of lists or TriangleMiddleNodes, indexed by triangle id.
template <class Point, class Triangle, class ExtraNodes>
void generateMiddleNodes(int degree, const std::vector<ci::math::vec2<double>>& nodes,
                         const Triangle& triangle, std::vector<int>& nodeMap, MiddleNodeEdgeMap& edges,
                         std::vector<Point>& points, ExtraNodes& extraNodes)
{
    if (degree != 2)
        return;
    const bool mapped = !nodeMap.empty();
    const unsigned corners[3] = {triangle.index_0, triangle.index_1, triangle.index_2};
    for (int i = 0; i < 3; ++i)
    {
        const unsigned a = corners[i];
        const unsigned b = corners[(i + 1) % 3];
        unsigned n = 0;
        if (const unsigned* found = middle_nodes_detail::findEdge(edges, a, b))
        {
            n = *found;
        }
        else
        {
            n = static_cast<unsigned>(points.size());
            edges.emplace(a, b, n);
            if (!mapped)
            {
                points.push_back((points[a] + points[b]) * 0.5);
            }
            else
            {
                nodeMap.push_back(static_cast<int>(n));
                if (!nodes.empty() && (nodeMap[a] == -1 || nodeMap[b] == -1))
                    points.push_back(Point((nodes[a] + nodes[b]) * 0.5));
                else
                    points.push_back((points[static_cast<std::size_t>(nodeMap[a])] +
                                      points[static_cast<std::size_t>(nodeMap[b])]) *
                                     0.5);
            }
        }
        middle_nodes_detail::appendExtraNode(extraNodes, triangle.id, n);
    }
}

// With `skip`, marks the triangles of gas and cavity regions whose heat transmission includes
// radiation: their middle nodes are numbered after all others.
template <class Cycle>
std::vector<char> markTrianglesNumberedLater(std::size_t triangles, const std::vector<Cycle>& cycles,
                                             bool skip)
{
    std::vector<char> marked(triangles, 0);
    if (skip)
        for (const auto& cycle : cycles)
            if (cycle.isBoundaryCavityOrGas(Material::HeatTransmissionDefault))
                for (const unsigned t : cycle.triangle_indices)
                    if (t < marked.size())
                        marked[t] = 1;
    return marked;
}

// The whole mesh, in triangle order. With `skip`, the triangles of gas and cavity regions whose heat
// transmission includes radiation get no middle nodes in this pass.
template <class Point, class Triangle, class Cycle, class ExtraNodes>
void generateMiddleNodes(int degree, const std::vector<ci::math::vec2<double>>& nodes,
                         const std::vector<Triangle>& triangles, const std::vector<Cycle>& cycles,
                         std::vector<int>& nodeMap, MiddleNodeEdgeMap& edges, std::vector<Point>& points,
                         ExtraNodes& extraNodes, bool skip)
{
    if (degree != 2)
        return;
    const std::vector<char> marked = markTrianglesNumberedLater(triangles.size(), cycles, skip);
    extraNodes.clear();
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (!marked[t])
            generateMiddleNodes(2, nodes, triangles[t], nodeMap, edges, points, extraNodes);
}

// Numbers only: the triangle's middle nodes not yet in `edges` get next, next + 1, ...; returns how
// many were created.
template <class Triangle, class ExtraNodes>
unsigned generateMiddleNodesIndices(int degree, const Triangle& triangle, MiddleNodeEdgeMap& edges,
                                    unsigned long next, ExtraNodes& extraNodes)
{
    if (degree != 2)
        return 0;
    const unsigned corners[3] = {triangle.index_0, triangle.index_1, triangle.index_2};
    unsigned created = 0;
    for (int i = 0; i < 3; ++i)
    {
        const unsigned a = corners[i];
        const unsigned b = corners[(i + 1) % 3];
        unsigned n = 0;
        if (const unsigned* found = middle_nodes_detail::findEdge(edges, a, b))
        {
            n = *found;
        }
        else
        {
            n = static_cast<unsigned>(next + created);
            edges.emplace(a, b, n);
            ++created;
        }
        middle_nodes_detail::appendExtraNode(extraNodes, triangle.id, n);
    }
    return created;
}

// The numbering of generateMiddleNodes over a whole mesh followed by the pass that gives every triangle
// still without a list its middle nodes (the triangles marked `later` and any other), for callers
// that need only the numbers: the first new node is `firstNode` (the mesh's node count); returns how
// many were created. When given, `created` receives each new middle node's edge (its two nodes as
// first met), in number order.
// Edges are found in buckets by their smaller node rather than by hashing, so the pass follows the
// mesh's own node order through memory; nothing is allocated per triangle.
class MiddleNodeNumbering
{
public:
    template <class Triangle>
    std::size_t number(const std::vector<Triangle>& triangles, const std::vector<char>& later,
                       unsigned firstNode, TriangleMiddleNodes& lists,
                       std::vector<std::pair<unsigned, unsigned>>* created = nullptr)
    {
        prepare(triangles, firstNode);
        m_next = firstNode;
        m_created = created;
        m_largestListed = -1;
        m_filled = 0;
        const std::size_t n = triangles.size();
        lists.assignEmpty(n);
        for (std::size_t t = 0; t < n; ++t)
            if (later.empty() || !later[t])
                numberTriangle(triangles[t], lists, n);
        if (m_filled != n)
        {
            // Lists of ids beyond the mesh are dropped and made again below, as the whole-mesh pass does.
            lists.resize(n);
            for (std::size_t t = 0; t < n; ++t)
            {
                const std::uint32_t id = triangles[t].id;
                if (lists.size() <= id || lists[id].empty())
                    numberTriangle(triangles[t], lists, n);
            }
        }
        release();
        return m_next - firstNode;
    }

    // After number: the largest corner of any triangle and the largest node in any list (-1: none).
    std::int64_t largestCorner() const { return m_largestCorner; }
    std::int64_t largestListed() const { return m_largestListed; }

private:
    struct Entry
    {
        unsigned higher; // the edge's other node
        unsigned middle;
    };

    // Room in each node's bucket for every edge that has the node as its smaller end.
    template <class Triangle> void prepare(const std::vector<Triangle>& triangles, unsigned nodes)
    {
        if (3 * triangles.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Too many triangles for quadratic elements");
        ci::numeric::assignLarge(m_fill, static_cast<std::size_t>(nodes) + 1, std::uint32_t(0));
        m_largestCorner = -1;
        for (const Triangle& t : triangles)
        {
            const unsigned largest = std::max({t.index_0, t.index_1, t.index_2});
            if (largest >= m_fill.size() - 1)
                m_fill.resize(static_cast<std::size_t>(largest) + 2, 0); // a corner beyond the nodes
            m_largestCorner = std::max<std::int64_t>(m_largestCorner, largest);
            ++m_fill[std::min(t.index_0, t.index_1) + 1];
            ++m_fill[std::min(t.index_1, t.index_2) + 1];
            ++m_fill[std::min(t.index_2, t.index_0) + 1];
        }
        for (std::size_t n = 1; n < m_fill.size(); ++n)
            m_fill[n] += m_fill[n - 1];
        ci::numeric::reserveLarge(m_begin, m_fill.size());
        m_begin = m_fill;
        // Left uninitialised: an entry is written before it is read.
        const std::size_t entries = 3 * triangles.size();
        m_entries.reset(new Entry[entries]);
        ci::numeric::adviseHugePages(m_entries.get(), entries * sizeof(Entry));
    }
    void release()
    {
        std::vector<std::uint32_t>().swap(m_fill);
        std::vector<std::uint32_t>().swap(m_begin);
        m_entries.reset();
    }

    template <class Triangle>
    void numberTriangle(const Triangle& triangle, TriangleMiddleNodes& lists, std::size_t triangles)
    {
        const unsigned corners[3] = {triangle.index_0, triangle.index_1, triangle.index_2};
        const std::uint32_t id = triangle.id;
        if (id < triangles && lists[id].empty())
            ++m_filled;
        for (int i = 0; i < 3; ++i)
        {
            const unsigned a = corners[i], b = corners[(i + 1) % 3];
            const unsigned lower = std::min(a, b), higher = std::max(a, b);
            Entry* const first = m_entries.get() + m_begin[lower];
            Entry* const last = m_entries.get() + m_fill[lower];
            Entry* found = first;
            while (found != last && found->higher != higher)
                ++found;
            if (found == last)
            {
                *found = Entry{higher, m_next++};
                ++m_fill[lower];
                if (m_created != nullptr)
                    m_created->emplace_back(a, b);
            }
            if (lists.append(id, found->middle))
                m_largestListed = std::max<std::int64_t>(m_largestListed, found->middle);
        }
    }

    std::vector<std::uint32_t> m_begin; // first entry of each node's bucket
    std::vector<std::uint32_t> m_fill;  // one past the last used entry of each node's bucket
    std::unique_ptr<Entry[]> m_entries; // the buckets, one after the other
    unsigned m_next = 0;
    std::vector<std::pair<unsigned, unsigned>>* m_created = nullptr;
    std::int64_t m_largestCorner = -1;
    std::int64_t m_largestListed = -1;
    std::size_t m_filled = 0; // lists of ids within the mesh made non-empty
};

} // namespace ci::heat_conduction_2d
