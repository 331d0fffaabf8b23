// The results commands of the Simulation tab on a real window under Xvfb,
// after the plane wall of the driver's end-to-end tests has been simulated
// through the notebook's road: the equivalent conductivity refreshed after
// the run and edited in its dialog, the width button of a bridged result,
// sampling and the box-dimension lock.
//
// The wall's expected values are analytic (EN ISO 6946): U = 1 / (Rsi +
// sum d/lambda + Rse) for the three layers, and the conductivity of one
// homogeneous layer of the wall's thickness with the same layer resistance,
// lambda = s / sum d/lambda.

#include "MainFrame.h"
#include "ParameterDialogStyle.h"

#include "GLCanvas.h"
#include "HeldStep.h"
#include "LambdaEqDlg.h"
#include "SimulatedWallWindow.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/textctrl.h>

#include <boost/make_shared.hpp>

namespace results_actions_window_tests
{

using namespace Veltrin;
using ci::ParameterMap;
using TorviKastelworksWidgets::TorviParamsPanel;

// Uses EXPECT because gtest's fatal assertions can only stand in functions returning void. When
// the key is missing, -999 goes back and the caller's comparison fails as well.
double number(const ParameterMap& map, const char* key)
{
    double value = -999;
    EXPECT_TRUE(ci::get_param(key, map, value)) << "no " << key;
    return value;
}

// Returns a reference into `map`, valid only while that entry is neither replaced nor removed. A
// missing key records a failure and gives a static empty map, so the caller never holds a null or
// dangling reference.
const ParameterMap& nested(const ParameterMap& map, const char* key)
{
    static const ParameterMap none;
    const ParameterMap* found = ci::pparam(key, map);
    EXPECT_TRUE(found) << "no " << key;
    return found ? *found : none;
}

// Counts the descriptors with this bind, adding the bool as 0 or 1. A descriptor without a bind
// counts as 0.
int describedTimes(const ci::DescriptorList& descriptors, const std::string& bind)
{
    int times = 0;
    for (const ParameterMap& descriptor : descriptors)
    {
        std::string present;
        times += ci::get_param("bind", descriptor, present) && present == bind;
    }
    return times;
}

class ResultsActionsWindowTest : public test::SimulatedWallWindow
{
protected:
    // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to be
    // checked here before its windows are used.
    void SetUp() override
    {
        SimulatedWallWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        auto* choice = test::findIn<TorviKastelworksWidgets::TorviComboBox>(panel, [](auto& combo)
                                                                            { return combo.GetCount() > 0; });
        ASSERT_TRUE(choice);
        // The sample and lock buttons follow the visualisation choice in its row.
        wxSizer* row = choice->GetContainingSizer();
        // The buttons are found by their place in the sizer, counted from zero. Adding or moving
        // an item before them in that row breaks these indices; a wrong item gives a null cast and
        // stops at the assertion below.
        sampleButton = dynamic_cast<wxBitmapButton*>(row->GetItem(std::size_t{4})->GetWindow());
        lockButton = dynamic_cast<wxBitmapButton*>(row->GetItem(std::size_t{5})->GetWindow());
        ASSERT_TRUE(sampleButton && lockButton);
    }

    // Runs the wall and keeps its simulator node. outputs() dereferences `simulator`, so a test
    // has to call this or set the pointer itself first.
    void simulateAndTakeTheNode()
    {
        simulate();
        ASSERT_FALSE(HasFatalFailure());
        simulator = panel->getCurrentSimulatorValidator();
        ASSERT_TRUE(simulator && ci::pparam("simulation_1", std::as_const(*simulator).getParameterMap()));
    }

    // Sends the menu command straight to the frame, then works off the queue, because part of the
    // work is done in queued calls.
    void lambdaEqCommand()
    {
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_LAMBDA_EQ);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    const ParameterMap& outputs() const { return std::as_const(*simulator).getParameterMap(); }

    // The sum of d / lambda over the layers, without the surface resistances. It is the expected
    // Rt, and s divided by it is the expected lambda.
    double layersResistance() const
    {
        double r = 0;
        for (const auto& layer : wall.layers)
            r += layer.thickness / layer.conductivity;
        return r;
    }
    double wallU() const { return 1 / (wall.rsi + layersResistance() + wall.rse); }

