// The main window's lock around tasks and scripts, the per-tab enable table,
// the tab features, the control refresh and the update-UI handlers.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "TaskManager.h"
#include "ViewsFrame.h"

#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/event.h>
#include <wx/menu.h>

namespace Veltrin
{

namespace
{

// A window disabled while it holds the mouse never sees the button's release:
// a tab clicked to change the page starts a task, which locks the notebook
// between the press and the release. Its capture would outlive the task and
// catch the next click anywhere in the program. The lock ends the capture
// first, with the notice that a lost capture gives its window.
void releaseMouseCapture()
{
    // The capture stack holds a window at most once, and only a few.
    for (int i = 0; i < 16; ++i)
    {
        wxWindow* captured = wxWindow::GetCapture();
        if (!captured)
            return;
        captured->ReleaseMouse();
        wxMouseCaptureLostEvent lost(captured->GetId());
        lost.SetEventObject(captured);
        captured->GetEventHandler()->ProcessEvent(lost);
    }
}

} // namespace

LockSteps MainFrame::lockSteps()
{
    const auto enableWindows = [this](bool enable)
    {
        if (!enable)
            releaseMouseCapture();
        for (wxWindow* window : {static_cast<wxWindow*>(m_auiToolBar), static_cast<wxWindow*>(m_mainNotebook),
                                 static_cast<wxWindow*>(m_glCanvas), static_cast<wxWindow*>(m_labelToolFrame),
                                 static_cast<wxWindow*>(m_viewsFrame), static_cast<wxWindow*>(m_reportFrame)})
            if (window)
                window->Enable(enable);
        if (m_menubar)
            for (std::size_t menu = 0; menu < m_menubar->GetMenuCount(); ++menu)
                m_menubar->EnableTop(menu, enable);
    };
    return LockSteps{
        // While a task runs the canvas draws nothing of the project and passes
        // no event to an editor: the task writes the project meanwhile.
        [this](bool enable)
        {
            if (m_glCanvas)
                m_glCanvas->enableDrawing(enable);
        },
        [this] { enableToolsAndMenus(-1); },
        enableWindows,
        [this]
        {
            if (m_simulationTimePanel)
                m_simulationTimePanel->disableTimeControls();
        },
        [this] { autoBackupTimer(); },
    };
}

bool MainFrame::isCanvasDrawing() const
{
    return m_glCanvas != nullptr && m_glCanvas->isDrawingEnabled();
}

void MainFrame::enableForTask(int flags)
{
    applyEnableForTask(flags, m_bScriptHold, m_bBackupPending, lockSteps());
}

bool MainFrame::enable3DTool(int page) const
{
    return page >= pagePositions().areas;
}

void MainFrame::enableToolsAndMenus(int page)
{
    if (m_bScriptHold)
        return;
    const int p = page < 0 ? selectedPage() : page;
    const PagePositions pages = pagePositions();

    // The results panel's map is read once, and only from the Simulation tab on.
    ci::ParameterMap results;
    bool glaserFound = false;
    const bool fromSimulation = p >= pages.simulation;
    if (fromSimulation)
    {
        if (TorviKastelworksWidgets::TorviParamsPanel* panel = m_simulationPanel->getResultsParamsPanel())
            results = panel->getParameters(false);
        BindPath glaserPath;
        glaserFound = getGlaserBindPath(glaserPath);
    }
    const EnableTable table =
        computeEnableTable(p, pages, enable3DTool(p), fromSimulation ? &results : nullptr, glaserFound);

    for (const CommandState& command : table.commands)
    {
        if (m_auiToolBar->FindTool(command.id))
            m_auiToolBar->EnableTool(command.id, command.enabled);
        if (m_menubar->FindItem(command.id))
            m_menubar->Enable(command.id, command.enabled);
        if (command.id == ID_3D_VIEW && m_glCanvas && m_glCanvas->getCamera())
        {
            const CameraView* view = m_glCanvas->getCamera()->getCurrentView();
            m_auiToolBar->ToggleTool(ID_3D_VIEW, view && view->is3D);
        }
    }
    if (table.closeSimulationWindows)
    {
        if (m_labelToolFrame)
            m_labelToolFrame->Close(false);
        if (m_viewsFrame)
            m_viewsFrame->Close(false);
        if (TorviKastelworksWidgets::TorviParamsPanel* panel = m_simulationPanel->getResultsParamsPanel())
            panel->closeChildWindows();
    }
    m_auiToolBar->Refresh();
}

void MainFrame::enableFeatures()
{
    for (TabPanel* panel : m_tabPanels)
        for (int feature = FEATURE_GLASER; feature <= FEATURE_MOULD; ++feature)
            panel->enableFeature(feature, m_project->isFeatureEnabled(panel->m_iWindowId, feature, true));
}

void MainFrame::tabFeatureEnabled(int tabWindowId, int feature, bool enabled)
{
    if (feature != FEATURE_GLASER)
        return;
    // The panel that started it already holds the new state, so the calls
    // made here end at the panels that follow.
    for (TabPanel* panel : m_tabPanels)
        if (panel->m_iWindowId != tabWindowId && panel->isFeatureEnabled(feature) != enabled)
            panel->enableFeature(feature, enabled);
}

void MainFrame::updateControls(int page)
{
    if (m_bLoading)
        return;
    // Called from the page handlers too, whose own guard must outlast it.
    const bool wasPageChanging = m_bPageChanging;
    m_bPageChanging = true;
    const int p = page < 0 ? selectedPage() : page;
    const int id = p < 0 ? wxID_NONE : m_mainNotebook->GetPage(static_cast<std::size_t>(p))->GetId();
    if (TorviKastelworksWidgets::TorviParamsPanel* panel = m_simulationPanel->getResultsParamsPanel())
        panel->closeChildWindows();
    switch (id)
    {
    case ID_LINES_PANEL:
        m_linesPanel->updateControls();
        break;
    case ID_ELEMENTS_PANEL:
        m_elementsPanel->updateControls();
        break;
    case ID_AREAS_PANEL:
        m_areasPanel->updateControls();
        break;
    case ID_BOUNDARY_PANEL:
        m_boundaryPanel->updateControls();
        m_mainNotebook->Layout();
        break;
    case ID_SIMULATION_PANEL:
        m_simulationPanel->updateControls();
        // The saved-views editor keeps no pushed views yet, so the child
        // windows always follow the new results.
        if (m_labelToolFrame)
            m_labelToolFrame->updateControls();
        if (m_viewsFrame)
        {
            m_viewsFrame->updateControls(true);
            m_viewsFrame->selectDefaultView(true);
        }
        break;
    default:
        break;
    }
    if (m_simulationTimePanel)
        m_simulationTimePanel->updateControls(-1, selectedPage() < pagePositions().simulation);
    m_bPageChanging = wasPageChanging;
}

void MainFrame::stopOperations(bool panelsOnly)
{
    if (!panelsOnly)
    {
        for (const auto& section : m_labelManagers)
            for (const auto& areas : section)
                for (const auto& editor : areas)
                    if (editor)
                        editor->stopOperations();
        if (m_labelToolFrame)
            m_labelToolFrame->updateControls();
    }
    if (m_viewsFrame)
        m_viewsFrame->pause();
    m_linesPanel->stopOperations();
    m_elementsPanel->stopOperations();
    m_areasPanel->stopOperations();
    m_boundaryPanel->stopOperations();
    m_simulationPanel->stopOperations();
    if (m_glCanvas)
        m_glCanvas->stopOperations();
}

void MainFrame::OnBackupTimer(wxTimerEvent&)
{
    // Never while the window is locked: the backup waits for the next enabling.
    if (m_bScriptHold || (m_taskManager && m_taskManager->hasRunningTasks()))
        m_bBackupPending = true;
    else
        autoBackupTimer();
}

void MainFrame::OnStopTaskUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(stopCommandEnabled(m_taskManager && m_taskManager->hasStoppableTasks(), m_bScriptHold));
}

namespace
{

template <class Test>
bool undoRedoEnabled(const MainFrame& frame, const LabelToolFrame* labelTool, const Test& can)
{
    const TaskManager* tasks = frame.getTaskManager().get();
    if (tasks && tasks->hasRunningTasks())
        return false;
    // Joins the threads that have ended.
    frame.waitForTasksEnd();
    const bool labelToolShown = labelTool && labelTool->IsShown();
    const auto labelEditor = labelToolShown ? frame.getCurrentLabelManager() : nullptr;
    const auto bridge = frame.getCurrentBridge();
    return undoRedoCommandEnabled(false, labelToolShown, labelEditor && can(*labelEditor),
                                  bridge && can(*bridge));
}

} // namespace

void MainFrame::OnUndoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(
        undoRedoEnabled(*this, m_labelToolFrame, [](const auto& editor) { return editor.canUndo(); }));
}

void MainFrame::OnRedoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(
        undoRedoEnabled(*this, m_labelToolFrame, [](const auto& editor) { return editor.canRedo(); }));
}

void MainFrame::OnDeselectViewUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(selectedPageId() == ID_SIMULATION_PANEL && m_viewsFrame &&
                 m_viewsFrame->getSelectionViewIdx() != -1);
}

} // namespace Veltrin
