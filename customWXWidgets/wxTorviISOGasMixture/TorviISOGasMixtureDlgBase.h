#pragma once

#include "wxTorviISOGasMixture/GasMixturePaneDlgBase.h"

class wxButton;
class wxGrid;
class wxGridBagSizer;
class wxPanel;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviTextCtrl;

// The layout of the gas mixture properties: algorithm, mean temperature (a
// list or a typed value) with its unit, the "Mixture" button, the property
// grid, then OK / Cancel. Its handler only lets its event go on; the dialog
// overrides it.
class TorviISOGasMixtureDlgBase : public GasMixturePaneDlgBase
{
public:
    TorviISOGasMixtureDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style);
    ~TorviISOGasMixtureDlgBase() override;

    TorviComboBox* getAlgorithmChoice() const { return m_pAlgorithmChoice; }
    TorviComboBox* getTemperatureChoice() const { return m_pTemperatureChoice; }
    TorviTextCtrl* getTemperatureText() const { return m_pTemperatureText; }
    wxPanel* getTemperatureTextHolder() const { return m_pTemperatureHolder; }
    wxStaticText* getUnitLabel() const { return m_pUnitLabel; }
    wxButton* getMixtureButton() const { return m_pMixtureButton; }
    wxGrid* getGrid() const { return m_pGrid; }

protected:
    virtual void OnMixture(wxCommandEvent& event);

    wxGridBagSizer* m_pInputSizer = nullptr;
    wxStaticText* m_pAlgorithmLabel = nullptr;
    TorviComboBox* m_pAlgorithmChoice = nullptr;
    wxStaticText* m_pTemperatureLabel = nullptr;
    TorviComboBox* m_pTemperatureChoice = nullptr;
    wxPanel* m_pTemperatureHolder = nullptr;
    TorviTextCtrl* m_pTemperatureText = nullptr;
    wxStaticText* m_pUnitLabel = nullptr;
    wxButton* m_pMixtureButton = nullptr;
    wxGrid* m_pGrid = nullptr;
};

} // namespace TorviKastelworksWidgets
