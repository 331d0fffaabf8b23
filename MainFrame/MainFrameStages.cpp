// The notebook's road through a model: the checks made before a tab
// change, the stage task that entering a tab starts, the ends of the stage
// and simulation tasks, and the re-simulation warning.

#include "MainFrame.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "MainFrameStageRules.h"
#include "MessageDlg.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "ScopedFlag.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "python/PythonContext.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <exception>

namespace Veltrin
{

namespace
{

int pageIdAt(const wxAuiNotebook& notebook, int page)
{
    if (page < 0 || static_cast<std::size_t>(page) >= notebook.GetPageCount())
        return wxID_NONE;
    return notebook.GetPage(static_cast<std::size_t>(page))->GetId();
}

} // namespace

boost::shared_ptr<ci::ParameterMapAlgorithmValidator> MainFrame::currentSimulationSettings() const
{
    const SimulationPanel::SimulationManagerPtr manager = m_simulationPanel->getCurrentSimulationManager();
    if (!manager || !manager->getDictionary())
        return {};
    // A section removed since the editor was made leaves an expired reference.
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        manager->getDictionary()->getValidator("algorithm_parameters", "simulation").lock());
}

bool MainFrame::hasUnassignedBoundaryPaths() const
{
    return m_boundaryPanel->hasUnassignedBoundaryPaths();
}

void MainFrame::OnMainNotebookPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (m_bPageChanging || event.GetEventObject() != m_mainNotebook)
        return;

    if (pageIdAt(*m_mainNotebook, m_mainNotebook->GetSelection()) == ID_LINES_PANEL)
    {
        LeavingLinesFacts facts;
        facts.verbose = m_bVerbose;
        facts.developmentBuild = m_application.isDevelopmentBuild();
        facts.animationPlaying = m_simulationPanel->getPlayAnimation();
        facts.advancedFeature = m_linesPanel->isFeatureEnabled(FEATURE_ADVANCED);
        // The Lines tab's cavity-flow and gravity buttons show these two values.
        if (const auto global = getCurrentGlobalParametersValidator())
        {
            facts.cavitiesFlowChosen =
                directionParameter(global->getParameterMap(), "cavities_default_flow_direction") != -1;
            facts.gravityDirection = directionParameter(global->getParameterMap(), "gravity_direction");
        }
        if (const char* veto = leavingLinesVeto(facts))
        {
            wxMessageBox(translated(veto), translated("Error"), wxOK, this);
            event.Veto();
            return;
        }
    }

    if (pageIdAt(*m_mainNotebook, event.GetSelection()) != ID_SIMULATION_PANEL)
        return;

    if (runsBoundaryStageFirst(pageIdAt(*m_mainNotebook, m_iLastPage)))
    {
        const auto boundary = m_project->getValidatorGraph()->getPSLGBoundaryValidator(
            getCurrentConstructionLines(), getCurrentAreas(), getCurrentBoundary());
        if (!boundary)
        {
            event.Veto();
            return;
        }
        // The stage's end event, handled later, only clears the flag.
        m_bSkipTaskEnd = true;
        startTaskForPageChange(pagePosition(ID_BOUNDARY_PANEL));
        m_taskManager->waitForTasksEnd();
        // A failed stage never lets the notebook past it.
        if (!boundary->isHierarichyValid())
        {
            event.Veto();
            return;
        }
    }

    if (!checkUnassignedBoundaryPaths())
    {
        m_bPageChanging = false;
        event.Veto();
    }
}

bool MainFrame::checkUnassignedBoundaryPaths()
{
    if (!asksUnassignedBoundaries(m_bVerbose, hasUnassignedBoundaryPaths()))
        return true;
    MessageDlg question(this,
                        translated("There are unassigned boundaries; do you want to automatically set them?"),
                        translated("Warning"), m_settings, "unassigned_boundaries", wxYES_NO);
    const bool silenced = question.dontShowAnymore();
    if (unassignedAnswerProceeds(silenced, silenced ? wxID_YES : question.ShowModal()))
        return true;
    const int boundaryPage = pagePosition(ID_BOUNDARY_PANEL);
    if (boundaryPage >= 0)
        m_mainNotebook->SetSelection(static_cast<std::size_t>(boundaryPage));
    return false;
}

