// The notebook's road under Xvfb with the real task manager, validator graph
// and project document: the stages each tab runs, the checks before a tab
// change (with the re-entrant page events the notebook sends when a handler
// selects a tab), the ends of every task and the simulator event commands.
// The section is the plane wall of the driver's end-to-end tests: three
// layers of solid material between an internal and an external boundary.

#include "MainFrame.h"

#include "BoundaryPanel.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "python/PythonContext.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "ProcessLog.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Veltrin;

// The window with the facts of the Boundary tab under the test's control and
// the road's steps recorded.
class StageWindow : public MainFrame
{
public:
    explicit StageWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    bool unassigned = false;
    int loadSuccesses = 0;
    // "stage <window id>" for every stage started, "unassigned" for the question's check.
    mutable std::vector<std::string> steps;
    std::vector<int> endedTasks;

    wxStaticText* statusText(int slot) const
    {
        return slot == 0 ? m_statusText0 : slot == 1 ? m_statusText1 : m_statusText2;
    }
    bool skipsTaskEnd() const { return m_bSkipTaskEnd; }
    void setProjectFile(const wxString& path) { m_strProjectFile = path; }

    void startTaskForPageChange(int page) override
    {
        steps.push_back("stage " + std::to_string(getMainNotebook()->GetPage(page)->GetId()));
        MainFrame::startTaskForPageChange(page);
    }
    void handleTaskEndEvent(SimulatorEvent& event) override
    {
        endedTasks.push_back(event.m_iValue);
        MainFrame::handleTaskEndEvent(event);
    }
    void loadProjectSuccess() override
    {
        ++loadSuccesses;
        MainFrame::loadProjectSuccess();
    }

protected:
    bool hasUnassignedBoundaryPaths() const override
    {
        steps.push_back("unassigned");
        return unassigned;
    }
};

// A step that fails whenever it is validated.
class FailingStageInput : public ci::AlgorithmValidator
{
public:
    FailingStageInput() { invalidate(); }
    bool validate() override { return false; }
    int getRequiredSteps() const override { return 0; }
};

// A step that computes until the test releases it.
class HeldSimulationInput : public ci::AlgorithmValidator
{
public:
    HeldSimulationInput() { invalidate(); }
    bool validate() override
    {
        for (int i = 0; i < 3000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return AlgorithmValidator::validate();
    }
    int getRequiredSteps() const override { return 0; }
    std::atomic<bool> released{false};
};

std::string stage(int windowId)
{
    return "stage " + std::to_string(windowId);
}

class MainFrameStagesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addAnySerializationTypes();
        PythonContext::init();
        frame = test::showNewWindow(new StageWindow(shared));
        // The plane wall, drawn, filled and bounded as the editors do it.
        driver_project::DriverProject editors;
        editors.graph = shared.project->getValidatorGraph();
        wall.build(editors);
        frame->generateProjectManagers(true, true);
        autoSimulation(true);
        frame->steps.clear();
    }

    void TearDown() override
    {
        settle();
        test::destroyWindow(frame);
    }

    void autoSimulation(bool on)
    {
        shared.settings->m_parameters["simulation"] = ci::ParameterMap{{"auto_on_simulation_tab", on}};
    }

    wxAuiNotebook& notebook() const { return *frame->getMainNotebook(); }
    int selectedId() const { return notebook().GetPage(notebook().GetSelection())->GetId(); }

    // Selects a tab as a click does: the notebook sends its page events.
    void enter(int windowId) { notebook().SetSelection(frame->pagePosition(windowId)); }

    // Until every task ended and its end was handled.
    void settle() { test::settleTasks(*frame); }

    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> simulationSettings() const
    {
        const auto manager = frame->getSimulationPanel()->getCurrentSimulationManager();
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            manager->getDictionary()->getValidator("algorithm_parameters", "simulation").lock());
    }

    void setGlobal(const char* key, int value)
    {
        frame->getCurrentGlobalParametersValidator()->getParameterMap()[key] = value;
    }

    void sendEnd(int taskId, bool success)
    {
        queueSimulatorEvent(frame, SimulatorEvent::TASK_ENDED, taskId, success, wxString());
        ci::test::processPendingEvents();
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    driver_project::PlaneWall wall;
    StageWindow* frame = nullptr;
};

