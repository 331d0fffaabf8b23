// Where the windows that explain a panel open, how Escape closes the result and tool windows, and
// which window stays in front, on a desktop: the real main window with a window manager (openbox)
// on a screen of 1600 x 1000 and on one of 1280 x 800 (each test's run of the program has an X
// display of its own of that size), maximised as a user has it, the windows reached as a user
// reaches them. A section element's chart opens beside the Results panel and the "Advanced Flows"
// window it was opened from, the material library beside the material editor of the Areas tab, and
// each lies inside the screen below the main window's menu bar; Escape pressed after a click into
// "Advanced Flows" or into the chart closes it; the report window stays in front of the main window
// that a click brings forward, and opened and closed ten times it opens at its own size each time;
// the pane of tabs, widened for a dynamic run's chart, narrows again once
// the chart has gone (a steady run); the thermal-bridge generator opens centred below
// the menu bar.

#include "ApplicationTestSupport.h"
#include "DynamicWallDocument.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowManager.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "wx_utility/gui/WindowPlacement.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace veltrin_app_window_placement_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

// Every test runs the program on a screen of its parameter's size.
class VeltrinAppWindowPlacementTest : public OnScreenOfParameter
{
};

// The window lies inside the screen, below the main window's menu bar, and clear of every panel
// in `clear`.
void expectBeside(Veltrin::MainFrame& frame, const wxTopLevelWindow& window,
                  const std::vector<std::pair<const char*, wxRect>>& clear, const std::string& what)
{
    const wxRect shown = ci::test::frameOnScreen(window);
    for (const auto& [name, panel] : clear)
        EXPECT_FALSE(shown.Intersects(panel))
            << what << " at " << rectText(shown) << " covers " << name << " at " << rectText(panel);
    expectInsideTheWorkArea(frame, window, what);
}

TEST_P(VeltrinAppWindowPlacementTest, TheSectionElementsChartOpensBesideTheResultsAndEscapeClosesBoth)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            drawSectionElementAcrossTheExampleWall(
                frame, dialogs, sectionElementSettings(L"Across", {"temperature_analysis", "flow_analysis"}));
            pressSimulate(frame);
            TorviParamsPanel& results = *frame.getSimulationPanel()->getResultsParamsPanel();

            // "Advanced Flows", clicked into, then Escape.
            ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_TRUE(advanced && advanced->m_pSubDlg);
            wxDialog& flows = *advanced->m_pSubDlg.get();
            ASSERT_TRUE(eventsUntil([&] { return flows.IsShown(); }));
            settle();
            // Beside the Results panel where its tables fit there; else over it, its tables whole.
            expectBesideOrWhole(frame, flows, results.GetScreenRect(), "Advanced Flows");
            std::vector<wxGrid*> grids = windowsBelow<wxGrid>(flows);
            ASSERT_FALSE(grids.empty());
            clickInto(*grids.front());
            EXPECT_TRUE(eventsUntil([&] { return flows.IsActive(); })) << "Advanced Flows took no click";
            typeKey(WXK_ESCAPE);
            EXPECT_TRUE(eventsUntil([&] { return !flows.IsShown(); })) << "Escape left Advanced Flows open";

            // Opened again; its element's chart from "Show results".
            advanced = openTheAdvancedResults(frame);
            ASSERT_TRUE(advanced && advanced->m_pSubDlg);
            wxDialog& again = *advanced->m_pSubDlg.get();
            ASSERT_TRUE(eventsUntil([&] { return again.IsShown(); }));
            settle();
            wxButton* show = nullptr;
            for (wxButton* button : showResultsButtons(again))
                if (button->IsEnabled() && show == nullptr)
                    show = button;
            ASSERT_NE(show, nullptr);
            bool closedByEscape = false;
            dialogs.whileShown(
                [&](wxDialog& chart)
                {
                    settle();
                    expectBeside(frame, chart, {{"the Results panel", results.GetScreenRect()}}, "the chart");
                    clickInto(chart);
                    typeKey(WXK_ESCAPE);
                    closedByEscape = eventsUntil([&] { return !chart.IsModal(); });
                    if (!closedByEscape)
                        chart.EndModal(wxID_CANCEL);
                });
            click(*show);
            EXPECT_TRUE(eventsUntil([&] { return dialogs.pending() == 0; }));
            EXPECT_TRUE(closedByEscape) << "Escape left the chart open";
        });
}

