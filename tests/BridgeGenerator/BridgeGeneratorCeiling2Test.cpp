// The ridge node: the level slab, pitched slabs meeting on the ridge line,
// the minimum-length warnings, slabs too short for their pitch, the geometry
// over a sweep of pitches, and the pitches the input check refuses.

#include "BridgeGeneratorTestSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGenerator::Point;
constexpr double kPi = 3.14159265358979323846;

// The default ridge with its widths, pitch and the thicknesses of each
// slab's two layers.
BridgeGeneratorInput ridge(double angle, double wL, double wR, double left1, double left2, double right1,
                           double right2)
{
    BridgeGeneratorInput input = defaultInput("__ceiling2__");
    ci::ParameterMap& node = nodeOf(input);
    node["angle"] = angle;
    node["left_width"] = wL;
    node["right_width"] = wR;
    mapOf(mapOf(node, "left_layers"), "left_layers 1")["thickness"] = left1;
    mapOf(mapOf(node, "left_layers"), "left_layers 2")["thickness"] = left2;
    mapOf(mapOf(node, "right_layers"), "right_layers 1")["thickness"] = right1;
    mapOf(mapOf(node, "right_layers"), "right_layers 2")["thickness"] = right2;
    return input;
}

BridgeGeneratorOutput generated(const BridgeGeneratorInput& input)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    EXPECT_TRUE(output.inputError.empty()) << std::string(output.inputError.begin(), output.inputError.end());
    return output;
}

void expectPoint(const Point& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
}

} // namespace

TEST(BridgeGeneratorCeiling2Test, AtAngleZeroTheRidgeIsALevelSlab)
{
    const BridgeGeneratorOutput output = generated(ridge(0.0, 1.0, 1.0, 0.1, 0.2, 0.1, 0.2));
    expectSeedsInsideAndNoOverlap(output);
    const std::vector<Box> boxes = areaBoxes(output);
    ASSERT_EQ(boxes.size(), 4u);
    // Left: first layer on top; right: first layer at the bottom.
    const std::vector<Box> expected = {
        {-1.0, -0.1, 0.0, 0.0}, {-1.0, -0.3, 0.0, -0.1}, {0.0, -0.3, 1.0, -0.2}, {0.0, -0.2, 1.0, 0.0}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i].xMin, expected[i].xMin, 1e-12);
        EXPECT_NEAR(boxes[i].yMin, expected[i].yMin, 1e-12);
        EXPECT_NEAR(boxes[i].xMax, expected[i].xMax, 1e-12);
        EXPECT_NEAR(boxes[i].yMax, expected[i].yMax, 1e-12);
    }
    ASSERT_EQ(output.labels.size(), 6u);
    EXPECT_EQ(output.labels[4].second, L"A");
    expectPoint(output.labels[4].first, 0.0, -0.42, "A");
    EXPECT_EQ(output.labels[5].second, L"B");
    expectPoint(output.labels[5].first, 0.0, 0.12, "B");
    ASSERT_EQ(output.dimensionLabels.size(), 2u);
    expectPoint(output.dimensionLabels[0].centre, -0.5, 0.06, "left dimension");
    expectPoint(output.dimensionLabels[1].centre, 0.5, 0.06, "right dimension");
    EXPECT_TRUE(output.warnings.empty());
    EXPECT_EQ(output.flowDirectionHint, 1);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, 0);
    EXPECT_EQ(output.gravityDirection, 3);
    EXPECT_EQ(output.boundaries.size(), 2u);

    // The two cuts adiabatic, then the inside under the ridge and the apex.
    ASSERT_GE(output.boundaryPoints.size(), 4u);
    for (std::size_t k = 0; k + 2 < output.boundaryPoints.size(); ++k)
    {
        EXPECT_EQ(output.boundaryPoints[k].second, -1);
        EXPECT_NEAR(std::fabs(output.boundaryPoints[k].first.x), 1.0, 1e-12);
    }
    const auto& inside = output.boundaryPoints[output.boundaryPoints.size() - 2];
    const auto& apex = output.boundaryPoints.back();
    EXPECT_EQ(inside.second, 0);
    expectPoint(inside.first, 0.0, -0.3, "inside mark");
    EXPECT_EQ(apex.second, 1);
    expectPoint(apex.first, 0.0, 0.0, "apex mark");

    // The psi sections: length 0 along the upper face, length 1 along the lower.
    ASSERT_EQ(output.sectionElements.size(), 2u);
    const auto& left = *output.sectionElements[0];
    expectPoint(left.getV1(0), -1.0, -0.15, "left V1");
    expectPoint(left.getV2(0), 0.0, -0.15, "left V2");
    EXPECT_NEAR(left.m_width, 0.33, 1e-12);
}

