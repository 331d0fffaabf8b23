// The direct edits of the property editor: the base choice, the type choices,
// the value fields and the analysis group. Each writes only the panel's copy
// of the variant map and then tells the owner; every handler lets its event
// go on.

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <wx/clntdata.h>
#include <wx/stattext.h>

#include <optional>

namespace TorviKastelworksWidgets
{

namespace
{

// The "min" and "max" of the condition's descriptor of `key`: every field
// holds what is typed within them (no temperature below absolute zero, no
// humidity beyond 0-100 %).
NumberLimits descriptorRange(const char* key)
{
    NumberLimits range;
    const ci::DescriptorList& descriptors = ci::heat_conduction_2d::Boundary::getParamDescriptors();
    const int index = ci::getDescriptorByBind(key, descriptors);
    if (index < 0)
        return range;
    const ci::ParameterMap& descriptor = descriptors[static_cast<size_t>(index)];
    double limit = 0.0;
    if (ci::get_param("min", descriptor, limit))
        range.min = limit;
    if (ci::get_param("max", descriptor, limit))
        range.max = limit;
    return range;
}

} // namespace

void BoundaryPropertiesPanel::commitTypeChoice(const char* key, TorviComboBox* choice)
{
    const int selection = choice->GetSelection();
    if (selection < 0)
        return;
    const auto* data = dynamic_cast<const wxStringClientData*>(choice->GetClientObject(static_cast<unsigned>(selection)));
    if (data == nullptr)
        return;
    const std::string value = data->GetData().utf8_string();
    if (ci::change_param(key, m_variant, value))
        notifyChanged(true);
}

void BoundaryPropertiesPanel::commitValue(const char* key, TorviTextCtrl* field, const wxStaticText* label)
{
    if (!m_pUnitsManager)
        return;
    double stored = 0.0;
    const bool hasStored = ci::get_param(key, m_variant, stored);
    // What the field shows for the stored value; nothing while the binder has
    // no units manager, and then nothing commits either.
    const std::optional<wxString> shown = m_pUnitsManager->shownText(field, stored);
    if (!shown || field->GetValue() == *shown)
        return;
    // A typo must not zero a value: the stored one comes back, and the field
    // says so.
    const wxString name = fieldNameFromLabel(label != nullptr ? label->GetLabel() : wxString());
    const std::optional<double> typed = m_pUnitsManager->commitTypedWithin(
        field, stored, descriptorRange(key), name, m_pGraphicLayout ? m_pGraphicLayout->m_warningColor : wxColour());
    if (!typed)
        return;
    if (hasStored && *typed == stored)
        return;
    ci::set_param(key, m_variant, *typed);
    notifyChanged(false);
}

void BoundaryPropertiesPanel::commitAnalysisGroup()
{
    const std::wstring text = m_analysisGroupText->GetValue().ToStdWstring();
    std::wstring stored;
    ci::get_param("analysis_group", m_variant, stored);
    if (text == stored)
        return;
    ci::set_param("analysis_group", m_variant, text);
    notifyChanged(false);
}

void BoundaryPropertiesPanel::OnBaseChoice(wxCommandEvent& event)
{
    event.Skip();
    const int selection = m_baseChoice->GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= m_baseEntries.size())
        return;
    const boundary_choices::BaseEntry entry = m_baseEntries[static_cast<size_t>(selection)];
    bool changed = false;
    int storedId = 0;
    if (!ci::get_param("base_boundary_id", m_variant, storedId) || storedId != entry.boundaryId)
    {
        ci::set_param("base_boundary_id", m_variant, entry.boundaryId);
        changed = true;
    }
    if (ci::change_param("base", m_variant, entry.variant))
        changed = true;
    if (changed)
        notifyChanged(true);
}

void BoundaryPropertiesPanel::OnAirTemperatureTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("air_temperature_type", m_airTemperatureTypeChoice);
}

void BoundaryPropertiesPanel::OnTemperatureTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("temperature_type", m_temperatureTypeChoice);
}

void BoundaryPropertiesPanel::OnResistanceTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("surface_resistance_type", m_resistanceTypeChoice);
}

void BoundaryPropertiesPanel::OnGlaserResistanceTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("glaser_surface_resistance_type", m_glaserTypeChoice);
}

void BoundaryPropertiesPanel::OnHumidityTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("humidity_type", m_humidityTypeChoice);
}

void BoundaryPropertiesPanel::OnFlowRateTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("flow_rate_type", m_flowRateTypeChoice);
}

void BoundaryPropertiesPanel::OnGasTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    commitTypeChoice("gas_type", m_gasTypeChoice);
}

void BoundaryPropertiesPanel::OnAirTemperatureKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("air_temperature", m_airTemperatureText, m_airTemperatureLabel);
}

void BoundaryPropertiesPanel::OnAirTemperatureTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("air_temperature", m_airTemperatureText, m_airTemperatureLabel);
}

void BoundaryPropertiesPanel::OnAirTemperatureFactorKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("air_temperature_factor", m_airTemperatureFactorText, m_airTemperatureFactorLabel);
}

void BoundaryPropertiesPanel::OnAirTemperatureFactorTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("air_temperature_factor", m_airTemperatureFactorText, m_airTemperatureFactorLabel);
}

void BoundaryPropertiesPanel::OnTemperatureKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("temperature", m_temperatureText, m_temperatureLabel);
}

void BoundaryPropertiesPanel::OnTemperatureTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("temperature", m_temperatureText, m_temperatureLabel);
}

void BoundaryPropertiesPanel::OnTemperatureFactorKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("temperature_factor", m_temperatureFactorText, m_temperatureFactorLabel);
}

void BoundaryPropertiesPanel::OnTemperatureFactorTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("temperature_factor", m_temperatureFactorText, m_temperatureFactorLabel);
}

void BoundaryPropertiesPanel::OnResistanceKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("surface_resistance", m_resistanceText, m_resistanceLabel);
}

void BoundaryPropertiesPanel::OnResistanceTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("surface_resistance", m_resistanceText, m_resistanceLabel);
}

void BoundaryPropertiesPanel::OnGlaserResistanceKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("glaser_surface_resistance", m_glaserText, m_glaserLabel);
}

void BoundaryPropertiesPanel::OnGlaserResistanceTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("glaser_surface_resistance", m_glaserText, m_glaserLabel);
}

void BoundaryPropertiesPanel::OnHumidityKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("humidity", m_humidityText, m_humidityLabel);
}

void BoundaryPropertiesPanel::OnHumidityTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("humidity", m_humidityText, m_humidityLabel);
}

void BoundaryPropertiesPanel::OnPhiSatKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("phi_sat", m_phiSatText, m_phiSatLabel);
}

void BoundaryPropertiesPanel::OnPhiSatTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("phi_sat", m_phiSatText, m_phiSatLabel);
}

void BoundaryPropertiesPanel::OnFlowRateKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitValue("flow_rate", m_flowRateText, m_flowRateLabel);
}

void BoundaryPropertiesPanel::OnFlowRateTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitValue("flow_rate", m_flowRateText, m_flowRateLabel);
}

void BoundaryPropertiesPanel::OnAnalysisGroupKillFocus(wxFocusEvent& event)
{
    event.Skip();
    commitAnalysisGroup();
}

void BoundaryPropertiesPanel::OnAnalysisGroupTextEnter(wxCommandEvent& event)
{
    event.Skip();
    commitAnalysisGroup();
}

void BoundaryPropertiesPanel::OnEditResistance(wxCommandEvent& event)
{
    // The button of the resistance type row is never shown.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
