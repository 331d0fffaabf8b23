// Mouse navigation of the camera: pans, rotations, the wheel, the zoom
// rectangle and the keys that choose between them. Nothing here calls
// OpenGL; OnMouseMotion reads the depth buffer in the GL source and comes
// here through processMouseMotion.

#include "Camera2DGUIManager.h"

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace
{

// The single-precision 2 pi, widened, at which rotation angles wrap.
constexpr double kFullTurn = static_cast<double>(6.2831854820251465f);
// A zoom-rectangle diagonal up to this length is a click, not a box.
constexpr double kSmallestZoomBox = 2.220446049250313e-13;
// The part of (zoom step - 1) that one wheel notch zooms by.
constexpr double kWheelFraction = 0.3;
// Zoom-rectangle fits keep a margin of 5 %.
constexpr double kZoomBoxFactor = 0.95;
constexpr double kZoomBoxDepthOffset = 1.0;

bool isDrag(Camera2DGUIManager::OperationMode mode)
{
    return mode == Camera2DGUIManager::OperationPan || mode == Camera2DGUIManager::OperationRotate;
}

} // namespace

void Camera2DGUIManager::startOperation(OperationMode mode)
{
    m_operationMode = mode;
    m_operationActive = false;
    m_dragPixels.clear();
    // A rectangle left from a drag that was stopped must not be drawn on.
    m_dragWorld.clear();
    m_zoomRectOutline.clear();
}

void Camera2DGUIManager::startPanOperation()
{
    m_operationMode = OperationPan;
    m_operationActive = false;
    m_dragPixels.clear();
    m_dragOrigin = vec2d(m_currentView->center.x, m_currentView->center.y);
}

void Camera2DGUIManager::startRotationOperation()
{
    m_operationMode = OperationRotate;
    m_operationActive = false;
    m_dragPixels.clear();
    if (m_ownRotationCentre && m_mouse3DValid && m_mouseOverGeometry)
    {
        // Rotate about the point under the cursor. Changing the pivot of the
        // same rotation only shifts the picture; the centre takes the shift
        // back.
        const vec3d p = m_mouseWorld3D;
        matrix4x4 pivotedView;
        matrix4x4 rotation;
        matrix4x4 panZoom;
        createViewMatrix(p, pivotedView, rotation, panZoom);
        const vec3d before = transformAffine(m_viewMatrix, p);
        const vec3d after = transformAffine(pivotedView, p);
        const double zoom = m_interpolatedView.zoom;
        m_currentView->rotationCenter = p;
        m_currentView->center.x += (after.x - before.x) / zoom;
        m_currentView->center.y += (after.y - before.y) / zoom;
        m_previousView = *m_currentView;
    }
    m_dragOrigin = vec2d(0.0, 0.0);
    m_rotationStart = matrix4x4();
    m_currentView->getRotation(m_rotationStart);
}

bool Camera2DGUIManager::OnMouseRightDown()
{
    if (m_operationMode != OperationNone)
        return false;
    if ((m_controlKey || m_shiftKey) && m_interpolatedView.is3D)
        startRotationOperation();
    else
        startPanOperation();
    m_dragPixels.push_back(m_mousePosition);
    return true;
}

bool Camera2DGUIManager::OnMouseLeftDown()
{
    switch (m_operationMode)
    {
    case OperationZoomRectangle:
    {
        if (m_operationActive)
            return false;
        m_dragPixels.clear();
        m_dragWorld.clear();
        // The world point under the cursor as the picture shows it now (a
        // wheel zoom since the last motion has moved it).
        const vec2d corner = pixelToWorld2D(m_mousePosition.x, m_mousePosition.y);
        m_dragWorld.emplace_back(corner.x, corner.y, 0.0);
        m_zoomRectOutline.clear();
        m_operationActive = true;
        return true;
    }
    case OperationPan:
    case OperationRotate:
        return false;
    case OperationNone:
    default:
        break;
    }

    if ((m_keys[kRotateKey] || m_keys[kRotateAboutZKey]) && m_interpolatedView.is3D)
        startRotationOperation();
    else if (m_keys[kPanKey])
        startPanOperation();
    else
        return false;
    m_dragPixels.push_back(m_mousePosition);
    return true;
}

bool Camera2DGUIManager::endDragOperation()
{
    if (!isDrag(m_operationMode))
        return false;
    m_operationMode = OperationNone;
    m_operationActive = false;
    m_dragPixels.clear();
    return true;
}

bool Camera2DGUIManager::OnMouseRightUp()
{
    return endDragOperation();
}

bool Camera2DGUIManager::OnMouseLeftUp()
{
    if (isDrag(m_operationMode))
        return endDragOperation();
    if (m_operationMode != OperationZoomRectangle || !m_operationActive || m_dragWorld.empty())
        return false;

    const vec3d& first = m_dragWorld.front();
    const vec2d last = pixelToWorld2D(m_mousePosition.x, m_mousePosition.y);
    const vec3d boxMin(std::min(first.x, last.x), std::min(first.y, last.y), 0.0);
    const vec3d boxMax(std::max(first.x, last.x), std::max(first.y, last.y), 0.0);
    const vec3d diagonal = boxMax - boxMin;
    if (std::sqrt(diagonal.dot(diagonal)) > kSmallestZoomBox)
    {
        vec3d rotationCentre = m_currentView->rotationCenter;
        vec3d centre;
        vec3d size;
        double zoom = 0.0;
        zoomExtent(boxMin, boxMax, kZoomBoxFactor, kZoomBoxDepthOffset, rotationCentre, centre, size, zoom);
        m_currentView->rotationCenter = rotationCentre;
        m_currentView->center = centre;
        m_currentView->zoom = zoom;
    }
    m_operationActive = false;
    m_dragWorld.clear();
    m_zoomRectOutline.clear();
    return true;
}

