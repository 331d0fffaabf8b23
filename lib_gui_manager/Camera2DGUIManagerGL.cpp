// The camera's OpenGL calls: the viewport, the frame's matrices, the depth
// read of the 3D pick and the cursor, and the drawing aids (their geometry
// comes from CameraDrawingAids; here it is only loaded and drawn). They need
// the canvas's GL context to be current.

#include "Camera2DGUIManager.h"

#include "CameraDrawingAids.h"

#include "rendering/GLMatrixStack.h"

#include <GL/glew.h>

#include <cmath>

namespace Veltrin
{

void Camera2DGUIManager::resize(const vec2i& size)
{
    setViewportSize(size);
    glViewport(0, 0, size.x, size.y);
}

void Camera2DGUIManager::startGL(double t, const vec3d& rotationCentre, const vec3d& sceneMin,
                                 const vec3d& sceneMax, bool fitDepth)
{
    prepareFrame(t, rotationCentre, sceneMin, sceneMax, fitDepth);
    glMatrixMode(GL_PROJECTION);
    ci::glEmulatePushMatrix();
    glLoadMatrixd(m_projectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
    ci::glEmulatePushMatrix();
    glLoadMatrixd(m_viewMatrix.data());
}

void Camera2DGUIManager::endGL() const
{
    glMatrixMode(GL_MODELVIEW);
    ci::glEmulatePopMatrix();
    glMatrixMode(GL_PROJECTION);
    ci::glEmulatePopMatrix();
}

void Camera2DGUIManager::readDepthBlock(const vec2d& pixel, float depths[4]) const
{
    // Pixels of the block outside the window are not written by the read:
    // they stay background.
    for (int i = 0; i < 4; ++i)
        depths[i] = 1.0f;
    const GLint x = static_cast<GLint>(pixel.x);
    const GLint y = static_cast<GLint>(m_viewportSize.y - 1 - pixel.y);
    // Rows of two floats are 8 bytes: aligned for any pack alignment.
    glReadPixels(x, y, 2, 2, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
}

bool Camera2DGUIManager::screenToWorld(const vec2d& pixel, vec3d& world, bool& overGeometry,
                                       double /*unused*/, bool snapToGrid, double gridStep,
                                       bool snapToAxes) const
{
    float depths[4];
    readDepthBlock(pixel, depths);
    return pickFromDepths(pixel, depths, world, overGeometry, snapToGrid, gridStep, snapToAxes);
}

bool Camera2DGUIManager::OnMouseMotion(const vec2i& pixel, double /*unused*/, bool use3DPosition)
{
    std::array<float, 4> depths;
    readDepthBlock(vec2d(pixel.x, pixel.y), depths.data());
    return processMouseMotion(pixel, depths, use3DPosition);
}

namespace
{

// The arrays go to OpenGL as tightly packed numbers.
static_assert(sizeof(Camera2DGUIManager::vec3d) == 3 * sizeof(double), "vertices must be packed");
static_assert(sizeof(Camera2DGUIManager::vec4f) == 4 * sizeof(float), "colours must be packed");

template <std::size_t N>
void drawVertices(GLenum mode, const std::array<Camera2DGUIManager::vec3d, N>& points)
{
    glVertexPointer(3, GL_DOUBLE, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(N));
}

// The colour array is switched on for this draw only.
void drawColouredSegments(const camera_aids::ColouredSegments& segments)
{
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, segments.colours.data());
    drawVertices(GL_LINES, segments.vertices);
    glDisableClientState(GL_COLOR_ARRAY);
}

} // namespace

void Camera2DGUIManager::drawGridGL(double step, int minPixels, double* multiplier) const
{
    double m = 1.0;
    matrix4x4 modelView;
    const bool draw = prepareGrid(step, minPixels, m, modelView);
    if (multiplier)
        *multiplier = m;
    if (!draw)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(modelView.data());
    glVertexPointer(3, GL_DOUBLE, 0, m_gridPoints.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_gridPoints.size()));
    glPopMatrix();
}

void Camera2DGUIManager::drawUnitGL(double length, vec2d* anchor) const
{
    const double pixel = 1.0 / (m_viewportSize.x * m_interpolatedView.zoom);
    // Before the first frame there is no pixel size to draw with.
    if (!std::isfinite(pixel))
        return;
    const auto bracket =
        camera_aids::scaleBracket(length, m_gridStep, m_visibleRect.left, m_visibleRect.bottom, pixel);
    if (anchor)
        *anchor = vec2d(bracket[0].x, bracket[0].y);
    drawVertices(GL_LINE_STRIP, bracket);
}

void Camera2DGUIManager::drawAxisGL() const
{
    drawVertices(GL_LINES, camera_aids::axisLines2D(m_visibleRect.left, m_visibleRect.top,
                                                    m_visibleRect.right, m_visibleRect.bottom));
}

void Camera2DGUIManager::draw3DAxisGL(const vec4f& colour, double t) const
{
    drawColouredSegments(camera_aids::axes3D(m_sceneMin, m_sceneMax, colour, t));
}

void Camera2DGUIManager::draw3DAxisGL(double alpha, std::vector<vec3d>& labelPositions) const
{
    const matrix4x4 modelView = camera_aids::axisTriadModelView(m_rotationMatrix);
    const matrix4x4 projection = camera_aids::axisTriadProjection(m_screenProjectionMatrix, m_viewportSize);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(modelView.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixd(projection.data());

    const bool blend = alpha != 1.0;
    if (blend)
        glEnable(GL_BLEND);
    drawColouredSegments(camera_aids::axisTriad(alpha));
    if (blend)
        glDisable(GL_BLEND);

    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    const auto labels =
        camera_aids::axisTriadLabelPositions(m_rotationMatrix, m_projectionMatrix, m_viewportSize);
    labelPositions.assign(labels.begin(), labels.end());
}

} // namespace Veltrin
