/*
 * Edits the list of section elements kept in a parameter-map step: drawing, moving, removing and
 * modifying them with the mouse, with undo. A press starts an operation and sets the step counter,
 * motion computes a preview, and a release places a point or completes the edit. During this,
 * m_operationPositions3D holds the working points and m_underConstruction the element that turns
 * them into an outline. A completed change to the list is followed by a snapshot on the undo stack
 * and an invalidation of the step. Outlines for drawing are cached per element index and rebuilt
 * on demand.
 */
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_3d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cmath>
#include <stdexcept>

namespace ci::geometry
{

namespace
{

// Squared distances below this count as 0.
constexpr double kElementsZeroSquare = 2.220446049250313e-16;
// A new point closer than this many tolerances to a placed one is not taken.
constexpr double kPlacedPointClearance = 10.0;

using vec3 = ci::math::vec3<double>;

// Squares below the threshold, meaning lengths under about 1.5e-8, become exactly 0. Points that
// differ by rounding alone therefore match even with a tolerance of 0.
double distance(const vec3& a, const vec3& b)
{
    const vec3 d = a - b;
    const double square = d.x * d.x + d.y * d.y + d.z * d.z;
    return square < kElementsZeroSquare ? 0.0 : std::sqrt(square);
}

bool locked(const ci::heat_conduction_3d::SectionElement& element)
{
    // An element without a readable "locked" entry counts as unlocked.
    bool value = false;
    ci::get_param("locked", element.getParameterMap(), value);
    return value;
}

// The element's points followed by its centre.
template <class F>
bool firstPointWithin(const ci::heat_conduction_3d::SectionElement& element, const vec3& position,
                      double tolerance, F&& found)
{
    // Takes the first point within the tolerance, not the nearest, so the order of the points
    // decides when several are close.
    const auto& points = element.getPoints();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (distance(points[i], position) <= tolerance)
        {
            found(static_cast<int>(i), points[i]);
            return true;
        }
    if (distance(element.center(), position) <= tolerance)
    {
        // The centre is reported with the index after the last point: 4 for an element with four
        // points.
        found(static_cast<int>(points.size()), element.center());
        return true;
    }
    return false;
}

} // namespace

ElementsGraphExtrusionGUIManager::ElementsGraphExtrusionGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<GraphExtrusionInput>& input,
    const boost::shared_ptr<ci::AlgorithmValidator>& validator, int undoDepth)
    : GraphExtrusionGUIManager(unitsManager, input, validator, undoDepth),
      m_elementsUndoStack(boost::make_shared<elements_undo_stack_t>(undoDepth))
{
    // getSectionElementsInternal dereferences the result of this same cast without a test, so a
    // step of another kind has to be refused here.
    if (!boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(m_validator))
        throw std::invalid_argument("the 3D section element editor needs a parameter-map step");
    m_iOperationMode = OperationNone;
    // The starting state goes on the stack, so that the first edit has something to be undone to.
    pushUndo();
}

ElementsGraphExtrusionGUIManager::~ElementsGraphExtrusionGUIManager() = default;

// ---------------------------------------------------------------------------
// The list and its history

const ElementsGraphExtrusionGUIManager::element_list_t&
ElementsGraphExtrusionGUIManager::getSectionElements() const
{
    const auto step = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(m_validator);
    const element_list_t* list = nullptr;
    if (step &&
        ci::get_param("section_elements", const_cast<const ci::ParameterMap&>(step->getParameterMap()),
                      list) &&
        list)
        return *list;
    // Reading does not create the list. The shared empty list stands in, and the step's map stays
    // unchanged.
    return m_emptyList;
}

ElementsGraphExtrusionGUIManager::element_list_t&
ElementsGraphExtrusionGUIManager::getSectionElementsInternal()
{
    const auto step = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(m_validator);
    ci::ParameterMap& parameters = step->getParameterMap();
    element_list_t* list = nullptr;
    // A missing entry, or one of another type, is replaced by an empty list, so the caller gets a
    // list it can write to.
    if (!ci::get_param("section_elements", parameters, list) || !list)
    {
        parameters["section_elements"] = element_list_t();
        // Looked up again to get the address of the list stored in the map, since the one assigned
        // above was a temporary.
        ci::get_param("section_elements", parameters, list);
    }
    return *list;
}