TEST_F(MainFrameStagesWindowTest, EachStageRunsOnceWithTheWindowLockedUntilItsEndAndTheSimulationGivesResults)
{
    const auto& graph = shared.project->getValidatorGraph();
    const struct
    {
        int pageId;
        int viewMode;
        boost::shared_ptr<ci::AlgorithmValidator> node;
    } rows[] = {{ID_ELEMENTS_PANEL, 2, graph->getConstructionLinesValidator(0)},
                {ID_AREAS_PANEL, 3, graph->getPSLGFillValidator(0, 0)},
                {ID_BOUNDARY_PANEL, 4, graph->getPSLGBoundaryValidator(0, 0, 0)}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pageId);
        frame->steps.clear();
        // The stage computes again, on a task thread.
        row.node->invalidate();
        enter(row.pageId);
        EXPECT_FALSE(notebook().IsEnabled()); // locked until the end is handled
        settle();
        EXPECT_EQ(frame->steps, std::vector<std::string>{stage(row.pageId)});
        EXPECT_EQ(selectedId(), row.pageId);
        EXPECT_TRUE(notebook().IsEnabled());
        EXPECT_TRUE(frame->isCanvasDrawing());
        EXPECT_EQ(frame->getGLCanvas()->getViewMode(), row.viewMode);
    }

    // From Boundary the Boundary stage is not run again.
    frame->steps.clear();
    frame->endedTasks.clear();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(frame->steps, (std::vector<std::string>{"unassigned", stage(ID_SIMULATION_PANEL)}));
    EXPECT_EQ(frame->endedTasks, std::vector<int>{SIMULATION_TASK_ID});
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    const auto simulator = frame->getCurrentSimulatorValidator();
    EXPECT_TRUE(simulator->isHierarichyValid());
    EXPECT_TRUE(ci::pparam("simulation_1", simulator->getParameterMap()));
    EXPECT_FALSE(frame->isForceSimulation());
    EXPECT_TRUE(frame->resimulationWarningCheck());
    EXPECT_TRUE(dialogs.titles().empty());

    // A stage whose node is valid already ends at once and is handled like any other.
    enter(ID_AREAS_PANEL);
    settle();
    EXPECT_EQ(selectedId(), ID_AREAS_PANEL);
    EXPECT_EQ(frame->getGLCanvas()->getViewMode(), 3);
    enter(ID_LINES_PANEL);
    EXPECT_EQ(frame->getGLCanvas()->getViewMode(), 0);
}

TEST_F(MainFrameStagesWindowTest, LinesToSimulationChecksGravityThenRunsBoundaryThenAsks)
{
    autoSimulation(false);
    setGlobal("gravity_direction", -1);
    dialogs.answer(wxID_OK);
    enter(ID_SIMULATION_PANEL);
    EXPECT_EQ(selectedId(), ID_LINES_PANEL);
    EXPECT_TRUE(frame->steps.empty());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], wxT("Please choose the most appropriate gravity direction."));

    // Without the verbose flag the check lets the change through.
    frame->setVerbose(false);
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    frame->setVerbose(true);
    enter(ID_LINES_PANEL);
    settle();

    setGlobal("gravity_direction", 4);
    frame->unassigned = true;
    frame->steps.clear();
    dialogs.answer(wxID_YES);
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(frame->steps, (std::vector<std::string>{stage(ID_BOUNDARY_PANEL), "unassigned"}));
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    EXPECT_FALSE(frame->skipsTaskEnd());
    // Nothing simulated: the stored results are shown with the warning.
    EXPECT_FALSE(frame->resimulationWarningCheck());
    EXPECT_EQ(frame->statusText(2)->GetLabel(),
              wxT("WARNING: project has to be re-simulated to get correct results"));

    // No: the Boundary tab is selected (its page events run its stage) and
    // the change is vetoed.
    enter(ID_LINES_PANEL);
    frame->steps.clear();
    dialogs.answer(wxID_NO);
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(selectedId(), ID_BOUNDARY_PANEL);
    EXPECT_EQ(frame->steps,
              (std::vector<std::string>{stage(ID_BOUNDARY_PANEL), "unassigned", stage(ID_BOUNDARY_PANEL)}));
    EXPECT_EQ(dialogs.titles().back(), wxT("Warning"));
    EXPECT_TRUE(notebook().IsEnabled());

    // A silenced question counts as Yes.
    shared.settings->m_parameters["warnings"] = ci::ParameterMap{{"unassigned_boundaries", false}};
    const std::size_t shown = dialogs.titles().size();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    EXPECT_EQ(dialogs.titles().size(), shown);
}

