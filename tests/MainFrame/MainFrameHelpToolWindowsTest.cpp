// The Help menu, the help window's links, the system-information file, the
// update check and the tool windows of the View menu, chosen from the menus
// of the real window under Xvfb.

#include "MainFrame.h"

#include "ChildProcess.h"
#include "GuiTestEnvironment.h"
#include "LabelToolFrame.h"
#include "LocalPorts.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProcessLog.h"
#include "PythonConsoleFrame.h"
#include "ScriptEditorMainFrame.h"
#include "ViewsFrame.h"

#include "UpdateCheck.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace
{

using namespace Veltrin;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ci::test::canConnect;
using ci::test::freePort;

// The window with the browser recorded instead of started.
class HelpWindow : public MainFrame
{
public:
    // The services are passed apart from the shared objects so that the update tests can supply
    // their own, with a resource folder they control.
    HelpWindow(test::SharedObjects& shared, ApplicationServices& application)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, application)
    {
    }

    // Addresses in the order they were opened; the link test compares them by index.
    std::vector<wxString> browsed;
    // A borrowed pointer: the window owns the controller, so it must not be kept beyond the
    // window's life.
    wxHtmlHelpController* help() const { return m_helpController.get(); }

protected:
    void openInBrowser(const wxString& address) override { browsed.push_back(address); }
};

