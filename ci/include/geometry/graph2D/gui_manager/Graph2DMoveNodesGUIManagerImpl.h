/*
 * Turns presses, motion and releases into band selections, group changes and node moves by
 * stepping the host through mode and step pairs. A press at the move tool's step 0 stores one
 * anchor point and goes to step 1, either of the same mode for a band or of the drag mode. Motion
 * rebuilds the preview from that anchor, and the release consumes it, clears points and preview
 * and returns to step 0. Handlers return false when the current state is not theirs. Node
 * positions change only in moveSelectedNodes, which relocates the nodes in the graph and records
 * both states.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DMoveNodesGUIManager. Included by
// the instantiation unit of each editor that holds a node mover.

#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm/ConnectedNodes.h"
#include "geometry/graph2D/gui_manager/Graph2DMoveNodesGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultRoot.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace ci::geometry
{

template <class G, class E>
typename Graph2DMoveNodesGUIManager<G, E>::node_list_t
Graph2DMoveNodesGUIManager<G, E>::pick(const G& graph, const vec3_t& position, double tolerance)
{
    // Stays empty when nothing is in the square. Callers that need a single node take the first
    // hit, so they must test for empty before calling front().
    node_list_t hits;
    graph.findNodes(vec2_t(position.x - tolerance, position.y - tolerance),
                    vec2_t(position.x + tolerance, position.y + tolerance), hits, true);
    return hits;
}

template <class G, class E>
bool Graph2DMoveNodesGUIManager<G, E>::OnMouseLeftDown(const boost::shared_ptr<E>& host,
                                                       const boost::shared_ptr<G>& graph,
                                                       const vec3_t& position, double tolerance)
{
    if (host->getCurrentOperationMode() != E::OperationMoveNodes || host->getCurrentOperationStep() != 0)
        return false;
    std::vector<vec2_t>& points = host->getMutableOperationPositions();
    // The anchor is later read as the first point, so leftovers from an earlier operation have to
    // go before the new one is pushed.
    points.clear();
    host->getMutableOperationGUIPositions().clear();
    const vec2_t p(position.x, position.y);

    // Ctrl and Alt draw a band whatever lies under the pointer: the
    // modifier applies to the nodes in the band at the release.
    const node_list_t hits =
        host->getSelectionMode() == E::SelectionReplace ? pick(*graph, position, tolerance) : node_list_t();
    if (hits.empty())
    {
        // This is the fixed corner of the band; the opposite corner follows the pointer until the
        // release.
        points.push_back(p);
        host->setOperationState(E::OperationMoveNodes, 1);
        return true;
    }

    node_t* const grabbed = hits.front();
    // Pressing a node that is already selected leaves the selection alone, so a group of nodes can
    // be dragged by any one of them. Otherwise all hits replace the selection, not just the
    // grabbed node.
    if (!this->contains(grabbed))
    {
        const auto record = host->makeOperationResult(Graph2DOperationResultRoot::OperationSelectionForward);
        // Read before assign() below overwrites the selection; undo needs the ids from before the
        // press.
        record->m_oldSelection = this->getSelectedIDs();
        for (const node_t* hit : hits)
            record->m_newSelection.push_back(hit->getID());
        this->assign(typename base_t::node_set_t(hits.begin(), hits.end()));
        this->notifySelectionChanged();
        host->recordOperation(record);
    }
    // The drag is measured from the grabbed node, so that it lands exactly
    // on the release point.
    points.push_back(grabbed->position);
    host->setOperationState(E::OperationDragNodes, 1);
    return true;
}

template <class G, class E>
bool Graph2DMoveNodesGUIManager<G, E>::OnMouseMotion(const boost::shared_ptr<E>& host,
                                                     const boost::shared_ptr<G>& /*graph*/,
                                                     const vec3_t& position, double /*tolerance*/)
{
    const auto mode = host->getCurrentOperationMode();
    const auto step = host->getCurrentOperationStep();
    const std::vector<vec2_t>& points = host->getMutableOperationPositions();
    std::vector<vec2_t>& preview = host->getMutableOperationGUIPositions();
    const vec2_t p(position.x, position.y);

    if (mode == E::OperationMoveNodes && step == 1)
    {
        preview.clear();
        if (points.empty())
            return true;
        const vec2_t a = points.front();
        // Four sides as eight points, each corner appearing twice because the list holds separate
        // segments. With a = (0, 0) and p = (4, 3) the sides are (0,0)-(4,0), (4,0)-(4,3),
        // (4,3)-(0,3) and (0,3)-(0,0).
        preview = {a, vec2_t(p.x, a.y), vec2_t(p.x, a.y), p, p, vec2_t(a.x, p.y), vec2_t(a.x, p.y), a};
        return true;
    }
    if (mode != E::OperationDragNodes)
        return false;
    if (step != 1 || points.empty())
        return true;

    // Measured from the anchor on each motion, not from the previous pointer position, so repeated
    // events do not add up. A node grabbed at (10, 10) with the pointer at (15, 12) gives (5, 2),
    // which applies to every selected node.
    const vec2_t shift = p - points.front();
    preview.clear();
    for (node_t* node : this->getSelectedNodes())
    {
        const vec2_t moved = node->position + shift;
        for (const auto* arch : node->getOutArches())
        {
            // The far end shifts too when it is selected; otherwise it stays put and the arch
            // stretches.
            const node_t* other = arch->getNode2();
            preview.push_back(moved);
            preview.push_back(this->contains(other) ? other->position + shift : other->position);
        }
        // An arch between two selected nodes was drawn from its start node.
        for (const auto* arch : node->getInArches())
        {
            const node_t* other = arch->getNode1();
            if (this->contains(other))
                continue;
            preview.push_back(moved);
            preview.push_back(other->position);
        }
    }
    return true;
}