    wxBitmapButton* sampleButton = nullptr;
    wxBitmapButton* lockButton = nullptr;
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> simulator;
};

// No command is sent before the first checks, so the "lambda_eq" found there was stored by the run
// itself.
TEST_F(ResultsActionsWindowTest, ARunRefreshesTheEquivalentConductivityOfTheNodeAndKeepsItValid)
{
    simulateAndTakeTheNode();
    const ParameterMap& lambdaEq = nested(outputs(), "lambda_eq");
    EXPECT_NEAR(number(lambdaEq, "u"), wallU(), 1e-4 * wallU());
    EXPECT_NEAR(number(lambdaEq, "RT"), 1 / wallU(), 1e-3);
    EXPECT_NEAR(number(lambdaEq, "Rt"), layersResistance(), 1e-3);
    EXPECT_EQ(describedTimes(simulator->getDescriptors(), "lambda_eq"), 1);

    // Resistances the user typed give way to those of the boundaries, the
    // warmest inside and the coldest outside; the thickness stays.
    ParameterMap typed = lambdaEq;
    // Values far from the wall's own, so that an untouched resistance would show. `typed` is a
    // copy of the whole map and keeps its auto_update setting. The 0.5 must survive, which makes
    // lambda 0.5 / sum d/lambda.
    typed["Rsi"] = 1.0;
    typed["Rse"] = 2.0;
    typed["s"] = 0.5;
    simulator->getParameterMap()["lambda_eq"] = typed;
    ASSERT_TRUE(panel->updateLambdaEq());
    // Looked up afresh because the assignment above replaced the stored value, and `lambdaEq`
    // referred to the old one.
    const ParameterMap& refreshed = nested(outputs(), "lambda_eq");
    EXPECT_NEAR(number(refreshed, "Rsi"), wall.rsi, 1e-12);
    EXPECT_NEAR(number(refreshed, "Rse"), wall.rse, 1e-12);
    EXPECT_EQ(number(refreshed, "s"), 0.5);
    EXPECT_NEAR(number(refreshed, "lambda"), 0.5 / layersResistance(), 1e-4);
    // The second refresh must not add the descriptor again.
    EXPECT_EQ(describedTimes(simulator->getDescriptors(), "lambda_eq"), 1);
    EXPECT_TRUE(simulator->isValid());
    // Recomputed from the project's own inputs: no edit, nothing new to save.
    EXPECT_FALSE(simulator->isDirty()) << "a refresh for the results shown marked the node edited";
}

TEST_F(ResultsActionsWindowTest, TheDialogRecomputesAfterAnEditAndItsConfirmationAsksForNoNewRun)
{
    simulateAndTakeTheNode();
    int modified = 0;
    panel->setResultsModifiedCallback([&] { ++modified; });
    // The starting values would fail the checks below if the dialog never opened: neither lambda
    // can be -1, and computedEditable has to turn false.
    double lambdaBeforeQueue = -1;
    double lambdaAfterQueue = -1;
    bool computedEditable = true;
    // The callback has to be registered before the command is sent, since the command returns only
    // after the modal dialog has closed. For the same reason the callback must end the dialog
    // itself.
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<LambdaEqDlg&>(shown);
            // Calls queued while the dialog was opening are worked off first, so the queue used
            // below holds only what the edit causes.
            ci::test::processPendingEvents();
            const auto& controls = dialog.getParamsPanel()->getControls();
            for (const char* computed : {"RT", "Rt", "lambda"})
            {
                auto* text = dynamic_cast<wxTextCtrl*>(controls.at(computed)->getMainWidget());
                computedEditable = computedEditable && text && text->IsEditable() && text->IsEnabled();
            }
            // Setting the control's value and announcing the change are separate steps. The
            // recalculation is queued, not done inside changed(), so lambda is read once before
            // and once after the queue runs.
            controls.at("s")->set(wall.thickness());
            controls.at("s")->changed();
            lambdaBeforeQueue = number(dialog.getParameters(), "lambda");
            ci::test::processPendingEvents();
            lambdaAfterQueue = number(dialog.getParameters(), "lambda");
            dialog.EndModal(wxID_OK);
        });
    lambdaEqCommand();
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Equivalent conductivity"));
    EXPECT_FALSE(computedEditable);
    const double expected = wall.thickness() / layersResistance();
    EXPECT_EQ(lambdaBeforeQueue, 0) << "no thickness yet until the queued call ran";
    EXPECT_NEAR(lambdaAfterQueue, expected, 1e-4);

    const ParameterMap& lambdaEq = nested(outputs(), "lambda_eq");
    EXPECT_EQ(number(lambdaEq, "s"), wall.thickness());
    EXPECT_NEAR(number(lambdaEq, "lambda"), expected, 1e-4);
    // The callback was set after the run, so the single call comes from confirming the dialog.
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(simulator->isValid());
    EXPECT_TRUE(simulator->isDirty()) << "the typed thickness is an edit to save";

    // The next move to the Simulation tab keeps the results: no run replaces them.
    simulator->getParameterMap()["kept"] = true;
    // The marker "kept" sits among the results and would be lost if a new run replaced them. Going
    // to another page and back is the point at which an invalid node would be simulated again.
    showPage(ID_BOUNDARY_PANEL);
    showPage(ID_SIMULATION_PANEL);
    EXPECT_TRUE(outputs().count("kept"));
    EXPECT_EQ(number(nested(outputs(), "lambda_eq"), "s"), wall.thickness());
}

