// The real application object through OnRun: the main window of the run and
// its event loop, driven from inside that loop; open requests of the desktop
// before and after the window, the About item, the device information of the
// canvas and the exit code. Each test runs in a process of its own.

#include "ApplicationTestSupport.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "VeltrinApp.h"
#include "WindowDriving.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/stattext.h>

namespace veltrin_app_test
{
namespace
{

// A new project's file (one empty section) written by the project document itself.
void writeProjectFile(const Veltrin::VeltrinApp& app, const std::filesystem::path& path)
{
    Veltrin::ProjectData document(app.m_climaticCountries, Veltrin::Settings(), Veltrin::ProjectDataSettings());
    document.clear(true, false, std::string());
    ASSERT_TRUE(document.save(path.wstring(), 0));
}

void closeAsTheWindowManagerDoes(Veltrin::VeltrinApp& app)
{
    ci::test::requestClose(*app.m_mainFrame);
}

struct OpenCase
{
    const char* name;
    bool commandLineFile;
    int requestedFiles;
    // Which file the window shows in the end: 'A' the requested one, 'B' the
    // command line's, '-' none.
    char expected;
};

class VeltrinAppOpenRequestTest : public ::testing::TestWithParam<OpenCase>
{
};

TEST_P(VeltrinAppOpenRequestTest, OpenRequestsBeforeAndAfterTheWindow)
{
    if (!inOwnProcess())
        return;
    const OpenCase& c = GetParam();
    ScratchUser user;
    const auto requested = user.home() / "requested.plq";
    const auto other = user.home() / "other.plq";
    const auto commandLine = user.home() / "started.plq";
    ci::test::ModalDialogAnswers dialogs;
    // Without a file for the start-up load the template chooser comes; it is answered.
    const bool chooser = c.requestedFiles == 2 && !c.commandLineFile;
    if (chooser)
        leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication(
        c.commandLineFile ? std::vector<std::string>{commandLine.string()} : std::vector<std::string>{});
    ASSERT_NE(app, nullptr);
    writeProjectFile(*app, requested);
    writeProjectFile(*app, other);
    writeProjectFile(*app, commandLine);
    wxArrayString files;
    files.Add(requested.string());
    if (c.requestedFiles == 2)
        files.Add(other.string());
    const auto request = [&files, app]
    {
        if (files.size() == 1)
            app->MacOpenFile(files[0]);
        else
            app->MacOpenFiles(files);
    };
    // Before the window: kept for the start-up load unless a file is pending.
    request();
    wxString shown;
    const int result = runApplication(*app,
                                      [&](Veltrin::VeltrinApp& running)
                                      {
                                          Veltrin::MainFrame& frame = *running.mainFrame();
                                          Veltrin::test::settleTasks(frame);
                                          // After the window: loaded at once, unless a file was given before.
                                          request();
                                          Veltrin::test::settleTasks(frame);
                                          shown = frame.getProjectFile();
                                          closeAsTheWindowManagerDoes(running);
                                      });
    EXPECT_EQ(result, 0);
    const wxString expected = c.expected == 'A'   ? wxString(requested.string())
                              : c.expected == 'B' ? wxString(commandLine.string())
                                                  : wxString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dialogs.titles().size(), chooser ? 2u : 0u); // the chooser and its Open dialog
}

INSTANTIATE_TEST_SUITE_P(Cases, VeltrinAppOpenRequestTest,
                         ::testing::Values(OpenCase{"BeforeTheWindow", false, 1, 'A'},
                                           OpenCase{"WithACommandLineFile", true, 1, 'B'},
                                           OpenCase{"TwoFiles", false, 2, '-'}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST(VeltrinAppRunTest, ARequestAfterTheWindowIsLoadedAtOnce)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const auto requested = user.home() / "requested.plq";
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    writeProjectFile(*app, requested);
    wxString shownBefore;
    wxString shownAfter;
    const int result = runApplication(*app,
                                      [&](Veltrin::VeltrinApp& running)
                                      {
                                          Veltrin::MainFrame& frame = *running.mainFrame();
                                          Veltrin::test::settleTasks(frame);
                                          shownBefore = frame.getProjectFile();
                                          running.MacOpenFile(requested.string());
                                          shownAfter = frame.getProjectFile();
                                          closeAsTheWindowManagerDoes(running);
                                      });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shownBefore, "");
    EXPECT_EQ(shownAfter, requested.string());
    EXPECT_EQ(dialogs.classes(), (std::vector<wxString>{"Veltrin::TemplateDlg", "wxFileDialog"}));
}

wxString labelsOf(wxWindow& window)
{
    wxString text;
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            text << label->GetLabel() << "\n";
        text << labelsOf(*child);
    }
    return text;
}

