// The label tool's commands: creating, removing, cloning, raising and
// locking labels, undo and redo, the enabling of each tool, the two lists,
// the shortcuts, activation and closing.

#include "LabelToolFrame.h"

#include "FormResources.h"
#include "LabelGUIManager.h"
#include "LabelToolRules.h"
#include "LabelValidator.h"
#include "wx_utility/gui/HideToolWindow.h"

#include <wx/listbox.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// No is the default button, so a stray Enter leaves the labels as they are. Any result other than
// Yes counts as a refusal.
bool confirmed(wxWindow* parent, const char* question)
{
    wxMessageDialog dialog(parent, translated(question), translated("Attention"),
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return dialog.ShowModal() == wxID_YES;
}

} // namespace

// Gathers the editor's present state into plain facts and leaves the decision to labelToolEnabled.
// The update handlers and the Ctrl+Z and Ctrl+Y shortcuts both ask here, so a button and its
// shortcut agree.
bool LabelToolFrame::toolEnabled(int toolId) const
{
    LabelToolFacts facts;
    if (m_labelManager)
    {
        LabelSet selection;
        getLabelSelection(selection);
        facts.hasEditor = true;
        facts.report = m_labelManager->getLabelScreenSettings().m_report;
        facts.selected = selection.size();
        facts.canUndo = m_labelManager->canUndo();
        facts.canRedo = m_labelManager->canRedo();
    }
    return labelToolEnabled(toolId, facts);
}

// A missing manager and a kind the manager can't create end alike: the error box is shown and
// nothing is refreshed. On success the controls are updated before the listeners hear of the new
// label.
void LabelToolFrame::createLabel(const std::string& kind)
{
    const LabelPtr label = m_labelManager ? m_labelManager->createLabel(kind, true) : LabelPtr();
    if (!label)
    {
        wxMessageDialog error(nullptr,
                              translated("Unable to create label; you must perform a simulation first."),
                              translated("Error"), wxOK | wxCENTRE | wxICON_ERROR);
        error.ShowModal();
        return;
    }
    updateControls();
    invalidateViewTags({});
    labelsChanged(label);
}

void LabelToolFrame::removeSelectedLabels()
{
    // Checked before the question, so the user isn't asked to confirm deleting nothing.
    if (!m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    if (!confirmed(this, "Do you really want to delete selected labels?"))
        return;
    m_labelManager->removeSelectedLabels();
    invalidateViewTags({});
    updateControls();
    // An empty label is passed because the change belongs to no single label that still exists.
    labelsChanged({});
}

void LabelToolFrame::OnCreateScreenLabel(wxCommandEvent& event)
{
    createLabel("__screen__");
    event.Skip();
}

void LabelToolFrame::OnCreateWorldLabel(wxCommandEvent& event)
{
    createLabel("__world__");
    event.Skip();
}

void LabelToolFrame::OnCreateDirectedLabel(wxCommandEvent& event)
{
    createLabel("__world_directed__");
    event.Skip();
}

void LabelToolFrame::OnCreateDimensionLabel(wxCommandEvent& event)
{
    createLabel("__world_dimension__");
    event.Skip();
}

void LabelToolFrame::OnCreateSampleLabel(wxCommandEvent& event)
{
    createLabel("__world_sample__");
    event.Skip();
}

void LabelToolFrame::OnRemoveLabels(wxCommandEvent& event)
{
    removeSelectedLabels();
    event.Skip();
}

void LabelToolFrame::OnCloneLabels(wxCommandEvent& event)
{
    // Skipped at the top so that the event goes on even when the command returns early, as it does
    // when the user refuses.
    event.Skip();
    if (!m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    if (!confirmed(this, "Do you really want to clone selected labels?"))
        return;
    m_labelManager->cloneSelectedLabels();
    updateControls();
    invalidateViewTags({});
    labelsChanged({});
}

void LabelToolFrame::OnMoveLabelsUp(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager)
        return;
    // Moving up is defined for one label. With no single selection the order stays as it is.
    const LabelPtr label = getSingleSelection();
    if (!label)
        return;
    m_labelManager->moveLabelUp(label);
    updateLabelsList();
}

void LabelToolFrame::OnLockLabels(wxCommandEvent& event)
{
    if (!m_labelManager)
        return;
    LabelSet selection;
    getLabelSelection(selection);
    // The tool's new state is applied to the whole selection rather than flipped label by label.
    // With three labels of which one is locked, the tool shows as checked; a click then reports
    // unchecked and unlocks all three.
    const bool lock = event.IsChecked();
    for (const LabelPtr& label : selection)
    {
        label->setLabelParam("locked", lock);
        markChanged(label);
    }
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnUndo(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager)
        return;
    // A step back isn't tied to the current selection, so the controls, the view's tags and the
    // listeners are all refreshed without naming a label.
    m_labelManager->undo();
    updateControls();
    invalidateViewTags({});
    labelsChanged({});
}

void LabelToolFrame::OnRedo(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager)
        return;
    m_labelManager->redo();
    updateControls();
    invalidateViewTags({});
    labelsChanged({});
}

