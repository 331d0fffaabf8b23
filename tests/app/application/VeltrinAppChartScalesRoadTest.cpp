// Road tests of the charts' scales and labels in the application's window.
//
// The section charts: examples/plane-wall.plq, a section element drawn across
// the wall in the Elements tab with its temperature and flow analyses on,
// simulated from the Simulation tab; the element's two "Show results"
// buttons in the run's "Advanced ..." popup open its profiles. The wall's
// constant flow is drawn flat on a scale from zero whose values and unit read
// back from the pixels; on the temperature profile the values at the thin
// render layer, the layers' names and the axis values all read back intact
// from the boxes the chart gives them, none covering another.
//
// The heat flows over time: the plane wall with its outside air on a curve
// of steps, a dynamic run of ten one-second steps; in the results panel the
// chart's title stands between its Export button and its expand arrow, and
// the enlarged chart's axes read back their values and units.
//
// The titles and the curves: a section element "SE1" across the example wall
// with its flow analysis on; its chart's title names the element and the
// quantity, the layers' names stand in their bands above the zero axis with
// no dot beside them, and no curve or axis runs through any text (by the
// layout the chart gives in the window's font, and by the curve's red pixels
// in the window's picture). The periodic window's Z22 page: the example with
// the Boundary tab's dynamic features on, "By month" chosen and "Active"
// ticked on its "Timing" page (to February: a longer series outlasts the time
// a road test has), "Compute thermal lag" ticked on the Simulation tab's
// "Dynamic" settings, "Simulate", then "Periodic thermal characteristics" in
// the "Results" panel and its "Z22" page: the page's title, both peaks' values
// and times, and neither heat flow curve nor the zero line through a label.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "ChartPixels.h"
#include "DynamicWallDocument.h"
#include "RecordingSurface.h"

#include "GuiTestEnvironment.h"
#include "TextReader.h"