TEST(VeltrinAppRunTest, TheWindowOfTheRunHasTheAboutItemAndTheCanvasInformation)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    wxString aboutTexts;
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            // Maximised is asked of the window manager, which the test's display has not.
            EXPECT_TRUE(frame.IsShown());
            EXPECT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));

            wxMenuBar& bar = *frame.GetMenuBar();
            wxMenu& last = *bar.GetMenu(bar.GetMenuCount() - 1);
            const wxMenuItem& item = *last.FindItemByPosition(last.GetMenuItemCount() - 1);
            EXPECT_EQ(item.GetId(), 5014);
            EXPECT_EQ(item.GetItemLabelText(), "About Veltrin...");
            EXPECT_EQ(running.m_aboutMenuItemId, 5014);

            dialogs.answer(
                [&aboutTexts](wxDialog& dialog)
                {
                    aboutTexts = labelsOf(dialog);
                    return wxID_OK;
                });
            wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
            about.SetEventObject(&frame);
            frame.GetEventHandler()->ProcessEvent(about);

            // The canvas gives its device information once it has drawn.
            for (int i = 0; i < 200 && running.m_oglInfo == nullptr; ++i)
                ci::test::processPendingEvents();
            EXPECT_NE(running.m_oglInfo, nullptr);
            std::map<std::string, std::string> info;
            running.getSystemInformatrion(info);
            EXPECT_EQ(info["version"], "4.0.5 b831 64bit");
            EXPECT_EQ(info.count("ogl_renderer"), 1u);

            wxMouseEvent motion(wxEVT_MOTION);
            EXPECT_EQ(running.FilterEvent(motion), -1);
            closeAsTheWindowManagerDoes(running);
        },
        [](Veltrin::VeltrinApp& ended) { EXPECT_EQ(ended.m_mainFrame, nullptr); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(dialogs.classes().size(), 3u);
    EXPECT_EQ(dialogs.classes()[0], "Veltrin::TemplateDlg");
    EXPECT_EQ(dialogs.classes()[1], "wxFileDialog"); // "Load project", cancelled
    EXPECT_EQ(dialogs.classes()[2], "TorviKastelworksWidgets::TorviAboutDlg");
    EXPECT_NE(aboutTexts.Find("4.0.5 b831 64bit"), wxNOT_FOUND) << aboutTexts;
    EXPECT_NE(aboutTexts.Find("03/04/2019"), wxNOT_FOUND) << aboutTexts;
}

// Records what the application holds as its main window when the window's
// own destroy event passes the event filters, which it does after the main
// window's destructor ran: the application must not filter it through the
// window any more.
class DestroyWatch : public wxEventFilter
{
public:
    explicit DestroyWatch(const Veltrin::VeltrinApp& app) : m_app(app) { wxEvtHandler::AddFilter(this); }
    ~DestroyWatch() override { wxEvtHandler::RemoveFilter(this); }
    DestroyWatch(const DestroyWatch&) = delete;
    DestroyWatch& operator=(const DestroyWatch&) = delete;

    void watch(const wxWindow* frame) { m_frame = frame; }

    int FilterEvent(wxEvent& event) override
    {
        if (m_frame != nullptr && event.GetEventType() == wxEVT_DESTROY && event.GetEventObject() == m_frame)
        {
            ++m_destroyEvents;
            m_heldAtDestroy = m_app.m_mainFrame != nullptr;
            // Nothing more to watch; the application object goes later.
            m_frame = nullptr;
        }
        return Event_Skip;
    }

    int destroyEvents() const { return m_destroyEvents; }
    bool heldAtDestroy() const { return m_heldAtDestroy; }

private:
    const Veltrin::VeltrinApp& m_app;
    const wxWindow* m_frame = nullptr;
    int m_destroyEvents = 0;
    bool m_heldAtDestroy = true;
};

TEST(VeltrinAppRunTest, TheWindowIsNoLongerFilteredOnceItsDestructionBegan)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    DestroyWatch watch(*app);
    const int result = runApplication(*app,
                                      [&watch](Veltrin::VeltrinApp& running)
                                      {
                                          watch.watch(running.m_mainFrame);
                                          closeAsTheWindowManagerDoes(running);
                                      });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(watch.destroyEvents(), 1);
    EXPECT_FALSE(watch.heldAtDestroy());
}

TEST(VeltrinAppRunTest, AStoredExitCodeEndsTheProcessWithIt)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runFromAnEmptyStart(
        dialogs,
        [](Veltrin::VeltrinApp& running)
        {
            static_cast<Veltrin::ApplicationServices&>(running).setExitCode(3);
            closeAsTheWindowManagerDoes(running);
        });
    EXPECT_EQ(result, 3);
}

} // namespace
} // namespace veltrin_app_test