// A folder of its own for a test, deleted with everything in it when the object goes.
class Scratch
{
public:
    Scratch()
    {
        // The random number keeps test processes that share the temporary folder out of each
        // other's files.
        std::random_device random;
        m_path = fs::temp_directory_path() / ("veltrin-help-" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~Scratch() { fs::remove_all(m_path); }
    // A copy would delete the folder while the other object still uses it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A file that cannot be opened reads as an empty string. runs() depends on this while the updater
// has not yet written its record.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces older content. The stream is a temporary that closes at the end of its statement, so
// another process, such as the file server or the updater's shell, finds the whole text once this
// returns.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Tests call open() themselves instead of finding a window ready, because some must change the
// settings or the services first. TearDown destroys the window while the shared objects and dialog
// answers, as members, are still alive.
class HelpToolWindowsTest : public ::testing::Test
{
protected:
    void open(ApplicationServices& application)
    {
        frame = test::showNewWindow(new HelpWindow(shared, application));
    }
    void SetUp() override {}
    void TearDown() override
    {
        test::destroyWindow(frame);
    }

    // The command of the menu `menu` labelled `item`, as a click on it sends it.
    void choose(const wxString& menu, const wxString& item)
    {
        // Looked up by the visible labels, so a renamed menu or item fails here. The assertion
        // leaves only choose(), not the calling test.
        const int id = frame->GetMenuBar()->FindMenuItem(menu, item);
        ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        // The handler runs inside this call, including any modal dialog it shows. Answers must
        // therefore be queued in `dialogs` before choose() is called.
        frame->ProcessWindowEvent(event);
        // Lets windows and events the handler only queued take effect before the caller checks
        // them.
        ci::test::processPendingEvents();
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    HelpWindow* frame = nullptr;
};

// ---- Help ------------------------------------------------------------------

TEST_F(HelpToolWindowsTest, DocumentationShowsTheContentsOfTheShippedBookAndItsLinksFollowTheRules)
{
    open(shared.application);
    choose(wxT("Help"), wxT("Documentation..."));
    ASSERT_TRUE(frame->help());
    wxHtmlHelpFrame* helpFrame = frame->help()->GetFrame();
    ASSERT_TRUE(helpFrame);
    EXPECT_TRUE(helpFrame->IsShown());
    wxHtmlHelpWindow* helpWindow = frame->help()->GetHelpWindow();
    wxHtmlWindow* page = helpWindow->GetHtmlWindow();
    EXPECT_TRUE(page->GetOpenedPage().EndsWith(wxT("pallidor/index.html"))) << page->GetOpenedPage();
    EXPECT_NE(page->ToText().Find(wxT("A first wall")), wxNOT_FOUND);

    // The contents tree: the book, its contents page, then the manual's pages and their sections.
    const wxHtmlHelpDataItems& contents = helpWindow->GetData()->GetContentsArray();
    // An assertion, because the first entry is read next. The lower bound leaves room for the
    // manual to grow.
    ASSERT_GE(contents.size(), 8u);
    EXPECT_EQ(contents[0].name, wxT("Veltrin"));
    wxArrayString names;
    for (std::size_t i = 0; i < contents.size(); ++i)
        names.Add(contents[i].name);
    for (const char* section : {"Contents", "A first wall", "Saving and opening", "Importing and exporting",
                                "Scripts and the headless runner", "Making a report"})
        EXPECT_NE(names.Index(wxString::FromUTF8(section)), wxNOT_FOUND) << section;

    // A page link stays in the help window; a web page, an application folder
    // and a document the window cannot show go to the browser, and the help
    // window keeps its page.
    page->OnLinkClicked(wxHtmlLinkInfo(wxT("files.html")));
    // The page is compared only after the queued events have run, here and after the next links.
    ci::test::processPendingEvents();
    EXPECT_TRUE(page->GetOpenedPage().EndsWith(wxT("files.html"))) << page->GetOpenedPage();
    EXPECT_TRUE(frame->browsed.empty());
    wxString folder;
    // The folder comes with its trailing separator, as the address expected for "guide.pdf" below
    // is put together without adding one.
    frame->getDocFolder(folder);
    for (const char* href : {"http://www.example.com/", "/Templates/", "guide.pdf"})
        page->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(href)));
    ci::test::processPendingEvents();
    // Stops here if a link was not recorded, since the three entries are read by index.
    ASSERT_EQ(frame->browsed.size(), 3u);
    EXPECT_EQ(frame->browsed[0], wxT("http://www.example.com/"));
    // A leading slash means the application's resource folder and not the root of the file system.
    EXPECT_EQ(frame->browsed[1], wxString(VELTRIN_RESOURCE_DIR) + wxT("/Templates/"));
    // A relative document is resolved against the documentation folder and gets the file scheme,
    // while the web address above passes unchanged.
    EXPECT_EQ(frame->browsed[2], wxT("file://") + folder + wxT("guide.pdf"));
    EXPECT_TRUE(page->GetOpenedPage().EndsWith(wxT("files.html")));
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(HelpToolWindowsTest, WithoutABookTheHelpWindowOpensEmptyAndNothingIsReported)
{
    // Italian has no books: each of the eight is logged as not installed.
    (*ci::pparam("localization", shared.settings->m_parameters))["language"] = std::string("it_IT");
    // The log holds earlier text too, so its length is noted and only what comes after it is
    // examined.
    const std::size_t logBefore = errorLogText().size();
    // The language has to be set before this: the books are looked for while the window is built,
    // which is why the log is read before the menu is used.
    open(shared.application);
    const std::string log = errorLogText().substr(logBefore);
    // Two of the eight stand for the rest, one from the language's own folder and one from its
    // modules.
    EXPECT_NE(log.find("Doc/it_IT/pallidor.hhp is not installed"), std::string::npos) << log;
    EXPECT_NE(log.find("Doc/it_IT/modules/phi.hhp is not installed"), std::string::npos) << log;

    choose(wxT("Help"), wxT("Documentation..."));
    ASSERT_TRUE(frame->help()->GetFrame());
    EXPECT_TRUE(frame->help()->GetFrame()->IsShown());
    EXPECT_TRUE(frame->help()->GetHelpWindow()->GetData()->GetContentsArray().empty());
    EXPECT_TRUE(dialogs.titles().empty());
}

// ---- System information ----------------------------------------------------

struct KnownDevice : ci::DeviceInfoOGL
{
    // Fixed texts in place of a driver's, so that the written lines can be compared word for word.
    KnownDevice()
    {
        m_strVendor = "Test vendor";
        m_strRenderer = "Test renderer";
        m_strVersion = "2.1 Test";
    }
};

// The keys of the file's lines, each checked to be "key: value".
std::vector<std::string> keysOf(const std::string& text)
{
    // Keys are collected in file order and not sorted here, so comparing them with a list also
    // checks the order of the lines. For "os: a\nversion: b\n" the result is {"os", "version"}; an
    // empty text gives no keys.
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        // Without a final newline there is no end to cut at, so the rest is reported as a failure
        // and the loop stops.
        if (end == std::string::npos)
        {
            ADD_FAILURE() << "a line without its newline: " << text.substr(start);
            break;
        }
        const std::string line = text.substr(start, end - start);
        const std::size_t colon = line.find(": ");
        EXPECT_NE(colon, std::string::npos) << line;
        // With no ": " in the line the position is npos and the whole line becomes the key, so the
        // caller's comparison fails as well.
        keys.push_back(line.substr(0, colon));
        // Steps over the newline; after the last line this equals the text's size and ends the
        // loop.
        start = end + 1;
    }
    return keys;
}

TEST_F(HelpToolWindowsTest, SaveSystemInformationWritesTheSortedLinesOrSaysWhyNot)
{
    open(shared.application);
    Scratch scratch;
    const fs::path file = scratch.path() / "system.txt";

    dialogs.chooseFile(wxString::FromUTF8(file.u8string()));
    choose(wxT("File"), wxT("Save system information..."));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], wxT("Select a file"));
    // No device information has been set yet, so the three ogl_ lines are left out altogether, not
    // written empty.
    EXPECT_EQ(keysOf(readText(file)), (std::vector<std::string>{"os", "version"}));
    EXPECT_NE(readText(file).find("version: 4.0.5 b831 64bit\n"), std::string::npos);

