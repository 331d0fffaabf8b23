// The tree library panel on a real window: the search, the buttons' enabling,
// sending, adding, import, export and sorting, over libraries written by the
// tests.

#include "TreeLibraryTestSupport.h"

#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace tree_library_test
{
namespace
{

// Library { Fixed (read-only) { Cab }, User { Brick, a, Xabc, Inner { ABle },
// abstract, école, Hidden (mask 2), Liner } }
class MaterialPanelTest : public ::testing::Test
{
protected:
    // The files are written first because initLibrary is given their paths. Materials created
    // without a value show as 0.500 in the tree, and the tests find items by that full text, as in
    // "Brick (0.800)".
    void SetUp() override
    {
        writeLibraryFile<Material>(folder.file("fixed.bin"),
                                   folderNode(L"Fixed", {itemNode(material(L"Cab"))}));
        writeLibraryFile<Material>(
            folder.file("user.bin"),
            folderNode(L"User",
                       {itemNode(material(L"Brick", 0.8)), itemNode(material(L"a")),
                        itemNode(material(L"Xabc")), folderNode(L"Inner", {itemNode(material(L"ABle"))}),
                        itemNode(material(L"abstract")), itemNode(material(L"école")),
                        itemNode(material(L"Hidden"), 2), itemNode(material(L"Liner"))}));
        panel.panel->setCallbacks([this](const Material& m) { sent.push_back(m.m_strName); },
                                  [this](Material& m)
                                  {
                                      // The add and update buttons both get their item from here,
                                      // so a test that presses them expects "Owned (2.000)".
                                      m = owned;
                                      return true;
                                  },
                                  {}, {}, {}, {}, {});
        // The last field marks a library read-only: Fixed is, User is not.
        tree().initLibrary(L"Library", {{L"Fixed", wxString(folder.file("fixed.bin")).ToStdWstring(), true},
                                        {L"User", wxString(folder.file("user.bin")).ToStdWstring(), false}});
        processEvents();
    }
    Library& tree() { return panel.tree(); }
    // Finds a node below User by the texts shown in the tree; an empty path gives User itself.
    // Once an update changes an item's text, its old path no longer fits.
    wxTreeItemId user(const std::vector<wxString>& path = {})
    {
        std::vector<wxString> full{"User"};
        full.insert(full.end(), path.begin(), path.end());
        return itemAt(tree(), full);
    }
    void search(const wxString& text)
    {
        // ChangeValue raises no text event, so emptying the field does not start a search of its
        // own before the new text is typed.
        panel.panel->m_pSearchCtrl->ChangeValue(wxString());
        ci::test::typeInto(*panel.panel->m_pSearchCtrl, text);
    }
    std::vector<wxString> userTexts() { return childTexts(tree(), user()); }

    // Declared before the panel and therefore destroyed after it, so the library files outlive the
    // window that uses them.
    TemporaryFolder folder;
    PanelFrame<Material> panel;
    // Names passed to the single-item send callback, in the order sent. Multiple sends go through
    // another callback and leave it alone.
    std::vector<std::wstring> sent;
    Material owned = material(L"Owned", 2.0);
};

TEST_F(MaterialPanelTest, SearchSelectsTheFirstNodeWhoseNameBeginsWithTheText)
{
    const struct
    {
        const char* typed;
        // The first match in tree order wins, with a folder's children visited before its next
        // sibling. For "ab" the walk passes Library, Fixed, Cab, User, Brick, a, Xabc and Inner
        // before it reaches ABle; abstract comes later.
        std::vector<wxString> selected;
    } cases[] = {
        {"ab", {L"ABle (0.500)"}},      // before "abstract"; not "a", not "Xabc"
        {"AbS", {L"abstract (0.500)"}}, // either case
        {"É", {L"école (0.500)"}},      // beyond ASCII
        {"li", {L"Library"}},           // the root comes first
        {"user", {L"User"}},            // folders match like items
        {"br", {L"Brick (0.800)"}},
    };
    for (const auto& c : cases)
    {
        // The table holds UTF-8 bytes. A plain conversion from char would go by the current locale
        // and could garble "É".
        search(wxString::FromUTF8(c.typed));
        EXPECT_EQ(selectedTexts(tree()), c.selected) << c.typed;
    }
}

TEST_F(MaterialPanelTest, SearchWithoutAMatchOrTextKeepsTheSelection)
{
    search("ab");
    // An ASSERT, because the checks below compare with this selection and would mean little
    // without it.
    ASSERT_EQ(selectedTexts(tree()), std::vector<wxString>{"ABle (0.500)"});
    // Deleting the last character leaves an empty text.
    panel.panel->m_pSearchCtrl->SetValue(wxString());
    // SetValue raises a text event, unlike the ChangeValue in search(), so the panel does react to
    // the emptied field.
    processEvents();
    EXPECT_EQ(selectedTexts(tree()), std::vector<wxString>{"ABle (0.500)"});
    // A node of mask 2 is never selected.
    search("hid");
    // Hidden is the one node whose name begins with "hid", so an unchanged selection shows that
    // the mask kept it out.
    EXPECT_EQ(selectedTexts(tree()), std::vector<wxString>{"ABle (0.500)"});
    search("zz");
    EXPECT_EQ(selectedTexts(tree()), std::vector<wxString>{"ABle (0.500)"});
}

TEST_F(MaterialPanelTest, OneClickSendingSendsWhatTheSearchSelects)
{
    panel.panel->m_bOneClickSendToScene = true;
    search("b");
    EXPECT_EQ(sent, std::vector<std::wstring>{L"Brick"});
    // A folder is not sent.
    search("inn");
    // The list was not cleared, so sending the folder would show up as a second entry.
    EXPECT_EQ(sent, std::vector<std::wstring>{L"Brick"});
}

TEST_F(MaterialPanelTest, ButtonsFollowTheSelection)
{
    auto* p = panel.panel;
    // The nine pictures are the project's own.
    for (wxBitmapButton* b : {p->m_pSendToSceneButton, p->m_pAddButton, p->m_pUpdateButton,
                              p->m_pAddSubtreeButton, p->m_pAddAllSubtreeButton, p->m_pRemoveButton,
                              p->m_pImportButton, p->m_pExportButton, p->m_pAlphaSortButton})
    {
        EXPECT_EQ(b->GetBitmap().GetSize(), wxSize(24, 24));
        EXPECT_FALSE(b->GetToolTipText().empty());
    }
    EXPECT_EQ(p->m_pAlphaSortButton->GetToolTipText(), "Sort by name");
    // Gives one digit per button in the order add, update, add subtree, add every item, remove,
    // import. "111101" means all but remove.
    const auto state = [p]
    {
        std::string s;
        for (wxWindow* b : {p->m_pAddButton, p->m_pUpdateButton, p->m_pAddSubtreeButton,
                            p->m_pAddAllSubtreeButton, p->m_pRemoveButton, p->m_pImportButton})
            s += b->IsEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(state(), "000000"); // until the first selection change
    // Has to be set for the fourth digit to become 1. It can stay empty, as no button is pressed
    // in this test.
    p->m_getAllItemsCallback = [](std::vector<Material>&) {};
    const struct
    {
        const char* name;
        // Looked up while the table is built. Selecting nodes does not change the tree, so the ids
        // stay valid for all rows.
        wxTreeItemId item;
        bool getControls;
        const char* expected;
    } cases[] = {
        {"read-only item", itemAt(tree(), {"Fixed", "Cab (0.500)"}), true, "000000"},
        {"writable item", user({"Brick (0.800)"}), true, "111111"},
        {"writable folder", user({"Inner"}), true, "111111"},
        {"sub-library folder", user(), true, "111101"},
        {"writable item without get controls", user({"Liner (0.500)"}), false, "001011"},
    };
    for (const auto& c : cases)
    {
        // Set before the selection changes, since that change is when the panel reads the flag.
        p->m_bGetControlsEnabled = c.getControls;
        selectOnly(tree(), {c.item});
        EXPECT_EQ(state(), c.expected) << c.name;
    }
    // A changed flag shows only at the next selection change.
    p->m_bGetControlsEnabled = true;
    EXPECT_EQ(state(), "001011");
}

TEST_F(MaterialPanelTest, SendAndExportFollowTheNumberOfSelectedItems)
{
    auto* p = panel.panel;
    // These two buttons get their state from wxWidgets' update-UI pass. Running the pass here
    // gives the current answer without waiting for idle time.
    const auto enabled = [&](wxWindow* button)
    {
        p->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return button->IsEnabled();
    };
    selectOnly(tree(), {});
    EXPECT_FALSE(enabled(p->m_pSendToSceneButton));
    EXPECT_FALSE(enabled(p->m_pExportButton));
    selectOnly(tree(), {user({"Brick (0.800)"})});
    EXPECT_TRUE(enabled(p->m_pSendToSceneButton));
    EXPECT_TRUE(enabled(p->m_pExportButton));
    selectOnly(tree(), {user({"Brick (0.800)"}), user({"Liner (0.500)"})});
    EXPECT_FALSE(enabled(p->m_pSendToSceneButton));
    EXPECT_FALSE(enabled(p->m_pExportButton));
    p->m_sendToSceneMultipleCallback = [](const std::vector<Material>&) {};
    // The selection is the same two items as before; assigning the callback is enough to enable
    // sending at the next update pass.
    EXPECT_TRUE(enabled(p->m_pSendToSceneButton));
    EXPECT_FALSE(enabled(p->m_pExportButton));
}

TEST_F(MaterialPanelTest, SendAndDoubleClickSendOneItem)
{
    auto* p = panel.panel;
    // Aims at Brick's row, 4 pixels in from its left edge and halfway down.
    const auto doubleClick = [&]
    {
        wxRect rect;
        tree().GetBoundingRect(user({"Brick (0.800)"}), rect);
        ci::test::sendMouse(tree(), wxEVT_LEFT_DCLICK, rect.GetPosition() + wxPoint(4, rect.height / 2));
        processEvents();
    };
    // A folder selected together with one item sends the item.
    selectOnly(tree(), {user({"Brick (0.800)"}), user({"Inner"})});
    click(p->m_pSendToSceneButton);
    EXPECT_EQ(sent, std::vector<std::wstring>{L"Brick"});
    // Two items and no multiple-send callback: nothing.
    selectOnly(tree(), {user({"Brick (0.800)"}), user({"Liner (0.500)"})});
    // Emptied so that the checks below see sends made from here on. The earlier "Brick" would
    // otherwise hide a wrong one.
    sent.clear();
    doubleClick();
    EXPECT_TRUE(sent.empty());
    // With one, both go at once.
    std::vector<std::wstring> many;
    p->m_sendToSceneMultipleCallback = [&](const std::vector<Material>& items)
    {
        for (const Material& m : items)
            many.push_back(m.m_strName);
    };
    selectOnly(tree(), {user({"Brick (0.800)"}), user({"Liner (0.500)"})});
    click(p->m_pSendToSceneButton);
    EXPECT_EQ(many, (std::vector<std::wstring>{L"Brick", L"Liner"}));
    // Still empty since the clear: with several items the multiple callback is used instead of the
    // single one, not in addition to it.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MaterialPanelTest, AddTakesTheOwnersItemsIntoTheFocusedFolder)
{
    auto* p = panel.panel;
    selectOnly(tree(), {user({"Inner"})});
    click(p->m_pAddButton);
    // The new item is appended after the folder's existing children.
    EXPECT_EQ(childTexts(tree(), user({"Inner"})), (std::vector<wxString>{"ABle (0.500)", "Owned (2.000)"}));

    // Ten items of which the third clashes; the question is cancelled there.
    p->m_getMultipleItemsCallback = [](std::vector<Material>& items)
    {
        // User already holds a Brick with the value 0.8, so the third item brings up the question.
        // The other names are new to the folder.
        for (const wchar_t* name : {L"N1", L"N2", L"Brick", L"N4", L"N5", L"N6", L"N7", L"N8", L"N9", L"N10"})
            items.push_back(material(name, name == std::wstring(L"Brick") ? 0.8 : 0.5));
    };
    const std::size_t before = userTexts().size();
    ci::test::ModalDialogAnswers answers;
    // Queued before the click, because the modal dialog opens and waits inside the click's
    // handling.
    answers.answer(wxID_CANCEL);
    // Liner is an item, so the new items go into the folder that holds it, User.
    selectOnly(tree(), {user({"Liner (0.500)"})});
    click(p->m_pAddButton);
    // Nothing pending means the question really appeared and used up the answer.
    EXPECT_EQ(answers.pending(), 0u);
    const std::vector<wxString> texts = userTexts();
    // Cancelling keeps what was added before the clash: N1 and N2 stay, while Brick and the seven
    // items after it are not added. ASSERT guards the two index reads below.
    ASSERT_EQ(texts.size(), before + 2);
    EXPECT_EQ(texts[before], "N1 (0.500)");
    EXPECT_EQ(texts[before + 1], "N2 (0.500)");
}

TEST_F(MaterialPanelTest, UpdateSubtreesAndAddEveryItem)
{
    auto* p = panel.panel;
    ci::test::ModalDialogAnswers answers;
    // A folder is not updated.
    answers.answer(wxID_OK);
    selectOnly(tree(), {user({"Inner"})});
    click(p->m_pUpdateButton);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Only items can be updated.");
    EXPECT_EQ(childTexts(tree(), user({"Inner"})), std::vector<wxString>{"ABle (0.500)"});
    // An item takes the owner's value.
    selectOnly(tree(), {user({"Liner (0.500)"})});
    click(p->m_pUpdateButton);
    // Liner was User's last child, so back() shows that the update changed both name and value and
    // kept the position.
    EXPECT_EQ(userTexts().back(), "Owned (2.000)");

    // Two presses give two folders of the same name.
    selectOnly(tree(), {user({"Inner"})});
    // Inner is selected before each press, so both folders go into it wherever the first press
    // leaves the selection.
    click(p->m_pAddSubtreeButton);
    selectOnly(tree(), {user({"Inner"})});
    click(p->m_pAddSubtreeButton);
    EXPECT_EQ(childTexts(tree(), user({"Inner"})),
              (std::vector<wxString>{"ABle (0.500)", "Subtree", "Subtree"}));

    // Every item of an empty list adds nothing.
    p->m_getAllItemsCallback = [](std::vector<Material>&) {};
    const std::vector<wxString> before = userTexts();
    selectOnly(tree(), {user({"Brick (0.800)"})});
    click(p->m_pAddAllSubtreeButton);
    EXPECT_EQ(userTexts(), before);
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(MaterialPanelTest, SortToggledTwiceRestoresOrderAndLook)
{
    // The four colours set below all differ, so a check cannot pass because the panel used the
    // wrong one.
    auto layout = boost::make_shared<TorviKastelworksWidgets::TorviGraphicLayout>(false, 1, 1);
    layout->m_backgroundColor = wxColour(20, 30, 40);
    layout->m_foregroundColor = wxColour(220, 220, 220);
    layout->m_labelForegroundColor = wxColour(200, 200, 100);
    layout->m_selectionColor = wxColour(200, 40, 40);
    panel.panel->setGraphicLayout(layout);
    EXPECT_EQ(panel.panel->m_pSearchLabel->GetForegroundColour(), layout->m_labelForegroundColor);
    // Read before the first click, as the order that the second click has to bring back.
    const std::vector<wxString> libraryOrder = userTexts();
    auto* sort = panel.panel->m_pAlphaSortButton;
    click(sort);
    // Sorting goes by character code: upper case comes before lower case and é after both. Folders
    // are mixed in with items, and the node of mask 2 is listed too.
    EXPECT_EQ(userTexts(),
              (std::vector<wxString>{"Brick (0.800)", "Hidden (0.500)", "Inner", "Liner (0.500)",
                                     "Xabc (0.500)", "a (0.500)", "abstract (0.500)", L"école (0.500)"}));
    // The selection colour marks the button while sorting is on; the second click gives it the
    // background colour back.
    EXPECT_EQ(sort->GetBackgroundColour(), layout->m_selectionColor);
    click(sort);
    EXPECT_EQ(userTexts(), libraryOrder);
    EXPECT_EQ(sort->GetBackgroundColour(), layout->m_backgroundColor);
}

TEST_F(MaterialPanelTest, ImportAndExportUseTheModeOfTheFileName)
{
    auto* p = panel.panel;
    ci::test::ModalDialogAnswers answers;
    // The length is passed because the text contains zero bytes and would otherwise end at the
    // first one: 8 bytes and the 22 characters of "serialization::archive" make 30.
    const std::string binaryStart = std::string("\x16\0\0\0\0\0\0\0serialization::archive", 30);
    selectOnly(tree(), {user({"Inner"})});
    const struct
    {
        const char* name;
        // CSV is written for the exact ending ".csv" alone, so "inner.CSV" and "inner" come out as
        // binary archives.
        bool csv;
    } exports[] = {{"inner.csv", true}, {"inner.bin", false}, {"inner.CSV", false}, {"inner", false}};
    for (const auto& e : exports)
    {
        answers.chooseFile(folder.file(e.name));
        click(p->m_pExportButton);
        const std::string bytes = readBytes(folder.file(e.name));
        // compare returns 0 when the file begins with the archive's opening bytes, so a nonzero
        // result means it is not a binary archive.
        EXPECT_EQ(bytes.compare(0, binaryStart.size(), binaryStart) != 0, e.csv) << e.name;
        if (e.csv)
        {
            EXPECT_NE(bytes.find("ABle"), std::string::npos);
        }
    }
    // A cancelled dialog writes nothing.
    answers.answer(wxID_CANCEL);
    click(p->m_pExportButton);
    // ".bip" is offered but cannot be written.
    answers.chooseFile(folder.file("inner.bip"));
    // Answers the error message, the second dialog opened by this click; the first answer goes to
    // the file dialog.
    answers.answer(wxID_OK);
    click(p->m_pExportButton);
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(answers.messages().empty());
    EXPECT_EQ(answers.messages().back(), "Error saving file.");
    EXPECT_EQ(answers.pending(), 0u);

    // A CSV file imported at an item lands as a "Subtree" folder in its folder,
    // a binary archive named ".CSV" as the folder it holds.
    selectOnly(tree(), {user({"Brick (0.800)"})});
    answers.chooseFile(folder.file("inner.csv"));
    click(p->m_pImportButton);
    selectOnly(tree(), {user({"Brick (0.800)"})});
    answers.chooseFile(folder.file("inner.CSV"));
    click(p->m_pImportButton);
    const std::vector<wxString> texts = userTexts();
    ASSERT_GE(texts.size(), 2u);
    // Imports are appended in the order made, so the CSV import is second to last and the archive
    // last. User then holds two folders called Inner, and back() is the new one.
    EXPECT_EQ(texts[texts.size() - 2], "Subtree");
    EXPECT_EQ(texts.back(), "Inner");
    EXPECT_EQ(childTexts(tree(), user({"Subtree"})), std::vector<wxString>{"ABle (0.500)"});
    EXPECT_EQ(answers.pending(), 0u);
}

// An item type without CSV loses that entry from both file dialogs, which this test reads from the
// real dialogs rather than from the filter function.
TEST(TestItemPanelTest, FileDialogsOfferOnlyTheBinaryFormsWithoutCsv)
{
    PanelFrame<TestItem> frame;
    TemporaryFolder folder;
    // The test writes no user.bin beforehand; User still appears in the tree and can be selected
    // below.
    frame.tree().initLibrary(L"Root", {{L"User", wxString(folder.file("user.bin")).ToStdWstring(), false}});
    processEvents();
    selectOnly(frame.tree(), {itemAt(frame.tree(), {"User"})});
    std::vector<wxString> wildcards;
    ci::test::ModalDialogAnswers answers;
    // Queues one answer for each of the two clicks below. The handler runs on the open dialog,
    // records its wildcard and cancels, so no file is read or written.
    for (int i = 0; i < 2; ++i)
        answers.answer(
            [&](wxDialog& dialog)
            {
                // A cast to a reference throws if another kind of dialog opens, so a wrong dialog
                // cannot pass unnoticed.
                auto& files = dynamic_cast<wxFileDialog&>(dialog);
                wildcards.push_back(files.GetWildcard());
                EXPECT_EQ(files.GetMessage(), "Select a file");
                return wxID_CANCEL;
            });
    click(frame.panel->m_pImportButton);
    click(frame.panel->m_pExportButton);
    // The order is that of the clicks: import first, then export.
    EXPECT_EQ(wildcards,
              (std::vector<wxString>{"Binary files (*.bin;*.bip)|*.bin;*.bip",
                                     "Binary files (*.bin)|*.bin|Portable binary files (*.bip)|*.bip"}));
}

} // namespace
} // namespace tree_library_test
