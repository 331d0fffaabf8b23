#pragma once

// The parallel copy of a mesh of lines at a signed distance: the lines are
// cut into chains (paths through shared points), straight runs move sideways,
// joints are mitred and open ends move along their line's normal. Positive
// distances offset to the left of each chain's direction, which is the
// direction of the pair a chain was started from.

#include "math/vec2.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace ci::geometry::mesh_offset
{

using vec2_t = ci::math::vec2<double>;
using element_t = std::pair<int, int>;
using chain_t = std::deque<element_t>;

inline constexpr double kZeroSquare = 2.220446049250313e-16;

// Whole pairs with every index inside the points.
inline bool validMesh(std::size_t pointCount, const std::vector<int>& indices)
{
    if (indices.size() % 2 != 0)
        return false;
    for (const int index : indices)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= pointCount)
            return false;
    }
    return true;
}

// Chains in the order made: each starts from the lowest unused pair, grows
// forwards from its end and then backwards from its start, always through
// the first unused pair listed at the point.
inline std::vector<chain_t> buildChains(std::size_t pointCount, const std::vector<int>& indices)
{
    const std::size_t pairs = indices.size() / 2;
    std::vector<std::vector<int>> adjacency(pointCount);
    for (std::size_t k = 0; k < pairs; ++k)
    {
        adjacency[static_cast<std::size_t>(indices[2 * k])].push_back(static_cast<int>(k));
        adjacency[static_cast<std::size_t>(indices[2 * k + 1])].push_back(static_cast<int>(k));
    }
    // Used pairs stay used, so each point's scan resumes where it stopped.
    std::vector<std::size_t> cursor(pointCount, 0);
    std::vector<bool> used(pairs, false);
    const auto nextUnused = [&](int point) -> int
    {
        const auto p = static_cast<std::size_t>(point);
        std::vector<int>& list = adjacency[p];
        while (cursor[p] < list.size() && used[static_cast<std::size_t>(list[cursor[p]])])
            ++cursor[p];
        return cursor[p] < list.size() ? list[cursor[p]] : -1;
    };

    std::vector<chain_t> chains;
    for (std::size_t first = 0; first < pairs; ++first)
    {
        if (used[first])
            continue;
        used[first] = true;
        chain_t chain{{indices[2 * first], indices[2 * first + 1]}};
        for (int e = nextUnused(chain.back().second); e >= 0; e = nextUnused(chain.back().second))
        {
            used[static_cast<std::size_t>(e)] = true;
            const int a = indices[2 * static_cast<std::size_t>(e)];
            const int b = indices[2 * static_cast<std::size_t>(e) + 1];
            const int end = chain.back().second;
            chain.emplace_back(end, a == end ? b : a);
        }
        for (int e = nextUnused(chain.front().first); e >= 0; e = nextUnused(chain.front().first))
        {
            used[static_cast<std::size_t>(e)] = true;
            const int a = indices[2 * static_cast<std::size_t>(e)];
            const int b = indices[2 * static_cast<std::size_t>(e) + 1];
            const int start = chain.front().first;
            chain.emplace_front(b == start ? a : b, start);
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

inline vec2_t leftNormal(const std::vector<vec2_t>& points, const element_t& element)
{
    const vec2_t d = points[static_cast<std::size_t>(element.second)] - points[static_cast<std::size_t>(element.first)];
    const double square = d.x * d.x + d.y * d.y;
    if (square < kZeroSquare)
        return vec2_t(0, 0);
    const double length = std::sqrt(square);
    return vec2_t(-d.y / length, d.x / length);
}

// Q gets P's size and J is I: only points move. An empty P leaves both
// outputs as they are; an invalid mesh is copied unmoved.
inline void offsetMesh(const std::vector<vec2_t>& points, const std::vector<int>& indices, double distance,
                       std::vector<vec2_t>& outPoints, std::vector<int>& outIndices)
{
    if (points.empty())
        return;
    outPoints = points;
    outIndices = indices;
    if (indices.empty() || !validMesh(points.size(), indices))
        return;
    for (const chain_t& chain : buildChains(points.size(), indices))
    {
        const bool closed = chain.front().first == chain.back().second;
        for (std::size_t i = 0; i < chain.size(); ++i)
        {
            const element_t& v = chain[i];
            const vec2_t n1 = leftNormal(points, v);
            if (!closed && i == 0)
                outPoints[static_cast<std::size_t>(v.first)] += n1 * distance;
            const bool last = i + 1 == chain.size();
            vec2_t displacement = n1 * distance;
            if (!last || closed)
            {
                const vec2_t n2 = leftNormal(points, chain[last ? 0 : i + 1]);
                vec2_t m = n1 + n2;
                const double square = m.x * m.x + m.y * m.y;
                if (square > 0)
                    m = m / std::sqrt(square);
                const double r = n1.x * m.x + n1.y * m.y;
                displacement = std::abs(r) > kZeroSquare ? m * (distance / r) : vec2_t(0, 0);
            }
            outPoints[static_cast<std::size_t>(v.second)] += displacement;
        }
    }
}

} // namespace ci::geometry::mesh_offset
