// The construction lines of a layered wall against hand computations: three
// layers of 20, 30 and 50 mm (top row first) on a base line of 1 m stack, from
// the base line up, to the heights 0.05, 0.05 + 0.03 = 0.08 and 0.08 + 0.02 =
// 0.1 m; each band adds its two end points and its left edge, right edge and
// top line. A rotation by 90 degrees maps (x, y) to (-y, x), so the base line
// runs up the y axis and the layers extend towards negative x; with π held in
// single precision cos(90°) is -4.37e-8 instead of 0.

#include "wxTorviConstructionLayersDlg/ConstructionLayersGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace TorviKastelworksWidgets::construction_layers;
using vec2 = ci::math::vec2<double>;

TEST(ConstructionLayersGeometryValidationTest, ThreeLayersGiveEightPointsAndTenSegments)
{
    std::vector<vec2> points;
    std::vector<int> indices;
    layerLines(1.0, 0.0, {0.02, 0.03, 0.05}, points, indices);
    const std::vector<vec2> expected{{0, 0},    {1, 0},    {0, 0.05}, {1, 0.05},
                                     {0, 0.08}, {1, 0.08}, {0, 0.1},  {1, 0.1}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-12) << i;
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 0, 2, 1, 3, 2, 3, 2, 4, 3, 5, 4, 5, 4, 6, 5, 7, 6, 7}));

    // No layer: the base line alone; a zero or negative thickness is a band of that height.
    layerLines(2.0, 0.0, {}, points, indices);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    layerLines(1.0, 0.0, {0.0, -0.1}, points, indices);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[3].y, -0.1, 1e-12);
    EXPECT_NEAR(points[5].y, -0.1, 1e-12);
    EXPECT_EQ(indices.size(), 14u);
}

TEST(ConstructionLayersGeometryValidationTest, TheAngleTurnsTheWallAboutTheStartOfTheBaseLine)
{
    std::vector<vec2> points;
    std::vector<int> indices;
    layerLines(1.0, 90.0, {0.02, 0.03, 0.05}, points, indices);
    EXPECT_NEAR(points[1].x, 0.0, 1e-7);
    EXPECT_NEAR(points[1].y, 1.0, 1e-12);
    EXPECT_NEAR(points[7].x, -0.1, 1e-7);
    EXPECT_NEAR(points[7].y, 1.0, 1e-7);
    EXPECT_NE(points[1].x, 0.0) << "the single-precision pi leaves cos(90 degrees) off zero";
    layerLines(2.0, 45.0, {0.5}, points, indices);
    EXPECT_NEAR(points[1].x, std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(points[1].y, std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(points[2].x, -0.5 / std::sqrt(2.0), 1e-7);
}

TEST(ConstructionLayersGeometryValidationTest, TypedFieldsAreCheckedInOrderWithOneMessage)
{
    const auto inMetres = [](double millimetres) { return millimetres / 1000.0; };
    const struct
    {
        LayersInput input;
        std::string refusal;
        int row;
    } cases[] = {
        {{"3", "1000", "0", {"20", "30", "50"}}, "", 0},
        {{"0", "1000", "0", {}}, "The number of layers N must be a whole number from 1 to 1000.", 0},
        {{"-2", "1000", "0", {}}, "The number of layers N must be a whole number from 1 to 1000.", 0},
        {{"5000", "1000", "0", {}}, "The number of layers N must be a whole number from 1 to 1000.", 0},
        {{"x", "1000", "0", {}}, "The number of layers N must be a whole number from 1 to 1000.", 0},
        {{"2.5", "1000", "0", {}}, "The number of layers N must be a whole number from 1 to 1000.", 0},
        {{"1", "abc", "0", {"20"}}, "The length L must be a number.", 0},
        {{"1", "1000", "", {"20"}}, "The angle α must be a number.", 0},
        {{"1", "0", "0", {"20"}}, "The length L must be greater than zero.", 0},
        {{"1", "-5", "0", {"20"}}, "The length L must be greater than zero.", 0},
        {{"2", "1000", "0", {"20", "x"}}, "The thickness of layer H%i must be a number.", 2},
        {{"2", "1000", "30", {"0", "-4"}}, "", 0},
    };
    for (const auto& c : cases)
    {
        const LayersCheck check = checkLayersInput(c.input, inMetres);
        EXPECT_EQ(check.refusal, c.refusal) << c.input.count << " " << c.input.length;
        EXPECT_EQ(check.row, c.row) << c.input.count;
        EXPECT_EQ(bool(check.values), c.refusal.empty()) << c.input.count;
    }
    EXPECT_EQ(layerCount("1000"), 1000);
    EXPECT_FALSE(layerCount("1001"));
    EXPECT_EQ(layerCount("0"), 0) << "no rows, which OK then refuses";
}

} // namespace
