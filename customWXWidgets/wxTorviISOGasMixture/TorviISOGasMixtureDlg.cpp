/*
 * Shows the properties of each gas and of the whole mixture and recomputes them when the
 * algorithm, temperature or mixture changes. The members hold the state, temperature in °C and
 * properties in SI units; conversion to the user's units happens on the way to and from the
 * controls. A change of algorithm or temperature reads the temperature control, places the right
 * one and then writes everything back, in that order. A changed mixture needs the last step alone.
 */
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"

#include "wxTorviISOGasMixture/GasMixtureRules.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/GasNames.h"
#include "heat_conduction_2d/PhysicalLimits.h"
#include "units_manager/UnitsManager.h"

#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>

namespace TorviKastelworksWidgets
{

namespace gas_mixture_dialog_detail
{

const std::wstring temperatureKey = L"\u00b0C";

// One column of the property grid. Its place in propertyColumns must match the place of its value
// in GasProperties, since fillRow pairs them by index.
struct PropertyColumn
{
    const char* name;
    const wchar_t* unitKey;
};

// The units manager is asked with these keys as they stand; only the names
// are translated, so a translated interface converts every column alike.
const std::array<PropertyColumn, 4> propertyColumns = {{{"Volumetric mass", L"kg/m\u00b3"},
                                                        {"Dynamic viscosity", L"kg/ms"},
                                                        {"Conductivity", L"W/mK"},
                                                        {"Specific thermal capacity", L"J/kgK"}}};

const wxColour mixtureRowColour(55, 30, 30);
// Four significant digits by printf's rules: 0.00001711 shows as 1.711E-05 and 1006.4 as 1006, so
// very small viscosities stay readable.
constexpr const char* propertyFormat = "%.4G";

} // namespace gas_mixture_dialog_detail

namespace detail_gm = gas_mixture_dialog_detail;

// Fills the temperature list before anything selects from it. The closing updateControls()
// computes the mixture's properties, so the getters return real values even if the user touches
// nothing.
TorviISOGasMixtureDlg::TorviISOGasMixtureDlg(wxWindow* parent, const GasMixture& mixture, Algorithm algorithm,
                                             double temperature,
                                             const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                             const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviISOGasMixtureDlgBase(parent, wxID_ANY, wxGetTranslation("Gas Mixture"), wxDefaultPosition,
                                wxSize(814, 381), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_mixture(mixture), m_algorithm(algorithm == ci::heat_conduction_2d::Material::GasMixtureISO15099
                                          ? algorithm
                                          : ci::heat_conduction_2d::Material::GasMixtureEN673),
      m_dTemperature(temperature), m_unitsManager(unitsManager), m_layout(layout)
{
    m_pUnitLabel->SetLabel(unitText(detail_gm::temperatureKey));
    // The entries follow the order of en673Temperatures, so a list index is also an index into
    // that array. The text is rounded to whole degrees in the user's unit and is not read back.
    for (const double t : gas_mixture::en673Temperatures)
        m_pTemperatureChoice->Append(formatFieldNumber("%.0f", toDisplay(t, detail_gm::temperatureKey)));

    if (m_layout)
    {
        m_layout->initControl(static_cast<wxWindow*>(this));
        // The controls sit on the centre panel, which would keep the toolkit's colours.
        m_layout->initControl(static_cast<wxWindow*>(m_pCentrePanel));
        m_layout->initWindowChildren(this);
        m_layout->initWindowChildren(m_pCentrePanel);
    }

    m_pAlgorithmChoice->Bind(wxEVT_COMBOBOX, &TorviISOGasMixtureDlg::OnAlgorithmChoice, this);
    // The themed list reports a pick as a combo-box selection.
    m_pTemperatureChoice->Bind(wxEVT_COMBOBOX, &TorviISOGasMixtureDlg::OnTemperatureChoice, this);
    m_pTemperatureText->Bind(wxEVT_TEXT_ENTER, &TorviISOGasMixtureDlg::OnTemperatureTextEnter, this);

    algorithmLayout();
    updateControls();
}

TorviISOGasMixtureDlg::~TorviISOGasMixtureDlg()
{
    m_pAlgorithmChoice->Unbind(wxEVT_COMBOBOX, &TorviISOGasMixtureDlg::OnAlgorithmChoice, this);
    m_pTemperatureChoice->Unbind(wxEVT_COMBOBOX, &TorviISOGasMixtureDlg::OnTemperatureChoice, this);
    m_pTemperatureText->Unbind(wxEVT_TEXT_ENTER, &TorviISOGasMixtureDlg::OnTemperatureTextEnter, this);
}

// Without a units manager the value passes through unchanged; fromDisplay() does the same, so the
// pair stays consistent.
double TorviISOGasMixtureDlg::toDisplay(double value, const std::wstring& unitKey) const
{
    return m_unitsManager ? m_unitsManager->get(value, unitKey) : value;
}

double TorviISOGasMixtureDlg::fromDisplay(double value, const std::wstring& unitKey) const
{
    return m_unitsManager ? m_unitsManager->getInverse(value, unitKey) : value;
}

std::wstring TorviISOGasMixtureDlg::unitText(const std::wstring& unitKey) const
{
    return m_unitsManager ? m_unitsManager->getCurrentUnit(unitKey) : unitKey;
}

void TorviISOGasMixtureDlg::OnAlgorithmChoice(wxCommandEvent& event)
{
    // The list index is taken as the enum value, so the two entries must be appended in the enum's
    // order. With nothing selected the index is -1, matches neither, and the algorithm stays.
    const int selection = m_pAlgorithmChoice->GetSelection();
    if (selection == ci::heat_conduction_2d::Material::GasMixtureEN673 ||
        selection == ci::heat_conduction_2d::Material::GasMixtureISO15099)
        m_algorithm = static_cast<Algorithm>(selection);
    // The algorithm has to be set by now: updateTemperature() reads the control that belongs to
    // the new algorithm, not the one just left.
    updateTemperature();
    algorithmLayout();
    updateControls();
    event.Skip();
}

void TorviISOGasMixtureDlg::OnTemperatureChoice(wxCommandEvent& event)
{
    updateTemperature();
    algorithmLayout();
    updateControls();
    event.Skip();
}

void TorviISOGasMixtureDlg::OnTemperatureTextEnter(wxCommandEvent&)
{
    // Return here shows the table at the typed temperature, to be read before
    // OK: taken, so that the dialog's Return does not press OK as well.
    updateTemperature();
    algorithmLayout();
    updateControls();
}

void TorviISOGasMixtureDlg::OnMixture(wxCommandEvent& event)
{
    TorviISOGasMixtureChoiceDlg choice(this, m_mixture, m_layout);
    if (choice.ShowModal() == wxID_OK)
    {
        // getMixture() returns a reference into the dialog, which is gone when this method
        // returns; the assignment keeps a copy.
        m_mixture = choice.getMixture();
        updateControls();
    }
    event.Skip();
}

void TorviISOGasMixtureDlg::updateTemperature()
{
    if (m_algorithm == ci::heat_conduction_2d::Material::GasMixtureISO15099)
    {
        // A text without a number keeps the temperature, and none is taken
        // below absolute zero; the field says so.
        const NumberLimits limits{toDisplay(ci::heat_conduction_2d::physical_limits::lowestCelsius,
                                            detail_gm::temperatureKey),
                                  std::nullopt};
        // The held value, the limit and the result are all in the user's unit; one conversion
        // below brings the result back to °C.
        const double held = holdTypedField(*m_pTemperatureText, m_temperatureMark,
                                           toDisplay(m_dTemperature, detail_gm::temperatureKey), limits, "%.2f ",
                                           wxString(unitText(detail_gm::temperatureKey)),
                                           fieldNameFromLabel(m_pTemperatureLabel->GetLabel()),
                                           m_layout ? m_layout->m_warningColor : wxColour());
        m_dTemperature = fromDisplay(held, detail_gm::temperatureKey);
        return;
    }
    // Without a selection the index is -1 and the temperature stays. Otherwise the index picks the
    // exact tabulated value, so index 2 gives en673Temperatures[2] whatever rounding the list
    // shows.
    const int selection = m_pTemperatureChoice->GetSelection();
    if (selection >= 0 && selection < static_cast<int>(gas_mixture::en673Temperatures.size()))
        m_dTemperature = gas_mixture::en673Temperatures[static_cast<size_t>(selection)];
}

// Empties and refills the input sizer, because the list and the typed field share cell (1, 1) and
// a wxGridBagSizer accepts one item per cell.
void TorviISOGasMixtureDlg::algorithmLayout()
{
    // Freeze() and Thaw() are counted in pairs, so a return in between would leave the window
    // without repainting.
    Freeze();
    // The false keeps the controls alive: they are detached from the sizer and added again below.
    m_pInputSizer->Clear(false);
    const bool iso15099 = m_algorithm == ci::heat_conduction_2d::Material::GasMixtureISO15099;
    m_pInputSizer->Add(m_pAlgorithmLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL,
                       5);
    m_pInputSizer->Add(m_pAlgorithmChoice, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_pInputSizer->Add(m_pTemperatureLabel, wxGBPosition(1, 0), wxGBSpan(1, 1),
                       wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxWindow* shown = iso15099 ? static_cast<wxWindow*>(m_pTemperatureHolder) : m_pTemperatureChoice;
    wxWindow* hidden = iso15099 ? static_cast<wxWindow*>(m_pTemperatureChoice) : m_pTemperatureHolder;
    m_pInputSizer->Add(shown, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    shown->Show();
    // This control is now in no sizer but remains a child of the panel, so it would still be drawn
    // if it were not hidden.
    hidden->Hide();
    m_pInputSizer->Add(m_pUnitLabel, wxGBPosition(1, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pInputSizer->Add(m_pMixtureButton, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_pCentrePanel->Layout();
    Thaw();
}

void TorviISOGasMixtureDlg::updateControls()
{
    using ci::heat_conduction_2d::Material;
    Freeze();
    m_pAlgorithmChoice->SetSelection(m_algorithm);
    if (m_algorithm == Material::GasMixtureISO15099)
    {
        m_pTemperatureText->ChangeValue(
            formatFieldNumber("%.2f ", toDisplay(m_dTemperature, detail_gm::temperatureKey)));
    }
    else
    {
        // EN 673 has values at its four temperatures only.
        int entry = gas_mixture::en673TemperatureIndex(m_dTemperature);
        // This can happen when the dialog opens with an untabulated temperature, or on leaving ISO
        // 15099 before the list has had a selection. The second entry is taken and stored, so that
        // the list, the table and getTemperature() agree.
        if (entry < 0)
        {
            entry = 1;
            m_dTemperature = gas_mixture::en673Temperatures[1];
        }
        m_pTemperatureChoice->SetSelection(entry);
    }

    m_pGrid->BeginBatch();
    // Rows and columns are removed completely, so that the read-only flags and the mixture's
    // background go with them; otherwise the colour could stay on a gas's row when the mixture has
    // grown.
    if (m_pGrid->GetNumberRows() > 0)
        m_pGrid->DeleteRows(0, m_pGrid->GetNumberRows());
    if (m_pGrid->GetNumberCols() > 0)
        m_pGrid->DeleteCols(0, m_pGrid->GetNumberCols());
    m_pGrid->AppendCols(static_cast<int>(detail_gm::propertyColumns.size()));
    for (size_t c = 0; c < detail_gm::propertyColumns.size(); ++c)
    {
        const auto& column = detail_gm::propertyColumns[c];
        m_pGrid->SetColLabelValue(static_cast<int>(c), wxGetTranslation(column.name) + " [" +
                                                           wxString(unitText(column.unitKey)) + "]");
    }
    // One row per gas and one for the mixture: two gases take rows 0 and 1 and the mixture row 2.
    // An empty mixture leaves the mixture's row alone, at 0.
    m_pGrid->AppendRows(static_cast<int>(m_mixture.size()) + 1);

    const auto fillRow = [this](int row, const gas_mixture::GasProperties& values)
    {
        for (size_t c = 0; c < values.size(); ++c)
            m_pGrid->SetCellValue(
                row, static_cast<int>(c),
                formatFieldNumber(detail_gm::propertyFormat,
                                  toDisplay(values[c], detail_gm::propertyColumns[c].unitKey)));
    };
    for (size_t i = 0; i < m_mixture.size(); ++i)
    {
        const int row = static_cast<int>(i);
        std::wstring name;
        ci::heat_conduction_2d::gasTypeToName(m_mixture[i].first, name);
        m_pGrid->SetRowLabelValue(row, name);
        if (const auto values =
                gas_mixture::pureGasProperties(m_mixture[i].first, m_algorithm, m_dTemperature))
            fillRow(row, *values);
        else
            // A mixture inside the mixture has no properties of its own.
            for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
                m_pGrid->SetCellValue(row, c, "-");
    }

    const int mixtureRow = static_cast<int>(m_mixture.size());
    m_pGrid->SetRowLabelValue(mixtureRow, wxGetTranslation("Mixture"));
    const gas_mixture::GasProperties whole =
        gas_mixture::mixtureProperties(m_mixture, m_algorithm, m_dTemperature);
    // The order is that of the columns: density, viscosity, conductivity, specific heat. The
    // unconverted numbers are kept, so the getters do not lose digits to the four shown in the
    // cells.
    m_dDensity = whole[0];
    m_dViscosity = whole[1];
    m_dConductivity = whole[2];
    m_dSpecificHeat = whole[3];
    fillRow(mixtureRow, whole);

    for (int row = 0; row < m_pGrid->GetNumberRows(); ++row)
        for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
            m_pGrid->SetReadOnly(row, c);
    for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
        m_pGrid->SetCellBackgroundColour(mixtureRow, c, detail_gm::mixtureRowColour);

    // The grid measures its rows and columns only once the batch has ended.
    m_pGrid->EndBatch();
    gas_mixture::fitGridColumns(*m_pGrid, GetClientSize().x);
    // Drops the cached size, so that GetBestSize() below measures the new rows and columns.
    m_pGrid->InvalidateBestSize();
    // Columns wider than the window bring a horizontal scroll bar, which
    // must not cover the mixture's row.
    int contentWidth = m_pGrid->GetRowLabelSize();
    for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
        contentWidth += m_pGrid->GetColSize(c);
    // The 10 matches the 5 pixel border on either side of the grid in its sizer: with a client
    // width of 800, a content of 795 exceeds 790 and the bar's height is added. GetMetric() gives
    // -1 for an unsupported metric, which the maximum turns into 0.
    const int scrollBar = contentWidth > GetClientSize().x - 10
                              ? std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_pGrid), 0)
                              : 0;
    // The grid has no share in the spare height, so this minimum sets how tall it is. The width of
    // 0 lets the window become narrower than the columns.
    m_pGrid->SetMinSize(wxSize(0, m_pGrid->GetBestSize().y + scrollBar));
    m_pCentrePanel->Layout();
    Thaw();
}

} // namespace TorviKastelworksWidgets
