#pragma once

// A uniform bucket grid over the node positions of a graph, packed into one
// array, for node welding: most nodes have no other node within the welding
// tolerance, and the grid answers that in a few cells where the graph's
// quadtree would walk its depth and build a result list. Positions must not
// change while the grid is in use.

#include "geometry/graph2D/algorithm/GridLayout.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ci::geometry
{

template <class Graph> class NodeGrid
{
public:
    using Node = typename Graph::Node;
    using vec2_t = typename Graph::vec2_t;

    // `reach` is the half-width of the boxes that will be queried.
    NodeGrid(const std::vector<Node*>& nodes, double reach)
    {
        if (nodes.empty())
            return;
        vec2_t lo = nodes.front()->position;
        vec2_t hi = lo;
        for (const Node* node : nodes)
        {
            lo.x = std::min(lo.x, node->position.x);
            lo.y = std::min(lo.y, node->position.y);
            hi.x = std::max(hi.x, node->position.x);
            hi.y = std::max(hi.y, node->position.y);
        }
        layout_ = GridLayout<vec2_t>(lo, hi, nodes.size(), 2 * reach);
        const std::size_t cells = layout_.cellCount();
        // Each node's cell is worked out once, on several threads for a large
        // graph, then counted and filled in, in node order.
        std::vector<std::size_t> cellOfNode(nodes.size());
        ci::numeric::forEachChunk(nodes.size(), 4096,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      for (std::size_t i = begin; i < end; ++i)
                                          cellOfNode[i] = cellOf(nodes[i]);
                                  });
        firsts_.assign(cells + 1, 0);
        for (const std::size_t cell : cellOfNode)
            ++firsts_[cell + 1];
        for (std::size_t c = 0; c < cells; ++c)
            firsts_[c + 1] += firsts_[c];
        packed_.resize(nodes.size());
        std::vector<std::size_t> fill(firsts_.begin(), firsts_.end() - 1);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            packed_[fill[cellOfNode[i]]++] = {nodes[i], nodes[i]->position};
    }

    // Whether some node other than `self` for which skip(node) is false lies
    // in the closed box (as the graph's node query takes it).
    template <class Skip>
    bool anyOther(const vec2_t& min, const vec2_t& max, const Node* self, Skip&& skip) const
    {
        if (packed_.empty())
            return false;
        return layout_.anyCell(min, max,
                               [&](std::size_t cell)
                               {
                                   for (std::size_t i = firsts_[cell], end = firsts_[cell + 1]; i < end; ++i)
                                   {
                                       const auto& [node, p] = packed_[i];
                                       if (node != self && min.x <= p.x && p.x <= max.x && min.y <= p.y &&
                                           p.y <= max.y && !skip(node))
                                           return true;
                                   }
                                   return false;
                               });
    }

private:
    std::size_t cellOf(const Node* node) const
    {
        return layout_.cell(layout_.column(node->position.x), layout_.row(node->position.y));
    }

    GridLayout<vec2_t> layout_;
    // Cell c holds packed_[firsts_[c]] to packed_[firsts_[c + 1]). Each node
    // is kept with its position, so that a query reads no node outside its box.
    std::vector<std::size_t> firsts_;
    std::vector<std::pair<const Node*, vec2_t>> packed_;
};

} // namespace ci::geometry
