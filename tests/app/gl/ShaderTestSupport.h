#pragma once

// Helpers of the result-shader tests: an off-screen target to draw into and
// read back, the matrices of an orthographic view, the temperature ramp as
// bytes, and a drawing state in which nothing but the program changes a
// colour.

#include <GL/glew.h>

#include "GLShaders.h"
#include "SimulationRenderingDataManagerBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace shader_test
{

using Matrix = ci::math::matrix4x4<double>;
using Vec2f = ci::math::vec2<float>;
using Vec3d = ci::math::vec3<double>;
using Rgba = std::array<int, 4>;

// A framebuffer object with an RGBA colour buffer and a depth buffer, bound
// (with its viewport) while the object lives.
class OffscreenTarget
{
public:
    OffscreenTarget(int width, int height) : m_width(width), m_height(height)
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(2, m_renderbuffers);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, width, height);
    }
    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous));
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        glDeleteRenderbuffers(2, m_renderbuffers);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return m_complete; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Vec2f size() const { return Vec2f(static_cast<float>(m_width), static_cast<float>(m_height)); }

    void clear(float r, float g, float b, float a)
    {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Every pixel, rows from the bottom.
    void read()
    {
        m_pixels.assign(static_cast<std::size_t>(4 * m_width * m_height), 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    Rgba pixel(int x, int y) const
    {
        const std::size_t at = static_cast<std::size_t>(4 * (y * m_width + x));
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
    }

private:
    int m_width;
    int m_height;
    GLint m_previous = 0;
    GLint m_viewport[4] = {0, 0, 0, 0};
    GLuint m_framebuffer = 0;
    GLuint m_renderbuffers[2] = {0, 0};
    bool m_complete = false;
    std::vector<unsigned char> m_pixels;
};

// The matrix glOrtho(left, right, bottom, top, -depth, depth) builds, in
// OpenGL's storage order.
inline Matrix ortho(double left, double right, double bottom, double top, double depth = 10.0)
{
    Matrix m;
    m[0] = 2.0 / (right - left);
    m[5] = 2.0 / (top - bottom);
    m[10] = -1.0 / depth;
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    return m;
}

// The bytes the default gradient shows for t: the ramp's colour at t, 0 to
// 255 per channel, alpha t.
inline Rgba rampBytes(double t)
{
    ci::math::vec4<float> c;
    ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>::getTemperatureGradientColor(t, c);
    const auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {byte(c.x), byte(c.y), byte(c.z), byte(t)};
}

// A drawing state in which only the program decides a pixel's colour.
inline void plainState()
{
    glDisable(GL_DITHER);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glUseProgram(0);
    // The canvas keeps the vertex array enabled for the whole frame.
    glEnableClientState(GL_VERTEX_ARRAY);
}

// The streams of a mesh as the result rendering data hand them over.
struct Mesh
{
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> colors;
    std::vector<float> coefficients;
    std::vector<float> offsets;
    std::vector<unsigned int> indices;

    // A triangle whose three vertices carry the same coefficients and
    // element origin, with its vertex colours.
    void addTriangle(const std::array<Vec3d, 3>& corners, const std::vector<float>& elementCoefficients,
                     const Vec3d& origin = Vec3d(), const std::array<Rgba, 3>& cornerColors = {})
    {
        for (int j = 0; j < 3; ++j)
        {
            indices.push_back(static_cast<unsigned int>(positions.size() / 3));
            positions.insert(positions.end(),
                             {static_cast<float>(corners[j].x), static_cast<float>(corners[j].y),
                              static_cast<float>(corners[j].z)});
            normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
            for (int c = 0; c < 4; ++c)
                colors.push_back(static_cast<float>(cornerColors[j][c]) / 255.0f);
            coefficients.insert(coefficients.end(), elementCoefficients.begin(), elementCoefficients.end());
            offsets.insert(offsets.end(), {static_cast<float>(origin.x), static_cast<float>(origin.y),
                                           static_cast<float>(origin.z)});
        }
    }
};

// renderTemperature of a mesh seen through one orthographic matrix (used as
// world-view-projection and as projection, with an identity model-view).
inline void drawTemperature(const Veltrin::GLShaders& shaders, const Mesh& mesh, const Matrix& view,
                            const Vec2f& screen, const Vec3d& coefficientOrigin, float offset, float scale,
                            int mode)
{
    const Matrix identity;
    shaders.renderTemperature(mesh.positions, mesh.normals, mesh.colors, mesh.coefficients, mesh.indices,
                              view, view.inverse(), identity, identity, view, offset, scale, screen,
                              coefficientOrigin, mesh.offsets, mode);
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance, bool withAlpha = true)
{
    for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

// The index texture of a list of isotherms (gradient coordinates), built the
// way the 3D rendering data build it: 128 texels, alpha flipping at each
// isotherm's texel, the isotherm's index in every colour channel from the
// midpoint to its predecessor up to the midpoint to its successor.
inline std::vector<unsigned char> indexTexture(const std::vector<double>& isotherms)
{
    const int n = 128;
    std::vector<unsigned char> texels(4 * n, 0);
    std::map<double, int> sorted;
    for (std::size_t j = 0; j < isotherms.size(); ++j)
        sorted[isotherms[j]] = static_cast<int>(j);
    int p = 0;
    int alpha = 0;
    int index = 0;
    std::size_t visited = 0;
    for (const auto& [value, j] : sorted)
    {
        const int e = static_cast<int>(value * n);
        const int limit = ++visited == sorted.size() ? n : e;
        if (p >= limit || p >= n)
            continue;
        const int middle = (p + e) / 2;
        int t = p;
        for (; t < limit && t < n; ++t)
        {
            if (t >= middle)
                index = j;
            for (int c = 0; c < 3; ++c)
                texels[static_cast<std::size_t>(4 * t + c)] = static_cast<unsigned char>(index);
            texels[static_cast<std::size_t>(4 * t + 3)] = static_cast<unsigned char>(alpha);
            if (t == e - 1)
                alpha = 255 - alpha;
        }
        p = t;
    }
    return texels;
}

} // namespace shader_test
