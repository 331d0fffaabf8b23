// The 3D structure tab as a real panel on a real 3D document and its
// generated structure editor: adding, removing and moving levels, the
// section choice, the section and transformation panels (a refused
// extrusion), hiding and showing levels, the move mode and its locks, and
// undo through the extrusion bridge.

#include <GL/glew.h>

#include "Tabs3DTestFrame.h"

#include "GraphExtrusionBridge.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanelRules.h"

#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace tabs_3d_test
{
namespace
{

using Editor = ci::geometry::GraphExtrusionGUIManager;

// Tests act on the tab through its controls and handlers, then read the result from the project's
// own level stack. An expectation on levels() therefore checks what reached the document, while
// selected() and list() check what the tab shows. Each test gets a new window, so undo steps and
// levels do not carry over.
class StructureTab3DTest : public ::testing::Test
{
protected:
    ci::geometry::GraphExtrusionInput& levels() const { return stack(*window.project); }
    int count() const { return levels().size(); }
    wxListBox& list() const { return *window.structure->getSectionsListBox(); }
    // Copies the chosen indices into a vector so that a whole selection can be compared in one
    // expectation, an empty one included.
    std::vector<int> selected() const
    {
        wxArrayInt s;
        list().GetSelections(s);
        return std::vector<int>(s.begin(), s.end());
    }
    // Replaces the selection and then tells the tab about it. SetSelection sends no event in
    // wxWidgets, so the list box event is built by hand; without it the tab would go on working
    // with the previous choice. An empty list leaves nothing selected but still sends the event.
    void select(std::initializer_list<int> entries)
    {
        window.structure->setListBoxSingleSelection(-1);
        for (int entry : entries)
            list().SetSelection(entry);
        wxCommandEvent event(wxEVT_LISTBOX, list().GetId());
        event.SetEventObject(&list());
        list().ProcessWindowEvent(event);
    }
    double extrusion(int level) const { return levelExtrusion(levels().getGraphParams(level)); }
    // Runs an update handler on a new event and reads its answer. A wxUpdateUIEvent starts as not
    // enabled, so a handler that says nothing counts as disabled.
    bool enabled(void (NB3DPanel::*handler)(wxUpdateUIEvent&)) const
    {
        wxUpdateUIEvent event;
        (window.structure->*handler)(event);
        return event.GetEnabled();
    }
    // An unknown key throws from at(), while a control that is not a text field gives null, which
    // type() checks.
    wxTextCtrl* field(TorviKastelworksWidgets::TorviParamsPanel* panel, const char* key) const
    {
        return dynamic_cast<wxTextCtrl*>(panel->getControls().at(key)->getMainWidget());
    }
    // Types `text` into a field of a panel and confirms it with Enter.
    void type(TorviKastelworksWidgets::TorviParamsPanel* panel, const char* key, const wxString& text)
    {
        wxTextCtrl* control = field(panel, key);
        ASSERT_NE(control, nullptr) << key;
        control->SetValue(text);
        // SetValue does not confirm the text, so Enter is sent separately. Pending events run
        // afterwards, because work the handler puts off must be finished before the test looks at
        // the result.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
        enter.SetEventObject(control);
        control->ProcessWindowEvent(enter);
        ci::test::processPendingEvents();
    }
    // Clears the selection before each press, so the levels go to the end. With one level still
    // selected, the press would insert directly after it.
    void addLevels(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            window.structure->setListBoxSingleSelection(-1);
            click(window.structure->addButton());
        }
    }
    // Undoes as it counts, so the levels are back at the start of the undo stack on return.
    // Callers clear the stack first to keep their own setup out of the count. The limit of 100
    // ends the loop if canUndo() stays true.
    int undoSteps()
    {
        int steps = 0;
        while (window.structure->getGraphExtrusionBridge()->canUndo() && steps < 100)
        {
            window.structure->getGraphExtrusionBridge()->undo();
            ++steps;
        }
        return steps;
    }

    // Two sections, because some tests switch a level to section 1.
    Tabs3DFrame window{2};
};

TEST_F(StructureTab3DTest, AddingAppendsOrInsertsAfterTheOneSelectedLevelAndShowsTheFirstSection)
{
    // The old count is also the index of the first appended level: with one level at the start,
    // the new one is level 1.
    const int start = count();
    addLevels(1);
    ASSERT_EQ(count(), start + 1);
    EXPECT_EQ(selected(), std::vector<int>{start}) << "the new last level is the one shown";
    EXPECT_EQ(window.structureEditor()->getCurrentSection(), start);
    // A new level shows the project's first section.
    EXPECT_EQ(levels().getGraphIDs().back(), 0u);
    EXPECT_EQ(list().GetString(static_cast<unsigned>(start)), wxString("Wall (100mm)"));

    // Section 1 for the last level, then one more after the first level.
    window.structure->getSectionChoice()->SetSelection(1);
    // The handler is called directly and works on the level still selected, which is the one just
    // added.
    wxCommandEvent choice(wxEVT_COMBOBOX, window.structure->getSectionChoice()->GetId());
    window.structure->On3DStructureSectionChoice(choice);
    EXPECT_EQ(levels().getGraphIDs().back(), 1u);
    addLevels(1);
    select({0});
    click(window.structure->addButton());
    ASSERT_EQ(count(), start + 3);
    // Suppose the document began with one level. Index 1 then held section 1 before the insertion,
    // so finding section 0 there shows that the new level pushed it back.
    EXPECT_EQ(levels().getGraphIDs()[1], 0u) << "inserted directly after level 0";
    EXPECT_EQ(selected(), std::vector<int>{1});

    // With several selected the new level goes after the last one.
    select({0, 1});
    click(window.structure->addButton());
    EXPECT_EQ(selected(), std::vector<int>{count() - 1});
    EXPECT_EQ(levels().getGraphIDs().back(), 0u);
}

TEST_F(StructureTab3DTest, RemovingSeveralLevelsIsOneUndoStepAndLeavesThePanelsDisabled)
{
    addLevels(3);
    const int before = count();
    // Drops the steps of the three additions, so that only the removal can be counted below.
    window.structureEditor()->clearUndoStack();
    select({0, 2});
    EXPECT_TRUE(enabled(&NB3DPanel::OnRemove3DStructureSectionUpdateUI));
    wxCommandEvent press(wxEVT_BUTTON, window.structure->removeButton()->GetId());
    window.structure->OnRemove3DStructureSection(press);
    EXPECT_EQ(count(), before - 2);
    EXPECT_TRUE(selected().empty());
    // With nothing selected the editor and the section choice both hold -1, not the index of a
    // level that has moved up.
    EXPECT_EQ(window.structureEditor()->getCurrentSection(), -1);
    EXPECT_FALSE(enabled(&NB3DPanel::OnRemove3DStructureSectionUpdateUI));
    EXPECT_EQ(window.structure->getSectionChoice()->GetSelection(), -1);
    // undoSteps() also performs the undo that the next expectation depends on.
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(count(), before) << "the one undo brings both back";
}

TEST_F(StructureTab3DTest, UpAndDownFollowTheEnablingTableAndKeepTransformationsInPlace)
{
    addLevels(3);
    // At least three levels exist here, so level 1 has a neighbour on both sides and n - 1 is a
    // different level.
    const int n = count();
    // One selection with the expected state of both buttons. The first level cannot go up and the
    // last cannot go down; with several levels or none selected, neither button is enabled.
    struct Row
    {
        std::initializer_list<int> selection;
        bool up;
        bool down;
    } rows[] = {{{0}, false, true},
                {{1}, true, true},
                {{n - 1}, true, false},
                {{0, 1}, false, false},
                {{}, false, false}};
    for (const Row& row : rows)
    {
        select(row.selection);
        EXPECT_EQ(enabled(&NB3DPanel::OnMoveUp3DStructureSectionUpdateUI), row.up);
        EXPECT_EQ(enabled(&NB3DPanel::OnMoveDown3DStructureSectionUpdateUI), row.down);
        // The section controls need exactly one level, whatever its place.
        EXPECT_EQ(enabled(&NB3DPanel::On3DStructureSectionUpdateUI), row.selection.size() == 1);
    }

    // Level 1: section 1, 0.25 m deep, and a start shift of its own.
    Editor& editor = *window.structureEditor();
    editor.setGraphID(1, 1);
    // The map is copied and one entry changed, so the level's other parameters are handed back as
    // they were.
    ci::ParameterMap params = levels().getGraphParams(1);
    params["extrusion"] = 0.25;
    editor.setGraphParams(1, params);
    ci::ParameterMap start = levels().getStartTransformationParams(1);
    start["tx"] = 0.5;
    editor.setStartTransformationParams(1, start);
    select({1});
    // The swap carries the section and the depth of level 1 to level 0. The start shift is not
    // part of what moves, so it is read at index 1 again below.
    click(window.structure->upButton());
    EXPECT_EQ(selected(), std::vector<int>{0});
    EXPECT_EQ(levels().getGraphIDs()[0], 1u);
    EXPECT_DOUBLE_EQ(extrusion(0), 0.25);
    double tx = 0;
    ci::get_param("tx", levels().getStartTransformationParams(1), tx);
    EXPECT_DOUBLE_EQ(tx, 0.5) << "the transformation stays with its place in the stack";
    click(window.structure->downButton());
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_EQ(levels().getGraphIDs()[1], 1u);
}

TEST_F(StructureTab3DTest, TypedLevelParametersRebuildTheListAndNoDepthIsRefused)
{
    addLevels(1);
    const int level = count() - 1;
    auto* panel = window.structure->getSectionParamsPanel();
    // The field takes millimetres and the project stores metres: 250 becomes 0.25. Adding left the
    // new level selected, so the panel belongs to it.
    type(panel, "extrusion", "250");
    EXPECT_DOUBLE_EQ(extrusion(level), 0.25);
    EXPECT_EQ(list().GetString(static_cast<unsigned>(level)), wxString("Wall (250mm)"));
    EXPECT_TRUE(window.structure->getParameterRefusal().empty());

    // With an empty stack, canUndo() staying false shows that a refused value pushed no step.
    window.structureEditor()->clearUndoStack();
    // Zero is the limit itself and is refused like a negative depth. The stored 0.25 stays and the
    // reason can be read from the tab.
    for (const char* typed : {"0", "-5"})
    {
        type(panel, "extrusion", typed);
        EXPECT_DOUBLE_EQ(extrusion(level), 0.25) << typed;
        EXPECT_EQ(window.structure->getParameterRefusal(), wxString("Extrusion must be greater than zero."))
            << typed;
        EXPECT_FALSE(window.structure->getGraphExtrusionBridge()->canUndo()) << typed;
    }
    // An accepted depth clears the earlier refusal and becomes the first step on the emptied undo
    // stack.
    type(panel, "extrusion", "300");
    EXPECT_DOUBLE_EQ(extrusion(level), 0.3);
    EXPECT_TRUE(window.structure->getParameterRefusal().empty());

    // A start transformation leaves the list as it is; an end transformation
    // reloads the level's own parameters.
    list().SetString(static_cast<unsigned>(level), "marker");
    // The marker would be lost if the list were rebuilt, so its survival shows that the list was
    // left alone. The typed 10 mm is stored as 0.01.
    type(window.structure->getStartTransformationPanel(), "tx", "10");
    double tx = 0;
    ci::get_param("tx", levels().getStartTransformationParams(level), tx);
    EXPECT_NEAR(tx, 0.01, 1e-12);
    EXPECT_EQ(list().GetString(static_cast<unsigned>(level)), wxString("marker"));
    type(window.structure->getEndTransformationPanel(), "ty", "20");
    // The variable tx is used again here and now holds the ty of the end transformation.
    ci::get_param("ty", levels().getEndTransformationParams(level), tx);
    EXPECT_NEAR(tx, 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(levelExtrusion(panel->getParameters(false)), extrusion(level));

    // Undo through the bridge refreshes the tab.
    while (window.structure->getGraphExtrusionBridge()->canUndo() && extrusion(level) > 0.26)
        window.structure->getGraphExtrusionBridge()->undo();
    // The transformation steps leave the depth at 0.3, so the loop goes past them and stops once
    // the typed 300 is undone. The limit of 0.26 lies between the two depths.
    EXPECT_DOUBLE_EQ(extrusion(level), 0.25);
    EXPECT_EQ(list().GetString(static_cast<unsigned>(level)), wxString("Wall (250mm)"));
    // One redo brings back just the depth step, and the list text follows it.
    window.structure->getGraphExtrusionBridge()->redo();
    EXPECT_EQ(list().GetString(static_cast<unsigned>(level)), wxString("Wall (300mm)"));
}

TEST_F(StructureTab3DTest, HidingAndShowingPushOneStepPerLevelAndAnswerTheMenu)
{
    addLevels(3);
    const int n = count();
    window.structureEditor()->clearUndoStack();
    EXPECT_FALSE(window.structure->hasHiddenSections());
    select({0, 1});
    EXPECT_TRUE(window.structure->hasSelectedVisibleSections());
    window.structure->hideSelectedSections();
    EXPECT_TRUE(window.structure->hasHiddenSections());
    EXPECT_FALSE(levelVisible(levels().getGraphParams(0)));
    EXPECT_FALSE(levelVisible(levels().getGraphParams(1)));
    EXPECT_TRUE(levelVisible(levels().getGraphParams(2)));
    // A level that is already hidden does not count, so this selection has nothing left to hide.
    select({0});
    EXPECT_FALSE(window.structure->hasSelectedVisibleSections());
    window.structure->unhideAllSections();
    EXPECT_FALSE(window.structure->hasHiddenSections());
    // Showing pushes a step even for levels that were visible: with four levels, two steps for
    // hiding and four for showing make six.
    EXPECT_EQ(undoSteps(), 2 + n) << "two hidden, then every level shown";
}

TEST_F(StructureTab3DTest, TheMoveButtonsSwitchTheEditorsModeAndAxisLocks)
{
    addLevels(1);
    Editor& editor = *window.structureEditor();
    // The axis buttons flip a state, so the expectations below hold only if both axes start free.
    ASSERT_TRUE(editor.getAxisX() && editor.getAxisY());
    click(window.structure->moveButton());
    EXPECT_EQ(editor.getOperationMode(), Editor::OperationMoveSection);
    click(window.structure->moveButton());
    EXPECT_EQ(editor.getOperationMode(), Editor::OperationNone);
    click(window.structure->moveXButton());
    EXPECT_FALSE(editor.getAxisX());
    EXPECT_TRUE(editor.getAxisY());
    click(window.structure->moveYButton());
    EXPECT_FALSE(editor.getAxisY());
    click(window.structure->moveXButton());
    EXPECT_TRUE(editor.getAxisX());
    // Turns the mode on once more, so that stopOperations() has something to end.
    click(window.structure->moveButton());
    window.structure->stopOperations();
    EXPECT_EQ(editor.getOperationMode(), Editor::OperationNone);
    EXPECT_TRUE(window.structure->IsEnabled());
}

} // namespace
} // namespace tabs_3d_test
