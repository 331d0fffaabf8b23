// The geometry shared by the section-line charts, headless, with font size 10.

#include "ChartRecords.h"
#include "RecordingSurface.h"

#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include <gtest/gtest.h>

namespace section_lines_test
{

using namespace TorviKastelworksWidgets;

namespace geometry_test_detail
{

// Pixel span of every drawn position (1 to n - 1).
std::vector<double> spans(const std::vector<int>& samples, const std::vector<float>& widths)
{
    std::vector<double> out;
    // Entry 0 marks the start of the line and has no width, so n entries give n - 1 spans and
    // out[0] belongs to layer 1.
    for (std::size_t k = 1; k < samples.size(); ++k)
        out.push_back(layerWidth(samples, widths, k));
    return out;
}
} // namespace geometry_test_detail
using namespace geometry_test_detail;

// The expected numbers follow from the font size h. The margin is 10 + 3·⌊h/2⌋ on each side, 25
// for h = 10 and 19 for h = 7. The top then moves down by 5·h (25 + 50 = 75, 19 + 35 = 54), and
// the tall form gives up another 7·h of height, 300 - 70 = 230.
TEST(SectionLinesChartGeometryTest, GraphRectangleIsDeflatedMovedDownAndShortenedByChartKind)
{
    struct Case
    {
        int h;
        bool tall;
        wxRect graph;
    };
    for (const Case& c : {Case{10, true, wxRect(25, 75, 550, 230)}, Case{10, false, wxRect(25, 75, 550, 300)},
                          // 3·⌊h/2⌋ halves toward zero: 9 for h = 7.
                          Case{7, true, wxRect(19, 54, 562, 278)}})
    {
        wxRect copy, graph;
        getRects(kRect, c.h, c.tall, copy, graph);
        EXPECT_EQ(copy, kRect);
        EXPECT_EQ(graph, c.graph) << "h " << c.h << " tall " << c.tall;
    }
}

// Ranges are half-open and count materials from 1, after a leading {0, 0} for the start of the
// line. In the first case b, b at positions 2 and 3 become {2, 4}. With four equal inner and last
// materials the last one still stands alone, as {4, 5}, so the surface layers can be sized apart
// from the inner ones.
TEST(SectionLinesChartGeometryTest, EqualNeighboursMergeButNeverIntoTheFirstOrLastMaterial)
{
    const hc::Material a = namedMaterial(L"A", 1.0), b = namedMaterial(L"B", 2.0),
                       c = namedMaterial(L"C", 3.0), d = namedMaterial(L"D", 4.0);
    struct Case
    {
        std::vector<hc::Material> materials;
        MaterialRanges ranges;
    };
    const Case cases[] = {
        {{a, b, b, c, c, d}, {{0, 0}, {1, 2}, {2, 4}, {4, 6}, {6, 7}}},
        {{a}, {{0, 0}, {1, 2}}},
        {{}, {{0, 0}}},
        // The first and the last keep their own ranges even when equal to a neighbour.
        {{a, a, a}, {{0, 0}, {1, 2}, {2, 3}, {3, 4}}},
        {{a, b, b, b}, {{0, 0}, {1, 2}, {2, 4}, {4, 5}}},
    };
    for (const Case& c : cases)
    {
        hc::SectionElementResultsInputSample record;
        record.materials = c.materials;
        // Starts with a stale entry, so the comparison also shows that old ranges are replaced and
        // not appended to.
        MaterialRanges ranges{{9, 9}};
        computeMaterialRanges(record, ranges);
        EXPECT_EQ(ranges, c.ranges) << c.materials.size() << " materials";
    }
}

TEST(SectionLinesChartGeometryTest, ThinSurfaceLayersAreWidenedToFivePercentUnderDefaultAndRealWidths)
{
    struct Case
    {
        // The type selects the list that sets the widths. The other list holds values that would
        // give different spans, so reading the wrong one fails the test.
        hc::GlaserWidthType type;
        std::vector<double> primary;
        std::vector<double> thicknesses;
        std::vector<double> spans; // expected pixels per layer
    };
    // 1 of 21 is below 5 % (1.05): widened, the sum becomes 21.05, and the
    // graph's 550 pixels are shared as 1.05 : 10 : 10.
    const double thin = 1.05 / 21.05 * 550, thick = 10.0 / 21.05 * 550;
    const Case cases[] = {
        {hc::GlaserWidthDefault, {0, 1, 10, 10}, {0.3, 0.3, 0.3}, {thin, thick, thick}},
        {hc::GlaserWidthDefault, {0, 10, 10, 1}, {0.3, 0.3, 0.3}, {thick, thick, thin}},
        // Real widths take the thicknesses, not the primary list.
        {hc::GlaserWidthReal, {0, 5, 5, 5}, {1, 10, 10}, {thin, thick, thick}},
        // An inner thin layer is left alone: 1 : 10 : 10 of 21.
        {hc::GlaserWidthDefault,
         {0, 10, 1, 10},
         {0.3, 0.3, 0.3},
         {10.0 / 21 * 550, 1.0 / 21 * 550, 10.0 / 21 * 550}},
    };
    for (const Case& c : cases)
    {
        int count = 0;
        std::vector<int> samples;
        std::vector<float> widths;
        // The total has to come from the same list as the widths, since the 5 % limit is taken
        // from it. The leading 0 of the primary list adds nothing to the sum.
        double total = 0;
        for (double v : c.type == hc::GlaserWidthReal ? c.thicknesses : c.primary)
            total += v;
        computeIntersectionsSamples(kTallGraph, total, c.primary, c.thicknesses, c.type, count, {}, samples,
                                    widths);
        const std::vector<double> got = spans(samples, widths);
        ASSERT_EQ(got.size(), c.spans.size());
        // The tolerance allows for the pixel widths being stored as float while the expected spans
        // are double.
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.spans[k], 1e-3) << "layer " << k;
    }
}

