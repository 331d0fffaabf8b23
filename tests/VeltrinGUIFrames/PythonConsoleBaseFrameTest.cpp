/*
 * Checks the script console's base form: its tool bar, panes, status bar and text fields, that the
 * output area refuses typing, and that tool, Enter and close events arrive at their handlers. The
 * fixture switches to the resource folder and installs the marking catalogue before it builds and
 * shows the console, then undoes this in reverse. Handler calls are logged by name in the
 * recording subclass, which the last test compares after each event.
 */
#include "PythonConsoleBaseFrame.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using ci::test::MarkingCatalogue;

class RecordingConsole : public Veltrin::PythonConsoleBaseFrame
{
public:
    RecordingConsole()
        : PythonConsoleBaseFrame(nullptr, wxID_ANY, "Script Console", wxDefaultPosition, defaultSize(),
                                 defaultStyle)
    {
    }

    std::vector<std::string> calls;
    using Base = PythonConsoleBaseFrame;
    using Base::m_commandText;
    using Base::m_consolePanel;
    using Base::m_mgr;
    using Base::m_outputText;
    using Base::m_statusBar;
    using Base::m_toolBar;

// Defines an override that logs its own name and then runs the base handler. The # operator turns
// the argument into a string, so VELTRIN_RECORD(OnClose, wxCloseEvent) logs "OnClose" and calls
// Base::OnClose(event).
#define VELTRIN_RECORD(Handler, Event)                                                                       \
    void Handler(Event& event) override                                                                      \
    {                                                                                                        \
        calls.push_back(#Handler);                                                                           \
        Base::Handler(event);                                                                                \
    }
    VELTRIN_RECORD(OnClose, wxCloseEvent)
    VELTRIN_RECORD(OnRunScript, wxCommandEvent)
    VELTRIN_RECORD(OnStopScript, wxCommandEvent)
    VELTRIN_RECORD(OnCommandTextEnter, wxCommandEvent)
#undef VELTRIN_RECORD
};

class PythonConsoleBaseFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        // Icon paths such as Icons/ScriptRun.png are relative, so the folder has to change before
        // anything loads them. If this assertion fails, SetUp returns at once and the test body is
        // skipped, but TearDown still runs; it copes with a null console and an empty catalogue
        // pointer.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        m_catalogue = std::make_unique<MarkingCatalogue>(std::vector<wxString>{"Run script", "Stop script"});
        console = new RecordingConsole;
        console->Show();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        if (console)
            console->Destroy();
        // The queued deletion is carried out here, before the catalogue and the working folder are
        // taken away.
        ci::test::processPendingEvents();
        m_catalogue.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    wxWeakRef<RecordingConsole> console;

private:
    wxString m_savedFolder;
    std::unique_ptr<MarkingCatalogue> m_catalogue;
};

