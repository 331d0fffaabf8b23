// The example wall opened at start and opened again with File > "Open...", as a user goes on after
// a start with the example, on a maximised window under a window manager: both times every tab's
// feature toggles stand as the file has them (the example stores none: all on), the Steady page
// of the simulation settings offers "Compute surf. cond. sim." and "Compute mold sim.", and
// "Simulate" gives the same results pages (Flows, Surf. cond., Mold) with the same numbers. The
// session then goes on as a user's long one did: a monthly dynamic run with the thermal lag, its
// results read at the end of the Simulation tab's column, File > "Open..." of a second copy, a
// section element drawn, a steady run read at the column's end again, the report written as HTML
// and its window closed from its File menu, Edit > "Generate bridge..." with a T, OK, and the
// Simulation tab. At each step the legend, the view choice and "Simulate" are shown where the
// column lays them out, and inside the tab while the column is unscrolled; the generated detail's
// column starts at its top, and the detail simulates.
//
// The dynamic run's timing and options are stored in the project, as a saved project carries them
// (tests/app/application/VeltrinAppPeriodicResultsTest.cpp says why).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "DynamicWallDocument.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "SectionElementDriving.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TabPanel.h"
#include "VeltrinApp.h"
#include "WindowManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include "GuiTestEnvironment.h"
#include "MouseInput.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace veltrin_app_open_again_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using Toggles = std::vector<std::map<int, bool>>;

// Every tab's toggles, in the order of the tabs.
Toggles toggles(const Veltrin::MainFrame& frame)
{
    Toggles states;
    for (const Veltrin::TabPanel* tab : frame.getTabPanels())
        states.push_back(tab->featureStates());
    return states;
}

// Every number the runs stored, by its path of keys.
void collectNumbers(const ci::ParameterMap& map, const std::string& path,
                    std::map<std::string, double>& numbers)
{
    for (const auto& [key, value] : map)
    {
        const std::string at = path + "/" + key;
        if (const auto* number = boost::any_cast<double>(&value))
            numbers[at] = *number;
        else if (const auto* whole = boost::any_cast<int>(&value))
            numbers[at] = *whole;
        else if (const auto* inner = boost::any_cast<ci::ParameterMap>(&value))
            collectNumbers(*inner, at, numbers);
    }
}

std::map<std::string, double> resultNumbers(Veltrin::MainFrame& frame)
{
    std::map<std::string, double> numbers;
    const auto simulator = frame.getCurrentSimulatorValidator();
    for (const char* run : {"simulation_1", "simulation_2", "simulation_3"})
        if (const ci::ParameterMap* results =
                simulator ? ci::pparam(run, simulator->getParameterMap()) : nullptr)
            collectNumbers(*results, run, numbers);
    return numbers;
}

// Whether the Steady page of the simulation settings, chosen as a user chooses it, shows a control
// labelled `label`.
bool steadySettingShown(Veltrin::MainFrame& frame, const wxString& label)
{
    TorviKastelworksWidgets::TorviParamsPanel& settings = *frame.getSimulationPanel()->getParamsPanel();
    wxAuiNotebook* pages = settings.getControlsCreator().getSubPanelsNotebook();
    if (pages == nullptr)
    {
        ADD_FAILURE() << "the simulation settings have no pages";
        return false;
    }
    choosePage(*pages, wxT("Steady"));
    for (wxWindow* window : windowsBelow<wxWindow>(settings))
        if (window->GetLabel() == label && window->IsShownOnScreen())
            return true;
    return false;
}

wxScrolledWindow& columnOf(Veltrin::SimulationPanel& tab)
{
    return *Veltrin::test::findIn<wxScrolledWindow>(&tab, [](wxScrolledWindow&) { return true; });
}

