// The events through which task threads, scripts and the canvas reach the
// main window, and what the end of each task does by its id.

#include "MainFrame.h"

#include "FormResources.h"
#include "GLCanvas.h"
#include "LoadProjectValidator.h"
#include "MainFrameImportRules.h"
#include "MainFrameLoadRules.h"
#include "MainFrameStageRules.h"
#include "MessageDlg.h"
#include "ProjectData.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"

#include "Graph2DGUIManagerInst.h"
#include "ProcessLog.h"
#include "wxTorviGauge/TorviGauge.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <exception>

namespace Veltrin
{

namespace
{

// Whether `object` is `root` or one of its windows, found by identity alone:
// a control that printed may be gone by the time its text arrives, and its
// address must not be used before it is found alive.
bool isLiveWindowOf(const wxWindow& root, const wxObject* object)
{
    if (object == &root)
        return true;
    for (const wxWindow* child : root.GetChildren())
        if (isLiveWindowOf(*child, object))
            return true;
    return false;
}

void writeScriptError(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    errorLog() << utf8.data() << '\n';
}

} // namespace

void MainFrame::OnFieldNotice(wxCommandEvent& event)
{
    if (event.GetInt() != 0)
    {
        m_strFieldNotice = event.GetString();
        setStatusText(2, m_strFieldNotice);
    }
    else if (!m_strFieldNotice.empty() && m_statusText2->GetLabel() == event.GetString())
    {
        m_strFieldNotice.clear();
        setStatusText(2, wxEmptyString);
    }
}

void MainFrame::OnSimulatorEvent(SimulatorEvent& event)
{
    switch (simulatorCommand(event.m_command))
    {
    case SimulatorCommand::StatusText:
        switch (statusLabelOf(event.m_iValue))
        {
        case 0:
            setStatusText(0, event.m_strText);
            break;
        case 1:
            setStatusText(1, event.m_strText);
            break;
        case 2:
            if (resimulationWarningCheck())
                setStatusText(2, event.m_strText);
            break;
        default:
            break;
        }
        break;
    case SimulatorCommand::TaskStarted:
        break;
    case SimulatorCommand::TaskEnded:
        handleTaskEndEvent(event);
        break;
    case SimulatorCommand::RunScriptFile:
        // Only the start-up load asks for a script file this way.
        runScriptFile(event.m_strText, true);
        break;
    case SimulatorCommand::ShowWarning:
        if (m_bVerbose)
        {
            const wxScopedCharBuffer key = event.m_strKeyText.utf8_str();
            MessageDlg warning(this, event.m_strText, translated("Warning"), m_settings,
                               key.data() ? std::string(key.data(), key.length()) : std::string(), wxOK);
            if (!warning.dontShowAnymore())
                warning.ShowModal();
        }
        break;
    case SimulatorCommand::Progress:
        if (resimulationWarningCheck())
            setStatusText(2, event.m_strText);
        m_gauge->setValue(event.m_iValue);
        break;
    case SimulatorCommand::ScriptOutput:
        if (isLiveWindowOf(*this, event.GetEventObject()))
            if (auto* control = dynamic_cast<wxTextCtrl*>(event.GetEventObject()))
                control->AppendText(event.m_strText);
        break;
    case SimulatorCommand::ResimulationCheck:
        resimulationWarningCheck();
        break;
    case SimulatorCommand::ScriptError:
        if (scriptErrorRoute(m_bVerbose) == ScriptErrorRoute::Box)
            wxMessageBox(event.m_strText, translated("Error"), wxOK, this);
        else
            writeScriptError(event.m_strText);
        break;
    case SimulatorCommand::Ignored:
        event.Skip();
        break;
    }
}

void MainFrame::handleTaskEndEvent(SimulatorEvent& event)
{
    const TaskEndPlan plan = planTaskEnd(event.m_iValue, event.m_bResult);
    const bool skippedStageEnd = plan.road == TaskEndRoad::StageEnded && m_bSkipTaskEnd;
    try
    {
        if (plan.road == TaskEndRoad::ProjectNotLoaded && m_loadingStep)
        {
            // The load says which file failed and why, as the load at once does.
            const std::string failure = m_loadingStep->getFailure();
            showLoadFailure(m_strLoadingFile, loadFailureReason(failure, wxFileExists(m_strLoadingFile)));
        }
        else if (plan.road == TaskEndRoad::DxfImportFailed && m_importFailure && !m_importFailure().empty())
        {
            // A drawing that could not be read: which file and why, not the
            // advice on scale and centring.
            if (m_bVerbose)
                wxMessageBox(readFailureMessage(kCannotOpenFile, m_strImportFile, m_importFailure()),
                             translated("Error"), wxOK, this);
        }
        else if (plan.road == TaskEndRoad::ImportFailed && !m_strImportFile.empty())
        {
            // The message the window always gave, then which file and why.
            if (m_bVerbose)
                wxMessageBox(readFailureMessage(plan.errorMessage, m_strImportFile,
                                                m_importFailure ? m_importFailure() : std::string()),
                             translated("Error"), wxOK, this);
        }
        else if (plan.errorMessage && m_bVerbose)
            wxMessageBox(translated(plan.errorMessage), translated("Error"), wxOK, this);
        if (event.m_iValue == LOAD_PROJECT_TASK_ID)
            m_loadingStep.reset();
        if (plan.road == TaskEndRoad::ThermImported || plan.road == TaskEndRoad::ImportFailed ||
            plan.road == TaskEndRoad::DxfImported || plan.road == TaskEndRoad::DxfImportFailed ||
            plan.road == TaskEndRoad::DxfFilled || event.m_iValue == IMPORT_OX1_TASK_ID ||
            event.m_iValue == IMPORT_PX1_TASK_ID)
        {
            m_strImportFile.clear();
            m_importFailure.clear();
        }

        const auto linesEditor =
            boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager());
        switch (plan.road)
        {
        case TaskEndRoad::DxfImported:
        case TaskEndRoad::DxfImportFailed:
        case TaskEndRoad::DxfFilled:
            if (const auto node = m_project->getValidatorGraph()->getConstructionLinesValidator(
                    getCurrentConstructionLines()))
                node->invalidate();
            if (linesEditor)
                linesEditor->invalidateRenderingData();
            // A drawing with area fill was shown, its lines selected, when it
            // was read: its fill, on the way to the Areas tab, keeps both.
            if (plan.road == TaskEndRoad::DxfImported)
                showImportedDrawing({});
            else
            {
                if (plan.road == TaskEndRoad::DxfFilled)
                    updateControls(-1);
                m_glCanvas->Refresh();
            }
            break;
        case TaskEndRoad::ThermImported:
            showConstructionLines();
            m_bLoading = true;
            generateProjectManagers(true, true);
            m_bLoading = false;
            updateControls(-1);
            Refresh();
            break;
        case TaskEndRoad::ProjectLoaded:
            loadProjectSuccess();
            break;
        case TaskEndRoad::ProjectNotLoaded:
            break;
        case TaskEndRoad::ImportFailed:
            clearProject(true);
            break;
        case TaskEndRoad::StageEnded:
            notebookTaskEnd(event, pagePosition(plan.stage->failurePageId), plan.stage->viewMode);
            break;
        case TaskEndRoad::SimulationEnded:
            notebookSimulationTaskEnd(event, -1);
            break;
        case TaskEndRoad::TemplateMerged:
        case TaskEndRoad::Merged:
            if (plan.road == TaskEndRoad::TemplateMerged)
            {
                loadProjectSuccess();
                m_strProjectFile.clear();
                if (linesEditor)
                    linesEditor->selectNone();
            }
            projectMergeEnded();
            break;
        case TaskEndRoad::MergeFailed:
            m_strProjectFile.clear();
            break;
        case TaskEndRoad::Nothing:
            break;
        }
        // What the task computed for a project without edits is still that project.
        m_project->keepComputedSteps();
    }
    catch (const std::exception& error)
    {
        // The end is still handled: the window never stays locked.
        errorLog() << "Handling the end of task " << event.m_iValue << " failed: " << error.what() << '\n';
    }
    if (taskEndUnlocks(skippedStageEnd, m_taskManager->hasRunningTasks()))
        enableForTask(ENABLE_FLAG);
    enableToolsAndMenus(selectedPage());
    m_taskManager->flushPendingTasks();
}

} // namespace Veltrin
