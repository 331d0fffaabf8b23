// The label tool's mouse and keys: picking, toggling, dragging bodies, size
// handles and leader points, the rubber band, the drag outline and the
// one-pixel nudges of the arrow keys.

#include "LabelGUIManager.h"

#include "Camera2DGUIManager.h"
#include "LabelValidator.h"
#include "WorldDirectedLabelValidator.h"

#include <algorithm>
#include <chrono>

namespace Veltrin
{

namespace label_input_detail
{

using vec2f = ci::math::vec2<float>;
using vec3f = ci::math::vec3<float>;

// Room reserved in the drag outline for each selected label: ten points of
// a leader point (the largest contribution).
constexpr std::size_t feedbackPointsPerLabel = 10;

// Appends the box as four separate segments, eight points read in pairs, so the outlines of
// several labels can share one list without being joined up. With low (10, 20), high (110, 60) and
// d (5, 0) the first segment runs from (15, 20) to (115, 20).
void addOutline(std::vector<ci::math::vec2<double>>& out, const vec2f& low, const vec2f& high, const vec2f& d)
{
    const vec2f corners[8] = {{low.x, low.y},   {high.x, low.y}, {high.x, low.y}, {high.x, high.y},
                              {high.x, high.y}, {low.x, high.y}, {low.x, high.y}, {low.x, low.y}};
    for (const vec2f& c : corners)
        out.emplace_back(c.x + d.x, c.y + d.y);
}

// Where a label's text starts and its box lies, in window pixels, as laid out.
struct Extents
{
    vec2f text;
    vec2f low;
    vec2f high;
};

// The index -1 asks for the label's own text and box; OnMouseMotion makes the same call with a
// point index to locate a single point. The far corner is derived here, since the label reports a
// position and a size.
Extents extentsOf(const LabelValidator& label, const LabelValidator::Fonts& fonts,
                  const LabelScreenSettings& screen)
{
    vec2f textSize;
    vec2f boxSize;
    Extents extents;
    label.getExtents(fonts, screen, extents.text, textSize, extents.low, boxSize, true, -1);
    extents.high = vec2f(extents.low.x + boxSize.x, extents.low.y + boxSize.y);
    return extents;
}

} // namespace label_input_detail

using namespace label_input_detail;

// Resets the whole press and drag state but leaves the selection alone. With the press position
// gone, OnMouseMotion and finishRectangle do nothing until a new press, so a drag begun under the
// previous mode cannot carry on in this one.
void LabelGUIManager::startOperation(OperationMode mode)
{
    Graph2DGUIManagerBase<double>::startOperation();
    m_iOperationMode = mode;
    m_iMoving = 0;
    m_iSubSelection = -1;
    m_pressPosition.clear();
    m_dragAnchor.clear();
    m_operationGUIPositions.clear();
    m_dragBoxes.clear();
    m_dragOutline.clear();
}

// The test for picking by press or rectangle: a report label can be taken only while the report
// page is shown, and a drawing label only while it is not.
bool LabelGUIManager::isEligible(const LabelValidator& label) const
{
    return isLayerVisible(label.getLayer()) && label.report() == m_labelScreenSettings->m_report &&
           !label.locked();
}

// Unlike isEligible this does not compare the label with the shown page, so a label that stayed
// selected from the other page still moves along with the rest.
bool LabelGUIManager::isDraggable(const LabelValidator& label) const
{
    return isLayerVisible(label.getLayer()) && !label.locked();
}

// The interpolated 3D view projects all three coordinates. The 2D view and the report page ignore
// the world z and return a depth of zero.
LabelGUIManager::vec3_t LabelGUIManager::screenPosition(const vec3_t& world) const
{
    if (m_camera->isInterpolatedView3D() && !m_labelScreenSettings->m_report)
    {
        vec3_t pixel;
        m_camera->worldToScreen(world, pixel);
        return pixel;
    }
    vec2_t pixel;
    m_camera->worldToScreen(vec2_t(world.x, world.y), pixel);
    return vec3_t(pixel.x, pixel.y, 0.0);
}

void LabelGUIManager::notifySelection(bool doubleClick) const
{
    if (m_labelSelectionCallback)
        m_labelSelectionCallback(m_selectedLabels, doubleClick);
}

// Gives edits still waiting their own undo step before a new change begins, so that undoing the
// new change does not take them back too. Clearing the flag keeps the same edits from being pushed
// twice.
void LabelGUIManager::pushPendingEdits()
{
    if (!m_bModified)
        return;
    pushUndo();
    m_bModified = false;
}

bool LabelGUIManager::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    markPress();
    return mouseLeftDownFunc(position, tolerance, false);
}

