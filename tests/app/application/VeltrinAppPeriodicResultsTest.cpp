// The periodic thermal characteristics in the real application object's run:
// the concrete and insulation wall of the periodic validation, with
// "Compute thermal lag" on in the project's simulation settings, "Simulate"
// pressed; the "Results" panel shows the button of the periodic results, and
// its window opens from it without changing the results. A steady run's panel
// has no such button (tests/MainFrame).
//
// The option is stored in the project, as a saved project carries it: what a
// user ticks in the Simulation tab's settings panel does not reach the run yet.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NativeWindowInput.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"

#include "PeriodicWallDocument.h"

#include "GuiTestEnvironment.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>

namespace veltrin_app_periodic_results_test
{
namespace
{

using namespace veltrin_app_test;
using TorviKastelworksWidgets::HC2DDynamicLagResultsDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

// "Compute thermal lag" on in the stored simulation settings of the section.
void storeComputeThermalLag(Veltrin::ProjectData& document)
{
    ASSERT_TRUE(Veltrin::test::changeStoredTransientSettings(document, [](ci::ParameterMap& transient)
                                                             { transient["compute_lag"] = true; }))
        << "the section has no simulation settings";
}

// The road from the stored option to the periodic results' window; the run is
// ended by the caller whatever happens here.
void openThePeriodicResults(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
{
    Veltrin::test::PeriodicWall wall;
    wall.layers = {Veltrin::test::concreteLayer(0.2), Veltrin::test::insulationLayer(0.1)};
    wall.build(*frame.getProject());
    storeComputeThermalLag(*frame.getProject());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    frame.generateProjectManagers(true, true);

    pressSimulate(frame);
    Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
    wxCheckBox* box = computeThermalLagBox(frame);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShownOnScreen());
    EXPECT_TRUE(box->GetValue()) << "the tab shows the stored option";

    TorviParamsPanel* results = panel.getResultsParamsPanel();
    ASSERT_NE(results, nullptr);
    const auto& controls = results->getControls();
    const auto it = controls.find("dynamic_lag");
    ASSERT_NE(it, controls.end()) << "no periodic results row";
    auto* lag = dynamic_cast<HC2DDynamicLagResultsDescriptorGUI*>(it->second.get());
    ASSERT_NE(lag, nullptr);
    wxButton* button = lag->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Periodic thermal characteristics");
    EXPECT_TRUE(button->IsShownOnScreen());
    EXPECT_TRUE(button->IsEnabled());

    const auto simulator = panel.getCurrentSimulatorValidator();
    ASSERT_TRUE(simulator);
    const ci::DescriptorList descriptors = simulator->getDescriptors();
    const ci::ParameterMap projectBefore = simulator->getParameterMap();
    const ci::ParameterMap panelBefore = results->getParameters(false);
    boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> periodic;
    ASSERT_TRUE(ci::get_param("dynamic_lag", projectBefore, periodic) && periodic);
    ci::ParameterMap periodicBefore;
    periodic->toParameterMap(periodicBefore);
    ASSERT_FALSE(periodicBefore.empty());
    const bool dirty = frame.getProject()->isDirty();

    std::size_t pages = 0;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            if (auto* window = dynamic_cast<TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg*>(&dialog))
                pages = window->m_resultsNotebook->GetPageCount();
            dialog.EndModal(wxID_CANCEL);
        });
    click(*button);
    ASSERT_FALSE(dialogs.classes().empty());
    EXPECT_EQ(dialogs.classes().back(), "TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg");
    EXPECT_EQ(pages, 4u) << "Z11 to Z22";

    // Closing it leaves the run's results and the panel's map as they were,
    // the periodic record included (results held by pointer compare by type
    // in the maps: the record's own values are compared on their own).
    EXPECT_TRUE(ci::sameParameterMaps(simulator->getParameterMap(), projectBefore));
    EXPECT_TRUE(ci::sameParameterMaps(results->getParameters(false), panelBefore));
    ci::ParameterMap periodicAfter;
    periodic->toParameterMap(periodicAfter);
    EXPECT_TRUE(ci::sameParameterMaps(periodicAfter, periodicBefore));
    EXPECT_EQ(results->getDescriptors().size(), descriptors.size());
    const ci::ParameterMap& projectAfter = simulator->getParameterMap();
    const ci::ParameterMap& panelAfter = results->getParameters(false);
    for (const ci::ParameterMap* map : {&projectAfter, &panelAfter})
    {
        boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> after;
        ASSERT_TRUE(ci::get_param("dynamic_lag", *map, after));
        EXPECT_EQ(after, periodic) << "the run's own record";
    }
    EXPECT_EQ(frame.getProject()->isDirty(), dirty);
    EXPECT_TRUE(button->IsEnabled());
}

TEST(VeltrinAppPeriodicResultsTest, ThePeriodicCharacteristicsOpenFromTheResultsPanel)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runFromAnEmptyStart(dialogs,
                                           [&](Veltrin::VeltrinApp& running)
                                           {
                                               Veltrin::MainFrame& frame = *running.mainFrame();
                                               Veltrin::test::settleTasks(frame);
                                               openThePeriodicResults(frame, dialogs);
                                               closeWithoutSaving(dialogs, frame);
                                           });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_periodic_results_test
