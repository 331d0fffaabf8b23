// Road tests of what the result charts say above them and where their labels go, in the
// application's window.
//
// A section element's heat-flow chart: examples/plane-wall.plq, a section element "SE1" drawn
// across the wall on the Elements tab with its flow analysis on, simulated from the Simulation
// tab; "Show results" in the run's "Advanced ..." popup opens its chart. Its title names the
// element and the quantity; the layers' names stand in their bands above the zero axis, with no
// dot beside them; no curve or axis runs through any text: by the layout the chart gives in the
// window's font, and by the curve's red pixels in the window's picture.
//
// The periodic window's Z22 page: the same example with the Boundary tab's dynamic features on,
// "By month" chosen and "Active" ticked on its "Timing" page, "Compute thermal lag" ticked on the
// Simulation tab's "Dynamic" settings, "Simulate"; "Periodic thermal characteristics" in the
// "Results" panel opens the window, its "Z22" page chosen: the page's title, and neither heat flow
// curve nor the zero line through a label. The series runs from January to February ("End month"
// 2), which keeps the road within a display test's time.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "ChartPixels.h"
#include "RecordingSurface.h"

#include "GuiTestEnvironment.h"
#include "TextReader.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/Parameters.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace veltrin_app_chart_titles_road_test
{
namespace
{

using namespace veltrin_app_test;
using section_lines_test::RecordedText;
using section_lines_test::RecordingSurface;
using TorviKastelworksWidgets::ChartBox;
using TorviKastelworksWidgets::ChartColour;

const wxFont& chartFont()
{
    static const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    return font;
}

std::string narrow(const std::wstring& text)
{
    return wxString(text).utf8_string();
}

// The texts of a drawn chart in whose predicted boxes the picture holds pixels of a curve's
// colour: each a message, empty when no curve runs through a text.
std::vector<std::string> textsOverCurvePixels(const wxImage& image, const RecordingSurface& prediction,
                                              const std::vector<ChartColour>& curves)
{
    std::vector<std::string> failures;
    for (const RecordedText& text : prediction.texts)
    {
        const ChartBox box = prediction.boxOf(text);
        int count = 0;
        for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.bottom()); ++y)
            for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.right()); ++x)
                for (const ChartColour& colour : curves)
                    count += section_lines_test::pixelIs(image, x, y, colour, 40) ? 1 : 0;
        if (count > 0)
            failures.push_back("\"" + narrow(text.text) + "\": " + std::to_string(count) + " curve pixels");
    }
    return failures;
}

// The title of a prediction: its text on the chart's top row.
const RecordedText* titleOf(const RecordingSurface& prediction, const wxRect& frame)
{
    for (const RecordedText& text : prediction.texts)
        if (text.y == frame.y && text.degrees == 0.0)
            return &text;
    return nullptr;
}

void saveForALook(const wxImage& image, const char* name)
{
    if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
        image.SaveFile(wxString(folder) + "/" + name, wxBITMAP_TYPE_PNG);
}

TEST(VeltrinAppChartTitlesRoadTest, ASectionElementsFlowChartNamesItAndKeepsItsLabelsOffTheCurveAndAxes)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            drawSectionElementAcrossTheExampleWall(frame, dialogs,
                                                   sectionElementSettings(L"SE1", {"flow_analysis"}));
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            TorviKastelworksWidgets::ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);
            wxButton* show = nullptr;
            for (wxButton* button : showResultsButtons(*advanced->m_pSubDlg.get()))
                if (button->IsEnabled())
                    show = button;
            ASSERT_NE(show, nullptr) << "the flow analysis's \"Show results\"";

            wxImage image;
            RecordingSurface prediction(chartFont());
            wxRect area;
            std::string resultType;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    if (auto* window =
                            dynamic_cast<TorviKastelworksWidgets::TorviSectionLinesResultsDlg*>(&dialog))
                    {
                        TorviKastelworksWidgets::TorviSectionLinesResultsControl& chart =
                            *window->m_resultsControl;
                        image = ci::test::drawnWhenReady(chart);
                        if (chart.m_input)
                        {
                            resultType = chart.m_input->result_type;
                            area = wxRect(wxPoint(0, 0), chart.GetClientSize()).Deflate(10);
                            TorviKastelworksWidgets::TorviSectionLinesResultsControl::render(
                                prediction, area, chart.m_input, chart.m_unitsManager, chart.m_widthType,
                                chart.m_labelType, chart.m_month, chart.m_elementName);
                        }
                    }
                    dialog.EndModal(wxID_OK);
                });
            click(*show);
            ASSERT_TRUE(image.IsOk()) << "the chart did not draw";
            saveForALook(image, "section-flow-chart-titled.png");
            ASSERT_EQ(resultType, "flow");

            // The title on the chart's top row, centred, drawn where the layout put it, and read
            // back from the window's pixels.
            const std::wstring expected = L"Section element \"SE1\" \u2013 Heat flow density";
            const RecordedText* title = titleOf(prediction, area);
            ASSERT_NE(title, nullptr) << "no title";
            EXPECT_EQ(title->text, expected);
            const ChartBox titleBox = prediction.boxOf(*title);
            EXPECT_LE(std::abs((titleBox.x + titleBox.right()) - (area.x + area.GetRight() + 1)), 3)
                << "centred";
            const ci::test::TextReader reader(chartFont(), L"SectionlmHaflowdsy\"E1\u2013");
            const auto lines = reader.readLines(
                image, wxRect(titleBox.x - 2, titleBox.y - 1, titleBox.width + 4, titleBox.height + 2));
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], L"Sectionelement\"SE1\"\u2013Heatflowdensity");

            // Every text drawn where the layout put it, none covering another, no curve or axis
            // line through one, no dot beside a name.
            const ChartBox frameBox{area.x, area.y, area.width, area.height};
            EXPECT_EQ(prediction.textClashes(frameBox), std::vector<std::string>{});
            EXPECT_EQ(section_lines_test::missingTextInk(image, prediction), std::vector<std::string>{});
            namespace colours = TorviKastelworksWidgets::chart_colours;
            EXPECT_EQ(prediction.textsCrossedBy({colours::red, colours::black}), std::vector<std::string>{});
            EXPECT_EQ(textsOverCurvePixels(image, prediction, {colours::red}), std::vector<std::string>{});
            EXPECT_EQ(prediction.dots(), 0u) << "a dot drawn beside a name";

            // The layers' names up their bands, above the zero axis (the baseline, the scale
            // starting at zero for the wall's constant flow).
            const auto plot = prediction.plotArea();
            ASSERT_TRUE(plot);
            const int h = chartFont().GetPointSize();
            const int baseline = plot->y + plot->height - 3 * h - 1;
            int names = 0;
            for (const RecordedText& text : prediction.texts)
            {
                if (text.degrees != 90.0)
                    continue;
                ++names;
                const ChartBox box = prediction.boxOf(text);
                EXPECT_LT(box.bottom(), baseline) << narrow(text.text) << " across the zero axis";
                EXPECT_GE(box.y, plot->y + 3 * h) << narrow(text.text) << " above its band";
            }
            EXPECT_EQ(names, 3) << "the wall's three layers";
        });
}

