#pragma once

// The time strip under the canvas, as far as the main window needs it yet:
// its controls are switched off while the window is locked and refreshed
// with the page shown.

#include "SimulationTimePanelBase.h"

namespace Veltrin
{

class SimulationTimePanel : public SimulationTimePanelBase
{
public:
    explicit SimulationTimePanel(wxWindow* parent);

    void disableTimeControls();
    // Gives the controls back unless the page shown is before the Simulation tab.
    void updateControls(int step, bool beforeSimulationTab);
};

} // namespace Veltrin
