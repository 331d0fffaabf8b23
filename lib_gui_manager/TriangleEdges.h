#pragma once

// The edges of a triangle list, each once, for drawing a mesh's lines with GL_LINES rather than its
// triangles in line mode (which draws every inner edge twice and goes through the slow path of
// software renderers).

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

// Pairs of vertex indices (lower first), grouped by their lower index in ascending order; each edge of
// the triangles `corners` (three indices a triangle) appears once whatever the triangles' orientation.
// Edges with an end at or beyond `vertexCount` are left out, as is an incomplete last triangle.
std::vector<unsigned int> uniqueTriangleEdges(const std::vector<unsigned int>& corners,
                                              std::size_t vertexCount);

} // namespace ci::heat_conduction_2d