    const KnownDevice device;
    shared.application.setDeviceInformation(&device);
    // The same file again: its keys are then compared as a whole, so appending to the first text
    // would show as repeated "os" and "version" lines.
    dialogs.chooseFile(wxString::FromUTF8(file.u8string()));
    choose(wxT("File"), wxT("Save system information..."));
    const std::string text = readText(file);
    EXPECT_EQ(keysOf(text),
              (std::vector<std::string>{"ogl_renderer", "ogl_vendor", "ogl_version", "os", "version"}));
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the file. It stops after "os: " because the value depends on the machine.
    EXPECT_EQ(text.rfind("ogl_renderer: Test renderer\nogl_vendor: Test vendor\nogl_version: 2.1 Test\nos: ", 0), 0u)
        << text;
    // `device` is a local of this test and ends before TearDown destroys the window, so its
    // address is taken back out of the services.
    shared.application.setDeviceInformation(nullptr);

    // A folder that goes while the dialog is open: the message, and no file.
    const fs::path missing = scratch.path() / "missing" / "system.txt";
    const wxString missingText = wxString::FromUTF8(missing.u8string());
    // The folder exists while the path is being chosen and is removed later from inside the
    // dialog's answer.
    fs::create_directories(missing.parent_path());
    dialogs.answer(
        [&](wxDialog& dialog)
        {
            auto& chooser = dynamic_cast<wxFileDialog&>(dialog);
            chooser.SetPath(missingText);
            // The chooser may take on the new path only after some events have run. The loop gives
            // it up to 200 rounds of 10 ms, about two seconds, and leaves as soon as the path is
            // reported back.
            for (int i = 0; i < 200 && chooser.GetPath() != missingText; ++i)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
            // Removed only after the wait, so that it is the writing that meets the missing folder
            // and not the choice of the path.
            fs::remove_all(missing.parent_path());
            return static_cast<int>(wxID_OK);
        });
    // The second answer is for the message box that reports the failure; it is queued now because
    // both dialogs open within the one choose() call.
    dialogs.answer(wxID_OK);
    choose(wxT("File"), wxT("Save system information..."));
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), wxT("The file could not be written: ") + missingText);
    // The failed save does not create the folder again.
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // Cancel writes nothing.
    const fs::path cancelled = scratch.path() / "cancelled.txt";
    dialogs.answer(wxID_CANCEL);
    choose(wxT("File"), wxT("Save system information..."));
    EXPECT_FALSE(fs::exists(cancelled));
    // Each answer queued in this test has been used, so no expected dialog failed to appear.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// ---- Update check ----------------------------------------------------------

// A test updater that records each start as a line, and its SHA-256 (sha256sum).
const char updaterScript[] = "#!/bin/sh\n"
                             "# Test updater: records its arguments, one a line, then a line \"--\".\n"
                             "printf '%s\\n' \"$@\" -- >> \"$(dirname \"$0\")/args.txt\"\n";
// Belongs to the exact bytes of the script above: a change there, even in its comment line, needs
// a new digest or the matching case no longer starts the updater.
const char updaterDigest[] = "ead2bc6fb89cb441acdf2a58c4a8fa8660f9d264b46c7086e51f276482382390";

// Gives the window a resource folder with the scripted updater and its configuration, and a local
// web server for the published digest. Each test puts the digest it wants into served(), then
// reads from the updater's record whether it ran.
class UpdateCommandTest : public HelpToolWindowsTest
{
protected:
    fs::path resources() const { return m_scratch.path() / "resources"; }
    fs::path served() const { return m_scratch.path() / "served"; }

