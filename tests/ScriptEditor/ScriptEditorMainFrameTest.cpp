#include "ScriptEditorMainFrame.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "SourcePage.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/fdrepdlg.h>
#include <wx/filefn.h>
#include <wx/srchctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using ScriptEditor::ScriptEditorMainFrame;

template <class T> T* findDescendant(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = findDescendant<T>(child))
            return found;
    }
    return nullptr;
}

// The open find dialog of `parent` with `title`, or null.
wxFindReplaceDialog* openDialog(wxWindow* parent, const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window);
        if (dialog && dialog->GetParent() == parent && dialog->GetTitle() == title &&
            !dialog->IsBeingDeleted())
            return dialog;
    }
    return nullptr;
}

class ScriptEditorMainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = new ScriptEditorMainFrame(
            nullptr, [this](wxCommandEvent&) { ++runs; }, wxString(folder.path().string()));
        editor->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        editor->Destroy();
        ci::test::processPendingEvents();
    }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(editor);
        editor->ProcessWindowEvent(event);
    }
    void dialogEvent(wxEventType type, int flags, const wxString& find, const wxString& replace = "")
    {
        wxFindDialogEvent event(type, editor->GetId());
        event.SetEventObject(editor);
        event.SetFlags(flags);
        event.SetFindString(find);
        event.SetReplaceString(replace);
        editor->ProcessWindowEvent(event);
    }
    wxAuiNotebook& notebook() { return *findDescendant<wxAuiNotebook>(editor); }
    std::wstring source(const std::string& key)
    {
        std::wstring text = L"<no page>";
        editor->getSource(key, text);
        return text;
    }
    void twoTabs(const std::wstring& simulation = L"sim", const std::wstring& results = L"res")
    {
        editor->addTab("simulation.py", L"", L"");
        editor->setSource("simulation.py", simulation);
        editor->addTab("results.py", L"", L"");
        editor->setSource("results.py", results);
    }
    std::pair<long, long> selection()
    {
        long start = 0;
        long end = 0;
        editor->getCurrentTextCtrl()->GetSelection(&start, &end);
        return {start, end};
    }

    ci::test::ScratchFolder folder;
    ScriptEditorMainFrame* editor = nullptr;
    int runs = 0;
};

TEST_F(ScriptEditorMainFrameTest, TabsAreFoundAndFilledByKey)
{
    EXPECT_EQ(notebook().GetPageCount(), 0u);
    EXPECT_EQ(editor->getCurrentTextCtrl(), nullptr);
    EXPECT_EQ(editor->findPageWithSourceName("simulation.py"), -1);

    editor->addTab("simulation.py", L"ignored caption", L"a = 1");
    editor->addTab("results.py", L"", L"");
    ASSERT_EQ(notebook().GetPageCount(), 2u);
    EXPECT_EQ(notebook().GetPageText(0), "simulation.py");
    EXPECT_EQ(notebook().GetPageText(1), "results.py");
    EXPECT_EQ(notebook().GetSelection(), 1);
    EXPECT_EQ(editor->findPageWithSourceName("simulation.py"), 0);
    EXPECT_EQ(editor->findPageWithSourceName("results.py"), 1);
    EXPECT_EQ(editor->findPageWithSourceName("Results.py"), -1);
    EXPECT_EQ(editor->findPageWithSourceName("results.py "), -1);
    EXPECT_EQ(source("simulation.py"), L"a = 1");
    EXPECT_EQ(editor->getCurrentTextCtrl(),
              static_cast<ScriptEditor::SourcePage*>(notebook().GetPage(1))->m_textCtrl);

    editor->setSource("results.py", L"print('\u00e9')");
    EXPECT_EQ(source("results.py"), L"print('\u00e9')");

    // A key without a tab: the caller's string stays, nothing changes.
    EXPECT_EQ(source("missing.py"), L"<no page>");
    editor->setSource("missing.py", L"lost");
    EXPECT_EQ(source("simulation.py"), L"a = 1");
    EXPECT_EQ(source("results.py"), L"print('\u00e9')");

    editor->deleteAllTabs();
    EXPECT_EQ(notebook().GetPageCount(), 0u);
    EXPECT_EQ(editor->findPageWithSourceName("simulation.py"), -1);
    EXPECT_EQ(editor->getCurrentTextCtrl(), nullptr);
}

