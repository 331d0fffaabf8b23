// The Boundary tab: the detected-cavity colours it shows (headless), and in
// the real main window under Xvfb, over the plane wall of the driver tests
// (three layers between an internal and an external condition, adiabatic
// cuts): the tool cursors and where button events go, the feature toggles,
// the tab without a current boundary set, the climatic alignment of an edited
// condition, the unassigned-path question before the Simulation tab and the
// carry-over of the user boundary library.

#include "BoundaryPanel.h"
#include "BoundaryPanelRules.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "LibraryCarryOver.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProcessLog.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "parameter/Parameters.h"
#include "python/PythonContext.h"
#include "support/ScratchFolder.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace boundary_panel_test
{

using namespace Veltrin;
using ci::ParameterMap;
using BoundaryEditor = ci::geometry::Graph2DBoundaryGUIManagerBase<double>;

// get_param fills a std::string here, so the maps under test must store real std::string values.
// That is why the literals below are wrapped in std::string(...).
std::string text(const char* key, const ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// Names are wide strings, unlike binds and types, so a test that renames a condition has to store
// a std::wstring under "name" for this to read it back.
std::wstring name(const ParameterMap& boundary)
{
    std::wstring value;
    ci::get_param("name", boundary, value);
    return value;
}

// Converts both literals to std::string before they enter the map. A bare const char* would be
// stored as a pointer and text() could not compare it by content.
ParameterMap descriptor(const char* bind, const char* type)
{
    return ParameterMap{{"bind", std::string(bind)}, {"type", std::string(type)}};
}

// A step's descriptors with two alternatives of "cavity_detection".
ci::DescriptorList stepDescriptors()
{
    // A float sits between the two colours on purpose: cavityColors has to filter by type and
    // still keep the order of what remains, giving unventilated_color and then
    // slightly_ventilated_color.
    ParameterMap chosen{
        {"bind", std::string("cavity_detection")},
        {"__descriptor_name__", std::string("iso6946")},
        {"type", std::string("parameter_map")},
        {"parameter_map",
         ci::DescriptorList{descriptor("unventilated_color", "color"), descriptor("thickness", "float"),
                            descriptor("slightly_ventilated_color", "color")}}};
    // The copy keeps the same bind and type, so the two entries differ just in their alternative
    // name and sub-descriptors.
    ParameterMap other = chosen;
    other["__descriptor_name__"] = std::string("iso10077");
    other["parameter_map"] = ci::DescriptorList{descriptor("frame_color", "color")};
    // The iso6946 entry comes second. Code that took the first "cavity_detection" descriptor
    // without comparing names would return frame_color and fail the iso6946 cases.
    return {other, chosen};
}

// Runs cavityColors on plain maps, with no window or project. A row gives a step's parameters and
// the binds and value keys expected from them. The "thickness" value of 0.01 must turn up in
// neither list, because its descriptor is not a colour.
TEST(BoundaryPanelRulesTest, CavityColorsAreTheReadOnlyColourSubDescriptorsOfTheChosenAlternative)
{
    const struct
    {
        const char* what;
        ParameterMap step;
        // Expected in descriptor order, since the vectors are compared element by element.
        std::vector<std::string> binds;
        // Keys expected to carry a value. With slightly_ventilated_color set and
        // unventilated_color not, there are two binds but one value.
        std::vector<std::string> values;
    } cases[] = {
        {"no cavity_detection map", ParameterMap{{"anisotropic_gas", true}}, {}, {}},
        {"an alternative nobody describes",
         ParameterMap{{"cavity_detection", ParameterMap{{"__descriptor_name__", std::string("none")}}}},
         {},
         {}},
        {"colours without values",
         ParameterMap{{"cavity_detection",
                       ParameterMap{{"__descriptor_name__", std::string("iso6946")}, {"thickness", 0.01}}}},
         {"unventilated_color", "slightly_ventilated_color"},
         {}},
        {"one colour with its value",
         ParameterMap{{"cavity_detection", ParameterMap{{"__descriptor_name__", std::string("iso6946")},
                                                        {"slightly_ventilated_color", wxColour(1, 2, 3)},
                                                        {"thickness", 0.01}}}},
         {"unventilated_color", "slightly_ventilated_color"},
         {"slightly_ventilated_color"}},
        {"the other alternative's colour",
         ParameterMap{{"cavity_detection", ParameterMap{{"__descriptor_name__", std::string("iso10077")},
                                                        {"frame_color", wxColour(4, 5, 6)}}}},
         {"frame_color"},
         {"frame_color"}},
    };
    for (const auto& c : cases)
    {
        // stepDescriptors() is built afresh for each row, so a read_only flag found below was set
        // by cavityColors and cannot be left over from an earlier row.
        const CavityColors colors = cavityColors(c.step, stepDescriptors());
        std::vector<std::string> binds;
        for (const ParameterMap& d : colors.descriptors)
        {
            binds.push_back(text("bind", d));
            EXPECT_TRUE(ci::bparam("read_only", d)) << c.what;
            EXPECT_EQ(text("type", d), "color") << c.what;
        }
        EXPECT_EQ(binds, c.binds) << c.what;
        std::vector<std::string> values;
        for (const auto& entry : colors.values)
            values.push_back(entry.first);
        EXPECT_EQ(values, c.values) << c.what;
    }
}

// Puts the plane wall into a real main window and leaves the Boundary tab selected with its editor
// current. The tests act through the tab, the panel's controls and the bridge, then compare the
// editor, the canvas, the recorded dialogs and the count of button events that reached the window.
class BoundaryPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cursors are read relative to the working folder, the resource folder of a running program.
        previousFolder = wxGetCwd();
        // A failure here ends SetUp before the window exists. GoogleTest still runs TearDown then,
        // which is why that one checks frame for null.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        addAnySerializationTypes();
        PythonContext::init();
        frame = shared.newWindow();
        frame->init(wxEmptyString, wxEmptyString);
        // Command events climb from a button through its parents until a handler keeps them. A
        // click is therefore counted here when the handlers below it called Skip(), and left out
        // when one of them stopped it.
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        ++buttonsReachingTheWindow;
                        // Lets the window's other button handlers run too, so counting doesn't
                        // change what a click does.
                        event.Skip();
                    });
        frame->Show();
        ci::test::processPendingEvents();
        driver_project::DriverProject editors;
        // The wall is built straight into the graph of the window's own project, so the window and
        // the tests work on the same data.
        editors.graph = shared.project->getValidatorGraph();
        wall.build(editors);
        // Has to follow wall.build: the managers are generated from the graph, and the tab and
        // panel pointers are fetched once that is done.
        frame->generateProjectManagers(true, true);
        tab = frame->getBoundaryPanel();
        panel = tab->getBoundaryParamsPanel();
        frame->getMainNotebook()->SetSelection(
            static_cast<std::size_t>(frame->pagePosition(ID_BOUNDARY_PANEL)));
        // The canvas is put in the boundary view before updateGUIManager hands it the current
        // editor. Tests that compare the canvas's graph manager with the tab's start from this
        // state.
        frame->getGLCanvas()->setViewMode(ViewBoundary, false);
        tab->updateGUIManager();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        if (frame)
        {
            // Background tasks may still use the window, so they are waited for before it goes.
            frame->waitForTasksEnd();
            frame->Destroy();
        }
        // Destroy() on a top-level window merely schedules the deletion. Processing events here
        // gives it the chance to happen before the fixture's members are destroyed.
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    // Null when the tab has no current manager or it is of another type. Tests that need the
    // editor assert it first.
    boost::shared_ptr<BoundaryEditor> editor() const
    {
        return boost::dynamic_pointer_cast<BoundaryEditor>(tab->getCurrentBoundaryManager());
    }
    // The cast is unchecked: the tab must already have a bridge, and it must be a BoundaryBridge.
    BoundaryBridge& bridge() const { return static_cast<BoundaryBridge&>(*tab->getBoundaryBridge()); }
    // Returns the project's live graph, not a copy, so a change to an arch through this reference
    // is seen by the tab at once.
    ci::geometry::BoundaryGraph2D& boundaryGraph() const
    {
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            shared.project->getValidatorGraph()->getBoundaryValidator(0, 0, 0));
        return *boost::dynamic_pointer_cast<ci::geometry::BoundaryGraph2D>(holder->getGraph());
    }
    void click(wxWindow* button) { ci::test::pressButton(*button, false); }
    // IsSameAs compares the shared data of two cursors, not their appearance, so this holds when
    // the canvas was given the very cursor that getCursor hands out.
    bool cursorIs(CursorType type) const
    {
        return frame->getGLCanvas()->GetCursor().IsSameAs(getCursor(type));
    }
    // Gives the page's window id rather than its position, so it can be compared with
    // ID_BOUNDARY_PANEL whatever the order of the tabs.
    int selectedId() const
    {
        wxAuiNotebook& notebook = *frame->getMainNotebook();
        return notebook.GetPage(static_cast<std::size_t>(notebook.GetSelection()))->GetId();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::SharedObjects shared;
    // Answers are queued before the action that opens a dialog. Titles and messages add up over a
    // test and are not reset between steps.
    ci::test::ModalDialogAnswers dialogs;
    driver_project::PlaneWall wall;
    wxString previousFolder;
    MainFrame* frame = nullptr;
    BoundaryPanel* tab = nullptr;
    TorviKastelworksWidgets::TorviBoundaryPanel* panel = nullptr;
    int buttonsReachingTheWindow = 0;
};

