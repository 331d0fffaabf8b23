#pragma once

// The editor of the construction lines of a section (the Lines tab): the
// lines, strips, rectangles, arcs, circles, meshes and construction axes from
// which the areas of the section are later built. G is the lines graph, G2
// the areas graph whose groups follow the groups of the lines.
//
// This is the editor's state and its housekeeping: the operation mode and
// step of the running tool, its collected points and preview segments, the
// node selection, the construction axes with their undo, the undo history
// with batches, the callbacks, and the rendering data the canvas draws. The
// tools change the graph and hand their edit records to `recordOperation`.
//
// Undo and batches. Every change is one edit record on a bounded undo stack.
// A batch (beginBatchUndo ... endBatchUndo) turns everything in between into
// one step made of whole-graph copies; while it is open nothing is pushed.
// Restoring a graph copy gives the graph new node and arch objects, so
// opening a batch drops the history before it and undoing a batch drops the
// records made after it: no record ever points at objects the graph no longer
// holds.
//
// Threads. The editor takes no locks. It runs on the GUI thread, except that
// the merge of another project drives it from its task thread (batch,
// selection, added lines) while the main window is disabled and the canvas
// neither draws the project nor passes events to an editor; the merge is then
// the only thread on the editor. The operations it calls touch no window and
// only mark the rendering data out of date.
//
// The editor is owned by a shared pointer: its records reach it through a
// weak reference, and operations that make records raise boost::bad_weak_ptr
// when it is not so owned.
//
// Member definitions are in Graph2DGUIManagerImpl.h; the instance over the
// lines and areas graphs lives in lib_gui_manager (Graph2DGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DMoveNodesGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DNodeSelection.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResult.h"
#include "undo_stack/UndoStack.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace ci::geometry
{

template <class T> class ConstructionAxes;
template <class GLines, class GCyclic> class Graph2DGroupsCyclesSyncValidator;

template <class G, class G2>
class Graph2DGUIManager : public Graph2DGUIManagerBase<double>,
                          public boost::enable_shared_from_this<Graph2DGUIManager<G, G2>>
{
public:
    using base_t = Graph2DGUIManagerBase<double>;
    using graph_t = G;
    using cyclic_graph_t = G2;
    using node_t = typename G::node_t;
    using sync_validator_t = Graph2DGroupsCyclesSyncValidator<G, G2>;
    using sync_validators_t = std::vector<boost::shared_ptr<sync_validator_t>>;
    using axes_t = ConstructionAxes<double>;
    using operation_result_base_t = Graph2DOperationResultBase<G>;
    using operation_result_t = Graph2DOperationResult<G, Graph2DGUIManager>;
    using OperationType = Graph2DOperationResultRoot::OperationType;
    using undo_stack_t = ci::UndoStack<operation_result_base_t>;
    using rendering_data_t = ConstructionRenderingDataManager<G>;
    using node_selection_t = Graph2DNodeSelection<G>;
    using move_nodes_t = Graph2DMoveNodesGUIManager<G, Graph2DGUIManager>;
    using moved_callback_t = typename node_selection_t::shift_callback_t;
    using selection_cleared_callback_t = typename node_selection_t::selection_callback_t;
    using apply_callback_t = Graph2DOperationResultRoot::apply_callback_t;

    enum OperationMode : std::int32_t
    {
        OperationIdle = 0,
        OperationMoveNodes = 1, // the node mover's tool
        OperationDragNodes = 2, // the node mover dragging the selection
        OperationLine = 3,
        OperationLineStrip = 4,
        OperationRectangle = 5,
        OperationArches = 6,
        OperationPlaceMesh = 7,
        OperationOffset = 8,
        OperationRemoveLine = 9,
        OperationCutLine = 10,
        OperationNewHorizontalAxis = 11,
        OperationNewVerticalAxis = 12,
        OperationRemoveAxis = 13,
        OperationMoveAxes = 14,
    };

    using operation_started_callback_t = boost::function<void(OperationMode)>;
    using keep_original_geometry_callback_t = boost::function<bool()>;

    // unitsManager and constructionAxes may be null (the editor made while a
    // section of a 3D project is saved, with undo depth 0). Drops from the
    // graph's groups the identifiers of nodes that do not exist.
    Graph2DGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                      const boost::shared_ptr<G>& graph, const boost::shared_ptr<axes_t>& constructionAxes,
                      const sync_validators_t& validators, int undoDepth, std::int32_t segmentsPerTurn,
                      double minimalSegmentLength, bool idleMove);
    virtual ~Graph2DGUIManager();

    // Editor interface.
    // History, selection (the selection callback is called even when nothing
    // was selected), operation state, rendering data, snap rendering data and
    // mesh emptied; idle.
    void clear() override;
    // One step back or forward; the rendering data is marked out of date.
    void undo() override;
    void redo() override;
    bool canUndo() const override { return m_undoStack.canUndo(); }
    bool canRedo() const override { return m_undoStack.canRedo(); }
    // Idle, and no axis selected.
    void stopOperations() override;
    // Marks the rendering data and the snap rendering data out of date and
    // empties the operation labels.
    void invalidateRenderingData() const override;
    void invalidateUI() override { invalidateRenderingData(); }
    // The editor has no single selected item.
    const void* getSelection() const override { return nullptr; }
    // The preview segments. In mode 7, an empty preview is first filled with
    // the mesh placed at the last pointer position.
    const std::vector<vec2_t>& getOperationGUIPositions() const override;
    // Where a click at the pointer lands: on this editor's lines, then on
    // the snap graphs in the order added (a node of a later graph near the
    // point found takes over), then on a construction axis (not while axes
    // are moved), else on a point the running tool placed. A tool with an
    // anchor (its last point; while one node with one line is dragged, the
    // line's other end) holds the pointer on the axis mode's direction from
    // it. The marker is where the canvas shows the snap; *perpendicular
    // tells whether the answer is the foot of a perpendicular. True when
    // snapped or held on a direction; otherwise snapped and marker are the
    // pointer position. Changes nothing of the editor.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho,
                                bool* perpendicular) const override;
    // One graph's share of computeSnappedPosition: snaps the probe position
    // (free) or the constrained position c (along direction from anchor)
    // against the graph and the axes. Returns true when the position is
    // found in free terms; in the constrained case, snapped holds the found
    // point held on the direction, snappedFlag tells whether anything was
    // found, and the result is false.
    bool computeSnappedPositionWithGraph(const G& graph, const vec2_t& position,
                                         const vec2_t& constrainedPosition, const vec2_t& gridPosition,
                                         vec2_t& snapped, vec2_t& marker, double tolerance, double maxAngle,
                                         bool grid, bool vertices, bool lines, bool intersections, bool ortho,
                                         const vec2_t& anchor, bool axes, bool constrained, double distance,
                                         const vec2_t& direction, bool constrainedMode, bool* perpendicular,
                                         bool& snappedFlag) const;
    // Moves the position onto the lowest horizontal axis in [y - t, y + t)
    // and the lowest vertical one in [x - t, x + t); true when either was
    // hit. Without an axes object, false.
    bool snapToAxes(vec2_t& position, double tolerance) const;
    // The tools' input (Graph2DGUIManagerInputImpl.h). Each tool is a small
    // state machine on (mode, step); the move tool (modes 1 and 2) hands its
    // events to the node mover. Positions are the snapped pointer in world
    // coordinates (z ignored), tolerance the pick distance in world units.
    // A press, double-click or right release that would make an item of zero
    // size throws OperationError 1 before anything changes: the tool keeps
    // its step. A release completes a drag only m_iClickOperationsDelay
    // after the last press a handler accepted. A motion stores the pointer
    // position and refreshes the preview, the labels and the status text.
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    // Ends a line strip as a double-click does; nothing in other tools.
    bool OnMouseRightUp(const vec3_t& position, double tolerance) override;
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;
    // Erases the selected nodes with their lines; idle once the graph is empty.
    bool OnDelete() override;
    // Move the selection by the unit shift as one undo step; false with
    // nothing selected.
    bool OnLeftKey() override;
    bool OnRightKey() override;
    bool OnUpKey() override;
    bool OnDownKey() override;
    // In idle mode inside a node group: the parent group becomes current and
    // the selection is emptied, as one undo step. False at the root group
    // and in every other mode.
    bool OnEscapeKey() override;

    const boost::shared_ptr<G>& getMainGraph() const { return m_graph; }
    const boost::shared_ptr<G>& getGraph() const { return m_graph; }
    const sync_validators_t& getSyncValidators() const { return m_syncValidators; }
    const boost::shared_ptr<axes_t>& getConstructionAxes() const { return m_constructionAxes; }

    // Operation mode and step.
    OperationMode getCurrentOperationMode() const { return m_operationMode; }
    std::int32_t getCurrentOperationStep() const { return m_operationStep; }
    // Starts a tool: overlay texts, points and preview emptied, step 0,
    // selection mode 0; the selected axes are kept for mode 14 only. Never
    // calls the operation-started callback.
    void startOperation(OperationMode mode);
    // True while a button press must capture the mouse (modes 1 to 6).
    bool needMouseCapture() const;
    // Mode 7 with copies of the mesh to place, and mode 8 with the lines to
    // offset; the mesh is kept until the next call of either.
    void addMesh(const std::vector<vec2_t>& points, const std::vector<int>& indices);
    void offsetLines(const std::vector<vec2_t>& points, const std::vector<int>& indices);
    const std::vector<vec2_t>& getMeshPoints() const { return m_meshPoints; }
    const std::vector<int>& getMeshIndices() const { return m_meshIndices; }
    const vec2_t& getLastPointerPosition() const { return m_lastPointerPosition; }
    std::int32_t getSegmentsPerTurn() const { return m_segmentsPerTurn; }
    double getMinimalSegmentLength() const { return m_minimalSegmentLength; }
    bool getIdleMove() const { return m_idleMove; }
    // What the node mover changes of the running tool: mode and step only,
    // and the tool's points and preview.
    void setOperationState(OperationMode mode, std::int32_t step)
    {
        m_operationMode = mode;
        m_operationStep = step;
    }
    std::vector<vec2_t>& getMutableOperationPositions() { return m_operationPositions; }
    std::vector<vec2_t>& getMutableOperationGUIPositions() { return m_operationGUIPositions; }
    std::int32_t getPickedMeshPoint() const { return m_pickedMeshPoint; }

    // Drawing. Each call that changes the graph is one undo step (none
    // inside a batch) that empties the node selection and restores it on
    // undo. Nothing drawn is welded to existing nodes or splits crossings.
    void addLine(const vec2_t& a, const vec2_t& b);
    // Ends the line tool with its first two points: step 0, points and
    // preview emptied.
    void addLine();
    void addRect(const vec2_t& a, const vec2_t& b);
    void addRect(const vec2_t& corner, double width, double height);
    // Ends the rectangle tool as addLine() does.
    void addRect();
    // Appends a point to the strip being drawn; the preview ends with a
    // segment from the point to itself that the pointer moves.
    void addLineStripPoint(const vec2_t& p);
    // Adds the strip collected by addLineStripPoint as one undo step.
    void addLineStrip();
    // n + 1 nodes counter-clockwise, the last on the first, n arches.
    void addCircle(const vec2_t& centre, double radius);
    // Chord form: from p1 to p2 counter-clockwise around the foot of p3 on
    // their bisector. Centre form: around p1, the shorter way between the
    // directions of p2 and p3. An arc without geometry adds no node but is
    // still an (empty) undo step.
    void addArch(const vec2_t& p1, const vec2_t& p2, const vec2_t& p3, bool chord);
    // The arc from a to b of the radius, around a centre on the right of a->b.
    void addArch(const vec2_t& a, const vec2_t& b, double radius);
    // False when there is no arc (segments is then 0).
    bool computeArch(const vec2_t& p1, const vec2_t& p2, const vec2_t& p3, bool chord, vec2_t& centre,
                     double& radius, double& startAngle, double& endAngle, std::int32_t& segments) const;
    // False when the radius is below half the chord (centre untouched).
    bool computeArch(const vec2_t& a, const vec2_t& b, double radius, vec2_t& centre) const;
    std::int32_t computeArchNumSegments(double startAngle, double endAngle, double radius) const;
    void addMeshImmediate(const std::vector<vec2_t>& points, const std::vector<int>& indices, bool select);
    boost::shared_ptr<operation_result_t>
    addMeshImmediateInternal(const std::vector<vec2_t>& points, const std::vector<int>& indices, bool select);
    // Appends the selected lines (both ends selected), in arch-identifier
    // order; with merge, coincident points share one index.
    void getSelectedMesh(std::vector<vec2_t>& points, std::vector<int>& indices, bool merge) const;

    // Erasing and cutting. See Graph2DGUIManagerEraseImpl.h for the effect
    // of an erase on node groups and the history.
    bool canModifyNodes() const { return !m_graph->getNodes().empty(); }
    // The lines whose two ends are selected, each once, in arch-identifier order.
    void getSelectedArches(typename G::arch_list_t& list) const;
    // Erases the first line under p (box p +- t, then the hit test).
    bool eraseLines(const vec2_t& p, double t, bool record);
    boost::shared_ptr<operation_result_t> eraseSelectedLines();
    bool eraseSelectedNodes();
    // Splits the line under p at the foot of p (selection mode other than
    // 1) or joins two collinear lines meeting at p (selection mode 1).
    bool cutLines(const vec2_t& p, double t);

    // Offsetting. Positive distances offset to the left of each chain.
    void generateOffset(const std::vector<vec2_t>& points, const std::vector<int>& indices, double distance,
                        std::vector<vec2_t>& outPoints, std::vector<int>& outIndices) const;
    double computeOffset(const vec2_t& anchor, const vec2_t& cursor, double tolerance) const;
    void setPickedMeshPoint(std::int32_t index) { m_pickedMeshPoint = index; }
    void offsetLinesImmediate(const std::vector<vec2_t>& points, const std::vector<int>& indices,
                              double distance);

    // Undo history.
    void clearUndoStack() { m_undoStack.clear(); }
    const undo_stack_t& getUndoStack() const { return m_undoStack; }
    // A new edit record on the lines graph, attached to this editor.
    boost::shared_ptr<operation_result_t> makeOperationResult(OperationType type);
    // Pushes a record of a change already made, unless a batch is open (the
    // batch's graph copies cover the change). Every operation records
    // through here.
    void recordOperation(const boost::shared_ptr<operation_result_t>& record);

    // Batches. Opening one drops the history; a second opening while one is
    // open is ignored, as is closing when none is open.
    void beginBatchUndo();
    void endBatchUndo();
    bool batchingUndo() const { return static_cast<bool>(m_batchRecord); }

    // The apply callback goes to the most recently pushed record of the kind,
    // or else to the first direct child of that kind of the most recent
    // record that has one; nothing when none matches.
    void setOperationResultApplyCallback(const apply_callback_t& callback, OperationType type);
    // Every record and every direct child loses its apply callback.
    void removeOperationResultsApplyCallbacks();

    // Callbacks (empty ones are never called).
    void setMoveNodesCallbacks(const moved_callback_t& moved,
                               const selection_cleared_callback_t& selectionCleared)
    {
        m_moveNodes.setCallbacks(moved, selectionCleared);
    }
    void setOperationStartedCallback(const operation_started_callback_t& callback)
    {
        m_operationStartedCallback = callback;
    }
    const operation_started_callback_t& getOperationStartedCallback() const
    {
        return m_operationStartedCallback;
    }
    void setKeepOriginalGeometryCallback(const keep_original_geometry_callback_t& callback)
    {
        m_keepOriginalGeometryCallback = callback;
    }
    const keep_original_geometry_callback_t& getKeepOriginalGeometryCallback() const
    {
        return m_keepOriginalGeometryCallback;
    }

    // Selection. selectAll, selectNone and selectInvert record nothing and
    // call no callback; selectByPositions selects the nodes within the
    // tolerance (a square) of the positions, combined by the selection mode,
    // as one undo step, and changes nothing when no node is in reach.
    void selectAll();
    void selectNone();
    void selectInvert();
    void selectByPositions(const std::vector<vec2_t>& positions, double tolerance);
    // Appends to the composite record a selection child that restores the
    // current selection on undo (and empties it on redo); with clearSelection
    // the selection is then emptied and the selection callback called.
    void addUpdateSelectionOperation(const boost::shared_ptr<operation_result_t>& record,
                                     bool clearSelection);
    const std::vector<vec2_t>& getSelectedNodesPositions() const
    {
        return m_moveNodes.getSelectedNodesPositions();
    }
    const node_selection_t& getNodeSelection() const { return m_moveNodes; }
    node_selection_t& getNodeSelection() { return m_moveNodes; }
    const move_nodes_t& getMoveNodesGUIManager() const { return m_moveNodes; }
    move_nodes_t& getMoveNodesGUIManager() { return m_moveNodes; }
    // Moves the selected nodes by the displacement as one undo step (none
    // inside a batch), also with nothing selected: the numeric move of the
    // drawing tools and the arrow keys.
    void moveSelectedNodes(const vec2_t& displacement);
    // What the edit records call to restore the selection.
    void clearNodeSelection(bool notify) { m_moveNodes.clear(notify); }
    void addNodesToSelection(const std::vector<node_t*>& nodes)
    {
        m_moveNodes.insert(nodes.begin(), nodes.end());
    }

    // Tool state.
    const std::vector<vec2_t>& getOperationPositions() const { return m_operationPositions; }
    // The line lists the canvas draws; read lazily, so the getters write.
    rendering_data_t& getRenderingDataManager() const { return m_renderingData; }
    std::vector<rendering_data_t>& getSnapRenderingDataManagers() const { return m_snapRenderingData; }
    // Further lines graphs to snap to, each with its own rendering data
    // (made anew for graphs listed before a clear dropped theirs). A null
    // graph is ignored.
    void addSnapGraph(const boost::shared_ptr<G>& graph);
    void clearSnapGraphs();
    const std::vector<boost::shared_ptr<G>>& getSnapGraphs() const { return m_snapGraphs; }

    // Grouping (Graph2DGUIManagerGroupsImpl.h). The groups are those of the
    // lines graph; every group made or dissolved is reported to the sync
    // validators, which keep the areas drawn inside a group bound to it.
    // Each command that acts is one undo step (none inside a batch) that
    // restores the group tree, the validators and the selection, and leaves
    // nothing selected. Without a groups manager nothing applies.
    //
    // Whether the selected nodes can form a new child of the current group:
    // two selected nodes at least, at least two of its items (nodes it
    // holds, child groups holding selected nodes), not only child groups
    // when they are all of them, and not the whole content of a current
    // group other than the root.
    bool canGroup() const;
    // Groups the selection; with nothing selected or refused by the rules
    // above, no group changes, nothing is recorded and the selection stays.
    void group();
    // Dissolves, one level deep, the groups getUngroupableGroups yields.
    // False, with nothing changed, when one of them is bound to areas that
    // a sync validator has all hidden. With no such group the selection is
    // still emptied as a step that changes nothing.
    bool ungroup();
    bool canUngroup() const;
    // Inserts the child groups of the current group that hold a selected
    // node at any depth; the set is not emptied first.
    void getUngroupableGroups(std::set<Graph2DGroup::ptr>& groups) const;
    // Report a made or a dissolved group to every sync validator, which is
    // then out of date.
    void notifyNewGroup(int id);
    void notifyGroupErased(int id);

    // Construction axes. Without an axes object the lists are empty and the
    // operations below do nothing and record nothing. Each change is one
    // undo step (none inside a batch).
    const std::vector<double>& getHorizontalConstructionAxes() const;
    const std::vector<double>& getVerticalConstructionAxes() const;
    std::int32_t getSelectedHAxis() const { return m_selectedHAxis; }
    std::int32_t getSelectedVAxis() const { return m_selectedVAxis; }
    bool canModifyConstructionAxes() const;
    // The new axis becomes the selected one of its type; none of the other.
    void addHorizontalConstructionAxis(double y);
    void addVerticalConstructionAxis(double x);
    // Moves the axis by delta, ends the axis selection of its type, step 0.
    // An index that names no axis changes nothing.
    void shiftHorizontalConstructionAxis(std::int32_t index, double delta);
    void shiftVerticalConstructionAxis(std::int32_t index, double delta);
    // One undo step, also when there were no axes.
    void removeAllConstructionAxes();
    // Selects the lowest horizontal axis in [y - t, y + t) and the lowest
    // vertical one in [x - t, x + t) (-1 where none); true when one was hit.
    bool startOperationMoveAxes(const vec3_t& position, double tolerance);
    // The remove-axis click: the axes at the lowest coordinate in reach of
    // each type, as one undo step; true when any was removed.
    bool removeConstructionAxesAt(const vec2_t& position, double tolerance);
    // The end of an axis move: the selected horizontal axis to position.y and
    // the selected vertical one to position.x, as one undo step; step 0,
    // points and preview emptied. Selected axes that no longer exist (an undo
    // in between) are dropped first; with none left the move ends without a
    // record. True when an axis moved.
    bool moveSelectedConstructionAxes(const vec2_t& position);