#include "ElementsPanel.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace veltrin_app_chart_scales_road_test
{
namespace
{

using namespace veltrin_app_test;
using section_lines_test::RecordedText;
using section_lines_test::RecordingSurface;
using TorviKastelworksWidgets::ChartBox;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::PlotDescriptorGUIControl;
using TorviKastelworksWidgets::TorviSectionLinesResultsControl;
using TorviKastelworksWidgets::TorviSectionLinesResultsDlg;

const wxFont& chartFont()
{
    static const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    return font;
}

bool red(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

std::wstring withoutSpaces(std::wstring text)
{
    text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
    return text;
}

std::string narrow(const std::wstring& text)
{
    return wxString(text).utf8_string();
}

std::string joined(const std::vector<std::wstring>& lines)
{
    std::string out;
    for (const std::wstring& line : lines)
        out += narrow(line) + " | ";
    return out;
}

// One chart as its dialog showed it: the window's pixels and what the
// recording surface predicts for its record in the window's font.
struct ShownChart
{
    std::string resultType;
    wxImage image;
    RecordingSurface prediction{chartFont()};
    wxRect frame;
};

void showChart(wxButton& show, ci::test::ModalDialogAnswers& dialogs, ShownChart& chart)
{
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            if (auto* window = dynamic_cast<TorviSectionLinesResultsDlg*>(&dialog))
            {
                TorviSectionLinesResultsControl& control = *window->m_resultsControl;
                chart.image = ci::test::drawnWhenReady(control);
                if (control.m_input)
                {
                    chart.resultType = control.m_input->result_type;
                    chart.frame = wxRect(wxPoint(0, 0), control.GetClientSize()).Deflate(10);
                    TorviSectionLinesResultsControl::render(
                        chart.prediction, chart.frame, control.m_input, control.m_unitsManager,
                        control.m_widthType, control.m_labelType, control.m_month, control.m_elementName);
                }
            }
            dialog.EndModal(wxID_OK);
        });
    click(show);
}

// The axis values and unit of a section chart read back from the window at
// the boxes its layout gave them; the labels at points (over the bands and
// curves, where the reader does not read) stay between the axes, clear of the
// axis lines and at least 4 px off the axis values beside them.
void expectAxisReadBackAndLabelsClear(const ShownChart& chart, const ci::test::TextReader& reader)
{
    const auto plot = chart.prediction.plotArea();
    ASSERT_TRUE(plot);
    const int baseline = plot->y + plot->height - 31; // three font sizes and a row above the graph's bottom
    std::vector<ChartBox> labels, axis;
    for (const RecordedText& text : chart.prediction.texts)
    {
        if (text.degrees != 0.0 || text.y < plot->y) // the title's and the legend's rows
            continue;
        const ChartBox box = chart.prediction.boxOf(text);
        if (box.x >= plot->x)
        {
            labels.push_back(box);
            EXPECT_GE(box.x, plot->x + 2) << narrow(text.text) << " off the value axis's line";
            EXPECT_LT(box.bottom(), baseline) << narrow(text.text) << " above the baseline";
            continue;
        }
        axis.push_back(box);
        const auto lines = reader.readLines(chart.image, wxRect(box.x - 1, box.y, box.width + 2, box.height));
        EXPECT_EQ(lines, std::vector<std::wstring>{withoutSpaces(text.text)})
            << narrow(text.text) << " read as: " << joined(lines);
    }
    EXPECT_GE(axis.size(), 4u) << "values and unit of the value axis";
    for (const ChartBox& label : labels)
        for (const ChartBox& tick : axis)
        {
            const bool rowsMeet = label.y < tick.bottom() && tick.y < label.bottom();
            EXPECT_TRUE(!rowsMeet || label.x - tick.right() >= 4)
                << "a label at (" << label.x << ", " << label.y << ") beside an axis value";
        }
}

TEST(VeltrinAppChartScalesRoadTest, TheExampleWallsSectionChartsShowTheirScalesAndLabelsClearOfEachOther)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // Elements tab: a stroke across the wall with Control held; the
            // "Section Element" dialog that follows names it and switches both
            // analyses on.
            drawSectionElementAcrossTheExampleWall(
                frame, dialogs, sectionElementSettings(L"Across", {"temperature_analysis", "flow_analysis"}));

            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);
            const std::vector<wxButton*> enabled = enabledShowResultsButtons(*advanced);
            ASSERT_EQ(enabled.size(), 2u) << "the temperature and the flow analysis";

            std::vector<ShownChart> charts(2);
            for (std::size_t i = 0; i < 2; ++i)
                showChart(*enabled[i], dialogs, charts[i]);
            const ShownChart* flow = nullptr;
            const ShownChart* temperature = nullptr;
            for (const ShownChart& chart : charts)
            {
                ASSERT_TRUE(chart.image.IsOk()) << "a chart did not draw";
                (chart.resultType == "flow" ? flow : temperature) = &chart;
            }
            ASSERT_TRUE(flow && temperature);
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
            {
                flow->image.SaveFile(wxString(folder) + "/section-flow-chart.png", wxBITMAP_TYPE_PNG);
                temperature->image.SaveFile(wxString(folder) + "/section-temperature-chart.png",
                                            wxBITMAP_TYPE_PNG);
            }
            const ci::test::TextReader reader(chartFont());

            // Every text where the layout put it, none covering another or
            // reaching out of the chart; the window drew each one there.
            for (const ShownChart* chart : {flow, temperature})
            {
                SCOPED_TRACE(chart->resultType);
                const ChartBox box{chart->frame.x, chart->frame.y, chart->frame.width, chart->frame.height};
                EXPECT_EQ(chart->prediction.textClashes(box), std::vector<std::string>{});
                EXPECT_EQ(section_lines_test::missingTextInk(chart->image, chart->prediction),
                          std::vector<std::string>{});
                expectAxisReadBackAndLabelsClear(*chart, reader);
            }

            // The flow: every red pixel of the profile in one row, or two
            // neighbouring ones; on the plot area, below the legend's swatch.
            const wxImage& image = flow->image;
            const auto plot = flow->prediction.plotArea();
            ASSERT_TRUE(plot);
            int lowest = image.GetHeight(), highest = -1, count = 0;
            for (int y = plot->y; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (red(image, x, y))
                    {
                        lowest = std::min(lowest, y);
                        highest = std::max(highest, y);
                        ++count;
                    }
            ASSERT_GT(count, 100) << "the profile";
            EXPECT_LE(highest - lowest, 1) << "a constant flow is drawn flat";

            // Its scale's values left of the plot area: from 0 to the first
            // round value past the wall's 8.32 W/m², the unit above them.
            const std::vector<std::wstring> axisLines =
                reader.readLines(image, wxRect(0, plot->y, plot->x - 5, plot->height));
            SCOPED_TRACE(joined(axisLines));
            ASSERT_GE(axisLines.size(), 3u);
            EXPECT_EQ(axisLines.front(), L"W/m²") << "the unit above the values";
            EXPECT_EQ(axisLines.back(), L"0") << "the scale starts at zero";
            const double topValue = std::wcstod(axisLines[1].c_str(), nullptr);
            EXPECT_GE(topValue, 8.32) << "the scale reaches past the flow";
            EXPECT_LE(topValue, 20.0) << "the scale is of the flow's size";
            for (std::size_t i = 2; i < axisLines.size(); ++i)
                EXPECT_LT(std::wcstod(axisLines[i].c_str(), nullptr),
                          std::wcstod(axisLines[i - 1].c_str(), nullptr))
                    << "values fall downwards";

            // The temperature: the thin render layer's name and the values at
            // its two ends all shown.
            bool render = false;
            int renderValues = 0;
            for (const RecordedText& text : temperature->prediction.texts)
            {
                render = render || (text.degrees == 90.0 && text.text.rfind(L"render", 0) == 0);
                renderValues += text.degrees == 0.0 && text.text.rfind(L"-4.", 0) == 0 ? 1 : 0;
            }
            EXPECT_TRUE(render) << "the render layer's name";
            EXPECT_EQ(renderValues, 2) << "the values at both ends of the render layer";
        });
}

