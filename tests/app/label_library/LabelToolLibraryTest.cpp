// The label library in the real label tool: building, opening, closing and
// saving its window, and labels moving between the drawing and the library
// through the library's buttons.

#include "LabelToolFixture.h"

#include "ButtonInput.h"

#include "FrameIds.h"

#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/bmpbuttn.h>

#include <sys/resource.h>
#include <csignal>

namespace
{

using namespace label_library_test;
using Veltrin::ID_LABEL_LIBRARY;

// Reaches the library window that belongs to labelTool. The inherited window(), tree() and
// userLabels() look at the fixture's separate owner instead, so tests here go through panel(),
// libraryTree() and userNode().
class LabelToolLibraryTest : public LabelToolFixture
{
protected:
    TorviKastelworksWidgets::TorviTreeLibraryPanel<LibraryLabel>* panel() const
    {
        // Looked up anew on each call, because closing the library or applying settings replaces
        // the window; a stored panel pointer would dangle. The cast gives null while there is no
        // library window.
        auto* frame = dynamic_cast<LabelLibraryFrame*>(labelTool->getLibraryWindow());
        return frame ? frame->m_pPanel : nullptr;
    }
    LabelTreeLibrary* libraryTree() const { return panel() ? panel()->m_pTree : nullptr; }
    NodePtr userNode() const { return libraryTree() ? libraryTree()->getNode(0, {}) : NodePtr(); }
    static void press(wxWindow* button) { ci::test::pressButton(*button, false); }
    // Makes the node the only selected and the focused item of the tree.
    void focusNode(const NodePtr& node)
    {
        // The tree allows several selected items, so an earlier selection would otherwise stay
        // beside the new one. The node needs a valid itemId, which one pushed into children by
        // hand gets only through populateTree.
        libraryTree()->UnselectAll();
        libraryTree()->SelectItem(node->itemId);
        libraryTree()->SetFocusedItem(node->itemId);
    }
    void openLibrary()
    {
        pressTool(ID_LABEL_LIBRARY);
        ci::test::processPendingEvents();
    }
    // Needs an existing library window, since userNode() is dereferenced unchecked. Names come in
    // child order and folders are listed too.
    std::vector<std::wstring> leafNames() const
    {
        std::vector<std::wstring> names;
        for (const NodePtr& child : userNode()->children)
            names.push_back(child->value.getName());
        return names;
    }
};

TEST_F(LabelToolLibraryTest, EveryApplicationOfTheSettingsSavesAndRebuilds)
{
    // Windows are counted relative to this value because the fixture's own frame and the label
    // tool are top-level windows already.
    const int before = topLevelWindows();
    labelTool->initLibrary();
    wxWindow* hidden = labelTool->getLibraryWindow();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsShown()) << "built hidden";
    EXPECT_EQ(topLevelWindows(), before + 1);

    // The node goes into the library's data only, with no tree item. That is enough here, as
    // saving works from the nodes. The clone keeps the stored label apart from the one in the
    // drawing.
    userNode()->children.push_back(leafNode(drawingLabel("__world__", L"kept")->cloneDisconnected()));
    labelTool->initLibrary(); // the hidden window is saved and destroyed
    // Replaced windows are deleted with a delay, so pending events must run before the count is
    // taken; otherwise the old window could still be in it.
    ci::test::processPendingEvents();
    EXPECT_EQ(topLevelWindows(), before + 1) << "the hidden window was not leaked";
    EXPECT_EQ(leafNames(), std::vector<std::wstring>{L"kept"}) << "read back from the saved file";

    openLibrary();
    wxWindow* shown = labelTool->getLibraryWindow();
    ASSERT_TRUE(shown->IsShown());
    userNode()->children.push_back(leafNode(drawingLabel("__screen__", L"second")->cloneDisconnected()));

