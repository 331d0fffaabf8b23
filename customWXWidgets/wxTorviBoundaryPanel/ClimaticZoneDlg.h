#pragma once

#include "wxTorviBoundaryPanel/ClimaticZoneRules.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Climatic Zone" dialog: the country, the nearest city, the local
// altitude (typed or taken from a town) with its correction, and the city's
// winter design temperature. It records the choice and computes nothing.
// Callers either let showDlg edit the climatic keys of a boundary map, or
// construct it, show it and read the accessors after wxID_OK.
class ClimaticZoneDlg : public ClimaticZoneDlgBase
{
public:
    using Countries = boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>;

    // The indexes are brought into the country list (climatic_zone::clampedChoice).
    ClimaticZoneDlg(wxWindow* parent, const Countries& countries,
                    const boost::shared_ptr<TorviGraphicLayout>& graphicLayout, int country, int city,
                    int town, float altitude, bool affectedByAltitude, bool useWinterProjectT);
    ~ClimaticZoneDlg() override;

    // Edits the zone that `params` names under `prefix` in a dialog whose
    // top-left corner is at `position` ((-1, -1) keeps the default place);
    // "humidity" as the prefix shows the humidity layout, and only the
    // variant "dew" offers the winter design temperature of a city. True, and
    // the six keys written, when the user confirmed with OK; otherwise
    // `params` is left as it was.
    static bool showDlg(wxWindow* parent, const wxPoint& position, const Countries& countries,
                        const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                        const std::string& variant, const std::string& prefix, ci::ParameterMap& params);

    // Hides the altitude rows; before ShowModal.
    void humidityLayout() { m_bHumidityLayout = true; }
    void setWinterTAllowed(bool allowed) { m_bWinterTAllowed = allowed; }

    int country() const { return m_choice.country; }
    int city() const { return m_choice.city; }
    int town() const { return m_choice.town; }
    float altitude() const { return m_choice.altitude; }
    bool affectedByAltitude() const { return m_choice.affectedByAltitude; }
    bool useWinterProjectT() const { return m_choice.useWinterProjectT; }
    const climatic_zone::ZoneChoice& choice() const { return m_choice; }

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnGrabAltitude(wxCommandEvent& event) override;
    void OnAffectedByAltitude(wxCommandEvent& event) override;
    void OnUseWinterProjectT(wxCommandEvent& event) override;

    void OnCountryChoice(wxCommandEvent& event);
    void OnCityChoice(wxCommandEvent& event);
    void OnLocalAltitudeText(wxCommandEvent& event);

private:
    void initCityChoice();
    void updateUseWinterProjectT();
    void showAltitude();
    void enableAltitude(bool enable);

    Countries m_climaticCountries;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    climatic_zone::ZoneChoice m_choice;
    bool m_bHumidityLayout = false;
    bool m_bWinterTAllowed = true;
};

} // namespace TorviKastelworksWidgets