TEST_F(ScriptEditorMainFrameTest, UndoAfterSetSourceBringsThePreviousTextBack)
{
    twoTabs(L"first", L"res");
    editor->setSource("simulation.py", L"second");
    notebook().SetSelection(0);
    command(wxID_UNDO);
    EXPECT_EQ(source("simulation.py"), L"first");
    command(wxID_REDO);
    EXPECT_EQ(source("simulation.py"), L"second");
}

TEST_F(ScriptEditorMainFrameTest, HidingAndShowingKeepsTextsUndoAndOutput)
{
    twoTabs(L"first", L"res");
    editor->setSource("simulation.py", L"second");
    editor->m_outputTextCtrl->SetValue("Traceback (most recent call last):\n");
    EXPECT_TRUE(editor->Close()); // the close event is consumed: hidden, not destroyed
    ci::test::processPendingEvents();
    EXPECT_FALSE(editor->IsShown());
    EXPECT_FALSE(editor->IsBeingDeleted());
    editor->Show();
    command(wxID_EXIT);
    EXPECT_FALSE(editor->IsShown());
    editor->Show();
    ci::test::processPendingEvents();

    EXPECT_EQ(source("results.py"), L"res");
    EXPECT_EQ(editor->m_outputTextCtrl->GetValue(), "Traceback (most recent call last):\n");
    notebook().SetSelection(0);
    command(wxID_UNDO);
    EXPECT_EQ(source("simulation.py"), L"first");
}

