#pragma once

// The editor of a 3D project's section stack. Every edit of the stack goes
// through it, so that it can be undone (whole-stack copies) and so that the
// graph extrusion step and the drawn stack are invalidated; it keeps the
// current section, snaps the mouse to the drawn model, and moves the current
// section inside its own plane when the user drags it in the 3D view (which
// changes the section's "s_tx" and "s_ty").
//
// The "3D Structure" panel drives the edits; the extrusion bridge installs the
// two operation callbacks and forwards undo and redo; the canvas sends the
// mouse events. The 3D section element editor derives from it.
//
// GUI thread only. Built into lib_gui_manager.

#include "Graph2DGUIManagerBaseInst.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"

#include "parameter/ParameterMap.h"
#include "undo_stack/CopyUndoStack.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class AlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace ci::geometry
{

class GraphExtrusionInput;

class GraphExtrusionGUIManager : public Graph2DGUIManagerBase<double>
{
public:
    // 0 none, 1 move the current section.
    enum OperationMode : int
    {
        OperationNone = 0,
        OperationMoveSection = 1,
    };

    using undo_stack_t = ci::CopyUndoStack<GraphExtrusionInput>;
    using OperationCallback = boost::function<void()>;
    using Graph2DGUIManagerBase<double>::computeSnappedPosition;
    using Graph2DGUIManagerBase<double>::applyAxisMode;

    // Edits `input`, the stack of the graph extrusion step `validator`; keeps
    // at most `undoDepth` snapshots (no limit below 1).
    GraphExtrusionGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                             const boost::shared_ptr<GraphExtrusionInput>& input,
                             const boost::shared_ptr<ci::AlgorithmValidator>& validator, int undoDepth);
    ~GraphExtrusionGUIManager();

    // Ends the operation, all move axes on, a new history of one snapshot, no
    // current section; the stack itself stays.
    void clear() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    void stopOperations() override;
    void invalidateRenderingData() const override;
    void invalidateUI() override;
    const void* getSelection() const override;
    const std::vector<vec2_t>& getOperationGUIPositions() const override;
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho,
                                bool* perpendicular) const override;
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;

    // Snaps a 3D position to a drawn vertex (when `vertices`) or else a drawn
    // triangle side (when `lines`) within the tolerance; both outputs start
    // as the position.
    virtual bool computeSnappedPosition(const vec3_t& position, double tolerance, bool vertices, bool lines,
                                        vec3_t& snapped, vec3_t& marker) const;

    // Stack edits: each forwards to the stack and then records a snapshot and
    // invalidates the step and the drawing.
    void setGraphParams(int section, const ci::ParameterMap& map);
    void setStartTransformationParams(int section, const ci::ParameterMap& map);
    void setEndTransformationParams(int section, const ci::ParameterMap& map);
    void insertGraphID(int graphID, int position);
    void removeGraphID(int section);
    void setGraphID(int graphID, int section);
    void swapGraphIDs(int a, int b);
    // Removes several sections as one step (duplicates collapse; indices
    // outside the stack are ignored).
    void removeGraphIDs(const std::vector<int>& sections);
    // Commits a change the caller made to the stack directly.
    void extrusionInputModified();
    // A new history of one snapshot of the present stack (after the step
    // renumbered its graph ids, old snapshots would name other sections).
    void clearUndoStack();

    // An index outside the stack makes no section current.
    void setCurrentSection(int section);
    int getCurrentSection() const { return m_iCurrentSection; }

    // Sets the mode with step 0; stopOperations returns to mode 0.
    void startOperation(int mode);
    int getOperationMode() const { return m_iOperationMode; }
    int getOperationStep() const { return m_iOperationStep; }
    // The corrected shift of the move in progress: the canvas draws the
    // current section displaced by it.
    const vec3_t& getPendingOffset() const { return m_shift; }

    void setAxisX(bool on) { m_bAxisX = on; }
    void setAxisY(bool on) { m_bAxisY = on; }
    void setAxisZ(bool on) { m_bAxisZ = on; }
    bool getAxisX() const { return m_bAxisX; }
    bool getAxisY() const { return m_bAxisY; }
    bool getAxisZ() const { return m_bAxisZ; }
    // Zeroes each component whose axis is off.
    void applyAxesToShift(vec3_t& shift) const;

    // A section map is attached unless "detached" is true; "absolute" is
    // false when absent.
    static bool attached(const ci::ParameterMap& map);
    static bool absolute(const ci::ParameterMap& map);

    // Called when a move begins and when it has been stored; empty ones are
    // skipped.
    void setOperationStartedCallback(const OperationCallback& callback) { m_operationStarted = callback; }
    void setOperationFinishedCallback(const OperationCallback& callback) { m_operationFinished = callback; }
    const OperationCallback& getOperationStartedCallback() const { return m_operationStarted; }
    const OperationCallback& getOperationFinishedCallback() const { return m_operationFinished; }

    boost::shared_ptr<const GraphExtrusionRenderingDataManager> getRenderingDataManager() const
    {
        return m_renderingData;
    }
    const boost::shared_ptr<GraphExtrusionInput>& getGraphExtrusionInput() const { return m_input; }
    const boost::shared_ptr<ci::AlgorithmValidator>& getValidator() const { return m_validator; }
    const undo_stack_t& getUndoStack() const { return *m_undoStack; }

protected:
    void commit();
    void notifyOperationStarted() const;
    void notifyOperationFinished() const;
    // The shift corrected by the axes and the section's plane; unchanged
    // without a current section or its bottom-face matrix.
    vec3_t correctShift(const vec3_t& shift) const;
    // The bottom-face matrix of the current section as last generated.
    bool currentBottomMatrix(ci::math::matrix4x4<double>& matrix) const;

    boost::shared_ptr<GraphExtrusionInput> m_input;
    boost::shared_ptr<ci::AlgorithmValidator> m_validator;
    boost::shared_ptr<GraphExtrusionRenderingDataManager> m_renderingData;
    // The stack editor's modes, or the derived editor's own.
    int m_iOperationMode = OperationNone;
    int m_iOperationStep = 0;
    vec3_t m_startPosition;
    vec3_t m_shift;
    std::vector<vec2_t> m_operationPositions;
    boost::shared_ptr<undo_stack_t> m_undoStack;
    bool m_bAxisX = true;
    bool m_bAxisY = true;
    bool m_bAxisZ = true;
    int m_iCurrentSection = -1;
    OperationCallback m_operationStarted;
    OperationCallback m_operationFinished;

private:
    void restartHistory();
};

} // namespace ci::geometry
