#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxApp;
class wxDialog;
class wxEvent;
class wxWindow;

namespace ci::test
{

class GLTestCanvas;

// Starts the toolkit once for a test executable of GUI code and stops it after
// the last test: a plain application object, every image handler, and an
// assertion handler under which a failed toolkit assertion fails the running
// test (instead of showing a dialog or aborting). Executables that draw with
// OpenGL ask for the shared GL canvas too (testCanvas(), GLTestContext.h).
// Register it with ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment).
class GuiTestEnvironment : public ::testing::Environment
{
public:
    enum class GLCanvas
    {
        none,
        shown
    };

    explicit GuiTestEnvironment(GLCanvas glCanvas = GLCanvas::none);
    ~GuiTestEnvironment() override;

    void SetUp() override;
    void TearDown() override;

private:
    GLCanvas m_glCanvasWanted;
    std::unique_ptr<GLTestCanvas> m_glCanvas;
    bool m_started = false;
};

// Starts the toolkit on the display as GuiTestEnvironment does, with `app` as
// the process's application object (the toolkit owns it) and `arguments` as
// its command line (the program's name first), for tests of an application
// object: toolkit assertions fail the running test and log messages go to
// standard error. The application's OnInit is left to the caller, and no
// image handler is added. Once per process.
void startToolkit(wxApp* app, const std::vector<std::string>& arguments);

// Processes pending events (paints, size events, posted calls) a few times,
// as a running event loop would between user actions.
void processPendingEvents();

// The event, from `window`, processed by the window's own handlers and passed
// up as the toolkit passes it; then pending events run, unless
// `thenRunPending` is false.
void deliverFrom(wxWindow& window, wxEvent& event, bool thenRunPending = true);

// Shows the dialog modally and runs `during` inside its modal loop, where it
// acts as a user would and ends the dialog; returns what ShowModal returned.
// A dialog still open after ten seconds is ended with wxID_ABORT rather than
// blocking the run.
int runModal(wxDialog& dialog, const std::function<void()>& during);

} // namespace ci::test
