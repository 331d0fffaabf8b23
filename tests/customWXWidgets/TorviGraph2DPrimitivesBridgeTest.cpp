// The construction-lines bridge on a real palette and a real construction-line
// editor: what each tool starts, the one-shot actions on small drawings, the
// palette following operations the editor started by itself, the palette's
// queries, grouping with its refusal, undo and redo, and typed entry.

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/torvi_graph2D_primitives_bridge_def.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"
#include "wxTorviParamsPanel/StrictNumberFieldInput.h"
#include "wxTorviParamsPanel/TypeChoiceInput.h"

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "LinesEditorSupport.h"
#include "ModalDialogAnswers.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace lines_editor_test;
using TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel;
using TorviKastelworksWidgets::TorviGraphicLayout;
using Tool = TorviKastelworksWidgets::palette::Tool;
using Bridge = TorviKastelworksWidgets::TorviGraph2DPrimitivesBridge<Lines, ci::geometry::AreasGraph2D>;

const long kLinesTools = 0x73ff;
// Given to the palette as its selection colour and then compared with the buttons' backgrounds, so
// it must differ from an unselected button's background for the highlight checks to mean anything.
const wxColour kSelection(40, 90, 200);

boost::shared_ptr<TorviGraphicLayout> makeLayout()
{
    auto layout = boost::make_shared<TorviGraphicLayout>(false, 1, 1);
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_selectionColor = kSelection;
    return layout;
}

// A square with its corners at (4, 2) and (6, 4), centred at (5, 3), and a
// diagonal between nodes of its own that lie on two of the corners.
boost::shared_ptr<Lines> squareAround53()
{
    auto graph = emptyLines();
    const Vec corners[] = {Vec(4, 2), Vec(6, 2), Vec(6, 4), Vec(4, 4)};
    Node* nodes[4];
    for (int i = 0; i < 4; ++i)
        nodes[i] = graph->addNode(corners[i], false, 0);
    // The modulo closes the outline: the last line runs from node 3 back to node 0.
    for (int i = 0; i < 4; ++i)
        graph->addArch(nodes[i], nodes[(i + 1) % 4]);
    // Two new nodes at positions already taken, so the graph has 6 nodes and 5 lines. Tests rely
    // on this to tell a node-by-node copy (6 points) from a merged one (4 points).
    graph->addArch(graph->addNode(Vec(4, 2), false, 0), graph->addNode(Vec(6, 4), false, 0));
    return graph;
}

// Puts a palette in a frame and joins it to an editor through the bridge under test. A click
// enters at a tool button, passes through the palette and the bridge, and ends at the frame, which
// records its id; the tests then read the editor's mode, step and graph.
class PrimitivesBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so it is saved before the change and
        // TearDown puts it back for the tests that follow.
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        m_frame = std::make_unique<widgets_test::TestFrame>(wxSize(500, 700));
        palette =
            new TorviGraph2DPrimitivesPanel(m_frame->get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            kLinesTools, wxTAB_TRAVERSAL, "TorviGraph2DPrimitivesPanel");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(palette, 0, wxALL, 4);
        m_frame->get()->SetSizer(sizer);
        m_frame->get()->Layout();
        palette->setGraphicLayout(makeLayout());
        // A button event climbs to the parent only while the handlers below skip it, so an id
        // recorded here proves that the click was passed on. The handler itself does not skip, so
        // the frame is the last stop.
        m_frame->get()->Bind(wxEVT_BUTTON,
                             [this](wxCommandEvent& event) { reachedFrame.push_back(event.GetId()); });
        // The bridge is built on a finished palette and gets its editor afterwards. The fixture
        // keeps its own pointer to the editor, so tests can inspect it even after the bridge has
        // moved to another one.
        bridge = boost::make_shared<Bridge>(palette, nullptr, widgets_test::makeLayout());
        editor = makeEditor(squareAround53());
        bridge->setGraphManager(editor);
    }
    void TearDown() override
    {
        // The palette goes first, with any click still queued on it: a
        // bridge never goes while its palette still takes clicks.
        m_frame.reset();
        bridge.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // A user's click on the tool: from the button up through the palette.
    void click(Tool tool)
    {
        wxBitmapButton* button = palette->toolButton(tool);
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_NE(button, nullptr);
        ci::test::pressButton(*button, false);
    }
    bool highlighted(Tool tool) const
    {
        return palette->toolButton(tool)->GetBackgroundColour() == kSelection;
    }
    bool anyHighlighted() const
    {
        for (wxBitmapButton* button : palette->m_buttons)
            if (button->GetBackgroundColour() == kSelection)
                return true;
        return false;
    }

    // Owned by the frame, so it dangles once TearDown has reset the frame.
    TorviGraph2DPrimitivesPanel* palette = nullptr;
    boost::shared_ptr<Bridge> bridge;
    boost::shared_ptr<ProbeEditor> editor;
    std::vector<int> reachedFrame;

private:
    std::unique_ptr<widgets_test::TestFrame> m_frame;
    wxString m_savedFolder;
};

