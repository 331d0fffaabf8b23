/*
 * Creates the controls for algorithm, temperature and mixture above a property grid, and sends the
 * button's click to a virtual handler. Two controls are made for the temperature, a list and a
 * text field; the list is placed at first and the text field stays hidden until a derived dialog
 * swaps them. The list's entries, the unit and the grid's rows are left to that dialog.
 */
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlgBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

TorviISOGasMixtureDlgBase::TorviISOGasMixtureDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : GasMixturePaneDlgBase(parent, id, title, pos, size, style)
{
    m_pInputSizer = new wxGridBagSizer(0, 0);
    m_pInputSizer->SetFlexibleDirection(wxBOTH);
    m_pInputSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_pAlgorithmLabel = new wxStaticText(m_pCentrePanel, wxID_ANY, wxGetTranslation("Algorithm:"));
    m_pAlgorithmChoice = new TorviComboBox(m_pCentrePanel, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The derived dialog uses the index of these entries as the algorithm's value: EN 673 is 0 and
    // ISO 15099 is 1. Their order must not change alone.
    m_pAlgorithmChoice->Append(wxGetTranslation("EN 673"));
    m_pAlgorithmChoice->Append(wxGetTranslation("ISO 15099"));
    m_pTemperatureLabel = new wxStaticText(m_pCentrePanel, wxID_ANY, wxGetTranslation("Temperature:"));
    m_pTemperatureChoice = new TorviComboBox(m_pCentrePanel, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The call gives the panel that goes into the sizer and hands back the text control inside it
    // through the second argument. wxTE_PROCESS_ENTER is needed for the field to send
    // wxEVT_TEXT_ENTER.
    m_pTemperatureHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        m_pCentrePanel, &m_pTemperatureText, wxTE_RIGHT | wxTE_PROCESS_ENTER, wxDefaultSize);
    m_pUnitLabel = new wxStaticText(m_pCentrePanel, wxID_ANY, wxEmptyString);
    m_pMixtureButton = new wxButton(m_pCentrePanel, wxID_ANY, wxGetTranslation("Mixture"));
    // The dialog places them for its algorithm; until then the text is kept aside.
    m_pInputSizer->Add(m_pAlgorithmLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL,
                       5);
    m_pInputSizer->Add(m_pAlgorithmChoice, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_pInputSizer->Add(m_pTemperatureLabel, wxGBPosition(1, 0), wxGBSpan(1, 1),
                       wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pInputSizer->Add(m_pTemperatureChoice, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_pInputSizer->Add(m_pUnitLabel, wxGBPosition(1, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pInputSizer->Add(m_pMixtureButton, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    // Hidden because it is in no sizer yet and could otherwise be drawn over the controls that are
    // laid out.
    m_pTemperatureHolder->Hide();
    m_pColumn->Add(m_pInputSizer, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    m_pColumn->Add(0, 0, 1, wxEXPAND, 5);

    m_pGrid = new wxGrid(m_pCentrePanel, wxID_ANY);
    m_pGrid->CreateGrid(0, 4);
    m_pGrid->SetColLabelSize(30);
    m_pGrid->SetRowLabelSize(80);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_pGrid->EnableGridLines(true);
    m_pGrid->EnableDragColMove(false);
    m_pGrid->EnableDragColSize(true);
    m_pColumn->Add(m_pGrid, 0, wxALL | wxEXPAND, 5);
    m_pColumn->Add(0, 0, 1, wxEXPAND, 5);

    addButtonRow();

    // OnMixture() is virtual, so the derived dialog's version runs although the base method is
    // named here.
    m_pMixtureButton->Bind(wxEVT_BUTTON, &TorviISOGasMixtureDlgBase::OnMixture, this);
}

TorviISOGasMixtureDlgBase::~TorviISOGasMixtureDlgBase()
{
    // Runs before the window's base destructor deletes the button, so the pointer is still valid.
    m_pMixtureButton->Unbind(wxEVT_BUTTON, &TorviISOGasMixtureDlgBase::OnMixture, this);
}

void TorviISOGasMixtureDlgBase::OnMixture(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
