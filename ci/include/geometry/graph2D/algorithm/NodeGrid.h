#pragma once

// Uniform bucket grids over points, packed into one array, for welding: the
// end points of an import before their insertion, and a graph's nodes. Most
// points have no other point within the welding tolerance, and the grid
// answers that in a few cells where the graph's quadtree would walk its depth
// and build a result list. Positions must not change while the grid is in use.

#include "geometry/graph2D/algorithm/GridLayout.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ci::geometry
{

// Points filed by cell, each cell's points in their order, packed into one
// array: point i has key keyOf(i) and position positionOf(i).
template <class Key, class Vec> class PointGrid
{
public:
    PointGrid() = default;

    // `reach` is the half-width of the boxes that will be queried.
    template <class PositionOf, class KeyOf>
    PointGrid(std::size_t count, double reach, PositionOf&& positionOf, KeyOf&& keyOf)
    {
        if (count == 0)
            return;
        Vec lo = positionOf(0);
        Vec hi = lo;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vec& p = positionOf(i);
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
        layout_ = GridLayout<Vec>(lo, hi, count, 2 * reach);
        // Each point's cell is worked out once, on several threads for many
        // points, then counted and filled in, in point order.
        std::vector<std::size_t> cellOfPoint(count);
        ci::numeric::forEachChunk(count, 4096,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      for (std::size_t i = begin; i < end; ++i)
                                      {
                                          const Vec& p = positionOf(i);
                                          cellOfPoint[i] =
                                              layout_.cell(layout_.column(p.x), layout_.row(p.y));
                                      }
                                  });
        firsts_.assign(layout_.cellCount() + 1, 0);
        for (const std::size_t cell : cellOfPoint)
            ++firsts_[cell + 1];
        for (std::size_t c = 0; c + 1 < firsts_.size(); ++c)
            firsts_[c + 1] += firsts_[c];
        packed_.resize(count);
        std::vector<std::size_t> fill(firsts_.begin(), firsts_.end() - 1);
        for (std::size_t i = 0; i < count; ++i)
            packed_[fill[cellOfPoint[i]]++] = {keyOf(i), positionOf(i)};
    }

    // Calls f(key) for the points in the closed box (as the graph's node
    // query takes it), cell by cell, until f answers true; returns whether it
    // did.
    template <class F> bool any(const Vec& min, const Vec& max, F&& f) const
    {
        if (packed_.empty())
            return false;
        return layout_.anyCell(min, max,
                               [&](std::size_t cell)
                               {
                                   for (std::size_t i = firsts_[cell], end = firsts_[cell + 1]; i < end; ++i)
                                   {
                                       const auto& [key, p] = packed_[i];
                                       if (min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y &&
                                           f(key))
                                           return true;
                                   }
                                   return false;
                               });
    }

private:
    GridLayout<Vec> layout_;
    // Cell c holds packed_[firsts_[c]] to packed_[firsts_[c + 1]). Each point
    // is kept with its position, so that a query reads nothing outside its box.
    std::vector<std::size_t> firsts_;
    std::vector<std::pair<Key, Vec>> packed_;
};

// The grid over a graph's nodes that the node weld asks.
template <class Graph> class NodeGrid
{
public:
    using Node = typename Graph::Node;
    using vec2_t = typename Graph::vec2_t;

    // `reach` is the half-width of the boxes that will be queried.
    NodeGrid(const std::vector<Node*>& nodes, double reach)
        : grid_(
              nodes.size(), reach, [&nodes](std::size_t i) -> const vec2_t& { return nodes[i]->position; },
              [&nodes](std::size_t i) -> const Node* { return nodes[i]; })
    {
    }

    // Whether some node other than `self` for which skip(node) is false lies
    // in the closed box (as the graph's node query takes it).
    template <class Skip>
    bool anyOther(const vec2_t& min, const vec2_t& max, const Node* self, Skip&& skip) const
    {
        return grid_.any(min, max, [&](const Node* node) { return node != self && !skip(node); });
    }

private:
    PointGrid<const Node*, vec2_t> grid_;
};

} // namespace ci::geometry
