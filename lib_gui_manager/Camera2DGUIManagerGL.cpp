// The camera's OpenGL calls: the viewport, the frame's matrices and the depth
// read of the 3D pick. They need the canvas's GL context to be current.

#include "Camera2DGUIManager.h"

#include "rendering/GLMatrixStack.h"

#include <GL/glew.h>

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

bool Camera2DGUIManager::screenToWorld(const vec2d& pixel, vec3d& world, bool& overGeometry,
                                       double /*unused*/, bool snapToGrid, double gridStep,
                                       bool snapToAxes) const
{
    // Pixels of the block outside the window are not written by the read:
    // they stay background.
    float depths[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLint x = static_cast<GLint>(pixel.x);
    const GLint y = static_cast<GLint>(m_viewportSize.y - 1 - pixel.y);
    // Rows of two floats are 8 bytes: aligned for any pack alignment.
    glReadPixels(x, y, 2, 2, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
    return pickFromDepths(pixel, depths, world, overGeometry, snapToGrid, gridStep, snapToAxes);
}

} // namespace Veltrin
