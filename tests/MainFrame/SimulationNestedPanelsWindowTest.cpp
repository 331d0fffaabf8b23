// The nested parameter panels of the Simulation tab on the real main window
// under Xvfb, reached as a user reaches them after the plane wall of the
// driver's end-to-end tests was simulated through the notebook: one results
// page per run with the run's rows, the run's "Advanced" popup with its
// "Boundary" and "Areas" pages, and the tabbed simulation settings. The L2D
// the page shows is checked against the headless runner's over the same wall,
// saved before the run, and against the wall's analytic flow.

#include "MainFrame.h"

#include "ChildProcess.h"
#include "KeyboardInput.h"
#include "SimulatedWallWindow.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"

#include "support/ScratchFolder.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/display.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

ParameterMapDescriptorGUI* mapControl(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

std::vector<wxString> pageTexts(wxAuiNotebook* notebook)
{
    std::vector<wxString> texts;
    if (notebook != nullptr)
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            texts.push_back(notebook->GetPageText(i));
    return texts;
}

int pageOf(wxAuiNotebook* notebook, const wxString& text)
{
    const std::vector<wxString> texts = pageTexts(notebook);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text)
            return static_cast<int>(i);
    return -1;
}

double numberIn(wxWindow* field)
{
    auto* text = dynamic_cast<wxTextCtrl*>(field);
    double value = std::nan("");
    if (text != nullptr)
        text->GetValue().ToCDouble(&value);
    return value;
}

class SimulationNestedPanelsWindowTest : public test::SimulatedWallWindow
{
protected:
    // The L2D of the first run that the headless runner gives for the wall as
    // it stands now (saved, then simulated in another process).
    double runnerL2D()
    {
        ci::test::ScratchFolder scratch;
        const auto project = scratch / "wall.plq";
        const auto json = scratch / "results.json";
        EXPECT_TRUE(shared.project->save(project.wstring(), 0));
        ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(), json.string()});
        const auto exit = runner.wait(std::chrono::minutes(3));
        EXPECT_TRUE(exit && *exit == 0) << runner.standardError();
        boost::property_tree::ptree results;
        try
        {
            boost::property_tree::read_json(json.string(), results);
            return results.get<double>("simulation_1.l2d");
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << "no L2D from the runner: " << error.what();
            return std::nan("");
        }
    }

    TorviParamsPanel* results() const { return panel->getResultsParamsPanel(); }
    wxAuiNotebook* resultPages() const { return results()->getControlsCreator().getSubPanelsNotebook(); }
};