TEST_F(ScriptEditorMainFrameTest, TracebackRowsJumpToTheNamedLine)
{
    std::wstring lines;
    for (int i = 1; i <= 20; ++i)
        lines += L"line" + std::to_wstring(i) + L"\n";
    struct Case
    {
        const char* row;
        bool jumps;
        int selectedTab;
        int caretLine;
    };
    const std::vector<Case> cases = {
        {"  File \"results.py\", line 12, in <module>", true, 1, 11},
        {"  File \"simulation.py\", line 3", true, 0, 2},
        {"  File \"results.py\", line 500, in f", true, 1, 20}, // beyond the end: the last line
        {"  File \"other.py\", line 12, in <module>", false, 0, 0},
        {"  File results.py, line 12, in <module>", false, 0, 0},
        {"  File \"results.py\" 12, in <module>", false, 0, 0},
        {"  File \"results.py\", line 99999999999999999999, in f", false, 0, 0},
        {"Traceback (most recent call last):", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        editor->deleteAllTabs();
        twoTabs(lines, lines);
        notebook().SetSelection(0);
        editor->getCurrentTextCtrl()->GotoLine(0);
        EXPECT_EQ(editor->jumpToTracebackRow(c.row), c.jumps) << c.row;
        EXPECT_EQ(notebook().GetSelection(), c.selectedTab) << c.row;
        EXPECT_EQ(editor->getCurrentTextCtrl()->GetCurrentLine(), c.caretLine) << c.row;
        if (!c.jumps)
        {
            EXPECT_EQ(source("simulation.py"), lines);
            EXPECT_EQ(source("results.py"), lines);
        }
    }
}

TEST_F(ScriptEditorMainFrameTest, DoubleClickOnAnOutputRowJumps)
{
    twoTabs(L"a\nb\nc\nd\n", L"a\nb\nc\nd\n");
    notebook().SetSelection(1);
    editor->m_outputTextCtrl->SetValue(
        "Traceback (most recent call last):\n  File \"simulation.py\", line 3, in <module>\nNameError\n");
    ci::test::processPendingEvents();
    wxTextCtrl& output = *editor->m_outputTextCtrl;
    const auto doubleClick = [&output](const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(&output);
        event.SetPosition(at);
        output.GetEventHandler()->ProcessEvent(event);
    };
    // On the first row, which names no script: nothing.
    doubleClick(output.PositionToCoords(output.XYToPosition(4, 0)));
    EXPECT_EQ(notebook().GetSelection(), 1);
    doubleClick(output.PositionToCoords(output.XYToPosition(4, 1)));
    EXPECT_EQ(notebook().GetSelection(), 0);
    EXPECT_EQ(editor->getCurrentTextCtrl()->GetCurrentLine(), 2);
}

TEST_F(ScriptEditorMainFrameTest, EnterInTheSearchBoxSearchesForwardWithoutWrapping)
{
    twoTabs(L"x", L"abc ABC abc");
    auto* search = findDescendant<wxSearchCtrl>(editor);
    ASSERT_NE(search, nullptr);
    search->SetValue("abc");
    const auto enter = [search]
    {
        wxCommandEvent event(wxEVT_SEARCH, search->GetId());
        event.SetEventObject(search);
        event.SetString(search->GetValue());
        search->GetEventHandler()->ProcessEvent(event);
    };
    wxStyledTextCtrl& ctrl = *editor->getCurrentTextCtrl();
    ctrl.SetEmptySelection(1); // inside the first match: the next one is found
    enter();
    EXPECT_EQ(selection(), std::make_pair(4L, 7L)); // any case
    enter();
    EXPECT_EQ(selection(), std::make_pair(8L, 11L));
    enter(); // after the last match: no wrap, the caret stays at the collapsed selection
    EXPECT_EQ(selection(), std::make_pair(11L, 11L));
}

TEST_F(ScriptEditorMainFrameTest, FindNextHonoursDirectionWholeWordAndCase)
{
    twoTabs(L"x", L"abc abcd ABC abc");
    wxStyledTextCtrl& ctrl = *editor->getCurrentTextCtrl();
    struct Step
    {
        int flags;
        std::pair<long, long> expected;
    };
    ctrl.SetEmptySelection(0);
    const std::vector<Step> down = {
        {wxFR_DOWN, {0, 3}},
        {wxFR_DOWN, {4, 7}},
        {wxFR_DOWN | wxFR_MATCHCASE, {13, 16}},
        {wxFR_DOWN, {16, 16}}, // nothing after it: the selection stays collapsed
    };
    for (const Step& s : down)
    {
        dialogEvent(wxEVT_FIND_NEXT, s.flags, "abc");
        EXPECT_EQ(selection(), s.expected) << s.flags;
    }
    ctrl.SetEmptySelection(0);
    dialogEvent(wxEVT_FIND, wxFR_DOWN | wxFR_WHOLEWORD, "abc");
    EXPECT_EQ(selection(), std::make_pair(0L, 3L));
    dialogEvent(wxEVT_FIND_NEXT, wxFR_DOWN | wxFR_WHOLEWORD, "abc");
    EXPECT_EQ(selection(), std::make_pair(9L, 12L));

    ctrl.SetEmptySelection(16);
    const std::vector<Step> up = {
        {0, {13, 16}},
        {0, {9, 12}},
        {wxFR_MATCHCASE, {4, 7}},
        {wxFR_MATCHCASE | wxFR_WHOLEWORD, {0, 3}},
    };
    for (const Step& s : up)
    {
        dialogEvent(wxEVT_FIND_NEXT, s.flags, "abc");
        EXPECT_EQ(selection(), s.expected) << s.flags;
    }
}

TEST_F(ScriptEditorMainFrameTest, ReplaceAtTheSelectionAndReplaceAll)
{
    twoTabs(L"x", L"ABC abc abc");
    wxStyledTextCtrl& ctrl = *editor->getCurrentTextCtrl();

    ctrl.SetSelection(4, 7);
    dialogEvent(wxEVT_FIND_REPLACE, wxFR_DOWN, "abc", "Q");
    EXPECT_EQ(source("results.py"), L"ABC Q abc");
    EXPECT_EQ(selection(), std::make_pair(4L, 4L)) << "no search follows";
    ctrl.SetEmptySelection(0);
    dialogEvent(wxEVT_FIND_REPLACE, wxFR_DOWN, "abc", ">");
    EXPECT_EQ(source("results.py"), L">ABC Q abc") << "inserted at the caret";

    struct Case
    {
        std::wstring text;
        std::pair<int, int> selection;
        int flags;
        wxString search, replacement;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {L"ABC abc", {0, 0}, 0, "abc", "x", L"ABC x"},
        {L"ABC abc", {0, 0}, wxFR_MATCHCASE | wxFR_WHOLEWORD, "abc", "x", L"ABC x"},
        {L"abc abcd abc", {0, 0}, wxFR_WHOLEWORD, "abc", "x", L"x xd x"},
        {L"abc abc abc", {4, 11}, 0, "abc", "x", L"abc x x"},
        {L"abc abc abc", {3, 5}, 0, "abc", "x", L"abc abc abc"}, // no whole occurrence inside
        {L"\u00e9abc\u4e2d", {0, 0}, 0, "abc", L"\u00df", L"\u00e9\u00df\u4e2d"},
        {L"abc", {0, 0}, 0, "", "x", L"abc"},
    };
    for (const Case& c : cases)
    {
        editor->setSource("results.py", c.text);
        ctrl.SetSelection(c.selection.first, c.selection.second);
        dialogEvent(wxEVT_FIND_REPLACE_ALL, c.flags, c.search, c.replacement);
        EXPECT_EQ(source("results.py"), c.expected) << c.search << " in " << wxString(c.text);
    }

    // Replace all on the whole text is one step of the undo history.
    editor->setSource("results.py", L"a a a");
    ctrl.SetEmptySelection(0);
    dialogEvent(wxEVT_FIND_REPLACE_ALL, 0, "a", "b");
    EXPECT_EQ(source("results.py"), L"b b b");
    command(wxID_UNDO);
    EXPECT_EQ(source("results.py"), L"a a a");
}

TEST_F(ScriptEditorMainFrameTest, SearchAndReplaceToggleTheirDialogsWhichShareTheSearchText)
{
    twoTabs(L"x", L"one abc two");
    command(ScriptEditor::ID_SEARCH);
    wxFindReplaceDialog* find = openDialog(editor, "Find dialog");
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->IsShown());
    EXPECT_FALSE(find->HasFlag(wxFR_REPLACEDIALOG));

    // Typing a text and pressing Find searches the current tab.
    auto* findText = findDescendant<wxTextCtrl>(find);
    ASSERT_NE(findText, nullptr);
    findText->SetValue("abc");
    editor->getCurrentTextCtrl()->SetEmptySelection(11); // the dialog starts searching upwards
    wxCommandEvent press(wxEVT_BUTTON, wxID_FIND);
    press.SetEventObject(find);
    find->ProcessWindowEvent(press);
    EXPECT_EQ(selection(), std::make_pair(4L, 7L));

    command(ScriptEditor::ID_REPLACE);
    wxFindReplaceDialog* replace = openDialog(editor, "Find and replace dialog");
    ASSERT_NE(replace, nullptr);
    EXPECT_NE(openDialog(editor, "Find dialog"), nullptr) << "both can be open together";
    auto* replaceText = findDescendant<wxTextCtrl>(replace);
    ASSERT_NE(replaceText, nullptr);
    EXPECT_EQ(replaceText->GetValue(), "abc");

    command(ScriptEditor::ID_SEARCH);
    command(ScriptEditor::ID_REPLACE);
    ci::test::processPendingEvents();
    EXPECT_EQ(openDialog(editor, "Find dialog"), nullptr);
    EXPECT_EQ(openDialog(editor, "Find and replace dialog"), nullptr);

    // Closed by its own button, the dialog opens again with the next command.
    command(ScriptEditor::ID_SEARCH);
    find = openDialog(editor, "Find dialog");
    ASSERT_NE(find, nullptr);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(find);
    find->ProcessWindowEvent(cancel);
    ci::test::processPendingEvents();
    EXPECT_EQ(openDialog(editor, "Find dialog"), nullptr);
    command(ScriptEditor::ID_SEARCH);
    EXPECT_NE(openDialog(editor, "Find dialog"), nullptr);
}

