// The report page behind a report view: a white frame around the drawing
// area, the page grid and the outlines.
#include <GL/glew.h>

#include "Rendering.h"
#include "RenderingArrays.h"

#include <cmath>

namespace Veltrin
{

namespace
{

using Point = ci::math::vec2<double>;

void outline(const Point& lower, const Point& upper)
{
    const std::vector<Point> corners = {lower, {upper.x, lower.y}, upper, {lower.x, upper.y}};
    glVertexPointer(2, GL_DOUBLE, 0, corners.data());
    glDrawArrays(GL_LINE_LOOP, 0, 4);
}

void gridLines(const Point& pageMin, const Point& pageMax, const Point& step, int n, int first,
               const ci::math::vec4<float>& grey)
{
    std::vector<Point> lines;
    for (int i = first; i < n; i += 2)
    {
        const double x = pageMin.x + i * step.x;
        const double y = pageMin.y + i * step.y;
        lines.insert(lines.end(), {{x, pageMin.y}, {x, pageMax.y}, {pageMin.x, y}, {pageMax.x, y}});
    }
    drawLines(lines, grey);
}

} // namespace

void renderReportPaper(const Point& pageMin, const Point& pageMax, const Point& areaMin, const Point& areaMax,
                       int divisions, bool printing)
{
    const StateRestore depth(GL_DEPTH_TEST, false);
    const Point diagonal = pageMax - pageMin;
    const double squared = diagonal.x * diagonal.x + diagonal.y * diagonal.y;
    const double m = squared < 2.2e-16 ? 0.0 : 0.03 * std::sqrt(squared);
    const Point o0(pageMin.x - m, pageMin.y - m);
    const Point o2(pageMax.x + m, pageMax.y + m);
    const Point o1(o2.x, o0.y);
    const Point o3(o0.x, o2.y);
    const Point a0 = areaMin;
    const Point a2 = areaMax;
    const Point a1(a2.x, a0.y);
    const Point a3(a0.x, a2.y);

    glColor3f(1.0f, 1.0f, 1.0f);
    if (areaMin.x == areaMax.x && areaMin.y == areaMax.y)
    {
        const std::vector<Point> quad = {o0, o1, o2, o3};
        glVertexPointer(2, GL_DOUBLE, 0, quad.data());
        glDrawArrays(GL_QUADS, 0, 4);
    }
    else
    {
        const std::vector<Point> frame = {o0, o1, a0, o1, a1, a0, o1, o2, a1, a1, o2, a2,
                                          a3, a2, o2, o3, a3, o2, o3, a0, a3, o3, o0, a0};
        glVertexPointer(2, GL_DOUBLE, 0, frame.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.size()));
    }

    if (divisions > 1 && !printing)
    {
        const Point step = diagonal / static_cast<double>(divisions);
        gridLines(pageMin, pageMax, step, divisions, 1, {0.85f, 0.85f, 0.85f, 1.0f});
        if (divisions > 2)
            gridLines(pageMin, pageMax, step, divisions, 2, {0.95f, 0.95f, 0.95f, 1.0f});
    }

    glColor3f(0.0f, 0.0f, 0.0f);
    if (!printing)
    {
        outline(pageMin, pageMax);
        outline(o0, o2);
    }
    outline(areaMin, areaMax);
}

} // namespace Veltrin
