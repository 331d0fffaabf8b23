#pragma once

// The editor of the Elements tab: the cyclic editor over the lines graph and
// the elements graph, extended with the section elements, the reference
// lines along which the program reports heat flows, U and psi values,
// temperature profiles and Glaser results.
//
// The user draws an element with two points (or across a stroke, with the
// add selection mode), drags one of its handles to move or reshape it, and
// clicks it to edit its options or to remove it. Every change is one undo
// step on the cyclic editor's stack. While no element tool runs, presses go
// to the cyclic editor first, so closed paths, node moves and erasing along
// an edge keep working; a press it does not take can pick an element or
// start a new one.
//
// The elements live in the elements graph's own parameter map under
// "section_elements", so they are saved, loaded and copied with the graph.
//
// The editor must be owned by a boost::shared_ptr: its records hold it
// weakly.
//
// Member definitions are in Graph2DElementsGUIManagerImpl.h (state, the
// element list, picking, parameter edits, snapping) and
// Graph2DElementsGUIManagerInputImpl.h (mouse handling); the instance over
// the elements graph lives in lib_gui_manager
// (Graph2DElementsGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsOperationResult.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace ci::geometry
{

template <class G2D, class GCyc> class Graph2DElementsGUIManager : public Graph2DCyclicGUIManager<G2D, GCyc>
{
public:
    using cyclic_t = Graph2DCyclicGUIManager<G2D, GCyc>;
    using typename cyclic_t::record_base_t;
    using typename cyclic_t::vec2_t;
    using typename cyclic_t::vec3_t;
    using section_element_t = ci::heat_conduction_2d::SectionElement;
    using section_element_ptr_t = ci::heat_conduction_2d::SectionElementPtr;
    using section_element_list_t = ci::heat_conduction_2d::SectionElementList;
    using elements_result_t = Graph2DElementsOperationResult<GCyc, Graph2DElementsGUIManager>;

    // The cyclic tools keep their values; 10 and above are the element tools.
    enum OperationMode : std::int32_t
    {
        OperationIdle = cyclic_t::OperationIdle,
        OperationFill = cyclic_t::OperationFill,
        OperationErase = cyclic_t::OperationErase,
        OperationEraseArchData = cyclic_t::OperationEraseArchData,
        OperationModify = cyclic_t::OperationModify,
        OperationEyedropper = cyclic_t::OperationEyedropper,
        OperationMoveNodes = cyclic_t::OperationMoveNodes,
        OperationDragNodes = cyclic_t::OperationDragNodes,
        OperationClosedPath = cyclic_t::OperationClosedPath,
        OperationEraseByArch = cyclic_t::OperationEraseByArch,
        OperationCyclic = 10,               // no element tool: events go to the cyclic editor first
        OperationNewSectionElement = 11,    // two points make a new element
        OperationRemoveSectionElement = 12, // a click removes the element under the pointer
        OperationMoveSectionElement = 13,   // press on a handle, drag, release
        OperationModifySectionElement = 14, // a click edits the element's options
    };

    // What a pick found: the point of the element it stands for, and what
    // dragging it does on release.
    enum Handle : std::int32_t
    {
        HandleNone = -1,  // the whole element, through its on-screen label: no drag
        HandleCenter = 0, // the element is translated
        HandleV1 = 1,     // start point of a length
        HandleV2 = 2,     // end point of a length
        HandleV3 = 3,     // first width corner
        HandleV4 = 4,     // second width corner
        HandleLength = 5, // moves the lengths across the width
        HandleWidth = 6,  // moves the width along the length
    };

    // Gets a copy of an element's options to edit and whether the element is
    // new; true accepts the edited map.
    using modify_element_callback_t = boost::function<bool(ci::ParameterMap&, bool)>;
    using modified_element_callback_t = boost::function<void(const section_element_ptr_t&)>;
    using operation_started_callback_t = boost::function<void(OperationMode)>;

    // No groups validator: the elements graph's regions are not bound to
    // node groups.
    Graph2DElementsGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                              const boost::shared_ptr<const G2D>& linesGraph,
                              const boost::shared_ptr<GCyc>& graph, int undoDepth);
    ~Graph2DElementsGUIManager() = default;

    // Editor interface. clear, undo, redo and their queries, the drawing data,
    // the single selection, the right button and Delete (never handled) are
    // the cyclic editor's; clear leaves the element tool, the hint, the
    // callbacks and the switches as they are.
    void stopOperations() override;
    using cyclic_t::getSelection;
    // Anchors the snap on the point the running element operation measures
    // from; the remove and modify tools, and the move tool before a handle
    // is held, do not snap.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho,
                                bool* perpendicular) const override;
    using cyclic_t::computeSnappedPosition;
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;
    // Drawing and dragging elements read the free and the dominant-axis
    // modes the other way round: by default they keep to the axes and the
    // diagonal, and the key that constrains other editors frees them.
    bool applyAxisMode(vec2_t& displacement) const override;
    using cyclic_t::applyAxisMode;

    void enableSectionElements(bool enable) { m_bSectionElements = enable; }
    bool sectionElementsEnabled() const { return m_bSectionElements; }
    void enableSectionElementsAutoAdd(bool enable) { m_bSectionElementsAutoAdd = enable; }
    bool sectionElementsAutoAddEnabled() const { return m_bSectionElementsAutoAdd; }
    void setModifyElementCallback(const modify_element_callback_t& callback)
    {
        m_modifyElementCallback = callback;
    }
    void setModifiedElementCallback(const modified_element_callback_t& callback)
    {
        m_modifiedElementCallback = callback;
    }
    void setOperationStartedCallback(const operation_started_callback_t& callback)
    {
        m_operationStartedCallback = callback;
    }
    // The element whose on-screen label is under the click (-1: none); the
    // canvas sets it before it forwards a press or a double click.
    void setSelectionHint(int element) { m_iSelectionHint = element; }
    int getSelectionHint() const { return m_iSelectionHint; }

    // A cyclic tool (9 or lower) starts in the cyclic editor and ends any
    // element tool; an element tool other than the running one drops the
    // cyclic operation. Nothing is recorded and no callback is called.
    void startOperation(OperationMode mode);
    // The element tool, or the cyclic tool while no element tool runs.
    OperationMode getCurrentOperationMode() const;
    OperationMode getElementsOperationMode() const { return m_iElementsOperationMode; }
    std::int32_t getEffectiveOperationMode() const override { return getCurrentOperationMode(); }
    bool canModifyNodes() const;

    // The live list in the elements graph's parameter map; a missing entry,
    // or one of another type, is replaced by an empty list first.
    section_element_list_t& getSectionElements() const;
    section_element_list_t& getSectionElementsInternal() { return getSectionElements(); }
    // The element, handle and length index under the pointer (see Handle);
    // the hint's element with HandleNone when no handle is within reach.
    bool getSelection(const vec3_t& position, double tolerance, int& element, int& handle, int& index) const;
    // The first element whose drawn lines (its lengths, its width) pass within reach of the
    // pointer, anywhere along them; -1 for none.
    int elementAlong(const vec3_t& position, double tolerance) const;
    int getSelectedElement() const { return m_iSelectedElement; }
    int getSelectedHandle() const { return m_iSelectedHandle; }
    int getSelectedHandleIndex() const { return m_iSelectedHandleIndex; }

    // List edits without record or notification (the records' own).
    void addSectionElement(const section_element_ptr_t& element);
    // The first entry holding this very object; nothing when absent.
    void removeSectionElement(const section_element_ptr_t& element);
    // Copies value into the listed object; nothing when it is not listed.
    void updateSectionElement(const section_element_ptr_t& element, const section_element_t& value);
    // The element the two operation points of the new-element tool make,
    // after the user accepted its options; one undo step.
    void addSectionElement();
    // An element made by a program (script, importer): one undo step, no
    // callback, no notification. A second length is made when secondStart
    // and secondEnd differ; a width not above 2^-52 becomes half the length.
    // The given options are written over the defaults.
    section_element_ptr_t addSectionElement(const vec2_t& start, const vec2_t& end, double lengthOffset,
                                            double width, double widthOffset,
                                            const ci::ParameterMap& parameters, const vec2_t& secondStart,
                                            const vec2_t& secondEnd);
    // The user edits the element's options through the modify-element
    // callback; true when accepted (a step when `record`). Without a
    // callback nothing can be confirmed: false, nothing changed.
    bool modifySectionElement(const section_element_ptr_t& element, bool record, bool isNew);
    // Edits the element under the pointer (at a handle, through its label's
    // hint, or anywhere along its lines); the modified-element callback is
    // told also when the user refused. False when nothing was picked.
    bool modifySectionElement(const vec3_t& position, double tolerance);

    // Whether the elements group is set to the insulation-panel evaluation.
    bool using10077InsulationPanel() const;
    // In that evaluation, whether an element subtracts a psi value (after a
    // simulation the application then warns that this is probably not meant).
    bool nonZeroPsiAnd10077InsulationPanel() const;

private:
    boost::shared_ptr<elements_result_t> makeElementsResult(typename elements_result_t::OperationType kind);
    // The cyclic editor's reset with the element tool `mode`.
    void resetElementOperation(OperationMode mode);
    void notifyOperationStarted(OperationMode mode) const;
    // The picked element, or null when the pick lies outside the list.
    section_element_ptr_t selectedElement() const;
    bool pressRemove(const vec3_t& position, double tolerance);
    bool pressElement(const vec3_t& position, double tolerance);
    bool releaseNewElement(const vec3_t& position, double tolerance);
    bool releaseMove(const vec3_t& position);

    OperationMode m_iElementsOperationMode = OperationCyclic;
    int m_iSelectedElement = -1;
    int m_iSelectedHandle = HandleNone;
    int m_iSelectedHandleIndex = -1;
    int m_iSelectionHint = -1;
    modify_element_callback_t m_modifyElementCallback;
    modified_element_callback_t m_modifiedElementCallback;
    operation_started_callback_t m_operationStartedCallback;
    bool m_bSectionElements = true;
    bool m_bSectionElementsAutoAdd = true;
};

} // namespace ci::geometry