TEST(VeltrinAppChartTitlesRoadTest, ThePeriodicWindowsZ22PageIsTitledAndNoCurveCrossesItsLabels)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            switchOnTheDynamicFeatures(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            wxWindow* timing = chooseAnActiveMonthlyTiming(frame);
            ASSERT_NE(timing, nullptr);
            // January and February: a longer series outlasts the time a road test has.
            bool typed = false;
            for (auto* panel : windowsBelow<TorviKastelworksWidgets::TorviParamsPanel>(*timing))
                if (!typed && panel->getControls().count("end_time") != 0)
                {
                    typeIntoPanelField(panel, "end_time", "2");
                    typed = true;
                }
            ASSERT_TRUE(typed) << "no \"End month\" field";
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            wxCheckBox* lag = computeThermalLagBox(frame);
            ASSERT_NE(lag, nullptr);
            tick(*lag, true);
            pressSimulate(frame);

            TorviKastelworksWidgets::TorviParamsPanel* results =
                frame.getSimulationPanel()->getResultsParamsPanel();
            ASSERT_NE(results, nullptr);
            const auto& controls = results->getControls();
            const auto it = controls.find("dynamic_lag");
            ASSERT_NE(it, controls.end()) << "no periodic results after the run";
            auto* periodic =
                dynamic_cast<TorviKastelworksWidgets::HC2DDynamicLagResultsDescriptorGUI*>(it->second.get());
            ASSERT_TRUE(periodic && periodic->getButton());
            EXPECT_EQ(periodic->getButton()->GetLabel(), "Periodic thermal characteristics");

            wxImage image;
            RecordingSurface prediction(chartFont());
            wxRect area;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    auto* window =
                        dynamic_cast<TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg*>(&dialog);
                    if (window != nullptr)
                    {
                        choosePage(*window->m_resultsNotebook, "Z22");
                        for (auto* chart :
                             windowsBelow<TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl>(
                                 *window))
                            if (chart->getIndex() == 3 && chart->IsShownOnScreen() && chart->getInput())
                            {
                                image = ci::test::drawnWhenReady(*chart);
                                area = wxRect(wxPoint(0, 0), chart->GetClientSize()).Deflate(10);
                                TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl::render(
                                    prediction, area, chart->getInput().get(), chart->m_unitsManager, 3);
                            }
                    }
                    dialog.EndModal(wxID_CANCEL);
                });
            click(*periodic->getButton());
            ASSERT_TRUE(image.IsOk()) << "the Z22 page did not show its chart";
            saveForALook(image, "periodic-z22-titled.png");

            const RecordedText* title = titleOf(prediction, area);
            ASSERT_NE(title, nullptr) << "no title";
            EXPECT_EQ(title->text, L"Z22 \u2013 Internal and external heat flow rates");

            const ChartBox frameBox{area.x, area.y, area.width, area.height};
            EXPECT_EQ(prediction.textClashes(frameBox), std::vector<std::string>{});
            EXPECT_EQ(section_lines_test::missingTextInk(image, prediction), std::vector<std::string>{});
            // The page's curves: the internal heat flow rate magenta, the external one cyan.
            const ChartColour magenta{255, 0, 255}, cyan{0, 255, 255};
            EXPECT_EQ(prediction.textsCrossedBy({magenta, cyan, {0, 0, 0}}), std::vector<std::string>{});
            EXPECT_EQ(textsOverCurvePixels(image, prediction, {magenta, cyan}), std::vector<std::string>{});
            int peaks = 0;
            for (const RecordedText& text : prediction.texts)
                peaks += text.text.rfind(L"peak at ", 0) == 0 ? 1 : 0;
            EXPECT_EQ(peaks, 2) << "both peaks' times shown";
        });
}

} // namespace
} // namespace veltrin_app_chart_titles_road_test
