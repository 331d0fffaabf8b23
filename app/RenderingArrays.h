#pragma once

// Small pieces shared by the model drawing units: scoped GL state that is put
// back as it was, and one-colour draws of point lists. Include after GLEW.

#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <GL/gl.h>

#include <vector>

namespace Veltrin
{

static_assert(sizeof(ci::math::vec2<double>) == 2 * sizeof(double), "vec2 must be two packed doubles");
static_assert(sizeof(ci::math::vec3<double>) == 3 * sizeof(double), "vec3 must be three packed doubles");
static_assert(sizeof(ci::math::vec4<float>) == 4 * sizeof(float), "vec4 must be four packed floats");

// A capability set for the scope and put back as it was.
class StateRestore
{
public:
    StateRestore(GLenum capability, bool enable) : m_capability(capability), m_was(glIsEnabled(capability))
    {
        set(enable);
    }
    ~StateRestore() { set(m_was == GL_TRUE); }
    void set(bool enable) const { enable ? glEnable(m_capability) : glDisable(m_capability); }
    StateRestore(const StateRestore&) = delete;
    StateRestore& operator=(const StateRestore&) = delete;

private:
    GLenum m_capability;
    GLboolean m_was;
};

// A client array set for the scope and put back as it was.
class ClientStateRestore
{
public:
    ClientStateRestore(GLenum array, bool enable) : m_array(array), m_was(glIsEnabled(array)) { set(enable); }
    ~ClientStateRestore() { set(m_was == GL_TRUE); }
    void set(bool enable) const { enable ? glEnableClientState(m_array) : glDisableClientState(m_array); }
    ClientStateRestore(const ClientStateRestore&) = delete;
    ClientStateRestore& operator=(const ClientStateRestore&) = delete;

private:
    GLenum m_array;
    GLboolean m_was;
};

class LineWidthRestore
{
public:
    LineWidthRestore() { glGetFloatv(GL_LINE_WIDTH, &m_width); }
    ~LineWidthRestore() { glLineWidth(m_width); }
    LineWidthRestore(const LineWidthRestore&) = delete;
    LineWidthRestore& operator=(const LineWidthRestore&) = delete;

private:
    GLfloat m_width = 1.0f;
};

class PointSizeRestore
{
public:
    PointSizeRestore() { glGetFloatv(GL_POINT_SIZE, &m_size); }
    ~PointSizeRestore() { glPointSize(m_size); }
    PointSizeRestore(const PointSizeRestore&) = delete;
    PointSizeRestore& operator=(const PointSizeRestore&) = delete;

private:
    GLfloat m_size = 1.0f;
};

// The line stipple pattern for the scope (enabling is the caller's).
class LineStippleRestore
{
public:
    LineStippleRestore(GLint factor, GLushort pattern)
    {
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &m_factor);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &m_pattern);
        glLineStipple(factor, pattern);
    }
    ~LineStippleRestore() { glLineStipple(m_factor, static_cast<GLushort>(m_pattern)); }
    LineStippleRestore(const LineStippleRestore&) = delete;
    LineStippleRestore& operator=(const LineStippleRestore&) = delete;

private:
    GLint m_factor = 1;
    GLint m_pattern = 0xFFFF;
};

// Blending, its function, the blend colour and the depth mask, put back.
class BlendRestore
{
public:
    BlendRestore() : m_blend(GL_BLEND, glIsEnabled(GL_BLEND) == GL_TRUE)
    {
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_src);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_dst);
        glGetFloatv(GL_BLEND_COLOR, m_color);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m_depthMask);
    }
    ~BlendRestore()
    {
        glBlendFunc(static_cast<GLenum>(m_src), static_cast<GLenum>(m_dst));
        glBlendColor(m_color[0], m_color[1], m_color[2], m_color[3]);
        glDepthMask(m_depthMask);
    }
    BlendRestore(const BlendRestore&) = delete;
    BlendRestore& operator=(const BlendRestore&) = delete;

private:
    StateRestore m_blend;
    GLint m_src = GL_ONE;
    GLint m_dst = GL_ZERO;
    GLfloat m_color[4] = {0, 0, 0, 0};
    GLboolean m_depthMask = GL_TRUE;
};

// The polygon mode of front and back faces for the scope.
class PolygonModeRestore
{
public:
    explicit PolygonModeRestore(GLenum mode)
    {
        glGetIntegerv(GL_POLYGON_MODE, m_modes);
        glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
    ~PolygonModeRestore()
    {
        glPolygonMode(GL_FRONT, static_cast<GLenum>(m_modes[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(m_modes[1]));
    }
    PolygonModeRestore(const PolygonModeRestore&) = delete;
    PolygonModeRestore& operator=(const PolygonModeRestore&) = delete;

private:
    GLint m_modes[2] = {GL_FILL, GL_FILL};
};

// The depth comparison for the scope.
class DepthFuncRestore
{
public:
    explicit DepthFuncRestore(GLenum function)
    {
        glGetIntegerv(GL_DEPTH_FUNC, &m_function);
        glDepthFunc(function);
    }
    ~DepthFuncRestore() { glDepthFunc(static_cast<GLenum>(m_function)); }
    DepthFuncRestore(const DepthFuncRestore&) = delete;
    DepthFuncRestore& operator=(const DepthFuncRestore&) = delete;

private:
    GLint m_function = GL_LESS;
};

// Both matrices saved and replaced by an orthographic projection of window
// pixels for the scope (near -1, far 1); the matrix mode as before.
class PixelProjectionScope
{
public:
    PixelProjectionScope(double left, double right, double bottom, double top)
    {
        glGetIntegerv(GL_MATRIX_MODE, &m_mode);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~PixelProjectionScope()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(m_mode));
    }
    PixelProjectionScope(const PixelProjectionScope&) = delete;
    PixelProjectionScope& operator=(const PixelProjectionScope&) = delete;

private:
    GLint m_mode = GL_MODELVIEW;
};

inline void setColor(const ci::math::vec4<float>& c)
{
    glColor4f(c.x, c.y, c.z, c.w);
}

template <class V> constexpr GLint coordinatesOf()
{
    return sizeof(V) / sizeof(double);
}

// The list in one colour as GL_LINES (an odd last point is left out) or
// GL_POINTS; nothing for an empty list.
template <class V>
void drawArray(const std::vector<V>& points, const ci::math::vec4<float>& color, GLenum mode)
{
    const std::size_t count = mode == GL_LINES ? points.size() - points.size() % 2 : points.size();
    if (count == 0)
        return;
    setColor(color);
    glVertexPointer(coordinatesOf<V>(), GL_DOUBLE, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}
template <class V> void drawLines(const std::vector<V>& points, const ci::math::vec4<float>& color)
{
    drawArray(points, color, GL_LINES);
}
template <class V> void drawPoints(const std::vector<V>& points, const ci::math::vec4<float>& color)
{
    drawArray(points, color, GL_POINTS);
}

} // namespace Veltrin
