#pragma once

// The editor of a cyclic graph over the read-only construction lines of a
// section: with the areas graph it is the area editor of the Areas tab (which
// material fills each closed region and which thin layer sits on each edge);
// with the elements graph it is the base of the section-element editor.
//
// It holds the operation mode of the tab's tools, the area or edge whose
// material the panel edits (at most one of the two), the current properties
// that fills apply, an undo history of cyclic edit records, the background
// line graphs drawn behind the areas, the rendering data of the lines and of
// the areas, and the node mover of its move tool. Every change of the cyclic
// graph goes with one edit record on the undo stack and a call of
// invalidateGraph; applying a record never records.
//
// The editor must be owned by a boost::shared_ptr: its records hold it
// weakly, and making one from an editor that is not so owned raises
// boost::bad_weak_ptr.
//
// Member definitions are in Graph2DCyclicGUIManagerImpl.h (state, properties,
// snapping), Graph2DCyclicGUIManagerFillImpl.h (filling, closed paths),
// Graph2DCyclicGUIManagerGroupsImpl.h (erasing, hiding and showing groups)
// and Graph2DCyclicGUIManagerInputImpl.h (mouse handling); the instances over
// the areas and the elements graph live in lib_gui_manager
// (Graph2DCyclicGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/CyclicEditorTraits.h"
#include "geometry/graph2D/gui_manager/CyclicRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicOperationResult.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DMoveNodesGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResult.h"
#include "undo_stack/UndoStack.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <vector>

namespace ci::geometry
{

template <class G1, class G2> class Graph2DGroupsCyclesSyncValidator;

template <class G2D, class GCyc>
class Graph2DCyclicGUIManager : public Graph2DGUIManagerBase<double>,
                                public boost::enable_shared_from_this<Graph2DCyclicGUIManager<G2D, GCyc>>
{
public:
    using base_t = Graph2DGUIManagerBase<double>;
    using lines_graph_t = G2D;
    using graph_t = GCyc;
    using cycle_t = typename GCyc::Cycle;
    using arch_t = typename GCyc::Arch;
    using node_t = typename GCyc::node_t;
    using cycle_data_t = typename GCyc::base_cycle_t;
    using segment_t = typename GCyc::segment_type;
    using cycle_set_t = typename GCyc::cycle_set_t;
    using traits_t = CyclicEditorTraits<cycle_data_t>;
    using parameter_map_t = CyclicParameterMap;
    using sync_validator_t = Graph2DGroupsCyclesSyncValidator<G2D, GCyc>;
    using sync_validators_t = std::vector<boost::weak_ptr<sync_validator_t>>;
    using record_base_t = Graph2DOperationResultBase<GCyc>;
    using cyclic_result_t = Graph2DCyclicOperationResult<GCyc, Graph2DCyclicGUIManager>;
    // The node mover's records (selection and node moves).
    using operation_result_t = Graph2DOperationResult<GCyc, Graph2DCyclicGUIManager>;
    using move_nodes_t = Graph2DMoveNodesGUIManager<GCyc, Graph2DCyclicGUIManager>;
    // The lines data only reads its graph.
    using construction_data_t = ConstructionRenderingDataManager<G2D>;
    using rendering_data_t = CyclicRenderingDataManager<GCyc>;
    using eyedropper_notifier_t = boost::function1<void, const cycle_data_t&>;
    using start_modifying_notifier_t = boost::function0<void>;
    using background_graphs_t = std::list<boost::shared_ptr<const G2D>>;

    // The tools. Values above 9 belong to the section-element editor; this
    // editor treats them as idle.
    enum OperationMode : std::int32_t
    {
        OperationIdle = 0,           // a press picks an area or an edge to modify
        OperationFill = 1,           // fill the area under the pointer, or give edges the current properties
        OperationErase = 2,          // clear edge materials under the pointer, else erase the area
        OperationEraseArchData = 3,  // clear the edge materials under the pointer
        OperationModify = 4,         // the picked area or edge takes what the panel sets
        OperationEyedropper = 5,     // copy the material under the pointer into the current properties
        OperationMoveNodes = 6,      // the node mover's tool
        OperationDragNodes = 7,      // the node mover dragging the selection
        OperationClosedPath = 8,     // presses add the vertices of a new area's outline
        OperationEraseByArch = 9,    // erase the area bordering the edge under the pointer
    };

    Graph2DCyclicGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                            const boost::shared_ptr<const G2D>& linesGraph, const boost::shared_ptr<GCyc>& graph,
                            const boost::weak_ptr<sync_validator_t>& validator, int undoDepth);
    ~Graph2DCyclicGUIManager() = default;