void LabelToolFrame::OnCreateScreenLabelUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_CREATE_SCREEN));
}

void LabelToolFrame::OnCreateDimensionLabelUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_CREATE_DIMENSION));
}

void LabelToolFrame::OnCreateSampleLabelUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_CREATE_SAMPLE));
}

void LabelToolFrame::OnRemoveLabelsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_REMOVE));
}

void LabelToolFrame::OnCloneLabelsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_CLONE));
}

void LabelToolFrame::OnMoveLabelsUpUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_MOVE_UP));
}

void LabelToolFrame::OnLockLabelsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_LOCK));
    LabelSet selection;
    getLabelSelection(selection);
    // One locked label is enough to show the tool as checked, which makes the next click on a
    // mixed selection an unlock. An empty selection gives unchecked.
    event.Check(std::any_of(selection.begin(), selection.end(),
                            [](const LabelPtr& label) { return label->locked(); }));
}

void LabelToolFrame::OnUndoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_UNDO));
}

void LabelToolFrame::OnRedoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(toolEnabled(ID_LABEL_REDO));
}

void LabelToolFrame::OnLabelsList(wxCommandEvent& /*event*/)
{
    if (!m_labelManager)
        return;
    LabelSet selection;
    getLabelSelection(selection);
    // The manager must hold the new selection before updateControls runs, since the edit code
    // takes the labels it works on from the manager.
    m_labelManager->setSelectionSet(selection, false);
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnLayersList(wxCommandEvent& /*event*/)
{
    if (!m_labelManager)
        return;
    // One flag per row, in row order, where a selected row means a visible layer. Three rows with
    // the first and last selected give true, false, true.
    std::vector<bool> visible(m_layersListBox->GetCount(), false);
    for (unsigned int row = 0; row < m_layersListBox->GetCount(); ++row)
        visible[row] = m_layersListBox->IsSelected(static_cast<int>(row));
    m_labelManager->setLayersVisibility(visible);
    // Taken by value, so that it still holds the earlier selection when it is compared below,
    // after the labels list has been rebuilt.
    const LabelSet before = m_labelManager->getSelectedLabels();
    updateLabelsList();
    invalidateViewTags({});
    labelsChanged({});
    // The controls are rebuilt only if the selection changed, and later rather than now, because
    // this handler still runs inside the list box's own event.
    if (labelSelectionDiffers(before, m_labelManager->getSelectedLabels()))
        updateControlsLater();
}

void LabelToolFrame::OnLayersListClick(wxMouseEvent& event)
{
    // A click toggles its row alone; GTK's own handling would make the
    // clicked layer the only visible one.
    const int row = m_layersListBox->HitTest(event.GetPosition());
    // A click below the last row hits nothing and is left to the native handling.
    if (row == wxNOT_FOUND)
    {
        event.Skip();
        return;
    }
    // The click isn't skipped from here on, so the list box won't take the focus by itself.
    m_layersListBox->SetFocus();
    if (m_layersListBox->IsSelected(row))
        m_layersListBox->Deselect(row);
    else
        m_layersListBox->SetSelection(row, true);
    // wxWidgets sends no list box event when code changes the selection, so one is built here with
    // the id, object and row a real one would carry. ProcessEvent runs its handlers before it
    // returns.
    wxCommandEvent changed(wxEVT_LISTBOX, m_layersListBox->GetId());
    changed.SetEventObject(m_layersListBox);
    changed.SetInt(row);
    m_layersListBox->GetEventHandler()->ProcessEvent(changed);
}

void LabelToolFrame::OnKeyDown(wxKeyEvent& event)
{
    // Key-down events report letters in upper case whether or not Shift is held, so comparing with
    // 'Z' and 'Y' is enough.
    if (event.ControlDown() && (event.GetKeyCode() == 'Z' || event.GetKeyCode() == 'Y'))
    {
        const bool undo = event.GetKeyCode() == 'Z';
        if (toolEnabled(undo ? ID_LABEL_UNDO : ID_LABEL_REDO))
        {
            // The handlers need an event only to call Skip on it, and skipping this local one has
            // no effect on the key event.
            wxCommandEvent command;
            if (undo)
                OnUndo(command);
            else
                OnRedo(command);
            // Returning without Skip consumes the key, so a focused text field doesn't undo its
            // own typing as well. When the tool is disabled, the key is passed on below.
            return;
        }
    }
    event.Skip();
}

void LabelToolFrame::OnActivate(wxActivateEvent& event)
{
    // Runs on gaining activation, not on losing it, and only if a callback was set.
    if (event.GetActive() && m_stop)
        m_stop();
    event.Skip();
}

void LabelToolFrame::OnClose(wxCloseEvent& event)
{
    // A close that can't be refused goes on to the default handling, which destroys the frame.
    // Otherwise the close is vetoed and the frame is only hidden, so its state is kept for the
    // next time it is shown.
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    // The library is a window of its own, so it has to be hidden along with the frame.
    if (m_libraryWindow)
        m_libraryWindow->Hide();
    ci::wx::hideToolWindow(*this);
}

} // namespace Veltrin
