/*
 * Computes the vertices, colours and matrices of the grid, the scale bracket and the axes purely
 * from the arguments, with no shared state. The grid is a fixed lattice centred on the origin;
 * gridModelView scales it and shifts it by less than one step, so both must be given the same
 * step. The triad and its labels both start from axisTriadModelView and so turn together. Matrices
 * act on row vectors, with the translation in elements 12 to 14.
 */
#include "CameraDrawingAids.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::camera_aids
{

namespace
{

// Offset of the scale bracket from the edges and its height, in pixels.
constexpr double kBracketInset = 8.0;
constexpr double kBracketHeight = 2.0;

// A segment's vertices and colours at positions 2 axis and 2 axis + 1.
void setSegment(ColouredSegments& s, int axis, const vec3d& from, const vec3d& to, const vec4f& colour)
{
    s.vertices[2 * axis] = from;
    s.vertices[2 * axis + 1] = to;
    s.colours[2 * axis] = colour;
    s.colours[2 * axis + 1] = colour;
}

// Applies the translation too and ignores the fourth column, so a caller with a projection must
// divide by w itself.
vec3d rotateAffine(const matrix4x4& m, const vec3d& p)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

} // namespace

int gridPointCount(int pixels, int minPixels)
{
    if (minPixels <= 0)
        return 0;
    // Integer ceiling of pixels / minPixels for a non-negative viewport side.
    int count = (std::max(pixels, 0) + minPixels - 1) / minPixels;
    // An odd count puts one point exactly on the lattice centre: 100 pixels at 10 give 10, raised
    // to 11, and index 5 lies at 0.
    if (count % 2 == 0)
        ++count;
    return count;
}

std::vector<vec3d> gridLattice(double step, int minPixels, const vec2i& viewport)
{
    const int columns = gridPointCount(viewport.x, minPixels);
    const int rows = gridPointCount(viewport.y, minPixels);
    std::vector<vec3d> points;
    points.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    const double halfColumns = (columns - 1) / 2.0;
    const double halfRows = (rows - 1) / 2.0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            points.emplace_back((j - halfColumns) * step, (i - halfRows) * step, -1.0);
    return points;
}

double gridZoomMultiplier(double step, int minPixels, double zoom, int width)
{
    const double stepPixels = step * zoom * width;
    // A product of zero would keep the loop below doubling without end; the negated test also
    // catches NaN.
    if (!(stepPixels > 0.0))
        return 1.0;
    double multiplier = 1.0;
    // With 5 pixels per step and a minimum of 12 this passes 5 and 10 and stops at 20, so the
    // result is 4. It never goes below 1.
    while (minPixels > stepPixels * multiplier)
        multiplier *= 2.0;
    return multiplier;
}

matrix4x4 gridModelView(double step, double multiplier, double zoom, const vec2d& centre)
{
    const double scale = zoom * multiplier;
    matrix4x4 m;
    m[0] = scale;
    m[5] = scale;
    // Shifting by whole cells changes nothing visible, so only the remainder counts. For step 1,
    // multiplier 4, zoom 0.5 and centre 9, the remainder of 2.25 is 0.25 and the shift -0.5, where
    // the line at 8 belongs. A step of 0 would give NaN.
    m[12] = -std::fmod(centre.x / multiplier, step) * scale;
    m[13] = -std::fmod(centre.y / multiplier, step) * scale;
    return m;
}

// The points run up, across and down as one strip, with the bar on top. pixel is the world size of
// a pixel, and length counts grid steps.
std::array<vec3d, 4> scaleBracket(double length, double gridStep, double left, double bottom, double pixel)
{
    const double x0 = left + kBracketInset * pixel;
    const double y0 = bottom + kBracketInset * pixel;
    const double y1 = bottom + (kBracketInset + kBracketHeight) * pixel;
    const double x1 = x0 + length * gridStep;
    return {vec3d(x0, y0, kFlatAidDepth), vec3d(x0, y1, kFlatAidDepth), vec3d(x1, y1, kFlatAidDepth),
            vec3d(x1, y0, kFlatAidDepth)};
}

std::array<vec3d, 4> axisLines2D(double left, double top, double right, double bottom)
{
    return {vec3d(left, 0.0, kFlatAidDepth), vec3d(right, 0.0, kFlatAidDepth), vec3d(0.0, top, kFlatAidDepth),
            vec3d(0.0, bottom, kFlatAidDepth)};
}

ColouredSegments axes3D(const vec3d& sceneMin, const vec3d& sceneMax, const vec4f& colour, double t)
{
    // The floor of 1 keeps the axes visible for a flat or single-point scene.
    const double d =
        std::max({1.0, sceneMax.x - sceneMin.x, sceneMax.y - sceneMin.y, sceneMax.z - sceneMin.z});
    const double reach = 2.0 * d;
    const auto blend = [&](float r, float g, float b)
    {
        const float u = static_cast<float>(t);
        // The axis colour has alpha 0, so as t goes from 0 to 1 the hue shifts while the alpha
        // falls to 0.
        return colour * (1.0f - u) + vec4f(r, g, b, 0.0f) * u;
    };
    ColouredSegments s;
    setSegment(s, 0, vec3d(-reach, 0.0, 0.0), vec3d(reach, 0.0, 0.0), blend(1.0f, 0.0f, 0.0f));
    setSegment(s, 1, vec3d(0.0, -reach, 0.0), vec3d(0.0, reach, 0.0), blend(0.0f, 1.0f, 0.0f));
    setSegment(s, 2, vec3d(0.0, 0.0, -reach), vec3d(0.0, 0.0, reach), blend(0.0f, 0.0f, 1.0f));
    return s;
}

ColouredSegments axisTriad(double alpha)
{
    const float a = static_cast<float>(alpha);
    ColouredSegments s;
    setSegment(s, 0, vec3d(), vec3d(kTriadLength, 0.0, 0.0), vec4f(1.0f, 0.0f, 0.0f, a));
    setSegment(s, 1, vec3d(), vec3d(0.0, kTriadLength, 0.0), vec4f(0.0f, 1.0f, 0.0f, a));
    setSegment(s, 2, vec3d(), vec3d(0.0, 0.0, kTriadLength), vec4f(0.0f, 0.0f, 1.0f, a));
    return s;
}

matrix4x4 axisTriadModelView(const matrix4x4& rotation)
{
    matrix4x4 m = rotation;
    // The rotation may carry the translation of its pivot, which would move the triad off its
    // corner.
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    return m;
}

matrix4x4 axisTriadProjection(const matrix4x4& screenProjection, const vec2i& viewport)
{
    const double aspect = static_cast<double>(viewport.y) / viewport.x;
    // Half the view width less the margin; the shift is applied before the
    // projection (row vectors: T first).
    matrix4x4 shift;
    shift[12] = static_cast<double>(static_cast<float>(-(0.5 - kTriadMargin)));
    // View units are viewport widths, so the bottom edge is at -aspect / 2 and the margin is
    // equally many pixels both ways.
    shift[13] = static_cast<double>(static_cast<float>(-aspect / 2.0 + kTriadMargin));
    return shift * screenProjection;
}

std::array<vec3d, 3> axisTriadLabelPositions(const matrix4x4& rotation, const matrix4x4& projection,
                                             const vec2i& viewport)
{
    const matrix4x4 m = axisTriadModelView(rotation) * projection;
    const double w = viewport.x;
    const double h = viewport.y;
    const vec3d tips[3] = {vec3d(kTriadLength, 0.0, 0.0), vec3d(0.0, kTriadLength, 0.0),
                           vec3d(0.0, 0.0, kTriadLength)};
    std::array<vec3d, 3> labels;
    for (int i = 0; i < 3; ++i)
    {
        const vec3d& p = tips[i];
        const double hw = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        const vec3d n = rotateAffine(m, p) / hw;
        // m lacks the corner shift, so the offset is added here as a fraction of the window, with
        // y counted from the top.
        labels[i] = vec3d(w * (0.5 * n.x + kTriadMargin), h - h * (0.5 * n.y + 2.0 * kTriadMargin), n.z);
    }
    return labels;
}

} // namespace Veltrin::camera_aids
