#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Temperatures" dialog: twelve monthly temperatures shown in the
// display unit, typed or imported from a climatic zone (the import builds a
// boundary solver over the boundaries it is given). The caller reads
// m_vValues (°C) after wxID_OK.
class PerMonthTemperatureDlg : public PerMonthTemperatureDlgBase
{
public:
    PerMonthTemperatureDlg(
        wxWindow* parent, const std::string& variant, const std::vector<float>& values,
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries,
        const boost::shared_ptr<TorviGraphicLayout>& layout, const std::vector<ci::ParameterMap>& boundaries,
        const ci::ParameterMap& coupling, const ci::ParameterMap& grouping,
        const boost::function<bool(int, int)>& connected, const boost::function<bool(int)>& used,
        const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    wxGrid* grid() const { return m_form.grid; }

    std::string m_sVariant;
    std::vector<float> m_vValues;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> m_pCountries;
    boost::shared_ptr<TorviGraphicLayout> m_pLayout;
    std::vector<ci::ParameterMap> m_vBoundaries;
    ci::ParameterMap m_mCoupling;
    ci::ParameterMap m_mGrouping;
    boost::function<bool(int, int)> m_fnConnected;
    boost::function<bool(int)> m_fnUsed;
    boost::shared_ptr<ci::UnitsManager> m_pUnits;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnCopyAllButtonClick(wxCommandEvent& event) override;
    void OnImportFromClimaticZone(wxCommandEvent& event) override;
    void OnOKButtonClick(wxCommandEvent& event) override;

private:
    void showValues();
};

} // namespace TorviKastelworksWidgets