TEST_F(ScriptEditorMainFrameTest, EditCommandsWithoutATabDoNothing)
{
    for (int id : std::vector<int>{wxID_UNDO, wxID_REDO, wxID_COPY, wxID_CUT, wxID_PASTE,
                                   ScriptEditor::ID_IMPORT, ScriptEditor::ID_EXPORT})
        command(id);
    dialogEvent(wxEVT_FIND_NEXT, wxFR_DOWN, "a");
    dialogEvent(wxEVT_FIND_REPLACE_ALL, 0, "a", "b");
    EXPECT_TRUE(editor->jumpToTracebackRow("  File \"results.py\", line 1") == false);
    EXPECT_EQ(notebook().GetPageCount(), 0u);
}

TEST_F(ScriptEditorMainFrameTest, CutCopyPasteWorkOnTheCurrentTab)
{
    twoTabs(L"x", L"hello world");
    wxStyledTextCtrl& ctrl = *editor->getCurrentTextCtrl();
    ctrl.SetSelection(0, 6);
    command(wxID_CUT);
    EXPECT_EQ(source("results.py"), L"world");
    ctrl.SetEmptySelection(5);
    command(wxID_PASTE);
    if (source("results.py") == L"world") // no clipboard owner under this display
        GTEST_SKIP() << "the display has no working clipboard";
    EXPECT_EQ(source("results.py"), L"worldhello ");
}