// The width of the main window's pane of tabs, which holds the tabs' notebook.
int paneWidth(Veltrin::MainFrame& frame)
{
    return ci::wx::paneRect(*frame.getSimulationPanel()).width;
}

TEST_P(VeltrinAppWindowPlacementTest, ThePaneOfTabsWidenedForADynamicRunsChartNarrowsWhenTheChartGoes)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            // Run from January to February: the results show the run's heat flows over time in a chart.
            Veltrin::test::DynamicWall wall = Veltrin::test::januaryStepWall();
            Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            const auto timing = [&](bool active)
            {
                Veltrin::test::setDynamicTiming(*frame.getProject(),
                                                {Veltrin::test::TimingUnit::Month, 1, 2, 2, active});
                frame.generateProjectManagers(true, true);
            };
            timing(true);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            settle();
            const int before = paneWidth(frame);
            EXPECT_GE(before, Veltrin::MainFrameBase::leftPaneMinimumWidth);

            // The chart shown whole: the pane may widen for it, never beyond three fifths of the window.
            pressSimulate(frame);
            settle();
            const wxRect pane = ci::wx::paneRect(*frame.getSimulationPanel());
            int charts = 0;
            for (const auto* plot :
                 windowsBelow<TorviKastelworksWidgets::PlotDescriptorGUIControl>(*frame.getSimulationPanel()))
                if (plot->IsShownOnScreen())
                {
                    ++charts;
                    EXPECT_LE(plot->GetScreenRect().GetRight(), pane.GetRight())
                        << "a chart at " << rectText(plot->GetScreenRect()) << " reaches beyond the pane at "
                        << rectText(pane);
                }
            EXPECT_GT(charts, 0) << "the dynamic run showed no chart on the Simulation tab";
            EXPECT_LE(paneWidth(frame), std::max(before, frame.GetClientSize().x * 3 / 5));

            // A steady run: its results have no chart, and the pane is back at its width.
            timing(false);
            pressSimulate(frame);
            settle();
            EXPECT_EQ(paneWidth(frame), before) << "the pane kept the width of the chart that has gone";
        });
}

TEST_P(VeltrinAppWindowPlacementTest, TheMaterialLibraryOpensBesideTheMaterialEditorAndEscapeClosesIt)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            settle();
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            ASSERT_NE(editor.m_pLibraryButton, nullptr);
            clickInto(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            TorviKastelworksWidgets::TorviConstructionMaterials& library = *editor.m_libraryWindow;
            ASSERT_TRUE(eventsUntil([&] { return library.IsShown(); })) << "the library did not open";
            settle();
            expectBeside(frame, library, {{"the material editor", editor.GetScreenRect()}}, "the library");

            // Escape after a click into its list of materials.
            std::vector<wxWindow*> lists;
            for (wxWindow* child : windowsBelow<wxWindow>(library))
                if (child->IsShownOnScreen() && child->AcceptsFocus() && child->GetSize().y > 100)
                    lists.push_back(child);
            ASSERT_FALSE(lists.empty());
            clickInto(*lists.front());
            EXPECT_TRUE(eventsUntil([&] { return library.IsActive(); })) << "the library took no click";
            typeKey(WXK_ESCAPE);
            EXPECT_TRUE(eventsUntil([&] { return !library.IsShown(); })) << "Escape left the library open";

            // Opened again where it was.
            const wxRect first = ci::test::frameOnScreen(library);
            clickInto(*editor.m_pLibraryButton);
            ASSERT_TRUE(eventsUntil([&] { return library.IsShown(); }));
            settle();
            EXPECT_EQ(ci::test::frameOnScreen(library).GetTopLeft(), first.GetTopLeft());
        });
}