protected:
    // Whether the erase took nodes out of a graph with groups: the history
    // is then dropped (its records name identifiers the erase changed) and
    // the groups copy before and the remembered selection are rewritten to
    // the identifiers the nodes will have once the erase is undone.
    void fixRenumberingErase(operation_result_t* selection, operation_result_t& groups,
                             const typename G::node_list_t& erased, const std::vector<node_t*>& nodesBefore,
                             bool hadGroups);
    // The erase of the lines (with their end nodes left without lines) as a
    // composite record: selection, groups before and after, erased parts.
    boost::shared_ptr<operation_result_t> eraseArchesRecorded(const typename G::arch_list_t& arches);
    bool splitLine(const vec2_t& p, double t);
    bool joinLines(const vec2_t& p, double t);
    // The composite record of a drawing step with its selection child; the
    // change fills the kind-0 child's node list.
    template <class F> void recordDrawing(F change);
    // The selection's identifiers, in the selection's order.
    std::list<int> selectedNodeList() const;
    // A grouping record (kind 2): drops from the groups the identifiers of
    // nodes that no longer exist, then holds the groups, validators and
    // selection before the change.
    boost::shared_ptr<operation_result_t> makeGroupingRecord();
    // Copies of the sync validators, in order.
    std::vector<boost::shared_ptr<sync_validator_t>> copySyncValidators() const;
    // The validators after a grouping change into its record, unless a
    // batch is open.
    void keepValidatorsAfter(operation_result_t& record) const;
    // Selected axis indices that no longer name an axis of their type become -1.
    void dropStaleAxisSelection();
    // Copies the axes, lets change alter them and records the change when
    // change returns true.
    template <class F> bool editConstructionAxes(F change);
    // Empties the points and preview of the running tool.
    void clearOperationGeometry();

    // Input of the tools (Graph2DGUIManagerInputImpl.h).
    // A mode a handler entered by itself: the operation-started callback
    // learns of it (never of modes started from outside).
    void notifyOperationStarted(OperationMode mode);
    void returnToIdle();
    bool leftDownIdle(const vec3_t& position, double t);
    bool leftDown(const vec3_t& position, double t);
    bool leftDownLine(const vec2_t& p, double t);
    bool leftDownLineStrip(const vec2_t& p, double t);
    bool leftDownRectangle(const vec2_t& p, double t);
    bool leftDownArches(const vec2_t& p, double t);
    bool leftDownOffset(const vec2_t& p, double t);
    bool leftDownMoveAxes(const vec3_t& position, double t);
    bool leftUpLine(const vec2_t& p, double t);
    bool leftUpRectangle(const vec2_t& p, double t);
    bool leftUpMoveAxes(const vec2_t& p, double t);
    bool finishLineStrip();
    // Status text "l: " and one label at the midpoint, with the length a-b.
    void measureSegment(const vec2_t& a, const vec2_t& b);
    // One length label per segment of a small drag preview.
    void measureDrag();
    void previewRectangle(const vec2_t& corner);
    void previewArchStart(const vec2_t& p);
    void previewArch(const vec2_t& p);
    void previewMesh(const vec2_t& p);
    void previewOffset(const vec2_t& p, double t);
    void previewMoveAxes(const vec2_t& p);
    // The opposite corner of a rectangle drawn side by side: the first side
    // fixed, the pointer giving the other extent.
    vec2_t rectangleSecondCorner(const vec2_t& p) const;
    std::wstring lengthText(double value) const;
    bool moveSelectionByKey(const vec2_t& displacement);
    bool isMoveTool() const
    {
        return m_operationMode == OperationMoveNodes || m_operationMode == OperationDragNodes;
    }

    boost::shared_ptr<G> m_graph;
    std::vector<boost::shared_ptr<G>> m_snapGraphs;
    boost::shared_ptr<axes_t> m_constructionAxes;
    sync_validators_t m_syncValidators;
    OperationMode m_operationMode = OperationIdle;
    std::int32_t m_operationStep = 0;
    std::vector<vec2_t> m_operationPositions;
    // Filled lazily in mode 7 by the const getter.
    mutable std::vector<vec2_t> m_operationGUIPositions;
    std::int32_t m_selectedHAxis = -1;
    std::int32_t m_selectedVAxis = -1;
    undo_stack_t m_undoStack;
    std::int32_t m_segmentsPerTurn;
    double m_minimalSegmentLength;
    // Rebuilt by the (logically const) readers; see the thread note above.
    mutable rendering_data_t m_renderingData;
    mutable std::vector<rendering_data_t> m_snapRenderingData;
    std::vector<vec2_t> m_meshPoints;
    std::vector<int> m_meshIndices;
    vec2_t m_lastPointerPosition;
    move_nodes_t m_moveNodes;
    operation_started_callback_t m_operationStartedCallback;
    keep_original_geometry_callback_t m_keepOriginalGeometryCallback;
    // The open batch (kind 6) and its graph-copy child; null when none is open.
    boost::shared_ptr<operation_result_t> m_batchRecord;
    boost::shared_ptr<operation_result_t> m_batchGraphUpdate;
    std::int32_t m_pickedMeshPoint = -1;
    bool m_idleMove;
};

} // namespace ci::geometry
