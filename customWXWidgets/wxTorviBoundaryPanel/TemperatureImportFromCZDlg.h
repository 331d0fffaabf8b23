#pragma once

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Import from climatic zone" dialog: twelve monthly temperatures
// of a climatic city, directly, mixed with another boundary's temperature
// Tx by the ΔT factor, or by the ISO 13788 ground or simplified roof rule.
// It stores nothing; the opener calls computeTemperatures after wxID_OK.
class TemperatureImportFromCZDlg : public TemperatureImportFromCZDlgBase
{
public:
    TemperatureImportFromCZDlg(
        wxWindow* parent, const std::string& variant,
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries,
        const boost::shared_ptr<TorviGraphicLayout>& layout, const std::vector<ci::ParameterMap>& boundaries,
        const ci::ParameterMap& coupling, const ci::ParameterMap& grouping,
        const boost::function<bool(int, int)>& connected, const boost::function<bool(int)>& used);
    ~TemperatureImportFromCZDlg() override;

    // The 12 temperatures (°C, January first) into `out`, resized to 12.
    // Without a zone `out` is left as it is; when the boundary solver cannot
    // be built or run, its message is shown in an "Error" box and `out` is
    // left as it is.
    void computeTemperatures(std::vector<float>& out) const;
    void updateClimaticZoneText();

    int m_iCountry = -1;
    int m_iCity = -1;
    int m_iTown = -1;
    float m_fAltitude = 0.0f;
    bool m_bAffectedByAltitude = true;
    bool m_bUseWinterProjectT = false;

protected:
    void OnClimaticZone(wxCommandEvent& event) override;
    void OnISO13788Choice(wxCommandEvent& event);

private:
    std::string m_sVariant;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> m_pCountries;
    boost::shared_ptr<TorviGraphicLayout> m_pLayout;
    std::vector<ci::ParameterMap> m_vBoundaries;
    ci::ParameterMap m_mCoupling;
    ci::ParameterMap m_mGrouping;
    boost::function<bool(int, int)> m_fnConnected;
    boost::function<bool(int)> m_fnUsed;
    boundary_forms::HandlerBindings m_bindings;
};

} // namespace TorviKastelworksWidgets
