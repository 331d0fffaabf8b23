#pragma once

// Moves a cyclic graph by a 4 x 4 matrix: every node position (x, y) becomes
// the point (x, y, 0) mapped by the matrix (read with column vectors) with z
// dropped, and so does every point stored inside a cycle. The indexes follow
// the new positions. Instantiated for the areas and boundary graphs
// (lib_core_3d); the caller passes a matrix that keeps the plane (a rotation
// about z, a shift, a mirror), or the cycles' orientation changes with it.

#include "math/matrix4x4.h"
#include "math/vec2.h"

#include <list>

namespace ci::geometry
{

template <class Graph> void transform(Graph& graph, const ci::math::matrix4x4<double>& matrix)
{
    const auto map = [&matrix](const ci::math::vec2<double>& p) {
        return ci::math::vec2<double>(matrix[0] * p.x + matrix[4] * p.y + matrix[12],
                                      matrix[1] * p.x + matrix[5] * p.y + matrix[13]);
    };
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

} // namespace ci::geometry
