#pragma once

// Tests the region fill relies on:
// - cycleContained: does a region of a cyclic graph still exist, edge for
//   edge, in a lines graph?
// - generateSegmentPath: the closed segment path of an outline given as
//   positions, for the point-in-region test (Segment2D::contains).

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace ci::geometry
{

// True when every arch of `cycle` and of its holes joins, in either direction,
// two distinct nodes of `graph` found within `tolerance` (per axis) of the
// arch's end positions. `recursive` is only passed on to the holes' tests.
template <class Cycle, class G>
bool cycleContained(const Cycle& cycle, const G& graph, bool recursive, double tolerance)
{
    using vec2_t = typename G::vec2_t;
    using node_list_t = typename G::node_list_t;
    const vec2_t box(tolerance, tolerance);
    node_list_t atStart;
    node_list_t atEnd;
    for (const auto* arch : cycle.getArches())
    {
        const vec2_t& a = arch->getNode1()->position;
        const vec2_t& b = arch->getNode2()->position;
        atStart.clear();
        graph.findNodes(a - box, a + box, atStart, false);
        if (atStart.empty())
            return false;
        atEnd.clear();
        graph.findNodes(b - box, b + box, atEnd, false);
        if (atEnd.empty())
            return false;
        bool joined = false;
        for (const auto* first : atStart)
        {
            for (const auto* second : atEnd)
            {
                if (first == second)
                    continue;
                for (const auto* out : first->getOutArches())
                    joined = joined || out->getNode2() == second;
                for (const auto* in : first->getInArches())
                    joined = joined || in->getNode1() == second;
                if (joined)
                    break;
            }
            if (joined)
                break;
        }
        if (!joined)
            return false;
    }
    for (const auto* hole : cycle.getSubcycles())
    {
        if (!cycleContained(*hole, graph, recursive, tolerance))
            return false;
    }
    return true;
}

// True when some arch of `graph` has its middle strictly inside the region of
// `cycle` (inside its outline by more than `tolerance`, and outside its holes
// by more than `tolerance`): a line drawn across or into the region, such as
// a chord between two of its corners or a new closed loop inside it, which
// leaves every arch of the region in place but divides it. Uses the arch
// index of the graph over the region's box.
template <class Cycle, class G> bool linesInsideCycle(const Cycle& cycle, const G& graph, double tolerance)
{
    using vec2_t = typename G::vec2_t;
    const auto& arches = cycle.getArches();
    if (arches.empty())
        return false;
    vec2_t lo = arches.front()->getNode1()->position;
    vec2_t hi = lo;
    for (const auto* arch : arches)
    {
        const vec2_t& p = arch->getNode1()->position;
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    typename G::arch_list_t near;
    graph.findArches(lo, hi, near, true);
    using segment_t = std::remove_cv_t<std::remove_pointer_t<typename std::decay_t<decltype(arches)>::value_type>>;
    for (const auto* arch : near)
    {
        const vec2_t middle = (arch->getNode1()->position + arch->getNode2()->position) * 0.5;
        if (middle.x <= lo.x || middle.x >= hi.x || middle.y <= lo.y || middle.y >= hi.y)
            continue;
        if (!segment_t::contains(arches.begin(), arches.end(), middle, -tolerance, true))
            continue;
        bool inHole = false;
        for (const auto* hole : cycle.getSubcycles())
            inHole = inHole ||
                     segment_t::contains(hole->getArches().begin(), hole->getArches().end(), middle, tolerance, false);
        if (!inHole)
            return true;
    }
    return false;
}

// Replaces `segments` with the closed path through the positions
// [first, last): one segment per consecutive pair, then the closing segment
// from the last position back to the first. One position gives one segment
// of length 0; an empty range gives an empty path.
template <class It, class Segment>
void generateSegmentPath(It first, It last, std::vector<Segment>& segments)
{
    segments.clear();
    if (first == last)
        return;
    It previous = first;
    for (It it = std::next(first); it != last; ++it)
    {
        segments.emplace_back(*previous, *it);
        previous = it;
    }
    segments.emplace_back(*previous, *first);
}

} // namespace ci::geometry
