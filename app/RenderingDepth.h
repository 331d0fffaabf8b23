#pragma once

// Two drawings of one surface kept apart in depth: a model's faces behind a
// result drawn on them, and the edges of a 3D view (the triangles of the
// boundary mesh, the outlines of areas, the wireframe of a section, the
// subdivision over a map) in front of the faces they bound. Include after
// GLEW.

#include "Camera2DGUIManager.h"
#include "RenderingArrays.h"
#include "RenderingResultsRules.h"

#include "math/matrix4x4.h"

#include <GL/gl.h>

#include <optional>

namespace Veltrin
{

// The loaded projection moved `shift` in window depth for the scope
// (farther for a positive shift, nearer for a negative one): a second drawing
// of a surface kept behind or in front of the first whatever the depth
// buffer's format. The matrix mode is put back.
class DepthShiftScope
{
public:
    explicit DepthShiftScope(double shift)
    {
        glGetIntegerv(GL_MATRIX_MODE, &m_mode);
        ci::math::matrix4x4<double> projection;
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(depthShiftedProjection(projection, shift).data());
        glMatrixMode(static_cast<GLenum>(m_mode));
    }
    ~DepthShiftScope()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(m_mode));
    }
    DepthShiftScope(const DepthShiftScope&) = delete;
    DepthShiftScope& operator=(const DepthShiftScope&) = delete;

private:
    GLint m_mode = GL_MODELVIEW;
};

// The bits of the bound framebuffer's depth buffer.
inline int depthBufferBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    return bits;
}

// How far apart two drawings of one surface are kept in the camera's frame:
// polygon offset units (sameSurfaceDepthUnits) and the window depth of the
// projection's shift (sameSurfaceDepthShift for the bound depth buffer). Both
// are taken, since a polygon offset's units count the buffer's own step and
// move a surface 256 times less in the 32-bit buffer a window may get, while
// a shift alone may round away in single precision.
struct SurfaceSeparation
{
    float units = 1.0f;
    double shift = 0.0;
};
inline SurfaceSeparation sameSurfaceSeparation(const Camera2DGUIManager& camera)
{
    const auto units = static_cast<float>(sameSurfaceDepthUnits(
        camera.getSceneMin(), camera.getSceneMax(), camera.getViewMatrix(), camera.getProjectionMatrix()));
    return {units, sameSurfaceDepthShift(units, depthBufferBits())};
}

// For the scope, edges drawn over the faces they lie on come in front of
// them by the separation: the projection shifted nearer and, for polygons
// drawn as lines, a polygon offset of factor -1 and -units. A face seen
// square on has no depth slope, and its edges would otherwise show only in
// dashes where the rounding of the two drawings lets them through. Without a
// camera nothing changes. The polygon offset of lines, its factor and units
// are put back.
class EdgesInFront
{
public:
    explicit EdgesInFront(const Camera2DGUIManager* camera)
        : m_offsetLine(GL_POLYGON_OFFSET_LINE,
                       camera != nullptr || glIsEnabled(GL_POLYGON_OFFSET_LINE) == GL_TRUE)
    {
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &m_factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &m_units);
        if (camera == nullptr)
            return;
        const SurfaceSeparation separation = sameSurfaceSeparation(*camera);
        glPolygonOffset(-1.0f, -separation.units);
        m_shift.emplace(-separation.shift);
    }
    ~EdgesInFront() { glPolygonOffset(m_factor, m_units); }
    EdgesInFront(const EdgesInFront&) = delete;
    EdgesInFront& operator=(const EdgesInFront&) = delete;

private:
    StateRestore m_offsetLine;
    GLfloat m_factor = 0.0f;
    GLfloat m_units = 0.0f;
    std::optional<DepthShiftScope> m_shift;
};

} // namespace Veltrin
