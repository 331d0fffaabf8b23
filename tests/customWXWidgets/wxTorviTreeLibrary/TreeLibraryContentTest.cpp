#include "TreeLibraryTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "ProcessLog.h"
#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

namespace
{

using namespace tree_library_test;

// A materials tree with a read-only "Default" and a writable "User" sub-library.
class TreeLibraryContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    }
    void TearDown() override { wxSetWorkingDirectory(m_savedFolder); }

    void build(const NodePtr& userContent, const NodePtr& defaultContent = NodePtr())
    {
        if (userContent)
        {
            ASSERT_TRUE(tree.saveLibrary(userPath, Library::Binary, userContent));
        }
        if (defaultContent)
        {
            ASSERT_TRUE(tree.saveLibrary(defaultPath, Library::Binary, defaultContent));
        }
        tree.initLibrary(L"Materials", {{L"Default", wxString(defaultPath).ToStdWstring(), true},
                                        {L"User", wxString(userPath).ToStdWstring(), false}});
        ci::test::processPendingEvents();
    }
    wxTreeItemId sub(const wxString& name) const { return childByText(tree, tree.GetRootItem(), name); }
    wxTreeItemId item(const wxString& text, const wxTreeItemId& parent) const
    {
        return childByText(tree, parent, text);
    }
    void focus(const wxTreeItemId& target)
    {
        tree.UnselectAll();
        ASSERT_TRUE(target.IsOk());
        tree.SetFocusedItem(target);
    }

    wxString m_savedFolder;
    TemporaryFolder folder;
    const std::string userPath = folder.file("user.bin");
    const std::string defaultPath = folder.file("default.bin");
    LibraryFrame window;
    Library& tree = *window.tree;
};

NodePtr userLibrary()
{
    return folderNode(L"Stored", {itemNode(material(L"Brick", 0.8), 1, true),
                                  folderNode(L"Inner", {itemNode(material(L"Glass", 1.0))}, 1, true),
                                  itemNode(material(L"Zinc", 110.0))});
}

TEST_F(TreeLibraryContentTest, MissingFilesGiveEmptyFoldersUnderTheirNames)
{
    build(NodePtr());
    EXPECT_EQ(childTexts(tree, tree.GetRootItem()), (std::vector<wxString>{"Default", "User"}));
    const NodePtr user = tree.nodeOf(sub("User"));
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->subtree);
    EXPECT_TRUE(user->children.empty());
    EXPECT_FALSE(user->ReadOnly);
    EXPECT_EQ(int(user->value.m_type), 10);
    EXPECT_TRUE(tree.nodeOf(sub("Default"))->ReadOnly);
    EXPECT_TRUE(tree.nodeOf(tree.GetRootItem())->ReadOnly);
    EXPECT_EQ(tree.m_subLibraryNodes, tree.nodeOf(tree.GetRootItem())->children);

    ASSERT_TRUE(tree.saveLibrary(1, ""));
    const NodePtr saved = tree.loadLibrary(userPath, Library::Binary, 1, false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(describe(saved), "User folder rw mask 1 kind 10\n");
}

TEST_F(TreeLibraryContentTest, SubLibraryFlagsOverrideTheFiles)
{
    build(userLibrary(), userLibrary());
    EXPECT_EQ(describe(tree.nodeOf(sub("Default"))), "Default folder ro mask 1 kind 10\n"
                                                     "  Brick (0.800) item ro mask 1 kind 0\n"
                                                     "  Inner folder ro mask 1 kind 10\n"
                                                     "    Glass (1.000) item ro mask 1 kind 0\n"
                                                     "  Zinc (110.000) item ro mask 1 kind 0\n");
    EXPECT_EQ(describe(tree.nodeOf(sub("User"))), "User folder rw mask 1 kind 10\n"
                                                  "  Brick (0.800) item rw mask 1 kind 0\n"
                                                  "  Inner folder rw mask 1 kind 10\n"
                                                  "    Glass (1.000) item rw mask 1 kind 0\n"
                                                  "  Zinc (110.000) item rw mask 1 kind 0\n");
}

