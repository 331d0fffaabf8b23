/*
 * Sets up the docked centre panel and its column for the gas mixture dialogs, then closes the
 * layout in a second step. Controls added between the constructor and addButtonRow land between
 * the two spacers.
 */
#include "wxTorviISOGasMixture/GasMixturePaneDlgBase.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

GasMixturePaneDlgBase::GasMixturePaneDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : OkCancelDialogBase(parent, id, title, pos, size, style)
{
    m_auiManager.SetManagedWindow(this);

    m_pCentrePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_pColumn = new wxBoxSizer(wxVERTICAL);
    m_pColumn->Add(0, 10, 0, wxEXPAND, 5);
}

// The derived layouts remove their bindings first, in their own destructors.
GasMixturePaneDlgBase::~GasMixturePaneDlgBase()
{
    m_auiManager.UnInit();
}

// Call this once, as the last layout step: it hands the column to the panel, and only here does
// the docking manager receive the pane and show it.
void GasMixturePaneDlgBase::addButtonRow()
{
    m_pColumn->Add(makeOkCancelButtons(m_pCentrePanel), 0, wxALIGN_CENTER_HORIZONTAL, 5);
    m_pColumn->Add(0, 10, 0, wxEXPAND, 5);

    m_pCentrePanel->SetSizer(m_pColumn);
    m_pCentrePanel->Layout();
    m_auiManager.AddPane(m_pCentrePanel, wxAuiPaneInfo().CenterPane());
    m_auiManager.Update();
}

} // namespace TorviKastelworksWidgets
