/*
 * Checks the temperature and flow colour ramps as plain functions of one number, without a mesh or
 * a manager object. Tables pair an input with its expected colour, and a shared comparison reports
 * the input when a channel is off. Further checks cover a NaN input and the joints between the
 * pieces of the temperature ramp.
 */
#include "SimulationRenderingDataManagerBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using Manager = ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>;
using Colour = ci::math::vec4<float>;

struct RampCase
{
    double x;
    Colour expected;
};

void expectColour(const Colour& actual, const Colour& expected, double x)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << "x = " << x;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << "x = " << x;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << "x = " << x;
    EXPECT_NEAR(actual.w, expected.w, 1e-6) << "x = " << x;
}

// The landmarks of the ramps as the results display documents them (blue,
// cyan, blue-green, green, yellow-green, yellow, red for temperatures; blue to
// magenta for flows), and the unclamped ends.
TEST(SimulationGradientColorTest, TemperatureRampLandmarksAndEnds)
{
    // The last two rows lie outside 0 to 1. Green changes by 4 per unit there, so -0.1 gives -0.4.
    const RampCase cases[] = {
        {0.0, {0, 0, 1, 1}},      {0.125, {0, 0.5f, 1, 1}}, {0.25, {0, 1, 1, 1}},     {0.42, {0, 1, 0.5f, 1}},
        {0.5, {0, 1, 0, 1}},      {0.54, {0.25f, 1, 0, 1}}, {0.58, {0.5f, 1, 0, 1}},  {0.75, {1, 1, 0, 1}},
        {0.875, {1, 0.5f, 0, 1}}, {1.0, {1, 0, 0, 1}},      {-0.1, {0, -0.4f, 1, 1}}, {1.1, {1, -0.4f, 0, 1}},
    };
    for (const RampCase& c : cases)
    {
        Colour colour;
        Manager::getTemperatureGradientColor(c.x, colour);
        expectColour(colour, c.expected, c.x);
    }
    // A NaN input reaches the green channel only; red and blue must come out exactly as at the hot
    // end.
    Colour nan;
    Manager::getTemperatureGradientColor(std::numeric_limits<double>::quiet_NaN(), nan);
    EXPECT_EQ(nan.x, 1.0f);
    EXPECT_TRUE(std::isnan(nan.y));
    EXPECT_EQ(nan.z, 0.0f);
}

// Each piece of the temperature ramp meets the next without a jump.
TEST(SimulationGradientColorTest, TemperatureRampIsContinuous)
{
    for (const double joint : {0.25, 0.42, 0.5, 0.58, 0.75})
    {
        Colour below;
        Colour at;
        // The steepest piece changes by 6.25 per unit, so this step moves a channel by under 1e-8,
        // far inside the tolerance.
        Manager::getTemperatureGradientColor(joint - 1e-9, below);
        Manager::getTemperatureGradientColor(joint, at);
        expectColour(below, at, joint);
    }
}

TEST(SimulationGradientColorTest, FlowRampLandmarksCarryTheValueAsAlpha)
{
    const RampCase cases[] = {
        {0.0, {0, 0, 1, 0}},       {0.1, {0, 0.5f, 1, 0.1f}}, {0.2, {0, 1, 1, 0.2f}}, {0.4, {0, 1, 0, 0.4f}},
        {0.5, {0.5f, 1, 0, 0.5f}}, {0.6, {1, 1, 0, 0.6f}},    {0.8, {1, 0, 0, 0.8f}}, {1.0, {1, 0, 1, 1}},
        {-0.2, {0, -1, 1, -0.2f}}, {1.2, {1, 0, 2, 1.2f}},
    };
    for (const RampCase& c : cases)
    {
        Colour colour;
        Manager::getFlowGradientColor(c.x, colour);
        expectColour(colour, c.expected, c.x);
    }
}

} // namespace
