// The Simulation tab on a real window under Xvfb, after the plane wall of the
// driver's end-to-end tests has been simulated through the notebook's road:
// the views its choice offers, the buttons that pick them on the canvas, the
// legend and its threshold slider, the transparency modes and the refresh of
// the results and settings panels. The legend's expected values are the
// wall's analytic ones: one uniform flow density and the two surface
// temperatures it gives through the surface resistances.

#include "MainFrame.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "SimulatedWallWindow.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationPanelRules.h"
#include "SimulationResultGUIManagerBase.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wx_utility/ClientData.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/tooltip.h>

#include <cmath>

namespace
{

using namespace Veltrin;
using Veltrin::test::findIn;

bool flipFirstFlag(ci::ParameterMap& map)
{
    for (auto& [name, stored] : map)
    {
        if (auto* flag = boost::any_cast<bool>(&stored))
        {
            *flag = !*flag;
            return true;
        }
        if (auto* nested = boost::any_cast<ci::ParameterMap>(&stored); nested && flipFirstFlag(*nested))
            return true;
    }
    return false;
}

class SimulationPanelWindowTest : public test::SimulatedWallWindow
{
protected:
    void SetUp() override
    {
        SimulatedWallWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        shared.settings->m_parameters["simulation"] =
            ci::ParameterMap{{"auto_on_simulation_tab", true}, {"simulation_alpha_step_t", 1.0f}};
        choice = test::findIn<TorviKastelworksWidgets::TorviComboBox>(panel, [](auto& combo)
                                                                      { return combo.GetCount() > 0; });
        slider = test::findIn<TorviKastelworksWidgets::TorviSlider>(panel, [](auto&) { return true; });
        legend = test::findIn<SimulationGradientBitmap>(panel, [](auto&) { return true; });
        ASSERT_TRUE(choice && slider && legend);
    }

    wxBitmapButton* button(const char* tooltip) const
    {
        return test::findIn<wxBitmapButton>(
            panel, [tooltip](wxBitmapButton& b)
            { return b.GetToolTip() && b.GetToolTip()->GetTip() == wxString::FromUTF8(tooltip); });
    }

    // Less, equal and more: the tools before the choice in its row.
    wxBitmapButton* alphaButton(int mode) const
    {
        wxSizer* row = choice->GetContainingSizer();
        return dynamic_cast<wxBitmapButton*>(row->GetItem(static_cast<std::size_t>(mode))->GetWindow());
    }

    void moveSlider(int position)
    {
        slider->setValue(position);
        slider->postEvent(wxEVT_SCROLL_CHANGED);
        ci::test::processPendingEvents();
    }

    std::vector<wxString> entries() const
    {
        std::vector<wxString> texts;
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i));
        return texts;
    }

    // Surface temperatures and flow density of the wall (1 m high: W/m = W/m²).
    double flow() const { return wall.expectedFlow(); }
    double insideSurface() const { return wall.insideAir - flow() * wall.rsi; }
    double outsideSurface() const { return wall.outsideAir + flow() * wall.rse; }

    TorviKastelworksWidgets::TorviComboBox* choice = nullptr;
    TorviKastelworksWidgets::TorviSlider* slider = nullptr;
    SimulationGradientBitmap* legend = nullptr;
};

TEST_F(SimulationPanelWindowTest, BeforeAnyResultsTheCondensationViewIsOfferedAndOneSteadyRunHidesIt)
{
    wxBitmapButton* dewMold = button("Surface condensation/mold visualization");
    ASSERT_TRUE(dewMold);
    EXPECT_EQ(choice->GetCount(), 9u);
    EXPECT_EQ(choice->GetString(4), wxT("Surf. Cond./Mold"));
    EXPECT_TRUE(dewMold->IsShown());

    simulate();
    ASSERT_EQ(panel->getCurrentSimulationManager()->getNumSimulations(), 1);
    EXPECT_EQ(entries(), (std::vector<wxString>{wxT("Temperature"), wxT("Isotherms"), wxT("Flow rate"),
                                                wxT("Flow Direction"), wxT("Subdivision"), wxT("Areas"),
                                                wxT("Boundary"), wxT("Areas and Isotherms")}));
    EXPECT_FALSE(dewMold->IsShown());
    EXPECT_EQ(panel->visualizationChoiceOf(ViewCondensation), -1);
    // The run ends on the temperature view, its entry and button selected.
    EXPECT_EQ(canvas->getViewMode(), ViewTemperature);
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_TRUE(highlighted(button("Temperature visualization")));
}