TEST(SectionLinesChartGeometryTest, EvenWidthsKeepTheSurfaceLayersNaturalAndShareTheRestEqually)
{
    hc::SectionElementResultsInputSample record;
    giveLayers(record, {0.1, 0.1, 0.1, 0.1});
    MaterialRanges ranges;
    computeMaterialRanges(record, ranges);
    // Start entry plus four layers: the two inner materials did not merge, so each counts as a
    // range of its own when the space is shared.
    ASSERT_EQ(ranges.size(), 5u);
    int count = 0;
    std::vector<int> samples;
    std::vector<float> widths;
    // Sd 1, 2, 7, 3 over 550 pixels: 42, 84, 296 and 126 samples of 13/550 each.
    computeIntersectionsSamples(kTallGraph, 13.0, {0, 1, 2, 7, 3}, record.thicknesses, hc::GlaserWidthEven,
                                count, ranges, samples, widths);
    // Counts are truncated, not rounded: 3 · 550 / 13 = 126.9 gives 126. The four add up to 548,
    // two fewer than the graph has pixels, hence the 550 / 548 pixels per sample below.
    ASSERT_EQ(samples, (std::vector<int>{0, 42, 84, 296, 126}));
    ASSERT_EQ(count, 548);
    const std::vector<double> got = spans(samples, widths);
    const double perSample = 550.0 / 548.0;
    EXPECT_NEAR(got[0], 42 * perSample, 1e-3);
    EXPECT_NEAR(got[3], 126 * perSample, 1e-3);
    // The outer layers take 168 of the 548 samples, about 168.6 pixels, and the inner two split
    // the remaining 381.4 into 190.7 each. With 84 and 296 samples, their pixels per sample must
    // differ, which is why widths are kept per layer.
    EXPECT_NEAR(got[1], got[2], 1e-3) << "the inner layers are equally wide";
    EXPECT_NEAR(got[0] + got[1] + got[2] + got[3], 550.0, 1e-2) << "together they fill the graph";
}

