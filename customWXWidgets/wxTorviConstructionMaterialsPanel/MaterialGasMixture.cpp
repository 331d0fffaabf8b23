// The "Mixture" button of a gas material: the gas mixture dialog computes
// the properties of the fill from its gases, which the material takes with
// the mixture's name.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "heat_conduction_2d/GasNames.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"

namespace TorviKastelworksWidgets
{

void TorviConstructionMaterialsPanel::OnComputeGasMixture(wxCommandEvent& event)
{
    event.Skip();
    Material& m = *m_material;
    TorviISOGasMixtureDlg dialog(this, m.m_gasMixture, m.m_gasMixtureAlgorithm, m.m_dGasMixtureAlgorithmTemp,
                                 m_unitsManager->getUnitsManager(), m_graphicLayout);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m.m_gasMixture = dialog.getMixture();
    m.m_gasMixtureAlgorithm = dialog.getAlgorithm();
    m.m_dGasMixtureAlgorithmTemp = dialog.getTemperature();
    std::wstring name;
    ci::heat_conduction_2d::gasMixtureToName(m.m_gasMixture, name);
    m.m_strName = name;
    m.m_dVolumetricMass = dialog.getDensity();
    m.m_dDynamicViscosity = dialog.getDynamicViscosity();
    m.m_dGasConductivity = dialog.getConductivity();
    m.m_dSpecificThermalCapacity = dialog.getSpecificHeat();
    updateControls(false);
}

} // namespace TorviKastelworksWidgets