    void SetUp() override
    {
        // A newly written file is not executable, so the mode is set straight after it; otherwise
        // the updater could not be started as a program.
        writeText(resources() / "TorviUpdater", updaterScript);
        ::chmod((resources() / "TorviUpdater").c_str(), 0700);
        fs::create_directories(served());
        // Bound to the loopback address, so the server is reachable from this machine only. The
        // folder it serves is created just before.
        m_server = std::make_unique<ci::test::ChildProcess>(std::vector<std::string>{
            "/usr/bin/python3", "-m", "http.server", std::to_string(m_port), "--bind", "127.0.0.1", "--directory",
            served().string()});
        // The child needs time before it listens: up to 600 tries 50 ms apart, at least 30
        // seconds.
        for (int i = 0; i < 600 && !canConnect(m_port); ++i)
            std::this_thread::sleep_for(50ms);
        // A failed assertion in SetUp skips the test body, so a missing server is not mistaken for
        // an updater that did not run.
        ASSERT_TRUE(canConnect(m_port)) << "python3 -m http.server did not start: " << m_server->standardError();
        // The port is known only at run time, so the configuration is written here. The product
        // code comes back as the first argument the updater records.
        writeText(resources() / "updates.ini", "service=http://127.0.0.1:" + std::to_string(m_port) +
                                                   "/\nproduct_code=VLT-COMPLETE\ndistributor=Test\n");
        // The window comes last, when the files and the server it may use are in place.
        open(m_application);
    }

    // The runs the updater recorded, waiting up to `patience` for `expected` of them.
    std::size_t runs(std::size_t expected, std::chrono::milliseconds patience) const
    {
        // Returns as soon as the expected number is reached, otherwise after the full wait with
        // the number found. Asking for more runs than should happen thus proves that none follows,
        // at the price of the whole wait.
        std::size_t found = 0;
        for (auto end = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < end;)
        {
            const std::string text = readText(resources() / "args.txt");
            found = 0;
            // The script writes the "--" line last in each run, so counting these lines counts
            // runs whose arguments have been recorded; two such lines mean two runs.
            for (std::size_t at = text.find("--\n"); at != std::string::npos; at = text.find("--\n", at + 1))
                ++found;
            if (found >= expected)
                break;
            std::this_thread::sleep_for(25ms);
        }
        return found;
    }

    // The order of these members matters: the services' initialiser calls resources(), which reads
    // m_scratch, so the folder must be built first. The server is declared last and so destroyed
    // first, while the folder it serves still exists.
    Scratch m_scratch;
    PlainApplicationServices m_application{wxString::FromUTF8(resources().u8string())};
    // Chosen once, so that the server, the configuration and the wait in SetUp all use the same
    // port.
    int m_port = freePort();
    std::unique_ptr<ci::test::ChildProcess> m_server;
};

TEST_F(UpdateCommandTest, AMatchingDigestStartsTheUpdaterOnceAWrongOneNothing)
{
    writeText(served() / "TorviUpdater.sha256", std::string(updaterDigest) + "\n");
    choose(wxT("Help"), wxT("Check updates..."));
    // The updater is a process of its own, so its record appears some time after the command and
    // has to be waited for.
    EXPECT_EQ(runs(1, 5000ms), 1u);
    // Started once: no second run follows.
    EXPECT_EQ(runs(2, 500ms), 1u);
    EXPECT_EQ(readText(resources() / "args.txt").rfind("VLT-COMPLETE\n", 0), 0u);

    // Without the old record the next count starts from zero.
    fs::remove(resources() / "args.txt");
    // As long as a real digest, so that the refusal comes from the comparison and not from the
    // length.
    writeText(served() / "TorviUpdater.sha256", std::string(64, '0') + "\n");
    const std::size_t logBefore = errorLogText().size();
    choose(wxT("Help"), wxT("Check updates..."));
    EXPECT_EQ(runs(1, 1000ms), 0u);
    EXPECT_FALSE(fs::exists(resources() / "args.txt"));
    const std::string log = errorLogText().substr(logBefore);
    // One newline means one log entry; it is counted after the wait above, so later entries from
    // that second are included.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(UpdateCommandTest, WithoutTheConfigurationOneLogLineAndNothingElse)
{
    // The digest matches on purpose: the missing configuration is then the only thing that can
    // keep the updater from starting.
    writeText(served() / "TorviUpdater.sha256", std::string(updaterDigest) + "\n");
    // Removed after the window was opened, so the test also shows that the file is read when the
    // command runs.
    fs::remove(resources() / "updates.ini");
    const std::size_t logBefore = errorLogText().size();
    choose(wxT("Help"), wxT("Check updates..."));
    // Read right after the command without waiting: the missing file is logged before choose()
    // returns.
    const std::string log = errorLogText().substr(logBefore);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("updates.ini"), std::string::npos) << log;
    EXPECT_EQ(runs(1, 500ms), 0u);
    EXPECT_TRUE(dialogs.titles().empty());
}

