#include "rendering/GLPicking.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace ci::rendering
{

static_assert(sizeof(math::vec3<double>) == 3 * sizeof(double), "vertices must be tightly packed");
static_assert(sizeof(math::vec4<float>) == 4 * sizeof(float), "colours must be tightly packed");

void toGLPickingColor(unsigned int id, math::vec4<float>& colour)
{
    colour.x = static_cast<float>(id & 0xFFu) / 255.0f;
    colour.y = static_cast<float>((id >> 8) & 0xFFu) / 255.0f;
    colour.z = static_cast<float>((id >> 16) & 0xFFu) / 255.0f;
}

unsigned int toGLPickingID(const math::vec4<float>& colour)
{
    return static_cast<unsigned int>(colour.z * 65536.0f + colour.y * 256.0f + colour.x);
}

void renderGLPicking(const std::vector<math::vec3<double>>& vertices,
                     const std::vector<math::vec4<float>>& colours, const std::vector<unsigned int>& indices)
{
    if (indices.empty() || colours.size() < vertices.size())
        return;
    const std::size_t count = vertices.size();
    if (std::any_of(indices.begin(), indices.end(), [count](unsigned int i) { return i >= count; }))
        return;
    glVertexPointer(3, GL_DOUBLE, 0, vertices.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
}

PickRectangle pickingRectangle(int x, int y, int size, int viewportWidth, int viewportHeight)
{
    // The square around (x, y) cut to the viewport: pixels outside it hold
    // nothing that was drawn, so a cursor at (or past) the border reads less
    // or nothing.
    const int side = std::max(size, 1);
    const int half = side / 2;
    const auto clip = [side, half](int centre, int extent, int& start, int& length)
    {
        const long first = std::max<long>(0L, static_cast<long>(centre) - half);
        const long end = std::min<long>(static_cast<long>(extent), static_cast<long>(centre) - half + side);
        start = static_cast<int>(std::min<long>(first, std::max(extent, 0)));
        length = static_cast<int>(std::max<long>(0L, end - first));
    };
    PickRectangle r;
    clip(x, viewportWidth, r.left, r.width);
    clip(y, viewportHeight, r.bottom, r.height);
    return r;
}

void getGLPicking(int x, int y, int size, std::vector<int>& ids)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glFlush();
    glFinish();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const PickRectangle r = pickingRectangle(x, y, size, viewport[2], viewport[3]);
    ids.clear();
    if (r.width == 0 || r.height == 0)
        return;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(r.width) * r.height * 4, 0);
    glReadPixels(r.left, r.bottom, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    std::set<int> found;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        const float id = static_cast<float>(pixels[i]) + 256.0f * pixels[i + 1] + 65536.0f * pixels[i + 2];
        found.insert(static_cast<int>(id));
    }
    ids.assign(found.begin(), found.end());
}

} // namespace ci::rendering
