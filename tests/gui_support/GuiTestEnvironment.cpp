#include "GuiTestEnvironment.h"

#include "GLTestCanvas.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ci::test
{

namespace
{

// A display serving many test processes at once may refuse a connection for a moment. GTK may be
// asked to open its display again after a refusal, so the display is opened here, with a few
// retries, before the toolkit starts on it; such a moment is then not taken for a missing display.
bool displayOpened()
{
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        if (gtk_init_check(nullptr, nullptr))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

// A toolkit that cannot start fails the whole test process. Failing inside the environment's
// set-up would only mark the tests skipped, and a test run would pass without having run them.
[[noreturn]] void failWithoutToolkit(const char* what)
{
    std::fprintf(stderr, "%s (is DISPLAY set? run GUI tests under xvfb-run)\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

void failRunningTest(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << condition.utf8_str().data() << "\" failed in "
        << function.utf8_str().data() << (message.empty() ? "" : ": ") << message.utf8_str().data();
}

} // namespace

GuiTestEnvironment::GuiTestEnvironment(GLCanvas glCanvas) : m_glCanvasWanted(glCanvas) {}

GuiTestEnvironment::~GuiTestEnvironment() = default;

void startToolkit(wxApp* app, const std::vector<std::string>& arguments)
{
    // The toolkit keeps the arguments for the process's lifetime.
    static std::vector<std::string> names;
    static std::vector<char*> argv;
    names = arguments;
    argv.clear();
    for (std::string& name : names)
        argv.push_back(name.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(names.size());
    // The tests need no accessibility bus; looking for one makes GTK try to
    // start a session bus through the display in every test process.
    if (!wxGetEnv("NO_AT_BRIDGE", nullptr))
        wxSetEnv("NO_AT_BRIDGE", "1");
    if (g_get_prgname() == nullptr && !names.empty())
        g_set_prgname(names.front().c_str());
    if (!displayOpened())
        failWithoutToolkit("the display could not be opened");
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv.data()))
        failWithoutToolkit("the toolkit did not start");
    wxSetAssertHandler(failRunningTest);
    // Log messages would open dialogs at idle time; tests read them from stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);
}

void GuiTestEnvironment::SetUp()
{
    startToolkit(new wxApp, {"veltrin_gui_tests"});
    m_started = true;
    if (!wxTheApp->CallOnInit())
        failWithoutToolkit("the toolkit's application did not initialise");
    wxInitAllImageHandlers();
    if (m_glCanvasWanted == GLCanvas::shown)
        m_glCanvas = std::make_unique<GLTestCanvas>();
}

void GuiTestEnvironment::TearDown()
{
    if (!m_started)
        return;
    m_started = false;
    m_glCanvas.reset();
    processPendingEvents();
    wxSetDefaultAssertHandler();
    wxEntryCleanup();
}

void processPendingEvents()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    wxTheApp->ProcessIdle(); // also deletes windows whose destruction was deferred
}

void deliverFrom(wxWindow& window, wxEvent& event, bool thenRunPending)
{
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
    if (thenRunPending)
        processPendingEvents();
}

int runModal(wxDialog& dialog, const std::function<void()>& during)
{
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
    guard.StartOnce(10000);
    dialog.CallAfter(during);
    const int result = dialog.ShowModal();
    guard.Stop();
    return result;
}

} // namespace ci::test