ElementsGraphExtrusionGUIManager::element_list_t
ElementsGraphExtrusionGUIManager::cloneSectionElements() const
{
    // Copies the elements and not just their pointers; otherwise a later move would also change
    // the snapshots. Null entries are kept so that the indices agree.
    element_list_t copy;
    for (const auto& element : getSectionElements())
        copy.push_back(element ? element->clone() : element_ptr_t());
    return copy;
}

void ElementsGraphExtrusionGUIManager::pushUndo()
{
    // A snapshot only: an editor made over a step without elements leaves the
    // step's map as it was, so that opening or showing a project changes nothing.
    m_elementsUndoStack->push(cloneSectionElements());
}

void ElementsGraphExtrusionGUIManager::clearUndoStack()
{
    // The present list is pushed straight away, because an empty stack would have no state for the
    // next undo to return to.
    m_elementsUndoStack->clear();
    pushUndo();
}

void ElementsGraphExtrusionGUIManager::restoreList(const element_list_t& snapshot)
{
    // Back to a step that held no list: none is made for it.
    if (snapshot.empty() && getSectionElements().empty())
        return;
    element_list_t& list = getSectionElementsInternal();
    list.clear();
    // Cloned again on the way back. If the list shared its elements with the snapshot, the next
    // edit would alter the history.
    for (const auto& element : snapshot)
        list.push_back(element ? element->clone() : element_ptr_t());
}

void ElementsGraphExtrusionGUIManager::invalidateStep()
{
    m_validator->invalidate();
}

void ElementsGraphExtrusionGUIManager::undo()
{
    if (const element_list_t* snapshot = m_elementsUndoStack->undo())
    {
        restoreList(*snapshot);
        invalidateStep();
    }
    // Done even when there was nothing to undo. The cache is kept by index, and a restored list
    // may hold other elements at those indices.
    invalidateRenderingData();
}

void ElementsGraphExtrusionGUIManager::redo()
{
    if (const element_list_t* snapshot = m_elementsUndoStack->redo())
    {
        restoreList(*snapshot);
        invalidateStep();
    }
    invalidateRenderingData();
}

bool ElementsGraphExtrusionGUIManager::canUndo() const
{
    return m_elementsUndoStack->canUndo();
}

bool ElementsGraphExtrusionGUIManager::canRedo() const
{
    return m_elementsUndoStack->canRedo();
}

// ---------------------------------------------------------------------------
// Editor state

void ElementsGraphExtrusionGUIManager::emptyOperation()
{
    m_operationPositions3D.clear();
    m_previewLines.clear();
}

void ElementsGraphExtrusionGUIManager::clear()
{
    // The base class goes first, so the new history starts from whatever list the step holds after
    // that.
    GraphExtrusionGUIManager::clear();
    emptyOperation();
    clearUndoStack();
}

void ElementsGraphExtrusionGUIManager::stopOperations()
{
    GraphExtrusionGUIManager::stopOperations();
    emptyOperation();
    m_underConstruction.reset();
}

void ElementsGraphExtrusionGUIManager::startOperation(int mode)
{
    GraphExtrusionGUIManager::startOperation(mode);
    // Drops an unfinished element, so that motion in the new mode cannot go on previewing the old
    // one.
    m_underConstruction.reset();
    emptyOperation();
}

void ElementsGraphExtrusionGUIManager::invalidateRenderingData() const
{
    GraphExtrusionGUIManager::invalidateRenderingData();
    m_renderingDataCache.clear();
}

void ElementsGraphExtrusionGUIManager::invalidateUI()
{
    GraphExtrusionGUIManager::invalidateUI();
    m_elementsUndoStack->clear();
    emptyOperation();
}

void ElementsGraphExtrusionGUIManager::setCallbacks(const modify_callback_t& modify,
                                                    const modified_callback_t& modified)
{
    m_modify = modify;
    m_modified = modified;
}