// The rows of `image` inside `area` that hold a dark pixel, as a box; empty
// when there is none.
wxRect inkBox(const wxImage& image, const wxRect& area)
{
    int left = area.GetRight() + 1, right = area.x - 1, top = area.GetBottom() + 1, bottom = area.y - 1;
    for (int y = std::max(0, area.y); y <= area.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = std::max(0, area.x); x <= area.GetRight() && x < image.GetWidth(); ++x)
            if (section_lines_test::darkPixel(image, x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

// The layout of a chart window as it draws it, measured in its font.
TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation
layoutOf(const PlotDescriptorGUIControl& chart)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(chart.getInput()->m_iFontHeight, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false));
    TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation pre;
    PlotDescriptorGUIControl::precompute(
        chart.getInput(), chart.m_pUnitsManager, wxRect(wxPoint(0, 0), chart.GetClientSize()),
        [&dc](const wxString& text, int& w, int& h)
        { PlotDescriptorGUIControl::getTextExtent(&dc, text, w, h); },
        false, pre, 1.0, chart.m_bExpandable);
    return pre;
}

TEST(VeltrinAppChartScalesRoadTest, TheHeatFlowsOverTimeShowTheirValuesAndATitleBetweenTheButtons)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::test::DynamicWall wall;
            Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
            Veltrin::test::setDynamicTiming(*frame.getProject(),
                                            {Veltrin::test::TimingUnit::Second, 0.0, 10.0, 0.0, true});
            frame.generateProjectManagers(true, true);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);

            PlotDescriptorGUIControl* chart = Veltrin::test::findIn<PlotDescriptorGUIControl>(
                &frame, [](PlotDescriptorGUIControl& c) { return c.IsShownOnScreen() && c.getInput(); });
            ASSERT_NE(chart, nullptr) << "no chart among the run's results";
            const auto input = chart->getInput();
            ASSERT_TRUE(chart->m_bExpandable) << "the results panel's chart has its buttons";
            const wxImage shown = ci::test::drawnWhenReady(*chart);
            ASSERT_TRUE(shown.IsOk());
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                shown.SaveFile(wxString(folder) + "/heat-flows-panel.png", wxBITMAP_TYPE_PNG);

            // The title in whole words, in lines between the Export button
            // (top left) and the expand arrow (top right): in the rows of
            // the button, the title's ink keeps a few white columns off both.
            const auto pre = layoutOf(*chart);
            wxString title;
            for (const auto& line : pre.m_titleLines)
                title += (title.empty() ? "" : " ") + line.text;
            EXPECT_EQ(title, wxString(input->m_title)) << "the title shown whole";
            wxString label;
            wxPoint position;
            wxSize size;
            int margin = 0;
            chart->getExportButtonInfo(nullptr, label, position, size, margin);
            const wxRect button(position.x - margin, position.y - margin, size.x + 2 * margin + 1,
                                size.y + 2 * margin + 1);
            int s = 0, cx = 0, cy = 0;
            PlotDescriptorGUIControl::getExpandArrowInfo(wxRect(wxPoint(0, 0), chart->GetClientSize()), s, cx,
                                                         cy);
            const wxRect arrow(cx - s, cy - s, 2 * s + 1, 2 * s + 1);
            const int top = std::min(button.y, arrow.y),
                      bottom = std::max(button.GetBottom(), arrow.GetBottom());
            const wxRect between(button.GetRight() + 1, top, arrow.x - button.GetRight() - 1,
                                 bottom - top + 1);
            const wxRect titleInk = inkBox(shown, between);
            ASSERT_FALSE(titleInk.IsEmpty()) << "the title beside the buttons";
            EXPECT_GE(titleInk.x - button.GetRight(), 4) << "the title clear of the Export button";
            EXPECT_GE(arrow.x - titleInk.GetRight(), 4) << "the title clear of the expand arrow";

            // The enlarged chart (the arrow): the value axis's values and unit
            // left of the plot area, the time's under it, all read from its
            // pixels; the values cover the flows' range in round steps.
            wxImage big;
            TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation bigLayout;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    if (auto* expanded =
                            dynamic_cast<TorviKastelworksWidgets::PlotDescriptorGUIExpandedDlg*>(&dialog))
                    {
                        big = ci::test::drawnWhenReady(*expanded->getControl());
                        bigLayout = layoutOf(*expanded->getControl());
                    }
                    dialog.EndModal(wxID_CANCEL);
                });
            ci::test::sendMouse(*chart, wxEVT_LEFT_DOWN, wxPoint(cx, cy));
            ASSERT_TRUE(big.IsOk()) << "the enlarged chart did not open";
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                big.SaveFile(wxString(folder) + "/heat-flows-enlarged.png", wxBITMAP_TYPE_PNG);
            const wxRect& plot = bigLayout.m_plotRect;
            const ci::test::TextReader reader(wxFont(input->m_iFontHeight, wxFONTFAMILY_SWISS,
                                                     wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false),
                                              L"0123456789.-+W/ms");
            // From the rows of the title's last line, left of which the unit stands
            // when the first line takes the whole width.
            const auto& lines = bigLayout.m_titleLines;
            const int valuesTop = lines.empty()      ? 2
                                  : lines.size() > 1 ? lines.back().position.y
                                                     : lines.front().position.y + input->m_iFontHeight + 4;
            // Inside the frame, left of the tick marks.
            const auto values =
                reader.readLines(big, wxRect(2, valuesTop, plot.x - 7, plot.GetBottom() + 12 - valuesTop));
            SCOPED_TRACE(joined(values));
            ASSERT_GE(values.size(), 3u);
            EXPECT_EQ(values.front(), L"W/m") << "the unit above the values";
            float low = 0.0f, high = 0.0f;
            for (const auto& curve : input->m_curves)
                for (const auto& point : curve.m_points)
                {
                    low = std::min(low, point.y);
                    high = std::max(high, point.y);
                }
            const double first = std::wcstod(values[1].c_str(), nullptr);
            const double last = std::wcstod(values.back().c_str(), nullptr);
            EXPECT_GE(first, high) << "the top value at or above the largest flow";
            EXPECT_LE(last, low) << "the bottom value at or below the smallest flow";
            for (std::size_t i = 2; i < values.size(); ++i)
                EXPECT_NEAR(
                    std::wcstod(values[i - 1].c_str(), nullptr) - std::wcstod(values[i].c_str(), nullptr),
                    std::wcstod(values[1].c_str(), nullptr) - std::wcstod(values[2].c_str(), nullptr), 1e-9)
                    << "equal steps downwards";

            const auto times =
                // Under the tick marks, inside the plot area's columns (off the frame).
                reader.readLines(
                    big, wxRect(plot.x + 2, plot.GetBottom() + 5, plot.width - 2, input->m_iFontHeight + 8));
            // Ten one-second steps: the round times between 0 and 10 s, in steps of 2.5 s, then the unit.
            ASSERT_EQ(times.size(), 1u) << joined(times);
            EXPECT_EQ(times[0].back(), L's') << "the time's unit at the row's end: " << narrow(times[0]);
            EXPECT_NE(times[0].find(L"2.5"), std::wstring::npos) << narrow(times[0]);
            EXPECT_NE(times[0].find(L"5.0"), std::wstring::npos) << narrow(times[0]);
            EXPECT_NE(times[0].find(L"7.5"), std::wstring::npos) << narrow(times[0]);
        });
}

