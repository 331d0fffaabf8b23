// The temperature and heat-flow profile chart and the dispatch on the record
// kind, on the recording surface with font size 10 in a 580 × 380 rectangle:
// graph rows 75 to 375, band top 105, baseline 344, plot height 240. The graph
// starts at x = 25 and gives up the width of its value axis on the left: the
// widest tick text or unit (6 px a character), a 5 px tick and a 4 px gap, so
// it spans from 25 + that width to 575. The scale has at most 7 round ticks
// (240 px at 40 px or more apart).

#include "ChartRecords.h"
#include "RecordingSurface.h"

#include "wxTorviSectionLinesDlg2/SectionLinesChartTitle.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // By hand: values 5 to 20 on at most 7 ticks: a step of 2.5 from 5 to 20
    // ("5.0" to "20.0", 24 px wide: the graph starts at 25 + 24 + 9 = 58);
    // 240 / 15 = 16 pixels per degree.
    EXPECT_EQ(red[0].x0, 58);
    EXPECT_EQ(red[0].y0, kBaseline - 240); // (20 - 5) · 16
    EXPECT_NEAR(red[1].x1, (58 + 575) / 2.0, 1) << "the first layer ends half way";
    EXPECT_EQ(red[1].y1, kBaseline - 176); // (16 - 5) · 16
    EXPECT_EQ(red[2].x0, red[1].x1) << "the second list starts where the first ended";
    EXPECT_EQ(red[3].x1, 575);
    EXPECT_EQ(red[3].y1, kBaseline) << "the lowest value on the scale's low end";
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
        std::vector<std::wstring> labels; // at points, on the plot area
        std::wstring unit;                // over the axis values
    };
    const Case cases[] = {
        {"temperature", L"Temperature", {L"20.00 °C", L"16.00 °C", L"5.00 °C"}, L"°C"},
        {"flow", L"Flow", {L"20.00 W/m²", L"16.00 W/m²", L"5.00 W/m²"}, L"W/m²"},
        {"vapour", L"", {}, L""},
    };
    // The scale of 5 to 20 in steps of 2.5, whatever the type.
    const std::vector<std::wstring> ticks{L"5.0", L"7.5", L"10.0", L"12.5", L"15.0", L"17.5", L"20.0"};
    for (const Case& c : cases)
    {
        const RecordingSurface surface =
            drawSample(sampleRecord({0.1, 0.1}, {{20, 18, 16}, {16, 10, 5}}, c.type));
        const auto plot = surface.plotArea();
        ASSERT_TRUE(plot) << c.type;
        std::vector<std::wstring> labels, axis;
        for (const auto& t : surface.texts)
            if (t.degrees == 0.0 && t.y > kRect.y)
                (t.x >= plot->x ? labels : axis).push_back(t.text);
        EXPECT_EQ(labels, c.labels) << c.type;
        std::vector<std::wstring> expectedAxis = ticks;
        if (!c.unit.empty())
            expectedAxis.push_back(c.unit);
        EXPECT_EQ(axis, expectedAxis) << c.type;
        // The legend: red square and text centred over the drawing rectangle;
        // an empty legend text is not drawn.
        const int width = RecordingSurface::kCharWidth * int(c.legend.size());
        const int left = (2 * 10 + 580 - 1) / 2 - (width + 60) / 2;
        const RecordedText* legend = surface.findText(c.legend);
        if (c.legend.empty())
        {
            EXPECT_EQ(legend, nullptr) << c.type;
        }
        else
        {
            ASSERT_NE(legend, nullptr) << c.type;
            EXPECT_EQ(legend->x, left + 20);
            EXPECT_EQ(legend->y, 10);
        }
        const bool square =
            std::any_of(surface.rectangles.begin(), surface.rectangles.end(),
                        [&](const RecordedRectangle& r)
                        { return r.x == left && r.y == 10 && r.width == 15 && r.brush == colours::red; });
        EXPECT_TRUE(square) << c.type;
    }
    // The first label stands above right of its point at the graph's left
    // edge, where the falling curve leaves room: its box 2 px right of the
    // point, the text 2 px inside its box.
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{20, 18, 16}, {16, 10, 5}}));
    const RecordedText* first = surface.findText(L"20.00 °C");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 58 + 4);
    // Its glyphs end two rows over the point.
    EXPECT_EQ(surface.boxOf(*first).bottom(), kBaseline - 240 - 2);
    // Each tick value stands left of its tick mark, centred on its row; the
    // unit above the top one.
    for (const auto& [text, value] : std::vector<std::pair<std::wstring, double>>{{L"5.0", 5}, {L"20.0", 20}})
    {
        const RecordedText* tick = surface.findText(text);
        ASSERT_NE(tick, nullptr);
        const int row = kBaseline - int((value - 5) * 16);
        EXPECT_EQ(tick->y, row - RecordingSurface::kTextHeight / 2) << "centred on its row";
        EXPECT_EQ(tick->x + RecordingSurface::kCharWidth * int(text.size()), 58 - 6) << "right-aligned";
        const bool mark = std::any_of(surface.lines.begin(), surface.lines.end(),
                                      [&](const RecordedLine& l)
                                      { return l.y0 == row && l.y1 == row && l.x0 == 58 - 4 && l.x1 == 58; });
        EXPECT_TRUE(mark) << "tick mark of " << wxString(text).utf8_string();
    }
    const RecordedText* unit = surface.findText(L"°C");
    ASSERT_NE(unit, nullptr);
    EXPECT_LT(unit->y + RecordingSurface::kTextHeight, kBaseline - 240 - RecordingSurface::kTextHeight / 2)
        << "above the top value";
}