// A surface layer of 0.1 in 100.2 would truncate to 0 samples and vanish, so it gets at least one
// before the twentieth is applied. Raising it adds to the total: 27 + 548 + 27 = 602 samples on
// 550 pixels, so a sample index is not a pixel column.
TEST(SectionLinesChartGeometryTest, SurfaceLayersKeepATwentiethOfTheSamplesOnceThereAreForty)
{
    struct Case
    {
        std::vector<double> primary;
        std::vector<int> samples;
        int count;
    };
    const Case cases[] = {
        // 1 + 548 + 1 = 550 samples: the surface layers rise to 550 / 20 = 27.
        {{0, 0.1, 100, 0.1}, {0, 27, 548, 27}, 602},
        // Fewer than 40 samples in all (a graph 30 wide): each layer keeps at least one.
        {{0, 0.1, 100, 0.1}, {0, 1, 29, 1}, 31},
    };
    for (std::size_t i = 0; i < 2; ++i)
    {
        const Case& c = cases[i];
        // On 30 pixels the middle layer gets 100 · 30 / 100.2 = 29.9, truncated to 29, and the sum
        // is 1 + 29 + 1 = 31.
        const wxRect graph = i == 0 ? kTallGraph : wxRect(0, 0, 30, 200);
        int count = 0;
        std::vector<int> samples;
        std::vector<float> widths;
        computeIntersectionsSamples(graph, 100.2, c.primary, {1, 1, 1}, hc::GlaserWidthDefault, count, {},
                                    samples, widths);
        EXPECT_EQ(samples, c.samples) << "case " << i;
        EXPECT_EQ(count, c.count) << "case " << i;
    }
}

// The only layer is first and last at once and there is no inner layer to share the rest, so each
// width type has to cope with that without counting it twice or dividing by zero.
TEST(SectionLinesChartGeometryTest, ASingleLayerSpansTheGraphUnderEveryWidthType)
{
    hc::SectionElementResultsInputSample record;
    giveLayers(record, {0.2});
    MaterialRanges ranges;
    computeMaterialRanges(record, ranges);
    for (const auto type : {hc::GlaserWidthDefault, hc::GlaserWidthEven, hc::GlaserWidthReal})
    {
        int count = 0;
        std::vector<int> samples;
        std::vector<float> widths;
        computeIntersectionsSamples(kTallGraph, 0.2, {0, 0.2}, record.thicknesses, type, count, ranges,
                                    samples, widths);
        const std::vector<int> columns = layerColumns(kTallGraph.x, samples, widths);
        // Columns are layer edges, one more than there are layers; the last must land exactly on
        // the graph's right edge despite the float widths.
        ASSERT_EQ(columns.size(), 2u) << "type " << type;
        EXPECT_EQ(columns[1], kTallGraph.x + kTallGraph.width) << "type " << type;
    }
}

