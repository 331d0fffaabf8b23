#pragma once

// Edge middle nodes of quadratic (6-node) triangles: numbering, placement and the per-triangle lists.
// The quadratic step, the cavity fill and the result number them the same way (triangle order, then
// edge order (index_0, index_1), (index_1, index_2), (index_2, index_0)), so that the temperatures of
// a step come back at the right nodes. An edge has one middle node per edge map, whichever triangle
// met it first; the key keeps that triangle's orientation and a lookup tries both.

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

struct MiddleNodeEdgeHash
{
    std::size_t operator()(const std::pair<unsigned, unsigned>& edge) const noexcept
    {
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(edge.first) << 32) | edge.second);
    }
};
// Middle node of each edge, keyed in the orientation of the triangle that created it.
using MiddleNodeEdgeMap = std::unordered_map<std::pair<unsigned, unsigned>, unsigned, MiddleNodeEdgeHash>;

namespace middle_nodes_detail
{
inline const unsigned* findEdge(const MiddleNodeEdgeMap& edges, unsigned a, unsigned b)
{
    auto it = edges.find(std::make_pair(a, b));
    if (it == edges.end())
        it = edges.find(std::make_pair(b, a));
    return it == edges.end() ? nullptr : &it->second;
}

inline void appendExtraNode(std::vector<std::vector<unsigned>>& extraNodes, std::uint32_t id, unsigned node)
{
    if (extraNodes.size() < static_cast<std::size_t>(id) + 1)
        extraNodes.resize(static_cast<std::size_t>(id) + 1);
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
            edges.emplace(std::make_pair(a, b), n);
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
            edges.emplace(std::make_pair(a, b), n);
            ++created;
        }
        middle_nodes_detail::appendExtraNode(extraNodes, triangle.id, n);
    }
    return created;
}

} // namespace ci::heat_conduction_2d
