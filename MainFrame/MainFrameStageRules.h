#pragma once

// The rules of the notebook's road through a model that need no window: the
// stage each tab runs, the checks made before a tab change, what entering the
// Simulation tab does, what each task's end does by task id, and which
// simulator event asks for what. The window gathers the facts and carries
// the decisions out; the tests check them as tables.

#include "parameter/ParameterMap.h"

namespace Veltrin
{

// The pipeline stage shown by a tab: the task that runs its node, the
// progress text (English, translated when shown), the canvas view mode on
// success and the tab selected again on failure.
struct NotebookStage
{
    int pageId;
    int taskId;
    const char* progressText;
    int viewMode;
    int failurePageId;
};

// The stage of the tab with `pageId` (Elements, Areas, Boundary); null for
// any other tab.
const NotebookStage* stageOfPage(int pageId);
// The stage run under `taskId`; null for any other task.
const NotebookStage* stageOfTask(int taskId);

// What the Lines tab holds when the user leaves it.
struct LeavingLinesFacts
{
    bool verbose = true;
    bool developmentBuild = false;
    bool animationPlaying = false;
    bool advancedFeature = false;
    // A default flow direction for cavities is chosen.
    bool cavitiesFlowChosen = true;
    // -1 when none is chosen.
    int gravityDirection = -1;
};

// The English text of the box that vetoes leaving the Lines tab; null when
// the change may go on.
const char* leavingLinesVeto(const LeavingLinesFacts& facts);

// The value of an integer direction of the global parameters, -1 when absent.
int directionParameter(const ci::ParameterMap& globalParameters, const char* key);

// Whether the page-changing check runs the Boundary stage itself before the
// Simulation tab is entered: only when the Boundary tab was not the last one
// shown, so its result is there already otherwise.
bool runsBoundaryStageFirst(int lastPageId);

// The unassigned-boundaries question: asked only while verbose when the
// Boundary tab has unassigned paths; a silenced question or a Yes lets the
// change go on.
bool asksUnassignedBoundaries(bool verbose, bool hasUnassignedPaths);
bool unassignedAnswerProceeds(bool silenced, int answerId);

// "simulation"/"auto_on_simulation_tab" of the settings, true when the group
// or the key is missing.
bool autoSimulationOnTab(const ci::ParameterMap& settings);
// Entering the Simulation tab starts the simulation when the setting asks it
// or a script forced it; otherwise it shows the results the node has.
bool startsSimulationOnEntry(bool autoOnSimulationTab, bool forceSimulation);

// Without the mould feature the simulation computes neither dew nor mould:
// sets "flows"/"compute_dew" and "flows"/"compute_mold" false where they are
// missing or true. True when `settings` changed.
bool switchOffMouldOutputs(ci::ParameterMap& settings);

// The re-simulation warning: shown (the result false) only on the Simulation
// tab, with no task running, when the simulator node or a node upstream of it
// is not valid.
bool resimulationWarningClear(bool simulationShown, bool taskRunning, bool simulatorHierarchyValid);

// The end of a stage task.
enum class StageEnd
{
    Skipped,     // the page-changing check ran it and waits for it itself
    Shown,       // the stage's view is shown
    SteppedBack, // the tab before the stage is selected
};
StageEnd stageEnd(bool skipTaskEnd, bool success);
// Whether a task's end lifts the window's lock. The end of the stage that the
// page-changing check ran itself may arrive while the task started after it
// still runs; that task's own end lifts the lock then.
bool taskEndUnlocks(bool skippedStageEnd, bool tasksRunning);

// What a task's end does by its id, before the enabling every end gets.
enum class TaskEndRoad
{
    Nothing,
    DxfImported,
    DxfImportFailed,
    // The areas of a drawing imported with area fill, whose lines were shown
    // when it was read.
    DxfFilled,
    ThermImported,
    ProjectLoaded,
    ProjectNotLoaded, // the document stays as its load left it
    ImportFailed,     // a new empty project
    StageEnded,
    SimulationEnded,
    TemplateMerged,
    Merged,
    MergeFailed,
};

struct TaskEndPlan
{
    TaskEndRoad road = TaskEndRoad::Nothing;
    // The English text of the "Error" box shown while verbose; null for none.
    const char* errorMessage = nullptr;
    // Set for StageEnded.
    const NotebookStage* stage = nullptr;
};

TaskEndPlan planTaskEnd(int taskId, bool success);

// What a simulator event asks of the main window, by its command code.
enum class SimulatorCommand
{
    Ignored,
    StatusText,
    TaskStarted,
    TaskEnded,
    RunScriptFile,
    ShowWarning,
    Progress,
    ScriptOutput,
    ResimulationCheck,
    ScriptError,
};
SimulatorCommand simulatorCommand(int command);

// The status label (0, 1 or 2) that a status event of `slot` sets; -1 for
// any other slot. Label 2 takes the text only while the re-simulation
// warning does not hold it.
int statusLabelOf(int slot);

// A script's error text: a box while verbose; otherwise standard error and
// the error log, so a batch run never waits on a box.
enum class ScriptErrorRoute
{
    Box,
    Log,
};
ScriptErrorRoute scriptErrorRoute(bool verbose);

} // namespace Veltrin
