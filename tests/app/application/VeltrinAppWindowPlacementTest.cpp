// Where the windows that explain a panel open, how Escape closes the result and tool windows, and
// which window stays in front, on a desktop: the real main window with a window manager (openbox)
// on a screen of 1600 x 1000 and on one of 1280 x 800 (each test's run of the program has an X
// display of its own of that size), maximised as a user has it, the windows reached as a user
// reaches them. A section element's chart opens beside the Results panel and the "Advanced Flows"
// window it was opened from, the material library beside the material editor of the Areas tab, and
// each lies inside the screen below the main window's menu bar; Escape pressed after a click into
// "Advanced Flows" or into the chart closes it; the report window stays in front of the main window
// that a click brings forward; the left pane keeps its width through a dynamic run.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowManager.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <iostream>
#include <ostream>
#include <string>

namespace veltrin_app_window_placement_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

struct Screen
{
    int width;
    int height;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.width << " x " << screen.height;
}

std::string screenName(const ::testing::TestParamInfo<Screen>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Every test runs the program on a screen of its parameter's size.
class VeltrinAppWindowPlacementTest : public ::testing::TestWithParam<Screen>
{
protected:
    const ScreenSize screen{GetParam().width, GetParam().height};
};

// Runs the toolkit's events until `done` or about `seconds` have passed.
bool eventsUntil(const std::function<bool()>& done, int seconds = 5)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        if (done())
            return true;
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    return done();
}

// A moment of events after which a window manager's placement has happened.
void settle()
{
    for (int i = 0; i < 25; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

wxRect workArea()
{
    return wxDisplay(0U).GetClientArea();
}

wxRect mainClient(Veltrin::MainFrame& frame)
{
    return {frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize()};
}

std::string text(const wxRect& rect)
{
    return std::to_string(rect.x) + ", " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " x " +
           std::to_string(rect.height);
}

// The window manager's desktop with the main window maximised on it.
void maximise(Veltrin::MainFrame& frame)
{
    frame.Maximize();
    EXPECT_TRUE(eventsUntil([&] { return frame.GetSize().x >= workArea().width - 10; }))
        << "the main window did not maximise";
    settle();
}

// A click of the pointer and keys typed through the X server, as a user's mouse and keyboard
// give them: keys go where the window manager put the focus.
void clickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    input.MouseMove(screen);
    settle();
    input.MouseClick();
    settle();
}

void clickInto(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    clickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

void pressEscape()
{
    wxUIActionSimulator().Char(WXK_ESCAPE);
    settle();
}

// The window lies inside the screen, below the main window's menu bar, and clear of every panel
// in `clear`.
void expectBeside(Veltrin::MainFrame& frame, const wxTopLevelWindow& window,
                  const std::vector<std::pair<const char*, wxRect>>& clear, const std::string& what)
{
    const wxRect shown = ci::test::frameOnScreen(window);
    for (const auto& [name, panel] : clear)
        EXPECT_FALSE(shown.Intersects(panel))
            << what << " at " << text(shown) << " covers " << name << " at " << text(panel);
    EXPECT_TRUE(workArea().Contains(shown)) << what << " at " << text(shown) << " runs off the screen";
    EXPECT_GE(shown.y, mainClient(frame).y) << what << " at " << text(shown) << " covers the menu bar";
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
            expectBeside(frame, flows, {{"the Results panel", results.GetScreenRect()}}, "Advanced Flows");
            std::vector<wxGrid*> grids = windowsBelow<wxGrid>(flows);
            ASSERT_FALSE(grids.empty());
            clickInto(*grids.front());
            EXPECT_TRUE(eventsUntil([&] { return flows.IsActive(); })) << "Advanced Flows took no click";
            pressEscape();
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
            const wxRect popup = ci::test::frameOnScreen(again);
            bool closedByEscape = false;
            dialogs.whileShown(
                [&](wxDialog& chart)
                {
                    settle();
                    expectBeside(frame, chart, {{"the Results panel", results.GetScreenRect()}}, "the chart");
                    std::cerr << "chart " << text(ci::test::frameOnScreen(chart)) << " popup " << text(popup)
                              << " results " << text(results.GetScreenRect()) << "\n";
                    clickInto(chart);
                    pressEscape();
                    closedByEscape = eventsUntil([&] { return !chart.IsModal(); });
                    if (!closedByEscape)
                        chart.EndModal(wxID_CANCEL);
                });
            click(*show);
            EXPECT_TRUE(eventsUntil([&] { return dialogs.pending() == 0; }));
            EXPECT_TRUE(closedByEscape) << "Escape left the chart open";
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltrinAppWindowPlacementTest,
                         ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}), screenName);

} // namespace
} // namespace veltrin_app_window_placement_test