// Builds an element's data on first request; empty handles mark an entry that is not built yet.
// invalidateRenderingData empties the cache, so the returned reference must not be kept beyond
// that.
const ElementsRenderingData& ElementsGraphExtrusionGUIManager::getRenderingData(int element) const
{
    const auto index = static_cast<std::size_t>(element < 0 ? 0 : element);
    if (m_renderingDataCache.size() < index + 1)
        m_renderingDataCache.resize(index + 1);
    ElementsRenderingData& data = m_renderingDataCache[index];
    const auto& elements = getSectionElements();
    if (data.handles.empty() && element >= 0 && index < elements.size() && elements[index])
        elements[index]->generateRenderingData(data);
    return data;
}

void ElementsGraphExtrusionGUIManager::clearRenderingData(int element)
{
    if (element < 0)
        return;
    const auto index = static_cast<std::size_t>(element);
    if (m_renderingDataCache.size() < index + 1)
        m_renderingDataCache.resize(index + 1);
    ElementsRenderingData& data = m_renderingDataCache[index];
    // Emptying the entry is enough: the empty handles make getRenderingData build it again, and
    // the other elements keep their data.
    data.lines.clear();
    data.handles.clear();
    data.quads.clear();
}

// ---------------------------------------------------------------------------
// Picking and snapping

bool ElementsGraphExtrusionGUIManager::getSelection(const vec3_t& position, double tolerance, bool skipLocked,
                                                    int& element, int& point) const
{
    // The point stays -1 when the selection hint, not a point, decides the element.
    element = point = -1;
    const auto& elements = getSectionElements();
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (!elements[i] || (skipLocked && locked(*elements[i])))
            continue;
        if (firstPointWithin(*elements[i], position, tolerance,
                             [&](int found, const vec3_t&)
                             {
                                 element = static_cast<int>(i);
                                 point = found;
                             }))
            return true;
    }
    // Falls back to the hinted element when no point is near. Removing and modifying accept such
    // an answer, whereas moving refuses it for want of a point to drag.
    if (m_iSelectionHint >= 0 && static_cast<std::size_t>(m_iSelectionHint) < elements.size())
    {
        element = m_iSelectionHint;
        return true;
    }
    return false;
}

