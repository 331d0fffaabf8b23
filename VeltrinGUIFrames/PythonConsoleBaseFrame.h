#pragma once

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

class wxAuiToolBar;
class wxPanel;
class wxStatusBar;
class wxTextCtrl;

namespace Veltrin
{

// The layout of the script console: a tool bar with "Run script" and "Stop
// script", a read-only output area over a one-line command field, and a
// status bar. The four handlers only skip their events; the console window
// overrides them.
class PythonConsoleBaseFrame : public wxFrame
{
public:
    enum
    {
        ID_RUN_SCRIPT = 10060,
        ID_STOP_SCRIPT = 10061,
    };
    static constexpr long defaultStyle = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER |
                                         wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR |
                                         wxTAB_TRAVERSAL;
    static wxSize defaultSize() { return wxSize(500, 300); }
    // How many handlers the form connects.
    static constexpr int handlerCount = 4;

    PythonConsoleBaseFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style);
    ~PythonConsoleBaseFrame() override;
    PythonConsoleBaseFrame(const PythonConsoleBaseFrame&) = delete;
    PythonConsoleBaseFrame& operator=(const PythonConsoleBaseFrame&) = delete;

protected:
    wxAuiToolBar* m_toolBar = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxPanel* m_consolePanel = nullptr;
    wxTextCtrl* m_outputText = nullptr;
    wxTextCtrl* m_commandText = nullptr;
    wxAuiManager m_mgr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnRunScript(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStopScript(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCommandTextEnter(wxCommandEvent& event) { event.Skip(); }

private:
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
