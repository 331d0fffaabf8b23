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

// The weld of one call: every point (the graph's nodes first, then the
// segments' end points in order) in a bucket grid, and the new arches as the
// weld reconnects them. Indices of end points (point - oldCount) and arches
// (segment) are the weld's own; ids are relative to the first new one.
template <class Graph> class SegmentEndWeld
{
public:
    using vec2_t = typename Graph::vec2_t;

    template <class Segments>
    SegmentEndWeld(const Graph& graph, const Segments& segments, double tol)
        : m_tol(tol), m_oldCount(graph.getNodes().size()), m_segmentCount(segments.size()),
          m_pointCount(2 * segments.size()), m_points(pointsOf(graph, segments)),
          m_grid(m_points.size(), tol, [this](std::size_t i) -> const vec2_t& { return m_points[i]; },
                 [](std::size_t i) { return i; }),
          m_from(m_segmentCount), m_to(m_segmentCount), m_length(m_segmentCount),
          m_lists(m_pointCount, m_segmentCount), m_archID(m_segmentCount), m_archAt(m_segmentCount),
          m_visited(m_pointCount, 0)
    {
        for (std::size_t k = 0; k < m_segmentCount; ++k)
        {
            const int a = static_cast<int>(k);
            m_from[k] = 2 * a;
            m_to[k] = 2 * a + 1;
            m_length[k] = lengthOf(pointAt(m_from[k]), pointAt(m_to[k]));
            m_lists.link(m_from[k], a, 0);
            m_lists.link(m_to[k], a, 1);
            m_archID[k] = a;
            m_archAt[k] = a;
        }
    }

    // False when an existing node has another point in its box.
    bool existingNodesApart() const
    {
        for (std::size_t i = 0; i < m_oldCount; ++i)
            if (!forEachInBox(i, [i](std::size_t j) { return j == i; }))
                return false;
        return true;
    }

    // Welds the cluster around every end point not yet visited, in point
    // order; false when an existing node lies in one's box.
    bool weldClusters()
    {
        for (std::size_t e = 0; e < m_pointCount; ++e)
            if (m_visited[e] == 0 && !weldClusterAt(e))
                return false;
        return true;
    }

    // Replays the erasure of the welded end points (each moving the last
    // node into its place; they have no arches left) and writes the nodes
    // and arches the graph is to take.
    void write(WeldedSegments<Graph>& out) const
    {
        std::vector<int> nodeID(m_pointCount);
        std::vector<int> nodeAt(m_pointCount);
        for (std::size_t e = 0; e < m_pointCount; ++e)
        {
            nodeID[e] = static_cast<int>(e);
            nodeAt[e] = static_cast<int>(e);
        }
        out.merged.reserve(m_toErase.size());
        for (const int m : m_toErase)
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
        const int first = static_cast<int>(m_oldCount);
        out.arches.reserve(m_archAt.size());
        for (const int a : m_archAt)
            out.arches.emplace_back(first + nodeID[static_cast<std::size_t>(m_from[static_cast<std::size_t>(a)])],
                                    first + nodeID[static_cast<std::size_t>(m_to[static_cast<std::size_t>(a)])]);
    }

private:
    using Segment = typename Graph::segment_type;

    template <class Segments> static std::vector<vec2_t> pointsOf(const Graph& graph, const Segments& segments)
    {
        std::vector<vec2_t> points;
        points.reserve(graph.getNodes().size() + 2 * segments.size());
        for (const auto* node : graph.getNodes())
            points.push_back(node->position);
        for (const auto& segment : segments)
        {
            points.push_back(segment.first);
            points.push_back(segment.second);
        }
        return points;
    }

    static double lengthOf(const vec2_t& from, const vec2_t& to)
    {
        Segment s;
        s.init(from, to);
        return s.length;
    }

    const vec2_t& pointAt(int e) const { return m_points[m_oldCount + static_cast<std::size_t>(e)]; }

    // Calls f(i) for every point i in the closed box around point `self` (as
    // the graph's node query takes it), `self` included, until f answers
    // false; false then.
    template <class F> bool forEachInBox(std::size_t self, F&& f) const
    {
        const vec2_t& p = m_points[self];
        return !m_grid.any(vec2_t{p.x - m_tol, p.y - m_tol}, vec2_t{p.x + m_tol, p.y + m_tol},
                           [&f](std::size_t i) { return !f(i); });
    }

    // The arches at end point e on one side, in arch-id order (a copy: the
    // lists may change while it is walked).
    const std::vector<int>& archesAt(int e, int side)
    {
        m_sorted.clear();
        m_lists.forEach(e, side, [this](int a) { m_sorted.push_back(a); });
        std::sort(m_sorted.begin(), m_sorted.end(), [this](int x, int y)
                  { return m_archID[static_cast<std::size_t>(x)] < m_archID[static_cast<std::size_t>(y)]; });
        return m_sorted;
    }

    // Summed over the ins and then the outs, each in arch-id order, so that
    // the rounding is that of weldNodes.
    double incidentLength(int e)
    {
        double sum = 0;
        for (const int side : {1, 0})
            for (const int a : archesAt(e, side))
                sum += m_length[static_cast<std::size_t>(a)];
        return sum;
    }

    // The weld's erasure of an arch moves the last arch into the freed id.
    void eraseArch(int a)
    {
        const auto k = static_cast<std::size_t>(a);
        const int id = m_archID[k];
        const int last = m_archAt.back();
        m_archID[static_cast<std::size_t>(last)] = id;
        m_archAt[static_cast<std::size_t>(id)] = last;
        m_archAt.pop_back();
        m_archID[k] = -1;
        m_lists.unlink(m_from[k], a, 0);
        m_lists.unlink(m_to[k], a, 1);
    }

    // The end points in the box of end point e into m_box; false when an
    // existing node lies there. `anyOther` tells whether one of them is
    // another end point not yet visited.
    bool collectBox(std::size_t e, bool& anyOther)
    {
        m_box.clear();
        bool existingNode = false;
        anyOther = false;
        forEachInBox(m_oldCount + e,
                     [&](std::size_t i)
                     {
                         if (i < m_oldCount)
                         {
                             existingNode = true;
                             return false;
                         }
                         const std::size_t m = i - m_oldCount;
                         anyOther = anyOther || (m != e && m_visited[m] == 0);
                         m_box.push_back(static_cast<int>(m));
                         return true;
                     });
        return !existingNode;
    }

    // The box's keeper: the end point with the longest incident arches, ties
    // to the lowest id (the box sorted), as weldNodes chooses.
    int keeperOfBox(std::size_t e)
    {
        int keeper = static_cast<int>(e);
        double best = -1;
        for (const int m : m_box)
        {
            if (m_visited[static_cast<std::size_t>(m)] != 0)
                continue;
            const double l = incidentLength(m);
            if (l > best)
            {
                best = l;
                keeper = m;
            }
        }
        return keeper;
    }

    // Reconnects the arches of end point m to the keeper, the ins first, then
    // the outs, as weldNodes does; an arch between the two is erased.
    void weldInto(int m, int keeper)
    {
        m_aside.clear();
        for (const int side : {1, 0})
            for (const int a : archesAt(m, side))
            {
                const auto k = static_cast<std::size_t>(a);
                int& end = side == 1 ? m_to[k] : m_from[k];
                const int other = side == 1 ? m_from[k] : m_to[k];
                if (other == keeper)
                {
                    m_aside.push_back(a);
                    continue;
                }
                m_lists.unlink(m, a, side);
                end = keeper;
                m_lists.link(keeper, a, side);
                m_length[k] = lengthOf(pointAt(m_from[k]), pointAt(m_to[k]));
            }
        for (const int a : m_aside)
            eraseArch(a);
        m_toErase.push_back(m);
    }

    bool weldClusterAt(std::size_t e)
    {
        bool anyOther = false;
        if (!collectBox(e, anyOther))
            return false;
        if (!anyOther)
        {
            m_visited[e] = 1;
            return true;
        }
        // The box is welded in id order, as weldNodes does.
        std::sort(m_box.begin(), m_box.end());
        const int keeper = keeperOfBox(e);
        for (const int m : m_box)
        {
            if (m_visited[static_cast<std::size_t>(m)] != 0)
                continue;
            m_visited[static_cast<std::size_t>(m)] = 1;
            if (m != keeper)
                weldInto(m, keeper);
        }
        return true;
    }

    const double m_tol;
    const std::size_t m_oldCount;
    const std::size_t m_segmentCount;
    const std::size_t m_pointCount;
    const std::vector<vec2_t> m_points;
    const PointGrid<std::size_t, vec2_t> m_grid;
    std::vector<int> m_from;
    std::vector<int> m_to;
    std::vector<double> m_length;
    ArchLists m_lists;
    std::vector<int> m_archID;
    std::vector<int> m_archAt;
    std::vector<char> m_visited;
    std::vector<int> m_box;
    std::vector<int> m_sorted;
    std::vector<int> m_aside;
    std::vector<int> m_toErase;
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
    out.nodes.clear();
    out.arches.clear();
    out.merged.clear();
    if (segments.size() == 0 && graph.getNodes().empty())
        return true;
    weld_segment_ends_detail::SegmentEndWeld<Graph> weld(graph, segments, tol);
    if (!weld.existingNodesApart() || !weld.weldClusters())
        return false;
    weld.write(out);
    return true;
}

} // namespace ci::geometry