TEST_F(BoundaryPanelTest, AssignToolsGiveTheirCursorsAfterStoppingTheCanvasAndPassOn)
{
    ASSERT_TRUE(editor());
    ASSERT_EQ(bridge().getGraphManager(), editor());
    GLCanvas* canvas = frame->getGLCanvas();
    const auto controls = panel->getBridgeControls();
    // The assign tools need a selected condition; the second half of the test shows the refusal
    // without one.
    controls.boundaries->SetSelection(0);
    const struct
    {
        wxWindow* button;
        CursorType cursor;
    } tools[] = {
        {controls.assign, CURSOR_MODIFY},
        {controls.assignStrip, CURSOR_MODIFY},
        {controls.eyedropper, CURSOR_EYEDROPPER},
    };
    for (const auto& tool : tools)
    {
        const int before = buttonsReachingTheWindow;
        // A cursor that none of the tools uses, so a tool that left the cursor alone would be
        // noticed. The pan started next serves the same purpose for stopping the canvas.
        canvas->SetCursor(getCursor(CURSOR_RULER));
        canvas->getCamera()->startOperation(Camera2DGUIManager::OperationPan);
        click(tool.button);
        EXPECT_TRUE(cursorIs(tool.cursor)) << tool.cursor;
        EXPECT_EQ(canvas->getCamera()->getOperationMode(), Camera2DGUIManager::OperationNone);
        EXPECT_EQ(buttonsReachingTheWindow, before + 1) << "the click goes on to the window";
    }
    EXPECT_TRUE(dialogs.titles().empty());

    // An assignment refused for want of a selected condition stops at the bridge.
    controls.boundaries->SetSelection(wxNOT_FOUND);
    canvas->SetCursor(getCursor(CURSOR_RULER));
    const int before = buttonsReachingTheWindow;
    // Queued before the click because a modal dialog blocks inside the click's handler until it is
    // answered.
    dialogs.answer(wxID_OK);
    click(controls.assign);
    EXPECT_EQ(dialogs.titles().size(), 1u);
    // The ruler cursor is still there, so the refused click never got as far as choosing the
    // tool's cursor.
    EXPECT_TRUE(cursorIs(CURSOR_RULER));
    EXPECT_EQ(buttonsReachingTheWindow, before);

    // A declined removal stops there too; the condition stays.
    const int conditions = editor()->getNumBoundaries();
    controls.boundaries->SetSelection(0);
    // Setting the selection from code sends no event in wxWidgets, so the list event a user's
    // click would cause is sent by hand. The assertion on the current id confirms that the editor
    // followed.
    wxCommandEvent select(wxEVT_LISTBOX, controls.boundaries->GetId());
    select.SetEventObject(controls.boundaries);
    select.SetInt(0);
    controls.boundaries->GetEventHandler()->ProcessEvent(select);
    ASSERT_EQ(editor()->getCurrentBoundaryID(), 0);
    dialogs.answer(wxID_NO);
    click(controls.remove);
    // Two in total: the refusal above and this question.
    EXPECT_EQ(dialogs.titles().size(), 2u);
    EXPECT_EQ(editor()->getNumBoundaries(), conditions);
    // Still compared with the count taken before the refused assignment, so this covers both
    // stopped clicks.
    EXPECT_EQ(buttonsReachingTheWindow, before);
}

