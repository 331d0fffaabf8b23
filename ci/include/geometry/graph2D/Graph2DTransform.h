#pragma once

// Whole-graph moves of a cyclic graph, in place: every node position and
// every point stored inside a cycle goes through one point map, then the
// indexes, the arches' geometry and the extents follow. The cycle data are
// not touched.
//
// `transform` maps by a 4 x 4 matrix: (x, y) becomes the point (x, y, 0)
// mapped by the matrix (read with column vectors) with z dropped.
// Instantiated for the areas and boundary graphs (lib_core_3d); the caller
// passes a matrix that keeps the plane (a rotation about z, a shift, a
// mirror), or the cycles' orientation changes with it.
//
// `traslate`, `rotate` (radians, counter-clockwise with y up), `scale` and
// `mirror` (across the line through the origin along a unit axis) are the
// section moves of the editing side. A reflection would leave every cycle
// wound the other way, so `mirror`, and `scale` with exactly one negative
// factor, invert the cycles afterwards. Instantiated for the elements and
// areas graphs in the application (Graph2DTransformsInst).

#include "math/matrix4x4.h"
#include "math/vec2.h"

#include <cmath>
#include <list>

namespace ci::geometry
{

namespace graph_transform_detail
{

template <class Graph, class Map> void mapGraph(Graph& graph, const Map& map)
{
    for (auto* node : graph.getNodes())
        node->position = map(node->position);
    graph.relocateNodes(graph.getNodes());
    for (auto* cycle : graph.getCycles())
    {
        std::list<ci::math::vec2<double>> points;
        for (const auto& p : cycle->getContainedPoints())
            points.push_back(map(p));
        cycle->setContainedPoints(std::move(points));
    }
    graph.relocateAllCycles();
}

} // namespace graph_transform_detail

template <class Graph> void transform(Graph& graph, const ci::math::matrix4x4<double>& matrix)
{
    graph_transform_detail::mapGraph(graph,
                                     [&matrix](const ci::math::vec2<double>& p)
                                     {
                                         return ci::math::vec2<double>(
                                             matrix[0] * p.x + matrix[4] * p.y + matrix[12],
                                             matrix[1] * p.x + matrix[5] * p.y + matrix[13]);
                                     });
}

template <class Graph> void traslate(Graph& graph, const ci::math::vec2<double>& shift)
{
    graph_transform_detail::mapGraph(graph, [&shift](const ci::math::vec2<double>& p)
                                     { return ci::math::vec2<double>(p.x + shift.x, p.y + shift.y); });
}

template <class Graph> void rotate(Graph& graph, double angle, const ci::math::vec2<double>& centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    graph_transform_detail::mapGraph(graph,
                                     [&centre, c, s](const ci::math::vec2<double>& p)
                                     {
                                         const double dx = p.x - centre.x;
                                         const double dy = p.y - centre.y;
                                         return ci::math::vec2<double>(centre.x + dx * c - dy * s,
                                                                       centre.y + dx * s + dy * c);
                                     });
}

template <class Graph>
void scale(Graph& graph, const ci::math::vec2<double>& factors, const ci::math::vec2<double>& centre)
{
    graph_transform_detail::mapGraph(graph,
                                     [&factors, &centre](const ci::math::vec2<double>& p)
                                     {
                                         return ci::math::vec2<double>(
                                             centre.x + (p.x - centre.x) * factors.x,
                                             centre.y + (p.y - centre.y) * factors.y);
                                     });
    if ((factors.x < 0) != (factors.y < 0))
        graph.invertAllCycles();
}

template <class Graph> void mirror(Graph& graph, const ci::math::vec2<double>& axis)
{
    graph_transform_detail::mapGraph(graph,
                                     [&axis](const ci::math::vec2<double>& p)
                                     {
                                         const double twiceDot = 2.0 * (p.x * axis.x + p.y * axis.y);
                                         return ci::math::vec2<double>(twiceDot * axis.x - p.x,
                                                                       twiceDot * axis.y - p.y);
                                     });
    graph.invertAllCycles();
}

} // namespace ci::geometry
