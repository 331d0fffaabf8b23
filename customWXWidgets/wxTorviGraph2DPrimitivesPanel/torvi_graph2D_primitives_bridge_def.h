/*
 * Connects the palette to the construction-lines editor: clicks start editor operations or act on
 * the selection, and the keyboard tool opens a dialog whose values become an editor call.
 * OnButtonClicked is the single entry for real clicks, for the Enter key and for clicks queued
 * when the editor itself changes operation. Keyboard entry picks a dialog from the editor's
 * current mode, step and selection, and all its dialogs end in runKeyboardDialog, which checks and
 * applies the result. setGraphManager has to run before any of this has an effect, and the bridge
 * must already be owned by a shared_ptr by then.
 */
#pragma once

// Member definitions of TorviGraph2DPrimitivesBridge; included only by the
// instantiation unit.

#include "KeyboardEntryApply.h"
#include "PrimitivesBridgeRules.h"
#include "TorviGraph2DPrimitivesBridge.h"
#include "TorviGraph2DPrimitivesPanel.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "Translation.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"
#include "parameter/Parameters.h"

#include <boost/weak_ptr.hpp>

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>

#include <utility>

namespace TorviKastelworksWidgets
{

namespace primitives_bridge_detail
{
// The bridge's mode numbers are the editor's.
template <class Editor> constexpr bool modesMatch()
{
    namespace m = primitives_bridge::mode;
    // Modes cross between the bridge and the editor as plain integers and are cast without a
    // check, so equality is proved here at compile time. A mode added to the bridge needs its own
    // term, or a mismatch would start the wrong operation unnoticed.
    return m::idle == Editor::OperationIdle && m::moveNodes == Editor::OperationMoveNodes &&
           m::dragNodes == Editor::OperationDragNodes && m::line == Editor::OperationLine &&
           m::lineStrip == Editor::OperationLineStrip && m::rectangle == Editor::OperationRectangle &&
           m::arches == Editor::OperationArches && m::removeLine == Editor::OperationRemoveLine &&
           m::cutLine == Editor::OperationCutLine &&
           m::newHorizontalAxis == Editor::OperationNewHorizontalAxis &&
           m::newVerticalAxis == Editor::OperationNewVerticalAxis &&
           m::removeAxis == Editor::OperationRemoveAxis && m::moveAxes == Editor::OperationMoveAxes;
}
} // namespace primitives_bridge_detail

template <class G, class G2>
TorviGraph2DPrimitivesBridge<G, G2>::TorviGraph2DPrimitivesBridge(
    TorviGraph2DPrimitivesPanel* primitivesPanel, boost::shared_ptr<ci::UnitsManager> unitsManager,
    boost::shared_ptr<TorviGraphicLayout> graphicLayout)
    : m_primitivesPanel(primitivesPanel), m_unitsManager(std::move(unitsManager)),
      m_graphicLayout(std::move(graphicLayout))
{
    static_assert(primitives_bridge_detail::modesMatch<editor_t>(),
                  "the bridge's operation modes differ from the editor's");
    // Button events propagate up to the palette, so binding there by id is enough. Tools the
    // palette was built without are skipped.
    for (const palette::Tool tool : primitives_bridge::bridgedTools())
        if (wxBitmapButton* button = m_primitivesPanel->toolButton(tool))
            m_primitivesPanel->Bind(wxEVT_BUTTON, &TorviGraph2DPrimitivesBridge::OnButtonClicked, this,
                                    button->GetId());
}

// The bindings stay: the palette goes with the tab, and the tab lets the
// bridge go only as it is destroyed.
template <class G, class G2> TorviGraph2DPrimitivesBridge<G, G2>::~TorviGraph2DPrimitivesBridge() = default;

template <class G, class G2>
boost::shared_ptr<typename TorviGraph2DPrimitivesBridge<G, G2>::editor_t>
TorviGraph2DPrimitivesBridge<G, G2>::linesEditor() const
{
    // The result is null both without a manager and with a manager of another type, so callers
    // need only one test.
    return boost::dynamic_pointer_cast<editor_t>(m_graphManager);
}

template <class G, class G2> int TorviGraph2DPrimitivesBridge<G, G2>::toolId(palette::Tool tool) const
{
    const wxBitmapButton* button = m_primitivesPanel->toolButton(tool);
    // The fallback is -2 because -1 is wxID_ANY, which wxWidgets treats as a match for any window.
    return button != nullptr ? button->GetId() : -2;
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::setGraphManager(boost::shared_ptr<GraphManager> manager)
{
    // A null manager is refused before anything changes, so the previous editor and its callbacks
    // stay in place.
    wxCHECK_RET(manager, "the construction-lines bridge needs an editor");
    // The argument is moved from here, so the code below has to go through linesEditor(), which
    // reads the stored manager.
    TorviGraph2DBridge<double>::setGraphManager(std::move(manager));
    const boost::shared_ptr<editor_t> editor = linesEditor();
    if (!editor)
    {
        m_primitivesPanel->setCallbacks({}, {}, {}, {});
        return;
    }
    // The editor keeps this callback while the bridge holds the editor, so a strong pointer would
    // tie the two into an ownership cycle. The weak pointer also turns a late notification into a
    // no-op once the bridge is gone. shared_from_this() is why this method cannot be called from
    // the constructor.
    const boost::weak_ptr<TorviGraph2DPrimitivesBridge> self = this->shared_from_this();
    editor->setOperationStartedCallback(
        [self](typename editor_t::OperationMode mode)
        {
            if (const auto bridge = self.lock())
                bridge->operationStartedByManager(mode);
        });
    // Each lambda owns a share of the editor, so the palette keeps it alive until other callbacks
    // are set.
    m_primitivesPanel->setCallbacks(
        [editor] { return editor->canModifyNodes(); }, [editor] { return editor->canGroup(); },
        [editor] { return editor->canUngroup(); }, [editor] { return editor->canModifyConstructionAxes(); });
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::undo()
{
    if (m_graphManager)
        m_graphManager->undo();
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::redo()
{
    if (m_graphManager)
        m_graphManager->redo();
}

template <class G, class G2> bool TorviGraph2DPrimitivesBridge<G, G2>::canUndo() const
{
    // These queries and undo() and redo() use the base manager without the cast, so they also work
    // when the manager is not a lines editor. Without a manager the answer is false.
    return m_graphManager && m_graphManager->canUndo();
}

template <class G, class G2> bool TorviGraph2DPrimitivesBridge<G, G2>::canRedo() const
{
    return m_graphManager && m_graphManager->canRedo();
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::OnButtonClicked(wxCommandEvent& event)
{
    using primitives_bridge::Action;
    // Skipping first lets the other handlers of the same click run too, whichever return is taken
    // below.
    event.Skip();
    const boost::shared_ptr<editor_t> editor = linesEditor();
    if (!editor)
        return;
    for (const palette::Tool tool : primitives_bridge::bridgedTools())
    {
        // A tool the palette lacks matches no click.
        if (m_primitivesPanel->toolButton(tool) == nullptr || event.GetId() != toolId(tool))
            continue;
        // The current mode takes part in the choice, so the action of a button can depend on the
        // operation already running. The mode is read before any operation is started.
        const primitives_bridge::ToolAction action =
            primitives_bridge::toolAction(tool, editor->getCurrentOperationMode());
        switch (action.action)
        {
        case Action::startOperation:
            editor->startOperation(static_cast<typename editor_t::OperationMode>(action.mode));
            break;
        case Action::layers:
            placeLayers(*editor);
            break;
        case Action::offset:
            offsetSelection(*editor);
            break;
        case Action::duplicate:
            duplicateSelection(*editor);
            break;
        case Action::keyboard:
            keyboardEntry(event);
            break;
        case Action::group:
            editor->group();
            break;
        case Action::ungroup:
            ungroupSelection(*editor);
            break;
        case Action::none:
            break;
        }
        // One click triggers at most one tool, so the search ends at the first matching id.
        return;
    }
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::placeLayers(editor_t& editor)
{
    // The owner supplies the layers dialog; without one the tool does nothing. The dialog fills
    // both lists, and a false answer discards them.
    if (!m_layersDialog)
        return;
    std::vector<vec2_t> points;
    std::vector<int> indices;
    if (m_layersDialog(points, indices))
        editor.addMesh(points, indices);
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::offsetSelection(editor_t& editor)
{
    std::vector<vec2_t> points;
    std::vector<int> indices;
    // The last argument is true here and false in duplicateSelection, so the two tools ask the
    // editor for the selected mesh in different forms. An empty selection starts no offset.
    editor.getSelectedMesh(points, indices, true);
    if (!points.empty())
        editor.offsetLines(points, indices);
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::duplicateSelection(editor_t& editor)
{
    std::vector<vec2_t> points;
    std::vector<int> indices;
    editor.getSelectedMesh(points, indices, false);
    if (points.empty())
        return;
    // The points are changed in place while the indices stay as they are, so the order and number
    // of points must be kept for the lines to remain connected.
    primitives_bridge::centreOnOrigin(points);
    editor.addMesh(points, indices);
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::ungroupSelection(editor_t& editor)
{
    // The editor reports failure by returning false, and the message is the user's only sign that
    // the groups were left as they were.
    if (!editor.ungroup())
        wxMessageBox(
            wxString(ci::Translation::getTranslation(
                "Can't ungroup hidden groups. Please go to areas tab and re-activate selected groups.")),
            wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR, m_primitivesPanel);
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::keyboardEntry(wxCommandEvent& event)
{
    namespace ke = keyboard_entry;
    const boost::shared_ptr<editor_t> editor = linesEditor();
    // The modal dialog runs its own event loop, so a second Enter or a queued click can arrive
    // here while the first entry is open. The flag drops it instead of stacking another dialog.
    if (!editor || m_bKeyboardEntryRunning)
        return;
    // A canvas that holds the mouse in mid-operation would keep the dialog from receiving clicks,
    // so the capture is released first and given back at the end.
    wxWindow* captured = wxWindow::GetCapture();
    if (captured != nullptr)
        captured->ReleaseMouse();
    m_bKeyboardEntryRunning = true;
    editor->setAxisMode(editor_t::AxisFree);

    // This is a reference into the editor, not a copy. It is read for the inputs, the state and
    // the arch ends, all before a dialog opens and can change the operation.
    const std::vector<vec2_t>& positions = editor->getOperationPositions();
    // The last argument is true for the Enter key, whose event has no source object, and false for
    // a click on the button.
    const ke::Inputs in =
        ke::deriveInputs(positions, editor->getOperationGUIPositions(), event.GetEventObject() == nullptr);
    ke::ToolState state;
    state.mode = editor->getCurrentOperationMode();
    state.step = editor->getCurrentOperationStep();
    state.positions = positions.size();
    state.hasSelectedNodes = !editor->getNodeSelection().empty();
    state.circleMode = editor->getSelectionMode() == editor_t::SelectionAdd;
    state.selectedHAxis = editor->getSelectedHAxis();
    state.selectedVAxis = editor->getSelectedVAxis();
    // The entry depends on the whole state, not on the mode alone, so a new rule belongs in
    // entryFor() and only its dialog belongs here.
    switch (ke::entryFor(state))
    {
    case ke::Entry::moveNodes:
        moveKeyboardNodes();
        break;
    case ke::Entry::line:
        addKeyboardLine(in.p0, in.d, in.len, in.fromFirstPoint);
        break;
    case ke::Entry::lineStripPoint:
        addKeyboardLineStripPoint(in.last);
        break;
    case ke::Entry::rectangle:
        addKeyboardRect(in.p0, in.q, in.d, in.len, in.fromFirstPoint);
        break;
    case ke::Entry::circle:
        addKeyboardCircle(in.p0, in.len);
        break;
    case ke::Entry::arch:
    {
        ke::vec2f first;
        ke::vec2f second;
        ke::archEnds(positions, in, first, second);
        // The 0.01 is the radius argument handed to the arch descriptors; the final call is built
        // from the dialog's values alone.
        addKeyboardArch(first, second, 0.01);
        break;
    }
    case ke::Entry::offset:
        offsetKeyboard();
        break;
    case ke::Entry::addAxis:
        addKeyboardsAxes();
        break;
    case ke::Entry::moveAxis:
        moveKeyboardsAxes();
        break;
    case ke::Entry::none:
        break;
    }
    // The window may have gone with the dialog's events; capture only a live one.
    if (captured != nullptr && wxWindow::GetCapture() != captured && !captured->IsBeingDeleted())
        captured->CaptureMouse();
    // This has to be reached on each path after the flag is set, or later keyboard entries would
    // be ignored; an added early return must clear it as well.
    m_bKeyboardEntryRunning = false;
}

template <class G, class G2>
boost::shared_ptr<ci::UnitsManager> TorviGraph2DPrimitivesBridge<G, G2>::keyboardUnitsManager() const
{
    // The editor's own units come first, so typed values are read in the units of the drawing; the
    // manager given at construction is the fallback.
    if (m_graphManager && m_graphManager->getUnitsManager())
        return m_graphManager->getUnitsManager();
    return m_unitsManager;
}

// Shows one entry dialog and applies its outcome. The callOf function turns values into a call and
// is run for the check and again after OK, so it must have no side effects and must give the same
// answer for the same values.
template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::runKeyboardDialog(editor_t& editor,
                                                            const std::vector<ci::ParameterMap>& descriptors,
                                                            keyboard_entry::Entry entry,
                                                            const KeyboardCallOf& callOf)
{
    TorviParamsDlg dialog(m_primitivesPanel, descriptors, ci::ParameterMap(),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN,
                          ParamDescriptorGUIStyle(), wxString(), keyboardUnitsManager(), m_graphicLayout,
                          ParamDescriptorGUI::ButtonCallback());
    dialog.SetTitle(wxString(keyboard_entry::title(entry)));
    // Geometry the editor cannot take is refused before the dialog closes,
    // so that what was typed stays to be mended.
    dialog.setAcceptCheck(
        [&callOf](const ci::ParameterMap& values)
        {
            const keyboard_entry::Call call = callOf(values);
            return call.refusal.empty() ? wxString()
                                        : wxString(ci::Translation::getTranslation(call.refusal.c_str()));
        });
    if (dialog.ShowModal() != wxID_OK)
        return;
    const keyboard_entry::Call call = callOf(dialog.getParameters());
    vec2_t min;
    vec2_t max;
    // The order matters: the call is applied first, and the view moves only if that succeeded, a
    // view callback is set and rectangleBox() yields a box. The two corners are read only in that
    // case.
    if (keyboard_entry::apply(editor, call) && m_bringIntoView && keyboard_entry::rectangleBox(call, min, max))
        m_bringIntoView(min, max);
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardLine(const keyboard_entry::vec2f& p0,
                                                          const keyboard_entry::vec2f& d, double len,
                                                          bool fromFirstPoint)
{
    // The lambda refers to this local, which works because runKeyboardDialog does not return until
    // the dialog has closed. The same values feed the descriptors and the call, so the two agree
    // on the starting point.
    keyboard_entry::Inputs in;
    in.p0 = p0;
    in.d = d;
    in.len = len;
    in.fromFirstPoint = fromFirstPoint;
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::lineDescriptors(in), keyboard_entry::Entry::line,
                          [&in](const ci::ParameterMap& values) { return keyboard_entry::lineCall(values, in); });
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardLineStripPoint(const keyboard_entry::vec2f& last)
{
    keyboard_entry::Inputs in;
    in.last = last;
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::lineStripPointDescriptors(in),
                          keyboard_entry::Entry::lineStripPoint, [&in](const ci::ParameterMap& values)
                          { return keyboard_entry::lineStripPointCall(values, in); });
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardRect(const keyboard_entry::vec2f& p0,
                                                          const keyboard_entry::vec2f& q,
                                                          const keyboard_entry::vec2f& d, double len,
                                                          bool fromFirstPoint)
{
    keyboard_entry::Inputs in;
    in.p0 = p0;
    in.q = q;
    in.d = d;
    in.len = len;
    in.fromFirstPoint = fromFirstPoint;
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::rectangleDescriptors(in), keyboard_entry::Entry::rectangle,
                          [&in](const ci::ParameterMap& values) { return keyboard_entry::rectangleCall(values, in); });
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardArch(const keyboard_entry::vec2f& first,
                                                          const keyboard_entry::vec2f& second, double r)
{
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::archDescriptors(first, second, r), keyboard_entry::Entry::arch,
                          [](const ci::ParameterMap& values) { return keyboard_entry::archCall(values); });
}

template <class G, class G2>
void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardCircle(const keyboard_entry::vec2f& centre, double r)
{
    // The length derived from the operation serves as the radius: with a len of 3 the descriptors
    // receive r = 3. What is drawn comes from the values in the dialog, not from these arguments.
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::circleDescriptors(centre, r), keyboard_entry::Entry::circle,
                          [](const ci::ParameterMap& values) { return keyboard_entry::circleCall(values); });
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::moveKeyboardNodes()
{
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::moveNodesDescriptors(), keyboard_entry::Entry::moveNodes,
                          [](const ci::ParameterMap& values) { return keyboard_entry::moveNodesCall(values); });
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::addKeyboardsAxes()
{
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
    {
        // The mode is fixed before the dialog opens, so the check and the final call create the
        // same kind of axis even if the editor's operation changes meanwhile.
        const int mode = editor->getCurrentOperationMode();
        runKeyboardDialog(*editor, keyboard_entry::addAxisDescriptors(), keyboard_entry::Entry::addAxis,
                          [mode](const ci::ParameterMap& values) { return keyboard_entry::addAxisCall(values, mode); });
    }
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::moveKeyboardsAxes()
{
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
    {
        // Both selections are taken before the dialog opens, so the move goes to the axes selected
        // at that moment.
        const int horizontal = editor->getSelectedHAxis();
        const int vertical = editor->getSelectedVAxis();
        runKeyboardDialog(*editor, keyboard_entry::moveAxisDescriptors(), keyboard_entry::Entry::moveAxis,
                          [horizontal, vertical](const ci::ParameterMap& values)
                          { return keyboard_entry::moveAxisCall(values, horizontal, vertical); });
    }
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::offsetKeyboard()
{
    if (const boost::shared_ptr<editor_t> editor = linesEditor())
        runKeyboardDialog(*editor, keyboard_entry::offsetDescriptors(), keyboard_entry::Entry::offset,
                          [](const ci::ParameterMap& values) { return keyboard_entry::offsetCall(values); });
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::enterKeyPressed()
{
    // The event is passed directly to the handler and has no source object, which is how
    // keyboardEntry recognises Enter. If the palette has no keyboard button the id is -2, and the
    // handler skips that tool, so nothing happens.
    wxCommandEvent event(wxEVT_NULL, toolId(palette::Tool::keyboard));
    OnButtonClicked(event);
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::operationStartedByManager(int mode)
{
    // Called by the editor when it starts an operation itself, to bring the palette into step.
    // Modes that mirrorOf() maps to none leave the palette untouched.
    switch (primitives_bridge::mirrorOf(mode))
    {
    case primitives_bridge::Mirror::moveAxes:
        queueClick(m_primitivesPanel->toolButton(palette::Tool::moveAxes));
        break;
    case primitives_bridge::Mirror::moveLines:
        queueClick(m_primitivesPanel->toolButton(palette::Tool::moveLine));
        break;
    case primitives_bridge::Mirror::stop:
    {
        m_primitivesPanel->stopOperations();
        // The highlight is cleared at once, while this click with id 0 and no source object is
        // delivered later through the palette's event handler.
        wxCommandEvent click(wxEVT_BUTTON, 0);
        m_primitivesPanel->GetEventHandler()->AddPendingEvent(click);
        break;
    }
    case primitives_bridge::Mirror::none:
        break;
    }
}

template <class G, class G2> void TorviGraph2DPrimitivesBridge<G, G2>::queueClick(wxBitmapButton* button)
{
    if (button == nullptr)
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // Queuing delays the click until the editor has left its notification, so OnButtonClicked does
    // not re-enter the editor in mid-call. The queue stores its own copy, so the local event may
    // go out of scope. The source object makes it look like a real click.
    m_primitivesPanel->GetEventHandler()->AddPendingEvent(click);
}

} // namespace TorviKastelworksWidgets
