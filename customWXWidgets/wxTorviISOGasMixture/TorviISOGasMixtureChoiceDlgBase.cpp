/*
 * Builds the controls for choosing a gas fill, a spin control for the count above a two-column
 * grid, and routes their events to virtual handlers. The constructor stacks everything in the
 * column of the inherited pane and binds the handlers last; the destructor unbinds them. The grid
 * starts without rows, so a derived dialog has to fill it and react to the count.
 */
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlgBase.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

TorviISOGasMixtureChoiceDlgBase::TorviISOGasMixtureChoiceDlgBase(wxWindow* parent, wxWindowID id,
                                                                 const wxString& title, const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : GasMixturePaneDlgBase(parent, id, title, pos, size, style)
{
    auto* numberRow = new wxGridBagSizer(0, 0);
    numberRow->SetFlexibleDirection(wxBOTH);
    numberRow->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_pGasNumberLabel = new wxStaticText(m_pCentrePanel, wxID_ANY, wxGetTranslation("Number of gases:"));
    numberRow->Add(m_pGasNumberLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The range 1 to 10 means that the control cannot ask for an empty mixture; it starts at 1.
    m_pGasNumber = new wxSpinCtrl(m_pCentrePanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, 10, 1);
    numberRow->Add(m_pGasNumber, wxGBPosition(0, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pColumn->Add(numberRow, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    // This stretching spacer and its twin below the grid share the spare height equally, so the
    // grid stays centred between the count and the buttons.
    m_pColumn->Add(0, 0, 1, wxEXPAND, 5);

    m_pGrid = new wxGrid(m_pCentrePanel, wxID_ANY);
    // The grid must be created before its labels are set, as the labels belong to the table made
    // here.
    m_pGrid->CreateGrid(0, 2);
    m_pGrid->SetColLabelValue(0, wxGetTranslation("Type"));
    m_pGrid->SetColLabelValue(1, wxGetTranslation("%"));
    m_pGrid->SetColLabelSize(30);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->EnableEditing(true);
    m_pGrid->EnableGridLines(true);
    m_pGrid->EnableDragColMove(false);
    m_pGrid->EnableDragColSize(true);
    m_pGrid->EnableDragRowSize(true);
    m_pColumn->Add(m_pGrid, 0, wxALL | wxEXPAND, 5);
    m_pColumn->Add(0, 0, 1, wxEXPAND, 5);

    addButtonRow();

    // The member pointers name virtual methods, so an override in a derived class gets the event
    // without binding anything itself.
    m_pGasNumber->Bind(wxEVT_SPINCTRL, &TorviISOGasMixtureChoiceDlgBase::OnGasNumber, this);
    m_pGrid->Bind(wxEVT_GRID_CELL_CHANGED, &TorviISOGasMixtureChoiceDlgBase::OnGridCellChange, this);
    m_pGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &TorviISOGasMixtureChoiceDlgBase::OnGridCellLeftClick, this);
}

TorviISOGasMixtureChoiceDlgBase::~TorviISOGasMixtureChoiceDlgBase()
{
    // The children still exist here, as wxWidgets deletes them in the base window's destructor,
    // which runs later.
    m_pGasNumber->Unbind(wxEVT_SPINCTRL, &TorviISOGasMixtureChoiceDlgBase::OnGasNumber, this);
    m_pGrid->Unbind(wxEVT_GRID_CELL_CHANGED, &TorviISOGasMixtureChoiceDlgBase::OnGridCellChange, this);
    m_pGrid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &TorviISOGasMixtureChoiceDlgBase::OnGridCellLeftClick, this);
}

void TorviISOGasMixtureChoiceDlgBase::OnGasNumber(wxSpinEvent& event)
{
    event.Skip();
}

void TorviISOGasMixtureChoiceDlgBase::OnGridCellChange(wxGridEvent& event)
{
    event.Skip();
}

void TorviISOGasMixtureChoiceDlgBase::OnGridCellLeftClick(wxGridEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
