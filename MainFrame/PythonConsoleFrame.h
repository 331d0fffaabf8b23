#pragma once

// The script console: runs script files and single commands that drive the
// main window through the global "MainFrame" (PythonBatchContext), shows
// what they print and their tracebacks, and offers Run and Stop. The main
// window owns it for its whole life; closing it only hides it.
//
// A script file runs synchronously inside the handler that started it, with
// the main window disabled and its message boxes off; the window handles its
// events (the Stop tool's click included) whenever the script calls into
// MainFrame. Whatever a script file or a command shows on its way (another
// tab, a dialog, a message box, a simulation), the windows that lay above the
// main window lie above it again afterwards and the keyboard is back in the
// command line. The context of the last script file stays held, so that its
// "MainFrame" and its output redirection remain until the next script file,
// the next command or the console's end.

#include "PythonConsoleBaseFrame.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Veltrin
{

class MainFrame;
class PythonBatchContext;

class PythonConsoleFrame : public PythonConsoleBaseFrame
{
public:
    // `parent` is the main window the scripts drive.
    explicit PythonConsoleFrame(MainFrame* parent);
    ~PythonConsoleFrame() override;

    // Runs the script file at `path`. False when the file cannot be read
    // (nothing shown or changed), is not UTF-8 text, or when the script's
    // context cannot be made (the error is printed in the console); true
    // otherwise, whatever the script did. With `commandLine` the file was
    // named at start-up: what it prints also goes to standard output, its
    // errors to standard error, and a script that ends with an error closes
    // the program with exit code 1.
    bool runScript(const wxString& path, bool commandLine = false);
    // Runs one command as typed into the command line.
    void runCommand(const std::string& command);
    // Shows the console with the keyboard in its command line: the first
    // time in the bottom-right corner of the main window's client area,
    // later where it was last.
    void showPlaced();
    // True exactly while a script file runs.
    bool isRunning() const { return m_bRunning; }
    // True while a script file or a command runs: the interpreter must not
    // be restarted under it.
    bool isExecuting() const { return m_bRunning || m_bCommand; }
    bool hasContext() const { return static_cast<bool>(m_context); }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnRunScript(wxCommandEvent& event) override;
    void OnStopScript(wxCommandEvent& event) override;
    void OnCommandTextEnter(wxCommandEvent& event) override;

private:
    // Makes the context, or prints why it cannot be made; null then.
    boost::shared_ptr<PythonBatchContext> makeContext(const std::string& path, bool commandLine);
    void endCommandLineRun(bool succeeded);
    // After a script file or a command: the console in front with the
    // keyboard in its command line.
    void takeKeyboardBack();

    MainFrame* m_mainFrame;
    boost::shared_ptr<PythonBatchContext> m_context;
    bool m_bRunning = false;
    bool m_bCommand = false;
    ci::wx::PlacementHold m_placement{*this};
};

} // namespace Veltrin