void MainFrame::OnMainNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_mainNotebook || m_bPageChanging)
        return;

    const int page = m_mainNotebook->GetSelection();
    m_iLastPage = page;
    const ScopedFlag changing(m_bPageChanging);
    try
    {
        m_stopButton->SetFocus();
        stopOperations(true);

        switch (pageIdAt(*m_mainNotebook, page))
        {
        case ID_LINES_PANEL:
            m_glCanvas->setViewMode(ViewConstructionLines, true);
            updateControls(-1);
            break;
        case ID_SIMULATION_PANEL:
        {
            const auto settings = currentSimulationSettings();
            if (!settings)
                break;
            const bool mould = m_boundaryPanel->isFeatureEnabled(FEATURE_MOULD);
            if (!mould)
            {
                ci::ParameterMap map = settings->getParameterMap();
                if (switchOffMouldOutputs(map))
                    settings->setParameterMap(map, true);
            }
            m_simulationPanel->enableFeature(FEATURE_MOULD, mould);
            if (startsSimulationOnEntry(autoSimulationOnTab(m_settings->m_parameters), m_bForceSimulation))
                startTaskForPageChange(page);
            else
            {
                SimulatorEvent shown(SimulatorEvent::SIMULATION_END, SIMULATOR_EVT, 0);
                shown.m_bResult = true;
                notebookSimulationTaskEnd(shown, page);
                resimulationWarningCheck();
            }
            break;
        }
        default:
            startTaskForPageChange(page);
            break;
        }

        enableToolsAndMenus(page);
        m_areasPanel->closeLibraryDlg();
        m_boundaryPanel->closeLibraryDlg();
        if (m_glazingSystemFrame)
            m_glazingSystemFrame->Hide();
    }
    catch (const std::exception& error)
    {
        // An event handler never ends the program: the change is reported
        // and the window is usable again.
        errorLog() << "Entering a tab failed: " << error.what() << '\n';
        enableForTask(ENABLE_FLAG);
    }
}

void MainFrame::startTaskForPageChange(int page)
{
    const int pageId = pageIdAt(*m_mainNotebook, page);
    const auto& graph = m_project->getValidatorGraph();
    const int section = getCurrentConstructionLines();
    const int areas = getCurrentAreas();

    if (const NotebookStage* stage = stageOfPage(pageId))
    {
        boost::shared_ptr<ci::AlgorithmValidator> node;
        if (stage->taskId == CONSTRUCTION_LINES_TASK_ID)
            node = graph->getConstructionLinesValidator(section);
        else if (stage->taskId == PSLG_FILL_TASK_ID)
            node = graph->getPSLGFillValidator(section, areas);
        else
            node = graph->getPSLGBoundaryValidator(section, areas, getCurrentBoundary());
        if (node)
            m_taskManager->startTask(node, stage->taskId,
                                     ci::Translation::getTranslation(stage->progressText),
                                     TaskManager::WAIT_FOR_TASKS);
        return;
    }
    if (pageId != ID_SIMULATION_PANEL)
        return;

    const auto settings = currentSimulationSettings();
    const auto simulator = getCurrentSimulatorValidator();
    if (!settings || !simulator)
        return;
    if (!(simulator->isHierarichyValid() && settings->isValid()))
    {
        // A run over the current inputs: no edit of the project.
        cleanSimulationData();
        simulator->requestRecomputation();
    }
    settings->validate();
    // The task runs the scripts as the editor shows them now.
    m_project->refreshScripts();
    m_taskManager->startTask(simulator, SIMULATION_TASK_ID,
                             ci::Translation::getTranslation("Performing simulation algorithm"),
                             TaskManager::WAIT_FOR_TASKS);
}

