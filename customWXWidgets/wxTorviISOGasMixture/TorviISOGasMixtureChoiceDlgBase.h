#pragma once

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>

class wxButton;
class wxGrid;
class wxGridEvent;
class wxPanel;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

// The layout of the gas mixture choice: the number of gases, the grid of gas
// types and percentages, then OK / Cancel. Its handlers only let their events
// go on; the dialog overrides them.
class TorviISOGasMixtureChoiceDlgBase : public wxDialog
{
public:
    TorviISOGasMixtureChoiceDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                    const wxPoint& pos, const wxSize& size, long style);
    ~TorviISOGasMixtureChoiceDlgBase() override;

    wxPanel* getCentrePanel() const { return m_pCentrePanel; }
    wxSpinCtrl* getGasNumberCtrl() const { return m_pGasNumber; }
    wxGrid* getGrid() const { return m_pGrid; }
    wxButton* getOkButton() const { return m_pOkButton; }
    wxButton* getCancelButton() const { return m_pCancelButton; }

protected:
    virtual void OnGasNumber(wxSpinEvent& event);
    virtual void OnGridCellChange(wxGridEvent& event);
    virtual void OnGridCellLeftClick(wxGridEvent& event);

    wxAuiManager m_auiManager;
    wxPanel* m_pCentrePanel = nullptr;
    wxStaticText* m_pGasNumberLabel = nullptr;
    wxSpinCtrl* m_pGasNumber = nullptr;
    wxGrid* m_pGrid = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