// The texts of a drawn chart in whose predicted boxes the picture holds pixels of a curve's
// colour: each a message, empty when no curve runs through a text.
std::vector<std::string> textsOverCurvePixels(const wxImage& image, const RecordingSurface& prediction,
                                              const std::vector<TorviKastelworksWidgets::ChartColour>& curves)
{
    std::vector<std::string> failures;
    for (const RecordedText& text : prediction.texts)
    {
        const ChartBox box = prediction.boxOf(text);
        int count = 0;
        for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.bottom()); ++y)
            for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.right()); ++x)
                for (const auto& colour : curves)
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

TEST(VeltrinAppChartScalesRoadTest, ASectionElementsFlowChartNamesItAndKeepsItsLabelsOffTheCurveAndAxes)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            drawSectionElementAcrossTheExampleWall(frame, dialogs,
                                                   sectionElementSettings(L"SE1", {"flow_analysis"}));
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);
            const std::vector<wxButton*> enabled = enabledShowResultsButtons(*advanced);
            ASSERT_EQ(enabled.size(), 1u) << "the flow analysis's \"Show results\"";
            wxButton* show = enabled.front();
            ShownChart chart;
            showChart(*show, dialogs, chart);
            ASSERT_TRUE(chart.image.IsOk()) << "the chart did not draw";
            ASSERT_EQ(chart.resultType, "flow");
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                chart.image.SaveFile(wxString(folder) + "/section-flow-chart-titled.png", wxBITMAP_TYPE_PNG);
            const RecordingSurface& prediction = chart.prediction;

            // The title on the chart's top row, centred, drawn where the layout put it; the
            // element's part of it read back from the window's pixels (the quantity's "fl" is
            // drawn as one glyph, which the reader does not know).
            const RecordedText* title = titleOf(prediction, chart.frame);
            ASSERT_NE(title, nullptr) << "no title";
            EXPECT_EQ(title->text, L"Section element \"SE1\" \u2013 Heat flow density");
            const ChartBox titleBox = prediction.boxOf(*title);
            EXPECT_LE(
                std::abs((titleBox.x + titleBox.right()) - (chart.frame.x + chart.frame.GetRight() + 1)), 3)
                << "centred";
            int named = 0, height = 0;
            prediction.getTextExtent(L"Section element \"SE1\"", named, height);
            const ci::test::TextReader reader(chartFont(), L"SectionlmE1\"");
            const auto lines = reader.readLines(
                chart.image, wxRect(titleBox.x - 2, titleBox.y - 1, named + 4, titleBox.height + 2));
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], L"Sectionelement\"SE1\"");

            // Every text drawn where the layout put it, none covering another, no curve or axis
            // line through one, no dot beside a name.
            const ChartBox frameBox{chart.frame.x, chart.frame.y, chart.frame.width, chart.frame.height};
            EXPECT_EQ(prediction.textClashes(frameBox), std::vector<std::string>{});
            EXPECT_EQ(section_lines_test::missingTextInk(chart.image, prediction),
                      std::vector<std::string>{});
            namespace colours = TorviKastelworksWidgets::chart_colours;
            EXPECT_EQ(prediction.textsCrossedBy({colours::red, colours::black}), std::vector<std::string>{});
            EXPECT_EQ(textsOverCurvePixels(chart.image, prediction, {colours::red}),
                      std::vector<std::string>{});
            EXPECT_EQ(prediction.dots(), 0u) << "a dot drawn beside a name";

            // The layers' names up their bands, above the zero axis (the baseline: the scale
            // starts at zero for the wall's constant flow).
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

