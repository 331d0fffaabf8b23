/*
 * Replays a recorded change of boundary ids on the arches and keeps the stored values matching
 * when two conditions trade places. apply copies one of the two value lists into the graph's
 * arches or hands over to the children; swapBoundaryIDs walks the same tree but edits stored
 * values only, leaving the arches alone.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DBoundaryOperationResult.
// Included by the instantiation unit of the boundary editor.

#include "geometry/graph2D/gui_manager/Graph2DBoundaryOperationResult.h"

#include <boost/pointer_cast.hpp>

#include <cstddef>

namespace ci::geometry
{

template <class G, class M>
Graph2DBoundaryOperationResult<G, M>::Graph2DBoundaryOperationResult(OperationType type,
                                                                     const boost::shared_ptr<G>& graph,
                                                                     const boost::weak_ptr<M>& editor)
    : base_t(type, graph, editor)
{
}

template <class G, class M> boost::shared_ptr<M> Graph2DBoundaryOperationResult<G, M>::lockEditor() const
{
    // The constructor took the editor as an M, so the downcast is exact.
    return boost::static_pointer_cast<M>(boost::shared_ptr<typename base_t::editor_base_t>(this->m_editor));
}

template <class G, class M> void Graph2DBoundaryOperationResult<G, M>::apply()
{
    // The local shared pointer also keeps the editor alive until the last arch is redrawn.
    const boost::shared_ptr<M> editor = lockEditor();
    switch (this->getOperationType())
    {
    case base_t::OperationUpdateForward:
    case base_t::OperationUpdateBackward:
    {
        const bool forward = this->getOperationType() == base_t::OperationUpdateForward;
        const std::vector<segment_t>& values = forward ? m_newArchesData : m_oldArchesData;
        // Stops at the shorter list, so an arch without a stored value keeps its own. The arches
        // are raw pointers and must still exist here.
        for (std::size_t i = 0; i < m_arches.size() && i < values.size(); ++i)
        {
            *m_arches[i] = values[i];
            // Follows the assignment so that the drawing is made from the restored value.
            editor->generateArchRenderingData(m_arches[i]);
        }
        break;
    }
    case base_t::OperationBatch:
        this->applyChildren();
        break;
    default:
        break;
    }
}

template <class G, class M> void Graph2DBoundaryOperationResult<G, M>::swapBoundaryIDs(int a, int b)
{
    const auto swapIn = [a, b](std::vector<segment_t>& values)
    {
        for (segment_t& value : values)
        {
            // The else matters: with a = 1 and b = 3, a value of 1 becomes 3, and a separate
            // second test would turn it back to 1.
            if (value.boundaryID == a)
                value.boundaryID = b;
            else if (value.boundaryID == b)
                value.boundaryID = a;
        }
    };
    swapIn(m_oldArchesData);
    swapIn(m_newArchesData);
    // A child of another record type fails the cast and is skipped; the recursion reaches records
    // inside nested batches.
    for (const auto& child : this->getChildren())
        if (const auto record = boost::dynamic_pointer_cast<Graph2DBoundaryOperationResult>(child))
            record->swapBoundaryIDs(a, b);
}

} // namespace ci::geometry