TEST_F(TreeLibraryContentTest, SavingByIndex)
{
    build(userLibrary());
    const std::string other = folder.file("root.bin");
    EXPECT_FALSE(tree.saveLibrary(-1, "")) << "the root has no file of its own";
    EXPECT_FALSE(tree.saveLibrary(2, other)) << "past the last sub-library";
    EXPECT_FALSE(tree.saveLibrary(-2, other));
    EXPECT_FALSE(wxFileExists(other));
    EXPECT_FALSE(wxFileExists(defaultPath));

    ASSERT_TRUE(tree.saveLibrary(-1, other));
    const NodePtr root = tree.loadLibrary(other, Library::Binary, -1, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->children.size(), 2u);

    const std::string before = readBytes(userPath);
    tree.nodeOf(sub("User"))->children.pop_back();
    ASSERT_TRUE(tree.saveLibrary(1, ""));
    EXPECT_NE(readBytes(userPath), before);
    EXPECT_EQ(tree.loadLibrary(userPath, Library::Binary, 1, false)->children.size(), 2u);
}

TEST_F(TreeLibraryContentTest, UnreadableUserFileIsMovedAsideBeforeTheFirstSave)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> existing;
        std::string backup;
    };
    const std::vector<Case> cases = {
        {"first backup", {}, "user.bin.bak"},
        {"backup name taken", {"user.bin.bak"}, "user.bin.1.bak"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TemporaryFolder here;
        LibraryFrame other;
        const std::string path = here.file("user.bin");
        writeBytes(path, "damaged library");
        for (const std::string& name : c.existing)
            writeBytes(here.file(name), "older backup");
        other.tree->initLibrary(L"Materials", {{L"User", wxString(path).ToStdWstring(), false}});
        const wxTreeItemId user = childByText(*other.tree, other.tree->GetRootItem(), "User");
        EXPECT_TRUE(other.tree->nodeOf(user)->children.empty());

        const std::size_t logBefore = errorLogText().size();
        other.tree->addNode(user, material(L"New"), false, 1, -1, false, Library::Veto());
        ASSERT_TRUE(other.tree->saveLibrary(0, ""));
        EXPECT_EQ(readBytes(here.file(c.backup)), "damaged library");
        for (const std::string& name : c.existing)
            EXPECT_EQ(readBytes(here.file(name)), "older backup");
        const std::string log = errorLogText().substr(logBefore);
        EXPECT_NE(log.find(path), std::string::npos) << log;
        EXPECT_NE(log.find(here.file(c.backup)), std::string::npos) << log;
        const NodePtr saved = other.tree->loadLibrary(path, Library::Binary, 0, false);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->children.size(), 1u);

        // Later saves replace the now readable file; no second backup.
        const std::vector<std::string> files = fileNames(here.path());
        ASSERT_TRUE(other.tree->saveLibrary(0, ""));
        EXPECT_EQ(fileNames(here.path()), files);
    }
}

