#pragma once

// Member definitions of ci::geometry::Graph2DOperationResult. Included by the
// instantiation unit of each editor that makes these records.

#include "geometry/ConstructionAxes.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResult.h"

#include <boost/pointer_cast.hpp>

#include <cstddef>

namespace ci::geometry
{

namespace operation_result_detail
{
// The validators of an editor are held strongly by some editors and weakly by
// others; a weak one that no longer exists raises boost::bad_weak_ptr.
template <class V> boost::shared_ptr<V> lockValidator(const boost::shared_ptr<V>& validator)
{
    return validator;
}
template <class V> boost::shared_ptr<V> lockValidator(const boost::weak_ptr<V>& validator)
{
    return boost::shared_ptr<V>(validator);
}
} // namespace operation_result_detail

template <class G, class M>
Graph2DOperationResult<G, M>::Graph2DOperationResult(OperationType type, const boost::shared_ptr<G>& graph,
                                                     const boost::weak_ptr<M>& editor)
    : base_t(type, graph, editor)
{
}

template <class G, class M> boost::shared_ptr<M> Graph2DOperationResult<G, M>::lockEditor() const
{
    // The constructor took the editor as an M, so the downcast is exact.
    return boost::static_pointer_cast<M>(boost::shared_ptr<typename base_t::editor_base_t>(this->m_editor));
}

template <class G, class M> void Graph2DOperationResult<G, M>::apply()
{
    const boost::shared_ptr<M> editor = lockEditor();
    editor->invalidateGraph();
    G& graph = *this->m_graph;
    switch (this->getOperationType())
    {
    case base_t::OperationAdd:
        graph.addSubgraph(m_nodes);
        for (arch_t* arch : m_arches)
            graph.addArch(arch);
        editor->clearNodeSelection(true);
        break;
    case base_t::OperationErase:
        graph.eraseArches(m_arches, false, nullptr);
        graph.eraseNodes(m_nodes, false, nullptr);
        editor->clearNodeSelection(true);
        break;
    case base_t::OperationUpdateForward:
    case base_t::OperationUpdateBackward:
        update(*editor, this->getOperationType() == base_t::OperationUpdateForward);
        break;
    case base_t::OperationSelectionForward:
    case base_t::OperationSelectionBackward:
        editor->clearNodeSelection(false);
        editor->addNodesToSelection(nodesOf(
            this->getOperationType() == base_t::OperationSelectionForward ? m_newSelection : m_oldSelection));
        break;
    case base_t::OperationBatch:
        this->applyChildren();
        break;
    }
    this->notifyApplied();
}

template <class G, class M> void Graph2DOperationResult<G, M>::update(M& editor, bool forward)
{
    G& graph = *this->m_graph;
    if (m_oldGraph && m_newGraph)
    {
        // Assigning the graph replaces every node object; selected nodes
        // would point into freed storage.
        editor.clearNodeSelection(false);
        graph = forward ? *m_newGraph : *m_oldGraph;
    }
    else if (m_oldGroupsManager && m_newGroupsManager)
    {
        *graph.getGroupsManager() = forward ? *m_newGroupsManager : *m_oldGroupsManager;
        restoreValidators(editor, forward ? m_newValidators : m_oldValidators);
    }
    else if (m_oldAxes && m_newAxes)
    {
        const boost::shared_ptr<axes_t> axes = editor.getConstructionAxes();
        if (axes)
        {
            *axes = forward ? *m_newAxes : *m_oldAxes;
            // The axes now differ from what was last saved, whatever the
            // copy's flag said when it was taken.
            axes->setDirty(true);
        }
    }
    else
    {
        // Position, vertex data and arch links; never the identifier, which
        // belongs to the node table (see Graph2D::NodeState).
        const std::vector<node_state_t>& states = forward ? m_newNodes : m_oldNodes;
        auto state = states.begin();
        for (auto node = m_nodes.begin(); node != m_nodes.end() && state != states.end(); ++node, ++state)
            G::setNodeState(**node, *state);
        graph.relocateNodes(m_nodes);
    }
    editor.addNodesToSelection(nodesOf(forward ? m_newSelection : m_oldSelection));
}

template <class G, class M>
void Graph2DOperationResult<G, M>::restoreValidators(
    M& editor, const std::vector<boost::shared_ptr<sync_validator_t>>& copies) const
{
    const auto& validators = editor.getSyncValidators();
    if (static_cast<std::size_t>(validators.size()) != copies.size())
        return;
    std::size_t i = 0;
    for (const auto& validator : validators)
    {
        const boost::shared_ptr<sync_validator_t>& copy = copies[i++];
        const boost::shared_ptr<sync_validator_t> target = operation_result_detail::lockValidator(validator);
        if (copy && target)
            *target = *copy;
    }
}

template <class G, class M>
std::vector<typename Graph2DOperationResult<G, M>::node_t*>
Graph2DOperationResult<G, M>::nodesOf(const std::vector<int>& ids) const
{
    const auto& table = this->m_graph->getNodes();
    std::vector<node_t*> nodes;
    nodes.reserve(ids.size());
    for (const int id : ids)
    {
        if (id >= 0 && static_cast<std::size_t>(id) < table.size())
            nodes.push_back(table[static_cast<std::size_t>(id)]);
    }
    return nodes;
}

} // namespace ci::geometry
