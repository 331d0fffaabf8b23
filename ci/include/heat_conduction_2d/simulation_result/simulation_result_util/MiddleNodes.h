#pragma once

// Edge middle nodes of quadratic (6-node) triangles: numbering, placement and the per-triangle lists.
// The quadratic step, the cavity fill and the result number them the same way (triangle order, then
// edge order (index_0, index_1), (index_1, index_2), (index_2, index_0)), so that the temperatures of
// a step come back at the right nodes. An edge has one middle node per edge map, whichever triangle
// met it first, found from either orientation.

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"

#include <cstdint>
#include <algorithm>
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
} // namespace middle_nodes_detail

// One triangle. A node map, when not empty, maps node numbers to positions in `points` (-1: no
// point there, the node's position is taken from `nodes`) and receives the new middle nodes' points.
template <class Point, class Triangle>
void generateMiddleNodes(int degree, const std::vector<ci::math::vec2<double>>& nodes, const Triangle& triangle,
                         std::vector<int>& nodeMap, MiddleNodeEdgeMap& edges, std::vector<Point>& points,
                         std::vector<std::vector<unsigned>>& extraNodes)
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

// The whole mesh, in triangle order. With `skip`, the triangles of gas and cavity regions whose heat
// transmission includes radiation get no middle nodes in this pass.
template <class Point, class Triangle, class Cycle>
void generateMiddleNodes(int degree, const std::vector<ci::math::vec2<double>>& nodes,
                         const std::vector<Triangle>& triangles, const std::vector<Cycle>& cycles,
                         std::vector<int>& nodeMap, MiddleNodeEdgeMap& edges, std::vector<Point>& points,
                         std::vector<std::vector<unsigned>>& extraNodes, bool skip)
{
    if (degree != 2)
        return;
    std::vector<char> marked(triangles.size(), 0);
    if (skip)
        for (const auto& cycle : cycles)
            if (cycle.isBoundaryCavityOrGas(Material::HeatTransmissionDefault))
                for (const unsigned t : cycle.triangle_indices)
                    if (t < marked.size())
                        marked[t] = 1;
    extraNodes.clear();
    for (std::size_t t = 0; t < triangles.size(); ++t)
        if (!marked[t])
            generateMiddleNodes(2, nodes, triangles[t], nodeMap, edges, points, extraNodes);
}

// Numbers only: the triangle's middle nodes not yet in `edges` get next, next + 1, ...; returns how
// many were created.
template <class Triangle>
unsigned generateMiddleNodesIndices(int degree, const Triangle& triangle, MiddleNodeEdgeMap& edges,
                                    unsigned long next, std::vector<std::vector<unsigned>>& extraNodes)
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

} // namespace ci::heat_conduction_2d
