/*
 * Runs the saved-views window: a list of views, a panel for the selected view, a panel for the
 * list as a whole, and the toolbar commands. The views manager holds the views and the selection;
 * the list box is rebuilt from it and can leave out views of other sections, so a row number and a
 * view index are different things. Commands change the manager first, then call updateControls to
 * bring list, panels and buttons in line. Where a command changes the selected view, the row is
 * set separately. Closing normally hides the window, so its state lasts until it is shown again.
 */
#include "ViewsFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "ProjectData.h"
#include "View.h"
#include "ViewsFrameRules.h"
#include "ViewsGUIManager.h"

#include "parameter/Parameters.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/HideToolWindow.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltrin
{

namespace
{

// The window stays above its parent and can be resized, but has no maximize box.
constexpr long viewsFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER |
                                 wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL | wxCLIP_CHILDREN;
constexpr int playTimerId = 0;
const char* const bitmapNameKey = "original_bitmap_filename";
const char* const windowIconFile = "Icons/Views.ico";

// The file name of a form picture without its folder.
std::string pictureName(const char* path)
{
    // "Icons/Play.png" gives "Play.png"; a name without a slash comes back whole.
    const std::string text(path);
    const std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

// Both panels get their descriptors with an empty map here; updateControls puts in the values once
// there is a manager and a selected view.
ViewsFrame::ViewsFrame(wxWindow* parent)
    : ViewsFrameBase(parent, wxID_ANY, translated("Views"), wxDefaultPosition, wxSize(380, 550), viewsFrameStyle)
{
    const auto layout = AuiArt::getGraphicLayout();
    m_viewParamsPanel->setGraphicLayout(layout);
    m_viewParamsPanel->setParamsChangedCallback([this] { viewParamsChanged(); });
    m_viewParamsPanel->setDescriptors(ViewSettings::getDescriptors(), ci::ParameterMap());
    m_viewsParamsPanel->setGraphicLayout(layout);
    m_viewsParamsPanel->setParamsChangedCallback([this] { paramsChanged(); });
    m_viewsParamsPanel->setDescriptors(ProjectData::getViewsParamsDescriptors(), ci::ParameterMap());

    ci::wx::filterToolsConstantColor(m_viewsToolBar, wxColour(100, 100, 100, 255), wxColour(), wxColour(), 0, {});
    Layout();
    if (wxFileName::FileExists(windowIconFile))
    {
        // A file that exists but can't be read as an icon leaves the window without one, with no
        // message box.
        const wxLogNull quiet;
        wxIcon icon;
        if (icon.LoadFile(windowIconFile, wxBITMAP_TYPE_ICO))
            SetIcon(icon);
    }

    m_playTimer = boost::make_shared<wxTimer>(this, playTimerId);
    Bind(wxEVT_TIMER, &ViewsFrame::OnTimer, this);

    // Sizes follow the font, replacing the fixed size given to the base class: a font size of 12
    // gives a window of 300 x 420.
    const int font = TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(this);
    m_viewsListBox->SetMinSize(wxSize(-1, 10 * font));
    SetSize(wxSize(25 * font, 35 * font));
    m_panel->Layout();
    updateControls(true);
    TorviKastelworksWidgets::closeOnEscape(*this);
}

ViewsFrame::~ViewsFrame()
{
    // No box while the window goes: the main window's close has said it already.
    saveLibraries(false);
    // The timer sends its events to this window, so it is stopped before the handler goes.
    m_playTimer->Stop();
    Unbind(wxEVT_TIMER, &ViewsFrame::OnTimer, this);
}

void ViewsFrame::setGLCanvas(GLCanvas* canvas)
{
    m_glCanvas = canvas;
}

GLCanvas* ViewsFrame::getGLCanvas() const
{
    return m_glCanvas.get();
}

void ViewsFrame::showAt(const wxRect& first)
{
    // The window is placed before it is shown, so that it doesn't appear somewhere else first.
    m_placement.placeForShow(first);
    Show();
}

void ViewsFrame::setLabelToolFrame(LabelToolFrame* frame)
{
    m_labelToolFrame = frame;
}

LabelToolFrame* ViewsFrame::getLabelToolFrame() const
{
    return m_labelToolFrame.get();
}

// Attaches the picture file names to the buttons and toolbar, then hands the controls to the
// application's styling. SetClientObject passes ownership to the control, which deletes the
// object, so nothing is freed here.
void ViewsFrame::initAui()
{
    m_playButton->SetClientObject(new ci::wx::ClientData(bitmapNameKey, "VeltrinViewsPlay_96x16.png"));
    m_pauseButton->SetClientObject(new ci::wx::ClientData(bitmapNameKey, "VeltrinViewsPause_96x16.png"));
    // The tools are not windows of their own, so one object on the toolbar holds a name for each
    // tool id.
    auto* names = new ci::wx::ClientData();
    for (const FormTool& tool : toolBarTools())
        if (tool.kind != wxITEM_SEPARATOR && tool.bitmap)
            names->setValue(bitmapNameKey, tool.id, pictureName(tool.bitmap));
    m_viewsToolBar->SetClientObject(names);

    const auto layout = AuiArt::getGraphicLayout();
    AuiArt::initControl(this);
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(static_cast<wxWindow*>(m_panel));
    layout->initWindowChildren(m_panel);
    layout->initControl(m_viewsToolBar);
    m_viewsToolBar->Realize();
}

// --- the list ---

std::vector<int> ViewsFrame::listedIndices() const
{
    // Each row carries its view's index as an integer stored in the client data pointer; index 0
    // is a null pointer and a valid entry. Rows holding 0, 3, 4 mean that row 1 shows view 3.
    std::vector<int> rows;
    const unsigned int count = m_viewsListBox->GetCount();
    rows.reserve(count);
    for (unsigned int row = 0; row < count; ++row)
        rows.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(m_viewsListBox->GetClientData(row))));
    return rows;
}

// Turns a view index into its list row; callers handle a negative result as a view that isn't
// listed.
int ViewsFrame::viewIDToIdx(int index) const
{
    return views_frame::viewIDToIdx(listedIndices(), index);
}

// The opposite way: turns a list row into the index of its view in the manager.
int ViewsFrame::viewIdxToID(int row) const
{
    return views_frame::viewIdxToID(listedIndices(), row);
}

int ViewsFrame::getSelectionViewIdx() const
{
    return m_viewsManager ? m_viewsManager->getSelectedViewIndex() : -1;
}

bool ViewsFrame::validSelection() const
{
    return m_viewsManager && m_viewsManager->getSelectedView();
}

// A row out of range, such as -1 for a view the filter hides, leaves nothing selected. Selecting
// by code sends no list event, so OnListBox doesn't run and callers set the manager's selection
// themselves.
void ViewsFrame::selectOnlyRow(int row)
{
    m_viewsListBox->DeselectAll();
    if (row >= 0 && row < static_cast<int>(m_viewsListBox->GetCount()))
        m_viewsListBox->SetSelection(row);
}

// Rebuilds the rows from the manager's views. views_frame::rebuiltSelection decides which rows are
// selected afterwards and whether the manager's own selection has to go.
void ViewsFrame::updateViewsList(bool restoreSelection, bool selectManagers)
{
    if (!m_viewsManager)
        return;
    const auto& project = m_viewsManager->getProject();
    const bool sectionOnly = !project || views_frame::listsCurrentSectionOnly(project->getViewsParams());
    const ViewsGUIManager::Views& views = m_viewsManager->getViews();
    const std::vector<int> rows =
        views_frame::listedViews(views, sectionOnly, m_viewsManager->getCurrentSection());

    // The selection is read before Clear, which would lose it.
    wxArrayInt selected;
    m_viewsListBox->GetSelections(selected);
    const std::vector<int> previous(selected.begin(), selected.end());

    m_viewsListBox->Freeze();
    m_viewsListBox->Clear();
    for (int index : rows)
    {
        // getName leaves the string alone on failure, so a view without a name gets an empty row
        // rather than the name of the one before.
        std::wstring name;
        views[static_cast<std::size_t>(index)]->m_viewSettings.getName(name);
        // The index is stored with the row, since listedIndices needs it to get from rows back to
        // views.
        m_viewsListBox->Append(wxString(name), reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
    }
    const views_frame::ListSelection selection = views_frame::rebuiltSelection(
        rows, previous, restoreSelection, selectManagers, m_viewsManager->getSelectedViewIndex());
    for (int row : selection.rows)
        m_viewsListBox->SetSelection(row);
    m_viewsListBox->Thaw();
    if (selection.clearManager)
        m_viewsManager->selectView(-1, false, false);
}

// Brings the whole window in line with the manager. With `restoreSelection` the rows selected at
// the time of the call are offered for selection again, so callers that want another row select it
// before or after this call.
void ViewsFrame::updateControls(bool restoreSelection)
{
    if (!m_viewsManager)
        return;
    updateViewsList(restoreSelection, false);
    if (const auto& project = m_viewsManager->getProject())
        m_viewsParamsPanel->setParameters(project->getViewsParams());
    // Read after the list is rebuilt, because the rebuild can clear the manager's selection.
    const boost::shared_ptr<View> selected = m_viewsManager->getSelectedView();
    if (selected)
        m_viewParamsPanel->setParameters(selected->m_viewSettings.m_parameters);

    // During playback the tools, the list and the play button are off and pause is on, so views
    // can't be edited or removed from the toolbar between two timer events.
    const bool playing = isPlaying();
    for (const FormTool& tool : toolBarTools())
        if (tool.kind != wxITEM_SEPARATOR)
            m_viewsToolBar->EnableTool(tool.id, !playing);
    m_viewsToolBar->Refresh(false);
    m_viewsListBox->Enable(!playing);
    m_playButton->Enable(!playing);
    m_pauseButton->Enable(playing);
    // Without a selected view the panel is only disabled here; deselectCurrentView is what empties
    // it.
    m_viewParamsPanel->enableInputs(static_cast<bool>(selected));
}

// Selects the first view marked as default and does nothing if there is none. With
// `onlyWithoutSelection` an existing selection stays.
void ViewsFrame::selectDefaultView(bool onlyWithoutSelection)
{
    if (!m_viewsManager || m_viewsListBox->IsEmpty())
        return;
    if (onlyWithoutSelection && getSelectionViewIdx() != -1)
        return;
    const ViewsGUIManager::Views& views = m_viewsManager->getViews();
    // The search covers all views, not just the listed ones, so the default view may have no row;
    // it is then selected in the manager with no row highlighted.
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        if (!views[i] || !ci::bparam("default", views[i]->m_viewSettings.m_parameters))
            continue;
        const int index = static_cast<int>(i);
        selectOnlyRow(viewIDToIdx(index));
        m_viewsManager->selectView(index, true, false);
        updateControls(true);
        return;
    }
}

// Drops the selected view from the labels, the manager and the panel but leaves the list rows
// alone; deselectAll clears those as well.
void ViewsFrame::deselectCurrentView()
{
    if (m_labelManager)
    {
        // The list holds layer 0 alone, as visible, and the view id -1 stands for no view.
        m_labelManager->setLayersVisibility({true});
        m_labelManager->setViewID(-1);
    }
    if (m_viewsManager)
        m_viewsManager->selectView(-1, false, false);
    m_viewParamsPanel->setParameters(ci::ParameterMap());
}

void ViewsFrame::deselectAll()
{
    deselectCurrentView();
    // The rows are cleared before updateControls(true), which would otherwise pass them on to be
    // selected again.
    m_viewsListBox->DeselectAll();
    updateControls(true);
}

// Stops playback and clears the selection through forgetSelection instead of selectView(-1), and
// leaves the label manager as it is.
void ViewsFrame::forgetSelectedView()
{
    m_playTimer->Stop();
    if (m_viewsManager)
        m_viewsManager->forgetSelection();
    m_viewsListBox->DeselectAll();
    m_viewParamsPanel->setParameters(ci::ParameterMap());
}

// --- the two panels ---

void ViewsFrame::viewParamsChanged()
{
    if (!m_viewsManager)
        return;
    const int index = m_viewsManager->getSelectedViewIndex();
    const boost::shared_ptr<View> selected = m_viewsManager->getSelectedView();
    if (!selected)
        return;
    // A temporary record assigned from the view keeps the view's id, which
    // the labels key their per-view values by.
    View edited(true);
    edited = *selected;
    // The old name is kept for the comparison at the end, since updateView may change the view it
    // is read from.
    std::wstring before;
    selected->m_viewSettings.getName(before);
    edited.m_viewSettings.m_parameters = m_viewParamsPanel->getParameters(false);
    m_viewsManager->updateView(index, edited);

    // Keeps at most one default view: marking view 2 while view 0 is marked sets view 0, like
    // every other view, to false.
    if (ci::bparam("default", edited.m_viewSettings.m_parameters))
    {
        const ViewsGUIManager::Views& views = m_viewsManager->getViews();
        for (std::size_t i = 0; i < views.size(); ++i)
        {
            if (static_cast<int>(i) == index || !views[i])
                continue;
            View other(true);
            other = *views[i];
            other.m_viewSettings.m_parameters["default"] = false;
            m_viewsManager->updateView(static_cast<int>(i), other);
        }
    }
    std::wstring after;
    edited.m_viewSettings.getName(after);
    // The rows show nothing but names, so other changes need no rebuild.
    if (after != before)
        updateViewsList(true, false);
}

void ViewsFrame::paramsChanged()
{
    if (!m_viewsManager || !m_viewsManager->getProject())
        return;
    // Stored first, because updateViewsList reads the section filter from the project.
    m_viewsManager->getProject()->setViewsParams(m_viewsParamsPanel->getParameters(false));
    updateViewsList(true, true);
}

// --- labels of removed views ---

ViewsFrame::LabelDeletion ViewsFrame::deleteLabels(const boost::shared_ptr<View>& view, bool ask, bool keepShared)
{
    if (!m_labelManager || !view || !m_viewsManager)
        return LabelDeletion::NoLabels;
    std::vector<boost::shared_ptr<LabelValidator>> labels;
    std::vector<int> layers;
    // The manager's entries are weak, so expired ones and those that aren't a LabelValidator are
    // passed over. `labels` and `layers` grow together: a candidate's position is valid in both.
    for (const auto& entry : m_labelManager->getLabels())
        if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
        {
            labels.push_back(label);
            layers.push_back(label->getLayer());
        }
    if (labels.empty())
        return LabelDeletion::NoLabels;
    const std::vector<std::size_t> candidates =
        views_frame::labelsOnlyShownBy(layers, *view, m_viewsManager->getViews(), keepShared);
    // Returning before the question means the user isn't asked about a view that has no labels to
    // lose.
    if (candidates.empty())
        return LabelDeletion::NoLabels;
    if (ask)
    {
        wxMessageDialog question(this,
                                 translated("Do you want to delete labels used by selected views only? Labels used "
                                            "by other views won't be deleted. This operation is not undoable."),
                                 translated("Warning"), wxYES_NO | wxICON_QUESTION);
        if (question.ShowModal() != wxID_YES)
            return LabelDeletion::Kept;
    }
    // The loop goes over the collected pointers, not the manager's own container, which changes as
    // labels are removed.
    for (std::size_t candidate : candidates)
        m_labelManager->removeLabel(labels[candidate], false);
    m_labelManager->clear();
    if (LabelToolFrame* tool = m_labelToolFrame.get())
        tool->updateControls();
    return LabelDeletion::Deleted;
}

// True also when the user chose to keep the labels; false means that there was nothing to delete.
bool ViewsFrame::deleteViewLabels(const boost::shared_ptr<View>& view, bool ask, bool keepShared)
{
    return deleteLabels(view, ask, keepShared) != LabelDeletion::NoLabels;
}

// Asks at most one effective question for a run of views. If the first view has no labels of its
// own, the answer stays NotAsked and the second may ask; after a Yes there, the third view's
// labels go without a question, and after a No they stay.
void ViewsFrame::deleteLabelsOnce(const boost::shared_ptr<View>& view, bool keepShared, LabelAnswer& answer)
{
    switch (answer)
    {
    case LabelAnswer::NotAsked:
        switch (deleteLabels(view, true, keepShared))
        {
        case LabelDeletion::Deleted:
            answer = LabelAnswer::Yes;
            break;
        case LabelDeletion::Kept:
            answer = LabelAnswer::No;
            break;
        case LabelDeletion::NoLabels:
            break;
        }
        break;
    case LabelAnswer::Yes:
        deleteLabels(view, false, keepShared);
        break;
    case LabelAnswer::No:
        break;
    }
}

// --- commands ---

void ViewsFrame::OnAdd(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager)
        return;
    // The selected view's index, or -1 without a selection, is passed along; the result is the new
    // view's index, which still has to be turned into a row.
    const int added = m_viewsManager->addView(getSelectionViewIdx());
    updateViewsList(false, true);
    // Selected before updateControls(true), so that the new row is among those offered for
    // selection again.
    selectOnlyRow(viewIDToIdx(added));
    updateControls(true);
}

