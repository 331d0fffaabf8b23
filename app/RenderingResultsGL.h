#pragma once

// Pieces the result drawing units share: more scoped GL state, the camera
// view swapped for a scope, and the editors and settings they read. Include
// after GLEW.

#include "RenderingArrays.h"
#include "RenderingContext.h"
#include "RenderingDepth.h"
#include "RenderingResultsRules.h"

#include "Camera2DGUIManager.h"
#include "SimulationResultGUIManager.h"

#include "math/matrix4x4.h"
#include "parameter/ParameterMap.h"

#include <GL/gl.h>

#include <algorithm>

namespace Veltrin::results_gl
{

using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
using Results2D = ci::heat_conduction_2d::SimulationResultGUIManager;
using Matrix = ci::math::matrix4x4<double>;

// The alpha test with its function and reference, put back.
class AlphaTestRestore
{
public:
    AlphaTestRestore() : m_enabled(GL_ALPHA_TEST, glIsEnabled(GL_ALPHA_TEST) == GL_TRUE)
    {
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &m_function);
        glGetFloatv(GL_ALPHA_TEST_REF, &m_reference);
    }
    ~AlphaTestRestore() { glAlphaFunc(static_cast<GLenum>(m_function), m_reference); }
    AlphaTestRestore(const AlphaTestRestore&) = delete;
    AlphaTestRestore& operator=(const AlphaTestRestore&) = delete;

private:
    StateRestore m_enabled;
    GLint m_function = GL_ALWAYS;
    GLfloat m_reference = 0.0f;
};

// Polygon mode, polygon offset (fill and line) with its factor and units,
// depth writes and the front face, put back.
class PolygonRestore
{
public:
    PolygonRestore()
        : m_offsetFill(GL_POLYGON_OFFSET_FILL, glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE),
          m_offsetLine(GL_POLYGON_OFFSET_LINE, glIsEnabled(GL_POLYGON_OFFSET_LINE) == GL_TRUE)
    {
        glGetIntegerv(GL_POLYGON_MODE, m_mode);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &m_factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &m_units);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m_depthMask);
        glGetIntegerv(GL_FRONT_FACE, &m_frontFace);
    }
    ~PolygonRestore()
    {
        glPolygonMode(GL_FRONT, static_cast<GLenum>(m_mode[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(m_mode[1]));
        glPolygonOffset(m_factor, m_units);
        glDepthMask(m_depthMask);
        glFrontFace(static_cast<GLenum>(m_frontFace));
    }
    PolygonRestore(const PolygonRestore&) = delete;
    PolygonRestore& operator=(const PolygonRestore&) = delete;

private:
    StateRestore m_offsetFill;
    StateRestore m_offsetLine;
    GLint m_mode[2] = {GL_FILL, GL_FILL};
    GLfloat m_factor = 0.0f;
    GLfloat m_units = 0.0f;
    GLboolean m_depthMask = GL_TRUE;
    GLint m_frontFace = GL_CCW;
};

// The polygon offset of filled polygons on, with factor and units, for the
// scope; the enable flag, factor and units are put back.
class PolygonOffsetScope
{
public:
    PolygonOffsetScope(GLfloat factor, GLfloat units)
        : m_offset(GL_POLYGON_OFFSET_FILL, true)
    {
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &m_factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &m_units);
        glPolygonOffset(factor, units);
    }
    ~PolygonOffsetScope() { glPolygonOffset(m_factor, m_units); }
    PolygonOffsetScope(const PolygonOffsetScope&) = delete;
    PolygonOffsetScope& operator=(const PolygonOffsetScope&) = delete;

private:
    StateRestore m_offset;
    GLfloat m_factor = 0.0f;
    GLfloat m_units = 0.0f;
};

// A matrix of one stack pushed (and loaded, when given) for the scope; the
// matrix mode is put back.
class MatrixScope
{
public:
    explicit MatrixScope(GLenum stack, const Matrix* load = nullptr) : m_stack(stack)
    {
        glGetIntegerv(GL_MATRIX_MODE, &m_mode);
        glMatrixMode(stack);
        glPushMatrix();
        if (load)
            glLoadMatrixd(load->data());
    }
    ~MatrixScope()
    {
        glMatrixMode(m_stack);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(m_mode));
    }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;

private:
    GLenum m_stack;
    GLint m_mode = GL_MODELVIEW;
};

// The camera draws with another view matrix for the scope (its conversions
// follow), then gets its own back.
class CameraViewScope
{
public:
    CameraViewScope(Camera2DGUIManager& camera, const Matrix& view)
        : m_camera(camera), m_saved(camera.getViewMatrix())
    {
        m_camera.setView(view);
    }
    ~CameraViewScope() { m_camera.setView(m_saved); }
    CameraViewScope(const CameraViewScope&) = delete;
    CameraViewScope& operator=(const CameraViewScope&) = delete;

private:
    Camera2DGUIManager& m_camera;
    Matrix m_saved;
};

inline bool isInterpolated3D(const RenderingObjects& objects)
{
    return objects.camera && objects.camera->isInterpolatedView3D();
}

inline float scaledWidth(const TextData& text)
{
    return static_cast<float>(std::max(text.textScale, 1.0));
}

// The translation by (0, 0, z) and the scale of z, as matrices applied first.
inline Matrix translationZ(double z)
{
    Matrix m;
    m[14] = z;
    return m;
}
inline Matrix scaleZ(double z)
{
    Matrix m;
    m[10] = z;
    return m;
}

// The rendering-settings map of the results, null when they have none (or
// their node has gone).
const ci::ParameterMap* renderingSettingsOf(const Results& results);

} // namespace Veltrin::results_gl
