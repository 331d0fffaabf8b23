// The road of one simulation on the real main window under Xvfb, with the
// real canvas, result editor, task manager and default scripts: the Simulate
// button and the move to the Simulation tab start the run, and its end shows
// the results or the cause of the failure; and the views played after a
// project load only over results stored with it. The section is the plane
// wall of the driver's end-to-end tests (three layers between an internal and
// an external environment).

#include "MainFrame.h"

#include "../ci/support/ScratchFolder.h"
#include "GLCanvas.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "wx_utility/gui/WindowPlacement.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationContext.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"
#include "View.h"
#include "ViewsFrame.h"
#include "python/PythonContext.h"

#include "../app/DynamicWallDocument.h"
#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/display.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Veltrin;

// The window with the ends of its tasks recorded.
class RunWindow : public MainFrame
{
public:
    explicit RunWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    std::vector<int> endedTasks;

    void handleTaskEndEvent(SimulatorEvent& event) override
    {
        endedTasks.push_back(event.m_iValue);
        MainFrame::handleTaskEndEvent(event);
    }

protected:
    // The wall's boundaries are all assigned; the question is the Boundary tab's business.
    bool hasUnassignedBoundaryPaths() const override { return false; }
};

class SimulationTaskEndWindowTest : public ::testing::Test
{
protected:
    // As the application's start-up: the boundary tables know every layout before a project is made.
    static void SetUpTestSuite() { ci::heat_conduction_2d::Boundary::applyStartUpLayouts(); }

    void SetUp() override
    {
        addAnySerializationTypes();
        PythonContext::init();
        frame = test::showNewWindow(new RunWindow(shared));
        shared.settings->m_parameters["simulation"] = ci::ParameterMap{{"auto_on_simulation_tab", true}};
        shared.settings->m_parameters["warnings"] = ci::ParameterMap{};
    }

    void TearDown() override
    {
        settle();
        test::destroyWindow(frame);
    }

    // Draws the wall into the open project and shows its editors, with the
    // simulation quality set.
    void buildWall(const char* quality = "high")
    {
        driver_project::DriverProject editors;
        editors.graph = shared.project->getValidatorGraph();
        wall.build(editors);
        frame->generateProjectManagers(true, true);
        setQuality(quality);
    }

    void setQuality(const char* quality)
    {
        const auto settings = simulationSettings();
        ci::ParameterMap map = settings->getParameterMap();
        ci::ParameterMap* simulation = ci::pparam("simulation_settings", map);
        ASSERT_TRUE(simulation);
        (*simulation)["quality"] = std::string(quality);
        settings->setParameterMap(map, true);
    }

    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> dictionaryNode(const char* name) const
    {
        const auto manager = panel().getCurrentSimulationManager();
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            manager->getDictionary()->getValidator("algorithm_parameters", name).lock());
    }
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> simulationSettings() const
    {
        return dictionaryNode("simulation");
    }

    wxAuiNotebook& notebook() const { return *frame->getMainNotebook(); }
    int selectedId() const { return notebook().GetPage(notebook().GetSelection())->GetId(); }
    SimulationPanel& panel() const { return *frame->getSimulationPanel(); }
    GLCanvas& canvas() const { return *frame->getGLCanvas(); }
    SimulationPanel::SimulationManagerPtr manager() const { return panel().getCurrentSimulationManager(); }
    void enter(int windowId) { notebook().SetSelection(frame->pagePosition(windowId)); }

    template <class Control, class Test> Control* findControl(wxWindow& root, const Test& test) const
    {
        for (wxWindow* child : root.GetChildren())
        {
            if (auto* control = dynamic_cast<Control*>(child))
                if (test(*control))
                    return control;
            if (Control* found = findControl<Control>(*child, test))
                return found;
        }
        return nullptr;
    }

    // The visualisation choice, the tab's one combo box.
    wxWindow& visualizationChoice() const
    {
        auto* choice = findControl<TorviKastelworksWidgets::TorviComboBox>(
            panel(), [](const TorviKastelworksWidgets::TorviComboBox& box)
            { return box.GetCount() > 0 && box.GetString(0) == wxT("Temperature"); });
        EXPECT_TRUE(choice);
        return *choice;
    }

    void pressSimulate()
    {
        wxButton* button = findControl<wxButton>(panel(), [](const wxButton& b)
                                                 { return b.GetToolTipText() == wxT("Update simulation"); });
        ASSERT_TRUE(button);
        ci::test::pressButton(*button, false);
    }

    void settle() { test::settleTasks(*frame); }

    // From the Boundary tab, whose stage has run, to the Simulation tab.
    void runFromBoundaryTab()
    {
        enter(ID_BOUNDARY_PANEL);
        settle();
        frame->endedTasks.clear();
        enter(ID_SIMULATION_PANEL);
        settle();
    }

    const SimulationContext::Simulator2D& driver() const
    {
        return *shared.project->getSimulationContext()->getSimulator();
    }

    // What holds after every end: the mark lowered and the driver's state dropped.
    void expectEndCleared() const
    {
        EXPECT_FALSE(panel().getPlayAnimation());
        EXPECT_EQ(driver().getLastError(), 0);
        EXPECT_TRUE(driver().getLastWarnings().empty());
        EXPECT_TRUE(driver().getZeroConductivityElements().empty());
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    driver_project::PlaneWall wall;
    RunWindow* frame = nullptr;
};