// Toggles each feature on and then off and compares the bridge's solvers before and after. Of the
// eight toggles, the four of FEATURE_GLASER and FEATURE_MOULD must change them, switching off
// included.
TEST_F(BoundaryPanelTest, GlaserAndMouldRebuildTheSolversDynamicAndAdvancedDoNot)
{
    ASSERT_TRUE(editor());
    const struct
    {
        int feature;
        bool rebuilds;
    } cases[] = {
        {FEATURE_GLASER, true},
        {FEATURE_DYNAMIC, false},
        {FEATURE_ADVANCED, false},
        {FEATURE_MOULD, true},
    };
    for (const auto& c : cases)
        for (const bool on : {true, false})
        {
            const auto before = bridge().getBoundarySolvers();
            tab->enableFeature(c.feature, on);
            EXPECT_EQ(tab->isFeatureEnabled(c.feature), on);
            EXPECT_EQ(bridge().getBoundarySolvers() != before, c.rebuilds) << c.feature << " " << on;
        }
}

// Checks two separate conditions: the panel needs the advanced features and at least one colour
// descriptor, while the label also needs a colour value. With advanced on and just the name
// iso6946 there are two descriptors and no value, so the panel shows and the label doesn't.
TEST_F(BoundaryPanelTest, CavityColoursShowOnlyWithAdvancedFeaturesAndDescriptors)
{
    TorviKastelworksWidgets::TorviParamsPanel* colours = tab->getCavitiesColorsPanel();
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        shared.project->getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    const auto step = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("algorithm_parameters", "pslg_boundary").lock());
    ASSERT_TRUE(step);
    // Copies of the step's parameters and descriptors, put back at the end because the loop writes
    // into the live step.
    const ParameterMap stored = step->getParameterMap();
    const ci::DescriptorList storedDescriptors = step->getDescriptors();
    step->setDescriptors(stepDescriptors());
    // Looks the label up by its exact text, so rewording it in the panel means changing it here as
    // well.
    const wxWindow* label = wxWindow::FindWindowByLabel(wxT("Detected cavities colors:"), tab);
    ASSERT_TRUE(label);

    struct Case
    {
        const char* what;
        bool advanced;
        ParameterMap detection;
        bool panelShown;
        bool labelShown;
    };
    const ParameterMap noValues{{"__descriptor_name__", std::string("iso6946")}};
    ParameterMap withValue = noValues;
    withValue["unventilated_color"] = wxColour(10, 20, 30);
    // No descriptor carries the name "none", so this gives neither descriptors nor values.
    const ParameterMap noColours{{"__descriptor_name__", std::string("none")}};
    const Case cases[] = {
        {"advanced off, values", false, withValue, false, false},
        {"advanced on, values", true, withValue, true, true},
        {"advanced on, colours without values", true, noValues, true, false},
        {"advanced on, no colours", true, noColours, false, false},
        {"advanced off, no values", false, noValues, false, false},
    };
    for (const Case& c : cases)
    {
        // getParameterMap() gives a reference, so this changes the project's own step and the next
        // updateControls reads it.
        step->getParameterMap()["cavity_detection"] = c.detection;
        // The descriptors count from the previous update, as the toggle finds them.
        tab->updateControls();
        tab->enableFeature(FEATURE_ADVANCED, c.advanced);
        EXPECT_EQ(colours->IsShown(), c.panelShown) << c.what;
        EXPECT_EQ(label->IsShown(), c.labelShown) << c.what;
        for (const ParameterMap& d : colours->getDescriptors())
            EXPECT_TRUE(ci::bparam("read_only", d)) << c.what;
    }
    step->setDescriptors(storedDescriptors);
    step->getParameterMap() = stored;
}

