#include "MainFrame.h"

#include "Translated.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace ScriptEditor
{

namespace
{

// A tool picture from the resource folder (the working directory). When the
// picture is missing the toolkit's own stands in, so no tool is left blank.
wxBitmap toolBitmap(const wxString& path, const wxArtID& fallback)
{
    if (wxFileExists(path))
    {
        wxImage image;
        if (image.LoadFile(path, wxBITMAP_TYPE_ANY))
            return wxBitmap(image);
    }
    return wxArtProvider::GetBitmap(fallback, wxART_TOOLBAR, wxSize(24, 24));
}

} // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, translated("Script Editor"), wxDefaultPosition, wxSize(800, 800),
              wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL)
{
    m_mgr.SetManagedWindow(this);
    buildMenus();
    buildToolBar();
    buildPanes();

    m_statusBar = CreateStatusBar(1, wxSTB_SIZEGRIP);
    m_mgr.Update();
    routeEvents(true);
}

MainFrame::~MainFrame()
{
    routeEvents(false);
    m_mgr.UnInit();
}

void MainFrame::buildMenus()
{
    m_menubar = new wxMenuBar(0);

    m_fileMenu = new wxMenu();
    m_fileMenu->Append(ID_IMPORT, translated("Import"));
    m_fileMenu->Append(ID_EXPORT, translated("Export"));
    m_fileMenu->Append(ID_LOAD_DEFAULT_SCRIPTS, translated("Load default scripts"));
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(wxID_EXIT, translated("Exit"));
    m_menubar->Append(m_fileMenu, translated("File"));

    m_editMenu = new wxMenu();
    m_editMenu->Append(wxID_UNDO, translated("Undo"));
    m_editMenu->Append(wxID_REDO, translated("Redo"));
    m_editMenu->AppendSeparator();
    m_editMenu->Append(wxID_COPY, translated("Copy"));
    m_editMenu->Append(wxID_CUT, translated("Cut"));
    m_editMenu->Append(wxID_PASTE, translated("Paste"));
    m_editMenu->AppendSeparator();
    m_editMenu->Append(ID_SEARCH, translated("Search"));
    m_editMenu->Append(ID_REPLACE, translated("Replace"));
    m_menubar->Append(m_editMenu, translated("Edit"));

    m_runMenu = new wxMenu();
    m_runMenu->Append(ID_RUN_SCRIPT, translated("Run Script"));
    m_menubar->Append(m_runMenu, translated("Run"));

    m_helpMenu = new wxMenu();
    m_helpMenu->Append(wxID_ANY, translated("About"));
    m_menubar->Append(m_helpMenu, translated("Help"));

    SetMenuBar(m_menubar);
}

void MainFrame::buildToolBar()
{
    m_toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
    m_toolBar->AddTool(ID_IMPORT, translated("Import"),
                       toolBitmap("Icons/ScriptEditorImport.png", wxART_FILE_OPEN));
    m_toolBar->AddTool(ID_EXPORT, translated("Export"),
                       toolBitmap("Icons/ScriptEditorExport.png", wxART_FILE_SAVE));
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(ID_RUN_SCRIPT, translated("Run"),
                       toolBitmap("Icons/ScriptEditorRun.png", wxART_GO_FORWARD));
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(wxID_UNDO, translated("Undo"), toolBitmap("Icons/ScriptEditorUndo.png", wxART_UNDO),
                       translated("Undo"));
    m_toolBar->AddTool(wxID_REDO, translated("Redo"), toolBitmap("Icons/ScriptEditorRedo.png", wxART_REDO),
                       translated("Redo"));
    m_toolBar->AddSeparator();
    m_searchCtrl = new wxSearchCtrl(m_toolBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_PROCESS_ENTER);
    m_searchCtrl->ShowCancelButton(false);
    m_toolBar->AddControl(m_searchCtrl);
    m_toolBar->Realize();
}