TEST_F(SimulationNestedPanelsWindowTest, EachRunIsAResultsPageWithItsRowsAndItsAdvancedPopup)
{
    EXPECT_FALSE(ParameterMapDescriptorGUI::m_bValueCompleteCheck) << "the window's start-up sets the filling check";
    const double expected = runnerL2D();
    simulate();
    ASSERT_FALSE(HasFatalFailure());

    // One page per run, in order, each named after its variant.
    std::vector<std::string> runs;
    for (const ci::ParameterMap& descriptor : results()->getDescriptors())
    {
        std::string bind;
        ci::get_param("bind", descriptor, bind);
        if (bind.rfind("simulation_", 0) == 0)
            runs.push_back(bind);
    }
    ASSERT_FALSE(runs.empty());
    ASSERT_TRUE(resultPages());
    EXPECT_EQ(resultPages()->GetPageCount(), runs.size());
    EXPECT_EQ(resultPages()->GetPageText(0), "Flows");

    // The first page shows the run's rows, its L2D that of the headless runner.
    ParameterMapDescriptorGUI* first = mapControl(*results(), "simulation_1");
    ASSERT_TRUE(first && first->m_pSubPanel);
    TorviParamsPanel* rows = first->m_pSubPanel;
    wxWindow* l2dField = rows->getParameterMainWidget({"l2d"});
    ASSERT_TRUE(l2dField);
    const double shown = numberIn(l2dField);
    EXPECT_NEAR(shown, expected, 2e-6) << "shown with six decimals";
    const double analytic = wall.expectedFlow() / (wall.insideAir - wall.outsideAir);
    EXPECT_NEAR(shown, analytic, 1e-3 * analytic);
    EXPECT_TRUE(rows->getParameterMainWidget({"u"})) << "and the U value beside it";

    // A user's move to another page selects that run.
    if (runs.size() > 1)
    {
        resultPages()->SetSelection(1);
        ci::test::processPendingEvents();
        EXPECT_EQ(panel->getCurrentSimulationManager()->getCurrentSimulation(), 1);
        resultPages()->SetSelection(0);
        ci::test::processPendingEvents();
        EXPECT_EQ(panel->getCurrentSimulationManager()->getCurrentSimulation(), 0);
    }

    // "Advanced ...": the run's read-only popup, beside its button, with its two pages.
    ParameterMapDescriptorGUI* advanced = mapControl(*rows, "advanced_results");
    ASSERT_TRUE(advanced && advanced->m_pEditButton);
    EXPECT_EQ(advanced->m_pEditButton->GetLabel(), "Advanced Flows");
    click(advanced->m_pEditButton);
    ASSERT_TRUE(advanced->hasSubDlgOpen());
    EXPECT_FALSE(advanced->m_pSubDlg->IsModal()) << "results are read-only: the popup leaves the window usable";
    EXPECT_EQ(advanced->m_pSubDlg->GetTitle(), "Advanced Flows");
    auto* popup = dynamic_cast<TorviKastelworksWidgets::TorviParamsScrolledDlg*>(advanced->m_pSubDlg.get());
    ASSERT_TRUE(popup);
    // Beside the results it explains, as large as all it holds, inside the work area; over the
    // results only where its tables are wider than the room beside them, and then no further over
    // them than they need (its right edge on the work area's).
    const wxRect opened = popup->GetScreenRect();
    const wxRect panelRect = results()->GetScreenRect();
    const wxRect work = wxDisplay(static_cast<unsigned>(std::max(wxDisplay::GetFromWindow(popup), 0))).GetClientArea();
    EXPECT_TRUE(work.Contains(opened)) << "the Advanced window runs past the work area";
    if (opened.Intersects(panelRect))
    {
        EXPECT_GT(opened.width, work.GetRight() - panelRect.GetRight())
            << "the Advanced window covers the Results panel though it fits beside it";
        EXPECT_GE(opened.GetRight(), work.GetRight() - 16) << "the Advanced window covers more than its tables need";
    }
    // Its lists whole, or, in a window as high as the room below the menu bar, scrolled.
    const wxSize content = popup->getScrolledArea()->GetSizer()->GetMinSize();
    if (opened.height < ci::wx::placementRoomOf(*popup).height)
    {
        EXPECT_GE(popup->getScrolledArea()->GetClientSize().y, content.y) << "its lists are cut";
    }
    else
    {
        EXPECT_GE(popup->getScrolledArea()->GetVirtualSize().y, content.y) << "its lists neither fit nor scroll";
    }
    EXPECT_LE(popup->getParamsPanel()->GetPosition().y, 10) << "a band above its pages";
    wxAuiNotebook* popupPages = popup->getParamsPanel()->getControlsCreator().getSubPanelsNotebook();
    EXPECT_EQ(pageTexts(popupPages), (std::vector<wxString>{"Boundary", "Areas"}));
    // Leaving the tab closes it.
    showPage(ID_BOUNDARY_PANEL);
    EXPECT_FALSE(advanced->hasSubDlgOpen());
    EXPECT_EQ(dialogs.titles().size(), 0u) << "no modal dialog on the way";
}

TEST_F(SimulationNestedPanelsWindowTest, AValueTypedOnTheSteadyTabAndAWrongOne)
{
    simulate();
    ASSERT_FALSE(HasFatalFailure());
    TorviParamsPanel* settings = panel->getParamsPanel();
    wxAuiNotebook* tabs = settings->getControlsCreator().getSubPanelsNotebook();
    ASSERT_TRUE(tabs);
    const int steady = pageOf(tabs, "Steady");
    ASSERT_GE(steady, 0) << "the settings are tabbed maps";
    EXPECT_GE(pageOf(tabs, "Simulation settings"), 0);
    tabs->SetSelection(static_cast<size_t>(steady));
    ci::test::processPendingEvents();

    ParameterMapDescriptorGUI* flows = mapControl(*settings, "flows");
    ASSERT_TRUE(flows && flows->m_pSubPanel);
    auto* width = dynamic_cast<wxTextCtrl*>(flows->m_pSubPanel->getParameterMainWidget({"default_width"}));
    ASSERT_TRUE(width);
    width->SelectAll();
    ci::test::typeInto(*width, "250\r");
    ci::test::processPendingEvents();
    const ci::ParameterMap& edited = settings->getParameters(true);
    ASSERT_EQ(edited.count("flows"), 1u) << "the edit reaches the settings panel's owner as the Steady map";
    double stored = 0;
    ASSERT_TRUE(ci::get_param("default_width", boost::any_cast<const ci::ParameterMap&>(edited.at("flows")), stored));
    EXPECT_NEAR(stored, 0.25, 1e-12) << "typed in mm, kept in m";

    // A text without a number gives the field's default.
    width->SelectAll();
    ci::test::typeInto(*width, "wide\r");
    ci::test::processPendingEvents();
    ASSERT_TRUE(ci::get_param(
        "default_width", boost::any_cast<const ci::ParameterMap&>(settings->getParameters(true).at("flows")), stored));
    EXPECT_EQ(stored, 1.0);
    EXPECT_EQ(width->GetValue(), "1000.000") << "the default, 1 m, shown in mm";
}

} // namespace