// The Simulation tab's controls above its results, as a user sees them: shown, not of zero size,
// drawn where the column's layout puts them and, with the column unscrolled, within its part of
// the tab on screen.
void expectTheControlsShown(Veltrin::MainFrame& frame, const char* when)
{
    SCOPED_TRACE(when);
    Veltrin::SimulationPanel& tab = *frame.getSimulationPanel();
    ASSERT_TRUE(tab.IsShownOnScreen()) << "the Simulation tab is not shown";
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    wxScrolledWindow& column = columnOf(tab);
    const wxRect visible = column.GetScreenRect().Intersect(tab.GetScreenRect());
    auto* simulate =
        Veltrin::test::findIn<wxButton>(&tab, [](wxButton& b) { return b.GetLabel() == "Simulate"; });
    auto* legend = Veltrin::test::findIn<Veltrin::SimulationGradientBitmap>(
        &tab, [](Veltrin::SimulationGradientBitmap&) { return true; });
    auto* choice = Veltrin::test::findIn<TorviKastelworksWidgets::TorviComboBox>(
        &column, [](TorviKastelworksWidgets::TorviComboBox&) { return true; });
    ASSERT_TRUE(simulate && legend && choice);
    int startX = 0;
    int startY = 0;
    column.GetViewStart(&startX, &startY);
    const struct
    {
        const char* what;
        wxWindow* window;
    } controls[] = {{"Simulate", simulate}, {"the legend", legend}, {"the view choice", choice}};
    for (const auto& control : controls)
    {
        wxWindow* row = control.window;
        while (row->GetParent() != &column)
            row = row->GetParent();
        const wxPoint laid = column.ClientToScreen(row->GetPosition());
        EXPECT_EQ(row->GetScreenPosition(), laid)
            << control.what << " drawn at " << row->GetScreenPosition().y << ", laid out at " << laid.y
            << " (view start " << startY << ")";
        const wxRect shown = control.window->GetScreenRect();
        EXPECT_TRUE(control.window->IsShownOnScreen()) << control.what << " is hidden";
        EXPECT_GT(shown.width, 0) << control.what;
        EXPECT_GT(shown.height, 0) << control.what;
        if (startY == 0)
        {
            EXPECT_TRUE(visible.Contains(shown))
                << control.what << " at " << rectText(shown) << " outside the column's " << rectText(visible)
                << " (extent " << column.GetVirtualSize().y << ")";
        }
    }
}

// The Simulation tab's column scrolled to its end by its painted bar, as a user drags the bar
// down to read the last results.
void dragTheColumnToItsEnd(Veltrin::MainFrame& frame)
{
    auto* bar = Veltrin::test::findIn<TorviKastelworksWidgets::TorviScrollBar>(
        frame.getSimulationPanel(), [](TorviKastelworksWidgets::TorviScrollBar&) { return true; });
    ASSERT_NE(bar, nullptr);
    bar->updateScroll();
    wxRect thumb;
    bar->getThumbRect(thumb);
    ASSERT_GT(thumb.height, 0) << "the column has nothing to scroll";
    const wxPoint from(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    const wxPoint to(from.x, bar->GetClientSize().y + thumb.height);
    ci::test::sendMouse(*bar, wxEVT_LEFT_DOWN, from);
    ci::test::sendMouse(*bar, wxEVT_MOTION, to);
    ci::test::sendMouse(*bar, wxEVT_LEFT_UP, to);
    ci::test::processPendingEvents();
    int x = 0;
    int start = 0;
    columnOf(*frame.getSimulationPanel()).GetViewStart(&x, &start);
    ASSERT_GT(start, 0) << "the column did not scroll";
}

void storeDynamicRun(Veltrin::MainFrame& frame)
{
    Veltrin::ProjectData& document = *frame.getProject();
    Veltrin::test::setDynamicTiming(document, {Veltrin::test::TimingUnit::Month, 1, 3, 2, true});
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        frame.getSimulationPanel()
            ->getCurrentSimulationManager()
            ->getDictionary()
            ->getValidator("algorithm_parameters", "simulation")
            .lock());
    ASSERT_TRUE(node) << "the section has no simulation settings";
    ci::ParameterMap settings = node->getParameterMap();
    ci::ParameterMap transient;
    ci::get_param("transient", settings, transient);
    transient["compute_lag"] = true;
    transient["lag_precision"] = std::string("low");
    transient["precision"] = std::string("low");
    settings["transient"] = transient;
    node->setParameterMap(settings, true);
    frame.generateProjectManagers(true, true);
}

// File > "Open..." of `file`: No to saving the changes first.
void openWithTheFileMenu(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                         const fs::path& file)
{
    if (frame.getProject()->isDirty())
        dialogs.answer(wxID_NO);
    dialogs.chooseFile(wxString(file.wstring()));
    command(frame, Veltrin::ID_OPEN_PROJECT);
    Veltrin::test::settleTasks(frame);
    ASSERT_EQ(frame.getProjectFile(), wxString(file.wstring()));
}