// Tries the elements' own points first, then the base class's snapping, and applies the axis
// restriction last, so that it also holds for a snapped position.
bool ElementsGraphExtrusionGUIManager::computeSnappedPosition(const vec3_t& position, double tolerance,
                                                              bool vertices, bool lines, vec3_t& snapped,
                                                              vec3_t& marker) const
{
    snapped = marker = position;
    bool result = false;
    for (const auto& element : getSectionElements())
        if (element && firstPointWithin(*element, position, tolerance,
                                        [&](int, const vec3_t& point) { snapped = marker = point; }))
        {
            result = true;
            break;
        }
    if (!result)
        result = GraphExtrusionGUIManager::computeSnappedPosition(position, tolerance, vertices, lines,
                                                                  snapped, marker);
    if (m_iSelectedPoint >= 0 && static_cast<std::size_t>(m_iSelectedPoint) < m_operationPositions3D.size())
    {
        // The restriction is measured from the selected working point: the first placed one while
        // drawing, the grabbed one while moving. The marker is left on the point that was found,
        // even if the result moves away from it.
        const vec3_t& origin = m_operationPositions3D[static_cast<std::size_t>(m_iSelectedPoint)];
        vec3_t offset = snapped - origin;
        if (applyAxisMode(offset))
        {
            snapped = origin + offset;
            result = true;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Modifying

bool ElementsGraphExtrusionGUIManager::modifySectionElement(const element_ptr_t& element, bool withUndo)
{
    if (!element)
        return false;
    // The callback edits the parameter map, while the dimension is a member of the element. It is
    // copied in before the call and read back afterwards.
    element->getParameterMap()["dimension"] = element->getDimension();
    // Without a dialog nothing is confirmed: the edit counts as declined.
    if (!m_modify || !m_modify(element))
        return false;
    // The present dimension is the fallback if the entry can no longer be read.
    double dimension = element->getDimension();
    ci::get_param("dimension", element->getParameterMap(), dimension);
    element->setDimension(dimension);
    if (withUndo)
        pushUndo();
    invalidateStep();
    return true;
}

bool ElementsGraphExtrusionGUIManager::modifySectionElement(const vec3_t& position, double tolerance)
{
    int element = -1;
    int point = -1;
    if (!getSelection(position, tolerance, false, element, point))
        return false;
    // A copy of the pointer, not a reference into the list: the element stays alive even if a
    // callback changes the list.
    const element_ptr_t picked = getSectionElements()[static_cast<std::size_t>(element)];
    modifySectionElement(picked, true);
    clearRenderingData(element);
    if (m_modified)
        m_modified(picked);
    // True means that an element was hit, including when the user declined the change.
    return true;
}

// Turns the placed positions into the element's points, asks for its properties and appends it if
// they are confirmed. When declined, the list and the history stay as they were.
void ElementsGraphExtrusionGUIManager::addSectionElement()
{
    if (!m_underConstruction)
        return;
    std::vector<vec3_t> points;
    vec3_t centre;
    m_underConstruction->generatePoints(m_operationPositions3D, points, centre);
    m_underConstruction->setPoints(points);
    // No snapshot is requested here because the element is not in the list yet; the one below,
    // after the append, includes it.
    if (!modifySectionElement(m_underConstruction, false))
        return;
    // The list now shares this object. The first press of the next drawing replaces
    // m_underConstruction before it is used again.
    getSectionElementsInternal().push_back(m_underConstruction);
    invalidateStep();
    pushUndo();
}

void ElementsGraphExtrusionGUIManager::operationPositionsToControlPoints(
    const std::vector<vec3_t>& positions, std::vector<vec3_t>& controlPoints) const
{
    if (m_iSelectedPoint < 0 || !m_underConstruction)
        return;
    // The positions are the n control points followed by the centre at index n. With n = 3, a
    // selected index of 3 means the centre and 0 to 2 a control point. With too few positions the
    // output is left untouched.
    const auto n = static_cast<std::size_t>(m_underConstruction->getNumControlPoints());
    if (positions.size() < n)
        return;
    controlPoints.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(n));
    if (static_cast<std::size_t>(m_iSelectedPoint) == n && positions.size() > n)
    {
        // The centre was dragged: the whole element follows it.
        const vec3_t shift = positions[n] - m_underConstruction->center();
        // Centre (1,1,0) dragged to (4,1,0) moves each control point by (3,0,0). The shift is the
        // total since the press, because motion does not write its points back to the element.
        for (vec3_t& point : controlPoints)
            point += shift;
    }
}

void ElementsGraphExtrusionGUIManager::setClosedOutline(const std::vector<vec3_t>& points)
{
    m_previewLines.clear();
    // Stores each segment as a pair of ends. Three points give 0-1, 1-2 and 2-0, six entries in
    // all, the modulo closing the ring. Without points the loop does not run, so there is no
    // modulo by 0.
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        m_previewLines.push_back(points[i]);
        m_previewLines.push_back(points[(i + 1) % points.size()]);
    }
}

// ---------------------------------------------------------------------------
// Mouse

bool ElementsGraphExtrusionGUIManager::pressDrawing(const vec3_t& position, double tolerance)
{
    // Only the first point is taken on the press; later ones are placed by releaseDrawing.
    if (m_iOperationStep == 0)
    {
        m_operationPositions3D.assign(1, position);
        m_previewLines.clear();
        // Makes the first point the origin of the axis restriction in computeSnappedPosition.
        m_iSelectedPoint = 0;
        if (m_iOperationMode == OperationNewLinear)
            m_underConstruction = boost::make_shared<ci::heat_conduction_3d::SectionElementLinear>();
        else
            m_underConstruction = boost::make_shared<ci::heat_conduction_3d::SectionElementArea>();
        m_iOperationStep = 1;
        markPress();
        return true;
    }
    // Pressing the first point again at this step would give an element without extent, so it is
    // reported as an error.
    if (m_iOperationStep == 1 && !m_operationPositions3D.empty() &&
        distance(position, m_operationPositions3D.front()) < tolerance)
        throw OperationError(OperationError::ZeroDimensions);
    return false;
}

bool ElementsGraphExtrusionGUIManager::pressMoving(const vec3_t& position, double tolerance)
{
    if (m_iOperationStep != 0)
        return false;
    int element = -1;
    int point = -1;
    // Locked elements cannot be picked here, and a negative point means that the hint alone chose
    // the element.
    if (!getSelection(position, tolerance, true, element, point) || point < 0)
        return false;
    m_iSelectedElement = element;
    // Dragging a point with no mode chosen turns into a move, and listeners are told of it as for
    // any started operation.
    if (m_iOperationMode == OperationNone)
    {
        m_iOperationMode = OperationMove;
        notifyOperationStarted();
    }
    const element_ptr_t& picked = getSectionElements()[static_cast<std::size_t>(element)];
    std::vector<vec3_t> controlPoints;
    // From here on m_iSelectedPoint is used as an index into the working positions, no longer as
    // an index of the element's points.
    picked->getControlPoints(point, m_iSelectedPoint, controlPoints);
    m_operationPositions3D = controlPoints;
    // The centre must come last, since operationPositionsToControlPoints recognises a dragged
    // centre by that index.
    m_operationPositions3D.push_back(picked->center());
    m_previewLines.clear();
    // The preview works on a clone, so the listed element keeps its shape until the release and an
    // abandoned move needs no repair.
    m_underConstruction = picked->clone();
    m_iOperationStep = 1;
    markPress();
    return true;
}

bool ElementsGraphExtrusionGUIManager::pressRemoving(const vec3_t& position, double tolerance)
{
    int element = -1;
    int point = -1;
    if (!getSelection(position, tolerance, true, element, point))
        return false;
    element_list_t& list = getSectionElementsInternal();
    list.erase(list.begin() + element);
    // The cache goes by element index, so its entry has to leave too. After removing element 1,
    // the former element 2 answers to index 1 and would otherwise show the removed outline. The
    // cache grows on demand and may be shorter than the list.
    if (static_cast<std::size_t>(element) < m_renderingDataCache.size())
        m_renderingDataCache.erase(m_renderingDataCache.begin() + element);
    // Taken after the erase, as the stack holds the states that edits lead to.
    pushUndo();
    invalidateStep();
    markPress();
    return true;
}

bool ElementsGraphExtrusionGUIManager::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    switch (m_iOperationMode)
    {
    case OperationNewLinear:
    case OperationNewArea:
        return pressDrawing(position, tolerance);
    // Without a chosen mode a press still tries to grab a point, just as in move mode.
    case OperationNone:
    case OperationMove:
        return pressMoving(position, tolerance);
    case OperationRemove:
        return pressRemoving(position, tolerance);
    case OperationModify:
        if (!modifySectionElement(position, tolerance))
            return false;
        markPress();
        return true;
    default:
        return false;
    }
}