TEST(SampleProfileChartTest, BandsTakeTheMaterialColoursWithGreySeparatorsAndAlternatingNames)
{
    // The curve keeps to the middle rows but in the first and last bands,
    // clear of every name's start.
    auto record = sampleRecord({0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
                               {{1, 3.5}, {3.5, 3.75}, {3.75, 4}, {4, 4.25}, {4.25, 4.5}, {4.5, 7}});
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
    // Values 1 to 7: ticks "1" to "7", the unit "°C" the widest text (12 px);
    // the graph starts at 25 + 12 + 9.
    EXPECT_EQ(drawn[0].x, 46);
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
        // The glyphs' 11 columns (a row of the 12 is leading) centred on the band.
        EXPECT_EQ(names[i].x + 1 + 5, (drawn[i].x + drawn[i].x + drawn[i].width) / 2);
        const int width = RecordingSurface::kCharWidth * int(expected.size());
        // Names 1 and 5 hang from 2 px under the band's top, the others rise
        // from 2 px over the baseline.
        EXPECT_EQ(names[i].y, i % 4 == 0 ? kBandTop + 2 + width : kBaseline - 2) << "name " << i;
    }
    EXPECT_EQ(surface.dots(), 0u) << "no dot marks a name";
}

TEST(SampleProfileChartTest, ABorderProfileSpansTheGraphWithoutBands)
{
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{1, 2, 3, 4, 5}}));
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 4u);
    // Ticks "1" to "5", the unit the widest text: the graph from 25 + 12 + 9.
    EXPECT_EQ(red.front().x0, 46);
    EXPECT_EQ(red.back().x1, 575);
    EXPECT_TRUE(bands(surface).empty());
    EXPECT_TRUE(surface.linesOf(colours::grey).empty());
}

