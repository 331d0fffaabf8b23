#pragma once

#include "wxTorviISOGasMixture/GasMixturePaneDlgBase.h"

class wxGrid;
class wxGridEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

namespace TorviKastelworksWidgets
{

// The layout of the gas mixture choice: the number of gases, the grid of gas
// types and percentages, then OK / Cancel. Its handlers only let their events
// go on; the dialog overrides them.
class TorviISOGasMixtureChoiceDlgBase : public GasMixturePaneDlgBase
{
public:
    TorviISOGasMixtureChoiceDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                    const wxPoint& pos, const wxSize& size, long style);
    ~TorviISOGasMixtureChoiceDlgBase() override;

    wxSpinCtrl* getGasNumberCtrl() const { return m_pGasNumber; }
    wxGrid* getGrid() const { return m_pGrid; }

protected:
    virtual void OnGasNumber(wxSpinEvent& event);
    virtual void OnGridCellChange(wxGridEvent& event);
    virtual void OnGridCellLeftClick(wxGridEvent& event);

    wxStaticText* m_pGasNumberLabel = nullptr;
    wxSpinCtrl* m_pGasNumber = nullptr;
    wxGrid* m_pGrid = nullptr;
};

} // namespace TorviKastelworksWidgets
