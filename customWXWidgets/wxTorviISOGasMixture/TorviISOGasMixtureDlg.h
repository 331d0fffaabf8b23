#pragma once

#include "wxTorviISOGasMixture/TorviISOGasMixtureDlgBase.h"

#include "wxTorviFieldNotice/FieldMark.h"

#include "heat_conduction_2d/GasType.h"
#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The thermophysical properties of a gas fill (density, dynamic viscosity,
// conductivity and specific heat of each gas and of the mixture) by EN 673 at
// its four tabulated mean temperatures or by ISO 15099 at any typed
// temperature. "Mixture" opens the choice of gases. After OK the opener reads
// the mixture, the algorithm, the temperature in °C and the mixture's
// properties in SI units; they hold valid values from construction on.
class TorviISOGasMixtureDlg : public TorviISOGasMixtureDlgBase
{
public:
    using GasMixture = ci::heat_conduction_2d::GasMixtureComponents;
    using Algorithm = ci::heat_conduction_2d::Material::GasMixtureAlgorithm;

    // An algorithm other than ISO 15099 counts as EN 673. `unitsManager` and
    // `layout` may be null: values are then shown as stored and the dialog
    // keeps the toolkit's look.
    TorviISOGasMixtureDlg(wxWindow* parent, const GasMixture& mixture, Algorithm algorithm,
                          double temperature, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                          const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISOGasMixtureDlg() override;

    const GasMixture& getMixture() const { return m_mixture; }
    Algorithm getAlgorithm() const { return m_algorithm; }
    double getTemperature() const { return m_dTemperature; }    // °C
    double getDensity() const { return m_dDensity; }            // kg/m³
    double getDynamicViscosity() const { return m_dViscosity; } // kg/(m·s)
    double getConductivity() const { return m_dConductivity; }  // W/(m·K)
    double getSpecificHeat() const { return m_dSpecificHeat; }  // J/(kg·K)

protected:
    void OnMixture(wxCommandEvent& event) override;
    void OnAlgorithmChoice(wxCommandEvent& event);
    void OnTemperatureChoice(wxCommandEvent& event);
    void OnTemperatureTextEnter(wxCommandEvent& event);

    // Places the temperature list or the typed temperature for the algorithm.
    void algorithmLayout();
    // Reads the temperature from the control of the current algorithm.
    void updateTemperature();
    // Shows the algorithm and the temperature and rebuilds the property grid,
    // recomputing the mixture's properties.
    void updateControls();

private:
    double toDisplay(double value, const std::wstring& unitKey) const;
    double fromDisplay(double value, const std::wstring& unitKey) const;
    std::wstring unitText(const std::wstring& unitKey) const;

    GasMixture m_mixture;
    Algorithm m_algorithm;
    double m_dTemperature;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<TorviGraphicLayout> m_layout;
    double m_dDensity = 0.0;
    double m_dViscosity = 0.0;
    double m_dConductivity = 0.0;
    double m_dSpecificHeat = 0.0;
    // The temperature field's notice of a value it did not take as typed.
    FieldMark m_temperatureMark;
};

} // namespace TorviKastelworksWidgets
