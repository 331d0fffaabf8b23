#pragma once

// The node mover of a graph editor: it owns the editor's node selection
// (Graph2DNodeSelection) and runs the editor's move tool: a click picks a
// node, a rubber band selects the nodes in a box (Ctrl adds, Alt removes), a
// double-click selects the nodes connected to a node or enters the node group
// that holds it, and a drag moves the selection by the vector from the
// grabbed node to the release point, as one undo step. The construction-line
// editor and the cyclic (area and element) editors each hold one.
//
// The mover keeps no reference to its host: every operation gets the host
// editor and the host's graph and works on the host's state (operation mode
// and step, collected points, preview, selection mode, press time, undo).
// The host E, publicly derived from Graph2DGUIManagerBase<double> and owned
// by a shared pointer, offers:
//   OperationMode, with OperationMoveNodes (the move tool, M) and
//         OperationDragNodes (M + 1, a drag in progress);
//   operation_result_t: Graph2DOperationResult<G, E>;
//   getCurrentOperationMode(), getCurrentOperationStep();
//   setOperationState(OperationMode mode, std::int32_t step): mode and step
//         only, nothing else of the tool's state;
//   getMutableOperationPositions(), getMutableOperationGUIPositions(): the
//         tool's collected points and its preview segments (point pairs);
//   makeOperationResult(kind): a new record on the host's graph;
//   recordOperation(record): pushes it on the undo stack (a host with
//         batches pushes nothing while one is open);
//   and, from the interface, getSelectionMode(), clickDelayElapsed(),
//   invalidateGraph() and invalidateRenderingData().
// The host marks the press time (markPress) when it handled a press.
//
// A double-click tests, changes and records the groups manager of the graph
// it is handed, so that undo restores what the double-click changed. On a
// graph that does not manage groups it selects the connected nodes and never
// enters a group.
//
// Member definitions are in Graph2DMoveNodesGUIManagerImpl.h, included by the
// instantiation unit of each editor.

#include "geometry/graph2D/gui_manager/Graph2DNodeSelection.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

namespace ci::geometry
{

template <class G, class E> class Graph2DMoveNodesGUIManager : public Graph2DNodeSelection<G>
{
public:
    using base_t = Graph2DNodeSelection<G>;
    using graph_t = G;
    using editor_t = E;
    using node_t = typename G::node_t;
    using node_list_t = typename G::node_list_t;
    using vec2_t = ci::math::vec2<double>;
    using vec3_t = ci::math::vec3<double>;

    // In the move tool (mode M, step 0). A press on a node starts dragging
    // the selection (the node joins it first, as one undo step, when it was
    // not selected); a press on nothing, or with a selection mode other
    // than replace, starts a rubber band.
    bool OnMouseLeftDown(const boost::shared_ptr<E>& host, const boost::shared_ptr<G>& graph,
                         const vec3_t& position, double tolerance);
    // Ends a drag (mode M + 1: the move, unless the press was a click
    // shorter than the click delay) or a rubber band (mode M, step 1: the
    // nodes in the box, grown by the tolerance, combined by the selection
    // mode; not an undo step).
    bool OnMouseLeftUp(const boost::shared_ptr<E>& host, const boost::shared_ptr<G>& graph,
                       const vec3_t& position, double tolerance);
    // In the move tool (mode M, step 0): the nodes connected to the node of
    // the current group under the pointer become the selection (not an undo
    // step), or the child group that holds the node becomes current (one
    // undo step).
    bool OnMouseLeftDClick(const boost::shared_ptr<E>& host, const boost::shared_ptr<G>& graph,
                           const vec3_t& position, double tolerance);
    // The preview: the rubber band's four sides, or each arch at a selected
    // node as it would lie after the drag (an arch between two selected
    // nodes once).
    bool OnMouseMotion(const boost::shared_ptr<E>& host, const boost::shared_ptr<G>& graph,
                       const vec3_t& position, double tolerance);

    // Moves every selected node by the displacement as one undo step, also
    // when nothing is selected or the displacement is zero. Nothing is
    // merged or snapped. A node that the graph cannot index at its new
    // position (not finite, or beyond the graph's coordinate limit) stays
    // where it was, and the step records it so.
    void moveSelectedNodes(const vec2_t& displacement, const boost::shared_ptr<E>& host,
                           const boost::shared_ptr<G>& graph);

private:
    // The nodes in the square of half-side tolerance around the position,
    // within the current group (a node of a child group brings that group).
    static node_list_t pick(const G& graph, const vec3_t& position, double tolerance);
};

} // namespace ci::geometry