// Takes the detection step out of the graph and checks that the tab reports it in the log, without
// an exception or a dialog, and keeps the colour descriptors it already had.
TEST_F(BoundaryPanelTest, ABoundarySetWithoutItsDetectionStepIsLoggedAndLeavesTheControls)
{
    tab->enableFeature(FEATURE_ADVANCED, true);
    TorviKastelworksWidgets::TorviParamsPanel* colours = tab->getCavitiesColorsPanel();
    // Taken while the step is still connected, as the reference for the unchanged panel.
    const std::size_t shownDescriptors = colours->getDescriptors().size();
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        shared.project->getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    dictionary->disconnect("algorithm_parameters", "pslg_boundary");
    // Marks the current end of the log, so that substr below leaves just the text added by the two
    // calls.
    const std::size_t logBefore = errorLogText().size();
    EXPECT_NO_THROW(tab->updateControls());
    EXPECT_NO_THROW(tab->enableFeature(FEATURE_DYNAMIC, true));
    const std::string logged = errorLogText().substr(logBefore);
    // Two lines for two calls: one from updateControls and one from enableFeature.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
    EXPECT_NE(logged.find("pslg_boundary"), std::string::npos) << logged;
    EXPECT_EQ(colours->getDescriptors().size(), shownDescriptors);
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(BoundaryPanelTest, WithoutACurrentBoundarySetTheBridgeAndTheCanvasLetTheEditorGo)
{
    ASSERT_TRUE(editor());
    GLCanvas* canvas = frame->getGLCanvas();
    EXPECT_EQ(canvas->getCurrentGraphManager(), tab->getCurrentBoundaryManager());
    // Covers a missing area (-1, 0), a missing boundary (0, -1) and an index one past the wall's
    // single boundary set (0, 1).
    for (const auto& indices : {std::pair<int, int>{-1, 0}, {0, -1}, {0, 1}})
    {
        tab->m_iCurrentAreas = indices.first;
        tab->m_iCurrentBoundary = indices.second;
        tab->updateGUIManager();
        EXPECT_FALSE(tab->getCurrentBoundaryManager()) << indices.first << "," << indices.second;
        EXPECT_FALSE(bridge().getGraphManager());
        EXPECT_FALSE(canvas->getCurrentGraphManager());
        // Asking for undo must also work while the bridge has no editor, and answer no.
        EXPECT_FALSE(bridge().canUndo());
    }
    // Null entries in the table are skipped when operations stop.
    tab->getBoundaryManagers()[0][0].push_back(EditorPtr());
    // The null entry was appended after the wall's editor, so index 0 stays valid and can be made
    // current again below. The check is that this call returns normally.
    tab->stopOperations();

    tab->m_iCurrentAreas = 0;
    tab->m_iCurrentBoundary = 0;
    tab->updateGUIManager();
    EXPECT_EQ(bridge().getGraphManager(), editor());
}

TEST_F(BoundaryPanelTest, AnEditedConditionGetsItsClimaticDataAligned)
{
    ASSERT_TRUE(editor());
    const int id = wall.inside;
    ParameterMap edited = editor()->getBoundary(id);
    ParameterMap flows;
    ci::get_param("flows", edited, flows);
    // Country and altitude are set for the air temperature in "flows" alone. After
    // boundaryModified they are expected in "dew" as well: 7 under the air temperature's country
    // and 250 under the humidity's altitude.
    flows["air_temperature_climatic_country"] = 7;
    flows["air_temperature_climatic_altitude"] = 250.0f;
    edited["flows"] = flows;
    // boundaryModified takes no argument, so the panel's map itself carries the id of the
    // condition being edited.
    edited["id"] = id;
    panel->setBoundary(edited, -1);
    tab->boundaryModified();
    // The aligned data must reach both copies, the editor's stored condition and the one the panel
    // shows; otherwise the two would disagree after an edit.
    for (const ParameterMap* boundary : {&editor()->getBoundary(id), &panel->getBoundary()})
    {
        const ParameterMap* dew = ci::pparam("dew", *boundary);
        ASSERT_TRUE(dew);
        EXPECT_EQ(ci::iparam("air_temperature_climatic_country", *dew), 7);
        EXPECT_EQ(ci::fparam("humidity_climatic_altitude", *dew), 250.0f);
    }

    // Nothing to align: the editor's condition is not written again.
    ParameterMap editorsOwn = editor()->getBoundary(id);
    // The rename goes to the editor alone and the panel keeps the old name. If boundaryModified
    // wrote the panel's condition again, the old name would come back and the next check would
    // fail.
    editorsOwn["name"] = std::wstring(L"Renamed in the editor");
    editor()->setBoundary(id, editorsOwn);
    tab->boundaryModified();
    EXPECT_EQ(name(editor()->getBoundary(id)), L"Renamed in the editor");

    // An empty condition stops at once.
    panel->setBoundary(ParameterMap(), -1);
    tab->boundaryModified();
    EXPECT_EQ(name(editor()->getBoundary(id)), L"Renamed in the editor");
}

// Clears one arch of the bounded wall and tries to open the Simulation tab. Both No and Cancel
// must leave the Boundary tab selected.
TEST_F(BoundaryPanelTest, AnUnassignedOutlineArchIsAskedAboutBeforeTheSimulationTab)
{
    EXPECT_FALSE(tab->hasUnassignedBoundaryPaths()) << "the wall is fully bounded";
    auto& graph = boundaryGraph();
    // Picks the first arch that carries the external condition. One cleared arch is enough for the
    // tab to report unassigned paths.
    const auto arch = std::find_if(graph.getArches().begin(), graph.getArches().end(),
                                   [this](const auto* a) { return a->boundaryID == wall.outside; });
    ASSERT_NE(arch, graph.getArches().end());
    (*arch)->boundaryID = -1;
    EXPECT_TRUE(tab->hasUnassignedBoundaryPaths());

    for (const int answer : {wxID_NO, wxID_CANCEL})
    {
        dialogs.answer(answer);
        // Changing the page from code sends the notebook's page events too, so the question opens
        // inside this call and its answer has to be queued already.
        frame->getMainNotebook()->SetSelection(
            static_cast<std::size_t>(frame->pagePosition(ID_SIMULATION_PANEL)));
        ci::test::processPendingEvents();
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back(),
                  wxT("There are unassigned boundaries; do you want to automatically set them?"));
        EXPECT_EQ(selectedId(), ID_BOUNDARY_PANEL) << answer;
    }
    frame->waitForTasksEnd();
}