TEST_F(PrimitivesBridgeTest, EachToolStartsItsOperationAndEveryClickGoesOn)
{
    const struct
    {
        Tool tool;
        Mode expected;
    } cases[] = {
        {Tool::createLine, Editor::OperationLine},
        {Tool::createLineStrip, Editor::OperationLineStrip},
        {Tool::createRectangle, Editor::OperationRectangle},
        {Tool::createArch, Editor::OperationArches},
        {Tool::cutLine, Editor::OperationCutLine},
        {Tool::removeLine, Editor::OperationRemoveLine},
        {Tool::moveLine, Editor::OperationMoveNodes},
        {Tool::createHorizontalAxes, Editor::OperationNewHorizontalAxis},
        {Tool::createVerticalAxes, Editor::OperationNewVerticalAxis},
        {Tool::removeAxes, Editor::OperationRemoveAxis},
        {Tool::moveAxes, Editor::OperationMoveAxes},
    };
    for (const auto& c : cases)
    {
        // Back to idle before each click, so the expected mode cannot be left over from the
        // previous case.
        editor->startOperation(Editor::OperationIdle);
        reachedFrame.clear();
        click(c.tool);
        EXPECT_EQ(editor->getCurrentOperationMode(), c.expected) << static_cast<int>(c.tool);
        // Comparing the whole vector also checks that the click arrived exactly once, with the id
        // of its own button.
        EXPECT_EQ(reachedFrame, std::vector<int>{palette->toolButton(c.tool)->GetId()});
        EXPECT_TRUE(highlighted(c.tool)) << "the palette saw the click too";
    }
}

TEST_F(PrimitivesBridgeTest, ToolsWithoutAnOperationLeaveTheRunningOneAlone)
{
    // "Remove axes" is the Lines tab's; grouping (nothing is selected here)
    // keeps the running tool; so does a cancelled typed entry.
    for (Tool tool : {Tool::removeAllAxes, Tool::group, Tool::ungroup, Tool::keyboard})
    {
        editor->startOperation(Editor::OperationLine);
        // Gives the running line a recognisable state, step 1 with one clicked point and two
        // preview points; a restart would reset the step and empty the points.
        editor->setToolState(1, {Vec(1, 1)}, {Vec(1, 1), Vec(2, 2)});
        reachedFrame.clear();
        ci::test::ModalDialogAnswers dialogs;
        // Only the keyboard tool opens a dialog here, so only it gets an answer queued. The check
        // of pending() then proves that the dialog really appeared and used the answer up.
        if (tool == Tool::keyboard)
            dialogs.answer(wxID_CANCEL);
        click(tool);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLine);
        EXPECT_EQ(editor->getCurrentOperationStep(), 1);
        EXPECT_EQ(editor->getOperationPositions().size(), 1u);
        EXPECT_EQ(reachedFrame.size(), 1u);
    }
}

TEST_F(PrimitivesBridgeTest, MoveToolsDoNotRestartTheirOwnOperationButLineDrawingRestarts)
{
    // A restart shows as step 0 with no positions. Dragging nodes counts as the move tool's own
    // operation, whereas moving nodes does not count for the axes tool, so that click does start
    // anew.
    const struct
    {
        Tool tool;
        Mode running;
        bool restarts;
    } cases[] = {
        {Tool::moveLine, Editor::OperationMoveNodes, false},
        {Tool::moveLine, Editor::OperationDragNodes, false},
        {Tool::moveAxes, Editor::OperationMoveAxes, false},
        {Tool::moveAxes, Editor::OperationMoveNodes, true},
        {Tool::createLine, Editor::OperationLine, true}, // half a line drawn
    };
    for (const auto& c : cases)
    {
        editor->setOperationState(c.running, 1);
        editor->setToolState(1, {Vec(1, 1)}, {Vec(1, 1), Vec(2, 2)});
        click(c.tool);
        EXPECT_EQ(editor->getCurrentOperationStep(), c.restarts ? 0 : 1) << static_cast<int>(c.tool);
        EXPECT_EQ(editor->getOperationPositions().empty(), c.restarts);
    }
    // The last case ends in line drawing, which shows that the restart began the same tool again
    // and did not merely stop it.
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLine);
}