void MainFrame::buildPanes()
{
    const auto pane = [](const wxString& name)
    {
        return wxAuiPaneInfo()
            .Name(name)
            .Dock()
            .CaptionVisible(false)
            .PaneBorder(false)
            .PinButton(true)
            .Resizable()
            .FloatingSize(wxDefaultSize);
    };
    m_mgr.AddPane(m_toolBar, pane("toolbar").Top());

    m_scriptsPanel = new wxPanel(this, wxID_ANY);
    m_scriptsNotebook = new wxAuiNotebook(m_scriptsPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    auto* scriptsSizer = new wxBoxSizer(wxVERTICAL);
    scriptsSizer->Add(m_scriptsNotebook, 1, wxEXPAND, 0);
    m_scriptsPanel->SetSizer(scriptsSizer);
    m_mgr.AddPane(m_scriptsPanel, pane("scripts").Center().Row(1));

    m_outputPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 300));
    m_outputNotebook = new wxAuiNotebook(m_outputPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_outputPage = new wxPanel(m_outputNotebook, wxID_ANY);
    m_outputTextCtrl = new wxTextCtrl(m_outputPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE);
    m_outputTextCtrl->SetForegroundColour(*wxBLACK);
    m_outputTextCtrl->SetBackgroundColour(*wxWHITE);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(m_outputTextCtrl, 1, wxEXPAND | wxALL, 5);
    m_outputPage->SetSizer(pageSizer);
    m_outputNotebook->AddPage(m_outputPage, translated("Output"));
    auto* outputSizer = new wxBoxSizer(wxVERTICAL);
    outputSizer->Add(m_outputNotebook, 1, wxEXPAND, 0);
    m_outputPanel->SetSizer(outputSizer);
    m_mgr.AddPane(m_outputPanel, pane("output").Bottom().Row(2));
}

void MainFrame::routeEvents(bool bind)
{
    // Bind and Unbind take the same arguments; one list keeps them in step.
    const auto route = [this, bind](auto eventType, auto handler, int id)
    {
        if (bind)
            Bind(eventType, handler, this, id);
        else
            Unbind(eventType, handler, this, id);
    };
    route(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, wxID_ANY);
    route(wxEVT_MENU, &MainFrame::OnImportMenuItem, ID_IMPORT);
    route(wxEVT_MENU, &MainFrame::OnExportMenuItem, ID_EXPORT);
    route(wxEVT_MENU, &MainFrame::OnLoadDefaultScripts, ID_LOAD_DEFAULT_SCRIPTS);
    route(wxEVT_MENU, &MainFrame::OnExitMenuItem, wxID_EXIT);
    route(wxEVT_MENU, &MainFrame::OnUndoMenuItem, wxID_UNDO);
    route(wxEVT_MENU, &MainFrame::OnRedoMenuItem, wxID_REDO);
    route(wxEVT_MENU, &MainFrame::OnCopyMenuItem, wxID_COPY);
    route(wxEVT_MENU, &MainFrame::OnCutMenuItem, wxID_CUT);
    route(wxEVT_MENU, &MainFrame::OnPasteMenuItem, wxID_PASTE);
    route(wxEVT_MENU, &MainFrame::OnShowFindDialog, ID_SEARCH);
    route(wxEVT_MENU, &MainFrame::OnShowReplaceDialog, ID_REPLACE);
    route(wxEVT_MENU, &MainFrame::OnScriptRun, ID_RUN_SCRIPT);
    // Enter in the search box sends both a search and a text-enter event; only
    // the search is routed (it also comes from the magnifier button), so one
    // key press searches once.
    if (bind)
    {
        m_searchCtrl->Bind(wxEVT_SEARCH, &MainFrame::OnTextEnter, this);
        m_outputTextCtrl->Bind(wxEVT_LEFT_DCLICK, &MainFrame::OnOutputLeftDClick, this);
    }
    else
    {
        m_searchCtrl->Unbind(wxEVT_SEARCH, &MainFrame::OnTextEnter, this);
        m_outputTextCtrl->Unbind(wxEVT_LEFT_DCLICK, &MainFrame::OnOutputLeftDClick, this);
    }
}

} // namespace ScriptEditor
