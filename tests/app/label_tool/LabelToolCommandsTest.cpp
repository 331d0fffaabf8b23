// The label tool's commands through its tools, update-UI rules and keys.

#include "LabelToolTestFixture.h"

#include "FrameIds.h"
#include "ModalDialogAnswers.h"

#include "parameter/Parameters.h"

#include <algorithm>

namespace label_tool_test
{
namespace
{

using namespace Veltrin;
using LabelToolCommandsTest = LabelToolFixture;

// Seven tools are checked against two inputs, the report flag and the number of selected labels.
// Creating needs the report flag off, moving up needs exactly one label, and removing, cloning and
// locking need at least one label whatever the flag says.
TEST_F(LabelToolCommandsTest, EveryToolReportsItsEnablingRule)
{
    struct Case
    {
        const char* what;
        bool report;
        int selected;
        // One flag for each entry of `tools`, in the same order, because a single index walks both
        // lists below. The fourth flag of "none" is 0, for example, so ID_LABEL_REMOVE must be off
        // when nothing is selected.
        std::vector<bool> enabled;
    };
    // Screen, dimension, sample, remove, clone, up, lock.
    const std::vector<int> tools = {
        ID_LABEL_CREATE_SCREEN, ID_LABEL_CREATE_DIMENSION, ID_LABEL_CREATE_SAMPLE, ID_LABEL_REMOVE,
        ID_LABEL_CLONE,         ID_LABEL_MOVE_UP,          ID_LABEL_LOCK};
    const LabelPtr a = addLabel("__world__", 0, L"a");
    const LabelPtr b = addLabel("__world__", 0, L"b");
    tool->updateControls();
    const std::vector<Case> cases = {
        {"none", false, 0, {1, 1, 1, 0, 0, 0, 0}},       {"one", false, 1, {1, 1, 1, 1, 1, 1, 1}},
        {"several", false, 2, {1, 1, 1, 1, 1, 0, 1}},    {"report, none", true, 0, {0, 0, 0, 0, 0, 0, 0}},
        {"report, one", true, 1, {0, 0, 0, 1, 1, 1, 1}}, {"report, several", true, 2, {0, 0, 0, 1, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // The settings are read, changed in one field and written back, so the other screen
        // settings stay as they were from case to case.
        Veltrin::LabelScreenSettings screen = editor->getLabelScreenSettings();
        screen.m_report = c.report;
        editor->setLabelScreenSettings(screen);
        selectLabelRows(c.selected == 0   ? std::vector<int>{}
                        : c.selected == 1 ? std::vector<int>{0}
                                          : std::vector<int>{0, 1});
        for (std::size_t i = 0; i < tools.size(); ++i)
            EXPECT_EQ(toolState(tools[i]).enabled, c.enabled[i]) << c.what << ", tool " << tools[i];
    }
    // Labels have been created and nothing has been undone, so undo has a step to take back while
    // redo has none to replay.
    EXPECT_TRUE(toolState(ID_LABEL_UNDO).enabled);
    EXPECT_FALSE(toolState(ID_LABEL_REDO).enabled);

    // Without an editor nothing that needs one is on, and nothing happens.
    tool->setLabelManager({});
    // The create tool is in this list although it was on with an empty selection above: a missing
    // editor turns off even the tools that need no label.
    for (const int id : {ID_LABEL_CREATE_SCREEN, ID_LABEL_REMOVE, ID_LABEL_LOCK, ID_LABEL_UNDO})
        EXPECT_FALSE(toolState(id).enabled) << id;
    LabelSet none;
    tool->getLabelSelection(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(tool->getSingleSelectionParameters(), nullptr);
    tool->updateControls();
    EXPECT_TRUE(panel().getDescriptors().empty());
    changed.clear();
    // The press reaches the handler although the rule has just reported the tool as off, so the
    // handler itself has to cope with the missing editor.
    pressTool(ID_LABEL_UNDO);
    pressTool(ID_LABEL_LOCK, true);
    EXPECT_TRUE(changed.empty());
}

// The lock tool's check mark means that at least one selected label is locked. Pressing it gives
// all the selected labels the new state instead of flipping each one.
TEST_F(LabelToolCommandsTest, TheLockToolShowsAnyLockAndLocksOrUnlocksEveryLabel)
{
    const LabelPtr a = addLabel("__world__", 0, L"a");
    const LabelPtr b = addLabel("__world__", 0, L"b");
    tool->updateControls();
    selectLabels({a, b});
    EXPECT_FALSE(toolState(ID_LABEL_LOCK).checked);
    b->setLabelParam("locked", true);
    EXPECT_TRUE(toolState(ID_LABEL_LOCK).checked);

    // Counted after the labels exist, so their creation does not hide a step that locking might
    // add.
    const std::size_t steps = editor->getUndoStack().getStack().size();
    markClean();
    // The selection is mixed at this point, a unlocked and b locked. The event carries the state
    // to set, so both end up unlocked.
    pressTool(ID_LABEL_LOCK, false);
    EXPECT_FALSE(a->locked());
    EXPECT_FALSE(b->locked());
    EXPECT_TRUE(changedSinceClean());
    // Cleaned again so that the next changed state can come only from the locking press and not
    // from the unlocking one.
    markClean();
    pressTool(ID_LABEL_LOCK, true);
    EXPECT_TRUE(a->locked());
    EXPECT_TRUE(b->locked());
    EXPECT_TRUE(changedSinceClean());
    EXPECT_EQ(editor->getUndoStack().getStack().size(), steps) << "locking records no step";
}

// The return value of the key press is part of the rule. A shortcut with a step to run is
// consumed, and one without a step is passed on so that another handler can have it.
TEST_F(LabelToolCommandsTest, ControlZAndYUndoAndRedoOnlyWhenTheyCan)
{
    tool->updateControls();
    EXPECT_FALSE(pressControlKey('Z')) << "nothing to undo: the key goes on";
    pressTool(ID_LABEL_CREATE_WORLD);
    ASSERT_EQ(editor->getLabels().size(), 1u);
    // Reading the row labels moves the list's selection for a moment and then restores it, so the
    // selected row checked next is still the one that creation left.
    EXPECT_EQ(rowLabels(), std::vector<LabelPtr>{labelAt("label 0")});
    EXPECT_EQ(selectedRows(labelsList()), std::vector<int>{0});

    EXPECT_TRUE(pressControlKey('Z'));
    EXPECT_TRUE(editor->getLabels().empty());
    EXPECT_TRUE(rows(labelsList()).empty());
    EXPECT_FALSE(pressControlKey('Z'));
    EXPECT_TRUE(pressControlKey('Y'));
    // The label is looked up again by its key, since redo has to bring it back under the same
    // name, "label 0".
    ASSERT_TRUE(labelAt("label 0"));
    EXPECT_EQ(rowLabels(), std::vector<LabelPtr>{labelAt("label 0")});
    EXPECT_FALSE(pressControlKey('Y'));

    // The control flag stays at its default of false here, which is the only difference from the
    // shortcut tried first.
    wxKeyEvent plain(wxEVT_KEY_DOWN);
    plain.m_keyCode = 'Z';
    EXPECT_FALSE(tool->GetEventHandler()->ProcessEvent(plain)) << "Z alone is not a shortcut";
}

TEST_F(LabelToolCommandsTest, CommandsRefreshTheLists)
{
    tool->updateControls();
    ci::test::ModalDialogAnswers dialogs;
    pressTool(ID_LABEL_CREATE_DIRECTED);
    pressTool(ID_LABEL_CREATE_WORLD);
    const LabelPtr directed = labelAt("label 0");
    const LabelPtr world = labelAt("label 1");
    ASSERT_TRUE(directed && world);
    EXPECT_EQ(rows(labelsList()).size(), 2u);
    LabelSet listed;
    tool->getLabelSelection(listed);
    // Two labels were created but the set holds the second one alone, so a new label replaces the
    // earlier selection rather than joining it.
    EXPECT_EQ(listed, LabelSet{world}) << "a created label is listed and selected";

    dialogs.answer(wxID_YES);
    pressTool(ID_LABEL_CLONE);
    EXPECT_EQ(rows(labelsList()).size(), 3u);
    const LabelPtr copy = labelAt("label 2");
    ASSERT_TRUE(copy);
    const std::vector<LabelPtr> listedLabels = rowLabels();
    // The clone's row is searched for, because rows follow the text order and not the order of
    // creation.
    const auto copyRow = std::find(listedLabels.begin(), listedLabels.end(), copy) - listedLabels.begin();
    selectLabelRows({static_cast<int>(copyRow)});

    // The same press is made twice with different answers. No must leave all three rows, and Yes
    // must take the clone away.
    dialogs.answer(wxID_NO);
    pressTool(ID_LABEL_REMOVE);
    EXPECT_EQ(rows(labelsList()).size(), 3u);
    dialogs.answer(wxID_YES);
    pressTool(ID_LABEL_REMOVE);
    EXPECT_EQ(rows(labelsList()).size(), 2u);
    const std::vector<LabelPtr> left = rowLabels();
    EXPECT_EQ(LabelSet(left.begin(), left.end()), (LabelSet{directed, world})) << "the clone is gone";
    // Cloning asked once and removing asked twice, so index 2 is the question of the confirmed
    // removal.
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2], "Do you really want to delete selected labels?");

    // Row 0 has nothing above it. The press must leave the selection where it is and report no
    // changed label.
    selectLabelRows({0});
    changed.clear();
    pressTool(ID_LABEL_MOVE_UP);
    EXPECT_EQ(selectedRows(labelsList()), std::vector<int>{0});
    EXPECT_TRUE(changed.empty());
}

TEST_F(LabelToolCommandsTest, CreatingWithoutALabelGroupSaysSo)
{
    ci::test::ModalDialogAnswers dialogs;
    dialogs.answer(wxID_OK);
    // This editor gets the units manager alone and no dictionary, unlike the fixture's, and
    // replaces it in the window before the tool is pressed.
    tool->setLabelManager(boost::make_shared<LabelGUIManager>(units));
    pressTool(ID_LABEL_CREATE_WORLD);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Unable to create label; you must perform a simulation first.");
    EXPECT_TRUE(changed.empty());
}

TEST_F(LabelToolCommandsTest, HidingTheLayerOfASelectedLabelRefreshesOnceAfterTheEvent)
{
    const LabelPtr a = addLabel("__world__", 0, L"a");
    const LabelPtr b = addLabel("__world__", 1, L"b");
    addLabel("__world__", 2, L"c");
    showLayers({true, true, true});
    tool->updateControls();
    selectLabels({a});
    // Drains whatever the selection queued before the field is remembered. A rebuild still pending
    // here would replace the field and spoil the pointer comparisons below.
    ci::test::processPendingEvents();
    wxWindow* field = textField();
    ASSERT_NE(field, nullptr);

    // Another layer: no refresh is queued, the panel keeps its controls.
    clickLayerRow(2);
    ci::test::processPendingEvents();
    EXPECT_EQ(textField(), field);
    EXPECT_EQ(editor->getSelectedLabels(), LabelSet{a});

    // The selected label's layer: it leaves the selection, then the panel empties.
    clickLayerRow(0);
    // The editor's selection changes during the click while the panel still has its old controls,
    // so the two differ until the pending events run.
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    EXPECT_EQ(textField(), field) << "the refresh waits for the event's end";
    ci::test::processPendingEvents();
    EXPECT_TRUE(panel().getDescriptors().empty());
    // Layer 2 went with the first click and layer 0 with the second, which leaves only b on layer
    // 1.
    EXPECT_EQ(rows(labelsList()), std::vector<std::wstring>{L"b"});
    (void)b;
}

TEST_F(LabelToolCommandsTest, ClosingHidesTheToolAndActivationStopsTheMainWindow)
{
    // The close request hides the window without destroying it, so the same object can be shown
    // again and used by the rest of this test.
    tool->Close(false);
    ci::test::processPendingEvents();
    EXPECT_FALSE(tool->IsShown());
    EXPECT_FALSE(tool->IsBeingDeleted());

    wxActivateEvent activate(wxEVT_ACTIVATE, true, tool->GetId());
    activate.SetEventObject(tool);
    tool->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(activations, 1);
    // The deactivating event goes through the same handler, and the count must stay at 1: only
    // gaining activation runs the callback.
    wxActivateEvent leave(wxEVT_ACTIVATE, false, tool->GetId());
    tool->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(activations, 1);
}

} // namespace
} // namespace label_tool_test
