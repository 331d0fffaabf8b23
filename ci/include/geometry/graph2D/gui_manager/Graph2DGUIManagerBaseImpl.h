#pragma once

// Member definitions of ci::geometry::Graph2DGUIManagerBase. Included by the
// instantiation unit in lib_gui_manager; everybody else includes
// Graph2DGUIManagerBaseInst.h.

#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "units_manager/LengthText.h"
#include "units_manager/UnitsManager.h"


#include <algorithm>
#include <chrono>
#include <cmath>

namespace ci::geometry
{

namespace gui_manager_detail
{
// Components whose magnitude is at most this count as zero.
constexpr double kZeroComponent = 2.220446049250313e-16;
// How far the ratio of the two components may be from 1 for a displacement
// to snap to the 45-degree diagonal.
constexpr double kDiagonalWindow = 0.2;
} // namespace gui_manager_detail

template <class T>
Graph2DGUIManagerBase<T>::Graph2DGUIManagerBase(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : m_unitsManager(unitsManager), m_clock(EditorClock::steady())
{
}

template <class T> void Graph2DGUIManagerBase<T>::clear()
{
    m_selectionMode = SelectionReplace;
    startOperation();
}

template <class T> void Graph2DGUIManagerBase<T>::startOperation()
{
    m_operationGUILabels.clear();
    m_operationGUIStatusText.clear();
}

template <class T> bool Graph2DGUIManagerBase<T>::applyAxisMode(vec2_t& displacement) const
{
    return applyAxisMode(m_axisMode, displacement);
}

template <class T> bool Graph2DGUIManagerBase<T>::applyAxisMode(AxisMode mode, vec2_t& d)
{
    using gui_manager_detail::kDiagonalWindow;
    using gui_manager_detail::kZeroComponent;
    switch (mode)
    {
    case AxisX:
        d.y = T(0);
        return true;
    case AxisY:
        d.x = T(0);
        return true;
    case AxisDominant:
    {
        const T ax = std::abs(d.x);
        const T ay = std::abs(d.y);
        // Both ratios are tested: near the diagonal either one may be the
        // closer to 1 in floating point.
        const bool diagonal =
            ax > kZeroComponent && ay > kZeroComponent &&
            (std::abs(ax / ay - T(1)) < kDiagonalWindow || std::abs(ay / ax - T(1)) < kDiagonalWindow);
        if (diagonal)
            d.y = d.y > T(0) ? ax : -ax;
        else if (ax > ay)
            d.y = T(0);
        else
            d.x = T(0);
        return true;
    }
    default:
        return false;
    }
}

template <class T> bool Graph2DGUIManagerBase<T>::applyAxisMode(vec3_t& d) const
{
    switch (m_axisMode)
    {
    case AxisX:
        d.y = T(0);
        d.z = T(0);
        return true;
    case AxisY:
        d.x = T(0);
        d.z = T(0);
        return true;
    case AxisZ:
        d.x = T(0);
        d.y = T(0);
        return true;
    case AxisDominant:
    {
        const T ax = std::abs(d.x);
        const T ay = std::abs(d.y);
        const T az = std::abs(d.z);
        if (az > std::max(ax, ay))
            d = vec3_t(T(0), T(0), d.z);
        else if (ay > ax)
            d = vec3_t(T(0), d.y, T(0));
        else
            d = vec3_t(d.x, T(0), T(0));
        return true;
    }
    default:
        return false;
    }
}

template <class T>
void Graph2DGUIManagerBase<T>::setScreenExtremities(const vec2_t& lowerLeft, const vec2_t& upperRight)
{
    m_screenLowerLeft = lowerLeft;
    m_screenUpperRight = upperRight;
}

template <class T> void Graph2DGUIManagerBase<T>::addGraphChangeNotifier(const notifier_t& notifier)
{
    // An empty function would throw out of the canvas's event handler.
    if (notifier)
        m_graphChangeNotifiers.push_back(notifier);
}

template <class T> void Graph2DGUIManagerBase<T>::invalidateGraph()
{
    if (m_graphInvalidationSuspended)
        return;
    // The notifiers registered when the change happened, from a copy: a
    // notifier may change the list while it runs.
    const std::vector<notifier_t> notifiers = m_graphChangeNotifiers;
    for (const notifier_t& notifier : notifiers)
        notifier();
}

template <class T> void Graph2DGUIManagerBase<T>::formatLength(double value, std::wstring& text) const
{
    text = ci::formatLengthText(value, m_unitsManager.get(), m_lengthUnit, m_lengthFormat);
}

template <class T> void Graph2DGUIManagerBase<T>::setClock(const boost::shared_ptr<const EditorClock>& clock)
{
    m_clock = clock ? clock : EditorClock::steady();
}

template <class T> bool Graph2DGUIManagerBase<T>::clickDelayElapsed() const
{
    if (!m_lastPressTime)
        return false;
    return m_clock->now() - *m_lastPressTime >= std::chrono::milliseconds(m_iClickOperationsDelay);
}

} // namespace ci::geometry
