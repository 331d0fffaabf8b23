#include "MainFrameStageRules.h"

#include "GLCanvasUtil.h"
#include "ImportMessages.h"
#include "MainFrameIds.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"

#include "parameter/Parameters.h"

#include <wx/defs.h>

namespace Veltrin
{

namespace
{

const NotebookStage stages[] = {
    {ID_ELEMENTS_PANEL, CONSTRUCTION_LINES_TASK_ID, "Preparing construction lines", ViewElementsGroups,
     ID_LINES_PANEL},
    {ID_AREAS_PANEL, PSLG_FILL_TASK_ID, "Performing PSLG Fill algorithm", ViewAreas, ID_ELEMENTS_PANEL},
    {ID_BOUNDARY_PANEL, PSLG_BOUNDARY_TASK_ID, "Performing PSLG Boundary algorithm", ViewBoundary,
     ID_AREAS_PANEL},
};

} // namespace

const NotebookStage* stageOfPage(int pageId)
{
    for (const NotebookStage& stage : stages)
        if (stage.pageId == pageId)
            return &stage;
    return nullptr;
}

const NotebookStage* stageOfTask(int taskId)
{
    for (const NotebookStage& stage : stages)
        if (stage.taskId == taskId)
            return &stage;
    return nullptr;
}

const char* leavingLinesVeto(const LeavingLinesFacts& facts)
{
    if (!facts.verbose || facts.developmentBuild || facts.animationPlaying)
        return nullptr;
    if (facts.advancedFeature && !facts.cavitiesFlowChosen)
        return "Please choose the most appropriate flow direction used for cavities.";
    if (facts.gravityDirection == -1)
        return "Please choose the most appropriate gravity direction.";
    return nullptr;
}

int directionParameter(const ci::ParameterMap& globalParameters, const char* key)
{
    int direction = -1;
    if (!ci::get_param(key, globalParameters, direction))
        return -1;
    return direction;
}

bool runsBoundaryStageFirst(int lastPageId)
{
    return lastPageId != ID_BOUNDARY_PANEL;
}

bool asksUnassignedBoundaries(bool verbose, bool hasUnassignedPaths)
{
    return verbose && hasUnassignedPaths;
}

bool unassignedAnswerProceeds(bool silenced, int answerId)
{
    return silenced || answerId == wxID_YES;
}

bool autoSimulationOnTab(const ci::ParameterMap& settings)
{
    bool on = true;
    if (const ci::ParameterMap* simulation = ci::pparam("simulation", settings))
        ci::get_param("auto_on_simulation_tab", *simulation, on);
    return on;
}

bool startsSimulationOnEntry(bool autoOnSimulationTab, bool forceSimulation)
{
    return autoOnSimulationTab || forceSimulation;
}

bool switchOffMouldOutputs(ci::ParameterMap& settings)
{
    ci::ParameterMap flows;
    if (const ci::ParameterMap* stored = ci::pparam("flows", settings))
        flows = *stored;
    bool changed = false;
    for (const char* key : {"compute_dew", "compute_mold"})
    {
        bool on = true;
        if (ci::get_param(key, flows, on) && !on)
            continue;
        flows[key] = false;
        changed = true;
    }
    if (changed)
        settings["flows"] = flows;
    return changed;
}

bool resimulationWarningClear(bool simulationShown, bool taskRunning, bool simulatorHierarchyValid)
{
    return !simulationShown || taskRunning || simulatorHierarchyValid;
}

StageEnd stageEnd(bool skipTaskEnd, bool success)
{
    if (skipTaskEnd)
        return StageEnd::Skipped;
    return success ? StageEnd::Shown : StageEnd::SteppedBack;
}

bool taskEndUnlocks(bool skippedStageEnd, bool tasksRunning)
{
    return !skippedStageEnd || !tasksRunning;
}

TaskEndPlan planTaskEnd(int taskId, bool success)
{
    static const char* const cannotOpen = kCannotOpenFile;
    TaskEndPlan plan;
    if (taskId == IMPORT_DXF_TASK_ID || taskId == IMPORT_DXF_FILL_TASK_ID)
    {
        if (success)
            plan.road = taskId == IMPORT_DXF_TASK_ID ? TaskEndRoad::DxfImported : TaskEndRoad::DxfFilled;
        else
        {
            plan.road = TaskEndRoad::DxfImportFailed;
            plan.errorMessage = kDxfElementsNotImported;
        }
    }
    else if (taskId == IMPORT_THERM_TASK_ID)
    {
        plan.road = success ? TaskEndRoad::ThermImported : TaskEndRoad::ImportFailed;
        plan.errorMessage = success ? nullptr : cannotOpen;
    }
    else if (taskId == LOAD_PROJECT_TASK_ID)
    {
        plan.road = success ? TaskEndRoad::ProjectLoaded : TaskEndRoad::ProjectNotLoaded;
        plan.errorMessage = success ? nullptr : cannotOpen;
    }
    else if (taskId == IMPORT_OX1_TASK_ID || taskId == IMPORT_PX1_TASK_ID)
    {
        plan.road = success ? TaskEndRoad::ProjectLoaded : TaskEndRoad::ImportFailed;
        plan.errorMessage = success ? nullptr : cannotOpen;
    }
    else if (const NotebookStage* stage = stageOfTask(taskId))
    {
        plan.road = TaskEndRoad::StageEnded;
        plan.stage = stage;
    }
    else if (taskId == SIMULATION_TASK_ID)
    {
        plan.road = TaskEndRoad::SimulationEnded;
    }
    else if (taskId == MERGE_TASK_ID || taskId == TEMPLATE_MERGE_TASK_ID)
    {
        if (!success)
        {
            plan.road = TaskEndRoad::MergeFailed;
            plan.errorMessage = "Unable to merge. Operation aborted.";
        }
        else
            plan.road = taskId == TEMPLATE_MERGE_TASK_ID ? TaskEndRoad::TemplateMerged : TaskEndRoad::Merged;
    }
    return plan;
}

SimulatorCommand simulatorCommand(int command)
{
    switch (command)
    {
    case SimulatorEvent::STATUS_LABEL:
        return SimulatorCommand::StatusText;
    case SimulatorEvent::TASK_STARTED:
        return SimulatorCommand::TaskStarted;
    case SimulatorEvent::TASK_ENDED:
        return SimulatorCommand::TaskEnded;
    case SimulatorEvent::RUN_SCRIPT_FILE:
        return SimulatorCommand::RunScriptFile;
    case SimulatorEvent::SHOW_WARNING:
        return SimulatorCommand::ShowWarning;
    case SimulatorEvent::TASK_PROGRESS:
        return SimulatorCommand::Progress;
    case SimulatorEvent::SCRIPT_OUTPUT:
        return SimulatorCommand::ScriptOutput;
    case SimulatorEvent::RESIMULATION_CHECK:
        return SimulatorCommand::ResimulationCheck;
    case SimulatorEvent::SCRIPT_ERROR:
        return SimulatorCommand::ScriptError;
    default:
        return SimulatorCommand::Ignored;
    }
}

int statusLabelOf(int slot)
{
    return slot >= 0 && slot <= 2 ? slot : -1;
}

ScriptErrorRoute scriptErrorRoute(bool verbose)
{
    return verbose ? ScriptErrorRoute::Box : ScriptErrorRoute::Log;
}

} // namespace Veltrin
