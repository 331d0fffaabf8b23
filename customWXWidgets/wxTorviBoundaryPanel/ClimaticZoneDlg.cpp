#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/TownDlg.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Climatic.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using climatic_zone::ZoneChoice;

ClimaticZoneDlg::ClimaticZoneDlg(wxWindow* parent, const Countries& countries,
                                 const boost::shared_ptr<TorviGraphicLayout>& graphicLayout, int country,
                                 int city, int town, float altitude, bool affectedByAltitude,
                                 bool useWinterProjectT)
    : ClimaticZoneDlgBase(parent, wxID_ANY, boundary_forms::translated("Climatic Zone"), wxDefaultPosition,
                          wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_climaticCountries(countries), m_pGraphicLayout(graphicLayout)
{
    m_choice = climatic_zone::clampedChoice(
        countries.get(), ZoneChoice{country, city, town, altitude, affectedByAltitude, useWinterProjectT});

    if (m_pGraphicLayout)
    {
        m_pGraphicLayout->initControl(static_cast<wxWindow*>(this));
        m_pGraphicLayout->initWindowChildren(this);
    }
    // The button never grows taller than the field beside it.
    m_grabAltitudeButton->SetMaxSize(wxSize(-1, m_altitudeHolder->GetSize().GetHeight()));

    m_countryChoice->Bind(wxEVT_COMBOBOX, &ClimaticZoneDlg::OnCountryChoice, this);
    m_cityChoice->Bind(wxEVT_COMBOBOX, &ClimaticZoneDlg::OnCityChoice, this);
    m_altitudeText->Bind(wxEVT_TEXT, &ClimaticZoneDlg::OnLocalAltitudeText, this);
}

ClimaticZoneDlg::~ClimaticZoneDlg()
{
    m_altitudeText->Unbind(wxEVT_TEXT, &ClimaticZoneDlg::OnLocalAltitudeText, this);
    m_cityChoice->Unbind(wxEVT_COMBOBOX, &ClimaticZoneDlg::OnCityChoice, this);
    m_countryChoice->Unbind(wxEVT_COMBOBOX, &ClimaticZoneDlg::OnCountryChoice, this);
}

bool ClimaticZoneDlg::showDlg(wxWindow* parent, const wxPoint& position, const Countries& countries,
                              const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                              const std::string& variant, const std::string& prefix, ci::ParameterMap& params)
{
    const ZoneChoice stored = climatic_zone::readChoice(params, countries.get(), variant, prefix);
    ClimaticZoneDlg dialog(parent, countries, graphicLayout, stored.country, stored.city, stored.town,
                           stored.altitude, stored.affectedByAltitude, stored.useWinterProjectT);
    // At the point it was asked for, inside the room below the main window's menu bar.
    if (position != wxDefaultPosition)
        ci::wx::placeInRoom(dialog, wxRect(position, dialog.GetSize()));
    if (prefix == "humidity")
        dialog.humidityLayout();
    dialog.setWinterTAllowed(variant == "dew");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    climatic_zone::writeChoice(dialog.choice(), countries.get(), prefix, params);
    return true;
}

void ClimaticZoneDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    m_countryChoice->Clear();
    if (m_climaticCountries)
        for (const auto& country : *m_climaticCountries)
            m_countryChoice->Append(wxString(country.m_strName));
    m_countryChoice->SetSelection(m_choice.country);

    initCityChoice();
    m_cityChoice->SetSelection(m_choice.city);
    showAltitude();

    m_affectedCheckBox->SetValue(m_choice.affectedByAltitude);
    enableAltitude(m_choice.affectedByAltitude);
    m_winterCheckBox->SetValue(m_choice.useWinterProjectT);

    if (m_bHumidityLayout)
        for (wxWindow* window :
             {static_cast<wxWindow*>(m_altitudeLabel), static_cast<wxWindow*>(m_altitudeHolder),
              static_cast<wxWindow*>(m_altitudeUnit), static_cast<wxWindow*>(m_grabAltitudeButton),
              static_cast<wxWindow*>(m_affectedLabel), static_cast<wxWindow*>(m_affectedCheckBox)})
            m_gridSizer->Hide(window);

    updateUseWinterProjectT();
    Layout();
    GetSizer()->Fit(this);
}