TEST_F(SimulationPanelWindowTest, AVisualizationButtonSelectsItsEntryAndTheCanvasDrawsItsView)
{
    simulate();
    const struct
    {
        const char* tooltip;
        ViewMode mode;
    } rows[] = {
        {"Isotherms visualization", ViewIsotherms},          {"Flow visualization", ViewFlow},
        {"Flow direction visualization", ViewFlowDirection}, {"Areas visualization", ViewResultAreas},
        {"Boundary visualization", ViewResultBoundary},      {"Temperature visualization", ViewTemperature}};
    const char* const all[] = {"Temperature visualization", "Isotherms visualization",
                               "Flow visualization",        "Flow direction visualization",
                               "Areas visualization",       "Boundary visualization"};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tooltip);
        wxBitmapButton* target = button(row.tooltip);
        ASSERT_TRUE(target);
        click(target);
        EXPECT_EQ(canvas->getViewMode(), row.mode);
        EXPECT_EQ(choice->GetSelection(), panel->visualizationChoiceOf(row.mode));
        for (const char* other : all)
            EXPECT_EQ(highlighted(button(other)), other == row.tooltip) << other;
    }
    // A rebuild keeps the chosen view; one no longer offered falls back to entry 0.
    click(button("Flow visualization"));
    panel->updateControls();
    EXPECT_EQ(choice->GetSelection(), panel->visualizationChoiceOf(ViewFlow));
}

TEST_F(SimulationPanelWindowTest, TheLegendShowsTheWallsAnalyticValuesInTheUsersUnits)
{
    simulate();
    click(button("Temperature visualization"));
    canvas->setAlphaValue(0.0f, false);
    panel->updateSimulationGradientControls();
    EXPECT_EQ(legend->getMinText(), wxString::Format("%.2f", outsideSurface()));
    EXPECT_EQ(legend->getMaxText(), wxString::Format("%.2f", insideSurface()));
    EXPECT_EQ(legend->getValueText(), wxString::Format("%.2f", outsideSurface()) + wxT(" °C"));
    EXPECT_TRUE(slider->IsEnabled());

    click(button("Flow visualization"));
    EXPECT_EQ(legend->getValueText(), wxString::Format("%.3f", flow()) + wxT(" W/m²"));

    shared.units->setCurrentUnitsSet(L"US");
    click(button("Temperature visualization"));
    canvas->setAlphaValue(1.0f, false);
    panel->updateSimulationGradientControls();
    EXPECT_EQ(legend->getValueText(), wxString::Format("%.2f", insideSurface() * 1.8 + 32) + wxT(" °F"));
    EXPECT_EQ(slider->getValue(), slider->getMax());
    shared.units->setCurrentUnitsSet(L"SI");

    // Views without a colour scale show no value and lock the threshold.
    click(button("Areas visualization"));
    EXPECT_EQ(legend->getValueText(), wxT("-"));
    EXPECT_FALSE(slider->IsEnabled());
    for (int mode = AlphaLess; mode <= AlphaMore; ++mode)
        EXPECT_FALSE(alphaButton(mode)->IsEnabled());
}