TEST_F(SimulationTaskEndWindowTest, EnteringTheTabRunsOnceAndShowsTheTemperaturesOfSimulationZero)
{
    buildWall("high");
    canvas().setViewMode(ViewBoundary, true);
    runFromBoundaryTab();

    EXPECT_EQ(frame->endedTasks, std::vector<int>{SIMULATION_TASK_ID});
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    EXPECT_TRUE(dialogs.titles().empty()) << "quality high shows no box";
    EXPECT_EQ(canvas().getViewMode(), ViewTemperature);
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->getCurrentSimulation(), 0);
    EXPECT_EQ(manager()->getCurrentDynamicStep(), -1);
    EXPECT_TRUE(visualizationChoice().IsEnabled());
    expectEndCleared();

    // The summary holds the run's thermal coupling: H / (Rsi + Σd/λ + Rse) of the wall.
    const ci::ParameterMap& summary = shared.project->getSummary();
    const double coupling = wall.expectedFlow() / (wall.insideAir - wall.outsideAir);
    ASSERT_TRUE(summary.count("lf2d"));
    EXPECT_NEAR(boost::any_cast<double>(summary.at("lf2d")), coupling, 1e-3 * coupling);
    EXPECT_TRUE(summary.count("additional_version"));
}

TEST_F(SimulationTaskEndWindowTest, SimulateKeepsAResultViewAndFromAModellingViewOpensTheTemperatures)
{
    buildWall("high");
    runFromBoundaryTab();
    ASSERT_EQ(canvas().getViewMode(), ViewTemperature);

    // From a result view: the view and the simulation stay. The edited
    // settings are those simulated: entering the tab again computes nothing.
    canvas().setViewMode(ViewFlow, true);
    simulationSettings()->invalidate();
    frame->endedTasks.clear();
    pressSimulate();
    EXPECT_FALSE(notebook().IsEnabled()) << "the run is a task";
    settle();
    EXPECT_EQ(frame->endedTasks, std::vector<int>{SIMULATION_TASK_ID});
    EXPECT_EQ(canvas().getViewMode(), ViewFlow);
    EXPECT_EQ(manager()->getCurrentSimulation(), 0);
    EXPECT_TRUE(ci::pparam("simulation_1", frame->getCurrentSimulatorValidator()->getParameterMap()));
    EXPECT_TRUE(simulationSettings()->isValid());

    // From a modelling view: temperatures of simulation 0.
    canvas().setViewMode(ViewAreas, true);
    pressSimulate();
    settle();
    EXPECT_EQ(canvas().getViewMode(), ViewTemperature);
    EXPECT_EQ(manager()->getCurrentSimulation(), 0);
    EXPECT_TRUE(dialogs.titles().empty());
    expectEndCleared();
}

TEST_F(SimulationTaskEndWindowTest, ThePrecisionWarningFollowsQualityRecomputationAndDontShowAnymore)
{
    buildWall("medium");
    const wxString text = wxT("Results depend on simulation precision used. Please check simulation settings "
                              "and documentation about it.");
    dialogs.answer(wxID_OK);
    runFromBoundaryTab();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Warning"));
    EXPECT_EQ(dialogs.messages()[0], text);
    EXPECT_EQ(dialogs.classes()[0], wxT("Veltrin::MessageDlg"));

    // Shown again without recomputation: no warning about the model.
    enter(ID_BOUNDARY_PANEL);
    settle();
    enter(ID_SIMULATION_PANEL);
    settle();
    EXPECT_FALSE(frame->getCurrentSimulatorValidator()->justValidated());
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // "Don't show anymore" silences it for the next runs.
    dialogs.answer(wxID_HELP);
    pressSimulate();
    settle();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    pressSimulate();
    settle();
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(canvas().getViewMode(), ViewTemperature);
}

