/*
 * Turns mouse events into section-element edits, driven by the element operation mode, the
 * operation step, and the point and preview lists obtained from the base. A press on a handle or
 * for a first point moves the step from 0 to 1, motion then rewrites only the preview, and a
 * release after the click delay commits the edit. Removal and editing by dialogue-free press need
 * no release. In cyclic mode the base takes part in each event; in the other modes only a
 * double-click can still reach it.
 */
#pragma once

// Mouse handling of ci::geometry::Graph2DElementsGUIManager: drawing a new
// element, dragging its handles, removing and editing it, and handing the
// rest to the cyclic editor. Included by the editor's instantiation unit only.

#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManagerImpl.h"

#include <vector>

namespace ci::geometry
{

// In cyclic mode the base sees the press first, and only one it declines is tried on the section
// elements.
template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    bool handled = false;
    if (m_iElementsOperationMode == OperationCyclic && cyclic_t::OnMouseLeftDown(position, tolerance))
        handled = true;
    else
    {
        switch (m_iElementsOperationMode)
        {
        case OperationRemoveSectionElement:
            handled = pressRemove(position, tolerance);
            break;
        case OperationModifySectionElement:
            handled = m_bSectionElements && modifySectionElement(position, tolerance);
            break;
        case OperationCyclic:
        case OperationNewSectionElement:
        case OperationMoveSectionElement:
            handled = pressElement(position, tolerance);
            break;
        default:
            break;
        }
    }
    // Only accepted presses are marked for the clickDelayElapsed test in OnMouseLeftUp. The second
    // press of a drawing returns false, so it leaves the mark of the first point in place.
    if (handled)
        this->markPress();
    return handled;
}

// The mode stays as it is while elements remain, so each further press can remove another one.
template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::pressRemove(const vec3_t& position, double tolerance)
{
    if (!getSelection(position, tolerance, m_iSelectedElement, m_iSelectedHandle, m_iSelectedHandleIndex))
        return false;
    // The pointer is taken before the removal, because the selected index no longer names this
    // element afterwards. The record shares the same object, which undo needs to put it back.
    const section_element_ptr_t element = selectedElement();
    removeSectionElement(element);
    const auto record = makeElementsResult(elements_result_t::OperationErase);
    record->m_sectionElements.push_back(element);
    this->recordOperation(record);
    this->invalidateGraph();
    if (getSectionElements().empty())
    {
        // Nothing left to remove: back to the cyclic tools.
        if (m_iElementsOperationMode != OperationCyclic)
            stopOperations();
        notifyOperationStarted(OperationCyclic);
    }
    return true;
}