TEST_F(PrimitivesBridgeTest, DuplicateHandsTheSelectionCentredOnTheOrigin)
{
    editor->selectAll();
    click(Tool::duplicateLines);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationPlaceMesh);
    // The drawing (4, 2)-(6, 4) less its centre (5, 3); every node its own point.
    EXPECT_EQ(sorted(editor->getMeshPoints()),
              (std::vector<std::pair<double, double>>{{-1, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 1}}));
    // Five lines with two ends each. The points are compared sorted, so the test does not depend
    // on their order.
    EXPECT_EQ(editor->getMeshIndices().size(), 10u);
}

TEST_F(PrimitivesBridgeTest, OffsetHandsTheMergedSelection)
{
    editor->selectAll();
    click(Tool::offsetLines);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationOffset);
    // The diagonal's ends share the corners' points.
    EXPECT_EQ(sorted(editor->getMeshPoints()),
              (std::vector<std::pair<double, double>>{{4, 2}, {4, 4}, {6, 2}, {6, 4}}));
    // Merging leaves 4 points but still 5 lines, so there are 10 indices and some points are used
    // by three line ends.
    EXPECT_EQ(editor->getMeshIndices().size(), 10u);
}

TEST_F(PrimitivesBridgeTest, DuplicateAndOffsetWithNothingSelectedStartNothing)
{
    for (Tool tool : {Tool::duplicateLines, Tool::offsetLines})
    {
        click(tool);
        EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
        // The mesh is checked as well as the mode, so an empty selection may not leave mesh data
        // behind.
        EXPECT_TRUE(editor->getMeshPoints().empty());
    }
}

TEST_F(PrimitivesBridgeTest, LayersPlaceWhatTheDialogGaveOnlyWhenConfirmed)
{
    click(Tool::createLayers); // no dialog: nothing
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);

    bool confirm = false;
    // The callback fills both vectors even when it returns false, so the bridge has to go by the
    // return value and not by whether data came back. The flag is captured by reference, so
    // changing it below alters the next answer.
    bridge->m_layersDialog = [&confirm](std::vector<Vec>& points, std::vector<int>& indices)
    {
        points = {Vec(0, 0), Vec(1, 0), Vec(0, 0.2), Vec(1, 0.2)};
        // Read in pairs these are four lines, 0-1, 2-3, 0-2 and 1-3: the outline of a 1 x 0.2
        // rectangle.
        indices = {0, 1, 2, 3, 0, 2, 1, 3};
        return confirm;
    };
    click(Tool::createLayers);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
    EXPECT_TRUE(editor->getMeshPoints().empty());

    confirm = true;
    click(Tool::createLayers);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationPlaceMesh);
    EXPECT_EQ(editor->getMeshPoints().size(), 4u);
    EXPECT_EQ(editor->getMeshIndices(), (std::vector<int>{0, 1, 2, 3, 0, 2, 1, 3}));
}

TEST_F(PrimitivesBridgeTest, AnOperationTheEditorStartedItselfShowsOnThePaletteWithoutARestart)
{
    // A press on an axis while idle: the editor moves axes by itself.
    editor->addVerticalConstructionAxis(10.0);
    // Lights up the line tool first. The editor is then set idle directly, so the later checks can
    // show the highlight moving from this tool to the one the editor chose.
    click(Tool::createLine);
    editor->startOperation(Editor::OperationIdle);
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(10, 5, 0), 0.1));
    ASSERT_EQ(editor->getCurrentOperationMode(), Editor::OperationMoveAxes);
    ASSERT_EQ(editor->getCurrentOperationStep(), 1);
    // The palette is checked only after the queued events have run. The editor's step and position
    // are compared again afterwards, since a bridge that treated the update as a user's click
    // would start the operation over.
    ci::test::processPendingEvents();
    EXPECT_TRUE(highlighted(Tool::moveAxes));
    EXPECT_FALSE(highlighted(Tool::createLine));
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled());
    EXPECT_EQ(editor->getCurrentOperationStep(), 1) << "no second startOperation";
    EXPECT_EQ(editor->getOperationPositions().size(), 1u);

    // A press on a node while idle: the editor moves nodes by itself.
    click(Tool::createLine);
    editor->startOperation(Editor::OperationIdle);
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(4, 2, 0), 0.1));
    // The press picked the node and drags it.
    ASSERT_EQ(editor->getCurrentOperationMode(), Editor::OperationDragNodes);
    // Step and selection are saved before the events run, so that the comparison shows whether
    // following the editor disturbed the drag.
    const auto step = editor->getCurrentOperationStep();
    const auto selected = selectedIDs(*editor);
    ci::test::processPendingEvents();
    EXPECT_TRUE(highlighted(Tool::moveLine));
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled());
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationDragNodes);
    EXPECT_EQ(editor->getCurrentOperationStep(), step);
    EXPECT_EQ(selectedIDs(*editor), selected);

    // Deleting every node ends the operation.
    reachedFrame.clear();
    editor->selectAll();
    ASSERT_TRUE(editor->OnDelete());
    ASSERT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
    // Checked before the queue is processed: the highlight and the keyboard button change at once,
    // while the click of id 0 reaches the frame only with the pending events.
    EXPECT_FALSE(anyHighlighted());
    EXPECT_FALSE(palette->m_pKeyboard->IsEnabled());
    ci::test::processPendingEvents();
    EXPECT_EQ(reachedFrame, std::vector<int>{0}) << "the tab learns of the end by a click of id 0";
}