TEST_F(ScriptEditorMainFrameTest, RunCallsTheRunAction)
{
    command(ScriptEditor::ID_RUN_SCRIPT);
    EXPECT_EQ(runs, 1);
    auto* withoutAction = new ScriptEditorMainFrame(nullptr, {}, "");
    wxCommandEvent event(wxEVT_MENU, ScriptEditor::ID_RUN_SCRIPT);
    withoutAction->ProcessWindowEvent(event); // nothing to call, nothing happens
    withoutAction->Destroy();
    EXPECT_EQ(runs, 1);
}

class DefaultScriptsTest : public ScriptEditorMainFrameTest
{
protected:
    void writeDefaults()
    {
        std::filesystem::create_directory(folder / "ScriptEditor");
        ci::test::writeFileBytes(folder / "ScriptEditor" / "dynamicSimulation.py", "sim = '\xC3\xA9'\n");
        ci::test::writeFileBytes(folder / "ScriptEditor" / "results.py", "res = 2\n");
    }
};

TEST_F(DefaultScriptsTest, YesImportsBothDefaultsNoLeavesTheTabs)
{
    writeDefaults();
    twoTabs(L"mine", L"mine too");
    {
        ci::test::ModalDialogAnswers answers;
        answers.answer(wxID_NO);
        command(ScriptEditor::ID_LOAD_DEFAULT_SCRIPTS);
        ASSERT_EQ(answers.messages().size(), 1u);
        EXPECT_EQ(answers.messages()[0],
                  "Do you want to replace current scripts with default ones? This operation is undoable.");
        EXPECT_EQ(answers.titles()[0], "Attention");
    }
    EXPECT_EQ(source("simulation.py"), L"mine");
    EXPECT_EQ(source("results.py"), L"mine too");
    {
        ci::test::ModalDialogAnswers answers;
        answers.answer(wxID_YES);
        command(ScriptEditor::ID_LOAD_DEFAULT_SCRIPTS);
    }
    EXPECT_EQ(source("simulation.py"), L"sim = '\u00e9'\n");
    EXPECT_EQ(source("results.py"), L"res = 2\n");
    // The default scripts can be undone.
    notebook().SetSelection(1);
    command(wxID_UNDO);
    EXPECT_EQ(source("results.py"), L"mine too");
}

TEST_F(DefaultScriptsTest, OnlyExistingTabsAndReadableFilesAreReplaced)
{
    std::filesystem::create_directory(folder / "ScriptEditor");
    ci::test::writeFileBytes(folder / "ScriptEditor" / "dynamicSimulation.py", "sim = 1\n");
    // results.py is missing
    editor->addTab("simulation.py", L"", L"mine");
    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_YES);
    command(ScriptEditor::ID_LOAD_DEFAULT_SCRIPTS);
    EXPECT_EQ(source("simulation.py"), L"sim = 1\n");
    EXPECT_EQ(notebook().GetPageCount(), 1u);
}