TEST(BridgeGeneratorCeiling2Test, PitchedSlabsMeetOnTheRidgeLine)
{
    struct PitchCase
    {
        const char* name;
        double left, right; // each slab's total, split into two equal layers
    };
    for (const PitchCase& c : {PitchCase{"equal slabs", 0.2, 0.2}, PitchCase{"thicker right slab", 0.2, 0.4}})
    {
        SCOPED_TRACE(c.name);
        const double a = 30.0 * kPi / 180.0;
        const BridgeGeneratorOutput output =
            generated(ridge(30.0, 2.0, 2.0, c.left / 2, c.left / 2, c.right / 2, c.right / 2));
        expectSeedsInsideAndNoOverlap(output);
        ASSERT_EQ(output.areaOutlines.size(), 4u);
        // The left slab ends on x = 0 from above, the right one from below.
        for (std::size_t i = 0; i < 4; ++i)
        {
            const auto outline = areaOutline(output, i);
            double xMin = 1e300, xMax = -1e300;
            for (const Point& p : outline)
            {
                xMin = std::min(xMin, p.x);
                xMax = std::max(xMax, p.x);
            }
            if (i < 2)
                EXPECT_NEAR(xMax, 0.0, 1e-12) << i;
            else
                EXPECT_NEAR(xMin, 0.0, 1e-12) << i;
        }
        // The right slab's lower face, its first layer's first edge.
        const auto lower = areaOutline(output, 2);
        EXPECT_NEAR(std::hypot(lower[3].x - lower[0].x, lower[3].y - lower[0].y), 2.0 - c.right * std::tan(a),
                    1e-12);
        // The apex at (0, 1.0), and the inside mark under the left slab's ridge end.
        expectPoint(output.boundaryPoints.back().first, 0.0, 1.0, "apex");
        expectPoint(output.boundaryPoints[output.boundaryPoints.size() - 2].first, 0.0,
                    1.0 - c.left / std::cos(a), "inside");
        EXPECT_TRUE(output.warnings.empty());
    }
}

TEST(BridgeGeneratorCeiling2Test, MinimumLengthWarningsLeftSlabFirst)
{
    struct WarningCase
    {
        const char* name;
        double wL, wR, tL, tR;
        const wchar_t* text;
        const char* key;
        double minimum;
    };
    const std::vector<WarningCase> cases = {
        {"left short, right not checked", 0.8, 0.5, 0.3, 0.5,
         L"ISO 10211 WARNING: left width must be at least 1000.00 mm", "min_left_width", 1.0},
        {"right short", 1.5, 1.2, 0.3, 0.5, L"ISO 10211 WARNING: right width must be at least 1500.00 mm",
         "min_right_width", 1.5},
    };
    for (const WarningCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(ridge(0.0, c.wL, c.wR, c.tL / 2, c.tL / 2, c.tR / 2, c.tR / 2),
                                  boost::shared_ptr<ci::UnitsManager>(new ci::UnitsManager), output);
        EXPECT_EQ(output.warnings, c.text);
        ASSERT_EQ(output.minimumLengths.size(), 1u);
        EXPECT_NEAR(ci::dparam(c.key, output.minimumLengths), c.minimum, 1e-12);
    }
}

TEST(BridgeGeneratorCeiling2Test, ASlabTooShortForItsPitchIsNotDrawnAndItsCorrectionRepairsIt)
{
    BridgeGeneratorInput input = ridge(85.0, 1.0, 1.0, 0.1, 0.1, 0.1, 0.1);
    const double minimum = std::tan(85.0 * kPi / 180.0) * 0.2 + 1.0;
    BridgeGeneratorOutput output = generated(input);
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_TRUE(output.areaMaterials.empty());
    EXPECT_TRUE(output.sectionElements.empty());
    ASSERT_EQ(output.minimumLengths.size(), 1u);
    EXPECT_NEAR(ci::dparam("min_left_width", output.minimumLengths), minimum, 1e-12);
    EXPECT_EQ(output.warnings.find(L"ISO 10211 WARNING: left width must be at least"), 0u);

    // One correction per slab.
    BridgeGenerator::fixLengths(input, output);
    output = generated(input);
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_EQ(output.areaMaterials.size(), 2u);
    EXPECT_NEAR(ci::dparam("min_right_width", output.minimumLengths), minimum, 1e-12);
    BridgeGenerator::fixLengths(input, output);
    output = generated(input);
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_EQ(output.areaMaterials.size(), 4u);
    EXPECT_EQ(output.sectionElements.size(), 2u);
    EXPECT_TRUE(output.warnings.empty());
}

TEST(BridgeGeneratorCeiling2Test, EveryPitchGivesSoundOutlines)
{
    for (int angle = 0; angle <= 85; angle += 5)
    {
        SCOPED_TRACE(angle);
        BridgeGeneratorInput input = ridge(angle, 1.0, 1.0, 0.1, 0.1, 0.15, 0.15);
        BridgeGeneratorOutput output = generated(input);
        expectSeedsInsideAndNoOverlap(output);
        for (int fix = 0; fix < 2 && !output.minimumLengths.empty(); ++fix)
        {
            BridgeGenerator::fixLengths(input, output);
            output = generated(input);
        }
        expectSeedsInsideAndNoOverlap(output);
        EXPECT_EQ(output.areaMaterials.size(), 4u);
        EXPECT_TRUE(output.warnings.empty());
    }
}

TEST(BridgeGeneratorCeiling2Test, PitchesOutsideZeroToBelowNinetyAreRefused)
{
    expectPitchesRefused("__ceiling2__");
    BridgeGeneratorInput steepest = defaultInput("__ceiling2__");
    nodeOf(steepest)["angle"] = 89.9;
    EXPECT_TRUE(BridgeGenerator::checkInput(steepest).empty());
}

} // namespace Veltrin::test