void ClimaticZoneDlg::initCityChoice()
{
    m_cityChoice->Clear();
    const int selection = m_countryChoice->GetSelection();
    if (const auto* country = climatic_zone::countryOf(m_climaticCountries.get(), selection))
        for (const auto& city : country->m_cities)
            m_cityChoice->Append(climatic_zone::cityEntry(city));
}

void ClimaticZoneDlg::updateUseWinterProjectT()
{
    const bool show = climatic_zone::winterRowShown(m_climaticCountries.get(), m_choice, m_bHumidityLayout,
                                                    m_bWinterTAllowed);
    if (show == m_winterLabel->IsShown())
        return;
    m_gridSizer->Show(m_winterLabel, show);
    m_gridSizer->Show(m_winterCheckBox, show);
    Layout();
    GetSizer()->Fit(this);
}

void ClimaticZoneDlg::showAltitude()
{
    m_altitudeText->ChangeValue(climatic_zone::altitudeText(m_choice.altitude));
}

void ClimaticZoneDlg::enableAltitude(bool enable)
{
    m_altitudeText->Enable(enable);
    m_grabAltitudeButton->Enable(enable);
}

void ClimaticZoneDlg::OnCountryChoice(wxCommandEvent& event)
{
    const auto* country = climatic_zone::countryOf(m_climaticCountries.get(), event.GetSelection());
    if (country)
    {
        m_choice.country = event.GetSelection();
        // A country without cities has none to select, and its altitude stays.
        m_choice.city = country->m_cities.empty() ? -1 : 0;
        m_choice.town = -1;
        initCityChoice();
        m_cityChoice->SetSelection(m_choice.city);
        if (const auto* city =
                climatic_zone::cityOf(m_climaticCountries.get(), m_choice.country, m_choice.city))
        {
            m_choice.altitude = city->m_fAltitude;
            showAltitude();
        }
        updateUseWinterProjectT();
    }
    event.Skip();
}

void ClimaticZoneDlg::OnCityChoice(wxCommandEvent& event)
{
    if (const auto* city =
            climatic_zone::cityOf(m_climaticCountries.get(), m_choice.country, event.GetSelection()))
    {
        m_choice.city = event.GetSelection();
        m_choice.altitude = city->m_fAltitude;
        showAltitude();
        m_choice.town = -1;
        updateUseWinterProjectT();
    }
    event.Skip();
}

void ClimaticZoneDlg::OnLocalAltitudeText(wxCommandEvent& event)
{
    // Text without a number keeps the last altitude; the field is left as typed.
    if (const std::optional<float> typed = climatic_zone::typedAltitude(event.GetString()))
        m_choice.altitude = *typed;
    event.Skip();
}

void ClimaticZoneDlg::OnGrabAltitude(wxCommandEvent& event)
{
    if (const auto* country = climatic_zone::countryOf(m_climaticCountries.get(), m_choice.country))
    {
        TownDlg towns(this, country->m_towns, m_pGraphicLayout);
        // OK without a selected town (a filter that matched nothing) takes
        // nothing: its altitude of 0 would stand for the city's.
        if (towns.ShowModal() == wxID_OK && towns.town() != -1)
        {
            m_choice.town = towns.town();
            m_choice.altitude = towns.altitude();
            showAltitude();
        }
    }
    event.Skip();
}

void ClimaticZoneDlg::OnAffectedByAltitude(wxCommandEvent& event)
{
    m_choice.affectedByAltitude = m_affectedCheckBox->GetValue();
    enableAltitude(m_choice.affectedByAltitude);
    event.Skip();
}

void ClimaticZoneDlg::OnUseWinterProjectT(wxCommandEvent& event)
{
    m_choice.useWinterProjectT = m_winterCheckBox->GetValue();
    event.Skip();
}

} // namespace TorviKastelworksWidgets
