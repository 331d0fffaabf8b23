// The camera's matrices, its conversions between pixels and world
// coordinates, and snapping. Nothing here calls OpenGL.

#include "Camera2DGUIManager.h"

#include "CameraDepthPick.h"
#include "CameraDrawingAids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Veltrin
{

namespace
{

using matrix4x4 = Camera2DGUIManager::matrix4x4;

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// View depths +20 (near) to -20 (far) of the projection without depth fitting.
constexpr double kFlatDepthScale = -0.05;
// Margin on either side of a fitted depth range, relative to the range.
constexpr double kDepthMargin = 0.1;
// A scene without depth extent still gets this depth range, relative to its
// largest extent (1 for a point), so the fitted projection stays finite.
constexpr double kMinimumDepthFraction = 1e-3;
// Snapping tolerance in grid steps.
constexpr double kSnapFraction = 0.3;

matrix4x4 translation(double x, double y, double z)
{
    matrix4x4 m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Moves v onto the grid line at or below it, else onto the next one, when it
// lies strictly within 0.3 steps of it.
bool snapToGridLine(double& v, double step, double origin)
{
    const double line = std::floor((v - origin) / step) * step + origin;
    const double tolerance = kSnapFraction * step;
    if (std::abs(v - line) < tolerance)
    {
        v = line;
        return true;
    }
    if (std::abs(v - (line + step)) < tolerance)
    {
        v = line + step;
        return true;
    }
    return false;
}

bool snapToAxis(double& v, double tolerance)
{
    if (std::abs(v) > tolerance || std::isnan(v))
        return false;
    v = 0.0;
    return true;
}

// The snapping of picked positions: grid lines through the origin for x and
// y; only when neither moved, the axes (z too when given) within the same
// tolerance.
void snapPickedPosition(double& x, double& y, double* z, bool snapToGrid, double gridStep, bool snapToAxes)
{
    if (snapToGrid)
    {
        const bool xSnapped = snapToGridLine(x, gridStep, 0.0);
        const bool ySnapped = snapToGridLine(y, gridStep, 0.0);
        if (xSnapped || ySnapped)
            return;
    }
    if (snapToAxes)
    {
        const double tolerance = kSnapFraction * gridStep;
        snapToAxis(x, tolerance);
        snapToAxis(y, tolerance);
        if (z)
            snapToAxis(*z, tolerance);
    }
}

} // namespace

Camera2DGUIManager::vec3d Camera2DGUIManager::transformAffine(const matrix4x4& m, const vec3d& p)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

Camera2DGUIManager::vec3d Camera2DGUIManager::transformProjective(const matrix4x4& m, const vec3d& p)
{
    const double w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    return transformAffine(m, p) / w;
}

void Camera2DGUIManager::setViewportSize(const vec2i& size)
{
    m_viewportSize = size;
    computeProjectionMatrix(false, m_projectionMatrix);
    m_screenProjectionMatrix = m_projectionMatrix;
    initMatrices();
    updateVisibleRect();
    m_gridDirty = true;
}

void Camera2DGUIManager::prepareFrame(double t, const vec3d& rotationCentre, const vec3d& sceneMin,
                                      const vec3d& sceneMax, bool fitDepth)
{
    m_sceneMin = sceneMin;
    m_sceneMax = sceneMax;

    // A fraction that is not a number (a view with an interpolation time of
    // 0 gives 0 / 0) would make the view on screen, and every view later
    // taken from it, NaN: the view jumps instead.
    if (!std::isfinite(t))
        t = 1.0;
    if (t != 1.0)
    {
        const double s = 3.0 * t * t - 2.0 * t * t * t;
        m_interpolatedView.interpolate(m_previousView, *m_currentView, s);
    }
    else
    {
        m_interpolatedView = *m_currentView;
    }

    const vec3d& pivot = m_ownRotationCentre ? m_interpolatedView.rotationCenter : rotationCentre;
    createViewMatrix(pivot, m_viewMatrix, m_rotationMatrix, m_panZoomMatrix);
    computeProjectionMatrix(fitDepth, m_projectionMatrix);
    computeProjectionMatrix(false, m_screenProjectionMatrix);
    initMatrices();
    updateVisibleRect();
}

void Camera2DGUIManager::computeProjectionMatrix(bool fitDepth, matrix4x4& out) const
{
    out = matrix4x4();
    const double aspect = static_cast<double>(m_viewportSize.y) / m_viewportSize.x;
    out[0] = 2.0;
    out[5] = 2.0 / aspect;
    if (!m_interpolatedView.is3D || !fitDepth)
    {
        out[10] = kFlatDepthScale;
        out[14] = 0.0;
        return;
    }

    vec3d rotatedMin;
    vec3d rotatedMax;
    getTransformedExtents(m_rotationMatrix, m_sceneMin, m_sceneMax, rotatedMin, rotatedMax);
    double zmin = rotatedMin.z;
    double zmax = rotatedMax.z;
    const double largest =
        std::max({rotatedMax.x - rotatedMin.x, rotatedMax.y - rotatedMin.y, rotatedMax.z - rotatedMin.z});
    const double minimumDepth = largest > 0.0 ? kMinimumDepthFraction * largest : 1.0;
    if (zmax - zmin < minimumDepth)
    {
        const double middle = (zmin + zmax) / 2.0;
        zmin = middle - minimumDepth / 2.0;
        zmax = middle + minimumDepth / 2.0;
    }
    // The camera looks along view -z: the near plane (normalised depth -1)
    // is at the largest view depth.
    const double margin = kDepthMargin * (zmax - zmin);
    const double nearDepth = zmax + margin;
    const double farDepth = zmin - margin;
    out[10] = 2.0 / (farDepth - nearDepth);
    out[14] = (zmax + zmin) / (nearDepth - farDepth);
}

void Camera2DGUIManager::createViewMatrix(const vec3d& rotationCentre, matrix4x4& view, matrix4x4& rotation,
                                          matrix4x4& panZoom) const
{
    if (m_interpolatedView.is3D)
        createRotationViewMatrix(m_interpolatedView, rotationCentre, rotation);
    else
        rotation = matrix4x4();

    // The z of the centre is not used: the pan is in the view plane.
    const double zoom = m_interpolatedView.zoom;
    panZoom = translation(-m_interpolatedView.center.x, -m_interpolatedView.center.y, 0.0);
    panZoom.scale(zoom, zoom, 1.0);

    view = rotation * panZoom;
}

void Camera2DGUIManager::createRotationViewMatrix(const CameraView& view, const vec3d& rotationCentre,
                                                  matrix4x4& out) const
{
    matrix4x4 rotation;
    view.getRotation(rotation);
    out = translation(-rotationCentre.x, -rotationCentre.y, -rotationCentre.z) * rotation *
          translation(rotationCentre.x, rotationCentre.y, rotationCentre.z);
}

void Camera2DGUIManager::initMatrices()
{
    m_invViewMatrix = m_viewMatrix.inverse();
    m_viewProjectionMatrix = m_viewMatrix * m_projectionMatrix;
    m_invViewProjectionMatrix = m_viewProjectionMatrix.inverse();
}

void Camera2DGUIManager::setView(const matrix4x4& view)
{
    m_viewMatrix = view;
    initMatrices();
}

Camera2DGUIManager::vec2d Camera2DGUIManager::pixelToWorld2D(double px, double py) const
{
    return pixelToWorld2D(m_interpolatedView, px, py);
}

Camera2DGUIManager::vec2d Camera2DGUIManager::pixelToWorld2D(const CameraView& view, double px, double py) const
{
    const double z = view.zoom;
    if (!(z > kEpsilon))
        return {};
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    return {(px - w / 2.0) / (z * w) + view.center.x, (h - 1.0 - py - h / 2.0) / (z * w) + view.center.y};
}

Camera2DGUIManager::vec2d Camera2DGUIManager::worldToPixel2D(const CameraView& view, const vec2d& world) const
{
    // worldToScreen lands one pixel row away from where pixelToWorld2D came
    // from; this undoes pixelToWorld2D exactly, so that a world point taken
    // from a pixel maps back onto that pixel.
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    const double zw = view.zoom * w;
    return {w / 2.0 + (world.x - view.center.x) * zw, h - 1.0 - h / 2.0 - (world.y - view.center.y) * zw};
}

Camera2DGUIManager::VisibleRect Camera2DGUIManager::visibleRectOf(const CameraView& view) const
{
    const vec2d topLeft = pixelToWorld2D(view, 0.0, 0.0);
    const vec2d bottomRight = pixelToWorld2D(view, m_viewportSize.x, m_viewportSize.y);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void Camera2DGUIManager::updateVisibleRect()
{
    m_visibleRect = visibleRectOf(m_interpolatedView);
}

bool Camera2DGUIManager::showsBox2D(const vec2d& min, const vec2d& max) const
{
    if (m_currentView->is3D || !(m_currentView->zoom > kEpsilon) || m_viewportSize.x <= 0 ||
        m_viewportSize.y <= 0)
        return false;
    const VisibleRect shown = visibleRectOf(*m_currentView);
    return shown.left <= min.x && max.x <= shown.right && shown.bottom <= min.y && max.y <= shown.top;
}

void Camera2DGUIManager::screenToWorld(const vec2d& pixel, vec2d& world, bool snapToGrid, double gridStep,
                                       bool snapToAxes) const
{
    world = pixelToWorld2D(pixel.x, pixel.y);
    snapPickedPosition(world.x, world.y, nullptr, snapToGrid, gridStep, snapToAxes);
}

bool Camera2DGUIManager::pickFromDepths(const vec2d& pixel, const float depths[4], vec3d& world,
                                        bool& overGeometry, bool snapToGrid, double gridStep,
                                        bool snapToAxes) const
{
    const DepthPixel chosen = chooseDepthPixel({depths[0], depths[1], depths[2], depths[3]});
    if (!chosen.background())
    {
        overGeometry = true;
        const vec2d hit(pixel.x + chosen.dx, pixel.y + chosen.dy);
        unproject(hit, chosen.depth, world);
        vec3d besideHit;
        unproject(vec2d(hit.x + 1.0, hit.y), chosen.depth, besideHit);
        m_pixelWorldSize = std::abs(besideHit.x - world.x);
    }
    else
    {
        overGeometry = false;
        vec3d nearPoint;
        vec3d farPoint;
        unproject(pixel, 0.0f, nearPoint);
        unproject(pixel, 1.0f, farPoint);
        const double dz = farPoint.z - nearPoint.z;
        // A view ray parallel to the plane z = 0 never meets it.
        if (!(std::abs(dz) >= kEpsilon))
            return false;
        const double s = -nearPoint.z / dz;
        world = vec3d(nearPoint.x + (farPoint.x - nearPoint.x) * s,
                      nearPoint.y + (farPoint.y - nearPoint.y) * s, 0.0);
        m_pixelWorldSize = 1.0 / (m_viewportSize.x * m_interpolatedView.zoom);
    }
    snapPickedPosition(world.x, world.y, &world.z, snapToGrid, gridStep, snapToAxes);
    return true;
}

double Camera2DGUIManager::screenToWorld(double pixels) const
{
    return pixels / (m_viewportSize.x * m_interpolatedView.zoom);
}

double Camera2DGUIManager::worldToScreen(double length) const
{
    return length * m_viewportSize.x * m_interpolatedView.zoom;
}

void Camera2DGUIManager::worldToScreen(const vec2d& world, vec2d& pixel) const
{
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    const double z = m_interpolatedView.zoom;
    pixel.x = w / 2.0 + (world.x - m_interpolatedView.center.x) * z * w;
    pixel.y = h / 2.0 - (world.y - m_interpolatedView.center.y) * z * w;
}

void Camera2DGUIManager::worldToScreen(const vec3d& world, vec3d& pixel) const
{
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    const vec3d p = transformProjective(m_viewProjectionMatrix, world);
    pixel = vec3d(w * (0.5 * p.x + 0.5), h - (0.5 * p.y + 0.5) * h, p.z);
}

void Camera2DGUIManager::unproject(const vec2d& pixel, float depth, vec3d& world) const
{
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    const vec3d normalised(((pixel.x + 0.5) / w - 0.5) * 2.0, ((h - 1.0 - (pixel.y - 0.5)) / h - 0.5) * 2.0,
                           2.0 * static_cast<double>(depth) - 1.0);
    world = transformProjective(m_invViewProjectionMatrix, normalised);
}

bool Camera2DGUIManager::gridSnap(double& x, double& y, double stepX, double stepY, double originX,
                                  double originY)
{
    const bool xSnapped = snapToGridLine(x, stepX, originX);
    const bool ySnapped = snapToGridLine(y, stepY, originY);
    return xSnapped || ySnapped;
}

bool Camera2DGUIManager::axesSnap(double& x, double& y, double& z, double tolerance) const
{
    const bool xSnapped = snapToAxis(x, tolerance);
    const bool ySnapped = snapToAxis(y, tolerance);
    const bool zSnapped = snapToAxis(z, tolerance);
    return xSnapped || ySnapped || zSnapped;
}

double Camera2DGUIManager::getGridZoomMultiplier() const
{
    return camera_aids::gridZoomMultiplier(m_gridStep, m_gridMinPixels, m_interpolatedView.zoom,
                                           m_viewportSize.x);
}

void Camera2DGUIManager::getCameraDirection(vec3d& direction) const
{
    direction = vec3d(-m_invViewMatrix[8], -m_invViewMatrix[9], -m_invViewMatrix[10]);
}

} // namespace Veltrin
