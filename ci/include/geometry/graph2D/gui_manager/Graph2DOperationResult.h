#pragma once

// The edit record of a node-and-arch graph (the lines graph with the
// construction-line editor, the areas and elements graphs with their
// editors): nodes and arches added or erased, node states, whole-graph
// copies, node groups, groups-cycles synchronisation validators,
// construction axes and the node selection that goes with them.
//
// A record of a given kind fills only the fields its kind reads:
//   0, 1  m_nodes, m_arches (added or erased; the objects stay valid while
//         out of the graph, so the record puts back the very same ones);
//   2, 3  the first pair of copies present decides what is restored: whole
//         graph (m_oldGraph / m_newGraph), else groups (m_oldGroupsManager /
//         m_newGroupsManager, with m_oldValidators / m_newValidators), else
//         construction axes (m_oldAxes / m_newAxes), else node states
//         (m_nodes with m_oldNodes / m_newNodes); then the nodes listed in
//         m_newSelection (2) or m_oldSelection (3) join the selection;
//   4, 5  the selection becomes m_newSelection (4) or m_oldSelection (5);
//   6     the children, in order.
// Selections are node identifiers: positions in the graph's node table.
//
// What the record needs of its editor M (publicly derived from
// Graph2DGUIManagerBase<double>):
//   using sync_validator_t = ...;  the groups-cycles validator type;
//   void clearNodeSelection(bool notify);
//         empty the selected nodes and their stored positions; with notify,
//         call the selection-cleared callback when one is set;
//   void addNodesToSelection(const std::vector<typename G::node_t*>& nodes);
//         add the nodes and rebuild the stored positions (no callback);
//   getSyncValidators() const;
//         the editor's validators, a range of shared or weak pointers to
//         sync_validator_t (a weak one that expired raises boost::bad_weak_ptr);
//   boost::shared_ptr<ConstructionAxes<double>> getConstructionAxes() const;
//         null for an editor without construction axes.
//
// Member definitions are in Graph2DOperationResultImpl.h, included by the
// instantiation unit of each editor.

#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultBase.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class T> class ConstructionAxes;

template <class G, class M> class Graph2DOperationResult : public Graph2DOperationResultBase<G>
{
public:
    using base_t = Graph2DOperationResultBase<G>;
    using OperationType = typename base_t::OperationType;
    using editor_t = M;
    using node_t = typename G::node_t;
    using arch_t = typename G::arch_t;
    using node_list_t = typename G::node_list_t;
    using arch_list_t = typename G::arch_list_t;
    using node_state_t = typename G::NodeState;
    using sync_validator_t = typename M::sync_validator_t;
    using axes_t = ConstructionAxes<double>;

    Graph2DOperationResult(OperationType type, const boost::shared_ptr<G>& graph,
                           const boost::weak_ptr<M>& editor);

    void apply() override;

    // Nodes added or erased (kinds 0, 1), or whose states are recorded (2, 3).
    node_list_t m_nodes;
    std::vector<int> m_oldSelection;
    std::vector<int> m_newSelection;
    // One state per entry of m_nodes.
    std::vector<node_state_t> m_oldNodes;
    std::vector<node_state_t> m_newNodes;
    boost::shared_ptr<G> m_oldGraph;
    boost::shared_ptr<G> m_newGraph;
    // Arches added or erased.
    arch_list_t m_arches;
    boost::shared_ptr<Graph2DGroupsManager> m_oldGroupsManager;
    boost::shared_ptr<Graph2DGroupsManager> m_newGroupsManager;
    std::vector<boost::shared_ptr<sync_validator_t>> m_oldValidators;
    std::vector<boost::shared_ptr<sync_validator_t>> m_newValidators;
    boost::shared_ptr<axes_t> m_oldAxes;
    boost::shared_ptr<axes_t> m_newAxes;

private:
    // Throws boost::bad_weak_ptr when the editor is gone.
    boost::shared_ptr<M> lockEditor() const;
    void update(M& editor, bool forward);
    void restoreValidators(M& editor, const std::vector<boost::shared_ptr<sync_validator_t>>& copies) const;
    // The nodes the identifiers name now; identifiers outside the table are skipped.
    std::vector<node_t*> nodesOf(const std::vector<int>& ids) const;
};

} // namespace ci::geometry