TEST_F(PrimitivesBridgeTest, ThePalettesQueriesAskTheEditor)
{
    // Both callbacks must be set before they are called, since an empty std::function throws when
    // invoked.
    ASSERT_TRUE(palette->m_canModifyNodes && palette->m_canModifyAxes);
    EXPECT_TRUE(palette->m_canModifyNodes());
    EXPECT_FALSE(palette->m_canModifyAxes());
    // The same callback now answers differently, so it asks the editor on each call and keeps no
    // earlier answer.
    editor->addHorizontalConstructionAxis(1.0);
    EXPECT_TRUE(palette->m_canModifyAxes());

    const auto empty = makeEditor(emptyLines());
    bridge->setGraphManager(empty);
    // The callbacks are not set again by the test; they have to follow the bridge to its new
    // editor, whose drawing is empty.
    EXPECT_FALSE(palette->m_canModifyNodes());
}

TEST_F(PrimitivesBridgeTest, GroupToolsFollowTheEditorAndGroupAndUngroupTheSelection)
{
    palette->setAdvanced(true);
    const auto enabled = [this]
    {
        // The buttons' enabled state is computed by update-UI events, so these are sent by hand
        // before reading it; otherwise the pair could show the state before the last change.
        palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return std::make_pair(palette->m_pGroup->IsEnabled(), palette->m_pUngroup->IsEnabled());
    };
    EXPECT_EQ(enabled(), std::make_pair(false, false)) << "nothing selected";
    editor->selectAll();
    EXPECT_EQ(enabled(), std::make_pair(true, false));

    reachedFrame.clear();
    click(Tool::group);
    // A reference into the editor's graph, so the later checks see the groups as they are after
    // ungroup and undo, not a copy from this moment.
    const auto& groups = *editor->getGraph()->getGroupsManager();
    ASSERT_EQ(groups.getRootGroup()->getChildren().size(), 1u);
    // All six nodes, including the diagonal's two that lie on corners: grouping goes by node, not
    // by position.
    EXPECT_EQ(groups.getRootGroup()->getChildren().front()->getNodes().size(), 6u);
    EXPECT_TRUE(selectedIDs(*editor).empty());
    EXPECT_EQ(reachedFrame.size(), 1u) << "the click goes on";
    EXPECT_EQ(enabled(), std::make_pair(false, false));

    editor->selectAll();
    EXPECT_EQ(enabled(), std::make_pair(false, true)) << "the one group is not enough for another";
    click(Tool::ungroup);
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(selectedIDs(*editor).empty());

    bridge->undo();
    EXPECT_FALSE(groups.empty()) << "the ungroup was one step";
}

