// What the camera's grid draws, without OpenGL: the cached lattice and the
// matrix that lays it on the world.

#include "Camera2DGUIManager.h"

#include "CameraDrawingAids.h"

namespace Veltrin
{

bool Camera2DGUIManager::prepareGrid(double step, int minPixels, double& multiplier,
                                     matrix4x4& modelView) const
{
    multiplier = 1.0;
    // Without a positive spacing the lattice would have no bounded size.
    if (minPixels <= 0)
        return false;
    // A step that is not a number never equals the cached one: rebuilt.
    if (!(step == m_gridStep) || minPixels != m_gridMinPixels || m_gridDirty)
    {
        m_gridStep = step;
        m_gridMinPixels = minPixels;
        m_gridDirty = false;
        m_gridPoints = camera_aids::gridLattice(step, minPixels, m_viewportSize);
    }
    const double zoom = m_interpolatedView.zoom;
    // A step that spans no positive number of pixels has no grid to show.
    if (!(step * zoom * m_viewportSize.x > 0.0))
        return false;
    multiplier = camera_aids::gridZoomMultiplier(step, minPixels, zoom, m_viewportSize.x);
    modelView = camera_aids::gridModelView(step, multiplier, zoom,
                                           vec2d(m_interpolatedView.center.x, m_interpolatedView.center.y));
    return !m_gridPoints.empty();
}

} // namespace Veltrin