TEST_F(MainFrameStagesWindowTest, AFailedStageStepsBackAndAFailedBoundaryKeepsTheNotebookOffSimulation)
{
    enter(ID_AREAS_PANEL);
    settle();
    const auto boundary = shared.project->getValidatorGraph()->getPSLGBoundaryValidator(0, 0, 0);
    const auto failing = boost::make_shared<FailingStageInput>();
    ci::AlgorithmValidator::connect(failing, boundary);

    frame->steps.clear();
    enter(ID_BOUNDARY_PANEL);
    settle();
    // The end selected Areas again, whose page events ran its stage.
    EXPECT_EQ(selectedId(), ID_AREAS_PANEL);
    EXPECT_EQ(frame->steps, (std::vector<std::string>{stage(ID_BOUNDARY_PANEL), stage(ID_AREAS_PANEL)}));
    EXPECT_TRUE(notebook().IsEnabled());

    // Entering Simulation from Areas runs the Boundary stage first; it fails.
    frame->steps.clear();
    frame->endedTasks.clear();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(selectedId(), ID_AREAS_PANEL);
    EXPECT_EQ(frame->steps, std::vector<std::string>{stage(ID_BOUNDARY_PANEL)});
    EXPECT_EQ(frame->endedTasks, std::vector<int>{PSLG_BOUNDARY_TASK_ID});
    EXPECT_FALSE(frame->skipsTaskEnd());
    EXPECT_TRUE(notebook().IsEnabled());
    EXPECT_TRUE(dialogs.titles().empty());

    ci::AlgorithmValidator::disconnect(failing, boundary);
}

TEST_F(MainFrameStagesWindowTest, TheBoundaryStageRunFromLinesKeepsTheLockWhileTheSimulationRuns)
{
    const auto simulator = frame->getCurrentSimulatorValidator();
    const auto held = boost::make_shared<HeldSimulationInput>();
    ci::AlgorithmValidator::connect(held, simulator);
    shared.project->getValidatorGraph()->getPSLGBoundaryValidator(0, 0, 0)->invalidate();

    enter(ID_SIMULATION_PANEL);
    EXPECT_EQ(frame->steps,
              (std::vector<std::string>{stage(ID_BOUNDARY_PANEL), "unassigned", stage(ID_SIMULATION_PANEL)}));
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    // The Boundary stage's end arrives while the simulation still runs.
    for (int i = 0; i < 5; ++i)
        ci::test::processPendingEvents();
    EXPECT_EQ(frame->endedTasks, std::vector<int>{PSLG_BOUNDARY_TASK_ID});
    EXPECT_FALSE(frame->skipsTaskEnd());
    EXPECT_FALSE(notebook().IsEnabled());

    held->released = true;
    settle();
    EXPECT_EQ(frame->endedTasks, (std::vector<int>{PSLG_BOUNDARY_TASK_ID, SIMULATION_TASK_ID}));
    EXPECT_TRUE(notebook().IsEnabled());
    ci::AlgorithmValidator::disconnect(held, simulator);
}

