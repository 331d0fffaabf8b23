/*
 * Lets the user pick a climatic city, a rule and an optional boundary for Tx, and turns these
 * choices into twelve temperatures on request. The constructor seeds the zone from the boundaries,
 * and OnClimaticZone replaces it through a nested ClimaticZoneDlg. The zone lives in members,
 * while rule, factor and Tx stay in the controls until computeTemperatures reads them, so the
 * dialog object must still exist at that call.
 */
#include "wxTorviBoundaryPanel/TemperatureImportFromCZDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/TemperatureImportRules.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

#include <exception>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

// Boundaries, coupling and grouping are copied into members, so the import works on their state at
// the time the dialog was opened.
TemperatureImportFromCZDlg::TemperatureImportFromCZDlg(
    wxWindow* parent, const std::string& variant,
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries,
    const boost::shared_ptr<TorviGraphicLayout>& layout, const std::vector<ci::ParameterMap>& boundaries,
    const ci::ParameterMap& coupling, const ci::ParameterMap& grouping,
    const boost::function<bool(int, int)>& connected, const boost::function<bool(int)>& used)
    : TemperatureImportFromCZDlgBase(parent, wxID_ANY, translated("Import from climatic zone"),
                                     wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_sVariant(variant), m_pCountries(countries), m_pLayout(layout), m_vBoundaries(boundaries),
      m_mCoupling(coupling), m_mGrouping(grouping), m_fnConnected(connected), m_fnUsed(used)
{
    // Entry i of Tx is boundary i of the list.
    for (const ci::ParameterMap& boundary : m_vBoundaries)
    {
        std::wstring name;
        ci::get_param("name", boundary, name);
        m_txChoice->Append(name);
    }
    // Without a complete zone in the boundaries an index stays -1; the zone text is then empty and
    // computeTemperatures returns early.
    const temperature_import::StartZone zone =
        temperature_import::startZone(m_vBoundaries, m_pCountries.get());
    m_iCountry = zone.country;
    m_iCity = zone.city;
    m_iTown = zone.town;
    m_fAltitude = zone.altitude;
    updateClimaticZoneText();

    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    m_zoneButton->SetMinSize(wxSize(m_zoneButton->GetSize().x, m_zoneText->GetSize().y));
    // With factor 1 the mix Tx - (Tx - Te) * 1 is Te, so the untouched dialog imports the city's
    // own temperatures whatever Tx is.
    m_factorText->ChangeValue(formatFieldNumber("%.2f", 1.0));
    // The selection index is used directly as the Rule value, so the entries must stand in the
    // order none, ground, roof.
    m_ruleChoice->SetSelection(temperature_import::none);
    m_bindings.bind(m_ruleChoice, wxEVT_COMBOBOX, &TemperatureImportFromCZDlg::OnISO13788Choice, this);
}

TemperatureImportFromCZDlg::~TemperatureImportFromCZDlg()
{
    // Unbinds while the dialog's members are still whole, before the base class destroys the
    // window.
    m_bindings.unbindAll();
}

void TemperatureImportFromCZDlg::updateClimaticZoneText()
{
    m_zoneText->ChangeValue(
        temperature_import::zoneText(m_pCountries.get(), m_iCountry, m_iCity, m_fAltitude));
}

void TemperatureImportFromCZDlg::OnISO13788Choice(wxCommandEvent& event)
{
    // Tx and the factor enter the result only in the direct mix; the ground and roof rules read
    // neither.
    const bool withTx = m_ruleChoice->GetSelection() == temperature_import::none;
    m_txChoice->Enable(withTx);
    m_factorText->Enable(withTx);
    event.Skip();
}

void TemperatureImportFromCZDlg::OnClimaticZone(wxCommandEvent& event)
{
    event.Skip();
    ClimaticZoneDlg dialog(this, m_pCountries, m_pLayout, m_iCountry, m_iCity, m_iTown, m_fAltitude,
                           m_bAffectedByAltitude, m_bUseWinterProjectT);
    // Cancelling leaves the former zone and both options untouched.
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_iCountry = dialog.country();
    m_iCity = dialog.city();
    m_iTown = dialog.town();
    m_fAltitude = dialog.altitude();
    m_bAffectedByAltitude = dialog.affectedByAltitude();
    m_bUseWinterProjectT = dialog.useWinterProjectT();
    updateClimaticZoneText();
}

void TemperatureImportFromCZDlg::computeTemperatures(std::vector<float>& out) const
{
    // Rejects negative indexes before they are cast to an unsigned type, and tests the list
    // pointer before its size is read.
    if (m_iCountry < 0 || m_iCity < 0 || !m_pCountries ||
        static_cast<std::size_t>(m_iCountry) >= m_pCountries->size())
        return;
    const auto& cities = (*m_pCountries)[static_cast<std::size_t>(m_iCountry)].m_cities;
    if (static_cast<std::size_t>(m_iCity) >= cities.size())
        return;

    temperature_import::Settings settings;
    settings.site = {m_fAltitude, m_bAffectedByAltitude, m_bUseWinterProjectT};
    settings.rule = m_ruleChoice->GetSelection();
    // A text that yields no number counts as factor 1, which gives plain Te.
    settings.deltaTf = parseFieldNumber(m_factorText->GetValue()).value_or(1.0);
    const temperature_import::BoundaryContext context{m_sVariant,  m_pCountries,  m_vBoundaries, m_mCoupling,
                                                      m_mGrouping, m_fnConnected, m_fnUsed};
    try
    {
        // With nothing selected GetSelection gives wxNOT_FOUND, -1, which the callee takes as no
        // Tx; otherwise the entry's index is the boundary's index.
        temperature_import::monthlyTemperaturesWithBoundaries(
            cities[static_cast<std::size_t>(m_iCity)], settings, context, m_txChoice->GetSelection(), out);
    }
    catch (const std::exception& error)
    {
        // Any failure of the boundaries (a cyclic dependency, a missing
        // couple, a callback the grouping needs) ends here, with the list
        // as it was.
        wxMessageBox(wxString::FromUTF8(error.what()), translated("Error"), wxOK | wxCENTRE,
                     const_cast<TemperatureImportFromCZDlg*>(this));
    }
}

} // namespace TorviKastelworksWidgets
