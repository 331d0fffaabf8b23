/*
 * Draws the box from a vertex list that is built once and reused until it is emptied. The list
 * starts with the four handles, so its first four entries serve both as the ends of the two main
 * lines and as the points.
 */
#include <GL/glew.h>

#include "BoxDimension.h"

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace
{
using vec2 = BoxDimension::vec2;

vec2 along(const vec2& p, const vec2& d, double s)
{
    return vec2(p.x + s * d.x, p.y + s * d.y);
}
} // namespace

void BoxDimension::drawGL() const
{
    if (renderingData.empty())
    {
        const vec2 d(v1.x - v0.x, v1.y - v0.y);
        // As in set: a box without length keeps d unnormalised.
        const vec2 u = length > 0.0 ? vec2(d.x / length, d.y / length) : d;
        // The arrow strokes: u turned by +45 and -45 degrees, 1/sqrt(2) long.
        const vec2 a((u.x - u.y) * 0.5, (u.x + u.y) * 0.5);
        // For u = (1,0), a is (0.5,0.5) and aTurned is (0.5,-0.5); the signs in the list make both
        // strokes of a handle point into the box.
        const vec2 b(-a.x, -a.y);
        const vec2 aTurned(a.y, b.x);
        const double s = std::max(length, width) * 0.03;
        renderingData = {v0, v1,
                         v2, v3,
                         v0, along(v0, a, s),
                         v0, along(v0, aTurned, s),
                         v1, along(v1, aTurned, -s),
                         v1, along(v1, b, s),
                         v2, along(v2, a, s),
                         v2, along(v2, aTurned, -s),
                         v3, along(v3, aTurned, s),
                         v3, along(v3, b, s)};
    }
    static_assert(sizeof(vec2) == 2 * sizeof(double), "the vertex list is handed to GL as packed pairs");
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL reads the list from client memory while drawing, which requires that no buffer is bound
    // to GL_ARRAY_BUFFER.
    glVertexPointer(2, GL_DOUBLE, 0, renderingData.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(renderingData.size()));
    glDrawArrays(GL_POINTS, 0, 4);
    glPopClientAttrib();
}

} // namespace Veltrin
