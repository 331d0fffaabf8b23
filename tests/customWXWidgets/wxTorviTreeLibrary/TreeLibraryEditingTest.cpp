// Editing in the tree: renaming in place, the context menu's commands, cut and
// paste, drag and drop and the Delete key, on a real materials tree.

#include "TreeLibraryTestSupport.h"

#include "ModalDialogAnswers.h"

#include <gtk/gtk.h>

#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace tree_library_test
{
namespace
{

// Library { Fixed (read-only) { Cab, Deep { Core } }, User { Steel (50),
// A { A1, A2, Sub { S1 } }, B { B1 }, Brick, Clay } }
struct EditingLibrary
{
    // Both files are written before initLibrary reads them. Every instance has its own folder and
    // window, so a test can build further ones beside the fixture's.
    EditingLibrary()
    {
        writeLibraryFile<Material>(
            folder.file("fixed.bin"),
            folderNode(L"Fixed",
                       {itemNode(material(L"Cab")), folderNode(L"Deep", {itemNode(material(L"Core"))})}));
        writeLibraryFile<Material>(
            folder.file("user.bin"),
            folderNode(L"User", {itemNode(material(L"Steel", 50.0)),
                                 folderNode(L"A", {itemNode(material(L"A1")), itemNode(material(L"A2")),
                                                   folderNode(L"Sub", {itemNode(material(L"S1"))})}),
                                 folderNode(L"B", {itemNode(material(L"B1"))}), itemNode(material(L"Brick")),
                                 itemNode(material(L"Clay"))}));
        tree().initLibrary(L"Library", {{L"Fixed", wxString(folder.file("fixed.bin")).ToStdWstring(), true},
                                        {L"User", wxString(folder.file("user.bin")).ToStdWstring(), false}});
        processEvents();
        tree().ExpandAll();
        processEvents();
    }
    Library& tree() { return panel.tree(); }
    wxTreeItemId at(const std::vector<wxString>& path) { return itemAt(tree(), path); }
    // Reads what the tree control shows, while names() reads the library nodes behind it. A move
    // has to change both alike, so some tests compare both.
    std::vector<wxString> texts(const std::vector<wxString>& path) { return childTexts(tree(), at(path)); }
    // The children's names of a node in library order.
    std::vector<std::wstring> names(const std::vector<wxString>& path)
    {
        std::vector<std::wstring> result;
        // nodeOf leads from the tree item to its library node, so the order is that of the node's
        // children, whatever the control displays.
        for (const NodePtr& child : tree().nodeOf(at(path))->children)
            result.push_back(child->value.m_strName);
        return result;
    }
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        tree().OnMenuSelected(event);
        processEvents();
    }
    // Sends the begin and end events of a drag. expectAllowed concerns only the start: a drag may
    // begin and its drop still be refused, which then shows as an unchanged order.
    void drag(const wxTreeItemId& from, const wxTreeItemId& to, bool expectAllowed = true)
    {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree(), from);
        // wxWidgets sends this event vetoed, and a handler must allow it for the drag to go on. A
        // new event object starts as allowed, so without the veto the check below would pass even
        // if no handler ran.
        begin.Veto();
        tree().ProcessWindowEvent(begin);
        EXPECT_EQ(begin.IsAllowed(), expectAllowed);
        // A drag that was not allowed has no end event, so none is sent.
        if (!begin.IsAllowed())
            return;
        wxTreeEvent end(wxEVT_TREE_END_DRAG, &tree(), to);
        tree().ProcessWindowEvent(end);
        processEvents();
    }

    TemporaryFolder folder;
    PanelFrame<Material> panel;
};

// The fixture is itself an EditingLibrary, so the tests call its helpers without a prefix, and
// gtest builds a new one for each test.
class TreeEditingTest : public ::testing::Test, public EditingLibrary
{
};

