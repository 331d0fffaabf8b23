#pragma once

// The mouse editor of the 3D section elements placed on the extruded model:
// linear elements (two points) and area elements (four points, in click
// order), whose psi x L and U x A the 3D results report. It draws new
// elements, moves their points or their centre, removes and modifies them,
// with undo over whole-list copies.
//
// The list is not the editor's: it is the graph extrusion step's parameter
// "section_elements", so that it is saved with the project and read by the 3D
// simulator; every change invalidates the step. The host (the 3D elements
// panel) installs the modify callback that shows the element's parameters in
// a dialog; without it new elements are dropped and edits are not applied.
//
// Derives from the section stack editor for its snapping, operation step and
// operation-started callback. GUI thread only. Built into lib_gui_manager.

#include "geometry/graph_extrusion/ElementsRenderingData.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_3d
{
class SectionElement;
}

namespace ci::geometry
{

class ElementsGraphExtrusionGUIManager : public GraphExtrusionGUIManager
{
public:
    enum OperationMode : int
    {
        OperationNone = 0,
        OperationNewLinear = 1,
        OperationNewArea = 2,
        OperationRemove = 3,
        OperationMove = 4,
        OperationModify = 5,
    };

    using element_t = ci::heat_conduction_3d::SectionElement;
    using element_ptr_t = boost::shared_ptr<element_t>;
    using element_list_t = std::vector<element_ptr_t>;
    using elements_undo_stack_t = ci::CopyUndoStack<element_list_t>;
    using modify_callback_t = boost::function<bool(element_ptr_t)>;
    using modified_callback_t = boost::function<void(element_ptr_t)>;
    using GraphExtrusionGUIManager::computeSnappedPosition;
    using GraphExtrusionGUIManager::getSelection;

    ElementsGraphExtrusionGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     const boost::shared_ptr<GraphExtrusionInput>& input,
                                     const boost::shared_ptr<ci::AlgorithmValidator>& validator,
                                     int undoDepth);
    ~ElementsGraphExtrusionGUIManager();

    void clear() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    void stopOperations() override;
    void invalidateRenderingData() const override;
    // Drops the element history without a new snapshot.
    void invalidateUI() override;
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;

    // The elements' points and centres first (no axis constraint), else the
    // drawn model; then, while a point is being placed or dragged, the offset
    // from it passes the axis mode. `snapped` is the constrained position,
    // `marker` the unconstrained one.
    bool computeSnappedPosition(const vec3_t& position, double tolerance, bool vertices, bool lines,
                                vec3_t& snapped, vec3_t& marker) const override;

    // Sets the mode with step 0 and drops the element being drawn or moved.
    void startOperation(int mode);
    void setCallbacks(const modify_callback_t& modify, const modified_callback_t& modified);
    // The element whose label lies under the mouse, -1 for none; the canvas
    // sets it before each press and double click.
    void setSelectionHint(int hint) { m_iSelectionHint = hint; }
    int getSelectionHint() const { return m_iSelectionHint; }

    // The step's list, or an empty one when the step holds none.
    const element_list_t& getSectionElements() const;
    // The step's list, created empty when absent.
    element_list_t& getSectionElementsInternal();

    // Drawing data of element i, generated on first request.
    const ElementsRenderingData& getRenderingData(int element) const;
    void clearRenderingData(int element);

    // The first point or centre within the tolerance (skipping locked
    // elements when asked), else the selection hint with point -1.
    bool getSelection(const vec3_t& position, double tolerance, bool skipLocked, int& element,
                      int& point) const;
    // Lets the user edit the element under the position (locked ones too).
    bool modifySectionElement(const vec3_t& position, double tolerance);
    // Shows the element through the modify callback; applies the dimension
    // the dialog left when accepted.
    bool modifySectionElement(const element_ptr_t& element, bool pushUndo);

    void addSectionElement();
    element_list_t cloneSectionElements() const;
    void pushUndo();
    void clearUndoStack();
    void operationPositionsToControlPoints(const std::vector<vec3_t>& positions,
                                           std::vector<vec3_t>& controlPoints) const;

    // Segments (pairs of end points) of the shape being drawn or moved.
    const std::vector<vec3_t>& getOperationGUIPositions3D() const { return m_previewLines; }
    const std::vector<vec3_t>& getOperationPositions() const { return m_operationPositions3D; }
    int getSelectedElement() const { return m_iSelectedElement; }
    int getSelectedPoint() const { return m_iSelectedPoint; }
    const elements_undo_stack_t& getElementsUndoStack() const { return *m_elementsUndoStack; }

private:
    bool pressDrawing(const vec3_t& position, double tolerance);
    bool pressMoving(const vec3_t& position, double tolerance);
    bool pressRemoving(const vec3_t& position, double tolerance);
    bool releaseDrawing(const vec3_t& position, double tolerance);
    bool releaseMoving(const vec3_t& position);
    void setClosedOutline(const std::vector<vec3_t>& points);
    void emptyOperation();
    void restoreList(const element_list_t& snapshot);
    void invalidateStep();

    element_ptr_t m_underConstruction;
    boost::shared_ptr<elements_undo_stack_t> m_elementsUndoStack;
    element_list_t m_emptyList;
    mutable std::vector<ElementsRenderingData> m_renderingDataCache;
    std::vector<vec3_t> m_operationPositions3D;
    std::vector<vec3_t> m_previewLines;
    modified_callback_t m_modified;
    modify_callback_t m_modify;
    int m_iSelectedElement = -1;
    int m_iSelectedPoint = -1;
    int m_iSelectionHint = -1;
};

} // namespace ci::geometry