// ---- Tool windows ----------------------------------------------------------

TEST_F(HelpToolWindowsTest, TheToolWindowCommandsShowRestoreOrRaiseTheirWindows)
{
    open(shared.application);
    const struct
    {
        const char* item;
        // A function for each row, because the getters return different window types and are to be
        // called only when their row's turn comes.
        std::function<wxTopLevelWindow*()> window;
    } rows[] = {
        {"Label tool", [this] { return frame->getLabelToolFrame(); }},
        {"Views", [this] { return frame->getViewsFrame(); }},
        {"Script editor", [this] { return frame->scriptEditor(); }},
        {"Python console", [this] { return frame->getPythonConsole(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.item);
        wxTopLevelWindow* window = row.window();
        ASSERT_TRUE(window);
        // The window must start hidden, or being shown after the command would prove nothing.
        ASSERT_FALSE(window->IsShown());
        choose(wxT("View"), wxString::FromUTF8(row.item));
        EXPECT_TRUE(window->IsShown());
        // Chosen again while shown: it stays shown (raised or left alone). A
        // minimised window's restore is not seen here: without a window
        // manager nothing minimises.
        choose(wxT("View"), wxString::FromUTF8(row.item));
        EXPECT_TRUE(window->IsShown());
        // Hidden again so that the row leaves things as it found them; the last check of the views
        // window also needs it hidden.
        window->Hide();
        ci::test::processPendingEvents();
    }
    // The views window comes with a fresh layout at its own size.
    ViewsFrame* views = frame->getViewsFrame();
    // Taken while the window is hidden after its first showing, then compared after it is shown
    // anew.
    const wxSize before = views->GetSize();
    choose(wxT("View"), wxT("Views"));
    EXPECT_EQ(views->GetSize(), before);
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(HelpToolWindowsTest, UsedMaterialsValidatesTheNodeAndShowsItAsLargeAsItsTableWithinTheDisplay)
{
    open(shared.application);
    const auto node =
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(frame->getCurrentUsedMaterialsValidator());
    ASSERT_TRUE(node);
    // The node may already be valid from opening the window. Invalidated first, it can only be
    // valid afterwards if the command validated it.
    node->invalidate();
    ASSERT_FALSE(node->isValid());
    wxSize shown, expected;
    std::size_t descriptors = 0;
    // Everything is measured while the dialog is open, since it is gone once choose() returns; the
    // results are kept in the locals above and checked at the end.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            // The size its table and headers need, at most the display's client area.
            const wxSize content = dialog.GetSizer()->ComputeFittingWindowSize(&dialog);
            // If the window is on no known display the index is wxNOT_FOUND, and display 0 is used
            // in its place.
            const int display = wxDisplay::GetFromWindow(&dialog);
            const wxRect area =
                wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0U).GetClientArea();
            // Width and height are limited separately: a content of 900 x 1400 in an area of 1280
            // x 1000 gives 900 x 1000.
            expected = wxSize(std::min(content.x, area.width), std::min(content.y, area.height));
            shown = dialog.GetSize();
            // The cast to a reference throws if another kind of dialog was opened, so the type is
            // checked as well.
            descriptors = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(dialog).getDescriptors().size();
            dialog.EndModal(wxID_OK);
        });
    choose(wxT("View"), wxT("Used materials"));
    EXPECT_TRUE(node->isValid());
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Used Materials"));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(descriptors, node->getDescriptors().size());
    // Rules out that the two counts above agree only because both are zero.
    EXPECT_GT(descriptors, 0u);
}

TEST_F(HelpToolWindowsTest, UsedBoundariesAndLambdaEqReachTheirTabs)
{
    open(shared.application);
    // One answer for two commands: only the boundaries dialog is expected to open.
    dialogs.answer(wxID_OK);
    choose(wxT("View"), wxT("Used boundaries"));
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Used Boundaries"));
    // Before a run the Simulation tab has no equivalent conductivity to show
    // (the dialog over a run's results is the results actions' test).
    choose(wxT("View"), wxT("\u03BBeq"));
    // Still the one title from before, so the second command opened no dialog.
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