TEST_F(MainFrameStagesWindowTest, WithoutAutoSimulationTheStoredResultsShowUntilAScriptForcesARun)
{
    autoSimulation(false);
    enter(ID_BOUNDARY_PANEL);
    settle();
    frame->steps.clear();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(frame->steps, std::vector<std::string>{"unassigned"});
    EXPECT_EQ(frame->statusText(2)->GetLabel(),
              wxT("WARNING: project has to be re-simulated to get correct results"));

    // Without the mould feature the first entry switched dew and mould off.
    const auto settings = simulationSettings();
    const ci::ParameterMap* flows = ci::pparam("flows", settings->getParameterMap());
    ASSERT_TRUE(flows);
    bool dew = true;
    bool mould = true;
    ci::get_param("compute_dew", *flows, dew);
    ci::get_param("compute_mold", *flows, mould);
    EXPECT_FALSE(dew);
    EXPECT_FALSE(mould);
    settings->validate();
    enter(ID_BOUNDARY_PANEL);
    settle();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_TRUE(settings->isValid()); // the second entry changed nothing

    // A script's simulate request starts the run anyway; its end clears it.
    enter(ID_BOUNDARY_PANEL);
    settle();
    frame->steps.clear();
    frame->setForceSimulation(true);
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_EQ(frame->steps, (std::vector<std::string>{"unassigned", stage(ID_SIMULATION_PANEL)}));
    EXPECT_FALSE(frame->isForceSimulation());
    EXPECT_TRUE(ci::pparam("simulation_1", frame->getCurrentSimulatorValidator()->getParameterMap()));
}

TEST_F(MainFrameStagesWindowTest, WithoutASimulationSettingsNodeEnteringSimulationStartsNothing)
{
    enter(ID_BOUNDARY_PANEL);
    settle();
    // The settings node filed in the dictionary is replaced by one that goes.
    {
        const auto dictionary = frame->getSimulationPanel()->getCurrentSimulationManager()->getDictionary();
        const auto gone = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
        dictionary->connect(gone, "algorithm_parameters", "simulation");
        ci::AlgorithmValidator::disconnect(dictionary, gone);
    }
    frame->endedTasks.clear();
    EXPECT_NO_THROW(enter(ID_SIMULATION_PANEL));
    settle();
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    EXPECT_TRUE(frame->endedTasks.empty());
    EXPECT_NO_THROW(frame->startTaskForPageChange(frame->pagePosition(ID_SIMULATION_PANEL)));
    settle();
    EXPECT_TRUE(frame->endedTasks.empty());

    // No current simulation at all.
    enter(ID_BOUNDARY_PANEL);
    settle();
    frame->setCurrentBoundary(7);
    frame->endedTasks.clear();
    EXPECT_NO_THROW(enter(ID_SIMULATION_PANEL));
    settle();
    EXPECT_TRUE(frame->endedTasks.empty());
    EXPECT_TRUE(notebook().IsEnabled());
}

TEST_F(MainFrameStagesWindowTest, EveryTaskEndIsHandledAndLeavesTheWindowEnabled)
{
    const auto lines = shared.project->getValidatorGraph()->getConstructionLinesValidator(0);
    const auto sectionLines = [&]
    { return driver_project::documentOf<ci::geometry::LinesGraph2D>(lines)->getArches().size(); };
    const std::size_t drawn = sectionLines();
    ASSERT_GT(drawn, 0u);

    struct Row
    {
        int taskId;
        bool success;
        int loadSuccesses;
        const char* message;
        bool cleared;
    };
    const Row rows[] = {
        {LOAD_PROJECT_TASK_ID, true, 1, nullptr, false},
        {LOAD_PROJECT_TASK_ID, false, 0, "Cannot open file; operation aborted.", false},
        {MERGE_TASK_ID, true, 0, nullptr, false},
        {MERGE_TASK_ID, false, 0, "Unable to merge. Operation aborted.", false},
        {TEMPLATE_MERGE_TASK_ID, true, 1, nullptr, false},
        {IMPORT_DXF_TASK_ID, true, 0, nullptr, false},
        {IMPORT_DXF_TASK_ID, false, 0,
         "Unable to import all the elements. Please check that the imported project has been centered on the "
         "origin and that the proper scale factor has been used.",
         false},
        {IMPORT_THERM_TASK_ID, true, 0, nullptr, false},
        {IMPORT_DXF_FILL_TASK_ID, true, 0, nullptr, false},
        {GRAPH_EXTRUSION_TASK_ID, true, 0, nullptr, false},
        {IMPORT_PX1_TASK_ID, false, 0, "Cannot open file; operation aborted.", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.taskId << " " << row.success);
        frame->loadSuccesses = 0;
        frame->setProjectFile(wxT("/projects/wall.plz"));
        frame->enableForTask(2);
        const std::size_t before = dialogs.titles().size();
        if (row.message)
            dialogs.answer(wxID_OK);
        sendEnd(row.taskId, row.success);
        EXPECT_EQ(frame->loadSuccesses, row.loadSuccesses);
        EXPECT_TRUE(notebook().IsEnabled());
        EXPECT_TRUE(frame->isCanvasDrawing());
        if (row.message)
        {
            ASSERT_EQ(dialogs.titles().size(), before + 1);
            EXPECT_EQ(dialogs.titles().back(), wxT("Error"));
            EXPECT_EQ(dialogs.messages().back(), wxString::FromUTF8(row.message));
        }
        else
            EXPECT_EQ(dialogs.titles().size(), before);
        // A failed merge and a template merge leave an untitled project; a plain merge keeps it.
        const bool untitled = row.cleared || row.taskId == TEMPLATE_MERGE_TASK_ID ||
                              (row.taskId == MERGE_TASK_ID && !row.success);
        EXPECT_EQ(frame->getProjectFile().empty(), untitled);
        const auto current = shared.project->getValidatorGraph()->getConstructionLinesValidator(0);
        EXPECT_EQ(driver_project::documentOf<ci::geometry::LinesGraph2D>(current)->getArches().size() == 0,
                  row.cleared);
    }

    // Verbose off: the same ends, without boxes.
    frame->setVerbose(false);
    const std::size_t before = dialogs.titles().size();
    for (const int id : {LOAD_PROJECT_TASK_ID, IMPORT_OX1_TASK_ID, MERGE_TASK_ID, IMPORT_DXF_TASK_ID})
        sendEnd(id, false);
    EXPECT_EQ(dialogs.titles().size(), before);
}

