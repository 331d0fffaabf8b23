#pragma once

// Mouse and key handling of ci::geometry::Graph2DGUIManager: the tools of the
// Lines tab as small state machines on (operation mode, step). Included by
// the instantiation unit through Graph2DGUIManagerImpl.h.
//
//   line (3)       0 -press-> 1 -release, at least the click delay after the
//                  last accepted press and t away-> 0 with the line. A quick
//                  click leaves step 1: the next click's release makes it.
//   strip (4)      0 -press-> 1 -press-> 1 (a point) ... -double-click or
//                  right release-> 0 with the strip.
//   rectangle (5)  0 -press-> 1 -drag release, both extents at least t-> 0;
//                  1 -press with one extent below t (a side)-> 2 -release
//                  giving the other extent-> 0.
//   arches (6)     0 -press-> 1 (chord), or 3 with Ctrl (centre); 1 -> 2 ->
//                  arc through the chord; 3 -> 4 -> arc about the centre;
//                  1 or 3 with Ctrl -> circle; each creation goes to 5, whose
//                  release goes back to 0.
//   mesh (7)       every press places a selected copy.
//   offset (8)     0 -press on a mesh point-> 1 -press-> idle, offset made.
//   erase (9), cut (10), axes (11, 12, 13): every press acts; 9 and 13 go
//                  idle once nothing is left to act on.
//   move axes (14) 0 -press on an axis-> 1 -release after the delay t away,
//                  or a second press-> 0 with the axes moved.
//   idle (0)       a press on an axis enters 14 at step 1; any other press
//                  enters the move tool (1) when the editor allows it, and
//                  picks as if no modifier were held.
//
// Refusals (OperationError 1) are thrown before any state changes, so the
// tool keeps its step and the user clicks elsewhere.