TEST_F(PythonConsoleBaseFrameTest, ToolsPanesAndFields)
{
    wxAuiToolBar* bar = console->m_toolBar;
    EXPECT_TRUE(bar->HasFlag(wxAUI_TB_HORZ_TEXT));
    ASSERT_EQ(bar->GetToolCount(), 2);
    // The labels are the untranslated keys; the loop marks them before comparing. The order is the
    // order of the tools on the bar.
    const struct
    {
        int id;
        const char* label;
        const char* file;
    } tools[] = {{10060, "Run script", "Icons/ScriptRun.png"},
                 {10061, "Stop script", "Icons/ScriptStop.png"}};
    for (int i = 0; i < 2; ++i)
    {
        const wxAuiToolBarItem* tool = bar->FindToolByIndex(i);
        EXPECT_EQ(tool->GetId(), tools[i].id);
        EXPECT_EQ(tool->GetLabel(), MarkingCatalogue::marked(tools[i].label));
        EXPECT_TRUE(tool->GetShortHelp().empty());
        EXPECT_TRUE(tool->GetLongHelp().empty());
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
        EXPECT_TRUE(bar->GetToolEnabled(tools[i].id));
        wxImage file;
        ASSERT_TRUE(file.LoadFile(tools[i].file, wxBITMAP_TYPE_PNG));
        // Compares dimensions only, so an icon with other pixels but the same size would pass.
        EXPECT_EQ(tool->GetBitmapFor(bar).GetSize(), file.GetSize());
    }

    const wxAuiPaneInfoArray& panes = console->m_mgr.GetAllPanes();
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(console->m_mgr.GetFlags(), static_cast<unsigned>(wxAUI_MGR_DEFAULT));
    EXPECT_EQ(panes[0].window, bar);
    EXPECT_EQ(panes[0].dock_direction, wxAUI_DOCK_TOP);
    EXPECT_FALSE(panes[0].HasCaption());
    EXPECT_TRUE(panes[0].HasPinButton());
    EXPECT_FALSE(panes[0].HasBorder());
    EXPECT_TRUE(panes[0].IsDocked());
    EXPECT_TRUE(panes[0].IsResizable());
    EXPECT_EQ(panes[1].window, console->m_consolePanel);
    EXPECT_EQ(panes[1].dock_direction, wxAUI_DOCK_CENTER);

    ASSERT_EQ(console->GetStatusBar(), console->m_statusBar);
    EXPECT_EQ(console->m_statusBar->GetFieldsCount(), 1);
    EXPECT_TRUE(console->m_statusBar->HasFlag(wxSTB_SIZEGRIP));
    EXPECT_TRUE(console->m_statusBar->GetStatusText().empty());

    // Both fields are expected in plain black on white, whatever colours the system theme uses.
    for (wxTextCtrl* field : {console->m_outputText, console->m_commandText})
    {
        EXPECT_TRUE(field->IsEmpty());
        EXPECT_EQ(field->GetForegroundColour(), wxColour(0, 0, 0));
        EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 255, 255));
    }
    EXPECT_TRUE(console->m_outputText->IsMultiLine());
    EXPECT_TRUE(console->m_commandText->IsSingleLine());
    EXPECT_TRUE(console->m_commandText->HasFlag(wxTE_PROCESS_ENTER));
}

TEST_F(PythonConsoleBaseFrameTest, TheOutputAreaCannotBeTypedInto)
{
    EXPECT_FALSE(console->m_outputText->IsEditable());
    // Simulated keys go to whichever window has the focus. The console is therefore raised, the
    // field focused and the events processed before typing, or the empty field would prove
    // nothing.
    console->Raise();
    console->m_outputText->SetFocus();
    ci::test::processPendingEvents();
    wxUIActionSimulator typing;
    typing.Text("abc");
    ci::test::processPendingEvents();
    EXPECT_TRUE(console->m_outputText->IsEmpty());
}

TEST_F(PythonConsoleBaseFrameTest, EveryConnectionReachesItsHandler)
{
    for (const auto& [id, handler] :
         {std::make_pair(10060, "OnRunScript"), std::make_pair(10061, "OnStopScript")})
    {
        console->calls.clear();
        wxCommandEvent tool(wxEVT_TOOL, id);
        tool.SetEventObject(console->m_toolBar);
        // ProcessEvent runs the handlers before it returns, so the log can be read without
        // processing pending events.
        console->m_toolBar->GetEventHandler()->ProcessEvent(tool);
        EXPECT_EQ(console->calls, std::vector<std::string>{handler});
        // The base handler must skip the event, which leaves it free for further handlers.
        EXPECT_TRUE(tool.GetSkipped());
    }

    // Enter in the command line, typed as a user would.
    console->calls.clear();
    console->Raise();
    console->m_commandText->SetFocus();
    ci::test::processPendingEvents();
    wxUIActionSimulator typing;
    typing.Text("x");
    // Return in a single-line field raises the Enter event only because the field has
    // wxTE_PROCESS_ENTER, which the first test checks.
    typing.Char(WXK_RETURN);
    ci::test::processPendingEvents();
    EXPECT_EQ(console->calls, std::vector<std::string>{"OnCommandTextEnter"});

    // An unhandled close request destroys the console.
    console->calls.clear();
    // The plain pointer reads the log while the frame is still alive; after the pending events
    // only the weak reference may be used, and it must have become null.
    RecordingConsole* raw = console;
    raw->Close();
    EXPECT_EQ(raw->calls, std::vector<std::string>{"OnClose"});
    ci::test::processPendingEvents();
    EXPECT_FALSE(console);
}

} // namespace