TEST_F(ScriptEditorMainFrameTest, ImportAndExportThroughTheFileDialogs)
{
    twoTabs(L"x", L"# Temp\u00e9rature \u2103\nprint('\u4e2d')\n");
    const std::string utf8 = "# Temp\xC3\xA9rature \xE2\x84\x83\nprint('\xE4\xB8\xAD')\n";
    const wxString exported((folder / "out.py").string());
    {
        ci::test::ModalDialogAnswers answers;
        answers.chooseFile(exported);
        command(ScriptEditor::ID_EXPORT);
        EXPECT_EQ(answers.messages().at(0), "Select a file");
    }
    EXPECT_EQ(ci::test::readFileBytes(folder / "out.py"), utf8);

    notebook().SetSelection(0);
    {
        ci::test::ModalDialogAnswers answers;
        answers.chooseFile(exported);
        command(ScriptEditor::ID_IMPORT);
    }
    EXPECT_EQ(source("simulation.py"), source("results.py"));

    // Cancelled dialogs change nothing.
    {
        ci::test::ModalDialogAnswers answers;
        answers.answer(wxID_CANCEL);
        answers.answer(wxID_CANCEL);
        editor->setSource("simulation.py", L"kept");
        command(ScriptEditor::ID_IMPORT);
        command(ScriptEditor::ID_EXPORT);
    }
    EXPECT_EQ(source("simulation.py"), L"kept");
    EXPECT_EQ(ci::test::readFileBytes(folder / "out.py"), utf8);
}

TEST_F(ScriptEditorMainFrameTest, FailedImportOrExportLeavesTabAndFile)
{
    twoTabs(L"sim", L"good = True\n");
    ci::test::writeFileBytes(folder / "latin1.py", "# Temp\xE9rature\n");
    auto& page = *static_cast<ScriptEditor::SourcePage*>(notebook().GetPage(1));
    for (const char* name : {"missing.py", "latin1.py"})
    {
        EXPECT_FALSE(
            editor->importScript(std::wstring(wxString((folder / name).string()).ToStdWstring()), page))
            << name;
        EXPECT_EQ(source("results.py"), L"good = True\n") << name;
    }

    std::filesystem::create_directory(folder / "taken.py");
    EXPECT_FALSE(editor->exportScript(wxString((folder / "taken.py").string()).ToStdWstring(), page));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.py"));
    EXPECT_EQ(source("results.py"), L"good = True\n");
}