void MainFrame::cleanSimulationData()
{
    // A script that runs keeps its names, a console command too; so does a
    // task thread still running one.
    if (!m_bScriptHold && !(m_pythonConsole && m_pythonConsole->isExecuting()))
    {
        if (m_taskManager && m_taskManager->hasRunningTasks())
            m_taskManager->waitForTasksEnd();
        try
        {
            PythonContext::clear();
            PythonContext::init();
        }
        catch (const std::exception& error)
        {
            errorLog() << "Restarting the Python interpreter failed: " << error.what() << '\n';
        }
    }
    if (const auto simulator = getCurrentSimulatorValidator())
        simulator->clear();
    if (const SimulationPanel::SimulationManagerPtr manager =
            m_simulationPanel->getCurrentSimulationManager())
        manager->clear();
    m_simulationPanel->cleanContext();
    updateReportTags();
    generateProjectManagers(true, true);
}

void MainFrame::notebookTaskEnd(SimulatorEvent& event, int page, int viewMode)
{
    switch (stageEnd(m_bSkipTaskEnd, event.m_bResult))
    {
    case StageEnd::Skipped:
        m_bSkipTaskEnd = false;
        break;
    case StageEnd::Shown:
        updateControls(-1);
        m_glCanvas->setViewMode(viewMode, true);
        m_glCanvas->Refresh();
        break;
    case StageEnd::SteppedBack:
        if (page >= 0)
            m_mainNotebook->SetSelection(static_cast<std::size_t>(page));
        enableForTask(ENABLE_FLAG);
        break;
    }
}

void MainFrame::notebookSimulationTaskEnd(SimulatorEvent& event, int page)
{
    bool justValidated = false;
    if (const auto simulator = getCurrentSimulatorValidator())
        justValidated = simulator->justValidated();
    if (m_simulationPanel->simulationTaskEnd(
            event.m_bResult, m_elementsPanel->nonZeroPsiAnd10077InsulationPanel(), justValidated) == 4)
    {
        const int boundaryPage = pagePosition(ID_BOUNDARY_PANEL);
        if (boundaryPage >= 0)
            m_mainNotebook->SetSelection(static_cast<std::size_t>(boundaryPage));
    }
    updateControls(page);
    if (justValidated)
    {
        updateReportTags();
        m_glCanvas->clearArrangedReportViews();
    }
    m_glCanvas->Refresh();
    m_bForceSimulation = false;
}

bool MainFrame::resimulationWarningCheck()
{
    const bool shown = selectedPageId() == ID_SIMULATION_PANEL;
    const bool running = m_taskManager && m_taskManager->hasRunningTasks();
    // The walk up the graph only where the answer depends on it. Results
    // still due for recomputation after an undo back to the saved state are
    // the saved ones, of the same model: they need no new run. The simulation
    // settings feed no step: a run validates them as the settings it took, an
    // edit leaves them invalid until the next run.
    bool valid = true;
    if (shown && !running)
        if (const auto simulator = getCurrentSimulatorValidator())
        {
            const auto settings = currentSimulationSettings();
            const bool settingsTaken = !settings || settings->isValid();
            valid = (simulator->isHierarichyValid() && settingsTaken) ||
                    (m_project->holdsSavedResults(simulator) &&
                     (settingsTaken || m_project->holdsSavedResults(settings)));
        }
    const wxString warning = translated("WARNING: project has to be re-simulated to get correct results");
    if (resimulationWarningClear(shown, running, valid))
    {
        // A warning shown before no longer holds.
        if (m_statusText2->GetLabel() == warning)
            setStatusText(2, wxEmptyString);
        return true;
    }
    setStatusText(2, warning);
    return false;
}

void MainFrame::showWarningDlg(const std::wstring& text, const std::string& key)
{
    auto* event = new SimulatorEvent(SimulatorEvent::SHOW_WARNING, SIMULATOR_EVT, 0);
    event->m_strText = wxString(text);
    event->m_strKeyText = wxString::FromUTF8(key.data(), key.size());
    QueueEvent(event);
}

void MainFrame::OnStopTask(wxCommandEvent& event)
{
    m_taskManager->stopTasks();
    event.Skip();
}

} // namespace Veltrin