    // Editor interface.
    void clear() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    void stopOperations() override;
    void invalidateRenderingData() const override;
    // Also drops the undo history: the graph behind the editor was rebuilt.
    void invalidateUI() override;
    // The modifying area, else the modifying edge, else null.
    const void* getSelection() const override;
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_operationGUIPositions; }
    // Snaps from the last point of the running operation, when there is one.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho, bool* perpendicular) const override;
    // With an anchor, an axis mode holds the result on the allowed direction
    // from it; points of the running operation are snapped to as well.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho, bool* perpendicular,
                                const vec2_t& anchor, bool anchored) const;
    // Mouse handling (Graph2DCyclicGUIManagerInputImpl.h). A press notes its
    // time; a press near a corner of a node group's box (enlarged by 5 %)
    // hides or shows the group's areas whatever the tool; otherwise the tool
    // of the operation mode runs: fill, erase edge materials then areas,
    // erase edge materials only, pick the area or edge to modify, copy a
    // material, the node mover, a closed path point by point, or erase the
    // area along an edge. An idle press picks as the modify tool does and
    // stays in it when it picked something. Closed paths raise
    // OperationError 1 for a point on the last one and 2 for a path that
    // cannot become an area, keeping the path.
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    // Ends the node mover's drag or rubber band. A move that leaves an area
    // using a moved node with an outline that turns back on or crosses
    // itself is taken back, cannot be redone, and raises OperationError 2.
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    // Dragging with the left button held repeats the press in the erase
    // tools, the eyedropper and the fill with a segment material; the node
    // mover and the closed path follow the pointer.
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;

    // Operation state. Any value is stored; the step, the operation's points
    // and preview and the modifying area and edge are reset.
    void startOperation(OperationMode mode);
    OperationMode getCurrentOperationMode() const { return m_operationMode; }
    // The mode the edit records compare with the modify mode when an undo or
    // redo changes the modifying area: a derived editor reports its own tool
    // while one of those runs, so that the panel follows only in the modify mode.
    virtual std::int32_t getEffectiveOperationMode() const { return m_operationMode; }
    std::int32_t getCurrentOperationStep() const { return m_operationStep; }
    const std::vector<vec2_t>& getOperationPositions() const { return m_operationPositions; }

    const boost::shared_ptr<GCyc>& getMainGraph() { return m_graphCyclic; }
    const boost::shared_ptr<GCyc>& getGraphCyclic() const { return m_graphCyclic; }
    const boost::shared_ptr<const G2D>& getGraph() const { return m_graph; }
    const sync_validators_t& getSyncValidators() const { return m_syncValidators; }

    // Background line graphs, drawn behind the areas; a graph is listed once.
    void addBackgroundGraph(const boost::shared_ptr<const G2D>& graph);
    void removeAllBackgroundGraphs();
    background_graphs_t getBackgroundGraphs() const { return m_backgroundGraphs; }
    // Two points per arch of the background graphs, first graph first.
    const std::vector<vec2_t>& getBGGLinesPositions() const;

    void setEyedropperNotifier(const eyedropper_notifier_t& notifier) { m_eyedropperNotifier = notifier; }
    eyedropper_notifier_t getEyedropperNotifier() const { return m_eyedropperNotifier; }
    void setStartModifyingCycleNotifier(const start_modifying_notifier_t& notifier)
    {
        m_startModifyingCycleNotifier = notifier;
    }
    const start_modifying_notifier_t& getStartModifyingCycleNotifier() const
    {
        return m_startModifyingCycleNotifier;
    }

    // The properties fills apply. In the modify mode with `apply`, the
    // modifying area or edge takes them as one undo step. Equal properties
    // change nothing and notify nobody.
    void setCurrentCycleProperties(const cycle_data_t& data, bool apply);
    const cycle_data_t& getCurrentCycleProperties() const { return m_currentCycleProperties; }
    // Takes data as the current properties without recording anything; the
    // graph-change notifiers run when they changed. Used by the records.
    void refreshCurrentCycleProperties(const cycle_data_t& data);

    // Each call is one undo step; an empty list does nothing.
    void setCyclesProperties(const std::list<cycle_t*>& cycles, const cycle_data_t& data);
    // Only the values the map holds change; every other field stays the area's own.
    void setCyclesProperties(const std::list<cycle_t*>& cycles, const parameter_map_t& parameters);
    void setArchesProperties(const std::list<arch_t*>& arches, const cycle_data_t& data);
    // An arch without data of its own has nothing to update and is skipped.
    void setArchesProperties(const std::list<arch_t*>& arches, const parameter_map_t& parameters);

    cycle_t* getModifyingCycle() const { return m_modifyingCycle; }
    // Stores the pointer only: no notifier, no record.
    void setModifyingCycle(cycle_t* cycle) { m_modifyingCycle = cycle; }
    arch_t* getModifyingArch() const { return m_modifyingArch; }
    // Stores the pointer only, like setModifyingCycle.
    void setModifyingArch(arch_t* arch) { m_modifyingArch = arch; }

    // The region whose own arch list holds this very arch, or null.
    cycle_t* getArchCycle(const arch_t* arch) const;
    double getArchThickness(const arch_t* arch) const { return m_renderingData.getArchThickness(arch); }

    void generateCycleRenderingData(const cycle_t* cycle) const { m_renderingData.generateCycleData(cycle); }
    void generateArchRenderingData(const arch_t* arch) const { m_renderingData.generateArchData(arch); }
    // The drawing data is rebuilt lazily by its readers, hence mutable access.
    construction_data_t& getConstructionRenderingDataManager() const { return m_constructionRenderingData; }
    rendering_data_t& getRenderingDataManager() const { return m_renderingData; }

    const std::vector<vec2_t>& getSelectedNodesPositions() const { return m_moveNodes.getSelectedNodesPositions(); }
    move_nodes_t& getNodeMover() { return m_moveNodes; }

    // Filling (Graph2DCyclicGUIManagerFillImpl.h).
    //
    // The region of the lines around `point` as a new area with `data`,
    // replacing the areas it covers, without undo and without telling the
    // groups validator or carrying edge materials over: for the merge and
    // import steps. The new area goes to `newCycle` when given.
    bool floodFill(const vec2_t& point, const cycle_data_t& data, cycle_t** newCycle = nullptr);
    // The segment material of the current properties onto the edge under the
    // pointer (z: the picked height), or, with `extend` and an edge on the
    // border, onto its connected border chain of equal or no material. One
    // undo step; false when nothing was picked or nothing would change.
    bool fillArches(const vec3_t& position, double tolerance, bool extend);
    // The erase callback of the user's fill: records the areas about to be
    // replaced (each followed by its holes) in one erase record appended to
    // `batch`, saves copies of their arches for refillArches, tells the
    // groups validator and drops their drawing data. Works in ascending
    // unique-id order, the order in which the fill erases them.
    void fillAreasErasedCyclesCallback(cycle_set_t& erased, const boost::shared_ptr<cyclic_result_t>& batch,
                                       std::vector<segment_t>& savedArches);
    // Gives each arch of `newCycle` the edge material of the first saved arch
    // lying on the same edge, unless that edge already carries one on either
    // side. With saved arches `record` is replaced by the record of the
    // change; without, it is left as it is.
    void refillArches(const std::vector<segment_t>& savedArches, cycle_t* newCycle,
                      boost::shared_ptr<cyclic_result_t>& record);
    // A new area with the default data over the outline, existing areas left
    // as they are, as one undo step; false when checkClosedPath refuses it.
    // The outline is stored counter-clockwise whichever way it was drawn.
    bool addClosedPath(const std::vector<vec2_t>& path);
    // Whether the outline (closed by its last side) makes an area: three
    // points or more, no side of zero length, no side turning back on the one
    // before, no two sides that are not neighbours touching, and, with
    // `checkExisting`, not only edges the cyclic graph already has.
    bool checkClosedPath(const std::vector<vec2_t>& path, bool checkExisting) const;

    // Erasing (Graph2DCyclicGUIManagerGroupsImpl.h). The arches stay, so the
    // region can be filled again.
    //
    // One area and its holes as one undo step, the groups validator told.
    // Edge materials are not handed over (the erase tool does that first).
    void eraseCycle(cycle_t* cycle);
    // One area and its holes out of the graph and the drawing data; the erase
    // record is returned, not pushed, and the validator is not told.
    boost::shared_ptr<cyclic_result_t> eraseCycleUtil(cycle_t* cycle);
    // Every area; not undoable: the history is emptied, the validator not told.
    void eraseAllCycles();
    void eraseRenderingData(const cycle_t* cycle) { m_renderingData.eraseData(cycle); }
    void eraseCycleRenderingData(const cycle_t* cycle) { m_renderingData.eraseData(cycle); }
    void eraseRenderingData(const arch_t* arch) { m_renderingData.eraseData(arch); }
    void eraseArchRenderingData(const arch_t* arch) { m_renderingData.eraseData(arch); }

    // Hiding and showing the areas of a node group of the lines graph, one
    // undo step each; without a live groups validator nothing is hidden and
    // every group counts as not visible. Showing refills each hidden area
    // from its parked point, replacing what was filled there meanwhile; an
    // area whose region no longer closes is not shown again.
    bool isGroupVisible(int group) const;
    void hideGroup(int group);
    void unhideGroup(int group);

    void clearUndoStack() { m_undoStack.clear(); }
    const ci::UndoStack<record_base_t>& getUndoStack() const { return m_undoStack; }

    void notifyNewGroup(int /*group*/) {}
    void notifyGroupErased(int /*group*/) {}

    // What the node mover and its records need of their host.
    void setOperationState(OperationMode mode, std::int32_t step)
    {
        m_operationMode = mode;
        m_operationStep = step;
    }
    std::vector<vec2_t>& getMutableOperationPositions() { return m_operationPositions; }
    std::vector<vec2_t>& getMutableOperationGUIPositions() { return m_operationGUIPositions; }
    boost::shared_ptr<operation_result_t> makeOperationResult(typename operation_result_t::OperationType kind);
    void recordOperation(const boost::shared_ptr<record_base_t>& record);
    void clearNodeSelection(bool notify) { m_moveNodes.clear(notify); }
    void addNodesToSelection(const std::vector<node_t*>& nodes) { m_moveNodes.insert(nodes.begin(), nodes.end()); }
    boost::shared_ptr<ConstructionAxes<double>> getConstructionAxes() const { return {}; }

    // A new cyclic record on this editor's graph.
    boost::shared_ptr<cyclic_result_t> makeCyclicResult(typename cyclic_result_t::OperationType kind);

