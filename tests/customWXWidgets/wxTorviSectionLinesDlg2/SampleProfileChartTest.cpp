// The temperature and heat-flow profile chart and the dispatch on the record
// kind, on the recording surface with font size 10 in a 580 × 380 rectangle:
// graph (25, 75, 550, 300), band top 105, baseline 344, plot height 240.

#include "ChartRecords.h"
#include "RecordingSurface.h"

#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviSectionLinesResultsControl;
namespace colours = TorviKastelworksWidgets::chart_colours;

namespace profile_test_detail
{
constexpr int kBandTop = 105, kBaseline = 344, kGraphBottom = 375;

RecordingSurface drawSample(const hc::SectionElementResultsInputSample& record)
{
    RecordingSurface surface;
    TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr);
    EXPECT_EQ(surface.depth(), 0) << "pen, brush and text colour put back";
    return surface;
}

std::vector<RecordedRectangle> bands(const RecordingSurface& surface)
{
    std::vector<RecordedRectangle> out;
    for (const auto& r : surface.rectangles)
        if (r.y == kBandTop)
            out.push_back(r);
    return out;
}
} // namespace profile_test_detail
using namespace profile_test_detail;

TEST(SampleProfileChartTest, EachLayerListRunsFromTheLayersLeftEdgeToItsRightEdge)
{
    const auto record = sampleRecord({0.1, 0.1}, {{20, 18, 16}, {16, 10, 5}});
    const RecordingSurface surface = drawSample(record);
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 4u) << "m - 1 segments per list";
    // Rows by hand: min 5, max 20; max' = 20.75, min' = 5 - 0.05 · 15.75 = 4.2125;
    // 240 / 16.5375 pixels per degree.
    EXPECT_EQ(red[0].x0, 25);
    EXPECT_EQ(red[0].y0, kBaseline - 229); // (20 - 4.2125) · 14.5125 = 229.1
    EXPECT_NEAR(red[1].x1, 300, 1) << "the first layer ends half way";
    EXPECT_EQ(red[1].y1, kBaseline - 171); // (16 - 4.2125) · 14.5125 = 171.1
    EXPECT_EQ(red[2].x0, red[1].x1) << "the second list starts where the first ended";
    EXPECT_EQ(red[3].x1, 575);
    EXPECT_EQ(red[3].y1, kBaseline - 11); // (5 - 4.2125) · 14.5125 = 11.4
    // Every segment over a black shadow one row lower.
    const auto black = surface.linesOf(colours::black);
    for (const auto& line : red)
    {
        const bool shadowed = std::any_of(black.begin(), black.end(),
                                          [&](const RecordedLine& s) {
                                              return s.x0 == line.x0 && s.y0 == line.y0 + 1 &&
                                                     s.x1 == line.x1 && s.y1 == line.y1 + 1;
                                          });
        EXPECT_TRUE(shadowed);
    }

    // Two values draw one straight segment per layer.
    EXPECT_EQ(drawSample(sampleRecord({0.1, 0.1}, {{20, 10}, {10, 0}})).linesOf(colours::red).size(), 2u);
}