    // A new user folder: the old window's labels go to the old file, the new
    // window reads the new folder's file (none yet).
    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other);
    // The folder changes while the old window is still open. Its labels must nevertheless reach
    // labels.bin in the first folder, which the separate reader checks below.
    labelTool->setFolders(labelTool->getApplicationFolder(), labelTool->getDataFolder(), wxString(other.string()));
    labelTool->initLibrary();
    ci::test::processPendingEvents();
    EXPECT_EQ(topLevelWindows(), before + 1) << "the shown window was closed";
    ASSERT_NE(labelTool->getLibraryWindow(), nullptr);
    EXPECT_FALSE(labelTool->getLibraryWindow()->IsShown());
    EXPECT_TRUE(userNode()->children.empty());
    // A second owner, independent of the tool, reads the first folder back. It needs no callbacks
    // because nothing is sent or taken from a drawing.
    LabelLibraryOwner reader(tool, {}, {});
    reader.setUserFolder(wxString(folder.string()));
    reader.initLibrary();
    const NodePtr saved = dynamic_cast<LabelLibraryFrame*>(reader.getWindow())->m_pPanel->m_pTree->getNode(0, {});
    // "kept" came from the first rebuild and "second" from this one, so the file holds both, in
    // that order. The assertion also guards the access to index 1.
    ASSERT_EQ(saved->children.size(), 2u);
    EXPECT_EQ(saved->children[1]->value.getName(), L"second");
}

TEST_F(LabelToolLibraryTest, ClosingSavesAndTheNextOpenBuildsANewWindow)
{
    openLibrary();
    wxWindow* first = labelTool->getLibraryWindow();
    ASSERT_TRUE(first && first->IsShown());
    const LabelPtr label = drawingLabel("__world__", L"Wall A");
    // Add takes the label selected in the editor and puts it under the focused tree node, so both
    // have to be set before the button is pressed.
    select({label});
    focusNode(userNode());
    press(panel()->m_pAddButton);
    ASSERT_EQ(leafNames(), std::vector<std::wstring>{L"Wall A"});

    // The window is gone once the pending events have run, so first must not be used after this
    // point.
    first->Close();
    ci::test::processPendingEvents();
    EXPECT_EQ(labelTool->getLibraryWindow(), nullptr);
    EXPECT_FALSE(readBytes(libraryFile()).empty()) << "closing wrote labels.bin";

    openLibrary();
    ASSERT_NE(labelTool->getLibraryWindow(), nullptr);
    EXPECT_TRUE(labelTool->getLibraryWindow()->IsShown());
    EXPECT_EQ(leafNames(), std::vector<std::wstring>{L"Wall A"});

    // Closing the tool only hides the library.
    labelTool->Close();
    ci::test::processPendingEvents();
    ASSERT_NE(labelTool->getLibraryWindow(), nullptr);
    EXPECT_FALSE(labelTool->getLibraryWindow()->IsShown());
}

TEST_F(LabelToolLibraryTest, ItemsAndDrawingLabelsStayIndependent)
{
    openLibrary();
    const LabelPtr label = drawingLabel("__world__", L"Stored");
    // Both coordinates are exact in binary floating point, so the trip through the library and
    // back can be compared without rounding doubts.
    label->setWorldPosition(0, {1.5f, -2.0f, 0.0f}, editor->getLabelScreenSettings());
    select({label});
    focusNode(userNode());
    press(panel()->m_pAddButton);
    ASSERT_EQ(userNode()->children.size(), 1u);
    const NodePtr item = userNode()->children[0];

    // Changes the original after it was stored and then removes it. The item must keep its own
    // copy, and with the drawing empty again the two labels found later are exactly the two sent
    // ones.
    label->setLabelParam("text", std::wstring(L"edited in the drawing"));
    editor->removeLabel(label, false);
    EXPECT_EQ(textOf(item->value.getLabel(), "text"), L"Stored");

    focusNode(item);
    // Forgets earlier announcements, so the count below covers the two sends alone.
    changed.clear();
    // Sending twice from one item must create two separate labels, neither of them the library's
    // own object.
    press(panel()->m_pSendToSceneButton);
    press(panel()->m_pSendToSceneButton);
    const std::vector<LabelPtr> labels = drawingLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0], labels[1]);
    EXPECT_NE(labels[0], item->value.getLabel());
    for (const LabelPtr& sentLabel : labels)
    {
        ci::math::vec3<float> at;
        sentLabel->getWorldPosition(0, at, editor->getLabelScreenSettings());
        EXPECT_FLOAT_EQ(at.x, 1.5f);
        EXPECT_FLOAT_EQ(at.y, -2.0f);
        EXPECT_EQ(textOf(sentLabel, "text"), L"Stored");
    }
    EXPECT_EQ(changed.size(), 2u) << "each sent label is announced";
    // An edit to one sent label must show up neither in its twin nor in the library item, which
    // proves that the parameters are not shared.
    labels[0]->setLabelParam("text", std::wstring(L"one"));
    EXPECT_EQ(textOf(labels[1], "text"), L"Stored");
    EXPECT_EQ(textOf(item->value.getLabel(), "text"), L"Stored");
}