TEST_F(PrimitivesBridgeTest, ARefusedUngroupShowsItsErrorBox)
{
    // The areas of group 0 are all hidden in the section's validator.
    const auto sync = boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync");
    // Ties group 0 to a hidden area whose point (5, 3) is the centre of the square. The id has to
    // match the one given to the group made below, which is why that id is asserted to be 0.
    ci::geometry::AreasGroupCycleBind hidden;
    hidden.group_id = 0;
    hidden.cycle_id = 7;
    hidden.hidden_contained_points = {Vec(5, 3)};
    sync->addBind(hidden);
    const auto withAreas = boost::make_shared<ProbeEditor>(
        boost::shared_ptr<ci::UnitsManager>(), squareAround53(), boost::make_shared<Axes>(),
        Editor::sync_validators_t{sync}, 40, 120, 0.0001, true);
    int id = -1;
    // Groups through the manager directly and not through the editor, so no undo step is recorded,
    // and canUndo at the end can only reflect the refused ungroup.
    ASSERT_TRUE(withAreas->getGraph()->getGroupsManager()->group({0, 1, 2, 3}, Vec(4, 2), Vec(6, 4), id));
    ASSERT_EQ(id, 0);
    bridge->setGraphManager(withAreas);
    withAreas->selectAll();

    ci::test::ModalDialogAnswers dialogs;
    // The box is modal and would block the click, so its answer has to be queued before the click.
    dialogs.answer(wxID_OK);
    click(Tool::ungroup);
    EXPECT_EQ(dialogs.titles(), std::vector<wxString>{"Error"});
    EXPECT_EQ(dialogs.messages(),
              std::vector<wxString>{
                  "Can't ungroup hidden groups. Please go to areas tab and re-activate selected groups."});
    EXPECT_EQ(withAreas->getGraph()->getGroupsManager()->getRootGroup()->getChildren().size(), 1u);
    EXPECT_EQ(selectedIDs(*withAreas).size(), 6u) << "nothing changed";
    EXPECT_FALSE(withAreas->canUndo());
}

TEST_F(PrimitivesBridgeTest, UndoAndRedoReachTheEditorConnectedLast)
{
    // A second bridge on the same palette that never gets an editor; undo and redo on it must do
    // nothing instead of reaching through a null pointer.
    const auto idle = boost::make_shared<Bridge>(palette, nullptr, makeLayout());
    EXPECT_FALSE(idle->canUndo());
    EXPECT_FALSE(idle->canRedo());
    idle->undo();
    idle->redo();

    const auto second = makeEditor(emptyLines());
    bridge->setGraphManager(second);
    drawLine(*editor, Vec(0, 0), Vec(1, 0));
    EXPECT_FALSE(bridge->canUndo()) << "the first editor is no longer driven";
    drawLine(*second, Vec(0, 0), Vec(1, 0));
    ASSERT_TRUE(bridge->canUndo());
    bridge->undo();
    EXPECT_EQ(second->getGraph()->getNodes().size(), 0u);
    // The square's 6 nodes plus the 2 of the line drawn after the switch; the undo took the other
    // editor's line and left these.
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 8u);
    ASSERT_TRUE(bridge->canRedo());
    bridge->redo();
    EXPECT_EQ(second->getGraph()->getNodes().size(), 2u);

    click(Tool::createLine);
    EXPECT_EQ(second->getCurrentOperationMode(), Editor::OperationLine);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
}

TEST_F(PrimitivesBridgeTest, WithoutAnEditorClicksArePassedOn)
{
    const auto unconnected = boost::make_shared<Bridge>(palette, nullptr, makeLayout());
    reachedFrame.clear();
    click(Tool::duplicateLines);
    // Enter with no editor must return without opening a dialog or touching a null editor.
    unconnected->enterKeyPressed();
    EXPECT_EQ(reachedFrame.size(), 1u);
}

// Typed entry: the dialogs opened by Enter and "Use keyboard", filled and
// confirmed as a user does, and their refusals.

using ci::test::fieldNamed;

double shownNumber(wxWindow* dialog, const wxString& name)
{
    wxTextCtrl* field = fieldNamed(dialog, name);
    // Starts as NaN, which compares unequal to every number, so a missing field fails the caller's
    // comparison instead of passing as 0.
    double value = std::nan("");
    if (field != nullptr)
        field->GetValue().ToDouble(&value);
    return value;
}

// Chooses the form `key` in whichever type choice of the dialog offers it.
bool chooseForm(wxWindow* window, const std::string& key)
{
    // Only the two kinds of choice control are asked. One that does not offer the key does not end
    // the search: it goes on through the children, depth first, until a control accepts the key or
    // no window is left.
    if (dynamic_cast<wxChoice*>(window) != nullptr ||
        dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(window) != nullptr)
        if (ci::test::chooseAlternative(window, key))
            return true;
    for (wxWindow* child : window->GetChildren())
        if (chooseForm(child, key))
            return true;
    return false;
}