void ViewsFrame::OnRemove(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager)
        return;
    wxArrayInt selected;
    if (m_viewsListBox->GetSelections(selected) == 0)
        return;
    std::vector<int> rows(selected.begin(), selected.end());
    // Highest rows first: removing view 3 before view 1 leaves index 1 valid, while the other way
    // round view 3 would have moved to 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Taken once, so that every row is translated by the list the user made the selection in.
    const std::vector<int> indices = listedIndices();
    LabelAnswer answer = LabelAnswer::NotAsked;
    for (int row : rows)
    {
        const int index = views_frame::viewIdxToID(indices, row);
        const ViewsGUIManager::Views& views = m_viewsManager->getViews();
        if (index < 0 || index >= static_cast<int>(views.size()))
            continue;
        // Labels go before their view, while it is still among the manager's views that
        // deleteLabels compares with and the reference to it is valid.
        deleteLabelsOnce(views[static_cast<std::size_t>(index)], true, answer);
        m_viewsManager->removeView(index);
    }
    updateControls(false);
}

void ViewsFrame::OnRemoveAll(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager)
        return;
    wxMessageDialog question(this, translated("Do you really want to remove all views? This operation is not undoable."),
                             translated("Warning"), wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    LabelAnswer answer = LabelAnswer::NotAsked;
    // A copy: the list stays whole until the views are removed together.
    const ViewsGUIManager::Views views = m_viewsManager->getViews();
    // Every view is going, so sharing is no reason to keep a label, hence the false for
    // `keepShared`.
    for (const auto& view : views)
        deleteLabelsOnce(view, false, answer);
    m_viewsManager->removeAllViews();
    updateControls(false);
}