TEST_F(TreeLibraryContentTest, Imports)
{
    const std::string csvPath = folder.file("in.csv");
    {
        std::ostringstream lines;
        material(L"Csv one", 0.3).saveToCsv(lines);
        lines << '\n';
        material(L"Csv two", 0.4).saveToCsv(lines);
        lines << '\n';
        writeBytes(csvPath, lines.str());
    }
    // The second material's conductivity damaged: the whole file is refused.
    const std::string damagedPath = folder.file("damaged.csv");
    {
        std::ostringstream lines;
        material(L"Csv one", 0.3).saveToCsv(lines);
        lines << "\nCsv two,0.4,abc\n";
        writeBytes(damagedPath, lines.str());
    }
    const std::string binPath = folder.file("in.bin");
    const std::string itemPath = folder.file("item.bin");
    {
        LibraryFrame writer;
        ASSERT_TRUE(writer.tree->saveLibrary(
            binPath, Library::Binary,
            folderNode(L"Imported", {itemNode(material(L"Foam", 0.04), 1, true)}, 1, true)));
        ASSERT_TRUE(writer.tree->saveLibrary(itemPath, Library::Binary, itemNode(material(L"Single", 0.2))));
    }
    struct Case
    {
        const char* what;
        std::string path;
        Library::FileMode mode;
        const char* focused; // "User" or an item of it
        std::vector<int> answers;
        std::vector<wxString> userAfter;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"csv with an item focused",
         csvPath,
         Library::Csv,
         "Zinc (110.000)",
         {},
         {"Brick (0.800)", "Inner", "Zinc (110.000)", "Subtree"},
         {}},
        {"binary folder with an item focused",
         binPath,
         Library::Binary,
         "Brick (0.800)",
         {},
         {"Brick (0.800)", "Inner", "Zinc (110.000)", "Imported"},
         {}},
        {"yes and yes on the sub-library",
         binPath,
         Library::Binary,
         "User",
         {wxYES, wxYES},
         {"Foam (0.040)"},
         {"Do you want replace current library with the loaded one?",
          "The content of the selected subtree will be replaced with the loaded one. Do you want to "
          "continue?"}},
        {"yes and no",
         binPath,
         Library::Binary,
         "User",
         {wxYES, wxNO},
         {"Brick (0.800)", "Inner", "Zinc (110.000)"},
         {"Do you want replace current library with the loaded one?",
          "The content of the selected subtree will be replaced with the loaded one. Do you want to "
          "continue?"}},
        {"no adds beside",
         binPath,
         Library::Binary,
         "User",
         {wxNO},
         {"Brick (0.800)", "Inner", "Zinc (110.000)", "Imported"},
         {"Do you want replace current library with the loaded one?"}},
        {"an item over an item, no",
         itemPath,
         Library::Binary,
         "Zinc (110.000)",
         {wxNO},
         {"Brick (0.800)", "Inner", "Zinc (110.000)", "Single (0.200)"},
         {"Do you want to replace selected subtree with loaded library?"}},
        {"unreadable file",
         folder.file("missing.bin"),
         Library::Binary,
         "User",
         {wxOK},
         {"Brick (0.800)", "Inner", "Zinc (110.000)"},
         {"Error loading file.\n\"" + folder.file("missing.bin") + "\": it cannot be opened"}},
        {"csv with a damaged number",
         damagedPath,
         Library::Csv,
         "Zinc (110.000)",
         {wxOK},
         {"Brick (0.800)", "Inner", "Zinc (110.000)"},
         {"Error loading file.\n\"" + damagedPath + "\": line 2, column 3: \"abc\" is not a number"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LibraryFrame window;
        Library& library = *window.tree;
        ASSERT_TRUE(library.saveLibrary(userPath, Library::Binary, userLibrary()));
        library.initLibrary(L"Materials", {{L"User", wxString(userPath).ToStdWstring(), false}});
        ci::test::processPendingEvents();
        const wxTreeItemId user = childByText(library, library.GetRootItem(), "User");
        const wxTreeItemId target =
            wxString(c.focused) == "User" ? user : childByText(library, user, c.focused);
        library.UnselectAll();
        library.SetFocusedItem(target);
        const NodePtr cut = itemNode(material(L"cut"));
        library.m_cutNodes = {cut};

        ci::test::ModalDialogAnswers answers;
        for (const int answer : c.answers)
            answers.answer(answer == wxYES ? wxID_YES : answer == wxNO ? wxID_NO : wxID_OK);
        library.importFromFile(c.path, c.mode);
        EXPECT_EQ(answers.pending(), 0u);
        std::vector<wxString> expectedMessages;
        for (const std::string& message : c.messages)
            expectedMessages.push_back(wxString::FromUTF8(message));
        EXPECT_EQ(answers.messages(), expectedMessages);

        const wxTreeItemId userNow = library.m_subLibraryNodes[0]->itemId;
        ASSERT_TRUE(userNow.IsOk());
        EXPECT_EQ(childTexts(library, userNow), c.userAfter);
        EXPECT_EQ(library.nodeOf(userNow)->children.size(), c.userAfter.size());
        EXPECT_TRUE(library.IsExpanded(userNow));
        // Reading the file already empties the cut list, even when the user
        // then declines.
        EXPECT_TRUE(library.m_cutNodes.empty());
        // Imported nodes are writable.
        library.enumerateNodes2(Library::NodeCallback(
                                    [](NodePtr node)
                                    {
                                        EXPECT_FALSE(node->ReadOnly) << wxString(node->value.getName());
                                        return true;
                                    }),
                                0, false, ~0);
        if (std::string(c.what) == "yes and yes on the sub-library")
        {
            EXPECT_EQ(library.GetItemText(userNow), "Imported");
            EXPECT_EQ(library.nodeOf(library.GetRootItem())->children[0], library.m_subLibraryNodes[0]);
            ASSERT_TRUE(library.saveLibrary(0, ""));
            EXPECT_EQ(describe(library.loadLibrary(userPath, Library::Binary, 0, false)),
                      "Imported folder rw mask 1 kind 10\n  Foam (0.040) item rw mask 1 kind 0\n");
        }
        if (std::string(c.what) == "csv with an item focused")
        {
            EXPECT_EQ(childTexts(library, childByText(library, userNow, "Subtree")),
                      (std::vector<wxString>{"Csv one (0.300)", "Csv two (0.400)"}));
        }
    }
}

TEST_F(TreeLibraryContentTest, ExportReportsAFailure)
{
    build(userLibrary());
    focus(item("Inner", sub("User")));
    ci::test::ModalDialogAnswers answers;
    const std::string path = folder.file("out.csv");
    tree.exportToFile(path, Library::Csv);
    EXPECT_TRUE(answers.messages().empty());
    const std::string text = readBytes(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    answers.answer(wxID_OK);
    tree.exportToFile(folder.file("out.bip"), Library::PortableBinary);
    EXPECT_EQ(answers.messages(), std::vector<wxString>{"Error saving file."});
    EXPECT_EQ(answers.titles(), std::vector<wxString>{"Error"});
}

// Answers the add-node question, ticking "Apply to every item" when asked.
ci::test::ModalDialogAnswers::Answer question(int id, bool everyItem)
{
    return [id, everyItem](wxDialog& dialog)
    {
        EXPECT_NE(dynamic_cast<TorviKastelworksWidgets::AddNodeQuestionDlg*>(&dialog), nullptr);
        for (wxWindow* child : dialog.GetChildren())
            if (auto* box = dynamic_cast<wxCheckBox*>(child))
                box->SetValue(everyItem);
        return id;
    };
}

TEST_F(TreeLibraryContentTest, AddingAtTheFocusAsksAboutClashes)
{
    const NodePtr twoBricks =
        folderNode(L"Stored", {itemNode(material(L"Brick", 0.8)), folderNode(L"Brick (0.800)", {}),
                               itemNode(material(L"Brick", 0.8)), itemNode(material(L"Zinc", 110.0))});
    struct Case
    {
        const char* what;
        int answerIn;
        std::vector<std::pair<int, bool>> dialogs;
        int answerOut;
        std::size_t children;
        int overwritten; // how many items carry the new value's emissivity
    };
    const std::vector<Case> cases = {
        {"yes overwrites both", -1, {{wxID_YES, false}}, -1, 4, 2},
        {"no adds a second", -1, {{wxID_NO, false}}, -1, 5, 0},
        {"closing stops", -1, {{wxID_CANCEL, false}}, -2, 4, 0},
        {"yes for every item", -1, {{wxID_YES, true}}, 1, 4, 2},
        {"no for every item", -1, {{wxID_NO, true}}, 0, 5, 0},
        {"overwrite without asking", 1, {}, 1, 4, 2},
        {"add without comparing", 0, {}, 0, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LibraryFrame window;
        Library& library = *window.tree;
        ASSERT_TRUE(library.saveLibrary(userPath, Library::Binary, twoBricks));
        library.initLibrary(L"Materials", {{L"User", wxString(userPath).ToStdWstring(), false}});
        const wxTreeItemId user = childByText(library, library.GetRootItem(), "User");
        library.UnselectAll();
        library.SetFocusedItem(childByText(library, user, "Zinc (110.000)"));

        ci::test::ModalDialogAnswers answers;
        for (const auto& [id, every] : c.dialogs)
            answers.answer(question(id, every));
        Material added = material(L"Brick", 0.8);
        added.m_dEmissivity = 0.33;
        int answer = c.answerIn;
        library.addNode(added, false, answer, 1);
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_EQ(answer, c.answerOut);
        const NodePtr userNode = library.nodeOf(user);
        EXPECT_EQ(userNode->children.size(), c.children);
        int overwritten = 0;
        for (std::size_t i = 0; i < 4; ++i)
            overwritten += userNode->children[i]->value.m_dEmissivity == 0.33;
        EXPECT_EQ(overwritten, c.overwritten);
        EXPECT_EQ(childTexts(library, user).size(), c.children);
    }
}

TEST_F(TreeLibraryContentTest, AddingWithoutFocusTakesTheSelectionOrNothing)
{
    build(userLibrary());
    int answer = 0;
    tree.UnselectAll();
    tree.ClearFocusedItem();
    tree.addNode(material(L"Nowhere"), false, answer, 1);
    EXPECT_EQ(tree.nodeOf(sub("User"))->children.size(), 3u);
    EXPECT_TRUE(tree.nodeOf(sub("Default"))->children.empty());
}

TEST_F(TreeLibraryContentTest, UpdatingTheFocusedItem)
{
    build(userLibrary());
    ci::test::ModalDialogAnswers answers;
    focus(item("Inner", sub("User")));
    answers.answer(wxID_OK);
    tree.updateNode(material(L"Replaced"));
    EXPECT_EQ(answers.messages(), std::vector<wxString>{"Only items can be updated."});
    EXPECT_EQ(tree.GetItemText(item("Inner", sub("User"))), "Inner");

    const wxTreeItemId zinc = item("Zinc (110.000)", sub("User"));
    focus(zinc);
    tree.m_cutNodes = {itemNode(material(L"cut"))};
    tree.updateNode(material(L"Copper", 380.0));
    EXPECT_EQ(tree.GetItemText(zinc), "Copper (380.000)");
    EXPECT_EQ(tree.nodeOf(zinc)->value.m_strName, L"Copper");
    EXPECT_TRUE(tree.m_cutNodes.empty());
}

TEST_F(TreeLibraryContentTest, Walks)
{
    build(folderNode(L"Stored", {itemNode(material(L"Brick", 0.8)),
                                 folderNode(L"Inner", {itemNode(material(L"Glass", 1.0), 2)}),
                                 itemNode(material(L"Zinc", 110.0), 3)}),
          folderNode(L"Std", {itemNode(material(L"Steel", 50.0))}));
    const auto walk = [this](int start, bool leavesOnly, int mask, int stopAfter = -1)
    {
        std::vector<std::wstring> names;
        tree.enumerateNodes2(Library::NodeCallback(
                                 [&](NodePtr node)
                                 {
                                     names.push_back(node->value.m_strName);
                                     return int(names.size()) != stopAfter;
                                 }),
                             start, leavesOnly, mask);
        return names;
    };
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(walk(1, true, 1), (Names{L"Brick", L"Zinc"}));
    EXPECT_EQ(walk(1, true, 2), (Names{L"Glass", L"Zinc"}));
    EXPECT_EQ(walk(1, true, 4), Names{});
    EXPECT_EQ(walk(1, false, 1), (Names{L"User", L"User", L"Brick", L"Inner", L"Zinc"}));
    EXPECT_EQ(walk(-1, false, 1, 1), Names{L"Materials"}) << "the root first; false ends the walk";
    EXPECT_EQ(walk(-1, true, 1), (Names{L"Steel", L"Brick", L"Zinc"}));
    EXPECT_EQ(walk(2, false, 1), Names{});
    EXPECT_EQ(walk(-2, false, 1), Names{});

    // The item walk changes items in place.
    tree.enumerateNodes(Library::ItemCallback(
                            [](Material& m)
                            {
                                m.m_dEmissivity = 0.5;
                                return true;
                            }),
                        1, true, ~0);
    EXPECT_EQ(tree.nodeOf(item("Glass (1.000)", item("Inner", sub("User"))))->value.m_dEmissivity, 0.5);
}

} // namespace