bool LabelGUIManager::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    return mouseLeftDownFunc(position, tolerance, true);
}

// Picks the label under the mouse, updates the selection and prepares either a drag or the rubber
// band. Returns true only when a label was taken. Presses are refused while another operation,
// including an unfinished rectangle, is active.
bool LabelGUIManager::mouseLeftDownFunc(const vec3_t& position, double tolerance, bool doubleClick)
{
    if (m_iOperationMode != OperationIdle || !m_dictionary || !m_camera)
        return false;
    m_operationGUIPositions.clear();
    const vec3_t screen = screenPosition(position);
    const double pixelTolerance = m_camera->worldToScreen(tolerance);
    const ci::math::vec2<double> mouse(screen.x, screen.y);

    // Each label writes its sub-selection into a scratch value; the press
    // keeps the one of the label it takes.
    LabelPtr taken;
    int takenSubSelection = -1;
    vec3f takenWorld(0.0f, 0.0f, 0.0f);
    bool takenWasSelected = false;
    // A later hit replaces an earlier one, but a label already selected ends the search at once.
    // If A and B overlap and A comes first, the press takes B when neither is selected and A when
    // A is.
    for (const LabelPtr& label : liveLabels())
    {
        int subSelection = -1;
        vec2f hitPoint;
        vec3f hitWorld(0.0f, 0.0f, 0.0f);
        // The hit test first: it reads the cached layout, while eligibility
        // looks three parameters up.
        if (!label->hitTest(mouse, position, pixelTolerance, m_fonts, *m_labelScreenSettings, subSelection,
                            hitPoint, hitWorld) ||
            !isEligible(*label))
            continue;
        taken = label;
        takenSubSelection = subSelection;
        takenWorld = hitWorld;
        if (m_selectedLabels.count(label) != 0)
        {
            takenWasSelected = true;
            break;
        }
    }

    const bool toggling = getSelectionMode() == SelectionAdd;
    if (!taken)
    {
        m_iSubSelection = -1;
        // An empty press clears the selection unless labels are being toggled, and callers are
        // notified only if there was something to clear. A double click starts no rubber band.
        if (!toggling)
        {
            const bool hadSelection = !m_selectedLabels.empty();
            m_selectedLabels.clear();
            if (hadSelection)
                notifySelection(doubleClick);
        }
        if (!doubleClick)
        {
            m_dragAnchor.clear();
            m_pressPosition.assign(1, screen);
            m_iOperationMode = OperationRectangle;
            m_iMoving = 0;
        }
        return false;
    }

    m_iSubSelection = takenSubSelection;
    pushPendingEdits();
    const bool selected = m_selectedLabels.count(taken) != 0;
    // A press on the body of a selected label keeps the others selected, so that they can be
    // dragged together; on an unselected one it replaces the selection unless toggling.
    if (m_iSubSelection != -1 || (!selected && !toggling))
        m_selectedLabels.clear();
    // A handle or a point takes its label alone, also when toggling.
    if (toggling && m_selectedLabels.count(taken) != 0)
        m_selectedLabels.erase(taken);
    else
        m_selectedLabels.insert(taken);
    // The anchor is the world point where the label was hit, while the press position is the mouse
    // in pixels. finishDrag measures the world move from the first and the pixel move from the
    // second.
    m_dragAnchor.assign(1, vec3_t(takenWorld.x, takenWorld.y, takenWorld.z));
    m_pressPosition.assign(1, screen);
    m_dragBoxes.clear();
    m_dragOutline.clear();
    if (!doubleClick)
    {
        // A label whose text cannot move can still be dragged by a handle or a point. The boxes
        // are kept only now because keepDragBoxes reads the selection and sub-selection set above.
        m_iMoving = (taken->canMoveText() || m_iSubSelection != -1) ? 1 : 0;
        if (m_iMoving == 1)
            keepDragBoxes();
        if (takenWasSelected && !toggling)
            return true;
    }
    notifySelection(doubleClick);
    return true;
}