void ViewsFrame::OnRefresh(wxCommandEvent& event)
{
    event.Skip();
    if (!validSelection())
        return;
    m_viewsManager->updateView(m_viewsManager->getSelectedViewIndex());
    updateControls(true);
}

void ViewsFrame::OnUp(wxCommandEvent& event)
{
    event.Skip();
    if (!validSelection() || m_viewsListBox->IsEmpty())
        return;
    const int index = m_viewsManager->getSelectedViewIndex();
    // Row 0 is already at the top, and a negative row means that the filter hides the view;
    // neither is moved.
    if (viewIDToIdx(index) <= 0)
        return;
    m_viewsManager->moveViewUp(index);
    updateControls(true);
    // The moved view's row, wherever the filter puts it.
    const int moved = m_viewsManager->getSelectedViewIndex();
    // The rebuild works from the old row numbers, so the row is set again when the view has a new
    // index.
    if (moved != index)
        selectOnlyRow(viewIDToIdx(moved));
}

void ViewsFrame::OnDown(wxCommandEvent& event)
{
    event.Skip();
    if (!validSelection())
        return;
    const int index = m_viewsManager->getSelectedViewIndex();
    m_viewsManager->moveViewDown(index);
    updateControls(true);
    const int moved = m_viewsManager->getSelectedViewIndex();
    // An unchanged index means that the view did not move, and the selection stays as it is.
    if (moved != index)
        selectOnlyRow(viewIDToIdx(moved));
}

