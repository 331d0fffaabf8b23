// A library change is on disk when the command that made it returns: every
// editing command of the panel and the tree on a real window, each followed by
// a read of the user's file, with no save asked for; the read-only
// sub-library's file untouched; a batch written once; a write that fails
// said to the owner and made good by the next edit.

#include "TreeLibraryTestSupport.h"

#include "ModalDialogAnswers.h"

#include <wx/bmpbuttn.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace tree_library_test
{
namespace
{

// Library { Fixed (read-only) { Cab }, User { Brick, Clay, B { B1 } } } over
// two files; the owner hands out "Owned", and "E1" to "E3" as the drawing's.
struct EditedLibrary
{
    // A userFile whose folder does not exist, such as "later/user.bin", leaves the User
    // sub-library without a file on disk, so that its first write fails.
    explicit EditedLibrary(const std::string& userFile = "user.bin")
        : fixedPath(folder.file("fixed.bin")), userPath(folder.file(userFile))
    {
        writeLibraryFile<Material>(fixedPath, folderNode(L"Fixed", {itemNode(material(L"Cab"))}));
        if (std::filesystem::exists(std::filesystem::path(userPath).parent_path()))
            writeLibraryFile<Material>(
                userPath, folderNode(L"User", {itemNode(material(L"Brick", 0.8)), itemNode(material(L"Clay")),
                                               folderNode(L"B", {itemNode(material(L"B1"))})}));
        // Taken before the tree opens the files, so a change to the read-only file at any later
        // moment shows in a comparison with these bytes.
        fixedBytes = readBytes(fixedPath);
        panel.panel->setCallbacks(
            {},
            [](Material& m)
            {
                m = material(L"Owned", 2.0);
                return true;
            },
            [](std::vector<Material>& items)
            {
                for (const wchar_t* name : {L"E1", L"E2", L"E3"})
                    items.push_back(material(name));
            },
            {}, {}, {}, {});
        // Set before initLibrary, so an empty list of writes also shows that loading wrote
        // nothing. The lambda keeps this, so the struct has to stay where it was built. Failed
        // writes are recorded too, with false.
        tree().m_editWriteCallback = [this](int index, bool written) { writes.emplace_back(index, written); };
        // The order of the entries gives the indexes that the checks use: 0 is Fixed, 1 is User.
        tree().initLibrary(L"Library", {{L"Fixed", wxString(fixedPath).ToStdWstring(), true},
                                        {L"User", wxString(userPath).ToStdWstring(), false}});
        processEvents();
        tree().ExpandAll();
        processEvents();
    }
    Library& tree() { return panel.tree(); }
    wxTreeItemId at(const std::vector<wxString>& path) { return itemAt(tree(), path); }
    // The user's sub-library as the tree holds it, and as its file holds it.
    std::string shown() { return describe(tree().m_subLibraryNodes.at(1)); }
    // Reads the file with the tree's own loader into a node that stands outside the tree. A load
    // empties the cut list, so this must not be called between a cut and its paste.
    std::string onDisk()
    {
        const NodePtr read = tree().loadLibrary(userPath, Library::Binary, 1, false);
        return read ? describe(read) : std::string("(no file)");
    }
    // The item renamed in place, as typing into its edit field does.
    void rename(const wxTreeItemId& item, const wxString& typed)
    {
        // ASSERT_NE below leaves only this helper when no edit field opens; the calling test goes
        // on, already marked as failed.
        selectOnly(tree(), {item});
        wxTextCtrl* field = tree().EditLabel(item);
        ASSERT_NE(field, nullptr);
        field->SetValue(typed);
        // The second argument is wxWidgets' discard flag: false accepts the typed text, true would
        // cancel the edit.
        tree().EndEditLabel(item, false);
        processEvents();
    }
    // Calls the menu's handler directly, so no popup menu opens and waits for a user.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        tree().OnMenuSelected(event);
        processEvents();
    }

    // Declared first because the initialisers of the two paths call folder.file(), and destroyed
    // last, after the panel that works on the files in it.
    TemporaryFolder folder;
    const std::string fixedPath;
    const std::string userPath;
    std::string fixedBytes;
    PanelFrame<Material> panel;
    std::vector<std::pair<int, bool>> writes;
};

TEST(TreeLibraryEditWritesTest, EveryEditIsInTheUsersFileWhenItsCommandReturns)
{
    // Each edit gets a library of its own and the queue of dialog answers, which it has to fill
    // before the step that opens a dialog.
    struct Case
    {
        const char* name;
        std::function<void(EditedLibrary&, ci::test::ModalDialogAnswers&)> edit;
    };
    const std::vector<Case> cases = {
        {"Add",
         [](EditedLibrary& l, auto&)
         {
             selectOnly(l.tree(), {l.at({"User"})});
             click(l.panel.panel->m_pAddButton);
         }},
        {"Update",
         [](EditedLibrary& l, auto&)
         {
             // Items are found by the text they show, which is the name and a value with three
             // decimals: Clay, made with the default value, is "Clay (0.500)", and Brick with 0.8
             // is "Brick (0.800)".
             selectOnly(l.tree(), {l.at({"User", "Clay (0.500)"})});
             click(l.panel.panel->m_pUpdateButton);
         }},
        {"Add subtree",
         [](EditedLibrary& l, auto&)
         {
             selectOnly(l.tree(), {l.at({"User", "B"})});
             click(l.panel.panel->m_pAddSubtreeButton);
         }},
        {"Add every item of the drawing",
         [](EditedLibrary& l, auto&)
         {
             selectOnly(l.tree(), {l.at({"User"})});
             click(l.panel.panel->m_pAddAllSubtreeButton);
         }},
        {"an item added over one of the same name",
         [](EditedLibrary& l, ci::test::ModalDialogAnswers& answers)
         {
             // The question about the clash is asked inside addNode, so its answer must be waiting
             // before the call.
             answers.answer(wxID_YES);
             selectOnly(l.tree(), {l.at({"User"})});
             Material clay = material(L"Clay");
             // Makes the new Clay differ from the stored one. Replacing an item by an equal one
             // could leave the same bytes in the file, and the check that the file changed would
             // fail.
             clay.m_dEmissivity = 0.3;
             int answer = -1;
             l.tree().addNode(clay, false, answer, 1);
         }},
        {"rename",
         [](EditedLibrary& l, auto&) {
             l.rename(l.at({"User", "Brick (0.800)"}), "Stone");
         }},
        {"Remove",
         [](EditedLibrary& l, auto&)
         {
             // Two items go in one command, and the common check below still expects a single
             // write, so writing per item would show here.
             selectOnly(l.tree(), {l.at({"User", "Brick (0.800)"}), l.at({"User", "Clay (0.500)"})});
             click(l.panel.panel->m_pRemoveButton);
         }},
        {"cut and paste",
         [](EditedLibrary& l, auto&)
         {
             selectOnly(l.tree(), {l.at({"User", "Clay (0.500)"})});
             l.command(wxID_CUT);
             EXPECT_TRUE(l.writes.empty()) << "a cut changes nothing yet";
             selectOnly(l.tree(), {l.at({"User", "B"})});
             l.command(wxID_PASTE);
         }},
        {"drag and drop",
         [](EditedLibrary& l, auto&)
         {
             // The two tree events stand in for the mouse: the first names the dragged item, the
             // second the item under the pointer at the drop.
             wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &l.tree(), l.at({"User", "Brick (0.800)"}));
             l.tree().ProcessWindowEvent(begin);
             wxTreeEvent end(wxEVT_TREE_END_DRAG, &l.tree(), l.at({"User", "B"}));
             l.tree().ProcessWindowEvent(end);
             processEvents();
         }},
        {"import",
         [](EditedLibrary& l, ci::test::ModalDialogAnswers& answers)
         {
             const std::string csv = l.folder.file("in.csv");
             std::ostringstream line;
             // The line comes from the material's own CSV writer, so the import reads the format
             // that the export produces.
             material(L"Imported", 0.3).saveToCsv(line);
             writeBytes(csv, line.str() + "\n");
             // The answers are used in the order in which they are queued: first the file to
             // import, then No to the question that follows.
             answers.chooseFile(csv);
             // Not in place of the sub-library: beside it.
             answers.answer(wxID_NO);
             selectOnly(l.tree(), {l.at({"User"})});
             click(l.panel.panel->m_pImportButton);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditedLibrary library;
        ci::test::ModalDialogAnswers answers;
        const std::string before = readBytes(library.userPath);
        // The file and the tree must agree before the edit, or their agreement afterwards would
        // say little about the edit.
        ASSERT_EQ(library.onDisk(), library.shown());
        c.edit(library, answers);
        // An answer left over means that a dialog the case expects never came up.
        EXPECT_EQ(answers.pending(), 0u);
        // Without this check a command that did nothing would pass, since the file and the tree
        // agree from the start.
        EXPECT_NE(readBytes(library.userPath), before) << "the command changed the library";
        EXPECT_EQ(library.onDisk(), library.shown());
        // The whole list is compared: one entry, index 1, successful. For the drawing's items this
        // means that E1, E2 and E3 reach the file in one write, not three.
        EXPECT_EQ(library.writes, (std::vector<std::pair<int, bool>>{{1, true}}))
            << "one write of the user's file";
        EXPECT_TRUE(library.tree().edits().edited().empty());
        EXPECT_EQ(readBytes(library.fixedPath), library.fixedBytes);
    }
}

TEST(TreeLibraryEditWritesTest, ARefusedOrCancelledCommandWritesNothing)
{
    const struct
    {
        const char* name;
        std::function<void(EditedLibrary&, ci::test::ModalDialogAnswers&)> edit;
    } cases[] = {
        {"Remove of a read-only item",
         [](EditedLibrary& l, ci::test::ModalDialogAnswers& answers)
         {
             // The refusal is told in a message that has to be closed. The check of pending()
             // below proves that it appeared.
             answers.answer(wxID_OK);
             selectOnly(l.tree(), {l.at({"Fixed", "Cab (0.500)"})});
             l.tree().remove();
         }},
        {"a clash whose question is cancelled",
         [](EditedLibrary& l, ci::test::ModalDialogAnswers& answers)
         {
             // User already holds a Clay, so the added one raises the question, and Cancel has to
             // leave the file as it was.
             answers.answer(wxID_CANCEL);
             selectOnly(l.tree(), {l.at({"User"})});
             int answer = -1;
             l.tree().addNode(material(L"Clay"), false, answer, 1);
         }},
        {"a rename left empty",
         [](EditedLibrary& l, auto&) {
             // The edit is ended as accepted, not cancelled, so it is the empty text alone that
             // must keep the name from changing.
             l.rename(l.at({"User", "Clay (0.500)"}), "");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditedLibrary library;
        ci::test::ModalDialogAnswers answers;
        const std::string before = readBytes(library.userPath);
        c.edit(library, answers);
        EXPECT_EQ(answers.pending(), 0u);
        // The callback reports failed writes as well, so an empty list means that no write was
        // even tried.
        EXPECT_TRUE(library.writes.empty());
        EXPECT_EQ(readBytes(library.userPath), before);
    }
}

TEST(TreeLibraryEditWritesTest, AFailedWriteIsToldAndTheNextEditWritesItsChangeToo)
{
    // The user's file lies in a folder that does not exist yet.
    EditedLibrary library("later/user.bin");
    selectOnly(library.tree(), {library.at({"User"})});
    click(library.panel.panel->m_pAddButton);
    // The write was tried once and reported as failed. Index 1 then stays marked as edited, which
    // is what lets a later edit write this change too.
    EXPECT_EQ(library.writes, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(library.tree().edits().edited(), std::vector<int>{1});
    EXPECT_EQ(library.tree().getSaveFailurePath(), wxString(library.userPath));
    EXPECT_FALSE(library.tree().getSaveFailure().empty());

    // Creating the folder writes nothing by itself; the marked change waits for the end of the
    // next edit.
    std::filesystem::create_directories(library.folder.path() / "later");
    library.writes.clear();
    selectOnly(library.tree(), {library.at({"User"})});
    click(library.panel.panel->m_pAddSubtreeButton);
    // One write covers both edits, because the file is written from the whole sub-library: "Owned"
    // comes from the edit whose write failed, "Subtree" from this one.
    EXPECT_EQ(library.writes, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(library.tree().edits().edited().empty());
    const std::string onDisk = library.onDisk();
    EXPECT_EQ(onDisk, library.shown());
    EXPECT_NE(onDisk.find("Owned"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("Subtree"), std::string::npos) << onDisk;
}

TEST(TreeLibraryEditWritesTest, ASubLibraryWithoutAFileTakesEditsWithoutWrites)
{
    TemporaryFolder folder;
    PanelFrame<Material> panel;
    std::vector<std::pair<int, bool>> writes;
    panel.tree().m_editWriteCallback = [&writes](int index, bool written)
    { writes.emplace_back(index, written); };
    // An empty path gives a sub-library that can be edited but has no file.
    panel.tree().initLibrary(L"Library", {{L"Loose", std::wstring(), false}});
    processEvents();
    selectOnly(panel.tree(), {itemAt(panel.tree(), {"Loose"})});
    click(panel.panel->m_pAddSubtreeButton);
    // Proves that the edit reached the tree, so the empty list of writes below does not come from
    // a command that did nothing.
    EXPECT_EQ(childTexts(panel.tree(), itemAt(panel.tree(), {"Loose"})), std::vector<wxString>{"Subtree"});
    EXPECT_TRUE(writes.empty());
    // No mark may stay either, since a marked sub-library is tried again at the end of every edit
    // and this one has nowhere to go.
    EXPECT_TRUE(panel.tree().edits().edited().empty());
    EXPECT_TRUE(fileNames(folder.path()).empty());
}

} // namespace
} // namespace tree_library_test
