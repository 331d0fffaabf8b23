// The black-body colour: its chromaticity on each piece of the locus'
// approximation and the clamped colour at 8 bits per channel, both worked by
// hand from the approximation's cubics and the XYZ to linear RGB matrix.

#include "image/Blackbody.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace blackbody_test
{

using Bytes = std::array<int, 3>;

// Halves up, as the colour swatch rounds.
Bytes bytesOf(float temperature)
{
    float r = -1;
    float g = -1;
    float b = -1;
    ci::image::blackbodyToRGB(temperature, r, g, b, true);
    const auto byte = [](float c) { return static_cast<int>(std::floor(c * 255.0f + 0.5f)); };
    return {byte(r), byte(g), byte(b)};
}

TEST(BlackbodyTest, ChromaticityOnEachPieceOfTheLocus)
{
    struct Case
    {
        double temperature;
        double x;
        double y;
    };
    // Both sides of the pieces' bounds (2222 K for y, 4000 K for x and y):
    // each bound belongs to the lower piece.
    const std::vector<Case> cases = {
        {1667, 0.56463863, 0.40288702},  {2222, 0.50318772, 0.41525093}, {2223, 0.50308544, 0.41525773},
        {4000, 0.38052834, 0.37673357},  {4001, 0.38041540, 0.37665787}, {6500, 0.31349411, 0.32366254},
        {25000, 0.25247299, 0.25225479},
    };
    for (const Case& c : cases)
    {
        double x = 0;
        double y = 0;
        ci::image::blackbodyChromaticity(c.temperature, x, y);
        EXPECT_NEAR(x, c.x, 1e-8) << c.temperature;
        EXPECT_NEAR(y, c.y, 1e-8) << c.temperature;
    }
}

TEST(BlackbodyTest, ClampedColoursAtEightBits)
{
    struct Case
    {
        float temperature;
        Bytes rgb;
    };
    const std::vector<Case> cases = {
        {1667, {255, 133, 0}},
        {4000, {255, 236, 136}},
        {6500, {255, 251, 255}},
        {25000, {186, 252, 255}},
        {1000, {255, 133, 0}},
        {40000, {186, 252, 255}},
        {0, {255, 133, 0}},
        {-300, {255, 133, 0}},
        {std::numeric_limits<float>::infinity(), {186, 252, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytesOf(c.temperature), c.rgb) << c.temperature;
    // A damaged value has no nearer limit; it must still give a colour.
    EXPECT_EQ(bytesOf(std::numeric_limits<float>::quiet_NaN()), (Bytes{255, 133, 0}));
}

TEST(BlackbodyTest, WithoutClampingTheChannelsLeaveTheUnitInterval)
{
    // At 1667 K red is about 2.965 and blue about -0.041; at 25000 K blue is
    // about 1.927.
    float r = 0;
    float g = 0;
    float b = 0;
    ci::image::blackbodyToRGB(1667.0f, r, g, b, false);
    EXPECT_NEAR(r, 2.9651f, 1e-3f);
    EXPECT_NEAR(g, 0.5209f, 1e-3f);
    EXPECT_NEAR(b, -0.0408f, 1e-3f);
    double rd = 0;
    double gd = 0;
    double bd = 0;
    ci::image::blackbodyToRGB(25000.0, rd, gd, bd, false);
    EXPECT_NEAR(rd, 0.7276, 1e-3);
    EXPECT_NEAR(gd, 0.9874, 1e-3);
    EXPECT_NEAR(bd, 1.9267, 1e-3);
}

} // namespace blackbody_test
