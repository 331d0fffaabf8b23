// Named views, zoom steps, fits, the standard orientations of the camera and
// its state stack.

#include "Camera2DGUIManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace Veltrin
{

namespace
{

// Sizes below the double epsilon count as no extent.
constexpr double kNoExtent = std::numeric_limits<double>::epsilon();
constexpr double kLargest = std::numeric_limits<double>::max();

// The quarter and half turns of the standard views are the single-precision
// values of pi / 2 and pi widened to double, as the menu commands have always
// used them; their cosines are therefore not exactly 0 and -1.
constexpr double kQuarterTurn = static_cast<double>(1.5707963705062866f);
constexpr double kHalfTurn = static_cast<double>(3.1415927410125732f);

const wchar_t* const kDefaultViewName = L"default";

// The orientation of a standard view as a row-vector rotation; the products
// apply the left factor first.
Camera2DGUIManager::matrix4x4 standardRotation(Camera2DGUIManager::StandardView view)
{
    Camera2DGUIManager::matrix4x4 m;
    switch (view)
    {
    case Camera2DGUIManager::Left:
        m.rotate_z(kQuarterTurn);
        m.rotate_x(-kQuarterTurn);
        break;
    case Camera2DGUIManager::Right:
        m.rotate_z(-kQuarterTurn);
        m.rotate_x(-kQuarterTurn);
        break;
    case Camera2DGUIManager::Front:
        m.rotate_x(-kQuarterTurn);
        break;
    case Camera2DGUIManager::Back:
        m.rotate_z(kHalfTurn);
        m.rotate_x(-kQuarterTurn);
        break;
    case Camera2DGUIManager::Bottom:
        m.rotate_x(kHalfTurn);
        break;
    case Camera2DGUIManager::Top:
    default:
        break;
    }
    return m;
}

} // namespace

Camera2DGUIManager::Camera2DGUIManager(double defaultZoom, double zoomStep, double minZoom, double maxZoom,
                                       double rotationSpeed)
    : m_defaultZoom(defaultZoom), m_zoomStep(zoomStep), m_minZoom(minZoom), m_maxZoom(maxZoom),
      m_rotationSpeed(rotationSpeed)
{
    m_previousView.zoom = 0.0;
    m_interpolatedView.zoom = 0.0;
    clear();
}

CameraView Camera2DGUIManager::makeDefaultView() const
{
    CameraView view;
    view.zoom = m_defaultZoom;
    return view;
}

void Camera2DGUIManager::clear()
{
    CameraView& view = m_views[kDefaultViewName];
    view = makeDefaultView();
    m_currentView = &view;
}

void Camera2DGUIManager::setCurrentView(const std::wstring& name)
{
    m_previousView = m_interpolatedView;
    auto found = m_views.find(name);
    if (found == m_views.end())
        found = m_views.emplace(name, makeDefaultView()).first;
    m_currentView = &found->second;
    m_interpolatedView = *m_currentView;
}

void Camera2DGUIManager::setCurrentView(const CameraView& view)
{
    *m_currentView = view;
}

void Camera2DGUIManager::setView(const std::wstring& name, const CameraView& view)
{
    // Assigning into an existing entry keeps m_currentView valid (and current
    // when the name is the current view's).
    m_views[name] = view;
}

bool Camera2DGUIManager::getView(const std::wstring& name, CameraView& view) const
{
    const auto found = m_views.find(name);
    if (found == m_views.end())
        return false;
    view = found->second;
    return true;
}

void Camera2DGUIManager::setStandardView(StandardView view)
{
    standardRotation(view).get_rotation(m_currentView->q);
}

void Camera2DGUIManager::zoomIn()
{
    m_currentView->zoom = std::min(m_currentView->zoom * m_zoomStep, m_maxZoom);
}

void Camera2DGUIManager::zoomOut()
{
    m_currentView->zoom = std::max(m_currentView->zoom / m_zoomStep, m_minZoom);
}

double Camera2DGUIManager::fitZoom(double sizeX, double sizeY) const
{
    if (sizeX < kNoExtent && sizeY < kNoExtent)
        return m_defaultZoom;
    const double w = m_viewportSize.x;
    const double h = m_viewportSize.y;
    const double zx = sizeX > kNoExtent ? 1.0 / sizeX : kLargest;
    const double zy = sizeY > kNoExtent ? h / (w * sizeY) : kLargest;
    return std::min(zx, zy);
}

void Camera2DGUIManager::zoomExtent(const vec3d& min, const vec3d& max, double factor, double zOffset)
{
    // The rotation-centre output is the current view's own rotation centre,
    // so a 3D fit rotates about the box middle whether or not the view keeps
    // its own centre.
    vec3d centre;
    vec3d size;
    double zoom = 0.0;
    zoomExtent(min, max, factor, zOffset, m_currentView->rotationCenter, centre, size, zoom);
    m_currentView->center = centre;
    m_currentView->zoom = zoom;
}

void Camera2DGUIManager::zoomExtent(const vec3d& min, const vec3d& max, double factor, double zOffset,
                                    vec3d& rotationCentre, vec3d& centre, vec3d& size, double& zoom) const
{
    if (m_currentView->is3D)
    {
        const vec3d middle = (min + max) / 2.0;
        rotationCentre = middle;
        // Read after the write above: rotationCentre may be the current view's own.
        const vec3d pivot = m_ownRotationCentre ? m_currentView->rotationCenter : middle;
        matrix4x4 m;
        createRotationViewMatrix(*m_currentView, pivot, m);
        centre = transformAffine(m, vec3d(middle.x, middle.y, middle.z + zOffset));
        vec3d tmin;
        vec3d tmax;
        getTransformedExtents(m, min, max, tmin, tmax);
        size = tmax - tmin;
    }
    else
    {
        centre = (min + max) / 2.0;
        if (std::isnan(centre.x) || std::isnan(centre.y))
            centre = vec3d();
        size = max - min;
    }

    zoom = fitZoom(size.x, size.y) * factor;
    if (zoom > m_maxZoom)
        zoom = m_maxZoom;
    if (zoom < m_minZoom)
        zoom = m_minZoom;
}

void Camera2DGUIManager::zoomExtentReport(const vec2d& min, const vec2d& max)
{
    m_currentView->center.x = (min.x + max.x) / 2.0;
    m_currentView->center.y = (min.y + max.y) / 2.0;
    m_currentView->zoom = fitZoom(max.x - min.x, max.y - min.y);
}

void Camera2DGUIManager::getTransformedExtents(const matrix4x4& m, const vec3d& min, const vec3d& max,
                                               vec3d& outMin, vec3d& outMax)
{
    outMin = vec3d(kLargest, kLargest, kLargest);
    outMax = vec3d(-kLargest, -kLargest, -kLargest);
    for (int corner = 0; corner < 8; ++corner)
    {
        const double x = (corner & 1) ? max.x : min.x;
        const double y = (corner & 2) ? max.y : min.y;
        const double z = (corner & 4) ? max.z : min.z;
        const vec3d p = transformAffine(m, vec3d(x, y, z));
        outMin = vec3d(std::min(outMin.x, p.x), std::min(outMin.y, p.y), std::min(outMin.z, p.z));
        outMax = vec3d(std::max(outMax.x, p.x), std::max(outMax.y, p.y), std::max(outMax.z, p.z));
    }
}

void Camera2DGUIManager::pushState()
{
    State state;
    state.matrices = {
        m_viewMatrix,           m_invViewMatrix,           m_projectionMatrix, m_screenProjectionMatrix,
        m_viewProjectionMatrix, m_invViewProjectionMatrix, m_rotationMatrix,   m_panZoomMatrix};
    state.views = {*m_currentView, m_previousView, m_interpolatedView};
    m_states.push_back(std::move(state));
}

void Camera2DGUIManager::popState()
{
    if (m_states.empty())
        return;
    const State& state = m_states.back();
    matrix4x4* const matrices[] = {
        &m_viewMatrix,           &m_invViewMatrix,           &m_projectionMatrix, &m_screenProjectionMatrix,
        &m_viewProjectionMatrix, &m_invViewProjectionMatrix, &m_rotationMatrix,   &m_panZoomMatrix};
    for (std::size_t i = 0; i < std::size(matrices); ++i)
        *matrices[i] = state.matrices[i];
    *m_currentView = state.views[0];
    m_previousView = state.views[1];
    m_interpolatedView = state.views[2];
    m_states.pop_back();
}

} // namespace Veltrin