TEST_F(TreeEditingTest, RenamingStartsFromTheStoredName)
{
    const wxTreeItemId steel = at({"User", "Steel (50.000)"});
    selectOnly(tree(), {steel});
    wxTextCtrl* field = tree().EditLabel(steel);
    ASSERT_NE(field, nullptr);
    // The item shows "Steel (50.000)", but the field must hold the name alone; otherwise accepting
    // it unchanged would put the value into the name.
    EXPECT_EQ(field->GetValue(), "Steel");
    field->SetValue("Stahl");
    tree().EndEditLabel(steel, false);
    processEvents();
    EXPECT_EQ(tree().nodeOf(steel)->value.m_strName, L"Stahl");
    // The shown text is made again from the new name and the unchanged value.
    EXPECT_EQ(tree().GetItemText(steel), "Stahl (50.000)");

    // An empty label, or an edit left unchanged, changes nothing.
    for (const wxString& typed : {wxString(), wxString("Stahl")})
    {
        field = tree().EditLabel(steel);
        ASSERT_NE(field, nullptr);
        field->SetValue(typed);
        tree().EndEditLabel(steel, false);
        processEvents();
        EXPECT_EQ(tree().nodeOf(steel)->value.m_strName, L"Stahl");
        EXPECT_EQ(tree().GetItemText(steel), "Stahl (50.000)");
    }
    // A cancelled edit shows the display name again.
    field = tree().EditLabel(steel);
    ASSERT_NE(field, nullptr);
    // Here true discards the edit. The field held the bare name, so the item must get back its
    // text with the value.
    tree().EndEditLabel(steel, true);
    processEvents();
    EXPECT_EQ(tree().GetItemText(steel), "Stahl (50.000)");
}

TEST_F(TreeEditingTest, RenamingIsRefusedOnProtectedNodes)
{
    const struct
    {
        const char* name;
        wxTreeItemId item;
    } cases[] = {
        {"root", tree().GetRootItem()},
        {"sub-library folder", at({"User"})},
        {"read-only item", at({"Fixed", "Cab (0.500)"})},
    };
    for (const auto& c : cases)
    {
        // The protected item itself is selected, so the refusal cannot come from some other
        // selection.
        selectOnly(tree(), {c.item});
        EXPECT_EQ(tree().EditLabel(c.item), nullptr) << c.name;
    }
    // A read-only node stays protected while a writable one is selected.
    selectOnly(tree(), {at({"User", "Brick (0.500)"})});
    // The reverse of the loop above: what counts is the item to be edited, not the one selected.
    EXPECT_EQ(tree().EditLabel(at({"Fixed", "Cab (0.500)"})), nullptr);
}

TEST_F(TreeEditingTest, MenuOffersItsCommandsByFocus)
{
    // The commands are compared as vectors, so their order in the menu counts as well.
    const std::vector<int> cutDelete{wxID_CUT, wxID_DELETE};
    const std::vector<int> all{wxID_CUT, wxID_PASTE, wxID_DELETE};
    selectOnly(tree(), {at({"User", "Brick (0.500)"})});
    // Nothing has been cut yet, so there is no Paste.
    EXPECT_EQ(tree().contextMenuCommands(), cutDelete);
    command(wxID_CUT);
    EXPECT_EQ(tree().contextMenuCommands(), cutDelete); // an item in focus
    selectOnly(tree(), {at({"User", "B"})});
    // Paste needs both a waiting cut and a writable folder in focus. Brick is cut and B is such a
    // folder.
    EXPECT_EQ(tree().contextMenuCommands(), all);
    selectOnly(tree(), {at({"User"})});
    EXPECT_TRUE(tree().contextMenuCommands().empty()); // a sub-library folder
    selectOnly(tree(), {at({"Fixed", "Deep"})});
    EXPECT_TRUE(tree().contextMenuCommands().empty()); // a read-only selection
    // A writable selection with a read-only folder in focus (as a ctrl-click
    // that unselects it leaves it): no Paste there.
    selectOnly(tree(), {at({"User", "Clay (0.500)"}), at({"Fixed", "Deep"})});
    // Takes Deep out of the selection but leaves the focus on it. The two asserts below confirm
    // that state first, since the menu check means nothing without it.
    tree().SelectItem(at({"Fixed", "Deep"}), false);
    ASSERT_EQ(selectedTexts(tree()), std::vector<wxString>{"Clay (0.500)"});
    ASSERT_EQ(tree().GetFocusedItem(), at({"Fixed", "Deep"}));
    EXPECT_EQ(tree().contextMenuCommands(), cutDelete);
    // A removal forgets the cut.
    selectOnly(tree(), {at({"User", "Clay (0.500)"})});
    // The removed node is B1, not the cut Brick, and still the cut is forgotten: B, which offered
    // Paste a moment ago, no longer does.
    tree().remove(at({"User", "B", "B1 (0.500)"}));
    selectOnly(tree(), {at({"User", "B"})});
    EXPECT_EQ(tree().contextMenuCommands(), cutDelete);
}