TEST_F(LabelToolLibraryTest, AddingAndUpdatingFromTheDrawing)
{
    openLibrary();
    const LabelPtr a = drawingLabel("__world__", L"A");
    const LabelPtr hidden = drawingLabel("__screen__", L"Hidden");
    // Layers index the visibility list from zero: entry 3 of {true, false, false, false} is false,
    // so this label is not visible.
    hidden->setLayer(3);
    editor->setLayersVisibility({true, false, false, false});
    select({});
    press(panel()->m_pAddButton);
    EXPECT_TRUE(userNode()->children.empty()) << "Add item without a selection adds nothing";
    EXPECT_TRUE(answers.titles().empty()) << "and says nothing";

    focusNode(userNode());
    press(panel()->m_pAddAllSubtreeButton);
    std::vector<std::wstring> names = leafNames();
    // Sorted because the test does not depend on the order in which the drawing's labels are
    // added.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"Hidden"})) << "labels of hidden layers too";

    select({a, drawingLabel("__world__", L"B")});
    focusNode(userNode()->children[0]);
    // Answers are queued before the press, since the message box is modal and would otherwise wait
    // for a user.
    answers.answer(wxID_OK);
    press(panel()->m_pUpdateButton);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages().back(), "Please select just one label. Operation aborted.");
    EXPECT_EQ(answers.titles().back(), "Error");
}

TEST_F(LabelToolLibraryTest, DuplicatesFoldersAndSearch)
{
    openLibrary();
    // Pushing the folder changes only the data; populateTree then makes the tree items for it.
    userNode()->children.push_back(folderNode(L"Wall", {}));
    libraryTree()->populateTree(userNode(), userNode()->itemId);
    const LabelPtr wall = drawingLabel("__world__", L"Wall");
    select({wall});
    focusNode(userNode());
    // No answer is queued for this press: the folder "Wall" must not raise the duplicate question.
    // The second press meets the leaf "Wall" and does raise it.
    press(panel()->m_pAddButton);
    ASSERT_EQ(userNode()->children.size(), 2u) << "a folder of that name is no duplicate";
    EXPECT_FALSE(userNode()->children[1]->subtree);

    focusNode(userNode());
    answers.answer(wxID_NO);
    press(panel()->m_pAddButton);
    ASSERT_EQ(userNode()->children.size(), 3u) << "No adds beside the duplicate";
    // Index 0 is the folder, so 1 and 2 are the two leaves; they share a name but must not share a
    // label object.
    EXPECT_NE(userNode()->children[1]->value.getLabel(), userNode()->children[2]->value.getLabel());

    // The search ignores case: "lab" is found in both "Labels" and "User Labels", and only the
    // first match, the root, gets selected.
    panel()->m_pSearchCtrl->SetValue("lab");
    wxArrayTreeItemIds selected;
    ASSERT_EQ(libraryTree()->GetSelections(selected), 1u);
    EXPECT_EQ(selected[0], libraryTree()->GetRootItem()) << "the root \"Labels\" comes first";
}

TEST_F(LabelToolLibraryTest, RenamedItemsSendTheirName)
{
    openLibrary();
    select({drawingLabel("__world_directed__", L"Arrow")});
    focusNode(userNode());
    press(panel()->m_pAddButton);
    ASSERT_EQ(userNode()->children.size(), 1u);
    const NodePtr item = userNode()->children[0];
    // Stands in for a user finishing an in-place edit; the tree's handler takes the new name from
    // the event.
    wxTreeEvent edit(wxEVT_TREE_END_LABEL_EDIT, libraryTree(), item->itemId);
    edit.SetLabel("North wall");
    libraryTree()->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(item->value.getName(), L"North wall");

    focusNode(item);
    press(panel()->m_pSendToSceneButton);
    ASSERT_EQ(drawingLabels().size(), 2u);
    // The label just sent is the editor's selection, which tells it apart from the original that
    // is still in the drawing.
    const LabelPtr placed = editor->getSelectedLabels().empty() ? LabelPtr() : *editor->getSelectedLabels().begin();
    ASSERT_TRUE(placed);
    EXPECT_EQ(textOf(placed, "name"), L"North wall");
}

