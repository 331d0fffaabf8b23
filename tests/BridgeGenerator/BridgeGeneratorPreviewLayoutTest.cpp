#include "BridgeGeneratorPreviewLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGeneratorOutput::Point;

BridgeGeneratorOutput outputThrough(std::initializer_list<Point> points, bool warned = false)
{
    BridgeGeneratorOutput output;
    output.lines.assign(points);
    if (warned)
        output.warnings = L"too short";
    return output;
}

struct LayoutCase
{
    const char* name;
    BridgeGeneratorOutput output;
    int width, height;
    PreviewRect fit;
    double scale;
    int offsetX, offsetY;
    // A world point and where it must land.
    Point probe;
    PreviewPixel probed;
};

// Expected values worked out by hand from the margins 10 + W/10 and
// 10 + H/10, the 40-pixel warning band and the centring of the extent.
std::vector<LayoutCase> layoutCases()
{
    return {
        // 2 x 1 m in 200 x 100: fit 140 x 60, the height limits (60 px/m).
        {"WiderWindow", outputThrough({{0, 0}, {2, 1}}), 200, 100, {30, 20, 140, 60}, 60.0, 40, 20, {2, 1}, {160, 20}},
        // Twice as wide as high in a square: the width limits, centred
        // vertically (the middle of the detail on the window's middle row).
        {"SquareWindow", outputThrough({{0, 0}, {2, 1}}), 300, 300, {40, 40, 220, 220}, 110.0, 40, 95, {1, 0.5},
         {150, 150}},
        // The same with warnings: 40 pixels less height, 20 pixels lower.
        {"SquareWindowWarned", outputThrough({{0, 0}, {2, 1}}, true), 300, 300, {40, 80, 220, 180}, 110.0, 40, 75,
         {1, 0.5}, {150, 170}},
        // A detail away from the origin lands where one at the origin does.
        {"Shifted", outputThrough({{-7, 3}, {-5, 4}}), 300, 300, {40, 40, 220, 220}, 110.0, 810, -235, {-6, 3.5},
         {150, 150}},
        // All on one vertical line: the height decides, centred sideways.
        {"OneX", outputThrough({{1, 0}, {1, 2}}), 300, 300, {40, 40, 220, 220}, 110.0, 40, 40, {1, 1}, {150, 150}},
        // All on one horizontal line: the width decides.
        {"OneY", outputThrough({{0, 5}, {4, 5}}), 300, 300, {40, 40, 220, 220}, 55.0, 40, -125, {2, 5}, {150, 150}},
        // All points coincide: scale 1, the point in the middle.
        {"OnePoint", outputThrough({{3, 4}, {3, 4}}), 300, 300, {40, 40, 220, 220}, 1.0, 147, 146, {3, 4},
         {150, 150}},
    };
}

} // namespace

TEST(BridgeGeneratorPreviewLayoutTest, FitsTheDetailIntoTheMarginsAndCentresIt)
{
    for (const LayoutCase& c : layoutCases())
    {
        SCOPED_TRACE(c.name);
        const BridgeGeneratorPreviewLayout layout =
            BridgeGeneratorPreviewLayout::compute(c.output, c.width, c.height);
        EXPECT_EQ(layout.fit.x, c.fit.x);
        EXPECT_EQ(layout.fit.y, c.fit.y);
        EXPECT_EQ(layout.fit.width, c.fit.width);
        EXPECT_EQ(layout.fit.height, c.fit.height);
        EXPECT_DOUBLE_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.offsetX, c.offsetX);
        EXPECT_EQ(layout.offsetY, c.offsetY);
        const PreviewPixel p = previewWorldToScreen(c.probe, layout.scale, layout.offsetX, layout.offsetY, c.height);
        EXPECT_EQ(p.x, c.probed.x);
        EXPECT_EQ(p.y, c.probed.y);
    }
}