// Decides by the step first, then by what lies under the pointer: a handle starts a drag even in
// new-element mode, another part of an element is declined, and empty space starts the tool or
// sets the first point.
template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::pressElement(const vec3_t& position, double tolerance)
{
    using section_element_detail::within;
    if (!m_bSectionElements)
        return false;
    const vec2_t p(position.x, position.y);
    std::vector<vec2_t>& positions = this->getMutableOperationPositions();
    std::vector<vec2_t>& preview = this->getMutableOperationGUIPositions();
    if (this->getCurrentOperationStep() != 0)
    {
        // A second point on the first would make an element without extent;
        // any other press waits for its release, which completes the element.
        if (m_iElementsOperationMode == OperationNewSectionElement && this->getCurrentOperationStep() == 1 &&
            !positions.empty() && within(p, positions.front(), tolerance))
            throw typename cyclic_t::OperationError(cyclic_t::OperationError::ZeroDimensions);
        return false;
    }

    getSelection(position, tolerance, m_iSelectedElement, m_iSelectedHandle, m_iSelectedHandleIndex);
    if (const section_element_ptr_t element = selectedElement(); element && m_iSelectedHandle != HandleNone)
    {
        // The stored point is the handle's own position, not the pointer's, and later deltas are
        // measured from it. With a handle at (2, 3) pressed at (2.1, 3), a release at (5, 3) gives
        // the delta (3, 0).
        positions.assign(
            1, section_element_detail::handlePoint(*element, m_iSelectedHandle, m_iSelectedHandleIndex));
        preview.assign(1, p);
        m_iElementsOperationMode = OperationMoveSectionElement;
        notifyOperationStarted(OperationMoveSectionElement);
        // One call sets both mode and step, so the cyclic mode is passed back unchanged and only
        // the step advances.
        this->setOperationState(cyclic_t::getCurrentOperationMode(), 1);
        return true;
    }
    if (m_iSelectedElement >= 0 || elementAlong(position, tolerance) >= 0)
        return false; // only the label or the element's line: nothing to drag
    switch (m_iElementsOperationMode)
    {
    case OperationCyclic:
        if (!m_bSectionElementsAutoAdd)
            return false;
        // This press only starts the tool; the next one takes the first point.
        resetElementOperation(OperationNewSectionElement);
        notifyOperationStarted(OperationNewSectionElement);
        return true;
    case OperationNewSectionElement:
        positions.assign(1, p);
        // Both ends start at the pressed point; motion then overwrites the second.
        preview.assign(2, p);
        this->setOperationState(cyclic_t::getCurrentOperationMode(), 1);
        return true;
    default:
        return false;
    }
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::OnMouseMotion(const vec3_t& position, bool leftDown,
                                                         bool rightDown, double tolerance)
{
    if (m_iElementsOperationMode == OperationCyclic)
        return cyclic_t::OnMouseMotion(position, leftDown, rightDown, tolerance);
    // At step 0 no handle or first point has been taken, so there is nothing to preview.
    if (this->getCurrentOperationStep() != 1)
        return false;
    const vec2_t p(position.x, position.y);
    std::vector<vec2_t>& preview = this->getMutableOperationGUIPositions();
    if (m_iElementsOperationMode == OperationNewSectionElement)
    {
        preview.resize(2);
        preview[1] = p;
        return true;
    }
    if (m_iElementsOperationMode != OperationMoveSectionElement)
        return false;
    const section_element_ptr_t element = selectedElement();
    const std::vector<vec2_t>& positions = this->getOperationPositions();
    if (!element || positions.empty())
        return false;
    const vec2_t delta = p - positions.front();
    preview.clear();
    // A centre drag shifts the whole outline, so the delta goes straight to appendOutline and no
    // copy is needed.
    if (m_iSelectedHandle == HandleCenter)
    {
        section_element_detail::appendOutline(*element, m_iSelectedHandleIndex, delta, preview);
        return true;
    }
    // Other handles change the shape, so a copy is dragged and outlined with no further shift. The
    // live element keeps its values until releaseMove.
    section_element_t moved(*element);
    section_element_detail::dragHandle(moved, m_iSelectedHandle, m_iSelectedHandleIndex, delta);
    section_element_detail::appendOutline(moved, m_iSelectedHandleIndex, vec2_t(0, 0), preview);
    return true;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    if (m_iElementsOperationMode == OperationCyclic)
        return cyclic_t::OnMouseLeftUp(position, tolerance);
    if (this->getCurrentOperationStep() != 1)
        return false;
    // Removal and editing act on the press, so their releases are declined here.
    if (m_iElementsOperationMode != OperationNewSectionElement &&
        m_iElementsOperationMode != OperationMoveSectionElement)
        return false;
    // A quick press and release is a click: the operation goes on and
    // completes on the release of a later press.
    if (!this->clickDelayElapsed())
        return false;
    if (m_iElementsOperationMode == OperationNewSectionElement)
        return releaseNewElement(position, tolerance);
    return releaseMove(position);
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::releaseNewElement(const vec3_t& position, double tolerance)
{
    std::vector<vec2_t>& positions = this->getMutableOperationPositions();
    const vec2_t p(position.x, position.y);
    // The release needs ten times the press tolerance. With tolerance 0.1 and a first point at (0,
    // 0), a press at (0.5, 0) raises no error, but a release there is ignored and the drawing
    // stays at step 1.
    if (positions.empty() || section_element_detail::within(p, positions.front(), 10.0 * tolerance))
        return false;
    // Cutting back to the first point leaves exactly two points, start and end, when
    // addSectionElement runs.
    positions.resize(1);
    positions.push_back(p);
    addSectionElement();
    this->invalidateGraph();
    return true;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::releaseMove(const vec3_t& position)
{
    const section_element_ptr_t element = selectedElement();
    std::vector<vec2_t>& positions = this->getMutableOperationPositions();
    if (!element || positions.empty())
        return false;
    const auto record = makeElementsResult(elements_result_t::OperationUpdateForward);
    record->m_sectionElements.push_back(element);
    // The old state is stored by value before dragHandle, which alters the live object that the
    // record also points to.
    record->m_oldSectionElements.push_back(*element);
    const vec2_t delta = vec2_t(position.x, position.y) - positions.front();
    section_element_detail::dragHandle(*element, m_iSelectedHandle, m_iSelectedHandleIndex, delta);
    if (m_modifiedElementCallback)
        m_modifiedElementCallback(element);
    // Copied after the callback, so changes the callback makes to the element are part of what
    // redo restores.
    record->m_newSectionElements.push_back(*element);
    this->recordOperation(record);
    positions.clear();
    this->getMutableOperationGUIPositions().clear();
    // The element mode remains the move mode, so the next press on a handle starts another drag.
    this->setOperationState(cyclic_t::getCurrentOperationMode(), 0);
    // The insulation-panel evaluation is not rebuilt for a moved element.
    if (!using10077InsulationPanel())
        this->invalidateGraph();
    return true;
}

template <class G2D, class GCyc>
bool Graph2DElementsGUIManager<G2D, GCyc>::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    // While a new element is drawn or elements are being removed, a double-click is declined
    // before stopOperations can end the tool.
    if (m_iElementsOperationMode != OperationCyclic &&
        m_iElementsOperationMode != OperationMoveSectionElement &&
        m_iElementsOperationMode != OperationModifySectionElement)
        return false;
    stopOperations();
    // The mode is read after stopOperations, so the callback gets the mode that call left behind.
    notifyOperationStarted(m_iElementsOperationMode);
    if (modifySectionElement(position, tolerance))
        return true;
    return cyclic_t::OnMouseLeftDClick(position, tolerance);
}

} // namespace ci::geometry
