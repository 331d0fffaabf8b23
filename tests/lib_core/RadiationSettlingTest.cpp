// When two radiative passes count as settled: every radiation temperature within 0.01 K and the total
// radiative flow within 0.1 % of the pass before; anything that is not a number never counts.

#include "heat_conduction_2d/validator_graph_simulator_def/RadiationSettling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
namespace settling = ci::heat_conduction_2d::radiation_settling;

TEST(RadiationSettlingTest, ChangesBetweenTwoPasses)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<double> before, after;
        double largest; // NaN: not a number
    };
    const Case cases[] = {
        {"no records", {}, {}, 0.0},
        {"the largest of the changes", {290.0, 300.0, 310.0}, {290.004, 299.98, 310.0}, 0.02},
        {"a record that appears", {290.0}, {290.0, 5.0}, 5.0},
        {"a temperature that is not a number", {290.0, nan}, {290.0, 291.0}, nan},
    };
    for (const Case& c : cases)
    {
        const double largest = settling::largestChange(c.before, c.after);
        if (std::isnan(c.largest))
            EXPECT_TRUE(std::isnan(largest)) << c.what;
        else
            EXPECT_NEAR(largest, c.largest, 1e-9) << c.what;
    }
    EXPECT_EQ(settling::relativeChange(0.0, 0.0), 0.0) << "no radiative flow at all";
    EXPECT_NEAR(settling::relativeChange(100.0, 99.9), 0.001, 1e-12);
    EXPECT_NEAR(settling::relativeChange(-50.0, -51.0), 1.0 / 51.0, 1e-12);
    EXPECT_TRUE(std::isnan(settling::relativeChange(nan, 1.0)));
}

TEST(RadiationSettlingTest, SettledOnlyWhenBothChangesAreSmall)
{
    struct Case
    {
        double temperature, flow;
        bool settled;
    };
    const Case cases[] = {
        {0.0, 0.0, true},
        {0.0099, 0.00099, true},
        {0.01, 0.0, false},
        {0.0, 0.001, false},
        {std::nan(""), 0.0, false},
        {0.0, std::nan(""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settling::settled({c.temperature, c.flow}), c.settled) << c.temperature << " K, " << c.flow;
}

TEST(RadiationSettlingTest, TheWarningNamesTheRemainingChange)
{
    const std::string text = settling::notSettledText({0.25, 0.004}, settling::kMaxPasses);
    EXPECT_NE(text.find("200 passes"), std::string::npos) << text;
    EXPECT_NE(text.find("0.25 K"), std::string::npos) << text;
    EXPECT_NE(text.find("0.4 %"), std::string::npos) << text;
}

} // namespace