TEST(SampleProfileChartTest, LabelsLegendAndUnitFollowTheResultType)
{
    struct Case
    {
        std::string type;
        std::wstring legend;
        std::vector<std::wstring> labels;
    };
    const Case cases[] = {
        {"temperature", L"Temperature", {L"20.00 °C", L"16.00 °C", L"5.00 °C"}},
        {"flow", L"Flow", {L"20.00 W/m²", L"16.00 W/m²", L"5.00 W/m²"}},
        {"vapour", L"", {}},
    };
    for (const Case& c : cases)
    {
        const RecordingSurface surface =
            drawSample(sampleRecord({0.1, 0.1}, {{20, 18, 16}, {16, 10, 5}}, c.type));
        std::vector<std::wstring> labels;
        for (const auto& t : surface.texts)
            if (t.degrees == 0.0 && t.y > kRect.y)
                labels.push_back(t.text);
        EXPECT_EQ(labels, c.labels) << c.type;
        // The legend: red square and text centred over the drawing rectangle.
        const int width = RecordingSurface::kCharWidth * int(c.legend.size());
        const int left = (2 * 10 + 580 - 1) / 2 - (width + 60) / 2;
        const RecordedText* legend = surface.findText(c.legend);
        ASSERT_NE(legend, nullptr) << c.type;
        EXPECT_EQ(legend->x, left + 20);
        EXPECT_EQ(legend->y, 10);
        const bool square =
            std::any_of(surface.rectangles.begin(), surface.rectangles.end(),
                        [&](const RecordedRectangle& r)
                        { return r.x == left && r.y == 10 && r.width == 15 && r.brush == colours::red; });
        EXPECT_TRUE(square) << c.type;
    }
    // The first label is held at the graph's left edge, under its point.
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{20, 18, 16}, {16, 10, 5}}));
    const RecordedText* first = surface.findText(L"20.00 °C");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 25);
    EXPECT_EQ(first->y, kBaseline - 229);
}

TEST(SampleProfileChartTest, BandsTakeTheMaterialColoursWithGreySeparatorsAndAlternatingNames)
{
    auto record =
        sampleRecord({0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}});
    record.materials_params[2].clear(); // no colour: white
    record.materials[3].m_type = hc::Material::Cavity;
    const RecordingSurface surface = drawSample(record);

    const auto drawn = bands(surface);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].brush, (ChartColour{204, 102, 51}));
    EXPECT_EQ(drawn[1].brush, (ChartColour{255, 255, 0}));
    EXPECT_EQ(drawn[2].brush, colours::white);
    for (const auto& band : drawn)
    {
        EXPECT_EQ(band.height, 300 - 60 - 1);
        EXPECT_FALSE(band.outlined);
    }
    EXPECT_EQ(drawn[0].x, 25);
    EXPECT_NEAR(drawn[5].x + drawn[5].width, 575, 1);

    const auto separators = surface.linesOf(colours::grey);
    ASSERT_EQ(separators.size(), 5u) << "none after the last band";
    for (std::size_t i = 0; i < separators.size(); ++i)
    {
        EXPECT_EQ(separators[i].x0, drawn[i].x + drawn[i].width);
        EXPECT_EQ(separators[i].y0, kBandTop);
        EXPECT_EQ(separators[i].y1, kGraphBottom - 30 - 1);
    }

    std::vector<RecordedText> names;
    for (const auto& t : surface.texts)
        if (t.degrees == 90.0)
            names.push_back(t);
    ASSERT_EQ(names.size(), 6u);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::wstring expected = i == 3 ? L"Cavity" : record.materials[i].getName();
        EXPECT_EQ(names[i].text, expected);
        EXPECT_EQ(names[i].x, (drawn[i].x + drawn[i].x + drawn[i].width) / 2);
        const int width = RecordingSurface::kCharWidth * int(expected.size());
        // Names 1 and 5 hang from the top row, the others rise from the bottom row.
        EXPECT_EQ(names[i].y, i % 4 == 0 ? 75 + 20 + width : kGraphBottom - 15 - 1) << "name " << i;
    }
}

TEST(SampleProfileChartTest, ABorderProfileSpansTheGraphWithoutBands)
{
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{1, 2, 3, 4, 5}}));
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 4u);
    EXPECT_EQ(red.front().x0, 25);
    EXPECT_EQ(red.back().x1, 575);
    EXPECT_TRUE(bands(surface).empty());
    EXPECT_TRUE(surface.linesOf(colours::grey).empty());
}

TEST(SampleProfileChartTest, AListOfOneValueIsSkippedButKeepsItsWidth)
{
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{20}, {16, 10}}));
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0].x0, 300, 1);
    EXPECT_EQ(red[0].x1, 575);
    EXPECT_NE(surface.findText(L"16.00 °C"), nullptr) << "the first drawn list labels its first value";
    EXPECT_EQ(surface.findText(L"20.00 °C"), nullptr);
    EXPECT_EQ(bands(surface).size(), 2u);
}

