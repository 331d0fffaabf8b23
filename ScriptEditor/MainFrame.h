#pragma once

#include <wx/aui/aui.h>
#include <wx/frame.h>

class wxAuiNotebook;
class wxAuiToolBar;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSearchCtrl;
class wxStatusBar;
class wxTextCtrl;

namespace ScriptEditor
{

// Command ids of the editor's menus and tools (tools share the menu ids).
enum CommandId
{
    ID_IMPORT = 1000,
    ID_EXPORT = 1001,
    ID_LOAD_DEFAULT_SCRIPTS = 1002,
    ID_SEARCH = 1003,
    ID_REPLACE = 1004,
    ID_RUN_SCRIPT = 1005,
};

// Layout of the script editor window: builds the widgets and routes every
// command to a virtual handler that only lets the event go on. The editor
// behaviour lives in ScriptEditorMainFrame.
class MainFrame : public wxFrame
{
public:
    explicit MainFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~MainFrame() override;
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // The output pane; the simulation task writes the scripts' output into it.
    wxTextCtrl* m_outputTextCtrl = nullptr;

protected:
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnImportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLoadDefaultScripts(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExitMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndoMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedoMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCopyMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCutMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPasteMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowFindDialog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowReplaceDialog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnScriptRun(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTextEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOutputLeftDClick(wxMouseEvent& event) { event.Skip(); }

    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_runMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxAuiToolBar* m_toolBar = nullptr;
    wxSearchCtrl* m_searchCtrl = nullptr;
    wxPanel* m_scriptsPanel = nullptr;
    wxAuiNotebook* m_scriptsNotebook = nullptr;
    wxPanel* m_outputPanel = nullptr;
    wxAuiNotebook* m_outputNotebook = nullptr;
    wxPanel* m_outputPage = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxAuiManager m_mgr;

private:
    void buildMenus();
    void buildToolBar();
    void buildPanes();
    void routeEvents(bool bind);
};

} // namespace ScriptEditor