TEST_F(TreeEditingTest, CutAndPasteMoveToTheEndOfTheFolder)
{
    // Clay is selected before A1, yet the paste below gives A1, then Clay: folder A stands above
    // Clay in the tree, and that order decides.
    selectOnly(tree(), {at({"User", "Clay (0.500)"}), at({"User", "A", "A1 (0.500)"})});
    command(wxID_CUT);
    // A cut only remembers the nodes; they stay in their folders until the paste.
    EXPECT_EQ(tree().m_cutNodes.size(), 2u);
    selectOnly(tree(), {at({"User", "B"})});
    command(wxID_PASTE);
    // In tree order, at the end, the folder opened.
    EXPECT_EQ(names({"User", "B"}), (std::vector<std::wstring>{L"B1", L"A1", L"Clay"}));
    EXPECT_EQ(texts({"User", "B"}), (std::vector<wxString>{"B1 (0.500)", "A1 (0.500)", "Clay (0.500)"}));
    EXPECT_EQ(names({"User", "A"}), (std::vector<std::wstring>{L"A2", L"Sub"}));
    EXPECT_TRUE(tree().IsExpanded(at({"User", "B"})));
    // A paste uses up the cut, so the menu offers no second one.
    EXPECT_TRUE(tree().m_cutNodes.empty());
    EXPECT_EQ(tree().contextMenuCommands(), (std::vector<int>{wxID_CUT, wxID_DELETE}));

    // A folder and one of its items go both straight into the target.
    selectOnly(tree(), {at({"User", "A"}), at({"User", "A", "A2 (0.500)"})});
    command(wxID_CUT);
    selectOnly(tree(), {at({"User", "B"})});
    command(wxID_PASTE);
    // A2 is taken out of A although A moves too, so both end side by side in B, and A keeps only
    // Sub, as A1 had left in the first paste.
    EXPECT_EQ(names({"User", "B"}), (std::vector<std::wstring>{L"B1", L"A1", L"Clay", L"A", L"A2"}));
    EXPECT_EQ(names({"User", "B", "A"}), std::vector<std::wstring>{L"Sub"});
}

TEST_F(TreeEditingTest, PastingAFolderIntoItsOwnSubFolderMovesNothing)
{
    ci::test::ModalDialogAnswers answers;
    // The error message is shown during the paste, so its answer is queued beforehand.
    answers.answer(wxID_OK);
    selectOnly(tree(), {at({"User", "A"})});
    command(wxID_CUT);
    selectOnly(tree(), {at({"User", "A", "Sub"})});
    command(wxID_PASTE);
    // An assert rather than an expectation, because the next lines read element 0.
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Cannot paste into a child node.");
    EXPECT_EQ(answers.titles()[0], "Error");
    EXPECT_EQ(names({"User", "A"}), (std::vector<std::wstring>{L"A1", L"A2", L"Sub"}));
    EXPECT_EQ(names({"User"}), (std::vector<std::wstring>{L"Steel", L"A", L"B", L"Brick", L"Clay"}));
    // The refused paste drops the cut as well, so the folder must be cut again before another try.
    EXPECT_TRUE(tree().m_cutNodes.empty());
}

