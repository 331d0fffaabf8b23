/*
 * Builds the frame's controls and routes their events to four virtual handlers that a derived
 * frame can override. The constructor hands the frame to the AUI manager, fills one centre pane
 * through a vertical sizer, and binds the events last, once the controls exist. The destructor
 * undoes this in turn: the handlers are unbound first, then the manager is detached from the
 * frame. By itself the class holds no glazing data; derived code reaches the controls through the
 * protected pointers and the getters.
 */
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemBaseFrame.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviISO15099GlazingSystemBaseFrame::TorviISO15099GlazingSystemBaseFrame(wxWindow* parent, wxWindowID id,
                                                                         const wxString& title,
                                                                         const wxPoint& pos,
                                                                         const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    // Sets a minimum height of 500 pixels; -1 leaves the width without a lower limit.
    SetSizeHints(wxSize(-1, 500), wxDefaultSize);
    m_mgr.SetManagedWindow(this);
    m_mgr.SetFlags(wxAUI_MGR_DEFAULT);

    m_pBasePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_mgr.AddPane(m_pBasePanel, wxAuiPaneInfo()
                                    .Center()
                                    .CaptionVisible(false)
                                    .CloseButton(false)
                                    .PaneBorder(false)
                                    .Dock()
                                    .Resizable()
                                    .Floatable(false));

    m_pBaseSizer = new wxBoxSizer(wxVERTICAL);
    m_pBaseSizer->Add(0, 0, 1, wxEXPAND, 5);
    m_pParamsPanel = new TorviParamsPanel(
        m_pBasePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0, 0, 0, 5, 5,
        "TorviParamsPanel", ParamDescriptorGUIStyle{0, 0, 0, 5, 5}, ParamDescriptorGUI::ButtonCallback());
    m_pBaseSizer->Add(m_pParamsPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pLoadDatabaseButton = new wxButton(m_pBasePanel, wxID_ANY, wxGetTranslation("Load database"));
    m_pBaseSizer->Add(m_pLoadDatabaseButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pBrowseButton = new wxButton(m_pBasePanel, wxID_ANY, wxGetTranslation("Browse"));
    m_pBaseSizer->Add(m_pBrowseButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pBaseSizer->Add(0, 0, 1, wxEXPAND, 5);

    m_pInputGrid = new wxGrid(m_pBasePanel, wxID_ANY);
    // The grid starts with no rows and six placeholder columns. CreateGrid gives it the table that
    // later calls to append or delete rows and columns work on.
    m_pInputGrid->CreateGrid(0, 6);
    m_pInputGrid->EnableEditing(true);
    m_pInputGrid->EnableGridLines(true);
    m_pInputGrid->EnableDragGridSize(false);
    m_pInputGrid->SetMargins(0, 0);
    m_pInputGrid->EnableDragColMove(false);
    m_pInputGrid->EnableDragColSize(true);
    m_pInputGrid->SetColLabelSize(30);
    m_pInputGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pInputGrid->EnableDragRowSize(true);
    m_pInputGrid->SetRowLabelSize(80);
    m_pInputGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pInputGrid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_TOP);
    m_pBaseSizer->Add(m_pInputGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pBaseSizer->Add(0, 0, 1, wxEXPAND, 5);

    m_pBasePanel->SetSizer(m_pBaseSizer);
    m_pBasePanel->Layout();
    m_pBaseSizer->Fit(m_pBasePanel);
    // AddPane just registers the pane; nothing is laid out until Update commits it, so this
    // follows the filling of the panel.
    m_mgr.Update();

    // The handlers are virtual, so these member pointers reach the override of a derived class
    // even though they name the base class.
    Bind(wxEVT_CLOSE_WINDOW, &TorviISO15099GlazingSystemBaseFrame::OnClose, this);
    m_pLoadDatabaseButton->Bind(wxEVT_BUTTON, &TorviISO15099GlazingSystemBaseFrame::OnLoadDatabase, this);
    m_pBrowseButton->Bind(wxEVT_BUTTON, &TorviISO15099GlazingSystemBaseFrame::OnBrowse, this);
    m_pInputGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK,
                       &TorviISO15099GlazingSystemBaseFrame::OnInputGridCellLeftClick, this);
}

TorviISO15099GlazingSystemBaseFrame::~TorviISO15099GlazingSystemBaseFrame()
{
    Unbind(wxEVT_CLOSE_WINDOW, &TorviISO15099GlazingSystemBaseFrame::OnClose, this);
    m_pLoadDatabaseButton->Unbind(wxEVT_BUTTON, &TorviISO15099GlazingSystemBaseFrame::OnLoadDatabase, this);
    m_pBrowseButton->Unbind(wxEVT_BUTTON, &TorviISO15099GlazingSystemBaseFrame::OnBrowse, this);
    m_pInputGrid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK,
                         &TorviISO15099GlazingSystemBaseFrame::OnInputGridCellLeftClick, this);
    // The manager hooks itself into the frame's event handling, so it must be detached while the
    // frame still exists.
    m_mgr.UnInit();
}

void TorviISO15099GlazingSystemBaseFrame::OnClose(wxCloseEvent& event)
{
    // Skipping passes the event on to the default handling, which destroys the frame. An override
    // that leaves out Skip keeps the window alive.
    event.Skip();
}

void TorviISO15099GlazingSystemBaseFrame::OnLoadDatabase(wxCommandEvent& event)
{
    event.Skip();
}

void TorviISO15099GlazingSystemBaseFrame::OnBrowse(wxCommandEvent& event)
{
    event.Skip();
}

void TorviISO15099GlazingSystemBaseFrame::OnInputGridCellLeftClick(wxGridEvent& event)
{
    // Without Skip the grid would not move its cursor or selection to the clicked cell.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
