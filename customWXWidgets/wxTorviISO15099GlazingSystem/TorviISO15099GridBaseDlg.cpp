/*
 * Builds the shared window of the record lists: one centre pane holding a search row above a
 * read-only grid, with its clicks routed to one virtual handler. The constructor makes the
 * controls, gives them to sizers, lets the docking manager lay out the pane, and binds the events
 * last. A derived dialog replaces the grid's content and overrides the click handler; the
 * destructor undoes the bindings and the docking.
 */
#include "wxTorviISO15099GlazingSystem/TorviISO15099GridBaseDlg.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

TorviISO15099GridBaseDlg::TorviISO15099GridBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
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

    auto* baseSizer = new wxBoxSizer(wxVERTICAL);
    auto* searchSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pSearchLabel = new wxStaticText(m_pBasePanel, wxID_ANY, wxGetTranslation("Search:"));
    m_pSearchLabel->Wrap(-1);
    searchSizer->Add(m_pSearchLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    wxPanel* searchHolder =
        TorviGraphicLayout::createTorviTextCtrlStatic(m_pBasePanel, &m_pSearchText, 0, wxDefaultSize);
    // Field and holder get the same minimum width, so the sizer cannot squeeze either below 200
    // pixels.
    m_pSearchText->SetMinSize(wxSize(200, -1));
    searchHolder->SetMinSize(wxSize(200, -1));
    searchSizer->Add(searchHolder, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    baseSizer->Add(searchSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_pGrid = new wxGrid(m_pBasePanel, wxID_ANY);
    // The 5 by 5 cells only give the grid a table to start from; a derived dialog deletes and
    // appends rows and columns as its records need.
    m_pGrid->CreateGrid(5, 5);
    m_pGrid->EnableEditing(false);
    m_pGrid->EnableGridLines(true);
    m_pGrid->EnableDragGridSize(false);
    m_pGrid->SetMargins(0, 0);
    m_pGrid->EnableDragColMove(false);
    m_pGrid->EnableDragColSize(true);
    m_pGrid->SetColLabelSize(30);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->EnableDragRowSize(true);
    m_pGrid->SetRowLabelSize(250);
    m_pGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->SetDefaultCellAlignment(wxALIGN_CENTER, wxALIGN_TOP);
    baseSizer->Add(m_pGrid, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_pBasePanel->SetSizer(baseSizer);
    m_pBasePanel->Layout();
    baseSizer->Fit(m_pBasePanel);
    m_mgr.Update();

    // Both events go through the virtual method, so an override receives cell and label clicks
    // alike. A column label click arrives with row -1.
    m_pGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &TorviISO15099GridBaseDlg::OnGridCellLeftClick, this);
    m_pGrid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &TorviISO15099GridBaseDlg::OnGridCellLeftClick, this);
    // No Cancel button: Escape ends the dialog without a row, as the close box does.
    closeOnEscape(*this);
}

TorviISO15099GridBaseDlg::~TorviISO15099GridBaseDlg()
{
    m_pGrid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &TorviISO15099GridBaseDlg::OnGridCellLeftClick, this);
    m_pGrid->Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, &TorviISO15099GridBaseDlg::OnGridCellLeftClick, this);
    // The manager hooks itself into this window's event handling, so it must let go before the
    // window is destroyed.
    m_mgr.UnInit();
}

// Skipping leaves the click to the grid's own handling, such as moving the cursor; an override
// decides for itself whether to do so.
void TorviISO15099GridBaseDlg::OnGridCellLeftClick(wxGridEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
