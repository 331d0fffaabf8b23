// The Simulation tab's pane through a dynamic run with thermal lag and the steady run after it, in
// the real main window maximised on a screen of 1280 x 800 with a window manager: the driver
// tests' plane wall with its outside air stepping from -5 to 12 °C on 21 January; on the Boundary
// tab the dynamic features on, "By month" chosen on the "Timing" page, "Active" ticked and the
// end month typed as 2; on the Simulation tab "Compute thermal lag" ticked on the settings'
// "Dynamic" page, both of its precisions "Low"; "Simulate". The pane widens for the run's
// charts. "Active" unticked again: back on the Simulation tab the status bar asks for a new run;
// "Simulate" gives the steady run, the pane narrows and lays its column out at its new width at
// once: the Simulate button, the L2D, U and Lf2D values and the colour scale lie on screen inside
// the part of the tab's column that the pane shows. A simulation setting changed on the tab ("Quality") asks for a new run at once.

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "ApplicationTestSupport.h"
#include "DynamicWallDocument.h"
#include "WindowDriving.h"

#include "BoundaryPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowManager.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace veltrin_app_simulation_pane_test
{
namespace
{

using namespace veltrin_app_test;
using TorviKastelworksWidgets::ParamDescriptorGUI;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

const wxString resimulate = "WARNING: project has to be re-simulated to get correct results";

// Whether a label of the main window shows `text` on screen (the status bar's third field for the
// warning).
bool shownText(Veltrin::MainFrame& frame, const wxString& text)
{
    for (wxStaticText* label : windowsBelow<wxStaticText>(frame))
        if (label->IsShownOnScreen() && label->GetLabel() == text)
            return true;
    return false;
}

// A check box's click, as the toolkit reports it.
void setBox(wxCheckBox& box, bool ticked)
{
    box.SetValue(ticked);
    wxCommandEvent tick(wxEVT_CHECKBOX, box.GetId());
    tick.SetEventObject(&box);
    tick.SetInt(ticked ? 1 : 0);
    box.ProcessWindowEvent(tick);
    ci::test::processPendingEvents();
}

// The control of `bind` in a panel; null without one.
ParamDescriptorGUI* controlOf(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? it->second.get() : nullptr;
}

// The list of a choice row of a panel; null without one.
TorviKastelworksWidgets::TorviComboBox* choiceOf(const TorviParamsPanel& panel, const std::string& bind)
{
    auto* choice = dynamic_cast<TorviKastelworksWidgets::ChoiceDescriptorGUI*>(controlOf(panel, bind));
    return choice != nullptr ? dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice->getListControl())
                             : nullptr;
}

// The sub-panel of the page `bind` of a tabbed panel, its tab `title` clicked first.
TorviParamsPanel* settingsPage(TorviParamsPanel& settings, const wxString& title, const std::string& bind)
{
    if (wxAuiNotebook* tabs = settings.getControlsCreator().getSubPanelsNotebook())
        choosePage(*tabs, title);
    auto* page = dynamic_cast<ParameterMapDescriptorGUI*>(controlOf(settings, bind));
    return page != nullptr ? page->m_pSubPanel : nullptr;
}

// The "Timing" page of the Boundary tab, chosen, with the dynamic features switched on first.
wxWindow* timingPage(Veltrin::MainFrame& frame)
{
    selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
    if (!frame.getBoundaryPanel()->isFeatureEnabled(Veltrin::FEATURE_DYNAMIC))
        for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(*frame.getBoundaryPanel()))
            if (button->GetToolTipText() == "Toggle dynamic features")
                click(*button);
    ci::test::processPendingEvents();
    EXPECT_TRUE(frame.getBoundaryPanel()->isFeatureEnabled(Veltrin::FEATURE_DYNAMIC));
    for (wxAuiNotebook* book : windowsBelow<wxAuiNotebook>(*frame.getBoundaryPanel()->getBoundaryParamsPanel()))
        for (size_t p = 0; p < book->GetPageCount(); ++p)
            if (book->GetPageText(p) == "Timing")
            {
                choosePage(*book, "Timing");
                return book->GetPage(p);
            }
    ADD_FAILURE() << "the Boundary tab has no \"Timing\" page";
    return nullptr;
}

// The "Active" box of the timing shown on the page.
wxCheckBox* activeBox(wxWindow& page)
{
    for (wxCheckBox* box : windowsBelow<wxCheckBox>(page))
        if (box->IsShownOnScreen())
            return box;
    ADD_FAILURE() << "the timing shows no \"Active\" box";
    return nullptr;
}

// "By month" from January to February, "Active" ticked, as a user sets it on the Boundary tab.
void setMonthlyTiming(Veltrin::MainFrame& frame)
{
    wxWindow* page = timingPage(frame);
    ASSERT_NE(page, nullptr);
    auto* timing = windowsBelow<TorviParamsPanel>(*page).at(0);
    ASSERT_FALSE(timing->getTypeChoices().empty());
    ASSERT_TRUE(
        ci::test::chooseAlternative(timing->getTypeChoices().begin()->second.second, "__dynamic_timing_month__"));
    wxCheckBox* active = activeBox(*page);
    ASSERT_NE(active, nullptr);
    setBox(*active, true);
    // The number fields shown, not the type choice's own.
    std::vector<TorviKastelworksWidgets::TorviTextCtrl*> fields;
    for (auto* field : windowsBelow<TorviKastelworksWidgets::TorviTextCtrl>(*page))
    {
        bool inChoice = false;
        for (wxWindow* up = field->GetParent(); up != nullptr && up != page; up = up->GetParent())
            inChoice = inChoice || dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(up) != nullptr;
        if (field->IsShownOnScreen() && !inChoice)
            fields.push_back(field);
    }
    ASSERT_GE(fields.size(), 2u) << "no start and end month";
    ci::test::replaceAndEnter(*fields[1], "2");
}