TEST(BridgeGeneratorPreviewLayoutTest, ExtentCoversLinesLabelsAndDimensions)
{
    BridgeGeneratorOutput output = outputThrough({{0, 0}, {3, 4}});
    output.labels.emplace_back(Point(-1, 2), L"1");
    BridgeGeneratorPreviewLayout layout = BridgeGeneratorPreviewLayout::compute(output, 300, 300);
    EXPECT_DOUBLE_EQ(layout.minX, -1.0);
    EXPECT_DOUBLE_EQ(layout.maxY, 4.0);
    EXPECT_TRUE(layout.dimensionPoints.empty());
    EXPECT_EQ(layout.tick, 0.0);

    // Lines and labels span 4 x 4 m: a tick is a hundredth of the diagonal.
    // A 1 m dimension at a quarter turn is a vertical line with horizontal
    // ticks, and one reaching past the lines widens the extent.
    output.dimensionLabels.push_back({1.0, {0.0, 0.0}, M_PI / 2});
    output.dimensionLabels.push_back({2.0, {5.0, 1.0}, 0.0});
    layout = BridgeGeneratorPreviewLayout::compute(output, 300, 300);
    const double t = 0.01 * std::sqrt(32.0);
    EXPECT_DOUBLE_EQ(layout.tick, t);
    const std::vector<Point> expected = {{-t, -0.5}, {t, -0.5}, {0, -0.5}, {0, 0.5},     {-t, 0.5}, {t, 0.5},
                                         {4, 1 + t}, {4, 1 - t}, {4, 1},    {6, 1},      {6, 1 + t}, {6, 1 - t}};
    ASSERT_EQ(layout.dimensionPoints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(layout.dimensionPoints[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(layout.dimensionPoints[i].y, expected[i].y, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(layout.maxX, 6.0);

    // A detail of one point has no ticks.
    BridgeGeneratorOutput point = outputThrough({{1, 1}, {1, 1}});
    point.dimensionLabels.push_back({1.0, {1.0, 1.0}, 0.0});
    EXPECT_EQ(BridgeGeneratorPreviewLayout::compute(point, 300, 300).tick, 0.0);
}

TEST(BridgeGeneratorPreviewLayoutTest, PixelsStayInsideTheIntRange)
{
    const int limit = std::numeric_limits<int>::max() / 4;
    EXPECT_EQ(previewPixel(2.9), 2);
    EXPECT_EQ(previewPixel(-2.9), -2);
    EXPECT_EQ(previewPixel(1e300), limit);
    EXPECT_EQ(previewPixel(-1e300), -limit);
    EXPECT_EQ(previewPixel(std::numeric_limits<double>::infinity()), limit);
    EXPECT_EQ(previewPixel(std::numeric_limits<double>::quiet_NaN()), 0);

    // A nanometre-wide detail far from the origin: the scale is huge and the
    // products leave the int range; the layout stays defined.
    const BridgeGeneratorPreviewLayout layout =
        BridgeGeneratorPreviewLayout::compute(outputThrough({{1e6, 0}, {1e6 + 1e-9, 0}}), 300, 300);
    EXPECT_TRUE(std::isfinite(layout.scale));
    const PreviewPixel p =
        previewWorldToScreen({1e6, 0}, layout.scale, layout.offsetX, layout.offsetY, 300);
    EXPECT_EQ(p.y, 300 - layout.offsetY);
}

TEST(BridgeGeneratorPreviewLayoutTest, WarningLineAndFixButton)
{
    const PreviewRect fit{40, 80, 220, 180};
    EXPECT_EQ(previewWarningX(fit, 50), 125);
    EXPECT_EQ(previewWarningY(300), 40);
    const PreviewRect fix = previewFixRect(125, 50, 30, 12, 300);
    EXPECT_EQ(fix.x, 180);
    EXPECT_EQ(fix.y, 35);
    EXPECT_EQ(fix.width, 30);
    EXPECT_EQ(fix.height, 22);
    EXPECT_TRUE(fix.contains(180, 35));
    EXPECT_TRUE(fix.contains(209, 56));
    EXPECT_FALSE(fix.contains(210, 40));
    EXPECT_FALSE(fix.contains(190, 57));
}

TEST(BridgeGeneratorPreviewLayoutTest, AreaOutlinesAreCheckedAgainstTheLines)
{
    // Two squares, the second with five corners recorded: its record would
    // reach past the lines.
    BridgeGeneratorOutput output;
    output.lines.resize(16);
    output.areaOutlines = {{0, 4}, {8, 4}, {8, 5}, {8, 0}, {18, 1}};
    struct Case
    {
        std::size_t area;
        bool found;
        std::size_t first, count;
    };
    for (const Case& c : {Case{0, true, 0, 8}, Case{1, true, 8, 8}, Case{2, false, 0, 0}, Case{3, false, 0, 0},
                          Case{4, false, 0, 0}, Case{5, false, 0, 0}})
    {
        std::size_t first = 99;
        std::size_t count = 99;
        EXPECT_EQ(previewAreaOutline(output, c.area, first, count), c.found) << c.area;
        if (c.found)
        {
            EXPECT_EQ(first, c.first) << c.area;
            EXPECT_EQ(count, c.count) << c.area;
        }
    }
}

} // namespace Veltrin::test

#include "units_manager/UnitsManager.h"

namespace Veltrin::test
{

TEST(BridgeGeneratorPreviewLayoutTest, DimensionTextIsInTheCurrentUnitOfMillimetres)
{
    ci::UnitsManager units;
    units.setCurrentUnitsSet(L"SI");
    EXPECT_EQ(previewDimensionText(units, 1.5), L"1500.0 mm");
    EXPECT_EQ(previewDimensionText(units, 0.00012), L"0.1 mm");
    // 1500 mm / 25.4 mm per inch = 59.055 in.
    units.setCurrentUnitsSet(L"US");
    EXPECT_EQ(previewDimensionText(units, 1.5), L"59.1 in.");
}

} // namespace Veltrin::test
