#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "heat_conduction_2d/Climatic.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Humidity" dialog: twelve monthly relative humidities in
// percent, typed or taken from a climatic city's monthly means. The caller
// reads m_vValues after wxID_OK.
class PerMonthHumidityDlg : public PerMonthHumidityDlgBase
{
public:
    PerMonthHumidityDlg(
        wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
        const std::vector<float>& values,
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries);

    // Shows the values in the rows, replacing what was typed.
    void updateControls();
    wxGrid* grid() const { return m_form.grid; }

    boost::shared_ptr<TorviGraphicLayout> m_pLayout;
    std::vector<float> m_vValues;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> m_pCountries;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnCopyAllButtonClick(wxCommandEvent& event) override;
    void OnImportFromClimaticZone(wxCommandEvent& event) override;
    void OnOKButtonClick(wxCommandEvent& event) override;
};

} // namespace TorviKastelworksWidgets
