#pragma once

// The editor of the Boundary tab in 3D: it puts boundary conditions on the
// triangles of the 3D boundary mesh, editing in place the mesh that the
// boundary copy step owns, so that the assignment survives re-extrusion. The
// user picks a condition in the boundary list (the current id) and clicks
// faces in the canvas: one face (mode 1), the strip of edge-connected faces
// that shared the clicked face's condition (mode 2), the smooth surface
// around it (a double click in mode 1); the eyedropper (mode 3) reports the
// clicked face's condition. "Expand" gives unassigned patches the condition of
// an assigned neighbour and "clear" unassigns every face.
//
// Faces are found by picking colours, not by position: the canvas draws the
// rendering data's picking layer, reads the ids under the cursor, hands them
// over with setPickedTriangleIDs and then sends the press. Only faces that
// pass the boundary-triangle test (isTriangleBoundary) ever get an id from
// these operations; clearing, removing and swapping conditions go over every
// face.
//
// Undo: a snapshot of the faces' boundary ids after every edit (the first is
// the state before the first edit); nothing else of the mesh changes here,
// and the history restarts whenever the mesh is replaced (invalidateUI), a
// condition is removed or two are swapped, since older snapshots then name
// other faces or other conditions.
//
// Threads: GUI thread, except invalidateUI, which the boundary copy step calls
// as its validation notifier on the task thread that validates it. That is
// safe only because the canvas neither draws the project nor passes editor
// events while a task runs.

#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph_extrusion/gui_manager/BoundaryGraphExtrusionRenderingDataManager.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "undo_stack/CopyUndoStack.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

class BoundaryGraphExtrusionGUIManager : public Graph2DBoundaryGUIManagerBase<double>
{
public:
    using base_t = Graph2DBoundaryGUIManagerBase<double>;
    using Mesh = ci::heat_conduction_3d::BoundaryMesh;
    using rendering_data_t = BoundaryGraphExtrusionRenderingDataManager;
    // The boundary id of every mesh triangle, in triangle order.
    using snapshot_t = std::vector<int>;
    using undo_stack_t = ci::CopyUndoStack<snapshot_t>;

    // The mesh is the boundary copy step's (never null: std::invalid_argument).
    // The 3D editor generator passes undo depth 40.
    BoundaryGraphExtrusionGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     const boost::shared_ptr<Mesh>& mesh,
                                     const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
                                     const ParameterMap& defaultBoundary,
                                     const DescriptorList& boundaryDescriptors,
                                     const DescriptorList& couplingDescriptors,
                                     const DescriptorList& groupingDescriptors, int undoDepth);
    ~BoundaryGraphExtrusionGUIManager() = default;

    // --- the editor interface ---

    // Idle, history restarted from the present mesh, no picks, morphology reset.
    void clear() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override { return m_undoStack->canUndo(); }
    bool canRedo() const override { return m_undoStack->canRedo(); }
    void stopOperations() override { startOperation(OperationNone); }
    void invalidateRenderingData() const override { m_renderingData->invalidate(); }
    // The boundary copy step replaced the mesh's content: the drawing is
    // rebuilt on the next read, the morphology recomputed on the next
    // question and the history restarted from the new mesh. Runs on the task
    // thread of that step (see the header comment).
    void invalidateUI() override;
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_operationGUIPositions; }
    // No snapping: faces are picked by colour.
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double, double, bool, bool,
                                bool, bool, bool, bool*) const override
    {
        return false;
    }
    // The position and tolerance are not used: the picked ids name the faces.
    // Mode 1 assigns the picked faces, mode 2 the strip of the first; mode 3
    // reports the first picked face's condition to the eyedropper notifier
    // (-1 for an unassigned face) and returns false. True when the mesh changed.
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    // Mode 1: the smooth surface around the first picked face.
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;

    // --- the boundary editors' slots ---

    // After removeBoundary renumbered the list: faces of the removed id take
    // the id before it (none for 0), later ids move down by one. The history
    // restarts: its snapshots name ids that now mean other conditions.
    void removeBoundaryOnGeometry(int id) override;
    // Every face unassigned, as one undo step.
    void clearAssignedBoundaries() override;
    // Replaces the condition's map; its faces are redrawn in its colour.
    void setBoundary(int id, const ParameterMap& map) override;
    // Exchanges ids a and b on every face; the history restarts.
    void swapBoundariesIDOnGeometry(int a, int b) override;
    // Stores the mode (step 0) and forgets the picked ids.
    void startOperation(OperationMode mode) override;
    // Every unassigned patch of edge-connected faces takes the id of the last
    // assigned neighbour met in breadth-first order; a patch without one stays
    // unassigned. One undo step when `pushUndo`; always true.
    bool expandBoundaries(bool pushUndo) override;
    // The first volume material, in volume order, that passes checkMaterial.
    bool findMaterial(const std::wstring& family, const std::wstring& kind, Material& out) const override;

    // --- assignment ---

    // The picking ids read under the cursor; negative ids are dropped.
    void setPickedTriangleIDs(const std::vector<int>& ids);
    const std::vector<unsigned int>& getPickedTriangleIDs() const { return m_pickedTriangleIDs; }
    // The mesh triangle a picking id names through the last generation of
    // the rendering data; -1 when it does not resolve.
    int resolvePickedTriangle(unsigned int pickingId) const;
    // Gives condition `id` (0 to n - 1, else false) to every picked face that
    // takes conditions and does not carry it yet. True when a face changed.
    bool assignBoundary(int id, bool pushUndo);
    // Breadth-first fill over edge neighbours from the first picked face:
    // without `coplanar` over the faces that carried the seed's id, with it
    // over faces whose normals are within acos(0.95) of their neighbour's,
    // stopping at faces that carry id already. The seed is always processed.
    // True when a face changed.
    bool assignBoundaryStrip(int id, bool pushUndo, bool coplanar);
    // The history restarts from the present mesh.
    void clearUndoStack();
    // Always -1: faces are found by picking colours.
    int findTriangle(const vec3_t& point, double tolerance, int id) const;

    const boost::shared_ptr<Mesh>& getMesh() const { return m_mesh; }
    // The canvas draws from it; it generates lazily.
    boost::shared_ptr<const rendering_data_t> getBoundaryRenderingDataManager() const
    {
        return m_renderingData;
    }
    const undo_stack_t& getUndoStack() const { return *m_undoStack; }

private:
    bool validBoundaryID(int id) const { return id >= 0 && id < getNumBoundaries(); }
    bool takesConditions(int triangle) const;
    // Sets the triangle's id and tells the morphology (after the change, as
    // it reads the neighbours' present ids).
    void changeTriangle(int triangle, int id);
    void pushSnapshot();
    snapshot_t currentIDs() const;
    // Copies a snapshot into the mesh; false when it does not fit the mesh.
    bool restore(const snapshot_t& snapshot);

    boost::shared_ptr<Mesh> m_mesh;
    boost::shared_ptr<rendering_data_t> m_renderingData;
    boost::shared_ptr<undo_stack_t> m_undoStack;
    std::vector<unsigned int> m_pickedTriangleIDs;
    // Always empty: this editor draws no guides.
    std::vector<vec2_t> m_operationGUIPositions;
};

} // namespace ci::geometry
