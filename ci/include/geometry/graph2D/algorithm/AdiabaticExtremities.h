#pragma once

// The two rectangular adiabatic bands along opposite sides of a drawing's
// bounding box.

#include "geometry/graph2D/Graph2DPrimitives.h"

namespace ci::geometry
{

// With d.x > d.y the bands lie left and right of the extents, otherwise below
// and above them; each is `thickness` deep. Corners falling exactly on an
// existing node reuse it. Writes the band centres into first and second.
template <class Graph>
bool addExtremities(Graph& graph, const typename Graph::vec2_t& direction, typename Graph::vec2_t& first,
                    typename Graph::vec2_t& second, double thickness)
{
    using vec2_t = typename Graph::vec2_t;
    vec2_t lo;
    vec2_t hi;
    graph.getExtents(lo, hi, true);
    const double s = thickness;
    vec2_t bands[2][4];
    if (direction.x > direction.y)
    {
        bands[0][0] = vec2_t(lo.x - s, lo.y);
        bands[0][1] = vec2_t(lo.x, lo.y);
        bands[0][2] = vec2_t(lo.x, hi.y);
        bands[0][3] = vec2_t(lo.x - s, hi.y);
        bands[1][0] = vec2_t(hi.x + s, lo.y);
        bands[1][1] = vec2_t(hi.x, lo.y);
        bands[1][2] = vec2_t(hi.x, hi.y);
        bands[1][3] = vec2_t(hi.x + s, hi.y);
    }
    else
    {
        bands[0][0] = vec2_t(lo.x, lo.y);
        bands[0][1] = vec2_t(hi.x, lo.y);
        bands[0][2] = vec2_t(hi.x, lo.y - s);
        bands[0][3] = vec2_t(lo.x, lo.y - s);
        bands[1][0] = vec2_t(hi.x, hi.y);
        bands[1][1] = vec2_t(hi.x, hi.y + s);
        bands[1][2] = vec2_t(lo.x, hi.y + s);
        bands[1][3] = vec2_t(lo.x, hi.y);
    }
    for (const auto& band : bands)
        for (int i = 0; i < 4; ++i)
            addLine(graph, band[i], band[(i + 1) % 4], nullptr, nullptr, true, 0.0);
    first = (bands[0][0] + bands[0][2]) * 0.5;
    second = (bands[1][0] + bands[1][2]) * 0.5;
    return true;
}

} // namespace ci::geometry