// Only rebuilds the feedback points, as pairs forming line segments; the labels themselves stay
// where they are until finishDrag.
bool LabelGUIManager::OnMouseMotion(const vec3_t& position, bool /*leftDown*/, bool /*rightDown*/,
                                    double tolerance)
{
    if (!m_camera || m_pressPosition.empty())
        return false;
    const vec3_t screen = screenPosition(position);
    const vec3_t& start = m_pressPosition.front();
    if (m_iOperationMode == OperationRectangle)
    {
        const ci::math::vec2<double> s0(start.x, start.y);
        const ci::math::vec2<double> s(screen.x, screen.y);
        const ci::math::vec2<double> corners[8] = {{s0.x, s0.y}, {s.x, s0.y}, {s.x, s0.y}, {s.x, s.y},
                                                   {s.x, s.y},   {s0.x, s.y}, {s0.x, s.y}, {s0.x, s0.y}};
        m_operationGUIPositions.assign(std::begin(corners), std::end(corners));
        return false;
    }
    if (m_iOperationMode != OperationIdle || m_iMoving != 1)
        return false;

    const vec2f d(static_cast<float>(screen.x - start.x), static_cast<float>(screen.y - start.y));
    m_operationGUIPositions.clear();
    m_operationGUIPositions.reserve(feedbackPointsPerLabel * m_selectedLabels.size());
    const LabelScreenSettings& settings = *m_labelScreenSettings;
    // Half the side of the square drawn around a dragged point, twice the tolerance in pixels: a
    // tolerance of 3 pixels gives a square 12 pixels wide.
    const auto r = static_cast<float>(2.0 * m_camera->worldToScreen(tolerance));
    const auto viewportHeight = static_cast<float>(settings.m_height);
    int handle = 0;
    const bool sizeHandle = LabelValidator::isSubSelectionSize(m_iSubSelection, &handle);
    if (m_iSubSelection == -1)
    {
        // Bodies: the outline kept from the press, moved.
        m_operationGUIPositions.resize(m_dragOutline.size());
        for (std::size_t i = 0; i < m_dragOutline.size(); ++i)
            m_operationGUIPositions[i] = vec2_t(m_dragOutline[i].x + d.x, m_dragOutline[i].y + d.y);
        return true;
    }
    if (sizeHandle)
    {
        // A size handle: the box kept from the press, its far corner moved.
        for (std::size_t i = 0; i + 1 < m_dragBoxes.size(); i += 2)
        {
            // Handle 0 changes the width, 1 the height and 2 both, while the low corner stays
            // fixed. With high (110, 60) and d (5, -3), handle 0 gives (115, 60) and handle 2
            // gives (115, 57).
            vec2f high = m_dragBoxes[i + 1];
            if (handle == 0 || handle == 2)
                high.x += d.x;
            if (handle == 1 || handle == 2)
                high.y += d.y;
            addOutline(m_operationGUIPositions, m_dragBoxes[i], high, vec2f(0.0f, 0.0f));
        }
        return true;
    }
    for (const LabelPtr& label : m_selectedLabels)
    {
        if (!isDraggable(*label))
            continue;
        // A leader or dimension point, with the line to its other end.
        // The screen position of point i (the text-position output of its extents).
        const auto pointAt = [&](int index, vec2f& point)
        {
            vec2f size;
            vec2f pointBox;
            vec2f pointBoxSize;
            return label->getExtents(m_fonts, settings, point, size, pointBox, pointBoxSize, true, index);
        };
        vec2f q;
        pointAt(m_iSubSelection, q);
        // The text position is the default other end of the line; it is replaced below when the
        // label has a second point or a direction root.
        vec2f other = extentsOf(*label, m_fonts, settings).text;
        vec2f second;
        // Success here means that the label has two points, so dragging one draws the line to the
        // other: point 1 is joined to point 0 and point 0 to point 1.
        if (pointAt(1, second))
        {
            if (m_iSubSelection == 1)
                pointAt(0, other);
            else if (m_iSubSelection == 0)
                other = second;
        }
        else if (const auto* directed = dynamic_cast<const WorldDirectedLabelValidator*>(label.get()))
        {
            vec2f root;
            // The root is computed with y counted from the opposite edge of the viewport, so y is
            // flipped on the way in and back on the way out. In a viewport 600 high, 150 goes in
            // as 450.
            directed->getDirectionRootPoint(vec2f(q.x + d.x, viewportHeight - (q.y + d.y)), root);
            other = vec2f(root.x, viewportHeight - root.y);
        }
        m_operationGUIPositions.emplace_back(other.x, other.y);
        m_operationGUIPositions.emplace_back(q.x + d.x, q.y + d.y);
        addOutline(m_operationGUIPositions, vec2f(q.x - r, q.y - r), vec2f(q.x + r, q.y + r), d);
    }
    return true;
}

