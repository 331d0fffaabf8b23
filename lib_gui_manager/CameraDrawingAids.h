#pragma once

// The geometry of the canvas camera's drawing aids: the background grid of
// points, the scale bracket, the 2D axes, the 3D axes and the small axis
// triad. Everything here is plain arithmetic; the camera's GL source only
// loads the matrices these functions give and draws their arrays.

#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <array>
#include <vector>

namespace Veltrin::camera_aids
{

using vec2i = ci::math::vec2<int>;
using vec2d = ci::math::vec2<double>;
using vec3d = ci::math::vec3<double>;
using vec4f = ci::math::vec4<float>;
using matrix4x4 = ci::math::matrix4x4<double>;

// Depth of the flat drawing aids: just behind the drawing plane, so that the
// section's lines at z = 0 stay on top.
constexpr double kFlatAidDepth = -0.0001;

// --- Grid ---

// The number of grid points along a viewport side of the given pixels: one
// every minPixels, rounded up to an odd count so that one point sits in the
// middle. 0 when minPixels is not positive.
int gridPointCount(int pixels, int minPixels);

// The lattice of the grid for a viewport, in cells of step: rows x columns
// points, row by row from the lowest up, each row from left to right,
// centred on the origin, at z = -1. Empty when minPixels is not positive.
std::vector<vec3d> gridLattice(double step, int minPixels, const vec2i& viewport);

// The power of two by which step must grow so that the grid's points lie at
// least minPixels apart at the given zoom and viewport width. 1 when a step
// spans no positive number of pixels (no multiple would ever reach the
// spacing).
double gridZoomMultiplier(double step, int minPixels, double zoom, int width);

// The model-view matrix that lays the lattice on the world multiples of
// step * multiplier around the view centre: a scale of zoom * multiplier in
// x and y, then a shift by the remainder of the centre in cells. Panning and
// zooming change only this matrix, never the lattice.
matrix4x4 gridModelView(double step, double multiplier, double zoom, const vec2d& centre);

// --- Scale bracket and 2D axes ---

// The bracket that shows one grid cell of length * gridStep world units:
// four points of a line strip 8 pixels from the left and bottom edges of the
// visible rectangle, 2 pixels high. pixel is the world size of one pixel.
std::array<vec3d, 4> scaleBracket(double length, double gridStep, double left, double bottom, double pixel);

// The two lines of the 2D axes across the visible rectangle: y = 0 from left
// to right, then x = 0 from top to bottom.
std::array<vec3d, 4> axisLines2D(double left, double top, double right, double bottom);

// --- 3D axes and the axis triad ---

// Three coloured segments: x, y and z, two vertices each.
struct ColouredSegments
{
    std::array<vec3d, 6> vertices;
    std::array<vec4f, 6> colours;
};

// The world axes through the origin, each reaching 2 d either way, d the
// largest of 1 and the scene box's extents. Each axis's colour is the blend
// (1 - t) colour + t (red, green or blue, with alpha 0).
ColouredSegments axes3D(const vec3d& sceneMin, const vec3d& sceneMax, const vec4f& colour, double t);

// Side of the triad as a fraction of the viewport width, and the distance of
// its origin from the left and bottom edges.
constexpr double kTriadLength = 0.03;
constexpr double kTriadMargin = 0.033;

// The triad's segments from the origin along x, y and z, kTriadLength long,
// in red, green and blue with the given alpha.
ColouredSegments axisTriad(double alpha);

// The triad turns with the view but does not move with it: the rotation
// matrix without its translation.
matrix4x4 axisTriadModelView(const matrix4x4& rotation);

// The screen projection shifted so that the view origin lands kTriadMargin
// viewport widths from the left and bottom edges (shift in single precision).
matrix4x4 axisTriadProjection(const matrix4x4& screenProjection, const vec2i& viewport);

// The pixels (rows from the top) where the canvas writes the letters X, Y
// and Z: the tips of the triad through the translation-free rotation and
// the frame's projection, with the normalised depth as z.
std::array<vec3d, 3> axisTriadLabelPositions(const matrix4x4& rotation, const matrix4x4& projection,
                                             const vec2i& viewport);

} // namespace Veltrin::camera_aids
