#pragma once

// The editor of the Boundary tab: it writes boundary condition ids into the
// arches of a section's boundary graph. The user picks a condition in the
// boundary list (the current id) and clicks edges of the section: a single
// arch, the strip of boundary arches connected to it, or (double click) the
// straight run through it; "expand" gives unassigned strips the condition of
// an assigned neighbour and "clear" unassigns every arch. Scripts and the
// thermal-bridge generator assign through the same operations.
//
// Only boundary arches take a condition (isExposedBoundaryArch: one
// conducting region along the arch, any other a transparent region whose own
// arch it is); every pick and every collection goes through that test.
// Clearing and removing a condition go over every arch.
//
// Each change of ids is one edit record on the undo stack (unless the caller
// asks for no recording), keeps the boundary morphology up to date arch by
// arch, refreshes the changed arches' drawing and ends with
// notifyGeometryChange. Undo and redo reset the morphology (it is recomputed
// on the next question) and notify as well.
//
// The editor must be owned by a boost::shared_ptr: its records hold it
// weakly, and an operation of an editor that is not so owned raises
// boost::bad_weak_ptr before any arch changes.
//
// Member definitions are in Graph2DBoundaryGUIManagerImpl.h; the instance
// over the boundary graph lives in lib_gui_manager
// (Graph2DBoundaryGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/BoundaryRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryOperationResult.h"
#include "undo_stack/UndoStack.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::geometry
{

class Graph2DAlgorithmValidator;

template <class G>
class Graph2DBoundaryGUIManager : public Graph2DBoundaryGUIManagerBase<double>,
                                  public boost::enable_shared_from_this<Graph2DBoundaryGUIManager<G>>
{
public:
    using base_t = Graph2DBoundaryGUIManagerBase<double>;
    using graph_t = G;
    using arch_t = typename G::Arch;
    using cycle_t = typename G::Cycle;
    using arch_list_t = typename G::arch_list_t;
    using record_base_t = Graph2DOperationResultBase<G>;
    using boundary_result_t = Graph2DBoundaryOperationResult<G, Graph2DBoundaryGUIManager>;
    using rendering_data_t = BoundaryRenderingDataManager<G>;

    // The graph is the one the graph validator holds (a boundary graph, or
    // std::invalid_argument). Interactive editors get undo depth 40; those of
    // the importers and the thermal-bridge generator 20.
    Graph2DBoundaryGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                              const boost::shared_ptr<Graph2DAlgorithmValidator>& graphValidator,
                              const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
                              const ParameterMap& defaultBoundary, const DescriptorList& boundaryDescriptors,
                              const DescriptorList& couplingDescriptors,
                              const DescriptorList& groupingDescriptors, int undoDepth);
    ~Graph2DBoundaryGUIManager() = default;

    // --- the editor interface ---

    // Idle, no history, drawing data emptied, morphology reset.
    void clear() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override { return m_undoStack.canUndo(); }
    bool canRedo() const override { return m_undoStack.canRedo(); }
    void invalidateRenderingData() const override { m_renderingData.invalidate(); }
    // The boundary graph was rebuilt: the drawing is rebuilt on the next
    // read, the morphology recomputed, the history of the old graph dropped.
    void invalidateUI() override;
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_operationGUIPositions; }
    // Snaps onto the boundary graph (nodes, lines, crossings, the grid); the
    // marker keeps the pointer position the canvas put in it.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho,
                                bool* perpendicular) const override;
    // Mode 1 assigns the picked arch, mode 2 its strip, mode 3 reports the
    // picked arch's condition to the eyedropper notifier (and returns false).
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    // Mode 1: the straight run through the picked arch.
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    // Mode 1 with the left button held paints arch by arch, as presses.
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;

    // --- the boundary editors' slots ---

    // After removeBoundary renumbered the list: arches of the removed id take
    // the id before it (none for 0), later ids move down by one. The history
    // is emptied: its records name ids that now mean other conditions.
    void removeBoundaryOnGeometry(int id) override;
    // Unassigns every arch as one undo step, whatever its kind; nothing (and
    // no notification) on a graph without arches.
    void clearAssignedBoundaries() override;
    // Replaces the condition's map, then redraws its arches in its colour.
    void setBoundary(int id, const ParameterMap& map) override;
    // Exchanges ids a and b on every arch; the history is brought along, so
    // that undo and redo go on naming the same conditions.
    void swapBoundariesIDOnGeometry(int a, int b) override;
    void startOperation(OperationMode mode) override;
    // Every unassigned strip of boundary arches that touches an assigned arch
    // at a node takes the id of the first such arch in arch-table order;
    // arches assigned by the call do not spread further. One undo step (also
    // when nothing changed) when `record`; always true.
    bool expandBoundaries(bool record) override;
    // The first region material, in region order, that passes checkMaterial.
    bool findMaterial(const std::wstring& family, const std::wstring& kind, Material& out) const override;

    // --- assignment ---

    // The boundary arch the pick square around p (half-side t) reaches: the
    // first, in the graph's order, whose id differs from `id`, else the first
    // whatever its id; null when none. No distance is compared.
    arch_t* findArch(const vec2_t& p, double t, int id) const;
    // Give the condition `id` (0 to n - 1, else false) to the picked arch.
    // False, with nothing changed, when no boundary arch is picked or the
    // picked one already carries id. Without `record` the change is not
    // undoable.
    bool assignBoundary(const vec2_t& p, double t, int id, bool record);
    // The same for the picked arch's strip (the boundary arches connected to
    // it that carry its id or none). True whenever an arch is picked; the
    // record then lists every arch of the strip, also those that carried id.
    bool assignBoundaryStrip(const vec2_t& p, double t, int id, bool record);
    // The same for the straight run through the picked arch.
    bool assignCoplanarBoundary(const vec2_t& p, double t, int id, bool record);

    const boost::shared_ptr<G>& getMainGraph() const { return m_graph; }
    const boost::shared_ptr<G>& getGraph() const { return m_graph; }
    const boost::shared_ptr<Graph2DAlgorithmValidator>& getGraphValidator() const { return m_graphValidator; }

    // --- drawing ---

    // The canvas draws from it; its getters rebuild lazily, hence mutable access.
    rendering_data_t& getRenderingDataManager() const { return m_renderingData; }
    void generateArchRenderingData(const arch_t* arch) const { m_renderingData.generateArchData(arch); }
    void generateCycleRenderingData(const cycle_t* cycle) const { m_renderingData.generateCycleData(cycle); }
    void eraseRenderingData(const cycle_t* cycle) { m_renderingData.eraseData(cycle); }
    // The base lists only: boundary entries are left alone.
    void eraseRenderingData(const arch_t* arch) { m_renderingData.eraseData(arch); }

    const ci::UndoStack<record_base_t>& getUndoStack() const { return m_undoStack; }

private:
    using collect_t = void (*)(G&, arch_t*, arch_list_t&);

    boost::shared_ptr<boundary_result_t> makeRecord();
    // Sets the arch's id, listing it in the record with its values before and
    // after, and tells the morphology.
    void changeArch(boundary_result_t& record, arch_t* arch, int id);
    // Refreshes the drawing of the record's arches, unless a full rebuild is
    // due anyway.
    void refreshDrawing(const std::vector<arch_t*>& arches) const;
    void finish(const boost::shared_ptr<boundary_result_t>& record, bool push);
    bool validBoundaryID(int id) const { return id >= 0 && id < getNumBoundaries(); }
    bool assignCollected(const vec2_t& p, double t, int id, bool record, collect_t collect);

    boost::shared_ptr<Graph2DAlgorithmValidator> m_graphValidator;
    boost::shared_ptr<G> m_graph;
    // Always empty: this editor has no preview.
    std::vector<vec2_t> m_operationGUIPositions;
    ci::UndoStack<record_base_t> m_undoStack;
    mutable rendering_data_t m_renderingData;
};

} // namespace ci::geometry