// Measures the draggable labels once at the press, so that motion only has to shift stored
// corners. Boxes are stored as consecutive low and high pairs, which is why the loops over them
// step by two.
void LabelGUIManager::keepDragBoxes()
{
    m_dragBoxes.clear();
    m_dragOutline.clear();
    // A leader or dimension point needs no box; both lists stay empty and OnMouseMotion asks the
    // label for its extents instead.
    if (m_iSubSelection != -1 && !LabelValidator::isSubSelectionSize(m_iSubSelection, nullptr))
        return;
    m_dragBoxes.reserve(2 * m_selectedLabels.size());
    for (const LabelPtr& label : m_selectedLabels)
    {
        if (!isDraggable(*label))
            continue;
        const Extents extents = extentsOf(*label, m_fonts, *m_labelScreenSettings);
        m_dragBoxes.push_back(extents.low);
        m_dragBoxes.push_back(extents.high);
    }
    if (m_iSubSelection != -1)
        return;
    std::vector<vec2_t> corners;
    // Each box has two entries here and eight outline points, hence four per entry: three labels
    // make 6 entries and 24 points.
    corners.reserve(4 * m_dragBoxes.size());
    for (std::size_t i = 0; i + 1 < m_dragBoxes.size(); i += 2)
        addOutline(corners, m_dragBoxes[i], m_dragBoxes[i + 1], vec2f(0.0f, 0.0f));
    m_dragOutline.reserve(corners.size());
    for (const vec2_t& c : corners)
        m_dragOutline.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
}

// Ends a press as a click, a drag or a rectangle. The click delay applies only in idle mode, so
// even a very short press on empty space reaches finishRectangle, which sets the mode back to
// idle.
bool LabelGUIManager::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    if ((m_iOperationMode != OperationIdle && m_iOperationMode != OperationRectangle) || !m_camera)
        return false;
    const vec3_t screen = screenPosition(position);
    if (m_iOperationMode == OperationIdle)
    {
        // Before the first press there is no press time: never a click.
        const auto& pressed = getLastPressTime();
        // A release this soon after the press counts as a click, and any small movement is
        // discarded. The sub-selection is kept, so the arrow keys then act on the point that was
        // clicked.
        if (pressed && getClock().now() - *pressed < std::chrono::milliseconds(m_iClickOperationsDelay))
        {
            m_operationGUIPositions.clear();
            m_iMoving = 0;
            return true;
        }
        if (m_iMoving == 1)
            return finishDrag(position, screen);
    }
    return finishRectangle(screen, tolerance);
}