TEST_F(BoundaryPanelTest, TheUserBoundaryLibraryIsCarriedOverFromThePreviousVersionOnce)
{
    namespace fs = std::filesystem;
    // A nullptr stands for a library that isn't there. In the second case the user's folder holds
    // "mine" and the old one "old", and "mine" must remain; in the first there is nothing to keep,
    // so "old" arrives. The last number is the count of log lines expected.
    const std::vector<test::LibraryCarryOverCase> cases = {
        {"a first start copies the old library", "veltrin-key", true, nullptr, "old", "old", 0},
        {"an existing library is never replaced", "veltrin-key", true, "mine", "old", "mine", 0},
        {"a folder without the stem copies nothing", "other-key", true, nullptr, "old", nullptr, 0},
        {"an unwritable user folder logs one line", "veltrin-key", false, nullptr, "old", nullptr, 1},
    };
    // Sets the stem that old folder names are matched against: "veltrin-key" contains it,
    // "other-key" does not.
    tab->setApplicationFolderNames("veltrin", "");
    for (const test::LibraryCarryOverCase& c : cases)
    {
        test::checkCarryOver(
            c, "boundaries.bin",
            [this](const fs::path& user)
            { tab->applySettings(VELTRIN_RESOURCE_DIR, wxString(user.wstring()), VELTRIN_RESOURCE_DIR); },
            [] { return errorLogText(); },
            // Only the carry-over's own lines: the library window also logs when
            // it cannot save the library it showed before.
            [](const std::string& logged)
            {
                // Counts matching lines rather than all of them: a log with one carry-over line
                // and one about a failed save gives 1.
                std::istringstream lines(logged);
                int count = 0;
                for (std::string line; std::getline(lines, line);)
                    count += line.find("of the previous version") != std::string::npos;
                return count;
            },
            test::SecondStart::CopiesNothingNewer);
    }
    // Even the unwritable folder is reported in the log alone, with no dialog at start.
    EXPECT_TRUE(dialogs.titles().empty());
}

} // namespace boundary_panel_test
