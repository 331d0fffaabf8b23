#pragma once

// The drawing-ready data of one filled region and of one edge drawn by
// itself, as kept by CyclicRenderingDataManager. Plain copyable values; the
// canvas hands their vectors to OpenGL as client arrays.

#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <vector>

namespace ci::geometry
{

// One top-level region as a prism: its top face, its bottom face and the
// side walls along its outline and its holes' outlines.
template <class G> struct CycleRenderingData
{
    using vec2_t = ci::math::vec2<double>;
    using vec3_t = ci::math::vec3<double>;
    using cycle_t = typename G::Cycle;

    // Top-face vertices 0 to n - 1, their bottom-face copies n to 2n - 1, then
    // the wall vertices.
    std::vector<vec3_t> positions;
    // One per position.
    std::vector<vec3_t> normals;
    // One per position: (x, y) of a face vertex; (distance along the outline,
    // z) of a wall vertex.
    std::vector<vec2_t> textureCoordinates;
    // Three per triangle; the first `faceIndexCount` are the top face.
    std::vector<int> indices;
    // The outer outline as a closed line strip (first point repeated last).
    std::vector<vec2_t> outline;
    // The region drawn; the renderer reads its material or element through it.
    const cycle_t* cycle = nullptr;
    // n, the number of top-face vertices.
    int faceVertexCount = 0;
    // The number of top-face indices: a flat drawing uses only these.
    int faceIndexCount = 0;
    // Centroid of the largest top triangle, where the region's label goes;
    // (0, 0, 0) when no triangle has a positive area.
    vec3_t center;
};

// One edge drawn by itself: a closed vertical rectangle along the edge.
template <class G> struct ArchRenderingData
{
    using vec3_t = ci::math::vec3<double>;
    using color_t = ci::math::vec4<float>;

    // Always five: start-bottom, end-bottom, end-top, start-top, start-bottom.
    std::vector<vec3_t> positions;
    // Five copies of the edge's right-hand unit normal.
    std::vector<vec3_t> normals;
    // Five copies of the edge's colour (red, green, blue, opacity).
    std::vector<color_t> colors;
};

} // namespace ci::geometry