// simulate() is not called, so the node has no simulation_1. The stored map has only two entries,
// and its unchanged size shows that no computed value was added.
TEST_F(ResultsActionsWindowTest, WithoutResultsTheDialogStaysClosedAndTheNodeUntouched)
{
    simulator = panel->getCurrentSimulatorValidator();
    ASSERT_TRUE(simulator);
    const ParameterMap stored{{"u", 7.0}, {"s", 0.2}};
    simulator->getParameterMap()["lambda_eq"] = stored;
    // Taken before the command, to show that no hidden descriptor is added when there are no
    // results.
    const std::size_t described = simulator->getDescriptors().size();
    lambdaEqCommand();
    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_EQ(nested(outputs(), "lambda_eq").size(), 2u);
    EXPECT_EQ(number(nested(outputs(), "lambda_eq"), "u"), 7.0);
    EXPECT_EQ(simulator->getDescriptors().size(), described);
    EXPECT_FALSE(panel->updateLambdaEq());
}

// A bridged result as the results panel shows it: a page of its own whose
// width carries a button.
class BridgedResultTest : public ResultsActionsWindowTest
{
protected:
    // Stores a handmade bridged result as simulation_2, describes it to the results panel and
    // builds the page that shows it. The real run comes first because the result is added to the
    // node's existing outputs.
    void showBridgedResult()
    {
        simulateAndTakeTheNode();
        // The numbers agree with each other before the edit: l2d_bridged / width = 0.5 / 1 = 0.5 =
        // u. l2d differs on purpose, so using the wrong flow would give another u.
        const ParameterMap result{{"__descriptor_name__", std::string("bridged")},
                                  {"width", 1.0},
                                  {"l2d", 0.9},
                                  {"l2d_bridged", 0.5},
                                  {"u", 0.5},
                                  {"bridge_areas_id", std::string("7")}};
        simulator->getParameterMap()["simulation_2"] = result;
        // Inside this method the lambda hides the free function number(); it builds a descriptor
        // for a double field rather than reading a value.
        const auto number = [](const char* bind) {
            return ParameterMap{{"bind", std::string(bind)}, {"type", std::string("double")}};
        };
        ParameterMap width = number("width");
        // This entry gives the width its button. The label "..." is also how the button is found
        // further down.
        width["callback_button"] = std::wstring(L"...");
        const ci::DescriptorList fields{
            width,
            number("l2d"),
            number("l2d_bridged"),
            number("u"),
            {{"bind", std::string("bridge_areas_id")}, {"type", std::string("string")}}};
        TorviParamsPanel* results = panel->getResultsParamsPanel();
        results->setDescriptors({{{"bind", std::string("simulation_2")},
                                  {"type", std::string("parameter_map")},
                                  {"__descriptor_name__", std::string("bridged")},
                                  {"parameter_map", fields}}},
                                outputs());
        // The page is a child window of the results panel, and wxWidgets destroys children with
        // their parent, so the test does not delete it.
        page = new TorviParamsPanel(results, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0,
                                    0, 0, 5, 5, "page", Veltrin::parameterDialogStyle(), {});
        page->setParentParamsPanel(results);
        // Clicks on the page go to the simulation panel's own handler, so the test exercises its
        // code and not a substitute.
        page->setButtonCallback([this](const std::string& key, auto* control)
                                { panel->resultsParamsPanelButtonCallback(key, control); });
        // The nested map's own name comes with its values, as a page of a nested map receives them.
        page->setDescriptors(fields, result);
        page->setParameters(result);
        button = test::findIn<wxButton>(page, [](wxButton& b) { return b.GetLabel() == wxT("..."); });
        ASSERT_TRUE(button);
        // The settings used for later runs come from the current simulation's dictionary. The
        // dictionary hands out a weak pointer, and an expired one or another type ends in null,
        // which the assertion below catches.
        settings = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            panel->getCurrentSimulationManager()
                ->getDictionary()
                ->getValidator("algorithm_parameters", "simulation")
                .lock());
        ASSERT_TRUE(settings);
        // Made valid here so that validity afterwards tells whether the typed width touched the
        // settings: it must be lost for 250 and kept for 0 or -1.
        settings->validate();
    }

    // The answer is set up before the click, because the click opens a modal dialog. The lambda
    // captures the width by value as it runs later, and it changes only "width" in the dialog's
    // current values.
    void typeWidth(double width)
    {
        dialogs.answer(
            [width](wxDialog& shown)
            {
                auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shown);
                ParameterMap values = dialog.getParameters();
                values["width"] = width;
                dialog.setParameters(values);
                return wxID_OK;
            });
        click(button);
    }

    TorviParamsPanel* page = nullptr;
    wxButton* button = nullptr;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> settings;
};

