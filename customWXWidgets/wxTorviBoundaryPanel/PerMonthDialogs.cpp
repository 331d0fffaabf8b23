// The three dialogs of twelve monthly values of a boundary: temperatures,
// relative humidities and flow rates.

#include "wxTorviBoundaryPanel/PerMonthFlowRateDlg.h"
#include "wxTorviBoundaryPanel/PerMonthHumidityDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/CurveImports.h"
#include "wxTorviBoundaryPanel/MonthlyValueGrid.h"
#include "wxTorviBoundaryPanel/TemperatureImportFromCZDlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "heat_conduction_2d/PhysicalLimits.h"
#include "units_manager/UnitsManager.h"

#include <wx/grid.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

namespace monthly_dialogs_detail
{

// The units manager knows the untranslated unit names only.
const wchar_t* const temperatureUnit = L"°C";
// Serves as the key for the units manager and, without a manager, as the unit shown.
const wchar_t* const flowRateUnit = L"W/m²";

// Without a layout the dialog keeps its default look.
void theme(wxDialog& dialog, const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(&dialog));
    layout->initWindowChildren(&dialog);
}

// Adds to the label already there, so a second call would show the unit twice.
void appendUnit(wxGrid& grid, const wxString& unit)
{
    grid.SetColLabelValue(0, grid.GetColLabelValue(0) + " [" + unit + "]");
}

// Without a units manager the result is an empty function, which the grid helpers take as "show
// unchanged". The lambda shares ownership of the manager; the unit is kept as a bare pointer, so
// it must be a constant that outlives the grid's use of it.
monthly_grid::Conversion toDisplay(const boost::shared_ptr<ci::UnitsManager>& units, const wchar_t* unit)
{
    if (!units)
        return {};
    return [units, unit](double value) { return units->get(value, std::wstring(unit)); };
}

// Has to get the same unit key as toDisplay, or values would change each time the dialog is
// confirmed.
monthly_grid::Conversion fromDisplay(const boost::shared_ptr<ci::UnitsManager>& units, const wchar_t* unit)
{
    if (!units)
        return {};
    return [units, unit](double value) { return units->getInverse(value, std::wstring(unit)); };
}

// The returned name is not translated; a caller that needs a translation applies it to the result.
wxString currentUnit(const boost::shared_ptr<ci::UnitsManager>& units, const wchar_t* unit)
{
    return units ? wxString(units->getCurrentUnit(unit)) : wxString(unit);
}

// Cells checked as they are left, in the format the dialog shows them with.
void checkCells(wxGrid& grid, const char* format, const wxString& unit,
                const boost::shared_ptr<TorviGraphicLayout>& layout, const NumberLimits& limits = {})
{
    // Each call binds another handler to the grid, so a dialog calls this once, in its
    // constructor. Without a layout the warning colour is an invalid wxColour.
    monthly_grid::checkEditedCells(grid, format, unit, layout ? layout->m_warningColor : wxColour(), limits);
}

// No month colder than absolute zero, in the unit the cells show.
NumberLimits temperatureLimits(const boost::shared_ptr<ci::UnitsManager>& units)
{
    // Typed numbers are compared before they are converted back, so the limit itself has to be
    // converted to the display unit. There is no upper limit.
    const double lowest = ci::heat_conduction_2d::physical_limits::lowestCelsius;
    return {units ? units->get(lowest, std::wstring(temperatureUnit)) : lowest, std::nullopt};
}

// Monthly relative humidities are kept in % (0-100).
const NumberLimits humidityLimits{0.0, 100.0};

} // namespace monthly_dialogs_detail

namespace detail = monthly_dialogs_detail;

// ---------------------------------------------------------------------------