TEST(SampleProfileChartTest, AListOfOneValueIsSkippedButKeepsItsWidth)
{
    const RecordingSurface surface = drawSample(sampleRecord({0.1, 0.1}, {{20}, {16, 10}}));
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 1u);
    // Ticks "10" to "20" in steps of 2: the graph from 25 + 12 + 9 = 46 to 575.
    EXPECT_NEAR(red[0].x0, (46 + 575) / 2.0, 1) << "the second layer starts half way";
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

    // Equal values: a scale from zero to them (0 to 5 in steps of 1), the
    // curve flat along its top row.
    const RecordingSurface flatChart = drawSample(sampleRecord({0.1, 0.1}, {{5, 5}, {5, 5}}));
    const auto flat = flatChart.linesOf(colours::red);
    ASSERT_EQ(flat.size(), 2u);
    for (const auto& line : flat)
    {
        EXPECT_EQ(line.y0, kBaseline - 240);
        EXPECT_EQ(line.y1, kBaseline - 240);
    }
    for (const wchar_t* tick : {L"0", L"1", L"2", L"3", L"4", L"5"})
        EXPECT_NE(flatChart.findText(tick), nullptr) << wxString(tick).utf8_string();
    // A constant of rounding noise (spread 1e-6 of 8.32) is drawn flat too.
    const auto noisy = drawSample(sampleRecord({0.1, 0.1}, {{8.32, 8.32000001}, {8.3200001, 8.32}}, "flow"))
                           .linesOf(colours::red);
    ASSERT_EQ(noisy.size(), 2u);
    for (const auto& line : noisy)
    {
        EXPECT_EQ(line.y0, noisy[0].y0);
        EXPECT_EQ(line.y1, noisy[0].y0);
    }
    EXPECT_GT(noisy[0].y0, kBaseline - 240) << "below the top of the scale of 0 to 10";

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

TEST(SampleProfileChartTest, LabelsNamesAndAxisValuesNeverCoverEachOther)
{
    struct Case
    {
        const char* what;
        std::vector<double> thicknesses;
        hc::SectionElementResultsInput::Table samples;
        std::vector<std::pair<std::wstring, double>> materials; // names and conductivities
        std::vector<std::wstring> shown;                        // value labels that must find a place
    };
    const Case cases[] = {
        // A wall's thin outer render: its two end values a fifth of a degree
        // apart, its name in a band a few pixels wide.
        {"thin render layer",
         {0.3, 0.1, 0.015},
         {{19.3, 16.6, 14.0}, {14.0, 4.8, -4.48}, {-4.48, -4.67}},
         {{L"masonry", 0.8}, {L"insulation", 0.04}, {L"render", 0.9}},
         {L"19.30 °C", L"14.00 °C", L"-4.48 °C", L"-4.67 °C"}},
        // Six layers whose values step by a tenth of the range: labels crowd
        // the middle of the plot.
        {"crowded labels",
         {0.05, 0.05, 0.05, 0.05, 0.05, 0.05},
         {{10, 9}, {9, 8}, {8, 7}, {7, 6}, {6, 5}, {5, 4}},
         {{L"a", 1}, {L"b", 1}, {L"c", 1}, {L"d", 1}, {L"e", 1}, {L"f", 1}},
         {L"10.00 °C", L"4.00 °C"}},
    };
    for (const Case& c : cases)
    {
        auto record = sampleRecord(c.thicknesses, c.samples);
        for (std::size_t i = 0; i < c.materials.size(); ++i)
            record.materials[i] = namedMaterial(c.materials[i].first, c.materials[i].second);
        const RecordingSurface surface = drawSample(record);
        const TorviKastelworksWidgets::ChartBox frame{kRect.x, kRect.y, kRect.width, kRect.height};
        EXPECT_EQ(surface.textClashes(frame), std::vector<std::string>{}) << c.what;
        const auto plot = surface.plotArea();
        ASSERT_TRUE(plot) << c.what;
        for (const std::wstring& label : c.shown)
            EXPECT_NE(surface.findText(label), nullptr) << c.what << ": " << wxString(label).utf8_string();
        for (const auto& material : record.materials)
            EXPECT_NE(surface.findText(material.getName()), nullptr)
                << c.what << ": " << wxString(material.getName()).utf8_string() << " in full";
        // Value labels stay between the axes, off the axis line on the left
        // and above the baseline; the axis values left of the plot area end at
        // least 6 px before it, so that none touches a value label.
        for (const auto& t : surface.texts)
        {
            if (t.degrees != 0.0 || t.y <= kRect.y)
                continue;
            const auto box = surface.boxOf(t);
            if (t.text.find(L" °C") != std::wstring::npos)
            {
                EXPECT_GE(box.x, plot->x + 2) << c.what << ": " << wxString(t.text).utf8_string();
                EXPECT_LT(box.bottom(), kBaseline) << c.what << ": " << wxString(t.text).utf8_string();
            }
            else
                EXPECT_LE(box.right(), plot->x - 6) << c.what << ": " << wxString(t.text).utf8_string();
        }
    }
}

