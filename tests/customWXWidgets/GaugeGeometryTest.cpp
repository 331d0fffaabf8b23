/*
 * Checks the arithmetic behind a gauge without drawing one: the bar's length in pixels, the
 * percentage text, and whether that text is shown for a given text size, bar length and gauge
 * height.
 */
#include "wxTorviGauge/GaugeGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

TEST(GaugeGeometryTest, BarLengthAndText)
{
    struct Case
    {
        const char* what;
        int width, value, range;
        int length;
        const char* text;
    };
    // The length is rounded and the percentage is cut off: 10 * 1 / 4 = 2.5 gives 3 pixels, while
    // 33.3 percent gives "33%". For INT_MIN of 1 the percentage would be -214748364800, outside
    // int, and the text stops at the lowest int.
    const std::vector<Case> cases = {
        {"42 of 100", 198, 42, 100, 83, "42%"}, // 83.16
        {"a third, truncated text", 10, 1, 3, 3, "33%"},
        {"half a pixel rounds up", 10, 1, 4, 3, "25%"},
        {"full", 198, 100, 100, 198, "100%"},
        {"empty", 198, 0, 100, 0, "0%"},
        {"negative value: empty bar, negative text", 198, -20, 100, 0, "-20%"},
        {"far negative value", 198, INT_MIN, 1, 0, "-2147483648%"},
        {"range 0: nothing", 198, 5, 0, 0, ""},
        {"no width", 0, 50, 100, 0, "50%"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gaugeBarLength(c.width, c.value, c.range), c.length) << c.what;
        EXPECT_EQ(gaugePercentText(c.value, c.range), c.text) << c.what;
    }
}

TEST(GaugeGeometryTest, TextOnlyBelowFullWhenItFits)
{
    EXPECT_TRUE(gaugeShowsText(42, 100, wxSize(30, 12), 83, 24));
    EXPECT_FALSE(gaugeShowsText(100, 100, wxSize(30, 12), 198, 24)) << "full";
    EXPECT_FALSE(gaugeShowsText(10, 100, wxSize(30, 12), 20, 24)) << "wider than the bar";
    EXPECT_FALSE(gaugeShowsText(42, 100, wxSize(30, 30), 83, 24)) << "taller than the gauge";
    EXPECT_FALSE(gaugeShowsText(5, 0, wxSize(0, 0), 0, 24)) << "range 0";
}

} // namespace