TEST_F(SimulationPanelWindowTest, TheTransparencyButtonsSetTheCanvasModeAndTheSliderSnapsTheThreshold)
{
    simulate();
    click(button("Temperature visualization"));
    for (int mode : {AlphaMore, AlphaEqual, AlphaLess})
    {
        SCOPED_TRACE(mode);
        click(alphaButton(mode));
        EXPECT_EQ(canvas->getAlphaMode(), mode);
        for (int other = AlphaLess; other <= AlphaMore; ++other)
            EXPECT_EQ(highlighted(alphaButton(other)), other == mode);
    }

    // Step 1 degC: the threshold lands on a whole degree inside the wall's range.
    const double low = outsideSurface();
    const double range = insideSurface() - low;
    for (int position : {17, 33, 50, 71})
    {
        SCOPED_TRACE(position);
        moveSlider(position);
        const double threshold = low + canvas->getAlphaValue() * range;
        EXPECT_NEAR(threshold, std::round(threshold), 1e-3);
        EXPECT_LT(std::abs(canvas->getAlphaValue() - position / 100.0), 1.0 / range + 1e-6);
    }
    moveSlider(0);
    EXPECT_EQ(canvas->getAlphaValue(), 0.0f);
    moveSlider(100);
    EXPECT_EQ(canvas->getAlphaValue(), 1.0f);

    // The flow views take the slider as it stands.
    click(button("Flow visualization"));
    moveSlider(33);
    EXPECT_FLOAT_EQ(canvas->getAlphaValue(), 0.33f);
    panel->updateSimulationGradientControls();
    EXPECT_EQ(slider->getValue(), 33);
}

TEST_F(SimulationPanelWindowTest, TheRefreshShowsTheSimulatorsResultsAndTheSettingsOfTheSection)
{
    simulate();
    const auto simulator = panel->getCurrentSimulatorValidator();
    TorviKastelworksWidgets::TorviParamsPanel* results = panel->getResultsParamsPanel();
    EXPECT_EQ(results->getDescriptors().size(), simulator->getDescriptors().size());
    EXPECT_FALSE(results->getDescriptors().empty());

    const auto manager = panel->getCurrentSimulationManager();
    const auto settings = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        manager->getDictionary()->getValidator("algorithm_parameters", "simulation").lock());
    ASSERT_TRUE(settings);
    const auto* simulationPanel = test::findIn<TorviKastelworksWidgets::TorviParamsPanel>(
        panel,
        [&](TorviKastelworksWidgets::TorviParamsPanel& p)
        {
            return &p != results && p.getDescriptors().size() == settings->getDescriptors().size() &&
                   !p.getDescriptors().empty();
        });
    EXPECT_TRUE(simulationPanel);
}

TEST_F(SimulationPanelWindowTest, TheRenderingToggleSwapsItsIconAndTheDefaultRestoresTheStartUpValues)
{
    simulate();
    wxWindow* rendering = panel->getRenderingSettingsParamsPanel();
    auto* defaultButton =
        test::findIn<wxButton>(panel, [](wxButton& b) { return b.GetLabel() == wxT("Default"); });
    ASSERT_TRUE(defaultButton);
    auto* toggle = dynamic_cast<wxBitmapButton*>(defaultButton->GetNextSibling());
    ASSERT_TRUE(toggle);
    const auto iconOf = [&]
    {
        auto* data = dynamic_cast<ci::wx::ClientData*>(toggle->GetClientObject());
        return data ? data->value("original_bitmap_filename") : std::string();
    };
    const bool shown = panel->getShowRenderingSettings();
    for (bool expected : {!shown, shown})
    {
        click(toggle);
        EXPECT_EQ(panel->getShowRenderingSettings(), expected);
        EXPECT_EQ(rendering->IsShown(), expected);
        EXPECT_EQ(iconOf(), expected ? "tiw_g2dpp_advanced_12x12.png" : "tiw_g2dpp_basic_12x12.png");
    }

    const auto node = panel->getCurrentSimulationManager()->getCurrentRenderingSettings();
    const ci::ParameterMap startUp = node->getParameterMap();
    // A user's change of one flag, the first the node holds.
    ci::ParameterMap changed = startUp;
    ASSERT_TRUE(flipFirstFlag(changed));
    node->setParameterMap(changed, true);
    ASSERT_FALSE(ci::equal(node->getParameterMap(), startUp, node->getDescriptors(), false));
    wxCommandEvent event(wxEVT_BUTTON, defaultButton->GetId());
    event.SetEventObject(defaultButton);
    defaultButton->ProcessWindowEvent(event);
    EXPECT_TRUE(ci::equal(node->getParameterMap(), startUp, node->getDescriptors(), false));
    EXPECT_TRUE(node->isValid());
}

} // namespace
