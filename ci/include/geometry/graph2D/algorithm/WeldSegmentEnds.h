#pragma once

// The node weld of weldNodes (PlanarCleanup.h) worked out for segments that
// are about to become arches of a graph, before any of them is inserted: the
// end points are welded in flat arrays, and the graph then takes the welded
// nodes and arches at once (Graph2D::addBatch). The result is the graph that
// inserting every segment as two new nodes and an arch, in order, and then
// calling weldNodes over the whole graph would leave: the same clusters and
// keepers, the same arches dropped, and the same node and arch ids (the
// weld's erasures move the last element into each freed place; they are
// replayed here).
//
// Only welds among the new end points are worked out. When an existing node
// of the graph would take part (a new end point within the tolerance of it,
// or two existing nodes within the tolerance of each other), weldSegmentEnds
// declines and the caller inserts one by one and runs weldNodes.

#include "geometry/graph2D/algorithm/NodeGrid.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ci::geometry
{

template <class Graph> struct WeldedSegments
{
    using vec2_t = typename Graph::vec2_t;
    // Positions of the nodes to append, in id order.
    std::vector<vec2_t> nodes;
    // The arches to append, in id order, as graph node ids (the new nodes
    // numbered from the graph's node count on).
    std::vector<std::pair<int, int>> arches;
    // End points welded into a keeper: they widen the graph's cached extents
    // as their insertion would have.
    std::vector<vec2_t> merged;
};

namespace weld_segment_ends_detail
{

// Doubly linked lists of the arches at each end point (ins and outs apart),
// so that moving an arch from a welded end point to its keeper costs O(1).
class ArchLists
{
public:
    ArchLists(std::size_t points, std::size_t arches)
        : m_head(2 * points, -1), m_next(2 * arches, -1), m_prev(2 * arches, -1)
    {
    }
    // side 0: the arch leaves the point (out), 1: it arrives (in).
    void link(int point, int arch, int side)
    {
        const std::size_t h = head(point, side);
        const std::size_t e = entry(arch, side);
        m_prev[e] = -1;
        m_next[e] = m_head[h];
        if (m_head[h] >= 0)
            m_prev[entry(m_head[h], side)] = arch;
        m_head[h] = arch;
    }
    void unlink(int point, int arch, int side)
    {
        const std::size_t e = entry(arch, side);
        if (m_prev[e] >= 0)
            m_next[entry(m_prev[e], side)] = m_next[e];
        else
            m_head[head(point, side)] = m_next[e];
        if (m_next[e] >= 0)
            m_prev[entry(m_next[e], side)] = m_prev[e];
    }
    template <class F> void forEach(int point, int side, F&& f) const
    {
        for (int a = m_head[head(point, side)]; a >= 0; a = m_next[entry(a, side)])
            f(a);
    }

private:
    static std::size_t head(int point, int side) { return 2 * static_cast<std::size_t>(point) + side; }
    static std::size_t entry(int arch, int side) { return 2 * static_cast<std::size_t>(arch) + side; }

    std::vector<int> m_head;
    std::vector<int> m_next;
    std::vector<int> m_prev;
};

} // namespace weld_segment_ends_detail

// Welds the end points of `segments` (pairs of positions; segment k becomes
// the arch from end point 2k to end point 2k + 1) as weldNodes(graph, tol)
// would after their insertion, and writes what the graph is to take into
// `out`. Returns false, leaving `out` unspecified, when existing nodes of the
// graph would take part in the weld.
template <class Graph, class Segments>
bool weldSegmentEnds(const Graph& graph, const Segments& segments, double tol, WeldedSegments<Graph>& out)
{
    using vec2_t = typename Graph::vec2_t;
    using Segment = typename Graph::segment_type;
    using weld_segment_ends_detail::ArchLists;

    out.nodes.clear();
    out.arches.clear();
    out.merged.clear();
    const auto& existing = graph.getNodes();
    const std::size_t oldCount = existing.size();
    const std::size_t segmentCount = segments.size();
    const std::size_t pointCount = 2 * segmentCount;
    if (segmentCount == 0 && oldCount == 0)
        return true;

    // Every point, the graph's nodes first, in the weld's node order.
    std::vector<vec2_t> points;
    points.reserve(oldCount + pointCount);
    for (const auto* node : existing)
        points.push_back(node->position);
    for (const auto& segment : segments)
    {
        points.push_back(segment.first);
        points.push_back(segment.second);
    }

    // A bucket grid, each cell's points in point order.
    const PointGrid<std::size_t, vec2_t> grid(
        points.size(), tol, [&points](std::size_t i) -> const vec2_t& { return points[i]; },
        [](std::size_t i) { return i; });
    // Calls f(i) for every point i in the closed box around point `self` (as
    // the graph's node query takes it), `self` included, until f answers false.
    const auto forEachInBox = [&](std::size_t self, auto&& f)
    {
        const vec2_t& p = points[self];
        return !grid.any(vec2_t{p.x - tol, p.y - tol}, vec2_t{p.x + tol, p.y + tol},
                         [&f](std::size_t i) { return !f(i); });
    };

    // An existing node with another point in its box would take part.
    for (std::size_t i = 0; i < oldCount; ++i)
        if (!forEachInBox(i, [i](std::size_t j) { return j == i; }))
            return false;

    // From here on, indices are the new end points' (point - oldCount) and
    // the new arches' (segment) own; ids are relative to the first new one.
    const auto lengthOf = [](const vec2_t& from, const vec2_t& to)
    {
        Segment s;
        s.init(from, to);
        return s.length;
    };
    const auto pointAt = [&points, oldCount](int e) -> const vec2_t&
    { return points[oldCount + static_cast<std::size_t>(e)]; };
    std::vector<int> from(segmentCount);
    std::vector<int> to(segmentCount);
    std::vector<double> length(segmentCount);
    ArchLists lists(pointCount, segmentCount);
    // The weld's erasures move the last arch (node) into the freed id.
    std::vector<int> archID(segmentCount);
    std::vector<int> archAt(segmentCount);
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        const int a = static_cast<int>(k);
        from[k] = 2 * a;
        to[k] = 2 * a + 1;
        length[k] = lengthOf(pointAt(from[k]), pointAt(to[k]));
        lists.link(from[k], a, 0);
        lists.link(to[k], a, 1);
        archID[k] = a;
        archAt[k] = a;
    }

    std::vector<char> visited(pointCount, 0);
    std::vector<int> box;
    std::vector<int> sorted;
    std::vector<int> aside;
    std::vector<int> toErase;
    const auto byArchID = [&archID](int x, int y)
    { return archID[static_cast<std::size_t>(x)] < archID[static_cast<std::size_t>(y)]; };
    // The arches at end point e on one side, in arch-id order (a copy: the
    // lists may change while it is walked).
    const auto archesAt = [&](int e, int side) -> const std::vector<int>&
    {
        sorted.clear();
        lists.forEach(e, side, [&sorted](int a) { sorted.push_back(a); });
        std::sort(sorted.begin(), sorted.end(), byArchID);
        return sorted;
    };
    // Summed over the ins and then the outs, each in arch-id order, so that
    // the rounding is that of weldNodes.
    const auto incidentLength = [&](int e)
    {
        double sum = 0;
        for (const int side : {1, 0})
            for (const int a : archesAt(e, side))
                sum += length[static_cast<std::size_t>(a)];
        return sum;
    };
    const auto eraseArch = [&](int a)
    {
        const auto k = static_cast<std::size_t>(a);
        const int id = archID[k];
        const int last = archAt.back();
        archID[static_cast<std::size_t>(last)] = id;
        archAt[static_cast<std::size_t>(id)] = last;
        archAt.pop_back();
        archID[k] = -1;
        lists.unlink(from[k], a, 0);
        lists.unlink(to[k], a, 1);
    };

    for (std::size_t e = 0; e < pointCount; ++e)
    {
        if (visited[e] != 0)
            continue;
        box.clear();
        bool existingNode = false;
        bool anyOther = false;
        forEachInBox(oldCount + e,
                     [&](std::size_t i)
                     {
                         if (i < oldCount)
                         {
                             existingNode = true;
                             return false;
                         }
                         const std::size_t m = i - oldCount;
                         anyOther = anyOther || (m != e && visited[m] == 0);
                         box.push_back(static_cast<int>(m));
                         return true;
                     });
        if (existingNode)
            return false;
        if (!anyOther)
        {
            visited[e] = 1;
            continue;
        }
        // Ties in incident length go to the lowest id, and the box is welded
        // in id order, as weldNodes does.
        std::sort(box.begin(), box.end());
        int keeper = static_cast<int>(e);
        double best = -1;
        for (const int m : box)
        {
            if (visited[static_cast<std::size_t>(m)] != 0)
                continue;
            const double l = incidentLength(m);
            if (l > best)
            {
                best = l;
                keeper = m;
            }
        }
        for (const int m : box)
        {
            if (visited[static_cast<std::size_t>(m)] != 0)
                continue;
            visited[static_cast<std::size_t>(m)] = 1;
            if (m == keeper)
                continue;
            aside.clear();
            // The ins first, then the outs, as weldNodes reconnects them.
            for (const int side : {1, 0})
                for (const int a : archesAt(m, side))
                {
                    const auto k = static_cast<std::size_t>(a);
                    int& end = side == 1 ? to[k] : from[k];
                    const int other = side == 1 ? from[k] : to[k];
                    if (other == keeper)
                    {
                        aside.push_back(a);
                        continue;
                    }
                    lists.unlink(m, a, side);
                    end = keeper;
                    lists.link(keeper, a, side);
                    length[k] = lengthOf(pointAt(from[k]), pointAt(to[k]));
                }
            for (const int a : aside)
                eraseArch(a);
            toErase.push_back(m);
        }
    }

    // The erasure of the welded end points, each moving the last node into
    // its place; they have no arches left.
    std::vector<int> nodeID(pointCount);
    std::vector<int> nodeAt(pointCount);
    for (std::size_t e = 0; e < pointCount; ++e)
    {
        nodeID[e] = static_cast<int>(e);
        nodeAt[e] = static_cast<int>(e);
    }
    out.merged.reserve(toErase.size());
    for (const int m : toErase)
    {
        const int id = nodeID[static_cast<std::size_t>(m)];
        const int last = nodeAt.back();
        nodeID[static_cast<std::size_t>(last)] = id;
        nodeAt[static_cast<std::size_t>(id)] = last;
        nodeAt.pop_back();
        out.merged.push_back(pointAt(m));
    }
    out.nodes.reserve(nodeAt.size());
    for (const int e : nodeAt)
        out.nodes.push_back(pointAt(e));
    const int first = static_cast<int>(oldCount);
    out.arches.reserve(archAt.size());
    for (const int a : archAt)
        out.arches.emplace_back(first + nodeID[static_cast<std::size_t>(from[static_cast<std::size_t>(a)])],
                                first + nodeID[static_cast<std::size_t>(to[static_cast<std::size_t>(a)])]);
    return true;
}

} // namespace ci::geometry