TEST_F(BridgedResultTest, TheWidthRecomputesTheTransmittanceAndBecomesTheBridgesSettingsWidth)
{
    showBridgedResult();
    typeWidth(250);
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Width"));

    // The new width has to arrive in two places, the stored output and the page on screen; both
    // must show u = 0.5 / 250 = 0.002.
    const ParameterMap& output = nested(outputs(), "simulation_2");
    EXPECT_EQ(number(output, "width"), 250);
    EXPECT_NEAR(number(output, "u"), 0.5 / 250, 1e-15);
    EXPECT_NEAR(number(page->getParameters(false), "u"), 0.5 / 250, 1e-15);
    EXPECT_EQ(boost::any_cast<double>(page->getControls().at("width")->get()), 250);

    // The 7 in the key is the result's bridge_areas_id, so the width belongs to this bridge and
    // not to the general default.
    const ParameterMap& flows = nested(std::as_const(*settings).getParameterMap(), "flows");
    EXPECT_EQ(number(flows, "7_default_width"), 250);
    EXPECT_FALSE(ci::bparam("auto_width", flows));
    EXPECT_FALSE(settings->isValid()) << "later runs take the new width";
    // The settings panel must show the change too. getParameters may return a temporary; nested()
    // refers into it, which works because it is used within the same expression.
    EXPECT_FALSE(ci::bparam("auto_width", nested(panel->getParamsPanel()->getParameters(false), "flows")));
    EXPECT_TRUE(simulator->isValid()) << "the results stay shown";
}

TEST_F(BridgedResultTest, AWidthOfZeroOrBelowStoresNothing)
{
    showBridgedResult();
    for (double width : {0.0, -1.0})
    {
        SCOPED_TRACE(width);
        // A copy and not a reference, so the comparison after the edit is against the state from
        // before it.
        const ParameterMap flowsBefore = nested(std::as_const(*settings).getParameterMap(), "flows");
        typeWidth(width);
        EXPECT_EQ(number(nested(outputs(), "simulation_2"), "width"), 1);
        EXPECT_EQ(number(nested(outputs(), "simulation_2"), "u"), 0.5);
        const ParameterMap& flows = nested(std::as_const(*settings).getParameterMap(), "flows");
        EXPECT_EQ(flows.size(), flowsBefore.size());
        EXPECT_EQ(flows.count("7_default_width"), 0u);
        EXPECT_EQ(ci::bparam("auto_width", flows), ci::bparam("auto_width", flowsBefore));
        EXPECT_TRUE(settings->isValid());
    }
}

