// Where the label tool's cursor lands: the shown section's boundary graph
// first (2D results view, off the report page), then the snap points of the
// labels; both held to the axis mode relative to the dragged point's
// reference.

#include "LabelGUIManager.h"

#include "LabelValidator.h"
#include "SimulationResultGUIManager.h"
#include "SnapInst.h"
#include "WorldDirectedLabelValidator.h"

#include <cmath>

namespace Veltrin
{

// Yields null when there is no simulation manager or it is of another type; computeSnappedPosition
// then goes straight on to the label snap points.
boost::shared_ptr<ci::geometry::BoundaryGraph2D> LabelGUIManager::getSnapGraph() const
{
    const auto* results =
        dynamic_cast<const ci::heat_conduction_2d::SimulationResultGUIManager*>(m_simulationManager.get());
    if (results == nullptr)
        return {};
    return results->getCurrentGraph();
}

// In dominant mode v is projected onto direction, which must have unit length or the result is
// scaled. With direction (0.6, 0.8), v (5, 0) becomes (1.8, 2.4). A zero direction makes v zero.
// Other modes are left to the overload without a direction.
bool LabelGUIManager::applyAxisMode(vec2_t& v, vec2_t& direction) const
{
    if (getAxisMode() == AxisDominant)
    {
        v = direction * v.dot(direction);
        return true;
    }
    return applyAxisMode(v);
}

// Finds the point that displacements are measured from. Direction is written only for Leader, so
// callers must not use it with the other kinds.
LabelGUIManager::SnapReference LabelGUIManager::snapReference(vec2_t& reference, vec2_t& direction) const
{
    // The other end of the dragged point of a single leader label with two points.
    if (m_selectedLabels.size() == 1 && (m_iSubSelection == 0 || m_iSubSelection == 1))
        if (const auto* leader =
                dynamic_cast<const WorldDirectedLabelValidator*>(m_selectedLabels.begin()->get()))
        {
            ci::math::vec3<float> moving;
            ci::math::vec3<float> other;
            // Subtracting from 1 swaps the indices 0 and 1. If either end has no world position,
            // the drag anchor is tried instead.
            if (leader->getPointWorldPosition(m_iSubSelection, moving, *m_labelScreenSettings) &&
                leader->getPointWorldPosition(1 - m_iSubSelection, other, *m_labelScreenSettings))
            {
                reference = vec2_t(other.x, other.y);
                direction =
                    vec2_t(static_cast<double>(moving.x) - other.x, static_cast<double>(moving.y) - other.y);
                // Dragged end (7, 9) and other end (4, 5) give (3, 4), length 5 and direction
                // (0.6, 0.8). Ends that coincide leave a zero direction instead of dividing by
                // zero.
                const double length = std::sqrt(direction.dot(direction));
                if (length != 0.0)
                    direction = direction / length;
                return SnapReference::Leader;
            }
        }
    if (!m_dragAnchor.empty())
    {
        reference = vec2_t(m_dragAnchor.front().x, m_dragAnchor.front().y);
        return SnapReference::Anchor;
    }
    return SnapReference::None;
}

// Tries the boundary graph first and the label points second, and takes the first success. The
// marker shows the place that was hit, while snapped is that place after the axis constraint, so
// the two can differ. On failure both are still set, to the constrained cursor or grid position.
bool LabelGUIManager::computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition,
                                             vec2_t& snapped, vec2_t& marker, double tolerance,
                                             double maxAngle, bool grid, bool vertices, bool lines,
                                             bool intersections, bool ortho, bool* perpendicular) const
{
    vec2_t reference(0.0, 0.0);
    vec2_t leaderDirection(0.0, 0.0);
    const SnapReference kind = snapReference(reference, leaderDirection);
    const bool hasReference = kind != SnapReference::None;

    // The constraint of a displacement from the reference.
    const auto constrain = [&](vec2_t& v)
    {
        if (kind == SnapReference::Leader)
        {
            vec2_t e = leaderDirection;
            return applyAxisMode(v, e);
        }
        return applyAxisMode(v);
    };

    vec2_t base = grid ? gridPosition : position;
    bool constrained = false;
    vec2_t unit(0.0, 0.0);
    double length = 0.0;
    if (hasReference)
    {
        // Length and unit are taken after the constraint, so they describe the displacement that
        // the graph is asked to snap.
        vec2_t v = base - reference;
        constrained = constrain(v);
        if (constrained)
            base = reference + v;
        length = std::sqrt(v.dot(v));
        unit = length != 0.0 ? v / length : v;
    }

    if (!m_labelScreenSettings->m_report)
        if (const boost::shared_ptr<ci::geometry::BoundaryGraph2D> graph = getSnapGraph())
        {
            if (ci::geometry::snap(*graph, base, reference, gridPosition, unit, length, snapped, tolerance,
                                   maxAngle, grid, vertices, lines, intersections, ortho, constrained,
                                   perpendicular, nullptr))
            {
                marker = snapped;
                return true;
            }
            // With reference (0, 0) and a dominant direction (1, 0), a hit at (5, 2) leaves the
            // marker there but puts snapped at (5, 0).
            if (constrained)
            {
                // Snapped from the cursor itself, then carried onto the constraint.
                vec2_t free;
                const bool hit = ci::geometry::snap(*graph, position, reference, gridPosition, unit, length,
                                                    free, tolerance, maxAngle, grid, vertices, lines,
                                                    intersections, ortho, false, perpendicular, nullptr);
                marker = free;
                vec2_t v = free - reference;
                const bool held = constrain(v);
                snapped = reference + v;
                if (hit || held)
                    return true;
            }
        }

    const ci::math::vec3<float> cursor(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
    // Takes the first point within tolerance, not the nearest, so the order of the list matters. A
    // point exactly at the tolerance is rejected. The cursor has depth zero, so a point's own z
    // adds to its distance.
    const auto snapTo = [&](const std::vector<ci::math::vec3<float>>& points)
    {
        for (const ci::math::vec3<float>& q : points)
        {
            const ci::math::vec3<float> d(q.x - cursor.x, q.y - cursor.y, q.z - cursor.z);
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= tolerance)
                continue;
            snapped = marker = vec2_t(q.x, q.y);
            if (hasReference)
            {
                vec2_t v = snapped - reference;
                constrain(v);
                snapped = reference + v;
            }
            return true;
        }
        return false;
    };
    // Once points are kept, only they are searched, even if the list is empty. They were gathered
    // in the order of the live labels, so the first match is the same as in the search below.
    if (m_bFrameSnapPoints)
    {
        if (snapTo(m_frameSnapPoints))
            return true;
    }
    else
    {
        std::vector<ci::math::vec3<float>> points;
        for (const LabelPtr& label : liveLabels())
        {
            points.clear();
            if (label->getWorldSnapPositions(points, *m_labelScreenSettings) && snapTo(points))
                return true;
        }
    }
    snapped = marker = base;
    return false;
}

// Gathers the points once so that repeated snapping need not ask each label again. They stay in
// use until dropFrameSnapPoints, which must run whenever labels move, as finishDrag and
// shiftSelectedLabels do.
void LabelGUIManager::keepFrameSnapPoints()
{
    m_frameSnapPoints.clear();
    std::vector<ci::math::vec3<float>> points;
    for (const LabelPtr& label : liveLabels())
    {
        points.clear();
        if (label->getWorldSnapPositions(points, *m_labelScreenSettings))
            m_frameSnapPoints.insert(m_frameSnapPoints.end(), points.begin(), points.end());
    }
    m_bFrameSnapPoints = true;
}

// Clearing the flag as well as the list matters: with the flag still set, the empty list would
// hide the snap points of the labels.
void LabelGUIManager::dropFrameSnapPoints() const
{
    m_bFrameSnapPoints = false;
    m_frameSnapPoints.clear();
}

} // namespace Veltrin
