/*
 * Edits a stack of sections held in a shared GraphExtrusionInput and lets the user move the
 * current section with the mouse. An edit changes the input in place and then goes through
 * commit(), which records the new state for undo, invalidates the algorithm step and marks the
 * drawing dirty. A move runs from press through motion to release: m_iOperationStep goes from 0 to
 * 1 and back, m_shift holds the preview, and the input is written on release only. The matrices
 * for it come from the extrusion in the rendering data, so a section must have been placed there
 * before it can be moved.
 */
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <set>
#include <stdexcept>

namespace ci::geometry
{

namespace
{

// Squared distances below this count as 0.
constexpr double kStackZeroSquare = 2.220446049250313e-16;

using vec3 = ci::math::vec3<double>;
using matrix = ci::math::matrix4x4<double>;

// Applies the matrix, stored column by column, without its translation in elements 12 to 14: a
// shift is a difference of two points and must not pick up the section's position.
vec3 linearPart(const matrix& m, const vec3& v)
{
    return vec3(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

// Throws when the validator is null or of another type. Once the step is gone, the returned
// function leaves `graphs` as it got it.
GraphExtrusionRenderingDataManager::get_graphs_t
graphSource(const boost::shared_ptr<AlgorithmValidator>& validator)
{
    const auto step = boost::dynamic_pointer_cast<GraphExtrusionValidator>(validator);
    if (!step)
        throw std::invalid_argument("the section stack editor needs the graph extrusion step");
    // The step outlives the drawing in practice; a weak reference keeps the
    // two from owning each other all the same.
    const boost::weak_ptr<GraphExtrusionValidator> weak = step;
    return [weak](GraphExtrusionRenderingDataManager::graphs_t& graphs)
    {
        if (const auto locked = weak.lock())
            locked->getGraphs(graphs);
    };
}

} // namespace

GraphExtrusionGUIManager::GraphExtrusionGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                   const boost::shared_ptr<GraphExtrusionInput>& input,
                                                   const boost::shared_ptr<ci::AlgorithmValidator>& validator,
                                                   int undoDepth)
    : Graph2DGUIManagerBase<double>(unitsManager), m_input(input), m_validator(validator),
      m_renderingData(
          boost::make_shared<GraphExtrusionRenderingDataManager>(graphSource(validator), input, false)),
      m_undoStack(boost::make_shared<undo_stack_t>(undoDepth))
{
    if (!m_input)
        throw std::invalid_argument("the section stack editor needs a section stack");
    // The starting state is the bottom of the history; without it the first edit would have
    // nothing to go back to.
    m_undoStack->push(*m_input);
}

GraphExtrusionGUIManager::~GraphExtrusionGUIManager() = default;

void GraphExtrusionGUIManager::restartHistory()
{
    m_undoStack->clear();
    m_undoStack->push(*m_input);
}

// Call it after the input has been changed, as it records the stack as it stands. One call makes
// one undo step.
void GraphExtrusionGUIManager::commit()
{
    m_undoStack->push(*m_input);
    m_validator->invalidate();
    invalidateRenderingData();
}

// The stack itself is kept: its present state becomes the first entry of the new history.
void GraphExtrusionGUIManager::clear()
{
    Graph2DGUIManagerBase<double>::clear();
    stopOperations();
    m_bAxisX = m_bAxisY = m_bAxisZ = true;
    restartHistory();
    m_iCurrentSection = -1;
}

// Writes the earlier state into the existing input object, because the rendering data was given
// the same pointer. It invalidates by hand instead of calling commit(), which would push the
// restored state as a new edit.
void GraphExtrusionGUIManager::undo()
{
    if (const GraphExtrusionInput* state = m_undoStack->undo())
        *m_input = *state;
    // The restored stack may be shorter, so the old index could point past its end.
    m_iCurrentSection = -1;
    m_validator->invalidate();
    invalidateRenderingData();
}

void GraphExtrusionGUIManager::redo()
{
    if (const GraphExtrusionInput* state = m_undoStack->redo())
        *m_input = *state;
    m_iCurrentSection = -1;
    m_validator->invalidate();
    invalidateRenderingData();
}

bool GraphExtrusionGUIManager::canUndo() const
{
    return m_undoStack->canUndo();
}

bool GraphExtrusionGUIManager::canRedo() const
{
    return m_undoStack->canRedo();
}

void GraphExtrusionGUIManager::stopOperations()
{
    m_iOperationMode = OperationNone;
    m_iOperationStep = 0;
    m_shift = vec3_t();
}

// Step 0 means that the operation waits for the press that begins it.
void GraphExtrusionGUIManager::startOperation(int mode)
{
    Graph2DGUIManagerBase<double>::startOperation();
    m_iOperationMode = mode;
    m_iOperationStep = 0;
    m_shift = vec3_t();
}

void GraphExtrusionGUIManager::invalidateRenderingData() const
{
    m_renderingData->setDirty();
}

void GraphExtrusionGUIManager::invalidateUI()
{
    invalidateRenderingData();
    restartHistory();
}

const void* GraphExtrusionGUIManager::getSelection() const
{
    return nullptr;
}

const std::vector<GraphExtrusionGUIManager::vec2_t>&
GraphExtrusionGUIManager::getOperationGUIPositions() const
{
    return m_operationPositions;
}

// The planar form finds nothing and leaves its outputs untouched; snapping here works in space,
// through the overload below.
bool GraphExtrusionGUIManager::computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double,
                                                      double, bool, bool, bool, bool, bool, bool*) const
{
    return false;
}

bool GraphExtrusionGUIManager::computeSnappedPosition(const vec3_t& position, double tolerance, bool vertices,
                                                      bool lines, vec3_t& snapped, vec3_t& marker) const
{
    snapped = marker = position;
    // Vertices are tried first, so a vertex within the tolerance wins over a segment that may be
    // nearer.
    if ((vertices && m_renderingData->findVertex(position, tolerance, snapped)) ||
        (lines && m_renderingData->findSegment(position, tolerance, snapped)))
    {
        marker = snapped;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Stack edits

void GraphExtrusionGUIManager::setGraphParams(int section, const ci::ParameterMap& map)
{
    m_input->setGraphParams(section, map);
    commit();
}

void GraphExtrusionGUIManager::setStartTransformationParams(int section, const ci::ParameterMap& map)
{
    m_input->setStartTransformationParams(section, map);
    commit();
}

void GraphExtrusionGUIManager::setEndTransformationParams(int section, const ci::ParameterMap& map)
{
    m_input->setEndTransformationParams(section, map);
    commit();
}

void GraphExtrusionGUIManager::insertGraphID(int graphID, int position)
{
    m_input->insertGraphID(graphID, position);
    commit();
}

void GraphExtrusionGUIManager::removeGraphID(int section)
{
    m_input->removeGraphID(section);
    commit();
}

void GraphExtrusionGUIManager::setGraphID(int graphID, int section)
{
    m_input->setGraphID(graphID, section);
    commit();
}

void GraphExtrusionGUIManager::swapGraphIDs(int a, int b)
{
    m_input->swapGraphIDs(a, b);
    commit();
}

void GraphExtrusionGUIManager::removeGraphIDs(const std::vector<int>& sections)
{
    // Sorted from the highest index down and without repeats, so that a removal does not shift the
    // sections still to go. For 1, 3, 3 it removes 3 and then 1; the other way round, old section
    // 3 would have moved to 2. The single commit makes it one undo step.
    const std::set<int, std::greater<int>> ordered(sections.begin(), sections.end());
    for (const int section : ordered)
        m_input->removeGraphID(section);
    commit();
}

// For callers that have changed the shared input themselves and need the history and the drawing
// to follow.
void GraphExtrusionGUIManager::extrusionInputModified()
{
    commit();
}

void GraphExtrusionGUIManager::clearUndoStack()
{
    restartHistory();
}

// An index outside the stack clears the choice, so m_iCurrentSection is set here to a valid index
// or to -1.
void GraphExtrusionGUIManager::setCurrentSection(int section)
{
    m_iCurrentSection = section >= 0 && section < m_input->size() ? section : -1;
}

// ---------------------------------------------------------------------------
// Moving the current section

bool GraphExtrusionGUIManager::attached(const ci::ParameterMap& map)
{
    // A section without the key counts as attached.
    bool detached = false;
    ci::get_param("detached", map, detached);
    return !detached;
}

bool GraphExtrusionGUIManager::absolute(const ci::ParameterMap& map)
{
    bool value = false;
    ci::get_param("absolute", map, value);
    return value;
}

void GraphExtrusionGUIManager::applyAxesToShift(vec3_t& shift) const
{
    if (!m_bAxisX)
        shift.x = 0.0;
    if (!m_bAxisY)
        shift.y = 0.0;
    if (!m_bAxisZ)
        shift.z = 0.0;
}

// Each section has two matrices, the bottom one first: section 3 has its own at index 6. False,
// with `matrix` untouched, when no section is current or the extrusion holds too few matrices for
// it.
bool GraphExtrusionGUIManager::currentBottomMatrix(ci::math::matrix4x4<double>& matrix) const
{
    if (m_iCurrentSection < 0 || m_iCurrentSection >= m_input->size())
        return false;
    const auto& matrices = m_renderingData->getGraphExtrusion()->getTransformations();
    const auto index = 2 * static_cast<std::size_t>(m_iCurrentSection);
    if (index >= matrices.size())
        return false;
    matrix = matrices[index];
    return true;
}

// Limits a world shift to the axes that are switched on. For a detached, absolute section these
// are the world axes; otherwise they are the section's own, so the shift goes through the inverse
// matrix, loses the locked parts and comes back. With a section turned by 90° about z and y
// locked, (3, 4, 0) becomes (4, -3, 0), then (4, 0, 0), and returns as (0, 4, 0).
GraphExtrusionGUIManager::vec3_t GraphExtrusionGUIManager::correctShift(const vec3_t& shift) const
{
    matrix m;
    if (!currentBottomMatrix(m))
        return shift;
    const ci::ParameterMap& section = m_input->getGraphParams(m_iCurrentSection);
    if (!attached(section) && absolute(section))
    {
        vec3_t world = shift;
        applyAxesToShift(world);
        return world;
    }
    vec3_t d = linearPart(m.inverse(), shift);
    if (!m_bAxisX)
        d.x = 0.0;
    if (!m_bAxisY)
        d.y = 0.0;
    // An attached section does not move along its own z, whatever the axis switch says.
    if (!m_bAxisZ || attached(section))
        d.z = 0.0;
    return linearPart(m, d);
}

void GraphExtrusionGUIManager::notifyOperationStarted() const
{
    if (m_operationStarted)
        m_operationStarted();
}

void GraphExtrusionGUIManager::notifyOperationFinished() const
{
    if (m_operationFinished)
        m_operationFinished();
}

bool GraphExtrusionGUIManager::OnMouseLeftDown(const vec3_t& position, double /*tolerance*/)
{
    if (m_iOperationMode != OperationMoveSection || m_iOperationStep != 0)
        return false;
    // Without a placed current section a move could never be stored: the
    // press is left to others and the panel stays enabled.
    matrix m;
    if (!currentBottomMatrix(m))
        return false;
    m_iOperationStep = 1;
    m_startPosition = position;
    m_shift = vec3_t();
    markPress();
    notifyOperationStarted();
    return true;
}

bool GraphExtrusionGUIManager::OnMouseMotion(const vec3_t& position, bool, bool, double)
{
    if (m_iOperationMode != OperationMoveSection || m_iOperationStep != 1)
        return false;
    // Measured from the press each time, not added up, so rounding does not build up and a changed
    // axis switch acts on the whole shift.
    m_shift = correctShift(position - m_startPosition);
    return true;
}

// A release that comes too soon or too close to the press returns false with the step still at 1.
// The section then keeps following the mouse and a later release places it, so a move can be made
// by dragging or by two clicks.
bool GraphExtrusionGUIManager::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    if (m_iOperationMode != OperationMoveSection || m_iOperationStep != 1)
        return false;
    if (!clickDelayElapsed())
        return false;
    const vec3_t raw = position - m_startPosition;
    const double square = raw.x * raw.x + raw.y * raw.y + raw.z * raw.z;
    const double distance = square < kStackZeroSquare ? 0.0 : std::sqrt(square);
    if (distance < tolerance)
        return false;

    matrix m;
    if (!currentBottomMatrix(m))
        return false;
    // Worked out again from the release position, which may differ from that of the last motion.
    m_shift = correctShift(raw);
    // The stored offsets are in the section's frame, so the world shift is turned back into it.
    const vec3_t d = linearPart(m.inverse(), m_shift);
    ci::ParameterMap section = m_input->getGraphParams(m_iCurrentSection);
    double tx = 0.0;
    double ty = 0.0;
    ci::get_param("s_tx", section, tx);
    ci::get_param("s_ty", section, ty);
    // Added to the stored offset, so that moves build on each other: an s_tx of 2 and a shift of 3
    // give 5. A missing offset counts as 0.
    section["s_tx"] = tx + d.x;
    section["s_ty"] = ty + d.y;
    m_input->setGraphParams(m_iCurrentSection, section);
    commit();
    // Reset before the callback, which thus finds the move stored and the preview gone. The mode
    // is not changed here, so the next press can start another move.
    m_iOperationStep = 0;
    m_shift = vec3_t();
    notifyOperationFinished();
    return true;
}

} // namespace ci::geometry