TEST(VeltrinAppOpenAgainTest, TheExampleOpenedAgainKeepsItsTogglesAndResultsAndTheSimulationTabItsControls)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            ci::test::ScratchFolder files;
            const fs::path copy = files.path() / "plane-wall copy.plq";
            const fs::path second = files.path() / "plane-wall second.plq";
            fs::copy_file(VELTRIN_EXAMPLE_PROJECT, copy);
            fs::copy_file(VELTRIN_EXAMPLE_PROJECT, second);

            // At start.
            const Toggles atStart = toggles(frame);
            ASSERT_EQ(atStart.size(), frame.getTabPanels().size());
            for (const auto& tab : atStart)
                for (int feature = Veltrin::FEATURE_GLASER; feature <= Veltrin::FEATURE_MOULD; ++feature)
                    EXPECT_TRUE(tab.count(feature) == 1 && tab.at(feature)) << "a toggle off at start";
            pressSimulate(frame);
            expectTheControlsShown(frame, "the example simulated at start");
            EXPECT_TRUE(steadySettingShown(frame, "Compute surf. cond. sim."));
            EXPECT_TRUE(steadySettingShown(frame, "Compute mold sim."));
            const std::vector<wxString> pages = resultPages(frame);
            EXPECT_EQ(pages, (std::vector<wxString>{"Flows", "Surf. cond.", "Mold"}));
            const auto numbers = resultNumbers(frame);
            ASSERT_FALSE(numbers.empty());

            // Opened again.
            openWithTheFileMenu(frame, dialogs, copy);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            EXPECT_EQ(toggles(frame), atStart) << "File > Open changed the toggles";
            pressSimulate(frame);
            expectTheControlsShown(frame, "the copy simulated");
            EXPECT_TRUE(steadySettingShown(frame, "Compute surf. cond. sim."));
            EXPECT_TRUE(steadySettingShown(frame, "Compute mold sim."));
            EXPECT_EQ(resultPages(frame), pages);
            const auto again = resultNumbers(frame);
            EXPECT_EQ(again.size(), numbers.size());
            for (const auto& [path, value] : numbers)
            {
                const auto found = again.find(path);
                if (found == again.end())
                    ADD_FAILURE() << path << " is missing after File > Open";
                else
                    EXPECT_DOUBLE_EQ(found->second, value) << path;
            }
            EXPECT_EQ(toggles(frame), atStart);

            // The long session: a monthly dynamic run with the thermal lag.
            storeDynamicRun(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            pressSimulate(frame);
            const auto results = frame.getSimulationPanel()->getCurrentSimulationManager();
            ASSERT_TRUE(results);
            EXPECT_EQ(results->getNumDynamicSteps(0), 3) << "January to March";
            expectTheControlsShown(frame, "after the dynamic run");
            // The lag's results are read at the column's end.
            dragTheColumnToItsEnd(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            expectTheControlsShown(frame, "the column scrolled to the lag's results");

            // A second copy opened, a section element drawn across it, a steady run.
            openWithTheFileMenu(frame, dialogs, second);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            EXPECT_EQ(toggles(frame), atStart);
            drawSectionElementAcrossTheExampleWall(frame, dialogs,
                                                   sectionElementSettings(L"", {"temperature_analysis"}));
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            EXPECT_EQ(resultPages(frame), pages);
            expectTheControlsShown(frame, "after the steady run with a section element");
            dragTheColumnToItsEnd(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            expectTheControlsShown(frame, "the column scrolled to the section element's results");

            // The report as HTML, its window closed from its File menu.
            printCommand(frame, wxT("Report..."));
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            ASSERT_TRUE(report.IsShown());
            const fs::path html = files.path() / "report.html";
            dialogs.chooseFile(wxString(html.wstring()));
            sendCommand(report, Veltrin::ID_REPORT_SAVE_REPORT_AS);
            EXPECT_TRUE(fs::exists(html));
            wxMenu* fileMenu = report.GetMenuBar()->GetMenu(0);
            fileMenu->SendEvent(fileMenu->FindItem(wxT("Close")));
            ci::test::processPendingEvents();
            ASSERT_FALSE(report.IsShown());
            ASSERT_TRUE(frame.IsEnabled());
            expectTheControlsShown(frame, "after the report");

            // A generated T, then the Simulation tab.
            openTheBridgeGenerator(frame, dialogs,
                                   [](Veltrin::BridgeGeneratorDlg& dialog)
                                   {
                                       ASSERT_TRUE(
                                           Veltrin::test::bridge_dialog::chooseNodeType(dialog, "__t1__"));
                                       Veltrin::test::bridge_dialog::press(*dialog.getOkButton());
                                   });
            Veltrin::test::settleTasks(frame);
            EXPECT_EQ(toggles(frame), atStart) << "Generate bridge changed the toggles";
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            int startX = 0;
            int startY = 0;
            columnOf(*frame.getSimulationPanel()).GetViewStart(&startX, &startY);
            EXPECT_EQ(startY, 0) << "the detail's column is scrolled past its content";
            expectTheControlsShown(frame, "the generated T on the Simulation tab");
            pressSimulate(frame);
            EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid())
                << "the T did not simulate";
            EXPECT_EQ(resultPages(frame), pages);
            expectTheControlsShown(frame, "the generated T simulated");
        });
}

} // namespace
} // namespace veltrin_app_open_again_test
