#pragma once

#include "geometry/graph_extrusion/Mesh.h"
#include "math/vec3.h"

#include <cmath>
#include <vector>

namespace ci::geometry
{

// The unit normal (P1 - P0) x (P2 - P0) / |...| of a triangle's first three
// nodes; a degenerate triangle gives the zero vector. The node indices must
// be valid positions.
template <class TriangleData>
void computeTriangleNormal(const MeshTriangle<TriangleData>& triangle,
                           const std::vector<ci::math::vec3<double>>& positions, ci::math::vec3<double>& normal)
{
    const ci::math::vec3<double>& p0 = positions[triangle.node_indices[0]];
    const ci::math::vec3<double> n =
        (positions[triangle.node_indices[1]] - p0).cross(positions[triangle.node_indices[2]] - p0);
    const double length = std::sqrt(n.dot(n));
    normal = length == 0.0 ? n : n * (1.0 / length);
}

} // namespace ci::geometry
