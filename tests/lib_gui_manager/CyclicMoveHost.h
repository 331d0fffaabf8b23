/*
 * Passes left-button and motion events to the node mover while the move tool is active, giving it
 * a shared pointer to the host and the graph on each call. The mode, step, points and preview are
 * kept here and exposed through accessors. Finished edits come back through recordOperation onto
 * the undo stack, and undo and redo run from that stack. The host has to be owned by a
 * boost::shared_ptr before it handles events, makes records or moves nodes, because these paths
 * call shared_from_this.
 */
#pragma once

// A cyclic editor reduced to what the node mover needs of its host, over the
// areas graph: the move tool in modes 6 and 7 (as the area editor numbers
// them), the tool's points and preview, an undo stack of edit records and
// the node selection the records restore. Its handlers hand the move tool's
// events to the mover the way the editors do.

#include "Graph2DCyclicInst.h"
#include "Graph2DOperationResultInst.h"
#include "NullEditor.h"
#include "geometry/graph2D/gui_manager/Graph2DMoveNodesGUIManagerImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultImpl.h"
#include "undo_stack/UndoStack.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gui_manager_test
{

class CyclicMoveHost : public NullEditor, public boost::enable_shared_from_this<CyclicMoveHost>
{
public:
    using graph_t = ci::geometry::AreasGraph2D;
    using node_t = graph_t::node_t;
    // The areas editor keeps no groups-cycles validator here.
    struct NoSync
    {
    };
    using sync_validator_t = NoSync;
    using operation_result_t = ci::geometry::Graph2DOperationResult<graph_t, CyclicMoveHost>;
    using move_nodes_t = ci::geometry::Graph2DMoveNodesGUIManager<graph_t, CyclicMoveHost>;

    // Modes 6 and 7 pass isMoveTool; in mode 0 the four mouse handlers return false without
    // calling the mover.
    enum OperationMode : std::int32_t
    {
        OperationIdle = 0,
        OperationMoveNodes = 6,
        OperationDragNodes = 7,
    };

    CyclicMoveHost(const boost::shared_ptr<graph_t>& graph, int undoDepth)
        : m_graph(graph), m_undoStack(undoDepth)
    {
    }

    // The mover's view of the host.
    OperationMode getCurrentOperationMode() const { return m_mode; }
    std::int32_t getCurrentOperationStep() const { return m_step; }
    // Sets mode and step only: the points and preview keep their contents across a change of mode.
    void setOperationState(OperationMode mode, std::int32_t step)
    {
        m_mode = mode;
        m_step = step;
    }
    std::vector<vec2_t>& getMutableOperationPositions() { return m_points; }
    std::vector<vec2_t>& getMutableOperationGUIPositions() { return m_preview; }
    const std::vector<vec2_t>& getOperationPositions() const { return m_points; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_preview; }
    boost::shared_ptr<operation_result_t> makeOperationResult(operation_result_t::OperationType kind)
    {
        // The record gets only a weak pointer to the host. The host owns the stack that records
        // are pushed to, so a strong one could form an ownership cycle.
        return boost::make_shared<operation_result_t>(kind, m_graph,
                                                      boost::weak_ptr<CyclicMoveHost>(shared_from_this()));
    }
    void recordOperation(const boost::shared_ptr<operation_result_t>& record)
    {
        // An empty record is dropped, which leaves the undo stack as it was.
        if (record)
            m_undoStack.push(record);
    }

    // The records' view of the host.
    void clearNodeSelection(bool notify) { m_moveNodes.clear(notify); }
    // Does not clear first, so restoring an exact selection takes clearNodeSelection before this
    // call.
    void addNodesToSelection(const std::vector<node_t*>& nodes)
    {
        m_moveNodes.insert(nodes.begin(), nodes.end());
    }
    // Always an empty list: nothing in the class fills it, and callers get it const.
    const std::vector<boost::shared_ptr<NoSync>>& getSyncValidators() const { return m_validators; }
    boost::shared_ptr<ci::geometry::ConstructionAxes<double>> getConstructionAxes() const { return {}; }

    // Editor interface.
    void undo() override { m_undoStack.undo(false); }
    void redo() override { m_undoStack.redo(false); }
    bool canUndo() const override { return m_undoStack.canUndo(); }
    bool canRedo() const override { return m_undoStack.canRedo(); }
    bool OnMouseLeftDown(const vec3_t& p, double t) override
    {
        if (!isMoveTool() || !m_moveNodes.OnMouseLeftDown(shared_from_this(), m_graph, p, t))
            return false;
        // Reached only when the mover accepted the press; a declined one returns false unmarked.
        markPress();
        return true;
    }
    bool OnMouseLeftUp(const vec3_t& p, double t) override
    {
        return isMoveTool() && m_moveNodes.OnMouseLeftUp(shared_from_this(), m_graph, p, t);
    }
    bool OnMouseLeftDClick(const vec3_t& p, double t) override
    {
        return isMoveTool() && m_moveNodes.OnMouseLeftDClick(shared_from_this(), m_graph, p, t);
    }
    // The two flags are ignored; the mover receives just the position and time.
    bool OnMouseMotion(const vec3_t& p, bool, bool, double t) override
    {
        return isMoveTool() && m_moveNodes.OnMouseMotion(shared_from_this(), m_graph, p, t);
    }

    // Has no mode check, unlike the mouse handlers, so it also works in OperationIdle.
    void moveSelectedNodes(const vec2_t& d) { m_moveNodes.moveSelectedNodes(d, shared_from_this(), m_graph); }
    move_nodes_t& getNodeSelection() { return m_moveNodes; }
    const move_nodes_t& getNodeSelection() const { return m_moveNodes; }
    const boost::shared_ptr<graph_t>& getGraph() const { return m_graph; }
    const ci::UndoStack<ci::geometry::AreasOperationResultBase>& getUndoStack() const { return m_undoStack; }

private:
    bool isMoveTool() const { return m_mode == OperationMoveNodes || m_mode == OperationDragNodes; }

    // Declared first, so this reference to the graph is released last, after the selection and the
    // undo records are destroyed.
    boost::shared_ptr<graph_t> m_graph;
    ci::UndoStack<ci::geometry::AreasOperationResultBase> m_undoStack;
    move_nodes_t m_moveNodes;
    std::vector<boost::shared_ptr<NoSync>> m_validators;
    // Starts in mode 6, so a new host forwards events without a call to setOperationState.
    OperationMode m_mode = OperationMoveNodes;
    std::int32_t m_step = 0;
    std::vector<vec2_t> m_points;
    std::vector<vec2_t> m_preview;
};

} // namespace gui_manager_test