// A THERM detail that cannot be read, imported as the command line does: the
// end of its task keeps the window's first line and says which file and why.
TEST_F(MainFrameStagesWindowTest, AFailedThermImportSaysWhichFileAndWhy)
{
    const wxString missing = wxT("/nonexistent/folder/detail.thmx");
    dialogs.answer(wxID_OK);
    frame->importIntoProject(missing, wxEmptyString);
    settle();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.titles().back(), wxT("Error"));
    EXPECT_EQ(dialogs.messages().back(),
              wxT("Cannot open file; operation aborted.\n\"") + missing + wxT("\": The file does not exist."));
    EXPECT_TRUE(notebook().IsEnabled());
}

TEST_F(MainFrameStagesWindowTest, SimulatorCommandsReachTheirControls)
{
    const auto send = [this](SimulatorEvent::Command command, int value, const wxString& text)
    {
        queueSimulatorEvent(frame, command, value, false, text);
        ci::test::processPendingEvents();
    };
    for (int slot = 0; slot < 3; ++slot)
        send(SimulatorEvent::STATUS_LABEL, slot, wxString::Format(wxT("slot %d"), slot));
    EXPECT_EQ(frame->statusText(0)->GetLabel(), wxT("slot 0"));
    EXPECT_EQ(frame->statusText(1)->GetLabel(), wxT("slot 1"));
    EXPECT_EQ(frame->statusText(2)->GetLabel(), wxT("slot 2"));
    send(SimulatorEvent::STATUS_LABEL, 5, wxT("slot 5"));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NE(frame->statusText(slot)->GetLabel(), wxT("slot 5"));

    // On the Simulation tab with a simulation to redo, the warning holds label 2.
    autoSimulation(false);
    enter(ID_SIMULATION_PANEL);
    settle();
    const wxString warning = wxT("WARNING: project has to be re-simulated to get correct results");
    send(SimulatorEvent::STATUS_LABEL, 2, wxT("slot 2"));
    EXPECT_EQ(frame->statusText(2)->GetLabel(), warning);
    send(SimulatorEvent::TASK_PROGRESS, 40, wxT("Meshing"));
    EXPECT_EQ(frame->statusText(2)->GetLabel(), warning);
    frame->statusText(2)->SetLabel(wxEmptyString);
    send(SimulatorEvent::RESIMULATION_CHECK, 0, wxEmptyString);
    EXPECT_EQ(frame->statusText(2)->GetLabel(), warning);
    enter(ID_BOUNDARY_PANEL);
    settle();
    send(SimulatorEvent::TASK_PROGRESS, 40, wxT("Meshing"));
    EXPECT_EQ(frame->statusText(2)->GetLabel(), wxT("Meshing"));
    send(SimulatorEvent::TASK_STARTED, SIMULATION_TASK_ID, wxEmptyString);
    send(static_cast<SimulatorEvent::Command>(42), 0, wxT("unknown"));
    EXPECT_EQ(frame->statusText(2)->GetLabel(), wxT("Meshing"));

    // Warnings: a box while verbose, silenced ones and quiet runs show none.
    dialogs.answer(wxID_OK);
    frame->showWarningDlg(L"Merged boundaries", "merge_boundaries");
    ci::test::processPendingEvents();
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Warning"));
    EXPECT_EQ(dialogs.messages()[0], wxT("Merged boundaries"));
    frame->setVerbose(false);
    frame->showWarningDlg(L"Merged boundaries", "merge_boundaries");
    ci::test::processPendingEvents();
    EXPECT_EQ(dialogs.titles().size(), 1u);

    // Script errors: standard error and the log when quiet, a box otherwise.
    send(SimulatorEvent::SCRIPT_ERROR, 0, wxT("NameError: name 'q' is not defined"));
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_NE(errorLogText().find("NameError: name 'q' is not defined"), std::string::npos);
    frame->setVerbose(true);
    dialogs.answer(wxID_OK);
    send(SimulatorEvent::SCRIPT_ERROR, 0, wxT("ZeroDivisionError: division by zero"));
    ASSERT_EQ(dialogs.titles().size(), 2u);
    EXPECT_EQ(dialogs.titles()[1], wxT("Error"));
    EXPECT_EQ(dialogs.messages()[1], wxT("ZeroDivisionError: division by zero"));

    // Script output reaches a live control; text for a control that is gone is dropped.
    auto* output =
        new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    const auto sendOutput = [this](wxTextCtrl* control, const wxString& text)
    {
        auto* event = new SimulatorEvent(SimulatorEvent::SCRIPT_OUTPUT, SIMULATOR_EVT, 0);
        event->m_strText = text;
        event->SetEventObject(control);
        static_cast<wxEvtHandler*>(frame)->QueueEvent(event);
    };
    sendOutput(output, wxT("x = 1\n"));
    ci::test::processPendingEvents();
    EXPECT_EQ(output->GetValue(), wxT("x = 1\n"));
    sendOutput(output, wxT("late\n"));
    delete output;
    ci::test::processPendingEvents();
}