PerMonthTemperatureDlg::PerMonthTemperatureDlg(
    wxWindow* parent, const std::string& variant, const std::vector<float>& values,
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries,
    const boost::shared_ptr<TorviGraphicLayout>& layout, const std::vector<ci::ParameterMap>& boundaries,
    const ci::ParameterMap& coupling, const ci::ParameterMap& grouping,
    const boost::function<bool(int, int)>& connected, const boost::function<bool(int)>& used,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : PerMonthTemperatureDlgBase(parent, wxID_ANY, translated("Temperatures"), wxDefaultPosition,
                                 wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_sVariant(variant), m_vValues(values), m_pCountries(countries), m_pLayout(layout),
      m_vBoundaries(boundaries), m_mCoupling(coupling), m_mGrouping(grouping), m_fnConnected(connected),
      m_fnUsed(used), m_pUnits(unitsManager)
{
    detail::theme(*this, layout);
    // m_vValues stays in °C throughout; the label, the cells and the check use the current unit.
    detail::appendUnit(*m_form.grid, detail::currentUnit(m_pUnits, detail::temperatureUnit));
    detail::checkCells(*m_form.grid, "%.2f", detail::currentUnit(m_pUnits, detail::temperatureUnit), layout,
                       detail::temperatureLimits(m_pUnits));
}

void PerMonthTemperatureDlg::showValues()
{
    // Overwrites the text of the shown rows, so edits not yet read into m_vValues are lost.
    monthly_grid::showValues(*m_form.grid, m_vValues, detail::toDisplay(m_pUnits, detail::temperatureUnit),
                             "%.2f");
}

void PerMonthTemperatureDlg::OnInitDialog(wxInitDialogEvent& event)
{
    showValues();
    event.Skip();
}

void PerMonthTemperatureDlg::OnCopyAllButtonClick(wxCommandEvent& event)
{
    event.Skip();
    // Changes the cells alone; m_vValues takes the copies over on OK.
    monthly_grid::copyAll(*m_form.grid, m_vValues.size());
}

void PerMonthTemperatureDlg::OnImportFromClimaticZone(wxCommandEvent& event)
{
    // The import dialog works on the members this dialog was given, and nothing changes unless it
    // ends with wxID_OK.
    TemperatureImportFromCZDlg dialog(this, m_sVariant, m_pCountries, m_pLayout, m_vBoundaries, m_mCoupling,
                                      m_mGrouping, m_fnConnected, m_fnUsed);
    if (dialog.ShowModal() == wxID_OK)
    {
        dialog.computeTemperatures(m_vValues);
        // Needed because OK reads the cells back: without it, the old texts would replace the
        // imported temperatures.
        showValues();
    }
    event.Skip();
}

void PerMonthTemperatureDlg::OnOKButtonClick(wxCommandEvent& event)
{
    // Read before Skip lets the default handling close the dialog. The values come from the
    // two-decimal text, so without a unit conversion an untouched 20.126 is stored as 20.13.
    monthly_grid::readValues(*m_form.grid, m_vValues, detail::fromDisplay(m_pUnits, detail::temperatureUnit));
    event.Skip();
}

// ---------------------------------------------------------------------------

PerMonthHumidityDlg::PerMonthHumidityDlg(
    wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout, const std::vector<float>& values,
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries)
    : PerMonthHumidityDlgBase(parent, wxID_ANY, translated("Humidity"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE),
      m_pLayout(layout), m_vValues(values), m_pCountries(countries)
{
    detail::theme(*this, layout);
    // Percent is the stored and the shown unit, so the units manager is not involved and the
    // limits apply as they are.
    detail::checkCells(*m_form.grid, "%.2f", "%", layout, detail::humidityLimits);
}

void PerMonthHumidityDlg::updateControls()
{
    // The empty conversion shows the stored percentages directly.
    monthly_grid::showValues(*m_form.grid, m_vValues, {}, "%.2f");
}

void PerMonthHumidityDlg::OnInitDialog(wxInitDialogEvent& event)
{
    updateControls();
    event.Skip();
}

void PerMonthHumidityDlg::OnCopyAllButtonClick(wxCommandEvent& event)
{
    event.Skip();
    // Passing the size of the list keeps rows without a value untouched.
    monthly_grid::copyAll(*m_form.grid, m_vValues.size());
}

void PerMonthHumidityDlg::OnImportFromClimaticZone(wxCommandEvent& event)
{
    // Skipped at the start, so the early returns below also let the event go on.
    event.Skip();
    ClimaticZoneDlg dialog(this, m_pCountries, m_pLayout, 0, -1, -1, 0.0f, false, false);
    dialog.humidityLayout();
    // The tests for -1 come before the casts, which would turn it into a huge index.
    if (dialog.ShowModal() != wxID_OK || dialog.country() == -1 || dialog.city() == -1 || !m_pCountries)
        return;
    const auto country = static_cast<std::size_t>(dialog.country());
    const auto city = static_cast<std::size_t>(dialog.city());
    // The country is tested first, because the second test already reads that country's list of
    // cities.
    if (country >= m_pCountries->size() || city >= (*m_pCountries)[country].m_cities.size())
        return;
    const ci::heat_conduction_2d::ClimaticCity& chosen = (*m_pCountries)[country].m_cities[city];
    // At most twelve months are imported; a shorter list is filled as far as it goes, and further
    // entries keep their values.
    const std::size_t months = std::min<std::size_t>(m_vValues.size(), 12);
    for (std::size_t i = 0; i < months; ++i)
    {
        // Pressure and temperature must be of the same month, since the saturation pressure
        // depends on the temperature.
        const double temperature = static_cast<double>(chosen.getT(static_cast<int>(i), false));
        const float phi = static_cast<float>(curve_imports::relativeHumidity(chosen.m_fPv[i], temperature));
        // relativeHumidity returns a fraction of at most 1, while the list holds percent. At 20 °C
        // saturation is near 2340 Pa, so a vapour pressure of 1170 Pa gives 0.5 and is stored as
        // 50.
        m_vValues[i] = phi * 100.0f;
    }
    // The cells must follow the list here, as OK takes the values from the cells.
    updateControls();
}

void PerMonthHumidityDlg::OnOKButtonClick(wxCommandEvent& event)
{
    // No conversion on the way back, matching updateControls; a cell without a number stores 0.
    monthly_grid::readValues(*m_form.grid, m_vValues, {});
    event.Skip();
}

// ---------------------------------------------------------------------------

PerMonthFlowRateDlg::PerMonthFlowRateDlg(wxWindow* parent,
                                         const boost::shared_ptr<TorviGraphicLayout>& layout,
                                         const std::vector<float>& values,
                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : PerMonthFlowRateDlgBase(parent, wxID_ANY, translated("Flow rate"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE),
      m_vValues(values), m_pUnits(unitsManager)
{
    detail::theme(*this, layout);
    // Only the shown unit is translated; the units manager gets the key.
    detail::appendUnit(*m_form.grid, wxGetTranslation(detail::currentUnit(m_pUnits, detail::flowRateUnit)));
    // No limits are passed, so negative flow rates are accepted and just text that is not wholly a
    // number is replaced.
    detail::checkCells(*m_form.grid, "%.4f", wxGetTranslation(detail::currentUnit(m_pUnits, detail::flowRateUnit)),
                       layout);
}

void PerMonthFlowRateDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Four decimals, the same as in the cell check, because small rates would lose too much with
    // two: 0.0375 would be shown as 0.04.
    monthly_grid::showValues(*m_form.grid, m_vValues, detail::toDisplay(m_pUnits, detail::flowRateUnit),
                             "%.4f");
    event.Skip();
}

void PerMonthFlowRateDlg::OnCopyAllButtonClick(wxCommandEvent& event)
{
    event.Skip();
    // The text is copied as shown; it is converted to the stored unit when OK reads it.
    monthly_grid::copyAll(*m_form.grid, m_vValues.size());
}

void PerMonthFlowRateDlg::OnOKButtonClick(wxCommandEvent& event)
{
    // Uses the untranslated key, as the display did, so that the inverse undoes the same
    // conversion whatever the language of the label.
    monthly_grid::readValues(*m_form.grid, m_vValues, detail::fromDisplay(m_pUnits, detail::flowRateUnit));
    event.Skip();
}

} // namespace TorviKastelworksWidgets