TEST_F(SimulationTaskEndWindowTest, AZeroConductivityAreaIsMarkedInTheAreasViewWithItsError)
{
    wall.layers[1].conductivity = 0.0;
    buildWall("high");
    dialogs.answer(wxID_OK);
    runFromBoundaryTab();

    EXPECT_EQ(frame->endedTasks, std::vector<int>{SIMULATION_TASK_ID});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Error"));
    EXPECT_EQ(
        dialogs.messages()[0],
        wxT("There are elements with zero conductivity (shown in red); simulation cannot be performed."));
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    EXPECT_EQ(canvas().getViewMode(), ViewResultAreas);
    // One area, the insulation, has no conductivity.
    EXPECT_EQ(canvas().getUnderlinedElements().size(), 1u);
    EXPECT_TRUE(canvas().getUnderlinedArches().empty());
    EXPECT_FALSE(visualizationChoice().IsEnabled());
    EXPECT_EQ(manager()->getCurrentSimulation(), -1);
    expectEndCleared();

    // Quiet: the same view, no box.
    frame->setVerbose(false);
    canvas().setViewMode(ViewTemperature, true);
    pressSimulate();
    settle();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(canvas().getViewMode(), ViewResultAreas);
    EXPECT_EQ(canvas().getUnderlinedElements().size(), 1u);
    EXPECT_FALSE(visualizationChoice().IsEnabled());
}

TEST_F(SimulationTaskEndWindowTest, BoundaryConditionsTheSolverRefusesGiveTheirTextAndTheBoundaryTab)
{
    buildWall("high");
    const auto coupling = dictionaryNode("boundary_coupling");
    ASSERT_TRUE(coupling);
    ci::ParameterMap map = coupling->getParameterMap();
    map["couples"] = std::vector<ci::ParameterMap>{ci::ParameterMap{{"internal_id", 0}, {"external_id", 99}}};
    coupling->setParameterMap(map, true);

    dialogs.answer(wxID_OK);
    runFromBoundaryTab();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Error"));
    EXPECT_TRUE(
        dialogs.messages()[0].StartsWith(wxT("A boundary couple names a boundary that does not exist")))
        << dialogs.messages()[0];
    EXPECT_EQ(selectedId(), ID_BOUNDARY_PANEL);
    EXPECT_TRUE(notebook().IsEnabled());
    expectEndCleared();
}

TEST_F(SimulationTaskEndWindowTest, StopDuringTheRunSaysSoAndLeavesTheTemperatureView)
{
    buildWall("high");
    runFromBoundaryTab();
    canvas().setViewMode(ViewFlow, true);
    // The run's script says when it has begun and then waits until the user
    // has pressed Stop, however slowly either side gets there.
    ci::test::ScratchFolder handshake;
    const std::filesystem::path begun = handshake / "begun";
    const std::filesystem::path stopped = handshake / "stopped";
    ScriptEditor::ScriptEditorMainFrame* editor = frame->scriptEditor();
    std::wstring script;
    editor->getSource(ProjectData::simulationScriptName, script);
    editor->setSource(ProjectData::simulationScriptName,
                      L"import os, time\nopen(r'" + begun.wstring() + L"', 'w').close()\n"
                      L"for _ in range(12000):\n    if os.path.exists(r'" + stopped.wstring() + L"'):\n"
                      L"        break\n    time.sleep(0.01)\n" + script);

    pressSimulate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!std::filesystem::exists(begun) && std::chrono::steady_clock::now() < deadline)
    {
        ci::test::processPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(begun)) << "the run's script never began";
    ASSERT_TRUE(frame->getTaskManager()->hasRunningTasks());
    dialogs.answer(wxID_OK);
    frame->getTaskManager()->stopTasks();
    ci::test::writeFileBytes(stopped, "");
    settle();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Error"));
    EXPECT_EQ(dialogs.messages()[0], wxT("Simulation stopped by the user."));
    EXPECT_EQ(canvas().getViewMode(), ViewTemperature);
    EXPECT_FALSE(visualizationChoice().IsEnabled());
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    expectEndCleared();

    // The next run enables the choice again.
    editor->setSource(ProjectData::simulationScriptName, script);
    pressSimulate();
    settle();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(visualizationChoice().IsEnabled());
    EXPECT_EQ(manager()->getCurrentSimulation(), 0);
}

