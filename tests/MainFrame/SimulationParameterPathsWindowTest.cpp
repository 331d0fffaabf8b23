// The parameter paths and alternative forms on the real main window under
// Xvfb, over the plane wall of the driver's end-to-end tests simulated through
// the notebook: the tool bar's result-table commands open the run's
// "Advanced" popup on the right page, and the Simulation tab's "Simulation
// settings" switch between their "Basic" and "Advanced" forms.

#include "KeyboardInput.h"
#include "../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "MainFrameIds.h"
#include "SimulatedWallWindow.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <string>

namespace simulation_parameter_paths_test
{

using namespace Veltrin;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviParamsPanel;

ParameterMapDescriptorGUI* mapControlOf(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

int pageOf(wxAuiNotebook* notebook, const wxString& text)
{
    if (notebook != nullptr)
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (notebook->GetPageText(i) == text)
                return static_cast<int>(i);
    return -1;
}


class SimulationParameterPathsWindowTest : public test::SimulatedWallWindow
{
protected:
    // A tool bar command as a click on its tool sends it.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    ParameterMapDescriptorGUI* advancedOfFirstRun() const
    {
        ParameterMapDescriptorGUI* run = mapControlOf(*panel->getResultsParamsPanel(), "simulation_1");
        return run != nullptr && run->m_pSubPanel != nullptr ? mapControlOf(*run->m_pSubPanel, "advanced_results")
                                                             : nullptr;
    }

    // The page text shown by the "Advanced" popup; empty while it is closed.
    wxString advancedPageShown() const
    {
        ParameterMapDescriptorGUI* advanced = advancedOfFirstRun();
        if (advanced == nullptr || !advanced->hasSubDlgOpen())
            return {};
        wxAuiNotebook* pages = advanced->getSubDlg()->getParamsPanel()->getControlsCreator().getSubPanelsNotebook();
        return pages != nullptr && pages->GetSelection() >= 0
                   ? pages->GetPageText(static_cast<size_t>(pages->GetSelection()))
                   : wxString();
    }

    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> settingsNode() const
    {
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            boost::shared_ptr<ci::AlgorithmValidator>(
                panel->getCurrentSimulationManager()->getDictionary()->getValidator("algorithm_parameters",
                                                                                    "simulation")));
    }
};

TEST_F(SimulationParameterPathsWindowTest, ResultTableToolsOpenTheRunsAdvancedPopupOnTheirPage)
{
    simulate();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(advancedOfFirstRun(), nullptr);
    EXPECT_FALSE(advancedOfFirstRun()->hasSubDlgOpen());

    command(ID_SHOW_FLOW_AREAS);
    EXPECT_EQ(advancedPageShown(), "Areas");
    command(ID_SHOW_FLOW_BOUNDARIES);
    EXPECT_EQ(advancedPageShown(), "Boundary");
    EXPECT_EQ(panel->getResultsParamsPanel()->getSubpanelsNotebookSelection(), 0) << "the first run's page";

    // The wall's runs compute no g factors: nothing opens, nothing is said.
    panel->getResultsParamsPanel()->closeChildWindows();
    ASSERT_FALSE(advancedOfFirstRun()->hasSubDlgOpen());
    command(ID_SHOW_G_FACTORS);
    EXPECT_FALSE(advancedOfFirstRun()->hasSubDlgOpen());
    EXPECT_TRUE(dialogs.titles().empty()) << "no message";
}

TEST_F(SimulationParameterPathsWindowTest, SimulationSettingsSwitchBetweenTheirBasicAndAdvancedForms)
{
    simulate();
    ASSERT_FALSE(HasFatalFailure());
    TorviParamsPanel* settings = panel->getParamsPanel();
    const auto node = settingsNode();
    ASSERT_TRUE(node);
    // The main window's owner of this panel hands its root map to the node
    // after every edit; the test stands in for that routing.
    settings->setParamsChangedCallback([settings, node]
                                       { node->setParameterMap(settings->getParameters(false), true); });

    wxAuiNotebook* tabs = settings->getControlsCreator().getSubPanelsNotebook();
    const int page = pageOf(tabs, "Simulation settings");
    ASSERT_GE(page, 0);
    tabs->SetSelection(static_cast<size_t>(page));
    ci::test::processPendingEvents();

    // Whether the form shown has a control for `bind`.
    const auto shows = [settings](const char* bind)
    {
        ParameterMapDescriptorGUI* form = mapControlOf(*settings, "simulation_settings");
        return form != nullptr && form->m_pSubPanel != nullptr && form->m_pSubPanel->getControls().count(bind) != 0;
    };
    wxWindow* choice = nullptr;
    for (const auto& [id, entry] : settings->getTypeChoices())
        if (mapControlOf(*settings, "simulation_settings") == entry.first.get())
            choice = entry.second;
    ASSERT_NE(choice, nullptr) << "the tab's type choice";
    ASSERT_TRUE(shows("quality")) << "the project starts with the basic form";

    ASSERT_TRUE(ci::test::chooseAlternative(choice, "__advanced__"));
    EXPECT_NE(settings->getParameterMainWidget({"simulation_settings", "steps"}), nullptr);
    auto* iterations =
        dynamic_cast<wxTextCtrl*>(settings->getParameterMainWidget({"simulation_settings", "max_iterations"}));
    ASSERT_NE(iterations, nullptr);
    EXPECT_FALSE(shows("quality"));

    iterations->SelectAll();
    ci::test::typeInto(*iterations, "2500\r");
    ci::test::processPendingEvents();
    ci::ParameterMap form;
    ASSERT_TRUE(ci::get_param("simulation_settings", node->getParameterMap(), form));
    EXPECT_EQ(ci::iparam("max_iterations", form), 2500) << "the typed value reaches the section's settings";
    std::string name;
    ci::get_param("__descriptor_name__", form, name);
    EXPECT_EQ(name, "__advanced__");

    ASSERT_TRUE(ci::test::chooseAlternative(choice, "__basic__"));
    EXPECT_TRUE(shows("quality")) << "Quality again";
    EXPECT_FALSE(shows("steps"));
    ASSERT_TRUE(ci::get_param("simulation_settings", node->getParameterMap(), form));
    ci::get_param("__descriptor_name__", form, name);
    EXPECT_EQ(name, "__basic__");
    EXPECT_TRUE(dialogs.titles().empty());
}

} // namespace simulation_parameter_paths_test