private:
    // The press of the fill mode; the user's fill with the current properties.
    bool pressFill(const vec3_t& position, double tolerance);
    bool fillWithCurrentProperties(const vec2_t& point);
    void resetOperation(OperationMode mode);
    // The tools' presses (Graph2DCyclicGUIManagerInputImpl.h).
    bool pressGroupHandle(const vec3_t& position, double tolerance);
    bool pressErase(const vec3_t& position, double tolerance);
    bool pressModify(const vec3_t& position, double tolerance);
    bool pressEyedropper(const vec3_t& position, double tolerance);
    bool pressIdle(const vec3_t& position, double tolerance);
    bool pressClosedPath(const vec3_t& position, double tolerance);
    bool pressEraseByArch(const vec3_t& position, double tolerance);
    // The first arch with data in the square of half-side `tolerance`.
    arch_t* pickArch(const vec3_t& position, double tolerance) const;
    // The first top-level area meeting the square of half-side `radius`
    // whose thickness reaches the picked height.
    cycle_t* pickArea(const vec3_t& position, double radius, double tolerance) const;
    // Takes back the node move `move` when an area using its nodes no longer
    // has a sound outline.
    void checkMovedAreas(const operation_result_t& move);
    void recordArches(const std::list<arch_t*>& arches, const cycle_data_t* data,
                      const parameter_map_t* parameters);
    // The first validator, while it exists.
    boost::shared_ptr<sync_validator_t> getSyncValidator() const;

    boost::shared_ptr<const G2D> m_graph;
    boost::shared_ptr<GCyc> m_graphCyclic;
    sync_validators_t m_syncValidators;
    background_graphs_t m_backgroundGraphs;
    OperationMode m_operationMode = OperationIdle;
    std::int32_t m_operationStep = 0;
    std::vector<vec2_t> m_operationPositions;
    std::vector<vec2_t> m_operationGUIPositions;
    cycle_t* m_modifyingCycle = nullptr;
    arch_t* m_modifyingArch = nullptr;
    ci::UndoStack<record_base_t> m_undoStack;
    mutable construction_data_t m_constructionRenderingData;
    mutable rendering_data_t m_renderingData;
    mutable std::vector<vec2_t> m_backgroundLinesPositions;
    mutable bool m_backgroundLinesDirty = true;
    eyedropper_notifier_t m_eyedropperNotifier;
    start_modifying_notifier_t m_startModifyingCycleNotifier;
    cycle_data_t m_currentCycleProperties;
    move_nodes_t m_moveNodes;
};

} // namespace ci::geometry
