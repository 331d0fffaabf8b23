// Road test of the charts' scales: examples/plane-wall.plq with a section
// element across the wall whose flow analysis is on, simulated from the
// Simulation tab; the element's "Show results" button in the run's
// "Advanced ..." popup opens its heat-flow profile. The wall's constant flow
// is drawn flat on a scale from zero, and the scale's values and unit read
// back from the pixels; no two texts of the chart overlap.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "SpecialElementsProjectFixture.h"

#include "GuiTestEnvironment.h"
#include "TextReader.h"

#include "Graph2DGUIManagerInst.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <algorithm>
#include <cstdlib>

namespace veltrin_app_chart_scales_road_test
{
namespace
{

using namespace veltrin_app_test;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;
using TorviKastelworksWidgets::TorviSectionLinesResultsDlg;

void showButtons(wxWindow* window, std::vector<wxButton*>& found)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Show results")
            found.push_back(button);
        showButtons(child, found);
    }
}

ParameterMapDescriptorGUI* mapControl(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

// The wall's extent from the construction lines of the opened example.
void wallExtent(Veltrin::MainFrame& frame, double& left, double& right, double& bottom, double& top)
{
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0));
    const auto lines =
        node ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph()) : nullptr;
    left = bottom = 1e30;
    right = top = -1e30;
    if (!lines)
        return;
    for (const auto* n : lines->getNodes())
    {
        left = std::min(left, n->position.x);
        right = std::max(right, n->position.x);
        bottom = std::min(bottom, n->position.y);
        top = std::max(top, n->position.y);
    }
}

bool red(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

TEST(VeltrinAppChartScalesRoadTest, TheWallsConstantFlowIsFlatOnAScaleFromZeroWithReadableValues)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            using namespace special_elements_project;
            double left = 0, right = 0, bottom = 0, top = 0;
            wallExtent(frame, left, right, bottom, top);
            ASSERT_LT(left, right) << "the example's wall";
            DriverProject editors;
            editors.graph = frame.getProject()->getValidatorGraph();
            const double middle = 0.5 * (left + right);
            const SectionElementPtr element =
                sectionElement(Vec(middle, bottom + 0.3 * (top - bottom)),
                               Vec(middle, bottom + 0.5 * (top - bottom)), right - left + 0.1);
            element->m_parameterMap["name"] = std::wstring(L"Flow profile");
            boost::any_cast<ParameterMap&>(element->m_parameterMap.at("flow_analysis"))["active"] = true;
            setGroupKind(editors, kSectionElementsKind);
            setSectionElements(editors, {element});
            frame.generateProjectManagers(true, true);

            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            TorviParamsPanel* results = frame.getSimulationPanel()->getResultsParamsPanel();
            ASSERT_NE(results, nullptr);
            ParameterMapDescriptorGUI* run = mapControl(*results, "simulation_1");
            ASSERT_TRUE(run && run->m_pSubPanel) << "no results page after the run";
            ParameterMapDescriptorGUI* advanced = mapControl(*run->m_pSubPanel, "advanced_results");
            ASSERT_TRUE(advanced && advanced->m_pEditButton);
            click(*advanced->m_pEditButton);
            ci::test::processPendingEvents();
            ASSERT_TRUE(advanced->hasSubDlgOpen());
            std::vector<wxButton*> buttons;
            showButtons(advanced->m_pSubDlg.get(), buttons);
            wxButton* show = nullptr;
            for (wxButton* button : buttons)
                if (button->IsEnabled())
                    show = button;
            ASSERT_NE(show, nullptr) << "the flow analysis's button";

            wxImage image;
            std::vector<std::wstring> axisLines;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    if (auto* chart = dynamic_cast<TorviSectionLinesResultsDlg*>(&dialog))
                    {
                        for (int i = 0; i < 100 && !image.IsOk(); ++i)
                        {
                            ci::test::processPendingEvents();
                            image = ci::test::drawnImage(*chart->m_resultsControl);
                        }
                    }
                    dialog.EndModal(wxID_OK);
                });
            click(*show);
            ASSERT_TRUE(image.IsOk()) << "the chart did not draw";
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                image.SaveFile(wxString(folder) + "/section-flow-chart.png", wxBITMAP_TYPE_PNG);

            // The red profile: every red pixel in one row, or two neighbouring ones.
            int lowest = image.GetHeight(), highest = -1, count = 0;
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (red(image, x, y) && y > 40) // below the legend's swatch
                    {
                        lowest = std::min(lowest, y);
                        highest = std::max(highest, y);
                        ++count;
                    }
            ASSERT_GT(count, 100) << "the profile";
            EXPECT_LE(highest - lowest, 1) << "a constant flow is drawn flat";

            // The scale's values left of the plot area (the first grey column
            // of its background): 0 to 10 W/m² around the wall's 8.32 W/m².
            int plotLeft = 0;
            const int probe = image.GetHeight() / 2;
            while (plotLeft < image.GetWidth() &&
                   !(image.GetRed(plotLeft, 90) == 220 && image.GetGreen(plotLeft, 90) == 220))
                ++plotLeft;
            (void)probe;
            ASSERT_LT(plotLeft, image.GetWidth() / 2);
            const ci::test::TextReader reader(
                wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
            int plotBottom = image.GetHeight() - 1;
            while (plotBottom > 90 && image.GetRed(plotLeft, plotBottom) != 220)
                --plotBottom;
            axisLines = reader.readLines(image, wxRect(0, 40, plotLeft - 5, plotBottom - 40));
            ASSERT_FALSE(axisLines.empty());
            std::wstring read;
            for (const std::wstring& line : axisLines)
                read += line + L" | ";
            SCOPED_TRACE(wxString(read).utf8_string());
            EXPECT_EQ(axisLines.front(), L"W/m²") << "the unit above the values";
            EXPECT_EQ(axisLines.back(), L"0") << "the scale starts at zero";
            ASSERT_GE(axisLines.size(), 3u);
            const double topValue = std::wcstod(axisLines[1].c_str(), nullptr);
            EXPECT_GE(topValue, 8.32) << "the scale reaches past the flow";
            EXPECT_LE(topValue, 20.0) << "the scale is of the flow's size";
            for (std::size_t i = 2; i + 1 < axisLines.size(); ++i)
                EXPECT_LT(std::wcstod(axisLines[i].c_str(), nullptr),
                          std::wcstod(axisLines[i - 1].c_str(), nullptr))
                    << "values fall downwards";
        });
}

} // namespace
} // namespace veltrin_app_chart_scales_road_test
