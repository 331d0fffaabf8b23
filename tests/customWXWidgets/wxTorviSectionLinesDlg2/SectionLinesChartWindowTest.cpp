// The painted window and the device-context entry under a display: both
// checked by the structure of their pixels against the recording surface's
// prediction for the same record, and blank for a record without data.

#include "ChartPixels.h"
#include "ChartRecords.h"
#include "WindowTestSupport.h"

#include "wxTorviSectionLinesDlg2/ChartTexts.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartTitle.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/panel.h>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviSectionLinesResultsControl;

namespace window_test_detail
{

// The chart as a report draws it: a 600 × 400 memory bitmap, its margin left white.
wxImage drawIntoBitmap(hc::SectionElementResultsInput* record, hc::GlaserWidthType width,
                       hc::GlaserLabelType label, int month)
{
    wxBitmap bitmap(600, 400, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
        TorviSectionLinesResultsControl::render(dc, kRect, record, nullptr, width, label, month);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

// The chart as the window paints it, 600 × 400 inside a shown frame.
wxImage paintInWindow(hc::SectionElementResultsInput* record, int month)
{
    widgets_test::TestFrame frame(wxSize(720, 560));
    auto* panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(700, 520));
    auto* chart = new TorviSectionLinesResultsControl(panel, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    chart->setInput(record);
    chart->m_month = month;
    widgets_test::settle(*chart);
    EXPECT_EQ(chart->GetClientSize(), wxSize(600, 400));
    return widgets_test::drawnImage(*chart);
}

// In the font the window and the bitmap draw in, whose texts size the value axis.
RecordingSurface predict(hc::SectionElementResultsInput* record, hc::GlaserWidthType width,
                         hc::GlaserLabelType label, int month)
{
    RecordingSurface surface(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr, width, label, month);
    return surface;
}

std::string joined(const std::vector<std::string>& failures)
{
    std::string out;
    for (std::size_t i = 0; i < failures.size() && i < 12; ++i)
        out += failures[i] + "\n";
    return out;
}
} // namespace window_test_detail
using namespace window_test_detail;

TEST(SectionLinesChartWindowTest, WindowAndBitmapDrawTheMonthlyChartThatTheRecordingPredicts)
{
    auto record = monthlyRecord({1, 2, 1}, {20, 14, 6, 0}, {2300, 1600, 930, 610}, {1200, 1000, 700, 500});
    record.label_type = hc::GlaserLabelTemperature;
    record.width_type = hc::GlaserWidthDefault;
    // A verdict, a balance and a maximum: every text row the chart stacks.
    record.result_type = "condensation";
    record.result = L"Condensation";
    record.total_condensation = 0.3;
    record.maximum_condensation = 0.4;
    record.worst_month = 6;
    const RecordingSurface prediction = predict(&record, record.width_type, record.label_type, 0);
    ASSERT_EQ(prediction.linesOf({255, 0, 0}).size(), 3u);
    // In the window's font each stacked row keeps its place: the legend's two
    // entries and the month, the verdict and the two lines under the chart.
    for (const wchar_t* row : {L"Saturation vapour pressure", L"Internal-external partial vapour pressure",
                               L"January (0.00 kg/m²)", L"Condensation", L"Condensation balance: 0.30 kg/m²",
                               L"Condensation max: 0.40 kg/m² (July)"})
        EXPECT_NE(prediction.findText(row), nullptr) << wxString(row).utf8_string();

    const wxImage window = paintInWindow(&record, 0);
    ASSERT_TRUE(window.IsOk());

    EXPECT_EQ(joined(checkStructure(window, prediction, 10)), "") << "window";

    const wxImage bitmap = drawIntoBitmap(&record, record.width_type, record.label_type, 0);
    EXPECT_EQ(joined(checkStructure(bitmap, prediction, 10)), "") << "bitmap";
    // Under the chart's title, the graph's rows as the tall form has them; its
    // left edge gives way to the pressure values.
    const std::wstring title = TorviKastelworksWidgets::sectionLinesChartTitle(record, L"");
    EXPECT_EQ(title, L"Vapour pressures (EN ISO 13788)");
    ASSERT_NE(prediction.findText(title), nullptr);
    const wxRect below = TorviKastelworksWidgets::belowChartTitle(prediction, kRect, title);
    EXPECT_GT(below.y, kRect.y) << "a row for the title";
    wxRect copy, graph;
    TorviKastelworksWidgets::getRects(below, 10, true, copy, graph);
    const auto plot = prediction.plotArea();
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->y, graph.y);
    EXPECT_EQ(plot->height, graph.height);
    EXPECT_GT(plot->x, graph.x);
    EXPECT_EQ(plot->x + plot->width, graph.x + graph.width);
    EXPECT_EQ(joined(prediction.textClashes({kRect.x, kRect.y, kRect.width, kRect.height})), "");
}

TEST(SectionLinesChartWindowTest, SaturatedSegmentsOfASimulationStepShowBlue)
{
    auto record = simulationRecord({1, 1, 1}, {{2000, 1500, 1200, 800}}, {{1200, 1500, 1200, 800}});
    const RecordingSurface prediction =
        predict(&record, hc::GlaserWidthDefault, hc::GlaserLabelTemperature, 0);
    ASSERT_FALSE(prediction.linesOf({0, 0, 255}).empty());
    // The three legend rows and the condensation line under them, in the window's font.
    for (const wchar_t* row : {L"Saturation vapour pressure", L"Internal-external partial vapour pressure",
                               L"Internal-external partial vapour pressure with condensation"})
        EXPECT_NE(prediction.findText(row), nullptr) << wxString(row).utf8_string();
    int condensationLines = 0;
    for (const auto& text : prediction.texts)
        condensationLines += text.text.rfind(L"Condensation: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(condensationLines, 1);
    EXPECT_EQ(joined(prediction.textClashes({kRect.x, kRect.y, kRect.width, kRect.height})), "");
    for (const wxImage& image : {paintInWindow(&record, 0), drawIntoBitmap(&record, hc::GlaserWidthDefault,
                                                                           hc::GlaserLabelTemperature, 0)})
        EXPECT_EQ(joined(checkStructure(image, prediction, 10)), "");
}

TEST(SectionLinesChartWindowTest, ARecordWithoutDataOrNoRecordLeavesTheChartWhite)
{
    auto empty = monthlyRecord({1, 2}, {20, 10, 0}, {2300, 1200, 600}, {1200, 1000, 500});
    empty.temperatures.clear();
    auto outOfRange = monthlyRecord({1, 2}, {20, 10, 0}, {2300, 1200, 600}, {1200, 1000, 500});
    for (hc::SectionElementResultsInput* record : {static_cast<hc::SectionElementResultsInput*>(&empty),
                                                   static_cast<hc::SectionElementResultsInput*>(nullptr)})
    {
        EXPECT_EQ(nonWhitePixels(paintInWindow(record, 0)), 0);
        EXPECT_EQ(
            nonWhitePixels(drawIntoBitmap(record, hc::GlaserWidthDefault, hc::GlaserLabelTemperature, 0)), 0);
    }
    EXPECT_EQ(nonWhitePixels(paintInWindow(&outOfRange, 12)), 0) << "a month past December";
}

} // namespace section_lines_test