// A layer's name stands up its band between the band's top and the
// baseline, never across the baseline (the flow's zero axis), the value
// axis or a curve: it starts at its foot (or, every fourth, at its top)
// and moves along the band to where the curve leaves room.
TEST(SampleProfileChartTest, NamesStandInTheirBandsClearOfTheCurvesAndTheAxes)
{
    struct Case
    {
        const char* what;
        std::string type;
        std::vector<double> thicknesses;
        hc::SectionElementResultsInput::Table samples;
        std::vector<std::wstring> names;
        std::vector<bool> atStart; // the name stands where it starts
    };
    const Case cases[] = {
        // The plane wall's constant flow, drawn flat near the top of its
        // scale from zero: the first name, which starts at the band's top,
        // moves down below it; the others stay at their feet, above the zero
        // axis.
        {"constant flow",
         "flow",
         {0.3, 0.1, 0.015},
         {{8.32, 8.32}, {8.32, 8.32}, {8.32, 8.32}},
         {L"masonry", L"insulation", L"render"},
         {false, true, true}},
        // A constant negative flow lies on the baseline: the names stand just above it.
        {"negative flow",
         "flow",
         {0.2, 0.2},
         {{-5.0, -5.0}, {-5.0, -5.0}},
         {L"concrete", L"insulation"},
         {true, true}},
        // The temperature falls steeply through the first two bands, across
        // the first name's place at the top and the second's at the foot:
        // each moves along its band off the curve; the last one moves up over
        // the value at the band's right end.
        {"steep fall",
         "temperature",
         {0.1, 0.3, 0.1},
         {{20.0, 4.0}, {4.0, -5.0}, {-5.0, -5.0}},
         {L"plasterboard", L"mineral wool", L"render"},
         {false, false, false}},
        // Low values along the foot of the last two bands: their names move up.
        {"along the foot",
         "temperature",
         {0.2, 0.2, 0.2},
         {{20.0, 0.4}, {0.4, 0.3}, {0.3, 0.2}},
         {L"board", L"insulation", L"brick wall"},
         {true, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto record = sampleRecord(c.thicknesses, c.samples, c.type);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            record.materials[i] = namedMaterial(c.names[i], 0.04 + double(i));
        const RecordingSurface surface = drawSample(record);
        EXPECT_EQ(surface.textsCrossedBy({colours::red, colours::black}), std::vector<std::string>{});
        EXPECT_EQ(surface.textClashes({kRect.x, kRect.y, kRect.width, kRect.height}),
                  std::vector<std::string>{});
        EXPECT_EQ(surface.dots(), 0u);
        const auto drawn = bands(surface);
        ASSERT_EQ(drawn.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i)
        {
            const std::wstring full = record.materials[i].getName();
            const RecordedText* name = surface.findText(full);
            ASSERT_NE(name, nullptr) << wxString(full).utf8_string() << " in full";
            ASSERT_EQ(name->degrees, 90.0);
            const auto box = surface.boxOf(*name);
            EXPECT_GE(box.y, kBandTop + 2) << wxString(c.names[i]).utf8_string();
            EXPECT_LE(box.bottom(), kBaseline - 2)
                << wxString(c.names[i]).utf8_string() << " over the baseline";
            EXPECT_NEAR(box.x + box.width / 2.0, drawn[i].x + drawn[i].width / 2.0, 1.0) << "in its band";
            const int start = i % 4 == 0 ? kBandTop + 2 + box.height : kBaseline - 2;
            EXPECT_EQ(name->y == start, c.atStart[i])
                << wxString(c.names[i]).utf8_string() << " at " << name->y;
        }
    }
}

// The chart's title names the element and the quantity of the record's
// kind; a record that draws blank has no title either.
TEST(SampleProfileChartTest, TheChartsTitleNamesTheElementAndTheQuantity)
{
    auto temperature = sampleRecord({0.1, 0.1}, {{20, 10}, {10, 0}});
    auto flow = sampleRecord({0.1, 0.1}, {{8, 8}, {8, 8}}, "flow");
    auto vapour = sampleRecord({0.1, 0.1}, {{8, 8}, {8, 8}}, "vapour");
    hc::SectionElementResultsInputGlaser13788 monthly;
    hc::SectionElementResultsInputGlaserSimulation simulation;
    hc::SectionElementResultsInput plain;
    struct Case
    {
        hc::SectionElementResultsInput* record;
        std::wstring element;
        std::wstring title;
    } const cases[] = {
        {&flow, L"SE1", L"Section element \"SE1\" \u2013 Heat flow density"},
        {&temperature, L"Across", L"Section element \"Across\" \u2013 Temperature"},
        {&temperature, L"", L"Temperature"},
        {&monthly, L"SE2", L"Section element \"SE2\" \u2013 Vapour pressures (EN ISO 13788)"},
        {&simulation, L"SE3", L"Section element \"SE3\" \u2013 Vapour pressures"},
        {&vapour, L"SE4", L"Section element \"SE4\""},
        {&plain, L"%s \"x\"", L"Section element \"%s \"x\"\""},
        {&plain, L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TorviKastelworksWidgets::sectionLinesChartTitle(*c.record, c.element), c.title)
            << wxString(c.title).utf8_string();

    // Drawn through the entry that the window and the reports use: centred on
    // the top row, the chart below it by the title's row (12 + 5 px).
    RecordingSurface titled;
    TorviSectionLinesResultsControl::render(titled, kRect, &flow, nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelAccumulatedCondensation, 0, L"SE1");
    const std::wstring title = L"Section element \"SE1\" \u2013 Heat flow density";
    const RecordedText* shown = titled.findText(title);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->y, kRect.y);
    EXPECT_EQ(shown->x, kRect.x + (kRect.width - RecordingSurface::kCharWidth * int(title.size())) / 2);
    RecordingSurface untitled;
    TorviSectionLinesResultsControl::render(untitled, kRect, flow, nullptr);
    ASSERT_TRUE(titled.plotArea() && untitled.plotArea());
    EXPECT_EQ(titled.plotArea()->y, untitled.plotArea()->y + 17);
    EXPECT_EQ(titled.textClashes({kRect.x, kRect.y, kRect.width, kRect.height}), std::vector<std::string>{});

    // Too wide for a narrow report picture: shortened, still inside it.
    RecordingSurface narrow;
    const wxRect small(0, 0, 150, 200);
    TorviSectionLinesResultsControl::render(narrow, small, &flow, nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelAccumulatedCondensation, 0, L"SE1");
    ASSERT_FALSE(narrow.texts.empty());
    const auto first =
        std::find_if(narrow.texts.begin(), narrow.texts.end(),
                     [](const RecordedText& t) { return t.text.rfind(L"Section element", 0) == 0; });
    ASSERT_NE(first, narrow.texts.end());
    EXPECT_EQ(first->text.back(), L'\u2026');
    EXPECT_TRUE(narrow.boxOf(*first).inside({0, 0, 150, 200}));

    // Lists that disagree with the layers: nothing at all, the title neither.
    auto damaged = sampleRecord({0.1, 0.1}, {{1, 2}, {2, 3}, {3, 4}});
    RecordingSurface blank;
    TorviSectionLinesResultsControl::render(blank, kRect, &damaged, nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelAccumulatedCondensation, 0, L"SE1");
    EXPECT_TRUE(blank.empty());
}

} // namespace section_lines_test
