// The edits of the property editor that go through dialogs: the ">>" and
// "Edit" buttons and the U-factor surface choice. Until the dialogs exist the
// handlers only let their events go on, up to the boundary panel.

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"

namespace TorviKastelworksWidgets
{

void BoundaryPropertiesPanel::OnEditAirTemperature(wxCommandEvent& event)
{
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditTemperature(wxCommandEvent& event)
{
    event.Skip();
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

void BoundaryPropertiesPanel::OnComputeResistance(wxCommandEvent& event)
{
    event.Skip();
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
