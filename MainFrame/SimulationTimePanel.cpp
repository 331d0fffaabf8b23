#include "SimulationTimePanel.h"

#include "MainFrameIds.h"

namespace Veltrin
{

SimulationTimePanel::SimulationTimePanel(wxWindow* parent)
    : SimulationTimePanelBase(parent, ID_SIMULATION_TIME_PANEL, wxDefaultPosition, defaultSize(),
                              defaultStyle)
{
}

void SimulationTimePanel::disableTimeControls()
{
    for (wxWindow* control : GetChildren())
        control->Disable();
}

void SimulationTimePanel::updateControls(int, bool beforeSimulationTab)
{
    for (wxWindow* control : GetChildren())
        control->Enable(!beforeSimulationTab);
}

} // namespace Veltrin