TEST_F(ResultsActionsWindowTest, SamplingStartsTheOperationOfTheViewWithTheEyedropper)
{
    simulateAndTakeTheNode();
    const auto manager = panel->getCurrentSimulationManager();
    const struct
    {
        ViewMode mode;
        int operation;
        bool enabled;
    } rows[] = {{ViewTemperature, 1, true},
                {ViewIsotherms, 1, true},
                {ViewFlow, 2, true},
                {ViewResultBoundary, 3, false},
                {ViewResultAreas, 4, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mode);
        canvas->setViewMode(row.mode, true);
        // Lets the button's update handler run now, so its enabled state follows the view mode
        // just set.
        sampleButton->UpdateWindowUI();
        EXPECT_EQ(sampleButton->IsEnabled(), row.enabled);
        // Put back for each row; otherwise the eyedropper left by the previous row would satisfy
        // the check even if this click did nothing.
        canvas->SetCursor(getCursor(CURSOR_NORMAL));
        click(sampleButton);
        // The rows with a disabled button expect an operation and the eyedropper as well, so the
        // click helper reaches the handler whatever the button's state.
        EXPECT_EQ(manager->getCurrentOperationMode(), row.operation);
        EXPECT_TRUE(getCursor(CURSOR_EYEDROPPER).IsOk() &&
                    canvas->GetCursor().IsSameAs(getCursor(CURSOR_EYEDROPPER)));
    }
}

TEST_F(ResultsActionsWindowTest, TheLockFlipsTheInsulationPanelsBoxDimensionsAndShowsItInTheElementsPanel)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        shared.project->getValidatorGraph()->getElementsGroupValidator(0, 0));
    ASSERT_TRUE(holder && holder->getGraph() && holder->getGraph()->getParameterMapPtr());
    // A reference to the group's own map in the project's graph: changes made through it, here and
    // near the end, are changes to the project.
    ParameterMap& group = *holder->getGraph()->getParameterMapPtr();
    const std::string insulationPanel = "__10077-2_insulation_panel__";
    group["element"] = ParameterMap{{"__descriptor_name__", insulationPanel}, {"auto_generate", true}};

    // Stands in the elements panel's place with a single auto_generate field, so the test can see
    // whether the lock's change is also shown there.
    auto* groupPanel =
        new TorviParamsPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0, 0, 0, 5,
                             5, "group", Veltrin::parameterDialogStyle(), {});
    const ci::DescriptorList autoGenerate{
        {{"bind", std::string("auto_generate")}, {"type", std::string("bool")}, {"default", false}}};
    groupPanel->setDescriptors({{{"bind", std::string("element")},
                                 {"type", std::string("parameter_map")},
                                 {"__descriptor_name__", insulationPanel},
                                 {"parameter_map", autoGenerate}}},
                               group);
    panel->setElementsGroupsParamsPanel(groupPanel);
    // Both indices are 0 to select the group fetched above with (0, 0). The lock acts on the
    // currently selected group.
    panel->m_iCurrentConstructionLines = 0;
    panel->m_iCurrentElementsGroup = 0;

    lockButton->UpdateWindowUI();
    EXPECT_TRUE(lockButton->IsEnabled());
    // The group starts with auto_generate true, so the first click gives false and the second
    // brings true back. The highlight is the opposite: lit while the dimensions are not generated.
    for (bool generated : {false, true})
    {
        SCOPED_TRACE(generated);
        click(lockButton);
        EXPECT_EQ(shared.project->getGenerateBoxDimensions(0, 0), generated);
        EXPECT_EQ(highlighted(lockButton), !generated);
        EXPECT_EQ(ci::bparam("auto_generate", nested(groupPanel->getParameters(false), "element")),
                  generated);
    }

    // Nor while a task runs.
    const auto held = boost::make_shared<test::HeldStep>();
    // The held step keeps the task running until `released` is set, which gives a steady moment to
    // check the disabled button. settle() then lets the task finish before the state is read
    // again.
    frame->getTaskManager()->startTask(held, GRAPH_EXTRUSION_TASK_ID, L"", 0);
    lockButton->UpdateWindowUI();
    EXPECT_FALSE(lockButton->IsEnabled());
    held->released = true;
    settle();
    lockButton->UpdateWindowUI();
    EXPECT_TRUE(lockButton->IsEnabled());

    // Any other group has no box dimensions to lock.
    group["element"] = ParameterMap{{"__descriptor_name__", std::string("plain")}};
    // Replacing the element's map also removed auto_generate. The enabled state follows from the
    // UI update, while the highlight is checked after updateControls().
    lockButton->UpdateWindowUI();
    EXPECT_FALSE(lockButton->IsEnabled());
    panel->updateControls();
    EXPECT_FALSE(highlighted(lockButton));
}

} // namespace results_actions_window_tests