TEST_F(PrimitivesBridgeTest, EnterAfterTheFirstPointTypesTheLengthTowardsTheMouse)
{
    click(Tool::createLine);
    // The mouse rests at (3, 4), which is 5 away from the first point. The typed 10 keeps that
    // direction, (0.6, 0.8), so the line ends at (6, 8).
    editor->setToolState(1, {Vec(0, 0)}, {Vec(0, 0), Vec(3, 4)});
    ci::test::ModalDialogAnswers dialogs;
    // Registered in advance, because enterKeyPressed does not return until the dialog closes; the
    // body runs while it is open.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Add Line");
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "First vertex X"), 0.0);
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "First vertex Y"), 0.0);
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "Length"), 5.0);
            EXPECT_FALSE(chooseForm(&dialog, "__line_by_vertices__")) << "the short form only";
            // A second Enter while the dialog is open opens nothing.
            EXPECT_TRUE(bridge->isKeyboardEntryRunning());
            // Called while the first entry is still running. The single title counted afterwards
            // shows that the guard turned it away.
            bridge->enterKeyPressed();
            ci::test::enterInField(dialog, "Length", "10");
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    bridge->enterKeyPressed();
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(bridge->isKeyboardEntryRunning());
    // The square's five lines and the new one from (0, 0) to (6, 8).
    const Drawing drawing(*editor->getGraph());
    ASSERT_EQ(drawing.arches.size(), 6u);
    // The new line is taken from the back of the list, after the five of the square.
    const auto added = drawing.arches.back();
    EXPECT_NEAR(added.first.first, 0.0, 1e-9);
    EXPECT_NEAR(added.first.second, 0.0, 1e-9);
    EXPECT_NEAR(added.second.first, 6.0, 1e-6);
    EXPECT_NEAR(added.second.second, 8.0, 1e-6);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLine);
    // The tool stays on but without points, ready for the first end of another line.
    EXPECT_TRUE(editor->getOperationPositions().empty());
    editor->undo();
    EXPECT_EQ(Drawing(*editor->getGraph()).arches.size(), 5u);
}

TEST_F(PrimitivesBridgeTest, ARefusedTypedValueKeepsTheDialogOpenAndChangesNothing)
{
    const struct
    {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Length", "abc", "Length must be a number."},
        {"Length", "12abc", "Length must be a number."},
        {"Length", "", "Length must be a number."},
        {"Length", " nan ", "Length must be a number."},
        {"Length", "0", "Length must be greater than zero."},
        {"Length", "-300", "Length must be greater than zero."},
        {"First vertex X", "x", "First vertex X must be a number."},
    };
    click(Tool::createLine);
    const Drawing before(*editor->getGraph());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Set anew for each case, so that every row starts with one point clicked and the mouse
        // straight above it.
        editor->setToolState(1, {Vec(0, 0)}, {Vec(0, 0), Vec(0, 2)});
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                ci::test::enterInField(dialog, c.field, c.typed);
                ci::test::pressDialogButton(dialog, wxID_OK);
                // Pressing OK on a bad value must not end the modal loop; the Cancel at the end of
                // this body closes the dialog.
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
                wxTextCtrl* field = fieldNamed(&dialog, c.field);
                ASSERT_NE(field, nullptr);
                // A text that is no number stays as typed, never the default.
                if (wxString(c.message).EndsWith("must be a number."))
                {
                    EXPECT_EQ(field->GetValue(), c.typed);
                }
                long from = 0;
                long to = 0;
                field->GetSelection(&from, &to);
                // The whole text is selected, so typing replaces it. For the empty entry both
                // sides are 0.
                EXPECT_EQ(to - from, static_cast<long>(field->GetValue().length())) << "the text is selected";
                ci::test::pressDialogButton(dialog, wxID_CANCEL);
            });
        // Queued second, because the error box opens on top of the dialog while that is still
        // shown. Hence two titles, the dialog's and then "Error".
        dialogs.answer(wxID_OK); // the error box
        bridge->enterKeyPressed();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], c.message);
        ASSERT_EQ(dialogs.titles().size(), 2u);
        EXPECT_EQ(dialogs.titles()[1], "Error");
        // Compares the whole drawing, and the check after it makes sure that the refusal left no
        // empty undo step.
        EXPECT_TRUE(Drawing(*editor->getGraph()) == before);
        EXPECT_FALSE(editor->canUndo());
        EXPECT_EQ(editor->getOperationPositions().size(), 1u) << "Cancel keeps the tool's point";
    }
}