// Applies the move to the labels and records it as one undo step. It relies on the press position
// being set, which holds because m_iMoving becomes 1 only in a press that also stores it.
bool LabelGUIManager::finishDrag(const vec3_t& position, const vec3_t& screen)
{
    pushPendingEdits();
    // The stored snap points describe the labels before the move and would be out of date after
    // it.
    dropFrameSnapPoints();
    const vec3_t& start = m_pressPosition.front();
    vec3f worldMove(0.0f, 0.0f, 0.0f);
    if (!m_dragAnchor.empty())
    {
        const vec3_t& anchor = m_dragAnchor.front();
        // Measured from the anchor to the given position, so the point that was grabbed ends up
        // exactly there. Depth counts only in the interpolated 3D view.
        worldMove =
            vec3f(static_cast<float>(position.x - anchor.x), static_cast<float>(position.y - anchor.y),
                  m_camera->isInterpolatedView3D() ? static_cast<float>(position.z - anchor.z) : 0.0f);
    }
    // The y difference is reversed because the labels expect upward moves to be positive: a drag
    // from (100, 200) to (130, 180) gives (30, 20).
    const vec2f pixelMove(static_cast<float>(screen.x - start.x), static_cast<float>(start.y - screen.y));
    const LabelScreenSettings& settings = *m_labelScreenSettings;
    int handle = 0;
    const bool sizeHandle = LabelValidator::isSubSelectionSize(m_iSubSelection, &handle);
    bool moved = false;
    // A release on the pixel of the press moves nothing and adds no undo step, though the
    // selection is still notified.
    if (pixelMove.x != 0.0f || pixelMove.y != 0.0f)
        for (const LabelPtr& label : m_selectedLabels)
        {
            if (!isDraggable(*label))
                continue;
            vec3f move = worldMove;
            // A label on the shown page follows the pixels, not the drawing's world.
            if (settings.m_report && label->report())
            {
                move.x = static_cast<float>(m_camera->screenToWorld(pixelMove.x));
                move.y = static_cast<float>(m_camera->screenToWorld(pixelMove.y));
            }
            if (sizeHandle)
                label->shiftSize(pixelMove, move, handle, m_fonts, settings);
            else
                label->shiftPosition(pixelMove, move, m_iSubSelection, settings);
            moved = true;
        }
    m_operationGUIPositions.clear();
    m_iMoving = 0;
    m_iSubSelection = -1;
    notifySelection(false);
    if (moved)
        pushUndo();
    return true;
}

// Selects the labels the rectangle contains, or flips their state when toggling. Returns true if a
// selection was cleared or at least one label matched.
bool LabelGUIManager::finishRectangle(const vec3_t& screen, double tolerance)
{
    if (m_pressPosition.empty())
        return false;
    const bool toggling = getSelectionMode() == SelectionAdd;
    bool changed = false;
    if (!(toggling && m_iSubSelection == -1) && !m_selectedLabels.empty())
    {
        m_selectedLabels.clear();
        changed = true;
    }
    const vec3_t& start = m_pressPosition.front();
    // Sorting the coordinates lets the rectangle be drawn in any direction: from (200, 150) to
    // (120, 180) gives low (120, 150) and high (200, 180).
    const ci::math::vec2<double> low(std::min(start.x, screen.x), std::min(start.y, screen.y));
    const ci::math::vec2<double> high(std::max(start.x, screen.x), std::max(start.y, screen.y));
    const double pixelTolerance = m_camera->worldToScreen(tolerance);
    for (const LabelPtr& label : liveLabels())
    {
        if (!label->contained(low, high, pixelTolerance, m_fonts, *m_labelScreenSettings) ||
            !isEligible(*label))
            continue;
        if (toggling && m_selectedLabels.count(label) != 0)
            m_selectedLabels.erase(label);
        else
            m_selectedLabels.insert(label);
        changed = true;
    }
    m_operationGUIPositions.clear();
    // Without the return to idle, mouseLeftDownFunc would refuse the next press.
    m_iOperationMode = OperationIdle;
    m_iMoving = 0;
    notifySelection(false);
    return changed;
}

// Moves the selection by whole pixels, y upward, with the same steps around the move as
// finishDrag. Each call adds its own undo step.
bool LabelGUIManager::shiftSelectedLabels(const ci::math::vec2<int>& pixels)
{
    if (m_selectedLabels.empty() || !m_camera)
        return false;
    pushPendingEdits();
    dropFrameSnapPoints();
    const vec2f pixelMove(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    const vec3f worldMove(static_cast<float>(m_camera->screenToWorld(pixels.x)),
                          static_cast<float>(m_camera->screenToWorld(pixels.y)), 0.0f);
    // The keys move every selected label, hidden or locked ones too.
    for (const LabelPtr& label : m_selectedLabels)
        label->shiftPosition(pixelMove, worldMove, m_iSubSelection, *m_labelScreenSettings);
    notifySelection(false);
    pushUndo();
    return true;
}

bool LabelGUIManager::OnLeftKey()
{
    return shiftSelectedLabels({-1, 0});
}

bool LabelGUIManager::OnRightKey()
{
    return shiftSelectedLabels({1, 0});
}

bool LabelGUIManager::OnUpKey()
{
    return shiftSelectedLabels({0, 1});
}

bool LabelGUIManager::OnDownKey()
{
    return shiftSelectedLabels({0, -1});
}

} // namespace Veltrin