TEST_F(LabelToolLibraryTest, SendingWithoutALabelGroupChangesNothing)
{
    openLibrary();
    // Cloned while the fixture's editor is still in use, because the editor set below cannot
    // create labels.
    userNode()->children.push_back(leafNode(drawingLabel("__world__", L"Stored")->cloneDisconnected()));
    libraryTree()->populateTree(userNode(), userNode()->itemId);
    // A project before its first simulation: an editor without dictionary.
    labelTool->setLabelManager(boost::make_shared<LabelGUIManager>(units));
    focusNode(userNode()->children[0]);
    changed.clear();
    answers.answer(wxID_OK);
    press(panel()->m_pSendToSceneButton);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages().back(), "Unable to create label; you must perform a simulation first.");
    EXPECT_TRUE(changed.empty());
    // drawingLabels() reads the fixture's editor, not the one now in the tool; its single label is
    // the one the stored item was cloned from.
    EXPECT_EQ(drawingLabels().size(), 1u) << "the other project's labels are untouched";
}

TEST_F(LabelToolLibraryTest, FailedWritesLeaveTheFileAsItWas)
{
    openLibrary();
    select({drawingLabel("__world__", L"First")});
    focusNode(userNode());
    press(panel()->m_pAddButton);
    ASSERT_TRUE(labelTool->saveLibraries());
    const std::string previous = readBytes(libraryFile());

    // Exporting to a portable binary file is refused.
    focusNode(userNode());
    // Two dialogs follow one press: the file choice and then the error box, so both answers are
    // queued beforehand.
    answers.chooseFile(wxString((folder / "export.bip").string()));
    answers.answer(wxID_OK);
    press(panel()->m_pExportButton);
    ASSERT_FALSE(answers.messages().empty());
    EXPECT_EQ(answers.messages().back(), "Error saving file.");

    select({drawingLabel("__world__", L"Second")});
    focusNode(userNode());
    press(panel()->m_pAddButton);
    // The add is in the file already; the failed saves below keep that file.
    const std::string added = readBytes(libraryFile());
    // Shows that the file changed with the add, so comparing against added later would reveal a
    // failed save that damaged it.
    EXPECT_NE(added, previous);
    // A user folder that cannot be written: read-only and, for a test run as
    // the superuser (whom permissions do not stop), no room for the file.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit saved = limit;
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, which the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (geteuid() == 0)
    {
        // Only the soft limit is lowered; the hard limit stays, so the old value can be set again.
        // Sixteen bytes is too little for the library file.
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // One answer is queued for two saves. The first must show one box and the second, called with
    // false, none, so the count may grow by exactly one.
    const std::size_t shown = answers.messages().size();
    answers.answer(wxID_OK);
    const bool written = labelTool->saveLibraries();
    // Quietly, as the window's destructor writes it.
    const bool quiet = labelTool->saveLibraries(false);
    // The limit and the signal handler belong to the whole process. They are restored before the
    // checks, because a failing ASSERT leaves the test at once and later tests would inherit them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_FALSE(quiet);
    EXPECT_EQ(readBytes(libraryFile()), added);
    // The failure said once, with the file and the reason.
    ASSERT_EQ(answers.messages().size(), shown + 1);
    const wxString& box = answers.messages().back();
    EXPECT_TRUE(box.StartsWith(wxT("The label library could not be saved.\n\"") +
                               wxString::FromUTF8(libraryFile().string()) + wxT("\": ")))
        << box;
    // An ordinary user is stopped by the folder's permissions, the superuser by the size limit, so
    // either reason is right.
    EXPECT_TRUE(box.Contains(wxT("Permission denied")) || box.Contains(wxT("File too large"))) << box;
}

} // namespace