// Values the editor cannot take keep the dialog open with what was typed and
// say what is allowed; the user mends them or cancels, and the tool keeps
// its points.
TEST_F(PrimitivesBridgeTest, GeometryTheEditorCannotTakeKeepsTheDialogOpenWithItsValues)
{
    // Each row sets up a tool in mid-operation, types into the named fields and expects one
    // message. For the short radius the ends are 2 apart, so at least 1 is needed and 0.5 is
    // refused. A width of -2 is accepted in the "zero height" row, where only the height is at
    // fault.
    const struct
    {
        const char* what;
        Tool tool;
        int step;
        std::vector<Vec> positions;
        std::vector<Vec> preview;
        const char* form; // nullptr: the dialog's only form
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
    } cases[] = {
        // A length typed with the mouse resting on the first point has no direction.
        {"no direction", Tool::createLine, 1, {Vec(0, 0)}, {Vec(0, 0), Vec(0, 0)}, nullptr, {{"Length", "500"}},
         "The line has no direction: the pointer was on its first vertex. Cancel and point elsewhere."},
        {"short radius", Tool::createArch, 2, {Vec(0, 0), Vec(2, 0)}, {}, nullptr, {{"Radius", "0.5"}},
         "The radius must be at least half the distance between the two vertices."},
        {"zero width", Tool::createRectangle, 1, {Vec(0, 0)}, {Vec(0, 0), Vec(0, 0), Vec(0, 0), Vec(1, 1)},
         nullptr, {{"Width", "0"}, {"Height", "2"}},
         "Width must not be zero: a positive or a negative number is allowed."},
        {"zero height", Tool::createRectangle, 1, {Vec(0, 0)}, {Vec(0, 0), Vec(0, 0), Vec(0, 0), Vec(1, 1)},
         nullptr, {{"Width", "-2"}, {"Height", "0,0"}},
         "Height must not be zero: a positive or a negative number is allowed."},
        {"flat corners", Tool::createRectangle, 0, {}, {}, "__rect_by_corners__",
         {{"First corner X", "1"}, {"First corner Y", "1"}, {"Second corner X", "1"}, {"Second corner Y", "3"}},
         "A rectangle needs a width and a height other than zero: its corners must differ in X and in Y."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        click(c.tool);
        editor->setToolState(c.step, c.positions, c.preview);
        const Drawing before(*editor->getGraph());
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                if (c.form != nullptr)
                {
                    // The form is chosen before anything is typed, because the fields named in the
                    // row belong to that form.
                    ASSERT_TRUE(chooseForm(&dialog, c.form));
                }
                for (const auto& [field, text] : c.typed)
                    ci::test::enterInField(dialog, field, text);
                ci::test::pressDialogButton(dialog, wxID_OK);
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
                for (const auto& [field, text] : c.typed)
                {
                    wxTextCtrl* shown = fieldNamed(&dialog, field);
                    ASSERT_NE(shown, nullptr) << field;
                    // Compared as numbers and not as text, so a field may show "0,0" in another
                    // notation as long as the value is the same.
                    EXPECT_DOUBLE_EQ(shownNumber(&dialog, field),
                                     *TorviKastelworksWidgets::parseFieldNumber(text))
                        << field << " keeps what was typed";
                }
                ci::test::pressDialogButton(dialog, wxID_CANCEL);
            });
        dialogs.answer(wxID_OK); // the error box
        bridge->enterKeyPressed();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], c.message);
        EXPECT_EQ(dialogs.titles().back(), "Error");
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(Drawing(*editor->getGraph()) == before);
        EXPECT_FALSE(editor->canUndo());
        // The expected count comes from the row itself, since the cases begin with zero, one or
        // two points.
        EXPECT_EQ(editor->getOperationPositions().size(), c.positions.size()) << "Cancel keeps the tool's points";
    }
}

TEST_F(PrimitivesBridgeTest, TheKeyboardButtonBeforeAClickOffersBothFormsOfARectangle)
{
    click(Tool::createRectangle);
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Add Rectangle");
            EXPECT_NE(fieldNamed(&dialog, "First corner X"), nullptr) << "corners first";
            // Switching the form replaces the fields, so the size fields are looked up only after
            // this.
            ASSERT_TRUE(chooseForm(&dialog, "__rect_by_size__"));
            ci::test::enterInField(dialog, "Corner X", "1");
            ci::test::enterInField(dialog, "Corner Y", "0");
            ci::test::enterInField(dialog, "Width", "-0.3");
            ci::test::enterInField(dialog, "Height", "0.5");
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    click(Tool::keyboard);
    // If a second dialog appeared, its message is printed, which tells why the typed values were
    // refused.
    ASSERT_EQ(dialogs.titles().size(), 1u) << (dialogs.messages().empty() ? wxString() : dialogs.messages()[0]);
    const Drawing drawing(*editor->getGraph());
    ASSERT_EQ(drawing.arches.size(), 9u);
    // Both start beyond the expected range on the wrong side, so the first end point replaces
    // them. If no new line were scanned, the checks would fail.
    double low = 10;
    double high = -10;
    for (std::size_t i = 5; i < drawing.arches.size(); ++i)
        for (const auto& end : {drawing.arches[i].first, drawing.arches[i].second})
        {
            low = std::min(low, end.first);
            high = std::max(high, end.first);
        }
    // The corner is at x = 1 and the width is -0.3, so the rectangle runs from 0.7 to 1.0.
    EXPECT_NEAR(low, 0.7, 1e-6) << "a negative width extends to the left";
    EXPECT_NEAR(high, 1.0, 1e-6);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationRectangle);
}

