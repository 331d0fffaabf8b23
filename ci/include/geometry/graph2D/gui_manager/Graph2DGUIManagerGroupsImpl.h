#pragma once

// Grouping and ungrouping the construction lines, members of
// ci::geometry::Graph2DGUIManager. Included by the instantiation unit through
// Graph2DGUIManagerImpl.h.
//
// A grouping step is one update record holding copies of the group tree and
// of every sync validator before and after, and the identifiers of the nodes
// selected before; undo puts the copies before back and selects those nodes
// again. Groups name nodes by identifier, so both commands first drop the
// identifiers of nodes the graph no longer has.

#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ci::geometry
{

template <class G, class G2> std::list<int> Graph2DGUIManager<G, G2>::selectedNodeList() const
{
    const std::vector<int> ids = m_moveNodes.getSelectedIDs();
    return std::list<int>(ids.begin(), ids.end());
}

template <class G, class G2>
std::vector<boost::shared_ptr<typename Graph2DGUIManager<G, G2>::sync_validator_t>>
Graph2DGUIManager<G, G2>::copySyncValidators() const
{
    std::vector<boost::shared_ptr<sync_validator_t>> copies;
    copies.reserve(m_syncValidators.size());
    for (const boost::shared_ptr<sync_validator_t>& validator : m_syncValidators)
        copies.push_back(validator ? boost::make_shared<sync_validator_t>(*validator)
                                   : boost::shared_ptr<sync_validator_t>());
    return copies;
}

template <class G, class G2>
boost::shared_ptr<typename Graph2DGUIManager<G, G2>::operation_result_t>
Graph2DGUIManager<G, G2>::makeGroupingRecord()
{
    // Made before the tree changes: an editor not owned by a shared pointer
    // fails here with nothing changed.
    const boost::shared_ptr<operation_result_t> record =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    m_graph->getGroupsManager()->fixNodeIDs(static_cast<int>(m_graph->getNodes().size()) - 1);
    record->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    record->m_oldSelection = m_moveNodes.getSelectedIDs();
    record->m_oldValidators = copySyncValidators();
    return record;
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::keepValidatorsAfter(operation_result_t& record) const
{
    // Inside a batch the record is dropped and the batch's graph copies stand
    // for the change: copying every validator again would be wasted work.
    if (!batchingUndo())
        record.m_newValidators = copySyncValidators();
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::canGroup() const
{
    // The tree's own test accepts a single node held by the current group,
    // which its grouping then refuses: the tool would be offered and do
    // nothing. A group needs two nodes at least.
    const boost::shared_ptr<Graph2DGroupsManager>& groups = m_graph->getGroupsManager();
    return groups && m_moveNodes.getSelectedNodes().size() >= 2 && groups->canGroup(selectedNodeList());
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::group()
{
    const boost::shared_ptr<Graph2DGroupsManager>& groups = m_graph->getGroupsManager();
    if (!groups || m_moveNodes.empty())
        return;
    const std::list<int> nodes = selectedNodeList();
    vec2_t min = (*m_moveNodes.getSelectedNodes().begin())->position;
    vec2_t max = min;
    for (const node_t* node : m_moveNodes.getSelectedNodes())
    {
        min.x = std::min(min.x, node->position.x);
        min.y = std::min(min.y, node->position.y);
        max.x = std::max(max.x, node->position.x);
        max.y = std::max(max.y, node->position.y);
    }
    const boost::shared_ptr<operation_result_t> record = makeGroupingRecord();
    int id = -1;
    if (!groups->group(nodes, min, max, id))
        return;
    record->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    notifyNewGroup(id);
    keepValidatorsAfter(*record);
    m_moveNodes.clear(true);
    invalidateGraph();
    invalidateRenderingData();
    recordOperation(record);
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::getUngroupableGroups(std::set<Graph2DGroup::ptr>& result) const
{
    const boost::shared_ptr<Graph2DGroupsManager>& groups = m_graph->getGroupsManager();
    if (!groups)
        return;
    const Graph2DGroup::ptr& current = groups->getCurrentGroup();
    for (const node_t* node : m_moveNodes.getSelectedNodes())
    {
        Graph2DGroup::ptr holder = current->findGroupByNode(node->getID());
        if (!holder || holder == current)
            continue; // held by the current group itself: nothing to dissolve
        for (Graph2DGroup::ptr parent = holder->getParent(); parent && parent != current;
             parent = holder->getParent())
            holder = parent;
        if (holder != groups->getRootGroup())
            result.insert(holder);
    }
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::canUngroup() const
{
    std::set<Graph2DGroup::ptr> groups;
    getUngroupableGroups(groups);
    return !groups.empty();
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::ungroup()
{
    const boost::shared_ptr<Graph2DGroupsManager>& groups = m_graph->getGroupsManager();
    if (!groups)
        return true; // no group tree: nothing to dissolve, nothing refused
    std::set<Graph2DGroup::ptr> dissolved;
    getUngroupableGroups(dissolved);
    for (const boost::shared_ptr<sync_validator_t>& validator : m_syncValidators)
    {
        if (!validator)
            continue;
        for (const Graph2DGroup::ptr& group : dissolved)
            if (validator->isGroupBinded(group->getID()) && !validator->isGroupVisible(group->getID()))
                return false; // its areas would come back nowhere
    }
    const boost::shared_ptr<operation_result_t> record = makeGroupingRecord();
    for (const Graph2DGroup::ptr& group : dissolved)
    {
        const int id = group->getID();
        if (groups->ungroup(id))
            notifyGroupErased(id);
    }
    record->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    keepValidatorsAfter(*record);
    m_moveNodes.clear(true);
    invalidateGraph();
    invalidateRenderingData();
    recordOperation(record);
    return true;
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::notifyNewGroup(int id)
{
    for (const boost::shared_ptr<sync_validator_t>& validator : m_syncValidators)
        if (validator)
        {
            validator->newGroup(id);
            validator->invalidate();
        }
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::notifyGroupErased(int id)
{
    for (const boost::shared_ptr<sync_validator_t>& validator : m_syncValidators)
        if (validator)
        {
            validator->eraseGroup(id);
            validator->invalidate();
        }
}

} // namespace ci::geometry
