// The library windows: a frame that loads its sub-libraries, closing and
// deactivation, the dialog copy, and the lookup of a node by a path of names.

#include "TreeLibraryTestSupport.h"

#include <wx/weakref.h>

#include <gtest/gtest.h>

namespace tree_library_test
{
namespace
{

boost::shared_ptr<TorviKastelworksWidgets::TreeLibraryNode<TestItem>>
testNode(const std::wstring& name,
         std::vector<boost::shared_ptr<TorviKastelworksWidgets::TreeLibraryNode<TestItem>>> children = {},
         bool folder = false)
{
    auto node = boost::make_shared<TorviKastelworksWidgets::TreeLibraryNode<TestItem>>();
    node->value.name = name;
    // Has to come before the move below, which empties children. The folder flag matters only for
    // a folder without children; testNode(L"Wall") stays an item.
    node->subtree = folder || !children.empty();
    node->children = std::move(children);
    return node;
}

// A parent window that counts how often it is raised.
class RaisedFrame : public wxFrame
{
public:
    RaisedFrame() : wxFrame(nullptr, wxID_ANY, "owner") {}
    void Raise() override
    {
        ++raised;
        wxFrame::Raise();
    }
    int raised = 0;
};

// Gives each test its own two library files and a shown owner window. The callbacks handed to the
// library frame write into sent and closed, so the frame must be gone before the fixture is.
class LibraryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root names stored in the files, "Default" and "User", differ from the titles given
        // in makeFrame(), so tests can tell which of the two the tree shows.
        writeLibraryFile<TestItem>(folder.file("default.bin"),
                                   testNode(L"Default", {testNode(L"Wall"), testNode(L"Roof")}));
        writeLibraryFile<TestItem>(
            folder.file("user.bin"),
            testNode(L"User", {testNode(L"Sections", {testNode(L"North View"), testNode(L"South")}),
                               testNode(L"Mine")}));
        owner = new RaisedFrame;
        owner->Show();
    }
    void TearDown() override
    {
        // Deletion is queued, so the events are processed here to keep the window from reaching
        // into the next test.
        owner->Destroy();
        processEvents();
    }
    // Sub-library 0 is the default file, opened read-only through the true flag, and sub-library 1
    // is the editable user file. Sent item names are collected in sent, and closed counts calls of
    // the close callback.
    TestFrame* makeFrame()
    {
        auto* frame = new TestFrame(
            owner, [this](const TestItem& item) { sent.push_back(item.name); },
            [](TestItem&) { return false; }, {}, {}, L"Views",
            {{L"Default Views", wxString(folder.file("default.bin")).ToStdWstring(), true},
             {L"User Views", wxString(folder.file("user.bin")).ToStdWstring(), false}},
            {}, [this] { ++closed; }, {}, {}, wxID_ANY, "Views library", wxDefaultPosition, wxSize(300, 300),
            wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);
        frame->Show();
        processEvents();
        return frame;
    }

    // Declared first, so the working folder is already switched when SetUp() creates windows and
    // is restored after the other members are destroyed.
    InResourceFolder resources;
    TemporaryFolder folder;
    RaisedFrame* owner = nullptr;
    std::vector<std::wstring> sent;
    int closed = 0;
};

TEST_F(LibraryWindowTest, FrameLoadsItsSubLibrariesAndClosesOnce)
{
    // The weak reference becomes null when the window is deleted, which is how the test sees that
    // closing really destroyed it.
    wxWeakRef<TestFrame> frame(makeFrame());
    TestLibrary& tree = *frame->m_pPanel->m_pTree;
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Views");
    EXPECT_EQ(childTexts(tree, tree.GetRootItem()), (std::vector<wxString>{"Default Views", "User Views"}));
    EXPECT_EQ(childTexts(tree, itemAt(tree, {"Default Views"})), (std::vector<wxString>{"Wall", "Roof"}));
    EXPECT_TRUE(tree.nodeOf(itemAt(tree, {"Default Views", "Wall"}))->ReadOnly);
    EXPECT_EQ(frame->GetName(), "frame");

    // Showing windows may already have raised the owner, so only the difference caused by closing
    // is checked.
    const int raisedBefore = owner->raised;
    frame->Close();
    processEvents();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(owner->raised, raisedBefore + 1);
    EXPECT_FALSE(frame.get());
}

