#include "wxTorviSlider/SliderGeometry.h"
#include "wxTorviSlider/TrackEventThrottle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

SliderLayout layout(int width, int spin, int minValue, int maxValue, wxSize thumb = wxSize(10, 10), int height = 20)
{
    SliderLayout result;
    result.width = width;
    result.height = height;
    result.thumb = thumb;
    result.spinSize = spin;
    result.minValue = minValue;
    result.maxValue = maxValue;
    return result;
}

struct ConversionCase
{
    const char* what;
    SliderLayout layout;
    int input;
    int expected;
};

TEST(SliderGeometryTest, ValueToScreen)
{
    // Width 111 with a 10-pixel thumb and no arrows leaves 100 usable pixels.
    const std::vector<ConversionCase> cases = {
        {"minimum", layout(111, 0, 0, 100), 0, 0},
        {"middle", layout(111, 0, 0, 100), 50, 50},
        {"maximum", layout(111, 0, 0, 100), 100, 100},
        {"truncated", layout(111, 0, 0, 3), 1, 33},
        {"truncated, second step", layout(111, 0, 0, 3), 2, 66},
        {"after the low arrow", layout(131, 10, 0, 100), 50, 60},
        {"negative range", layout(111, 0, -50, 50), -25, 25},
        {"below the range: low end", layout(111, 0, 0, 100), -5, 0},
        {"far above the range: high end", layout(111, 0, 0, 10), INT_MAX, 100},
        {"full integer range", layout(111, 0, INT_MIN, INT_MAX), 0, 50},
        {"maximum equal to minimum: low end", layout(111, 0, 5, 5), 5, 0},
        {"no range, after the arrow", layout(131, 10, 5, 5), 5, 10},
        {"too narrow for thumb: low end", layout(10, 0, 0, 100), 50, 0},
        {"too narrow for arrows: low end", layout(30, 10, 0, 100), 80, 10},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(sliderValueToScreen(c.layout, c.input), c.expected) << c.what;
}

TEST(SliderGeometryTest, ScreenToValue)
{
    const std::vector<ConversionCase> cases = {
        {"low end", layout(111, 0, 0, 100), 0, 0},
        {"middle", layout(111, 0, 0, 100), 50, 50},
        {"high end", layout(111, 0, 0, 100), 100, 100},
        {"truncated", layout(111, 0, 0, 3), 50, 1},
        {"truncated below a step", layout(111, 0, 0, 3), 99, 2},
        {"truncated towards zero below zero", layout(111, 0, -10, 10), 26, -4},
        {"after the low arrow", layout(131, 10, 0, 100), 60, 50},
        {"on the low arrow: minimum", layout(131, 10, 0, 100), 5, 0},
        {"left of the slider: minimum", layout(111, 0, 0, 100), -20, 0},
        {"right of the slider: maximum", layout(111, 0, 0, 100), 500, 100},
        {"far right, full range: maximum", layout(111, 0, INT_MIN, INT_MAX), INT_MAX, INT_MAX},
        {"maximum equal to minimum", layout(111, 0, 5, 5), 60, 5},
        {"too narrow: minimum", layout(10, 0, 3, 100), 5, 3},
        {"too narrow for arrows: minimum", layout(30, 10, 3, 100), 15, 3},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(sliderScreenToValue(c.layout, c.input), c.expected) << c.what;
}

TEST(SliderGeometryTest, ThumbRectangle)
{
    struct Case
    {
        const char* what;
        SliderLayout layout;
        int value;
        wxPoint origin;
        wxRect expected;
    };
    const std::vector<Case> cases = {
        {"centred across", layout(111, 0, 0, 100, wxSize(10, 8), 20), 50, wxPoint(0, 0), wxRect(50, 6, 10, 8)},
        {"odd sizes halve downwards", layout(111, 0, 0, 100, wxSize(10, 7), 21), 0, wxPoint(0, 0),
         wxRect(0, 7, 10, 7)},
        {"client origin added", layout(111, 0, 0, 100), 100, wxPoint(3, 4), wxRect(103, 9, 10, 10)},
        {"with arrows", layout(131, 10, 0, 100), 100, wxPoint(0, 0), wxRect(110, 5, 10, 10)},
        {"no range: low end", layout(131, 10, 7, 7), 7, wxPoint(0, 0), wxRect(10, 5, 10, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sliderThumbRect(c.layout, c.value, c.origin), c.expected) << c.what;
    EXPECT_EQ(sliderScreenExtents(layout(131, 10, 0, 100)), 101);
}

TEST(SliderGeometryTest, HoveredPartAndClicks)
{
    const SliderLayout withArrows = layout(131, 10, 0, 100); // thumb of value 50 at 60..69
    struct HoverCase
    {
        int mouseX;
        bool dragging;
        SliderPart expected;
    };
    const std::vector<HoverCase> hovers = {{65, false, SliderPart::thumb},    {60, false, SliderPart::none},
                                           {3, false, SliderPart::lowArrow},  {128, false, SliderPart::highArrow},
                                           {121, false, SliderPart::none},    {3, true, SliderPart::thumb}};
    for (const HoverCase& c : hovers)
        EXPECT_EQ(sliderHoveredPart(withArrows, 50, c.mouseX, c.dragging), c.expected) << "mouse at " << c.mouseX;

    struct ClickCase
    {
        const char* what;
        int value;
        int pressX;
        int step;
        int expected;
    };
    const std::vector<ClickCase> clicks = {
        {"low arrow steps down", 50, 3, 5, 45},     {"high arrow steps up", 50, 128, 5, 55},
        {"low arrow stops at the minimum", 2, 3, 5, 0}, {"high arrow stops at the maximum", 98, 128, 5, 100},
        {"arrow with step 0", 50, 3, 0, 50},         {"track: thumb edge to the press", 50, 80, 5, 70},
        {"track at its high end", 50, 121, 5, 100},  {"step next to the integer limit", INT_MAX - 1, 128, 5, 100},
    };
    for (const ClickCase& c : clicks)
        EXPECT_EQ(sliderClickValue(withArrows, c.value, c.pressX, c.step), c.expected) << c.what;

    // The band is as thick as the largest of thumb length, thumb height and
    // arrow size, across the middle of the 20 pixels.
    const SliderLayout tallThumb = layout(111, 0, 0, 100, wxSize(6, 12), 20);
    EXPECT_FALSE(sliderReleaseInBand(tallThumb, 3));
    EXPECT_TRUE(sliderReleaseInBand(tallThumb, 4));
    EXPECT_TRUE(sliderReleaseInBand(tallThumb, 16));
    EXPECT_FALSE(sliderReleaseInBand(tallThumb, 17));
}

TEST(SliderGeometryTest, LightColourIsCapped)
{
    EXPECT_EQ(sliderLightColour(wxColour(100, 100, 100)), wxColour(160, 160, 160));
    EXPECT_EQ(sliderLightColour(wxColour(220, 10, 195)), wxColour(255, 70, 255));
}

TEST(TrackEventThrottleTest, OneEventPerHundredWholeMilliseconds)
{
    struct Case
    {
        const char* what;
        std::vector<std::int64_t> times; // microseconds
        std::vector<bool> passes;
    };
    const std::vector<Case> cases = {
        {"first event always goes", {5'000'000}, {true}},
        {"50 ms later held back, 101 ms after the first goes", {0, 50'000, 101'000}, {true, false, true}},
        {"100.999 ms is not more than 100 whole ms", {0, 100'999}, {true, false}},
        {"measured from the last event that went", {0, 101'000, 150'000, 202'000}, {true, true, false, true}},
    };
    for (const Case& c : cases)
    {
        std::int64_t now = 0;
        TrackEventThrottle throttle([&now] { return now; });
        for (std::size_t i = 0; i < c.times.size(); ++i)
        {
            now = c.times[i];
            EXPECT_EQ(throttle.pass(), c.passes[i]) << c.what << ", event " << i;
        }
    }
}

} // namespace