bool ElementsGraphExtrusionGUIManager::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    // Refused in the drawing and removing modes, where a double click must not break off the work.
    if (m_iOperationMode != OperationNone && m_iOperationMode != OperationMove &&
        m_iOperationMode != OperationModify)
        return false;
    // The first press of the double click may already have begun a move; that has to end before
    // the element is modified.
    stopOperations();
    notifyOperationStarted();
    return modifySectionElement(position, tolerance);
}

bool ElementsGraphExtrusionGUIManager::releaseDrawing(const vec3_t& position, double tolerance)
{
    // Compares with all the placed points. With a tolerance of 0.5, a release closer than 5 to one
    // of them is ignored. Releasing where the first press was therefore adds nothing and the
    // drawing goes on.
    for (const vec3_t& placed : m_operationPositions3D)
        if (distance(placed, position) < kPlacedPointClearance * tolerance)
            return false;
    m_operationPositions3D.push_back(position);
    // The step equals the number of points placed before this release. With 3 control points, the
    // first release finds 1, not 2, and moves on; the second finds 2 and completes the element.
    if (m_underConstruction && m_iOperationStep == m_underConstruction->getNumControlPoints() - 1)
    {
        // Reset before the user is asked, so that mouse motion arriving meanwhile is ignored by
        // OnMouseMotion.
        m_iOperationStep = 0;
        addSectionElement();
        emptyOperation();
        return true;
    }
    ++m_iOperationStep;
    return false;
}