// --- list events ---

void ViewsFrame::OnListBoxMouseLeftDown(wxMouseEvent& event)
{
    // Skipping lets the list box do its own selection handling.
    event.Skip();
}

void ViewsFrame::OnListBox(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager)
        return;
    // The row under the mouse is preferred; the event's row is used when the pointer is off the
    // rows, for example when the arrow keys are used.
    int row = m_viewsListBox->HitTest(m_viewsListBox->ScreenToClient(wxGetMousePosition()));
    if (row == wxNOT_FOUND)
        row = event.GetSelection();
    // A click can also take a row out of the selection. Such a row is no longer selected, so the
    // view is dropped below instead of being chosen.
    if (row >= 0 && row < static_cast<int>(m_viewsListBox->GetCount()) && m_viewsListBox->IsSelected(row))
    {
        m_viewsManager->selectView(viewIdxToID(row), false, false);
        updateControls(true);
        return;
    }
    deselectCurrentView();
}

void ViewsFrame::OnListBoxMouseMotion(wxMouseEvent& event)
{
    // Moving the mouse over the list brings the window to the front.
    Raise();
    event.Skip();
}

void ViewsFrame::OnClose(wxCloseEvent& event)
{
    // A close that can't be refused is skipped, so that the default handling destroys the window;
    // the steps below are for a user who closes it.
    if (!event.CanVeto())
    {
        // The program ends: the window goes with its parent.
        event.Skip();
        return;
    }
    if (wxWindow* library = m_libraryFrame.get())
        library->Hide();
    wxCommandEvent none;
    // Playback would otherwise go on with its window hidden. The handler needs an event, so it
    // gets an empty one.
    OnPause(none);
    // The event is not skipped on this path, so the window is kept and showAt can show it again.
    ci::wx::hideToolWindow(*this);
}

} // namespace Veltrin