TEST(SampleProfileChartTest, DamagedOrDegenerateRecordsNeverPutAWrongCurveOnScreen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Drawn blank: lists that do not agree with the layers, or a value that is not finite.
    auto tooMany = sampleRecord({0.1, 0.1}, {{1, 2}, {2, 3}, {3, 4}});
    auto materialShort = sampleRecord({0.1, 0.1}, {{1, 2}, {2, 3}});
    materialShort.materials.pop_back();
    auto coloursShort = sampleRecord({0.1, 0.1}, {{1, 2}, {2, 3}});
    coloursShort.materials_params.pop_back();
    for (const auto* record : {&tooMany, &materialShort, &coloursShort})
        EXPECT_TRUE(drawSample(*record).empty());
    EXPECT_TRUE(drawSample(sampleRecord({0.1, 0.1}, {{1, nan}, {2, 3}})).empty());

    // A line of length 0 has no layer widths: plot area, legend and axes only.
    auto point = sampleRecord({0.1, 0.1}, {{1, 2}, {2, 3}});
    point.end = point.start;
    const RecordingSurface degenerate = drawSample(point);
    EXPECT_FALSE(degenerate.empty());
    EXPECT_TRUE(degenerate.linesOf(colours::red).empty());
    EXPECT_TRUE(bands(degenerate).empty());

    // Equal values: a range of one unit centred on them, the curve across the middle.
    const auto flat = drawSample(sampleRecord({0.1, 0.1}, {{5, 5}, {5, 5}})).linesOf(colours::red);
    ASSERT_EQ(flat.size(), 2u);
    for (const auto& line : flat)
    {
        EXPECT_EQ(line.y0, kBaseline - 120);
        EXPECT_EQ(line.y1, kBaseline - 120);
    }

    // No lists: plot area, legend and the two axes.
    const RecordingSurface empty = drawSample(sampleRecord({0.1, 0.1}, {}));
    EXPECT_EQ(empty.linesOf(colours::black).size(), 2u);
    EXPECT_TRUE(empty.linesOf(colours::red).empty());
}

TEST(SampleProfileChartTest, EachRecordKindReachesItsChartAndOthersDrawNothing)
{
    auto sample = sampleRecord({0.1, 0.1}, {{20, 10}, {10, 0}});
    auto monthly = monthlyRecord({1, 2}, {20, 10, 0}, {2300, 1200, 600}, {1200, 1000, 500});
    auto simulation = simulationRecord({1, 2}, {{2300, 1200, 600}}, {{1200, 1000, 500}});
    hc::SectionElementResultsInput base = sample;

    struct Case
    {
        const char* what;
        hc::SectionElementResultsInput* record;
        bool red, green, blueLegend;
    };
    const Case cases[] = {
        {"sample", &sample, true, false, false},       {"monthly", &monthly, true, true, false},
        {"simulation", &simulation, true, true, true}, {"base record", &base, false, false, false},
        {"no record", nullptr, false, false, false},
    };
    for (const Case& c : cases)
    {
        RecordingSurface surface;
        TorviSectionLinesResultsControl::render(surface, kRect, c.record, nullptr, hc::GlaserWidthDefault,
                                                hc::GlaserLabelTemperature, 0);
        EXPECT_EQ(!surface.linesOf(colours::red).empty(), c.red) << c.what;
        EXPECT_EQ(!surface.linesOf(colours::green).empty(), c.green) << c.what;
        const bool blue = std::any_of(surface.rectangles.begin(), surface.rectangles.end(),
                                      [](const RecordedRectangle& r) { return r.brush == colours::blue; });
        EXPECT_EQ(blue, c.blueLegend) << c.what;
        if (!c.red)
        {
            EXPECT_TRUE(surface.empty()) << c.what;
        }
        EXPECT_EQ(surface.depth(), 0) << c.what;
    }
}

} // namespace section_lines_test