TEST_F(LibraryWindowTest, CloseOnDeactivationClosesOnlyWhenSet)
{
    wxWeakRef<TestFrame> frame(makeFrame());
    // The second argument is the active state: false reports a loss of activation, true a gain.
    wxActivateEvent lost(wxEVT_ACTIVATE, false);
    frame->ProcessWindowEvent(lost);
    processEvents();
    ASSERT_TRUE(frame.get());
    EXPECT_EQ(closed, 0);
    wxActivateEvent gained(wxEVT_ACTIVATE, true);
    // With the flag now set, gaining activation must still leave the window open.
    frame->m_bCloseOnDeactivate = true;
    frame->ProcessWindowEvent(gained);
    processEvents();
    ASSERT_TRUE(frame.get());
    // No events are processed between the two losses: deletion is deferred, so the frame still
    // exists for the second one.
    frame->ProcessWindowEvent(lost);
    // A second loss before the window is gone does not close it again.
    frame->ProcessWindowEvent(lost);
    processEvents();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(frame.get());
}

TEST_F(LibraryWindowTest, DialogCopyShowsTheFilesAndRunsNoCallbackOfTheFrame)
{
    wxWeakRef<TestFrame> frame(makeFrame());
    TestLibrary& frameTree = *frame->m_pPanel->m_pTree;
    // An edit not saved yet.
    TestItem added;
    added.name = L"Unsaved";
    // The node goes in at position -1, which puts it last, after "Mine". It exists only in the
    // frame's tree, so a dialog filled from the files cannot show it.
    frameTree.addNode(itemAt(frameTree, {"User Views"}), added, false, 1, -1, false, TestLibrary::Veto());
    frame->m_bCloseOnDeactivate = true;
    // These settings are moved away from what the dialog is expected to start with, to show which
    // are copied: m_bCloseOnDeactivate is, while the panel's two flags and the multiple-send
    // callback are not.
    frame->m_pPanel->m_bGetControlsEnabled = false;
    frame->m_pPanel->m_bOneClickSendToScene = true;
    frame->setChangedMultipleCallback([](const std::vector<TestItem>&) {});
    {
        // Lives on the stack in its own block, so the checks after the block also cover what its
        // destruction does to the frame.
        TestDialog dialog(owner, frame.get());
        TestLibrary& tree = *dialog.m_pPanel->m_pTree;
        processEvents();
        EXPECT_EQ(dialog.GetTitle(), "Views library");
        EXPECT_EQ(dialog.GetName(), "dialog");
        EXPECT_EQ(childTexts(tree, itemAt(tree, {"User Views"})),
                  (std::vector<wxString>{"Sections", "Mine"}));
        EXPECT_TRUE(dialog.m_bCloseOnDeactivate);
        EXPECT_TRUE(dialog.m_pPanel->m_bGetControlsEnabled);
        EXPECT_FALSE(dialog.m_pPanel->m_bOneClickSendToScene);
        EXPECT_TRUE(dialog.m_pPanel->m_sendToSceneMultipleCallback.empty());
        // The send callback is the frame's.
        selectOnly(tree, {itemAt(tree, {"User Views", "Mine"})});
        click(dialog.m_pPanel->m_pSendToSceneButton);
        EXPECT_EQ(sent, std::vector<std::wstring>{L"Mine"});
        dialog.Show();
        processEvents();
        dialog.Close();
        processEvents();
    }
    // Still zero after the dialog was closed and destroyed: the frame's close callback was not
    // passed on to it.
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(frame.get());
    EXPECT_EQ(childTexts(frameTree, itemAt(frameTree, {"User Views"})),
              (std::vector<wxString>{"Sections", "Mine", "Unsaved"}));
    frame->Destroy();
    processEvents();
}

TEST_F(LibraryWindowTest, NodeValueByAPathOfNames)
{
    TestFrame* frame = makeFrame();
    // Names match regardless of case and surrounding white space, but only as a whole: "North"
    // does not find "North View". An empty path gives the sub-library's own node. With two
    // sub-libraries, indices 2 and -1 are out of range and find nothing.
    const struct
    {
        int subLibrary;
        std::vector<std::wstring> path;
        const wchar_t* found; // nullptr: none
    } cases[] = {
        {1, {L"Sections", L"North View"}, L"North View"},
        {1, {L"  sections ", L"NORTH VIEW\t"}, L"North View"},
        {1, {}, L"User Views"},
        {0, {L"roof"}, L"Roof"},
        {1, {L"Sections", L"North"}, nullptr},
        {1, {L"Mine", L"Anything"}, nullptr},
        {1, {L"Missing"}, nullptr},
        {2, {}, nullptr},
        {-1, {}, nullptr},
    };
    for (const auto& c : cases)
    {
        TestItem item;
        // A marker value: a failed lookup has to return false and also leave the caller's item
        // unchanged.
        item.name = L"untouched";
        const bool found = frame->m_pPanel->getNodeValue(c.subLibrary, c.path, item);
        EXPECT_EQ(found, c.found != nullptr) << c.subLibrary << " " << c.path.size();
        EXPECT_EQ(item.name, c.found ? c.found : L"untouched");
    }
    frame->Destroy();
    processEvents();
}

} // namespace
} // namespace tree_library_test