TEST_F(PrimitivesBridgeTest, EachToolOpensItsDialogOrNone)
{
    // No dialog is queued: a dialog opened here would fail the test.
    {
        // Lives in a scope of its own, so its check is complete before the next object with queued
        // answers is made.
        ci::test::ModalDialogAnswers none;
        click(Tool::createArch);
        bridge->enterKeyPressed(); // no end clicked yet
        click(Tool::moveLine);
        bridge->enterKeyPressed(); // nothing selected
        click(Tool::moveAxes);
        bridge->enterKeyPressed(); // no axis selected
        EXPECT_TRUE(none.titles().empty());
    }
    // The circle mode of the arches tool before any click.
    click(Tool::createArch);
    // In this selection mode the arches tool draws circles, so Enter opens the circle dialog even
    // before a click, unlike the plain arches tool above.
    editor->setSelectionMode(Editor::SelectionAdd);
    ci::test::ModalDialogAnswers answers;
    answers.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Add Circle");
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "Center X"), 0.0);
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "Center Y"), 0.0);
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "Radius"), 0.1);
            ci::test::pressDialogButton(dialog, wxID_CANCEL);
        });
    bridge->enterKeyPressed();
    EXPECT_EQ(answers.titles().size(), 1u);

    // Each strip vertex goes to the strip without a restart.
    click(Tool::createLineStrip);
    // The strip gets its first point directly; the dialog then starts from that point.
    editor->addLineStripPoint(Vec(1, 1));
    answers.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Add Vertex");
            EXPECT_DOUBLE_EQ(shownNumber(&dialog, "Vertex X"), 1.0);
            // Only X is typed. Y keeps the value of the previous vertex, so the new point is (3,
            // 1).
            ci::test::enterInField(dialog, "Vertex X", "3");
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    bridge->enterKeyPressed();
    // Two points show that the typed vertex was appended; a restart would have dropped the first
    // one.
    ASSERT_EQ(editor->getOperationPositions().size(), 2u);
    EXPECT_EQ(editor->getOperationPositions().back(), Vec(3, 1));
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLineStrip);

    // A horizontal axis at a typed position.
    click(Tool::createHorizontalAxes);
    answers.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Add axis");
            ci::test::enterInField(dialog, "Position", "2.5");
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    bridge->enterKeyPressed();
    const auto& rows = std::as_const(*editor->getConstructionAxes()).positionsOf(Axes::Horizontal);
    // One row only, which also shows that the cancelled and confirmed dialogs before this added no
    // axis.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0], 2.5);
}

TEST_F(PrimitivesBridgeTest, AMouseCaptureHeldBeforeTypedEntryIsHeldAfterIt)
{
    // The palette's parent, the test frame, plays the part of the drawing canvas that holds the
    // capture.
    wxWindow* canvas = palette->GetParent();
    canvas->CaptureMouse();
    ASSERT_EQ(wxWindow::GetCapture(), canvas);
    // No dialog (nothing runs) ...
    bridge->enterKeyPressed();
    EXPECT_EQ(wxWindow::GetCapture(), canvas);
    // ... and a cancelled one, during which the capture was given up.
    click(Tool::createLine);
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            // While the dialog is open the capture must be elsewhere, or the mouse would go on
            // reporting to the canvas instead of the dialog's controls.
            EXPECT_NE(wxWindow::GetCapture(), canvas);
            ci::test::pressDialogButton(dialog, wxID_CANCEL);
        });
    bridge->enterKeyPressed();
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(wxWindow::GetCapture(), canvas);
    // Balances the CaptureMouse call above, so the frame is not destroyed while it still holds the
    // capture.
    canvas->ReleaseMouse();
}

} // namespace
