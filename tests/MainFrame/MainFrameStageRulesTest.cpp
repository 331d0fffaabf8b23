// The notebook road's rules without a window: the stage table, the checks
// made when leaving the Lines tab and entering the Simulation tab, the
// simulation settings written without the mould feature, the task-end
// dispatch by task id and the simulator event commands.

#include "MainFrameStageRules.h"

#include "GLCanvasUtil.h"
#include "MainFrameIds.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <string>

namespace
{

using namespace Veltrin;

// Three tabs own a stage, and the table can be read by page id or by task id. The test takes each
// row through both lookups, then tries ids that have no stage.
TEST(MainFrameStageRulesTest, EachStageTabRunsItsNodeAndStepsBackOneTab)
{
    const struct
    {
        int pageId, taskId;
        const char* text;
        // failurePageId is the tab selected again when the stage fails, here the one a step
        // earlier. A failed PSLG fill, started by entering Areas, goes back to Elements.
        int viewMode, failurePageId;
    } rows[] = {
        {ID_ELEMENTS_PANEL, CONSTRUCTION_LINES_TASK_ID, "Preparing construction lines", 2, ID_LINES_PANEL},
        {ID_AREAS_PANEL, PSLG_FILL_TASK_ID, "Performing PSLG Fill algorithm", 3, ID_ELEMENTS_PANEL},
        {ID_BOUNDARY_PANEL, PSLG_BOUNDARY_TASK_ID, "Performing PSLG Boundary algorithm", 4, ID_AREAS_PANEL},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pageId);
        const NotebookStage* stage = stageOfPage(row.pageId);
        // ASSERT leaves the test here on a null result, since the lines below dereference the
        // pointer. EXPECT would carry on and crash.
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->taskId, row.taskId);
        EXPECT_STREQ(stage->progressText, row.text);
        EXPECT_EQ(stage->viewMode, row.viewMode);
        EXPECT_EQ(stage->failurePageId, row.failurePageId);
        // This compares addresses, not fields: both lookups must return the same table entry, so a
        // copy with equal values would fail.
        EXPECT_EQ(stageOfTask(row.taskId), stage);
    }
    // The casts give the list one element type, which the range-for needs to deduce it beside the
    // plain 0. Lines and Simulation have no entry, so callers must be ready for a null stage.
    for (const int page : {int(ID_LINES_PANEL), int(ID_SIMULATION_PANEL), int(ID_3D_STRUCTURE_PANEL), 0})
        EXPECT_FALSE(stageOfPage(page)) << page;
    // The simulation task is not a stage either, and an unknown id such as -1 gives null instead
    // of an error.
    for (const int task : {LOAD_PROJECT_TASK_ID, SIMULATION_TASK_ID, MERGE_TASK_ID, -1})
        EXPECT_FALSE(stageOfTask(task)) << task;
}