TEST_F(SimulationTaskEndWindowTest, TheStepChosenBeforeSimulateComesBackOnTheNewResultsClamped)
{
    // The outside air drops by 40 K after half a second: the steps' fields and legends differ.
    test::DynamicWall dynamicWall;
    dynamicWall.outsideSteps = {{0.5, dynamicWall.outsideAir - 40.0}};
    test::buildDynamicWall(*shared.project, dynamicWall);
    frame->generateProjectManagers(true, true);
    setQuality("high");
    const auto timing = [this](double end)
    {
        test::setDynamicTiming(*shared.project, {test::TimingUnit::Second, 0.0, end, 0.0, true});
        frame->generateProjectManagers(true, true);
    };
    timing(10.0);
    runFromBoundaryTab();
    ASSERT_EQ(manager()->getNumSimulations(), 1);
    ASSERT_EQ(manager()->getNumDynamicSteps(0), 10);
    EXPECT_EQ(manager()->getCurrentDynamicStep(), 0) << "a new series opens on its first step";

    auto* legend = test::findIn<SimulationGradientBitmap>(frame->getSimulationPanel(),
                                                          [](SimulationGradientBitmap&) { return true; });
    ASSERT_NE(legend, nullptr);
    const wxString firstStepLow = legend->getMinText();
    manager()->setCurrentSimulation(0, 7);
    pressSimulate();
    settle();
    EXPECT_EQ(manager()->getCurrentSimulation(), 0);
    EXPECT_EQ(manager()->getCurrentDynamicStep(), 7);
    const double shownLow = manager()->getCurrentTemperatureData().gradientMin;
    EXPECT_EQ(legend->getMinText(), wxString::Format("%.2f", shownLow)) << "the legend of the step shown";
    EXPECT_NE(legend->getMinText(), firstStepLow) << "the first step's was " << firstStepLow;

    // A shorter series: the last step that exists.
    timing(5.0);
    manager()->setCurrentSimulation(0, 7);
    pressSimulate();
    settle();
    ASSERT_EQ(manager()->getNumDynamicSteps(0), 5);
    EXPECT_EQ(manager()->getCurrentDynamicStep(), 4);
    EXPECT_TRUE(dialogs.titles().empty());
}

class SimulationStartupPlaybackTest : public SimulationTaskEndWindowTest
{
protected:
    std::filesystem::path saveWall(const std::string& name, bool validResults)
    {
        ci::ParameterMap views = shared.project->getViewsParams();
        views["play_startup"] = true;
        shared.project->setViewsParams(views);
        // Two saved views to play.
        shared.project->removeAllViews();
        for (const wchar_t* name : {L"Inside", L"Outside"})
        {
            View view;
            view.m_viewSettings.setName(name);
            shared.project->insertView(view, static_cast<int>(shared.project->getViews().size()));
        }
        // Simulated as the user does it, then saved.
        if (validResults)
        {
            runFromBoundaryTab();
            EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isHierarichyValid());
        }
        const std::filesystem::path path = files.path() / name;
        EXPECT_TRUE(shared.project->save(path.wstring(), 0));
        return path;
    }

    ci::test::ScratchFolder files;
};

TEST_F(SimulationStartupPlaybackTest, ViewsPlayOnlyOverStoredResultsAndNoScriptRuns)
{
    buildWall("high");
    const auto unsimulated = saveWall("unsimulated.plq", false);
    const auto stored = saveWall("stored.plq", true);
    ViewsFrame* views = frame->getViewsFrame();
    ASSERT_TRUE(views);
    views->Hide();

    frame->clearProject(true);
    frame->endedTasks.clear();
    ASSERT_TRUE(frame->loadProject(wxString(unsimulated.wstring()), true, false));
    settle();
    EXPECT_EQ(notebook().GetSelection(), 0);
    EXPECT_FALSE(panel().getPlayAnimation());
    EXPECT_TRUE(frame->endedTasks.empty()) << "no task started";
    EXPECT_FALSE(views->IsShown());

    ASSERT_TRUE(frame->loadProject(wxString(stored.wstring()), true, false));
    settle();
    EXPECT_EQ(selectedId(), ID_SIMULATION_PANEL);
    // Only immediate end events: nothing was computed, no script ran, and
    // the stored results are shown.
    EXPECT_EQ(frame->endedTasks, (std::vector<int>{PSLG_BOUNDARY_TASK_ID, SIMULATION_TASK_ID}));
    EXPECT_FALSE(frame->getCurrentSimulatorValidator()->justValidated());
    EXPECT_TRUE(ci::pparam("simulation_1", frame->getCurrentSimulatorValidator()->getParameterMap()));
    EXPECT_EQ(canvas().getViewMode(), ViewTemperature);
    EXPECT_FALSE(panel().getPlayAnimation());
    EXPECT_TRUE(dialogs.titles().empty())
        << (dialogs.messages().empty() ? wxString() : dialogs.messages()[0]);

    // The project came with its views, and the views window came up beside the tab, never over it,
    // its bottom on the tab's (its content may make it taller as it shows), on the tab's display.
    ASSERT_EQ(shared.project->getViews().size(), 2u);
    std::wstring name;
    shared.project->getViews()[1]->m_viewSettings.getName(name);
    EXPECT_EQ(name, L"Outside");
    ASSERT_TRUE(views->IsShown());
    const wxRect tab = panel().GetScreenRect();
    const wxRect placed = views->GetScreenRect();
    const wxRect display = wxDisplay(0u).GetClientArea();
    EXPECT_FALSE(placed.Intersects(ci::wx::paneRect(panel())));
    EXPECT_LE(placed.y, tab.GetBottom());
    EXPECT_TRUE(display.Contains(placed));
}

} // namespace