TEST_F(ScriptEditorMainFrameTest, WindowCarriesItsTitleMenusAndFlatGreyTools)
{
    EXPECT_EQ(editor->GetTitle(), "Script Editor");
    EXPECT_TRUE(editor->HasFlag(wxFRAME_NO_TASKBAR));
    wxMenuBar* menus = editor->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    ASSERT_EQ(menus->GetMenuCount(), 4u);
    EXPECT_EQ(menus->GetMenuLabelText(0), "File");
    EXPECT_EQ(menus->GetMenuLabelText(3), "Help");
    struct Item
    {
        int id;
        const char* label;
    };
    for (const Item& item : std::vector<Item>{{1000, "Import"},
                                              {1001, "Export"},
                                              {1002, "Load default scripts"},
                                              {wxID_EXIT, "Exit"},
                                              {wxID_UNDO, "Undo"},
                                              {wxID_REDO, "Redo"},
                                              {wxID_COPY, "Copy"},
                                              {wxID_CUT, "Cut"},
                                              {wxID_PASTE, "Paste"},
                                              {1003, "Search"},
                                              {1004, "Replace"},
                                              {1005, "Run Script"}})
    {
        ASSERT_NE(menus->FindItem(item.id), nullptr) << item.label;
        EXPECT_EQ(menus->FindItem(item.id)->GetItemLabelText(), item.label);
    }

    auto* toolBar = findDescendant<wxAuiToolBar>(editor);
    ASSERT_NE(toolBar, nullptr);
    std::vector<int> ids;
    for (size_t i = 0; i < toolBar->GetToolCount(); ++i)
        ids.push_back(toolBar->FindToolByIndex(static_cast<int>(i))->GetId());
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids[0], 1000);
    EXPECT_EQ(ids[1], 1001);
    EXPECT_EQ(ids[3], 1005);
    EXPECT_EQ(ids[5], wxID_UNDO);
    EXPECT_EQ(ids[6], wxID_REDO);
    EXPECT_EQ(toolBar->FindTool(wxID_UNDO)->GetShortHelp(), "Undo");
    EXPECT_EQ(toolBar->FindTool(1000)->GetShortHelp(), "");
    EXPECT_NE(dynamic_cast<wxSearchCtrl*>(toolBar->FindToolByIndex(8)->GetWindow()), nullptr);
    for (int id : {1000, 1001, 1005, int(wxID_UNDO), int(wxID_REDO)})
    {
        const wxImage image = toolBar->FindTool(id)->GetBitmapFor(toolBar).ConvertToImage();
        ASSERT_TRUE(image.IsOk()) << id;
        int opaque = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!image.HasAlpha() || image.GetAlpha(x, y) > 0)
                {
                    ++opaque;
                    ASSERT_EQ(image.GetRed(x, y), 100) << id;
                    ASSERT_EQ(image.GetGreen(x, y), 100) << id;
                    ASSERT_EQ(image.GetBlue(x, y), 100) << id;
                }
        EXPECT_GT(opaque, 0) << id;
        const wxImage disabled = toolBar->FindTool(id)->GetDisabledBitmapFor(toolBar).ConvertToImage();
        ASSERT_TRUE(disabled.IsOk()) << id;
        EXPECT_EQ(disabled.GetRed(disabled.GetWidth() / 2, disabled.GetHeight() / 2), 177) << id;
    }
}

// The pictures drawn for the editor load from the resource folder, which is the
// working directory of the program.
TEST(ScriptEditorResourcesTest, IconAndToolPicturesLoadFromTheResourceFolder)
{
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    for (const char* name :
         {"Icons/ScriptEditorImport.png", "Icons/ScriptEditorExport.png", "Icons/ScriptEditorRun.png",
          "Icons/ScriptEditorUndo.png", "Icons/ScriptEditorRedo.png"})
    {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(name, wxBITMAP_TYPE_ANY)) << name;
        EXPECT_TRUE(image.HasAlpha()) << name;
    }
    auto* editor = new ScriptEditorMainFrame(nullptr, {}, VELTRIN_RESOURCE_DIR);
    EXPECT_EQ(editor->GetIcons().GetIconCount(), 3u); // 16, 32 and 48 pixels
    auto* toolBar = findDescendant<wxAuiToolBar>(editor);
    const wxImage run =
        toolBar->FindTool(ScriptEditor::ID_RUN_SCRIPT)->GetBitmapFor(toolBar).ConvertToImage();
    EXPECT_EQ(run.GetSize(), wxSize(24, 24));
    EXPECT_TRUE(run.HasAlpha());
    editor->Destroy();
    wxSetWorkingDirectory(previous);
}

} // namespace

namespace script_editor_parent_test
{

// The editor is a child window of the main window, whose menu ids overlap its own (1000 to 1005
// are New to Save compact there): none of the editor's commands may travel on to its parent.
TEST(ScriptEditorParentTest, TheEditorsCommandsStayInTheEditor)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    std::vector<int> reached;
    parent->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { reached.push_back(event.GetId()); });
    int runs = 0;
    ci::test::ScratchFolder folder;
    auto* editor = new ScriptEditor::ScriptEditorMainFrame(
        parent, [&](wxCommandEvent& event) { ++runs; event.Skip(); }, wxString(folder.path().string()));
    editor->Show();
    ci::test::processPendingEvents();
    for (const int id : {ScriptEditor::ID_SEARCH, ScriptEditor::ID_RUN_SCRIPT})
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(editor);
        editor->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reached.empty());
    editor->Destroy();
    parent->Destroy();
    ci::test::processPendingEvents();
}

} // namespace script_editor_parent_test