bool ElementsGraphExtrusionGUIManager::releaseMoving(const vec3_t& position)
{
    // The list may have changed since the press, so the remembered indices are tested again.
    const auto& elements = getSectionElements();
    if (m_iSelectedElement < 0 || static_cast<std::size_t>(m_iSelectedElement) >= elements.size() ||
        m_iSelectedPoint < 0 || static_cast<std::size_t>(m_iSelectedPoint) >= m_operationPositions3D.size())
        return false;
    m_operationPositions3D[static_cast<std::size_t>(m_iSelectedPoint)] = position;
    std::vector<vec3_t> controlPoints;
    // Relies on the clone made at the press, whose centre is the reference for a dragged centre.
    operationPositionsToControlPoints(m_operationPositions3D, controlPoints);
    const element_ptr_t element = elements[static_cast<std::size_t>(m_iSelectedElement)];
    std::vector<vec3_t> points = element->getPoints();
    vec3_t centre;
    element->generatePoints(controlPoints, points, centre);
    element->setPoints(points);
    if (m_modified)
        m_modified(element);
    // Taken after the callback, so that the snapshot includes whatever it changed in the element.
    pushUndo();
    clearRenderingData(m_iSelectedElement);
    emptyOperation();
    m_iOperationStep = 0;
    invalidateStep();
    return true;
}

bool ElementsGraphExtrusionGUIManager::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    // A release too soon after the press does not end the operation. The step stays, so after a
    // quick click the point follows the mouse until a later release.
    if (m_iOperationStep <= 0 || !clickDelayElapsed())
        return false;
    switch (m_iOperationMode)
    {
    case OperationNewLinear:
    case OperationNewArea:
        return releaseDrawing(position, tolerance);
    case OperationNone:
    case OperationMove:
        return m_iOperationStep == 1 && releaseMoving(position);
    default:
        return false;
    }
}

bool ElementsGraphExtrusionGUIManager::OnMouseMotion(const vec3_t& position, bool, bool, double)
{
    if (m_iOperationStep <= 0 || !m_underConstruction)
        return false;
    std::vector<vec3_t> points;
    vec3_t centre;
    if (m_iOperationMode == OperationNewLinear || m_iOperationMode == OperationNewArea)
    {
        // The cursor stands in for the next control point in a copy; the placed points do not
        // change.
        std::vector<vec3_t> controlPoints = m_operationPositions3D;
        controlPoints.push_back(position);
        m_underConstruction->generatePoints(controlPoints, points, centre);
        setClosedOutline(points);
    }
    else if ((m_iOperationMode == OperationNone || m_iOperationMode == OperationMove) &&
             m_iOperationStep == 1 && m_iSelectedElement >= 0 &&
             static_cast<std::size_t>(m_iSelectedElement) < getSectionElements().size() &&
             m_iSelectedPoint >= 0 &&
             static_cast<std::size_t>(m_iSelectedPoint) < m_operationPositions3D.size())
    {
        // Also a copy: the stored positions stay those of the press, so each motion starts from
        // the same state and errors do not add up.
        std::vector<vec3_t> moved = m_operationPositions3D;
        moved[static_cast<std::size_t>(m_iSelectedPoint)] = position;
        std::vector<vec3_t> controlPoints;
        operationPositionsToControlPoints(moved, controlPoints);
        m_underConstruction->generatePoints(controlPoints, points, centre);
        // Two points are a single segment; closing the outline would add the same line backwards.
        if (points.size() == 2)
            m_previewLines = points;
        else
            setClosedOutline(points);
    }
    // False in every case, even when the preview has changed.
    return false;
}

} // namespace ci::geometry