TEST_P(VeltrinAppWindowPlacementTest, TheReportWindowStaysInFrontOfTheMainWindowThatIsClicked)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            sendCommand(frame, Veltrin::ID_PRINT_REPORT);
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            ASSERT_TRUE(eventsUntil([&] { return report.IsShown(); })) << "File > Print showed no report";
            settle();
            expectBeside(frame, report, {}, "the report window");
            EXPECT_TRUE(ci::test::stackedAbove(report, frame));

            // A click on the main window beside the report, where the drawing shows.
            const wxRect shown = ci::test::frameOnScreen(report);
            const wxRect main = ci::test::frameOnScreen(frame);
            wxPoint beside(main.x + 20, main.GetBottom() - 20);
            if (shown.Contains(beside))
                beside = wxPoint(main.GetRight() - 20, main.GetBottom() - 20);
            ASSERT_FALSE(shown.Contains(beside)) << "the report covers the whole main window";
            clickAt(beside);
            settle();
            EXPECT_TRUE(ci::test::stackedAbove(report, frame))
                << "the click put the report window behind the locked main window";

            // Closed, it gives the main window back.
            report.Close();
            settle();
            EXPECT_TRUE(frame.IsEnabled());
        });
}

TEST_P(VeltrinAppWindowPlacementTest, TheReportWindowOpensAtItsOwnSizeEachTime)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            wxMenu* fileMenu = report.GetMenuBar()->GetMenu(0);
            const int close = fileMenu->FindItem(wxT("Close"));
            ASSERT_NE(close, wxNOT_FOUND);
            wxSize first;
            for (int opening = 1; opening <= 10; ++opening)
            {
                SCOPED_TRACE(testing::Message() << "opening " << opening);
                printCommand(frame, wxT("Report..."));
                ASSERT_TRUE(eventsUntil([&] { return report.IsShown(); })) << "File > Print showed no report";
                settle();
                const wxRect shown = ci::test::frameOnScreen(report);
                if (opening == 1)
                    first = shown.GetSize();
                EXPECT_EQ(first, wxSize(900, 600)) << "the report window's own size, its frame included";
                EXPECT_EQ(shown.GetSize(), first) << "the report window at " << rectText(shown);
                EXPECT_TRUE(workArea().Contains(shown))
                    << "the report window at " << rectText(shown) << " runs off the screen";
                // File > "Close", as a click on the item sends it.
                fileMenu->SendEvent(close);
                ci::test::processPendingEvents();
                ASSERT_FALSE(report.IsShown());
                settle();
            }
        });
}

TEST_P(VeltrinAppWindowPlacementTest, TheBridgeGeneratorOpensCentredBelowTheMenuBar)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            bool seen = false;
            openTheBridgeGenerator(frame, dialogs,
                                   [&](Veltrin::BridgeGeneratorDlg& generator)
                                   {
                                       seen = true;
                                       eventsUntil([&] { return generator.IsShownOnScreen(); });
                                       settle();
                                       expectBeside(frame, generator, {}, "the bridge generator");
                                       const wxRect shown = ci::test::frameOnScreen(generator);
                                       const wxRect client = mainClient(frame);
                                       EXPECT_LE(std::abs((shown.x + shown.width / 2) -
                                                          (client.x + client.width / 2)),
                                                 client.width / 8)
                                           << "the generator at " << rectText(shown) << " is not centred";
                                       // "Do you really want to exit Bridge Generator Tool?"
                                       dialogs.answer(wxID_YES);
                                       Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                                   });
            EXPECT_TRUE(seen);
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltrinAppWindowPlacementTest,
                         ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}), screenName);

} // namespace
} // namespace veltrin_app_window_placement_test