// leavingLinesVeto returns the message that blocks the tab change, or null when the change may go
// on. Cavities are checked before gravity, so with both missing the user sees the cavities message
// first.
TEST(MainFrameStageRulesTest, LeavingLinesChecksCavitiesThenGravityOnlyWhileVerbose)
{
    const char* const cavities = "Please choose the most appropriate flow direction used for cavities.";
    const char* const gravity = "Please choose the most appropriate gravity direction.";
    struct Row
    {
        const char* name;
        LeavingLinesFacts facts;
        const char* veto;
    };
    // The lambda leaves developmentBuild, animationPlaying and verbose at their defaults. The rows
    // rely on these being false, false and true: with another default, the rows that expect a
    // message would get null.
    const auto facts = [](bool advanced, bool cavitiesChosen, int gravityDirection)
    {
        LeavingLinesFacts f;
        f.advancedFeature = advanced;
        f.cavitiesFlowChosen = cavitiesChosen;
        f.gravityDirection = gravityDirection;
        return f;
    };
    // These three variants start from facts(true, false, -1), which by itself yields the cavities
    // message. A null result therefore shows that the one flag changed afterwards lifts both
    // checks.
    LeavingLinesFacts development = facts(true, false, -1);
    development.developmentBuild = true;
    LeavingLinesFacts animation = facts(true, false, -1);
    animation.animationPlaying = true;
    LeavingLinesFacts quiet = facts(true, false, -1);
    quiet.verbose = false;
    // Gravity counts as not chosen at -1, while 0 is a real direction. A check written as "not
    // positive" or "false when zero" would wrongly block the row with 0.
    const Row rows[] = {
        {"all chosen", facts(true, true, 4), nullptr},
        {"advanced without cavity direction", facts(true, false, 4), cavities},
        {"cavity direction unused without the advanced feature", facts(false, false, 4), nullptr},
        {"gravity -1", facts(false, true, -1), gravity},
        {"both missing: cavities first", facts(true, false, -1), cavities},
        {"gravity into the screen", facts(false, true, 0), nullptr},
        {"development tree", development, nullptr},
        {"animation playing", animation, nullptr},
        {"verbose off", quiet, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const char* veto = leavingLinesVeto(row.facts);
        if (row.veto)
            EXPECT_STREQ(veto, row.veto);
        else
            EXPECT_EQ(veto, nullptr);
    }

    // A missing key reads as -1, the same value as a stored "not chosen". The veto thus treats a
    // project that lacks the setting like one where it was left open.
    ci::ParameterMap global{{"gravity_direction", 4}};
    EXPECT_EQ(directionParameter(global, "gravity_direction"), 4);
    EXPECT_EQ(directionParameter(global, "cavities_default_flow_direction"), -1);
    global["gravity_direction"] = -1;
    EXPECT_EQ(directionParameter(global, "gravity_direction"), -1);
}

TEST(MainFrameStageRulesTest, EnteringSimulationRunsBoundaryOnlyFromAnotherTabAndAsksAboutUnassignedPaths)
{
    // Entering the Boundary tab has already started its stage, so going on from there does not
    // repeat it. Any other last tab in this test, Simulation itself included, needs the run first.
    EXPECT_FALSE(runsBoundaryStageFirst(ID_BOUNDARY_PANEL));
    for (const int last : {ID_AREAS_PANEL, ID_LINES_PANEL, ID_ELEMENTS_PANEL, ID_SIMULATION_PANEL})
        EXPECT_TRUE(runsBoundaryStageFirst(last)) << last;

    // verbose, unassigned paths, silenced, answer -> asked, proceeds
    const struct
    {
        // Asking and answering are two separate rules. asksUnassignedBoundaries does not know
        // about silencing, so a silenced row still has asked = true; unassignedAnswerProceeds then
        // lets it through whatever the answer, as the row with silenced and wxID_NO shows. Cancel
        // stops the change just as No does.
        bool verbose, unassigned, silenced;
        int answer;
        bool asked, proceeds;
    } rows[] = {
        {true, false, false, wxID_NO, false, true}, {false, true, false, wxID_NO, false, true},
        {true, true, true, wxID_NO, true, true},    {true, true, false, wxID_YES, true, true},
        {true, true, false, wxID_NO, true, false},  {true, true, false, wxID_CANCEL, true, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.verbose << row.unassigned << row.silenced << row.answer);
        const bool asked = asksUnassignedBoundaries(row.verbose, row.unassigned);
        EXPECT_EQ(asked, row.asked);
        // When nothing is asked the change proceeds and the answer is not looked at. The first two
        // rows carry wxID_NO to prove that.
        EXPECT_EQ(!asked || unassignedAnswerProceeds(row.silenced, row.answer), row.proceeds);
    }
}

TEST(MainFrameStageRulesTest, TheSimulationStartsOnEntryWhenTheSettingOrAScriptAsks)
{
    using Map = ci::ParameterMap;
    // Automatic simulation is on by default: a missing group or a missing key counts as true, and
    // a stored false turns it off.
    const struct
    {
        const char* name;
        Map settings;
        bool autoOn;
    } rows[] = {
        {"no group", Map{}, true},
        {"no key", Map{{"simulation", Map{{"other", 1}}}}, true},
        {"true", Map{{"simulation", Map{{"auto_on_simulation_tab", true}}}}, true},
        {"false", Map{{"simulation", Map{{"auto_on_simulation_tab", false}}}}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(autoSimulationOnTab(row.settings), row.autoOn) << row.name;

    // Either reason is enough to start the run; with both false the tab opens without one.
    EXPECT_TRUE(startsSimulationOnEntry(true, false));
    EXPECT_TRUE(startsSimulationOnEntry(true, true));
    EXPECT_TRUE(startsSimulationOnEntry(false, true));
    EXPECT_FALSE(startsSimulationOnEntry(false, false));
}

// switchOffMouldOutputs edits the map in place and returns whether it had to change anything. Both
// keys must end up stored as false, even where the "flows" group did not exist before.
TEST(MainFrameStageRulesTest, WithoutTheMouldFeatureDewAndMouldAreSwitchedOffOnce)
{
    using Map = ci::ParameterMap;
    // An absent key counts as a change because false has to be written. With {"compute_l": true}
    // nothing was switched on, yet the result is true; with both keys already false it is false.
    const struct
    {
        const char* name;
        Map settings;
        bool changed;
    } rows[] = {
        {"no flows", Map{{"simulation_settings", Map{}}}, true},
        {"both missing", Map{{"flows", Map{{"compute_l", true}}}}, true},
        {"dew on", Map{{"flows", Map{{"compute_dew", true}, {"compute_mold", false}}}}, true},
        {"mould on", Map{{"flows", Map{{"compute_dew", false}, {"compute_mold", true}}}}, true},
        {"both off", Map{{"flows", Map{{"compute_dew", false}, {"compute_mold", false}}}}, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The call works on a copy, so row.settings keeps the earlier state for the comparisons
        // below.
        Map settings = row.settings;
        EXPECT_EQ(switchOffMouldOutputs(settings), row.changed);
        const Map* flows = ci::pparam("flows", settings);
        ASSERT_TRUE(flows);
        // Starting from true makes the later checks mean something: a lookup that left the
        // variable untouched would fail EXPECT_FALSE.
        bool dew = true;
        bool mould = true;
        EXPECT_TRUE(ci::get_param("compute_dew", *flows, dew));
        EXPECT_TRUE(ci::get_param("compute_mold", *flows, mould));
        EXPECT_FALSE(dew);
        EXPECT_FALSE(mould);
        // The other settings stay.
        EXPECT_EQ(settings.count("simulation_settings"), row.settings.count("simulation_settings"));
        // The "no flows" row has no earlier group, so there is nothing to compare for it.
        if (const Map* before = ci::pparam("flows", row.settings))
        {
            EXPECT_EQ(flows->count("compute_l"), before->count("compute_l"));
        }
        // A second entry finds nothing to change.
        EXPECT_FALSE(switchOffMouldOutputs(settings));
    }
}

TEST(MainFrameStageRulesTest, TheResimulationWarningAndTheStageEnd)
{
    // shown, running, valid -> clear
    EXPECT_TRUE(resimulationWarningClear(false, false, false));
    EXPECT_TRUE(resimulationWarningClear(true, true, false));
    EXPECT_TRUE(resimulationWarningClear(true, false, true));
    // The warning is due in this one combination: shown, no simulation running and no valid
    // result. Changing any one of the three clears it.
    EXPECT_FALSE(resimulationWarningClear(true, false, false));

    // The skip flag, given first, wins over the task's success. Without it, success shows the
    // stage and failure steps back to the earlier tab.
    EXPECT_EQ(stageEnd(true, true), StageEnd::Skipped);
    EXPECT_EQ(stageEnd(true, false), StageEnd::Skipped);
    EXPECT_EQ(stageEnd(false, true), StageEnd::Shown);
    EXPECT_EQ(stageEnd(false, false), StageEnd::SteppedBack);

    // The lock stays only for a skipped stage end while another task runs.
    EXPECT_TRUE(taskEndUnlocks(false, false));
    EXPECT_TRUE(taskEndUnlocks(false, true));
    EXPECT_TRUE(taskEndUnlocks(true, false));
    // This case arises when Simulation is entered from Lines: the end of the Boundary stage
    // arrives while the simulation is already running. Unlocking then would free the notebook in
    // the middle of the run.
    EXPECT_FALSE(taskEndUnlocks(true, true));
}

// planTaskEnd turns a task id and its success into a road, an optional error text and the stage,
// if the task has one. Stage and simulation tasks take the same road on success and on failure, so
// the code on that road has to look at the result itself.
TEST(MainFrameStageRulesTest, EveryTaskEndTakesItsRoad)
{
    const char* const cannotOpen = "Cannot open file; operation aborted.";
    const char* const dxf =
        "Unable to import all the elements. Please check that the imported project has been "
        "centered on the origin and that the proper scale factor has been used.";
    const char* const merge = "Unable to merge. Operation aborted.";
    const struct
    {
        int taskId;
        bool success;
        TaskEndRoad road;
        // Null means that the plan brings no text of its own, not that the task succeeded: a
        // failed stage or simulation has null here too.
        const char* message;
    } rows[] = {
        {IMPORT_DXF_TASK_ID, true, TaskEndRoad::DxfImported, nullptr},
        {IMPORT_DXF_TASK_ID, false, TaskEndRoad::DxfImportFailed, dxf},
        // The fill of a drawing already shown.
        {IMPORT_DXF_FILL_TASK_ID, true, TaskEndRoad::DxfFilled, nullptr},
        {IMPORT_DXF_FILL_TASK_ID, false, TaskEndRoad::DxfImportFailed, dxf},
        {IMPORT_THERM_TASK_ID, true, TaskEndRoad::ThermImported, nullptr},
        {IMPORT_THERM_TASK_ID, false, TaskEndRoad::ImportFailed, cannotOpen},
        {LOAD_PROJECT_TASK_ID, true, TaskEndRoad::ProjectLoaded, nullptr},
        // A failed load leaves the document as it was: no clear.
        {LOAD_PROJECT_TASK_ID, false, TaskEndRoad::ProjectNotLoaded, cannotOpen},
        {IMPORT_OX1_TASK_ID, true, TaskEndRoad::ProjectLoaded, nullptr},
        {IMPORT_OX1_TASK_ID, false, TaskEndRoad::ImportFailed, cannotOpen},
        {IMPORT_PX1_TASK_ID, true, TaskEndRoad::ProjectLoaded, nullptr},
        {IMPORT_PX1_TASK_ID, false, TaskEndRoad::ImportFailed, cannotOpen},
        {CONSTRUCTION_LINES_TASK_ID, true, TaskEndRoad::StageEnded, nullptr},
        {CONSTRUCTION_LINES_TASK_ID, false, TaskEndRoad::StageEnded, nullptr},
        {PSLG_FILL_TASK_ID, false, TaskEndRoad::StageEnded, nullptr},
        {PSLG_BOUNDARY_TASK_ID, true, TaskEndRoad::StageEnded, nullptr},
        {SIMULATION_TASK_ID, true, TaskEndRoad::SimulationEnded, nullptr},
        {SIMULATION_TASK_ID, false, TaskEndRoad::SimulationEnded, nullptr},
        {MERGE_TASK_ID, true, TaskEndRoad::Merged, nullptr},
        {MERGE_TASK_ID, false, TaskEndRoad::MergeFailed, merge},
        {TEMPLATE_MERGE_TASK_ID, true, TaskEndRoad::TemplateMerged, nullptr},
        {TEMPLATE_MERGE_TASK_ID, false, TaskEndRoad::MergeFailed, merge},
        {GRAPH_EXTRUSION_TASK_ID, true, TaskEndRoad::Nothing, nullptr},
        {-5, false, TaskEndRoad::Nothing, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.taskId << " " << row.success);
        const TaskEndPlan plan = planTaskEnd(row.taskId, row.success);
        EXPECT_EQ(plan.road, row.road);
        if (row.message)
            EXPECT_STREQ(plan.errorMessage, row.message);
        else
            EXPECT_EQ(plan.errorMessage, nullptr);
        // For tasks outside the stage table both sides are null, so this also checks that no stage
        // is attached to an import, a load or a merge.
        EXPECT_EQ(plan.stage, stageOfTask(row.taskId));
    }
}

TEST(MainFrameStageRulesTest, SimulatorCommandsStatusSlotsAndScriptErrors)
{
    const struct
    {
        // The command is a plain int so that the rows can hold numbers without a matching action,
        // such as 4, 15 and -1. These must come out as Ignored and not fall into a neighbouring
        // action.
        int command;
        SimulatorCommand action;
    } rows[] = {
        {SimulatorEvent::SIMULATION_END, SimulatorCommand::Ignored},
        {SimulatorEvent::TOOL_RESET, SimulatorCommand::Ignored},
        {SimulatorEvent::STATUS_LABEL, SimulatorCommand::StatusText},
        {4, SimulatorCommand::Ignored},
        {SimulatorEvent::TASK_STARTED, SimulatorCommand::TaskStarted},
        {SimulatorEvent::TASK_ENDED, SimulatorCommand::TaskEnded},
        {SimulatorEvent::RUN_SCRIPT_FILE, SimulatorCommand::RunScriptFile},
        {SimulatorEvent::SHOW_WARNING, SimulatorCommand::ShowWarning},
        {SimulatorEvent::TASK_PROGRESS, SimulatorCommand::Progress},
        {SimulatorEvent::SCRIPT_OUTPUT, SimulatorCommand::ScriptOutput},
        {SimulatorEvent::RESIMULATION_CHECK, SimulatorCommand::ResimulationCheck},
        {SimulatorEvent::SCRIPT_ERROR, SimulatorCommand::ScriptError},
        {15, SimulatorCommand::Ignored},
        {-1, SimulatorCommand::Ignored},
    };
    for (const auto& row : rows)
        EXPECT_EQ(simulatorCommand(row.command), row.action) << row.command;

    EXPECT_EQ(statusLabelOf(0), 0);
    EXPECT_EQ(statusLabelOf(1), 1);
    EXPECT_EQ(statusLabelOf(2), 2);
    // There are three status labels, 0 to 2. Any other slot tested gives -1, which must not be
    // used as an index; text sent to slot 5 changes no label.
    EXPECT_EQ(statusLabelOf(5), -1);
    EXPECT_EQ(statusLabelOf(-1), -1);

    // The flag is the window's verbose state: a verbose window shows the script error in a box, a
    // quiet one writes it to the log so that an unattended run does not wait on a dialog.
    EXPECT_EQ(scriptErrorRoute(true), ScriptErrorRoute::Box);
    EXPECT_EQ(scriptErrorRoute(false), ScriptErrorRoute::Log);
}

} // namespace
