#include "GuiTestEnvironment.h"

#include "GLTestCanvas.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>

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
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit did not start (is DISPLAY set?)";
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
