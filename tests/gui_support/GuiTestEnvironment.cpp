#include "GuiTestEnvironment.h"

#include "GLTestCanvas.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ci::test
{

namespace
{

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

void GuiTestEnvironment::SetUp()
{
    static char name[] = "veltrin_gui_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // The tests need no accessibility bus; looking for one makes GTK try to
    // start a session bus through the display in every test process.
    if (!wxGetEnv("NO_AT_BRIDGE", nullptr))
        wxSetEnv("NO_AT_BRIDGE", "1");
    wxString display;
    const bool hasDisplay = wxGetEnv("DISPLAY", &display) && !display.empty();
    // Under a loaded test run a connection to the display has been seen to
    // fail now and then; another attempt is cheap.
    bool started = false;
    for (int attempt = 0; attempt < (hasDisplay ? 3 : 1) && !started; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        wxApp::SetInstance(new wxApp);
        started = wxEntryStart(argc, argv);
    }
    if (!started)
    {
        // Without a display the tests show as skipped.
        ASSERT_TRUE(hasDisplay) << "no display (DISPLAY is not set): the tests of this executable need one";
        // Under a display a toolkit that does not start is a failure, not the
        // skip that a failed environment would give every test.
        std::fprintf(stderr, "the toolkit did not start on display %s\n", display.utf8_str().data());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    m_started = true;
    ASSERT_TRUE(wxTheApp->CallOnInit());
    wxInitAllImageHandlers();
    wxSetAssertHandler(failRunningTest);
    // Log messages would open dialogs at idle time; tests read them from stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);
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

} // namespace ci::test
