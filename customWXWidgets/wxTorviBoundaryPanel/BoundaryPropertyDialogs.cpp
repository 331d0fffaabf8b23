// The edits of the property editor that go through dialogs: the ">>" and
// "Edit" buttons and the U-factor surface choice. Handlers whose dialogs do
// not exist yet only let their events go on, up to the boundary panel.
// A confirmed dialog tells the owner once, and the panel shows what it wrote.

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"

#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <wx/button.h>
#include <wx/utils.h>

namespace TorviKastelworksWidgets
{

bool BoundaryPropertiesPanel::editTemperature(const std::string& prefix, wxButton* button)
{
    std::string type;
    ci::get_param((prefix + "_type").c_str(), m_variant, type);
    if (type == "climatic_zone")
        return ClimaticZoneDlg::showDlg(this, button ? button->GetScreenPosition() : wxDefaultPosition,
                                        m_climaticCountries, m_pGraphicLayout, m_variantKey, prefix, m_variant);
    return false;
}

void BoundaryPropertiesPanel::OnEditAirTemperature(wxCommandEvent& /*event*/)
{
    if (!editTemperature("air_temperature", m_airTemperatureEditButton))
        return;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditTemperature(wxCommandEvent& /*event*/)
{
    if (!editTemperature("temperature", m_temperatureEditButton))
        return;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditTemperatureXFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditTemperatureYFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditTemperatureZFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidity(wxCommandEvent& event)
{
    std::string type;
    ci::get_param("humidity_type", m_variant, type);
    if (type == "climatic_zone" && ClimaticZoneDlg::showDlg(this, wxDefaultPosition, m_climaticCountries,
                                                            m_pGraphicLayout, m_variantKey, "humidity", m_variant))
    {
        notifyChanged(false);
        updateControls(false);
    }
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityXFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityYFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityZFactor(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnComputeResistance(wxCommandEvent& /*event*/)
{
    ci::ParameterMap computation;
    if (const ci::ParameterMap* stored = ci::pparam("surface_resistance_computation", m_variant))
        computation = *stored;
    boost::shared_ptr<ci::UnitsManager> unitsManager;
    if (m_pUnitsManager)
        unitsManager = m_pUnitsManager->getUnitsManager();

    double resistance = 0.0;
    ci::ParameterMap parameters;
    if (m_iVariantFlags & boundary_rows::flowsPanel)
    {
        // A model with an ISO 15099 glazing layer starts from the indoor
        // environment of ISO 15099 at that layer's surface temperature; the
        // dialog then has to offer that environment.
        bool iso15099Layer = false;
        ci::heat_conduction_2d::Material material;
        if (m_findMaterial && m_findMaterial(L"15099_layer", L"last", material))
        {
            ci::ParameterMap values;
            if (const ci::ParameterMap* stored = ci::pparam("values", computation))
                values = *stored;
            values["t_b_n"] = ci::dparam("surface_tb", material.m_additionalParameters);
            values["__descriptor_name__"] = std::string("__15099_internal__");
            computation["values"] = values;
            iso15099Layer = true;
        }
        TorviISO6946ResistanceDlg dialog(this, computation, unitsManager, m_pGraphicLayout, false, iso15099Layer,
                                         isPassiveHouseLayout());
        dialog.Move(wxGetMousePosition());
        if (dialog.ShowModal() != wxID_OK)
            return;
        resistance = dialog.getResistance();
        parameters = dialog.getParameters();
    }
    else if (m_iVariantFlags & boundary_rows::surfacePanel)
    {
        TorviISO13788ResistanceDlg dialog(this, computation, unitsManager, m_pGraphicLayout);
        dialog.Move(wxGetMousePosition());
        if (dialog.ShowModal() != wxID_OK)
            return;
        resistance = dialog.getResistance();
        parameters = dialog.getParameters();
    }
    else
        return;

    m_variant["surface_resistance"] = resistance;
    m_variant["surface_resistance_computation"] = parameters;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditFlowRate(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnUFactorSurfaceChoice(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditUFactorSurface(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
