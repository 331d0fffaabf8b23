/*
 * Replays a section-element edit on the editor, with the record's kind choosing the action, and
 * passes records without section elements to the cyclic base. The constructor only forwards its
 * arguments, so the element lists start empty and a record behaves as a cyclic one until its maker
 * fills them.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DElementsOperationResult.
// Included by the section-element editor's instantiation unit.

#include "geometry/graph2D/gui_manager/Graph2DCyclicOperationResultImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsOperationResult.h"

#include <cstddef>

namespace ci::geometry
{

template <class G, class M>
Graph2DElementsOperationResult<G, M>::Graph2DElementsOperationResult(OperationType type,
                                                                     const boost::shared_ptr<G>& graph,
                                                                     const boost::weak_ptr<M>& editor)
    : base_t(type, graph, editor)
{
}

template <class G, class M> void Graph2DElementsOperationResult<G, M>::apply()
{
    const boost::shared_ptr<M> editor = this->lockEditor();
    if (m_sectionElements.empty())
    {
        base_t::apply();
        return;
    }
    switch (this->getOperationType())
    {
    case base_t::OperationAdd:
        for (const auto& element : m_sectionElements)
            editor->addSectionElement(element);
        break;
    case base_t::OperationErase:
        for (const auto& element : m_sectionElements)
            editor->removeSectionElement(element);
        break;
    case base_t::OperationUpdateForward:
    case base_t::OperationUpdateBackward:
    {
        // Both choices are vectors of the same type, so the reference binds to the member without
        // copying the values.
        const auto& values = this->getOperationType() == base_t::OperationUpdateForward
                                 ? m_newSectionElements
                                 : m_oldSectionElements;
        // The shorter list ends the loop: with three elements and two values, only the first two
        // elements are updated.
        for (std::size_t i = 0; i < m_sectionElements.size() && i < values.size(); ++i)
            editor->updateSectionElement(m_sectionElements[i], values[i]);
        break;
    }
    default:
        base_t::apply();
        break;
    }
}

} // namespace ci::geometry
