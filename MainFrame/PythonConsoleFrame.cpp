#include "PythonConsoleFrame.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "PythonBatchContext.h"
#include "python/PythonLock.h"
#include "python/ScriptOutputSink.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "wxTorviGraphicLayout/WindowStacking.h"
#include "wx_utility/gui/FileDialogFolders.h"
#include "wx_utility/gui/HideToolWindow.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <stdexcept>

namespace Veltrin
{

namespace
{

wxString consoleText(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

// Standard output or error for a script named on the command line, which
// may run with nobody looking at the window.
ScriptOutputSink processStream(std::FILE* stream)
{
    return [stream](const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    };
}

bool readFile(const wxString& path, std::string& text)
{
    wxFFile file;
    {
        // A missing file is the caller's answer, not a box.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return false;
    }
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    text.resize(static_cast<std::size_t>(length));
    return length == 0 || file.Read(text.data(), text.size()) == text.size();
}

bool validUtf8(const std::string& text)
{
    return text.empty() || !wxString::FromUTF8(text.data(), text.size()).empty();
}

// A command as the output shows it before what it prints, with the prompts of
// Python's own console: ">>> " before its first line, "... " before the others.
std::string echoed(const std::string& command)
{
    std::string text = ">>> ";
    const std::size_t end = command.find_last_not_of("\r\n");
    for (std::size_t i = 0; end != std::string::npos && i <= end; ++i)
    {
        text += command[i];
        if (command[i] == '\n')
            text += "... ";
    }
    return text + "\n";
}

} // namespace

PythonConsoleFrame::PythonConsoleFrame(MainFrame* parent)
    : PythonConsoleBaseFrame(parent, wxID_ANY, consoleText("Script Console"), wxDefaultPosition, defaultSize(),
                             defaultStyle),
      m_mainFrame(parent)
{
    ci::wx::filterToolsConstantColor(m_toolBar, wxColour(100, 100, 100, wxALPHA_OPAQUE), wxColour(), wxColour(), 0,
                                     {});
}

PythonConsoleFrame::~PythonConsoleFrame()
{
    m_context.reset();
}

boost::shared_ptr<PythonBatchContext> PythonConsoleFrame::makeContext(const std::string& path, bool commandLine)
{
    if (!PythonContext::isRunning())
    {
        m_outputText->AppendText(consoleText("The Python interpreter is not running: scripts cannot run.") + "\n");
        return {};
    }
    try
    {
        if (commandLine)
            return boost::make_shared<PythonBatchContext>(m_outputText, path, m_mainFrame, processStream(stdout),
                                                          processStream(stderr));
        return boost::make_shared<PythonBatchContext>(m_outputText, path, m_mainFrame);
    }
    catch (const std::runtime_error& error)
    {
        PythonLock lock;
        std::string reason = PythonContext::takePendingErrorText();
        if (reason.empty())
            reason = error.what();
        const wxString text = wxString::FromUTF8(reason.c_str()) + "\n";
        m_outputText->AppendText(text);
        if (commandLine)
            processStream(stderr)(reason + "\n");
        return {};
    }
}

bool PythonConsoleFrame::runScript(const wxString& path, bool commandLine)
{
    std::string source;
    if (!readFile(path, source))
        return false;

    showPlaced();
    m_statusBar->SetStatusText(consoleText("Script") + ": " + path, 0);
    Update();

    m_context.reset();
    const wxScopedCharBuffer utf8Path = path.utf8_str();
    const std::string name = utf8Path.data() != nullptr ? std::string(utf8Path.data(), utf8Path.length()) : "";
    m_context = makeContext(name, commandLine);
    if (!m_context)
    {
        if (commandLine)
            endCommandLineRun(false);
        return false;
    }
    if (!validUtf8(source))
    {
        m_context->writeError("The script " + name + " is not UTF-8 text: it was not run.\n");
        if (commandLine)
            endCommandLineRun(false);
        return false;
    }

    m_mainFrame->enableForTask(6);
    const bool verbose = m_mainFrame->getVerbose();
    m_mainFrame->setVerbose(false);
    m_commandText->Enable(false);
    m_bRunning = true;
    bool succeeded = false;
    {
        const TorviKastelworksWidgets::native::StackingKept stacking(*m_mainFrame);
        succeeded = m_context->runSource(source);
    }
    m_bRunning = false;
    m_commandText->Enable(true);
    // The next command goes into the command line, whichever tool ran the script.
    takeKeyboardBack();
    m_mainFrame->setVerbose(verbose);
    m_mainFrame->enableForTask(5);
    if (commandLine)
        endCommandLineRun(succeeded);
    return true;
}

void PythonConsoleFrame::showPlaced()
{
    if (IsShown())
        return;
    m_placement.placeForShow(ci::wx::toolWindowRect(ci::wx::workAreaOf(*m_mainFrame),
                                                    ci::wx::rootClientRect(*m_mainFrame), GetSize(),
                                                    ci::wx::ToolWindowCorner::BottomRight));
    Show();
    // Opened by the user, who types into it next.
    Raise();
    m_commandText->SetFocus();
}

void PythonConsoleFrame::endCommandLineRun(bool succeeded)
{
    // A failed batch run must end: on a virtual display nobody would close
    // the window. A window the script already closed is on its way out.
    if (succeeded || wxPendingDelete.Member(m_mainFrame))
        return;
    m_mainFrame->getApplication().setExitCode(1);
    m_mainFrame->setVerbose(false);
    m_mainFrame->Close(true);
}

void PythonConsoleFrame::runCommand(const std::string& command)
{
    if (m_bRunning)
        return;
    m_context.reset();
    // Through the queue that the command's own output takes, so that the
    // echo comes before it and after what the commands before it printed.
    textControlSink(m_mainFrame, m_outputText)(echoed(command));
    const boost::shared_ptr<PythonBatchContext> context = makeContext(std::string(), false);
    if (!context)
        return;
    m_bCommand = true;
    {
        const TorviKastelworksWidgets::native::StackingKept stacking(*m_mainFrame);
        context->runSource(command);
    }
    m_bCommand = false;
    takeKeyboardBack();
}

void PythonConsoleFrame::takeKeyboardBack()
{
    // Whatever the run showed (another tab, a dialog, a message box, a
    // simulation's end) put the keyboard into a control of the main window,
    // which the toolkit activates and raises for it; the user goes on typing
    // here. A window that a script closed is on its way out.
    if (!IsShown() || wxPendingDelete.Member(m_mainFrame))
        return;
    Raise();
    m_commandText->SetFocus();
}

void PythonConsoleFrame::OnClose(wxCloseEvent& event)
{
    // Only the main window's end destroys the console; the user's close hides it.
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    ci::wx::hideToolWindow(*this);
}

void PythonConsoleFrame::OnRunScript(wxCommandEvent& event)
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, wxT("Python files (*.py)|*.py"),
                        wxFD_OPEN);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::script) != wxID_OK)
        return;
    runScript(dialog.GetPath());
    event.Skip();
}

void PythonConsoleFrame::OnStopScript(wxCommandEvent& event)
{
    if (m_context)
        m_context->stop();
    event.Skip();
}

void PythonConsoleFrame::OnCommandTextEnter(wxCommandEvent& event)
{
    // Enter while a script file waits inside a call would end that script's
    // context under its feet.
    if (m_bRunning)
        return;
    const wxString typed = m_commandText->GetValue();
    const wxScopedCharBuffer command = typed.utf8_str();
    m_commandText->Clear();
    runCommand(command.data() != nullptr ? std::string(command.data(), command.length()) : std::string());
    event.Skip();
}

} // namespace Veltrin