TEST(VeltrinAppChartScalesRoadTest, ThePeriodicWindowsZ22PageIsTitledAndNoCurveCrossesItsLabels)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            switchOnTheDynamicFeatures(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            wxWindow* timing = chooseAnActiveMonthlyTiming(frame);
            ASSERT_NE(timing, nullptr);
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

            using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl;
            wxImage image;
            RecordingSurface prediction(chartFont());
            wxRect area;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    if (auto* window =
                            dynamic_cast<TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg*>(&dialog))
                    {
                        choosePage(*window->m_resultsNotebook, "Z22");
                        for (auto* chart : windowsBelow<TorviHC2DDynamicLagResultsControl>(*window))
                            if (chart->getIndex() == 3 && chart->IsShownOnScreen() && chart->getInput())
                            {
                                image = ci::test::drawnWhenReady(*chart);
                                area = wxRect(wxPoint(0, 0), chart->GetClientSize()).Deflate(10);
                                TorviHC2DDynamicLagResultsControl::render(
                                    prediction, area, chart->getInput().get(), chart->m_unitsManager, 3);
                            }
                    }
                    dialog.EndModal(wxID_CANCEL);
                });
            click(*periodic->getButton());
            ASSERT_TRUE(image.IsOk()) << "the Z22 page did not show its chart";
            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                image.SaveFile(wxString(folder) + "/periodic-z22-titled.png", wxBITMAP_TYPE_PNG);

            const RecordedText* title = titleOf(prediction, area);
            ASSERT_NE(title, nullptr) << "no title";
            EXPECT_EQ(title->text, L"Z22 \u2013 Internal and external heat flow rates");

            const ChartBox frameBox{area.x, area.y, area.width, area.height};
            EXPECT_EQ(prediction.textClashes(frameBox), std::vector<std::string>{});
            EXPECT_EQ(section_lines_test::missingTextInk(image, prediction), std::vector<std::string>{});
            // The page's curves: the internal heat flow rate magenta, the external one cyan.
            const TorviKastelworksWidgets::ChartColour magenta{255, 0, 255}, cyan{0, 255, 255};
            EXPECT_EQ(prediction.textsCrossedBy({magenta, cyan, {0, 0, 0}}), std::vector<std::string>{});
            EXPECT_EQ(textsOverCurvePixels(image, prediction, {magenta, cyan}), std::vector<std::string>{});
            int peaks = 0, values = 0;
            for (const RecordedText& text : prediction.texts)
            {
                peaks += text.text.rfind(L"peak at ", 0) == 0 ? 1 : 0;
                values +=
                    text.text.size() > 4 && text.text.compare(text.text.size() - 4, 4, L" W/m") == 0 ? 1 : 0;
            }
            EXPECT_EQ(peaks, 2) << "both peaks' times shown";
            EXPECT_EQ(values, 2) << "both peaks' values shown";
        });
}

} // namespace
} // namespace veltrin_app_chart_scales_road_test