TEST_F(MainFrameStagesWindowTest, TheSimulationRunsTheEditedScriptAndCleaningDropsTheScriptsNames)
{
    // A name defined by an earlier run is gone after the clean.
    {
        PythonContext earlier(ScriptOutputSink(), "earlier");
        ASSERT_TRUE(earlier.runSource("defined_by_an_earlier_run = 1\n"));
    }
    frame->cleanSimulationData();
    {
        PythonContext later(ScriptOutputSink(), "later");
        EXPECT_TRUE(later.runSource("assert 'defined_by_an_earlier_run' not in globals()\n"));
    }

    // The editor's text is what the task runs.
    ScriptEditor::ScriptEditorMainFrame* editor = frame->scriptEditor();
    const std::string key = ProjectData::simulationScriptName;
    ASSERT_GE(editor->findPageWithSourceName(key), 0);
    editor->setSource(key, L"print('edited in the editor')\n");
    enter(ID_BOUNDARY_PANEL);
    settle();
    dialogs.answer(wxID_OK);
    enter(ID_SIMULATION_PANEL);
    settle();
    for (int i = 0; i < 20; ++i)
        ci::test::processPendingEvents();
    EXPECT_NE(editor->m_outputTextCtrl->GetValue().Find(wxT("edited in the editor")), wxNOT_FOUND);
    // The script returned no results: the run failed and says so, and the window is usable.
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Error"));
    // The driver has no error of its own to tell; the task's reason is the box's text.
    EXPECT_EQ(dialogs.messages()[0],
              wxT("The script \"simulation.py\" left no results: it must set \"Output\" "
                  "and \"OutputDescriptors\" to values that convert."));
    EXPECT_TRUE(notebook().IsEnabled());
    EXPECT_FALSE(ci::pparam("simulation_1", frame->getCurrentSimulatorValidator()->getParameterMap()));
}

} // namespace