bool Camera2DGUIManager::processMouseMotion(const vec2i& pixel, const std::array<float, 4>& depthBlock,
                                            bool use3DPosition)
{
    m_mousePosition = pixel;
    const vec2d flat = pixelToWorld2D(pixel.x, pixel.y);
    m_mouseWorld = vec3d(flat.x, flat.y, 0.0);

    const vec2d cursor(pixel.x, pixel.y);
    m_mouse3DValid =
        pickFromDepths(cursor, depthBlock.data(), m_mouseWorld3D, m_mouseOverGeometry, false, 0.0, false);
    if (!m_mouse3DValid || !use3DPosition)
        m_mouseWorld3D = m_mouseWorld;

    switch (m_operationMode)
    {
    case OperationZoomRectangle:
    {
        if (!m_operationActive || m_dragWorld.empty())
            return false;
        const double x0 = m_dragWorld.front().x;
        const double y0 = m_dragWorld.front().y;
        const double x1 = m_mouseWorld.x;
        const double y1 = m_mouseWorld.y;
        m_zoomRectOutline = {vec2d(x0, y0), vec2d(x1, y0), vec2d(x1, y0), vec2d(x1, y1),
                             vec2d(x1, y1), vec2d(x0, y1), vec2d(x0, y1), vec2d(x0, y0)};
        return true;
    }
    case OperationRotate:
    {
        if (m_dragPixels.empty())
            return false;
        const vec2i& start = m_dragPixels.front();
        const double ax = std::fmod((pixel.x - start.x) * m_rotationSpeed + m_dragOrigin.x, kFullTurn);
        const double ay = std::fmod((pixel.y - start.y) * m_rotationSpeed + m_dragOrigin.y, kFullTurn);
        matrix4x4 r;
        if (m_shiftKey || m_keys[kRotateKey])
        {
            // About the screen axes.
            r = m_rotationStart;
            r.rotate_y(ax);
        }
        else
        {
            // About world z, then about the screen's horizontal axis.
            r.rotate_z(ax);
            r = r * m_rotationStart;
        }
        r.rotate_x(ay);
        r.get_rotation(m_currentView->q);
        return true;
    }
    case OperationPan:
    {
        if (m_dragPixels.empty())
            return false;
        const vec2i& start = m_dragPixels.front();
        const double pixelsPerUnit = m_viewportSize.x * m_interpolatedView.zoom;
        m_currentView->center.x = (start.x - pixel.x) / pixelsPerUnit + m_dragOrigin.x;
        m_currentView->center.y = m_dragOrigin.y - (start.y - pixel.y) / pixelsPerUnit;
        return true;
    }
    case OperationNone:
    default:
        return false;
    }
}

bool Camera2DGUIManager::OnMouseWheel(int rotation, int delta)
{
    // A notch is rotation == delta; a system that reports no delta gets one
    // notch per event instead of a division by zero.
    const double notches = delta != 0 ? static_cast<double>(rotation) / delta : (rotation > 0 ? 1.0 : -1.0);
    const double f = (m_zoomStep - 1.0) * kWheelFraction;
    if (rotation > 0)
    {
        m_currentView->zoom = std::min(m_currentView->zoom * (notches * f + 1.0), m_maxZoom);
        // Where the cursor's world point is on screen now; the picture then
        // jumps to the new zoom at once (a running animation is overtaken).
        const CameraView shown = m_interpolatedView;
        m_interpolatedView = *m_currentView;
        const vec2d cursor = worldToPixel2D(shown, vec2d(m_mouseWorld.x, m_mouseWorld.y));
        const vec2d q = pixelToWorld2D(cursor.x, cursor.y);
        m_currentView->center.x += m_mouseWorld.x - q.x;
        m_currentView->center.y += m_mouseWorld.y - q.y;
    }
    else
    {
        m_currentView->zoom = std::max(m_currentView->zoom / (-notches * f + 1.0), m_minZoom);
    }
    return true;
}

void Camera2DGUIManager::setControlKeyPressed(bool pressed)
{
    if (m_controlKey == pressed)
        return;
    m_controlKey = pressed;
    if (m_interpolatedView.is3D && isDrag(m_operationMode))
    {
        m_operationMode = OperationNone;
        OnMouseRightDown();
    }
}

void Camera2DGUIManager::setShiftKeyPressed(bool pressed)
{
    if (m_shiftKey == pressed)
        return;
    m_shiftKey = pressed;
    if (m_interpolatedView.is3D && isDrag(m_operationMode))
    {
        m_operationMode = OperationNone;
        OnMouseRightDown();
    }
}

void Camera2DGUIManager::setKeyPressed(unsigned char key, bool pressed)
{
    if (m_keys[key] == pressed)
        return;
    m_keys[key] = pressed;
    if ((key == kRotateKey || key == kRotateAboutZKey) && m_interpolatedView.is3D && isDrag(m_operationMode))
    {
        m_operationMode = OperationNone;
        // With none of the drag keys held the drag ends here.
        if (!OnMouseLeftDown())
            m_dragPixels.clear();
    }
}

} // namespace Veltrin
