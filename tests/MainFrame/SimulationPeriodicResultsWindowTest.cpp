// A steady run has no periodic results: after the plane wall of the driver's
// end-to-end tests is simulated through the notebook, the Simulation tab's
// "Results" panel holds no periodic results row and no such button.

#include "SimulatedWallWindow.h"
#include "SimulationPanel.h"

#include "parameter/ParameterMap.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>

namespace
{

using namespace Veltrin;

class SimulationPeriodicResultsWindowTest : public test::SimulatedWallWindow
{
};

TEST_F(SimulationPeriodicResultsWindowTest, ASteadyRunShowsNoPeriodicResultsButton)
{
    simulate();
    ASSERT_FALSE(HasFatalFailure());
    TorviKastelworksWidgets::TorviParamsPanel* results = panel->getResultsParamsPanel();
    ASSERT_NE(results, nullptr);
    ASSERT_FALSE(results->getControls().empty()) << "the run's rows are shown";
    EXPECT_EQ(results->getControls().count("dynamic_lag"), 0u);
    for (const auto& control : results->getControls())
        EXPECT_EQ(
            dynamic_cast<TorviKastelworksWidgets::HC2DDynamicLagResultsDescriptorGUI*>(control.second.get()),
            nullptr)
            << control.first;
    wxButton* button = test::findIn<wxButton>(frame, [](wxButton& b)
                                              { return b.GetLabel() == "Periodic thermal characteristics"; });
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(results->getParameters(false).count("dynamic_lag"), 0u);
}

} // namespace