#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerDrawingImpl.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace ci::geometry
{

namespace input_detail
{
using vec2_t = ci::math::vec2<double>;

inline double distance(const vec2_t& a, const vec2_t& b)
{
    return drawing_detail::lengthOf(b - a);
}
inline vec2_t midpoint(const vec2_t& a, const vec2_t& b)
{
    return (a + b) * 0.5;
}
inline ci::math::vec3<double> labelAt(const vec2_t& p)
{
    return ci::math::vec3<double>(p.x, p.y, 0.0);
}
inline bool validIndex(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Fewer preview points than this: the drag is small enough to measure each
// of its segments (at most four).
inline constexpr std::size_t kMeasuredDragPoints = 10;
} // namespace input_detail

template <class G, class G2> void Graph2DGUIManager<G, G2>::notifyOperationStarted(OperationMode mode)
{
    if (m_operationStartedCallback)
        m_operationStartedCallback(mode);
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::returnToIdle()
{
    startOperation(OperationIdle);
    notifyOperationStarted(OperationIdle);
}

template <class G, class G2> std::wstring Graph2DGUIManager<G, G2>::lengthText(double value) const
{
    std::wstring text;
    this->formatLength(value, text);
    return text;
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    const bool handled =
        m_operationMode == OperationIdle ? leftDownIdle(position, tolerance) : leftDown(position, tolerance);
    // Only an accepted press starts the click delay: a release after a
    // refused one is timed from the press before it.
    if (handled)
        this->markPress();
    return handled;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownIdle(const vec3_t& position, double t)
{
    if (startOperationMoveAxes(position, t))
    {
        startOperation(OperationMoveAxes); // keeps the axes just picked
        m_operationStep = 1;
        m_operationPositions.assign(1, vec2_t(position.x, position.y));
        notifyOperationStarted(OperationMoveAxes);
        return true;
    }
    if (!m_idleMove)
        return false;
    // Starting the tool resets the selection mode: this press picks as if no
    // modifier were held.
    startOperation(OperationMoveNodes);
    const bool handled = m_moveNodes.OnMouseLeftDown(this->shared_from_this(), m_graph, position, t);
    notifyOperationStarted(OperationMoveNodes);
    return handled;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDown(const vec3_t& position, double t)
{
    const vec2_t p(position.x, position.y);
    switch (m_operationMode)
    {
    case OperationMoveNodes:
        return m_moveNodes.OnMouseLeftDown(this->shared_from_this(), m_graph, position, t);
    case OperationLine:
        return leftDownLine(p, t);
    case OperationLineStrip:
        return leftDownLineStrip(p, t);
    case OperationRectangle:
        return leftDownRectangle(p, t);
    case OperationArches:
        return leftDownArches(p, t);
    case OperationPlaceMesh:
    {
        std::vector<vec2_t> placed;
        placed.reserve(m_meshPoints.size());
        for (const vec2_t& point : m_meshPoints)
            placed.push_back(point + p);
        addMeshImmediate(placed, m_meshIndices, true);
        return true;
    }
    case OperationOffset:
        return leftDownOffset(p, t);
    case OperationRemoveLine:
        if (!eraseLines(p, t, true))
            return false;
        if (m_graph->getNodes().empty())
            returnToIdle();
        return true;
    case OperationCutLine:
        return cutLines(p, t);
    case OperationNewHorizontalAxis:
        addHorizontalConstructionAxis(p.y);
        return true;
    case OperationNewVerticalAxis:
        addVerticalConstructionAxis(p.x);
        return true;
    case OperationRemoveAxis:
    {
        const bool removed = removeConstructionAxesAt(p, t);
        if (!canModifyConstructionAxes())
            returnToIdle();
        return removed;
    }
    case OperationMoveAxes:
        return leftDownMoveAxes(position, t);
    default:
        return false;
    }
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownLine(const vec2_t& p, double t)
{
    if (m_operationStep == 0)
    {
        m_operationPositions.assign(1, p);
        m_operationGUIPositions.clear();
        m_operationStep = 1;
        return true;
    }
    if (m_operationStep != 1 || m_operationPositions.empty())
        return false;
    if (input_detail::distance(m_operationPositions.back(), p) < t)
        throw OperationError(OperationError::ZeroDimensions);
    // The line is made by the release of this click.
    return false;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownLineStrip(const vec2_t& p, double t)
{
    if (m_operationStep == 0)
    {
        m_operationPositions.assign(1, p);
        m_operationGUIPositions.assign(2, p);
        m_operationStep = 1;
        return true;
    }
    if (m_operationStep != 1 || m_operationPositions.empty())
        return false;
    if (input_detail::distance(m_operationPositions.back(), p) < t)
        throw OperationError(OperationError::ZeroDimensions);
    addLineStripPoint(p);
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownRectangle(const vec2_t& p, double t)
{
    if (m_operationStep == 0)
    {
        m_operationPositions.assign(1, p);
        m_operationGUIPositions.clear();
        m_operationStep = 1;
        return true;
    }
    if (m_operationPositions.empty())
        return false;
    if (m_operationStep == 1)
    {
        const vec2_t& f = m_operationPositions.front();
        const bool narrowX = std::abs(p.x - f.x) < t;
        const bool narrowY = std::abs(p.y - f.y) < t;
        if (!narrowX && !narrowY)
            return false; // a drag: its release makes the rectangle
        if (narrowX && narrowY)
            throw OperationError(OperationError::ZeroDimensions);
        // One side: the next release gives the other extent.
        m_operationPositions.push_back(p);
        m_operationStep = 2;
        return true;
    }
    if (m_operationStep == 2)
    {
        if (input_detail::distance(m_operationPositions.back(), p) < t)
            throw OperationError(OperationError::ZeroDimensions);
        return false;
    }
    return false;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownArches(const vec2_t& p, double t)
{
    const bool control = m_selectionMode == SelectionAdd;
    switch (m_operationStep)
    {
    case 0:
        m_operationPositions.assign(1, p);
        m_operationGUIPositions.clear();
        m_operationStep = control ? 3 : 1;
        return true;
    case 1:
    case 3:
        if (m_operationPositions.empty())
            return false;
        if (input_detail::distance(m_operationPositions.back(), p) < t)
            throw OperationError(OperationError::ZeroDimensions);
        if (control)
        {
            const vec2_t centre = m_operationPositions.front();
            addCircle(centre, input_detail::distance(centre, p));
            clearOperationGeometry();
            m_operationStep = 5;
            return true;
        }
        m_operationPositions.push_back(p);
        m_operationStep = m_operationStep == 1 ? 2 : 4;
        return true;
    case 2:
    case 4:
    {
        if (m_operationPositions.size() < 2)
            return false;
        const vec2_t first = m_operationPositions[0];
        const vec2_t second = m_operationPositions[1];
        addArch(first, second, p, m_operationStep == 2);
        m_operationStep = 5;
        clearOperationGeometry();
        return true;
    }
    default:
        return false;
    }
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownOffset(const vec2_t& p, double t)
{
    if (m_operationStep == 0)
    {
        clearOperationGeometry();
        m_pickedMeshPoint = -1;
        for (const int index : m_meshIndices)
        {
            if (!input_detail::validIndex(index, m_meshPoints.size()))
                continue;
            const vec2_t& point = m_meshPoints[static_cast<std::size_t>(index)];
            if (input_detail::distance(point, p) < t)
            {
                m_pickedMeshPoint = index;
                m_operationPositions.assign(1, point);
                m_operationStep = 1;
                return true;
            }
        }
        return false;
    }
    if (m_operationStep != 1 || m_operationPositions.empty())
        return false;
    offsetLinesImmediate(m_meshPoints, m_meshIndices, computeOffset(m_operationPositions.front(), p, t));
    returnToIdle();
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftDownMoveAxes(const vec3_t& position, double t)
{
    if (m_operationStep == 0)
    {
        if (!startOperationMoveAxes(position, t))
            return false;
        m_operationStep = 1;
        m_operationPositions.assign(1, vec2_t(position.x, position.y));
        return true;
    }
    // A second click ends a click-and-click move as a release would.
    if (m_operationStep == 1)
        return leftUpMoveAxes(vec2_t(position.x, position.y), t);
    return false;
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    const vec2_t p(position.x, position.y);
    switch (m_operationMode)
    {
    case OperationMoveNodes:
        return m_moveNodes.OnMouseLeftUp(this->shared_from_this(), m_graph, position, tolerance);
    case OperationDragNodes:
    {
        const bool handled =
            m_moveNodes.OnMouseLeftUp(this->shared_from_this(), m_graph, position, tolerance);
        // A quick click moved nothing and invalidated nothing: the lengths
        // of the drag it did not make must not stay on the canvas.
        if (handled)
            m_operationGUILabels.clear();
        return handled;
    }
    case OperationLine:
        return m_operationStep == 1 && leftUpLine(p, tolerance);
    case OperationRectangle:
        return (m_operationStep == 1 || m_operationStep == 2) && leftUpRectangle(p, tolerance);
    case OperationArches:
        if (m_operationStep != 5)
            return false;
        m_operationStep = 0;
        return true;
    case OperationMoveAxes:
        return m_operationStep == 1 && leftUpMoveAxes(p, tolerance);
    default:
        return false;
    }
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftUpLine(const vec2_t& p, double t)
{
    if (!this->clickDelayElapsed() || m_operationPositions.empty() ||
        input_detail::distance(m_operationPositions.front(), p) < t)
        return false;
    const vec2_t first = m_operationPositions.front();
    addLine(first, p);
    m_operationStep = 0;
    clearOperationGeometry();
    return true;
}

template <class G, class G2>
auto Graph2DGUIManager<G, G2>::rectangleSecondCorner(const vec2_t& p) const -> vec2_t
{
    const vec2_t& f = m_operationPositions[0];
    const vec2_t& s = m_operationPositions[1];
    return std::abs(f.x - s.x) > std::abs(f.y - s.y) ? vec2_t(s.x, p.y) : vec2_t(p.x, s.y);
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftUpRectangle(const vec2_t& p, double t)
{
    if (m_operationPositions.empty())
        return false;
    const vec2_t f = m_operationPositions.front();
    vec2_t corner = p;
    if (m_operationStep == 1)
    {
        if (!this->clickDelayElapsed())
            return false;
    }
    else
    {
        // The side was given by a click; its release needs no delay.
        if (m_operationPositions.size() < 2)
            return false;
        corner = rectangleSecondCorner(p);
    }
    if (std::abs(corner.x - f.x) < t || std::abs(corner.y - f.y) < t)
        return false;
    addRect(f, corner);
    m_operationStep = 0;
    clearOperationGeometry();
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::leftUpMoveAxes(const vec2_t& p, double t)
{
    if (!this->clickDelayElapsed() || m_operationPositions.empty() ||
        input_detail::distance(m_operationPositions.front(), p) < t)
        return false;
    // Axes an undo took away in between are dropped; with none left the
    // move ends without a record.
    moveSelectedConstructionAxes(p);
    return true;
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    if (m_operationMode == OperationMoveNodes)
        return m_moveNodes.OnMouseLeftDClick(this->shared_from_this(), m_graph, position, tolerance);
    if (m_operationMode == OperationLineStrip && m_operationStep == 1)
        return finishLineStrip();
    return false;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::finishLineStrip()
{
    // A strip of one point has no length: refused whether or not the
    // closing click lies on that point, rather than leaving an undo step
    // that adds nothing and only empties the selection.
    if (m_operationPositions.size() < 2)
        throw OperationError(OperationError::ZeroDimensions);
    addLineStrip();
    return true;
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::OnMouseRightUp(const vec3_t& position, double tolerance)
{
    return m_operationMode == OperationLineStrip && OnMouseLeftDClick(position, tolerance);
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::OnMouseMotion(const vec3_t& position, bool, bool, double tolerance)
{
    const vec2_t p(position.x, position.y);
    m_lastPointerPosition = p;
    switch (m_operationMode)
    {
    case OperationMoveNodes:
        return m_moveNodes.OnMouseMotion(this->shared_from_this(), m_graph, position, tolerance);
    case OperationDragNodes:
    {
        const bool handled =
            m_moveNodes.OnMouseMotion(this->shared_from_this(), m_graph, position, tolerance);
        measureDrag();
        return handled;
    }
    case OperationLine:
        if (m_operationStep != 1 || m_operationPositions.empty())
            return false;
        m_operationGUIPositions = {m_operationPositions.front(), p};
        measureSegment(m_operationPositions.front(), p);
        return true;
    case OperationLineStrip:
        if (m_operationStep != 1 || m_operationGUIPositions.size() < 2)
            return false;
        m_operationGUIPositions.back() = p;
        measureSegment(m_operationGUIPositions[m_operationGUIPositions.size() - 2], p);
        return true;
    case OperationRectangle:
        if (m_operationStep == 1 && !m_operationPositions.empty())
            previewRectangle(p);
        else if (m_operationStep == 2 && m_operationPositions.size() >= 2)
            previewRectangle(rectangleSecondCorner(p));
        else
            return false;
        return true;
    case OperationArches:
        if (m_operationPositions.empty())
            return false;
        if (m_operationStep == 1 || m_operationStep == 3)
            previewArchStart(p);
        else if ((m_operationStep == 2 || m_operationStep == 4) && m_operationPositions.size() >= 2)
            previewArch(p);
        else
            return false;
        return true;
    case OperationPlaceMesh:
        previewMesh(p);
        return false;
    case OperationOffset:
        if (m_operationStep == 1 && !m_operationPositions.empty())
            previewOffset(p, tolerance);
        return false;
    case OperationMoveAxes:
        if (m_operationStep != 1)
            return false;
        previewMoveAxes(p);
        return true;
    default:
        return false;
    }
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::measureSegment(const vec2_t& a, const vec2_t& b)
{
    const std::wstring text = lengthText(input_detail::distance(a, b));
    m_operationGUIStatusText = L"l: " + text;
    m_operationGUILabels.assign(1, label_t(input_detail::labelAt(input_detail::midpoint(a, b)), text));
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::measureDrag()
{
    const std::vector<vec2_t>& preview = m_operationGUIPositions;
    if (preview.size() >= input_detail::kMeasuredDragPoints)
        return;
    m_operationGUILabels.resize(preview.size() / 2);
    for (std::size_t i = 0; i < m_operationGUILabels.size(); ++i)
    {
        const vec2_t& a = preview[2 * i];
        const vec2_t& b = preview[2 * i + 1];
        m_operationGUILabels[i] = label_t(input_detail::labelAt(input_detail::midpoint(a, b)),
                                          lengthText(input_detail::distance(a, b)));
    }
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewRectangle(const vec2_t& c)
{
    using input_detail::labelAt;
    using input_detail::midpoint;
    const vec2_t& f = m_operationPositions.front();
    const vec2_t a(f.x, f.y);
    const vec2_t b(c.x, f.y);
    const vec2_t d(f.x, c.y);
    m_operationGUIPositions = {a, b, b, c, c, d, d, a};
    const std::wstring width = lengthText(std::abs(c.x - f.x));
    const std::wstring height = lengthText(std::abs(c.y - f.y));
    m_operationGUIStatusText = width + L" x " + height;
    // Widths on the first and third side, heights on the second and fourth.
    m_operationGUILabels = {label_t(labelAt(midpoint(a, b)), width), label_t(labelAt(midpoint(c, d)), width),
                            label_t(labelAt(midpoint(b, c)), height),
                            label_t(labelAt(midpoint(d, a)), height)};
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewArchStart(const vec2_t& p)
{
    using drawing_detail::kTwoPi;
    const vec2_t a = m_operationPositions.front();
    m_operationGUIPositions.clear();
    if (m_selectionMode == SelectionAdd)
    {
        // The circle about a through the pointer, divided as addCircle will.
        const double r = input_detail::distance(a, p);
        const std::int32_t n = computeArchNumSegments(0, kTwoPi, r);
        m_operationGUIPositions.reserve(2 * static_cast<std::size_t>(n) + 2);
        vec2_t previous = a + vec2_t(r, 0);
        for (std::int32_t j = 1; j <= n; ++j)
        {
            const double angle = kTwoPi * j / n;
            const vec2_t next = a + vec2_t(std::cos(angle), std::sin(angle)) * r;
            m_operationGUIPositions.push_back(previous);
            m_operationGUIPositions.push_back(next);
            previous = next;
        }
    }
    m_operationGUIPositions.push_back(a);
    m_operationGUIPositions.push_back(p);
    measureSegment(a, p);
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewArch(const vec2_t& p)
{
    vec2_t centre;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    std::int32_t n = 0;
    const bool arc = computeArch(m_operationPositions[0], m_operationPositions[1], p, m_operationStep == 2,
                                 centre, radius, startAngle, endAngle, n);
    m_operationGUIPositions.clear();
    m_operationGUILabels.clear();
    m_operationGUIStatusText.clear();
    if (!std::isfinite(radius))
        return;
    const std::wstring text = L"r: " + lengthText(radius);
    m_operationGUIStatusText = text;
    // No arc through these points (the pointer on the line of the radius):
    // the radius is still shown, there is nothing to draw.
    if (!arc || n <= 0)
        return;
    m_operationGUIPositions.reserve(2 * static_cast<std::size_t>(n));
    const auto at = [&](std::int32_t j)
    {
        const double angle = startAngle + j * (endAngle - startAngle) / n;
        return centre + vec2_t(std::cos(angle), std::sin(angle)) * radius;
    };
    vec2_t previous = at(0);
    for (std::int32_t j = 1; j <= n; ++j)
    {
        const vec2_t next = at(j);
        m_operationGUIPositions.push_back(previous);
        m_operationGUIPositions.push_back(next);
        previous = next;
    }
    m_operationGUILabels.assign(1, label_t(input_detail::labelAt(input_detail::midpoint(
                                               m_operationGUIPositions[0], m_operationGUIPositions[1])),
                                           text));
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewMesh(const vec2_t& p)
{
    // Whole lines only, as getOperationGUIPositions draws the mesh.
    m_operationGUIPositions.clear();
    m_operationGUIPositions.reserve(m_meshIndices.size());
    const std::size_t count = m_meshPoints.size();
    for (std::size_t i = 0; i + 1 < m_meshIndices.size(); i += 2)
    {
        const int a = m_meshIndices[i];
        const int b = m_meshIndices[i + 1];
        if (!input_detail::validIndex(a, count) || !input_detail::validIndex(b, count))
            continue;
        m_operationGUIPositions.push_back(m_meshPoints[static_cast<std::size_t>(a)] + p);
        m_operationGUIPositions.push_back(m_meshPoints[static_cast<std::size_t>(b)] + p);
    }
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewOffset(const vec2_t& p, double t)
{
    std::vector<vec2_t> points;
    std::vector<int> indices;
    generateOffset(m_meshPoints, m_meshIndices, computeOffset(m_operationPositions.front(), p, t), points,
                   indices);
    m_operationGUIPositions.clear();
    m_operationGUIPositions.reserve(indices.size());
    for (std::size_t i = 0; i + 1 < indices.size(); i += 2)
    {
        if (!input_detail::validIndex(indices[i], points.size()) ||
            !input_detail::validIndex(indices[i + 1], points.size()))
            continue;
        m_operationGUIPositions.push_back(points[static_cast<std::size_t>(indices[i])]);
        m_operationGUIPositions.push_back(points[static_cast<std::size_t>(indices[i + 1])]);
    }
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::previewMoveAxes(const vec2_t& p)
{
    const vec2_t& low = this->getScreenLowerLeft();
    const vec2_t& high = this->getScreenUpperRight();
    m_operationGUIPositions.clear();
    if (m_selectedHAxis != -1)
    {
        m_operationGUIPositions.push_back(vec2_t(low.x, p.y));
        m_operationGUIPositions.push_back(vec2_t(high.x, p.y));
    }
    if (m_selectedVAxis != -1)
    {
        m_operationGUIPositions.push_back(vec2_t(p.x, low.y));
        m_operationGUIPositions.push_back(vec2_t(p.x, high.y));
    }
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnDelete()
{
    const bool erased = eraseSelectedNodes();
    if (m_graph->getNodes().empty())
        returnToIdle();
    return erased;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::moveSelectionByKey(const vec2_t& displacement)
{
    if (m_moveNodes.getSelectedNodes().empty())
        return false;
    moveSelectedNodes(displacement);
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnLeftKey()
{
    return moveSelectionByKey(vec2_t(-this->getUnitShift(), 0));
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnRightKey()
{
    return moveSelectionByKey(vec2_t(this->getUnitShift(), 0));
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnUpKey()
{
    return moveSelectionByKey(vec2_t(0, this->getUnitShift()));
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnDownKey()
{
    return moveSelectionByKey(vec2_t(0, -this->getUnitShift()));
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::OnEscapeKey()
{
    const boost::shared_ptr<Graph2DGroupsManager>& groups = m_graph->getGroupsManager();
    if (m_operationMode != OperationIdle || !groups)
        return false;
    const boost::shared_ptr<operation_result_t> record =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    record->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    record->m_oldSelection = m_moveNodes.getSelectedIDs();
    const Graph2DGroupsManager::group_ptr before = groups->getCurrentGroup();
    groups->makeParentGroupCurrent();
    if (groups->getCurrentGroup() == before)
        return false; // at the root: nothing to leave, nothing recorded
    record->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    recordOperation(record);
    invalidateRenderingData();
    m_moveNodes.clear(true);
    return true;
}

} // namespace ci::geometry
