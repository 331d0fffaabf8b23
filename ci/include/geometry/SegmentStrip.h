#pragma once

// Chains loose segments (condensation pieces, isotherm crossings) into strips: runs of segments
// whose ends meet. Ends meet when they round to the same point of a grid of step `tolerance`. Each
// strip is a list of segment indices with, per entry, whether the strip runs the segment from its
// first to its second point.
//
// The order is fixed: nodes, and the neighbours of a node, are visited in the order in which the
// segment list first reaches them, so the same segments give the same strips on every run. Between
// the same two nodes only the last segment of the list is kept; a segment whose ends round to one
// point joins nothing.

#include <boost/functional/hash.hpp>

#include <cmath>
#include <cstddef>
#include <deque>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ci::geometry
{

// Hash of a rounded point: both coordinates combined as boost::hash_combine does. Keys compare equal
// only when both coordinates are equal.
template <class V> struct SegmentStripVec2Hash
{
    std::size_t operator()(const V& v) const noexcept
    {
        std::size_t seed = 0;
        boost::hash_combine(seed, v.x);
        boost::hash_combine(seed, v.y);
        return seed;
    }
};

template <class V> struct SegmentStripVec2Equal
{
    bool operator()(const V& a, const V& b) const noexcept { return a.x == b.x && a.y == b.y; }
};

// A point where segment ends meet: the unrounded end that created it, and its neighbours, each with
// the arch that joins them, in the order they were first reached.
template <class V> struct SegmentStripNode
{
    V point;
    std::vector<std::pair<int, int>> neighbours; // (node, arch)
};

// One segment between two different nodes.
template <class V> struct SegmentStripArch
{
    int first = 0;
    int second = 0;
    int segment = 0;
    bool visited = false;
};

namespace segment_strip_detail
{

// int(x / t + 0.5) · t with a conversion that truncates towards zero (x / t = -0.7 gives 0 and
// -1.7 gives -t). Truncating in double gives the same values wherever a 32-bit integer holds the
// quotient, and stays defined beyond; adding 0 turns a truncated -0 into the +0 an integer gives.
inline double roundToGrid(double x, double t)
{
    return (std::trunc(x / t + 0.5) + 0.0) * t;
}

template <class V> int otherNode(const SegmentStripArch<V>& arch, int node)
{
    return arch.first == node ? arch.second : arch.first;
}

} // namespace segment_strip_detail

template <class V>
void generateSegmentStrip(const std::vector<std::pair<V, V>>& segments, std::vector<std::list<int>>& strips,
                          std::vector<std::list<bool>>& orientations, double tolerance)
{
    using segment_strip_detail::otherNode;
    using Arch = SegmentStripArch<V>;

    std::vector<SegmentStripNode<V>> nodes;
    std::vector<Arch> arches;
    std::unordered_map<V, int, SegmentStripVec2Hash<V>, SegmentStripVec2Equal<V>> nodeOf;
    nodes.reserve(segments.size() + 1);
    arches.reserve(segments.size());
    nodeOf.reserve(segments.size() + 1);

    const auto findOrAdd = [&](const V& p)
    {
        V key = p;
        key.x = segment_strip_detail::roundToGrid(p.x, tolerance);
        key.y = segment_strip_detail::roundToGrid(p.y, tolerance);
        const auto inserted = nodeOf.emplace(key, static_cast<int>(nodes.size()));
        if (inserted.second)
            nodes.push_back(SegmentStripNode<V>{p, {}});
        return inserted.first->second;
    };
    // Enters the arch, replacing one already stored between the same nodes in its place.
    const auto link = [&](int from, int to, int arch)
    {
        for (auto& entry : nodes[static_cast<std::size_t>(from)].neighbours)
            if (entry.first == to)
            {
                entry.second = arch;
                return;
            }
        nodes[static_cast<std::size_t>(from)].neighbours.emplace_back(to, arch);
    };

    for (std::size_t k = 0; k < segments.size(); ++k)
    {
        const int a = findOrAdd(segments[k].first);
        const int b = findOrAdd(segments[k].second);
        if (a == b)
            continue;
        const int arch = static_cast<int>(arches.size());
        arches.push_back(Arch{a, b, static_cast<int>(k), false});
        link(a, b, arch);
        link(b, a, arch);
    }

    const auto firstUnvisited = [&](int node)
    {
        for (const auto& entry : nodes[static_cast<std::size_t>(node)].neighbours)
            if (!arches[static_cast<std::size_t>(entry.second)].visited)
                return entry.second;
        return -1;
    };

    std::deque<int> chain;
    for (std::size_t n = 0; n < nodes.size(); ++n)
    {
        const int start = firstUnvisited(static_cast<int>(n));
        if (start < 0)
            continue;
        strips.emplace_back();
        orientations.emplace_back();
        chain.clear();

        // Forward from the starting arch's first node.
        int node = arches[static_cast<std::size_t>(start)].first;
        for (int arch = start; arch >= 0; arch = firstUnvisited(node))
        {
            Arch& a = arches[static_cast<std::size_t>(arch)];
            a.visited = true;
            chain.push_back(arch);
            node = otherNode(a, node);
        }
        // Backward from the same node.
        node = arches[static_cast<std::size_t>(start)].first;
        for (int arch = firstUnvisited(node); arch >= 0; arch = firstUnvisited(node))
        {
            Arch& a = arches[static_cast<std::size_t>(arch)];
            a.visited = true;
            chain.push_front(arch);
            node = otherNode(a, node);
        }

        std::list<int>& strip = strips.back();
        std::list<bool>& orientation = orientations.back();
        for (const int arch : chain)
        {
            const Arch& a = arches[static_cast<std::size_t>(arch)];
            orientation.push_back(a.first == node);
            node = otherNode(a, node);
            strip.push_back(a.segment);
        }
    }
}

} // namespace ci::geometry