TEST_F(TreeEditingTest, DropsMoveOnlyWhereTheRulesAllow)
{
    // The order in which User starts, expected wherever a drop must change nothing.
    const std::vector<std::wstring> userOrder{L"Steel", L"A", L"B", L"Brick", L"Clay"};
    const struct
    {
        const char* name;
        // Texts instead of item ids, because every case runs on a new tree and an id belongs to
        // one tree only. An empty path stands for the root.
        std::vector<wxString> from, to;
        // Whether the drag may begin, which depends on the dragged item alone. It is false for a
        // read-only node and for the root; a forbidden target still has true here and is refused
        // at the drop.
        bool allowed;
        std::vector<wxString> changedFolder;
        std::vector<std::wstring> expected; // of changedFolder
    } cases[] = {
        {"onto a writable folder: first",
         {"User", "Clay (0.500)"},
         {"User", "B"},
         true,
         {"User", "B"},
         {L"Clay", L"B1"}},
        {"onto an item of another folder: before it",
         {"User", "Brick (0.500)"},
         {"User", "A", "A2 (0.500)"},
         true,
         {"User", "A"},
         {L"A1", L"Brick", L"A2", L"Sub"}},
        {"onto the next neighbour: swap",
         {"User", "Brick (0.500)"},
         {"User", "Clay (0.500)"},
         true,
         {"User"},
         {L"Steel", L"A", L"B", L"Clay", L"Brick"}},
        {"onto the previous neighbour: swap",
         {"User", "Clay (0.500)"},
         {"User", "Brick (0.500)"},
         true,
         {"User"},
         {L"Steel", L"A", L"B", L"Clay", L"Brick"}},
        {"onto itself", {"User", "A"}, {"User", "A"}, true, {"User"}, userOrder},
        {"onto a descendant", {"User", "A"}, {"User", "A", "Sub", "S1 (0.500)"}, true, {"User"}, userOrder},
        {"onto the root", {"User", "Brick (0.500)"}, {}, true, {"User"}, userOrder},
        {"into a read-only sub-library",
         {"User", "Brick (0.500)"},
         {"Fixed", "Deep"},
         true,
         {"User"},
         userOrder},
        {"onto a read-only item",
         {"User", "Brick (0.500)"},
         {"Fixed", "Cab (0.500)"},
         true,
         {"User"},
         userOrder},
        {"of a read-only node", {"Fixed", "Cab (0.500)"}, {"User", "B"}, false, {"User", "B"}, {L"B1"}},
        {"of the root", {}, {"User", "B"}, false, {"User", "B"}, {L"B1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new library per case, so that no move carries over into the next case.
        EditingLibrary fresh;
        fresh.drag(fresh.at(c.from), fresh.at(c.to), c.allowed);
        // Among neighbours the two change places. Brick dropped on Clay, the next one, cannot
        // simply go before it, as it is there already, so the order becomes Clay, Brick. Clay
        // dropped on Brick gives the same result.
        EXPECT_EQ(fresh.names(c.changedFolder), c.expected);
        // The remembered drag item is cleared after every case, also when the drag was refused at
        // its start or its drop moved nothing.
        EXPECT_FALSE(fresh.tree().m_dragItem.IsOk());
        EXPECT_EQ(fresh.names({"Fixed"}), (std::vector<std::wstring>{L"Cab", L"Deep"}));
    }
}

TEST_F(TreeEditingTest, OnlyTheDraggedItemMovesAndEndsSelected)
{
    selectOnly(tree(),
               {at({"User", "Steel (50.000)"}), at({"User", "Brick (0.500)"}), at({"User", "Clay (0.500)"})});
    // Steel and Clay are selected too, but a drag takes only the item it began on. Dropped on a
    // folder, Brick comes before B1.
    drag(at({"User", "Brick (0.500)"}), at({"User", "B"}));
    EXPECT_EQ(names({"User", "B"}), (std::vector<std::wstring>{L"Brick", L"B1"}));
    EXPECT_EQ(names({"User"}), (std::vector<std::wstring>{L"Steel", L"A", L"B", L"Clay"}));
    EXPECT_EQ(selectedTexts(tree()), std::vector<wxString>{"Brick (0.500)"});
}

// A key press delivered to the tree's own widget, as typing would.
void pressKey(wxWindow& window, guint keyval)
{
    // wxGTK may wrap the native tree in a scrolled window. The keys are handled by the widget
    // inside, so that one is taken.
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    // An event made by hand has no input device, so the keyboard of the default seat is attached
    // to it below.
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(gtk_widget_get_display(widget)));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
    {
        GdkEvent* event = gdk_event_new(type);
        // gdk_event_free releases the event's window and frees its string. The event therefore
        // needs a reference of its own to the window and a string from the heap.
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.string = g_strdup("");
        gdk_event_set_device(event, keyboard);
        gtk_widget_event(widget, event);
        gdk_event_free(event);
    }
    processEvents();
}

TEST_F(TreeEditingTest, DeleteKeyAsksWithTheTreeAsParentAndOtherKeysStillWork)
{
    ci::test::ModalDialogAnswers answers;
    wxWindow* parent = nullptr;
    // The first answer is a function that looks at the open dialog, notes its parent and then says
    // No. The second, Yes, serves the second key press.
    answers.answer(
        [&](wxDialog& dialog)
        {
            parent = dialog.GetParent();
            return wxID_NO;
        });
    answers.answer(wxID_YES);
    selectOnly(tree(), {at({"User", "Brick (0.500)"})});
    pressKey(tree(), GDK_KEY_Delete);
    // Dialogs take the tree's window as their parent.
    EXPECT_EQ(parent, wxGetTopLevelParent(&tree()));
    // After No, Brick is still there; after the same key and Yes it is gone.
    EXPECT_EQ(names({"User"}), (std::vector<std::wstring>{L"Steel", L"A", L"B", L"Brick", L"Clay"}));
    pressKey(tree(), GDK_KEY_Delete);
    EXPECT_EQ(names({"User"}), (std::vector<std::wstring>{L"Steel", L"A", L"B", L"Clay"}));
    ASSERT_EQ(answers.messages().size(), 2u);
    EXPECT_EQ(answers.messages()[0], "Do you really want to delete selected items?");
    EXPECT_EQ(answers.titles()[0], "Warning");

    // No question with a sub-library folder or a read-only node in focus.
    selectOnly(tree(), {at({"User", "Clay (0.500)"}), at({"User"})});
    // Clay is selected and could be deleted, but the sub-library folder has the focus, and that
    // alone stops the key. No answer is queued for this press or the next; the unchanged count of
    // messages shows that none was needed.
    pressKey(tree(), GDK_KEY_Delete);
    selectOnly(tree(), {at({"Fixed", "Cab (0.500)"})});
    pressKey(tree(), GDK_KEY_Delete);
    EXPECT_EQ(answers.messages().size(), 2u);

    // The arrows move the selection as ever.
    selectOnly(tree(), {at({"User", "Steel (50.000)"})});
    // The tree's handler must pass on the keys it does not use. From Steel, one step down is
    // folder A.
    pressKey(tree(), GDK_KEY_Down);
    EXPECT_EQ(selectedTexts(tree()), std::vector<wxString>{"A"});

    // The menu's Delete asks nothing.
    selectOnly(tree(), {at({"User", "Clay (0.500)"})});
    command(wxID_DELETE);
    EXPECT_EQ(names({"User"}), (std::vector<std::wstring>{L"Steel", L"A", L"B"}));
    // Both answers went to the Delete key, so the menu's command took none.
    EXPECT_EQ(answers.pending(), 0u);
}

} // namespace
} // namespace tree_library_test