template <class G, class E>
bool Graph2DMoveNodesGUIManager<G, E>::OnMouseLeftUp(const boost::shared_ptr<E>& host,
                                                     const boost::shared_ptr<G>& graph,
                                                     const vec3_t& position, double tolerance)
{
    const auto mode = host->getCurrentOperationMode();
    const auto step = host->getCurrentOperationStep();
    std::vector<vec2_t>& points = host->getMutableOperationPositions();
    const vec2_t p(position.x, position.y);

    if (mode == E::OperationDragNodes)
    {
        if (step != 1)
            return false;
        // A press released sooner is a click: it selected, it moves nothing.
        if (host->clickDelayElapsed() && !points.empty())
            moveSelectedNodes(p - points.front(), host, graph);
        // Reached for a click as well as for a move, so the host never stays in drag mode after
        // this release. The clearing must follow the move, which reads the anchor.
        points.clear();
        host->getMutableOperationGUIPositions().clear();
        host->setOperationState(E::OperationMoveNodes, 0);
        return true;
    }
    if (mode != E::OperationMoveNodes || step != 1)
        return false;

    // Without an anchor the band shrinks to the release point, and the search covers just the
    // tolerance square around it.
    const vec2_t a = points.empty() ? p : points.front();
    node_list_t inBand;
    // Taking minimum and maximum per axis lets the band be drawn in any direction. From a = (5, 1)
    // to p = (2, 4) with tolerance 0.5 the box is (1.5, 0.5) to (5.5, 4.5).
    graph->findNodes(vec2_t(std::min(a.x, p.x) - tolerance, std::min(a.y, p.y) - tolerance),
                     vec2_t(std::max(a.x, p.x) + tolerance, std::max(a.y, p.y) + tolerance), inBand, true);
    // A band selection is not an undo step: the record is dropped.
    this->selectNodes(host, graph, inBand.begin(), inBand.end());
    points.clear();
    host->getMutableOperationGUIPositions().clear();
    host->setOperationState(E::OperationMoveNodes, 0);
    return true;
}

template <class G, class E>
bool Graph2DMoveNodesGUIManager<G, E>::OnMouseLeftDClick(const boost::shared_ptr<E>& host,
                                                         const boost::shared_ptr<G>& graph,
                                                         const vec3_t& position, double tolerance)
{
    if (host->getCurrentOperationMode() != E::OperationMoveNodes || host->getCurrentOperationStep() != 0)
        return false;
    const node_list_t hits = pick(*graph, position, tolerance);
    if (hits.empty())
        return false;
    node_t* const hit = hits.front();

    const boost::shared_ptr<Graph2DGroupsManager>& groups = graph->getGroupsManager();
    const bool grouped = graph->isManagingGroups() && groups;
    // The test on grouped comes first so that a null groups manager is not dereferenced; the
    // filter below relies on the same order.
    if (!grouped || groups->getCurrentGroup()->contains(hit->getID()))
    {
        typename G::node_set_t connected;
        getConnectedNodes(*graph, hit, connected);
        std::vector<node_t*> inGroup;
        inGroup.reserve(connected.size());
        for (node_t* node : connected)
        {
            // Connections can lead out of the current group, so nodes it does not contain are left
            // out of the selection.
            if (!grouped || groups->getCurrentGroup()->contains(node->getID()))
                inGroup.push_back(node);
        }
        this->selectNodes(host, graph, inGroup.begin(), inGroup.end());
        host->getMutableOperationPositions().clear();
        host->getMutableOperationGUIPositions().clear();
        return true;
    }

    // The node lies in a child group: enter it. The record holds copies of
    // the very manager it changes, so that undo gives back the group the
    // user was in.
    const auto record = host->makeOperationResult(Graph2DOperationResultRoot::OperationUpdateForward);
    // Copied before makeGroupCurrentByNode changes the manager in place; a later copy would
    // already hold the new current group.
    record->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    record->m_oldSelection = this->getSelectedIDs();
    // On -1 no group was entered: the record is dropped unrecorded and the double-click counts as
    // not handled.
    if (groups->makeGroupCurrentByNode(hit->getID(), true) == -1)
        return false;
    record->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*groups);
    host->recordOperation(record);
    host->invalidateRenderingData();
    return true;
}

template <class G, class E>
void Graph2DMoveNodesGUIManager<G, E>::moveSelectedNodes(const vec2_t& displacement,
                                                         const boost::shared_ptr<E>& host,
                                                         const boost::shared_ptr<G>& graph)
{
    this->notifyShift(displacement);
    const auto record = host->makeOperationResult(Graph2DOperationResultRoot::OperationUpdateForward);
    host->getMutableOperationGUIPositions().clear();
    for (node_t* node : this->getSelectedNodes())
    {
        record->m_nodes.push_back(node);
        // Saved before the position changes. Old and new states are matched to m_nodes by index,
        // so all three lists must keep the same order.
        record->m_oldNodes.push_back(G::getNodeState(*node));
        node->position += displacement;
    }
    // The loop wrote positions directly, so the graph's index still has the nodes at their old
    // places until this call.
    graph->relocateNodes(record->m_nodes);
    // Taken after relocating: a node the index refused is back where it was,
    // and redo must put it there, not at the refused position.
    record->m_newNodes.reserve(record->m_nodes.size());
    for (const node_t* node : record->m_nodes)
        record->m_newNodes.push_back(G::getNodeState(*node));
    host->invalidateGraph();
    this->rebuildPositions();
    host->invalidateRenderingData();
    // Pushed last, when the record holds both the old and the final states.
    host->recordOperation(record);
}

} // namespace ci::geometry