// On the Simulation tab's settings, "Dynamic" page: "Compute thermal lag" ticked, the run's and
// the lag's precisions "Low" (a road within a display test's time).
void setThermalLag(Veltrin::SimulationPanel& panel)
{
    TorviParamsPanel* dynamic = settingsPage(*panel.getParamsPanel(), "Dynamic", "transient");
    ASSERT_NE(dynamic, nullptr) << "no \"Dynamic\" settings";
    auto* lag = dynamic_cast<TorviKastelworksWidgets::BoolDescriptorGUI*>(controlOf(*dynamic, "compute_lag"));
    ASSERT_TRUE(lag && lag->getCheckBox()) << "no \"Compute thermal lag\" box";
    setBox(*lag->getCheckBox(), true);
    for (const char* bind : {"precision", "lag_precision"})
    {
        TorviKastelworksWidgets::TorviComboBox* box = choiceOf(*dynamic, bind);
        ASSERT_NE(box, nullptr) << bind;
        pick(*box, "Low");
    }
}

// The value fields of the first run's page of the Results panel, by their binds.
wxWindow* resultValue(Veltrin::SimulationPanel& panel, const std::string& bind)
{
    auto* run = dynamic_cast<ParameterMapDescriptorGUI*>(controlOf(*panel.getResultsParamsPanel(), "simulation_1"));
    if (run == nullptr || run->m_pSubPanel == nullptr)
        return nullptr;
    ParamDescriptorGUI* row = controlOf(*run->m_pSubPanel, bind);
    return row != nullptr ? row->getMainWidget() : nullptr;
}

// Whether `window` lies on screen inside `pane`, said with both rectangles otherwise.
::testing::AssertionResult insidePane(const wxWindow* window, const wxRect& pane, const char* what)
{
    if (window == nullptr || !window->IsShownOnScreen())
        return ::testing::AssertionFailure() << what << " is not shown";
    const wxRect shown = window->GetScreenRect();
    if (!pane.Contains(shown))
        return ::testing::AssertionFailure()
               << what << " at " << rectText(shown) << " lies beyond the pane at " << rectText(pane);
    return ::testing::AssertionSuccess();
}

void driveTheRoad(Veltrin::MainFrame& frame)
{
    ci::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    maximise(frame);
    Veltrin::test::DynamicWall wall = Veltrin::test::januaryStepWall();
    Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    frame.generateProjectManagers(true, true);

    setMonthlyTiming(frame);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
    setThermalLag(panel);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    settle();
    const int before = ci::wx::paneRect(panel).width;

    pressSimulate(frame);
    settle();
    const auto simulator = frame.getCurrentSimulatorValidator();
    ASSERT_TRUE(simulator && simulator->isHierarichyValid());
    boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> lag;
    ASSERT_TRUE(ci::get_param("dynamic_lag", simulator->getParameterMap(), lag) && lag)
        << "the thermal lag was computed";
    const int wide = ci::wx::paneRect(panel).width;
    ASSERT_GT(wide, before) << "the pane widened for the run's charts";
    EXPECT_FALSE(shownText(frame, resimulate));

    // "Active" unticked: the results are no longer those of the model.
    wxWindow* page = timingPage(frame);
    ASSERT_NE(page, nullptr);
    wxCheckBox* active = activeBox(*page);
    ASSERT_NE(active, nullptr);
    setBox(*active, false);
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    settle();
    EXPECT_TRUE(shownText(frame, resimulate)) << "no call for a new run after \"Active\" was unticked";

    // The steady run: the pane narrows, and its column with it.
    pressSimulate(frame);
    settle();
    EXPECT_FALSE(shownText(frame, resimulate));
    EXPECT_LT(ci::wx::paneRect(panel).width, wide) << "the pane kept the width of the charts that have gone";
    // What of the tab's scrolled column the pane shows.
    auto* column = Veltrin::test::findIn<wxScrolledWindow>(&panel, [](wxScrolledWindow&) { return true; });
    ASSERT_NE(column, nullptr);
    const wxRect pane = ci::wx::paneRect(panel).Intersect(column->GetScreenRect());
    EXPECT_TRUE(insidePane(
        Veltrin::test::findIn<wxButton>(&panel, [](wxButton& b) { return b.GetLabel() == "Simulate"; }), pane,
        "the Simulate button"));
    for (const char* bind : {"l2d", "u", "lf2d"})
        EXPECT_TRUE(insidePane(resultValue(panel, bind), pane, bind));
    EXPECT_TRUE(insidePane(Veltrin::test::findIn<Veltrin::SimulationGradientBitmap>(
                               &panel, [](Veltrin::SimulationGradientBitmap&) { return true; }),
                           pane, "the colour scale"));

    // A simulation setting changed on the tab: the next run gives other results.
    TorviParamsPanel* basic = settingsPage(*panel.getParamsPanel(), "Simulation settings", "simulation_settings");
    ASSERT_NE(basic, nullptr);
    TorviKastelworksWidgets::TorviComboBox* box = choiceOf(*basic, "quality");
    ASSERT_NE(box, nullptr) << "no \"Quality\"";
    pick(*box, box->GetStringSelection() == "High" ? "Medium" : "High");
    settle();
    EXPECT_TRUE(shownText(frame, resimulate)) << "no call for a new run after the quality changed";
}

TEST(VeltrinAppSimulationPaneTest, TheNarrowedPaneShowsItsColumnAndAnUntickedTimingAsksForANewRun)
{
    const ScreenSize screen{1280, 800};
    roadTestFromAnEmptyStart([](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
                             { driveTheRoad(frame); });
}

} // namespace
} // namespace veltrin_app_simulation_pane_test