TEST(SectionLinesChartGeometryTest, NothingIsLaidOutWithoutLayersALengthOrFiniteWidths)
{
    struct Case
    {
        const char* what;
        double total;
        std::vector<double> primary;
        std::vector<double> thicknesses;
        hc::GlaserWidthType type;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the NaN case the total is finite, so the widths themselves must be checked before they
    // are turned into integer counts. In the last case the primary list describes two layers, its
    // first entry being the start, but only one thickness is given.
    const Case cases[] = {
        {"line of length 0", 0.0, {0, 0.1, 0.1}, {0.1, 0.1}, hc::GlaserWidthReal},
        {"NaN width", 0.2, {0, nan, 0.1}, {0.1, 0.1}, hc::GlaserWidthDefault},
        {"thickness list one short", 0.2, {0, 0.1, 0.1}, {0.1}, hc::GlaserWidthReal},
    };
    for (const Case& c : cases)
    {
        int count = 7;
        // Filled beforehand, so that the empty results prove the lists were cleared.
        std::vector<int> samples{1, 2};
        std::vector<float> widths{1.0f};
        computeIntersectionsSamples(kTallGraph, c.total, c.primary, c.thicknesses, c.type, count, {}, samples,
                                    widths);
        EXPECT_TRUE(samples.empty()) << c.what;
        EXPECT_TRUE(widths.empty()) << c.what;
    }
    // Fewer than two primary entries: the outputs are left as they were.
    int count = 7;
    // Unlike the cases above, this early return clears nothing, so a caller reusing its lists
    // cannot take non-empty ones as a sign of a new layout.
    std::vector<int> samples{1, 2};
    std::vector<float> widths{1.0f};
    computeIntersectionsSamples(kTallGraph, 1.0, {0}, {}, hc::GlaserWidthDefault, count, {}, samples, widths);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(samples, (std::vector<int>{1, 2}));
}

TEST(SectionLinesChartGeometryTest, ValueAxisSpansRoundTicksAndDrawsAConstantFlatFromZero)
{
    // Plot height 230 - 60 = 170, baseline 75 + 230 - 30 - 1 = 274; ticks at
    // least 40 pixels apart.
    ValueAxis axis;
    const std::vector<double> values{3.0, 97.0};
    // Steps of 25 put the ticks 170 / 4 = 42.5 pixels apart; steps of 20 would leave 34, under the
    // minimum of 40.
    ASSERT_TRUE(computeValueAxis({&values}, kTallGraph, 10, axis));
    EXPECT_DOUBLE_EQ(axis.minimum, 0.0);
    EXPECT_DOUBLE_EQ(axis.maximum, 100.0);
    EXPECT_EQ(axis.ticks.ticks, (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(axis.row(100.0), kTallGraph.y + 30 - 1) << "the top tick on the band top's row above";
    EXPECT_EQ(axis.row(0.0), 274) << "the low end on the baseline";
    EXPECT_EQ(axis.row(50.0), 274 - 85);

    // A constant and its rounding noise: one row, on a scale from zero.
    const std::vector<double> flat{8.3202, 8.32020001, 8.3201999};
    // The values differ by about 1e-8. An axis fitted to that spread would blow the noise up to
    // the full plot height.
    ASSERT_TRUE(computeValueAxis({&flat}, kTallGraph, 10, axis));
    EXPECT_DOUBLE_EQ(axis.minimum, 0.0);
    EXPECT_DOUBLE_EQ(axis.maximum, 10.0);
    EXPECT_EQ(axis.row(flat[0]), axis.row(flat[1]));
    EXPECT_EQ(axis.row(flat[0]), axis.row(flat[2]));
    EXPECT_EQ(axis.row(flat[0]), 274 - 141); // 8.32 / 10 · 170

    // Shown in another unit (°F = 1.8 · °C + 32): round ticks in that unit.
    const std::vector<double> celsius{-5.0, 20.0};
    // The data become 23 and 68 °F, hence the limits 20 and 80. Minimum and maximum are in the
    // shown unit, while row() takes the data's own unit and displayRow() the shown one: 80 °F is
    // (80 - 32) / 1.8 = 80 / 3 °C.
    ASSERT_TRUE(computeValueAxis({&celsius}, kTallGraph, 10, axis, 1.8, 32.0));
    EXPECT_DOUBLE_EQ(axis.minimum, 20.0);
    EXPECT_DOUBLE_EQ(axis.maximum, 80.0);
    EXPECT_EQ(axis.displayRow(80.0), axis.row(80.0 / 3.0));

    // Values spanning almost the whole double range stay on the plot.
    const std::vector<double> extreme{-1e308, 1e308};
    // The difference of the two, 2e308, overflows a double to infinity, so the axis cannot rely on
    // a plain maximum minus minimum.
    ASSERT_TRUE(computeValueAxis({&extreme}, kTallGraph, 10, axis));
    for (double v : extreme)
    {
        EXPECT_GE(axis.row(v), kTallGraph.y);
        EXPECT_LE(axis.row(v), 274);
    }

    const std::vector<double> broken{1.0, std::numeric_limits<double>::infinity()};
    const std::vector<double> none;
    // One infinite value rejects the whole axis, even beside a list that is fine by itself.
    EXPECT_FALSE(computeValueAxis({&values, &broken}, kTallGraph, 10, axis));
    EXPECT_FALSE(computeValueAxis({&none}, kTallGraph, 10, axis));
}

TEST(SectionLinesChartGeometryTest, BandColoursTruncateAndWrapEachChannel)
{
    // 0.5 · 255 = 127.5 drops to 127, where rounding would give 128.
    EXPECT_EQ(bandColour(colourParameters(1.0f, 0.5f, 0.0f)), (ChartColour{255, 127, 0}));
    // trunc(2·255) = 510, modulo 256 = 254.
    EXPECT_EQ(bandColour(colourParameters(2.0f, 0.999f, 0.1f)), (ChartColour{254, 254, 25}));
    EXPECT_EQ(bandColour(ci::ParameterMap{}), (ChartColour{255, 255, 255})) << "white without a colour";
}

} // namespace section_lines_test
