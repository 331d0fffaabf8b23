// The rules of the gas mixture dialogs without a window: the percentages that
// keep adding up to 100 %, the EN 673 temperature entries and the sharing of a
// grid's spare width.

#include "wxTorviISOGasMixture/GasMixtureRules.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

#include <gtest/gtest.h>

#include <vector>

namespace gas_mixture_rules_test
{

using namespace ci::heat_conduction_2d;
using TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg;
namespace rules = TorviKastelworksWidgets::gas_mixture;

// Walks the gases in order: each keeps its share up to what the earlier ones leave, and the last
// takes the rest. With 0.8, 0.4, 0.1 and 0.3 the first keeps 0.8, the second is cut to 0.2, the
// third gets 0 and the last has nothing left.
TEST(GasMixtureRulesTest, FixPercentagesGivesTheLastGasTheRemainder)
{
    struct Case
    {
        const char* what;
        GasMixtureComponents given;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"empty stays empty", {}, {}},
        {"one gas is all of it", {{GasArgon, 0.4}}, {1.0}},
        {"argon typed as 120 %", {{GasArgon, 1.2}, {GasAir, 0.1}}, {1.0, 0.0}},
        {"second gas typed as 70 %", {{GasArgon, 0.5}, {GasAir, 0.7}, {GasKrypton, 0.2}}, {0.5, 0.5, 0.0}},
        {"a value for the last gas is replaced",
         {{GasArgon, 0.5}, {GasAir, 0.3}, {GasXenon, 0.9}},
         {0.5, 0.3, 0.2}},
        {"a gas added at 0 %", {{GasArgon, 1.0}, {GasAir, 0.0}}, {1.0, 0.0}},
        {"the third gas dropped", {{GasArgon, 0.5}, {GasAir, 0.3}}, {0.5, 0.5}},
        {"a sum below 100 % fills the last gas", {{GasArgon, 0.6}, {GasAir, 0.3}}, {0.6, 0.4}},
        {"the first gases already full",
         {{GasArgon, 0.8}, {GasAir, 0.4}, {GasKrypton, 0.1}, {GasXenon, 0.3}},
         {0.8, 0.2, 0.0, 0.0}},
    };
    for (const Case& c : cases)
    {
        // fixPercentages changes its argument in place, so it works on a copy; the given gases are
        // still needed below to show that only the shares move.
        GasMixtureComponents mixture = c.given;
        TorviISOGasMixtureChoiceDlg::fixPercentages(mixture);
        // Stops here on a size mismatch, because the loop indexes the expected shares by the
        // mixture's size.
        ASSERT_EQ(mixture.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < mixture.size(); ++i)
        {
            // A remainder such as 1 - 0.5 - 0.3 is not exactly 0.2 in binary, hence the tolerance.
            EXPECT_NEAR(mixture[i].second, c.expected[i], 1e-12) << c.what << ", gas " << i;
            EXPECT_EQ(mixture[i].first, c.given[i].first) << c.what << ": the gases stay";
        }
    }
}

TEST(GasMixtureRulesTest, TypedPercentagesAreHeldWithinTheWhole)
{
    // Values beyond either end come back as exactly 0 or 100, so plain equality is enough.
    const std::vector<std::pair<double, double>> cases = {{-20.0, 0.0},   {0.0, 0.0},     {37.5, 37.5},
                                                          {100.0, 100.0}, {120.0, 100.0}, {-1e300, 0.0}};
    for (const auto& [typed, held] : cases)
        EXPECT_EQ(rules::heldPercentage(typed), held) << typed;
}

TEST(GasMixtureRulesTest, OnlyTheFourTabulatedTemperaturesHaveAnEntry)
{
    // The match is exact: 1e-9 is not taken for 0 °C. A temperature without an entry gives -1.
    const std::vector<std::pair<double, int>> cases = {{-10.0, 0}, {0.0, 1},   {10.0, 2},   {20.0, 3},
                                                       {12.5, -1}, {1e-9, -1}, {-20.0, -1}, {25.0, -1}};
    for (const auto& [temperature, entry] : cases)
        EXPECT_EQ(rules::en673TemperatureIndex(temperature), entry) << temperature;
}

TEST(GasMixtureRulesTest, SpareWidthIsSharedInProportionAndTruncated)
{
    struct Case
    {
        std::vector<int> widths;
        int spare;
        std::vector<int> expected;
    };
    // Each column gains spare * width / total, rounded down. For 60, 20, 20 and 7 spare pixels
    // that is 4.2, 1.4 and 1.4, so 4, 1 and 1 are added and one pixel stays unused. A spare of
    // zero or less changes nothing, nor do widths that total zero, which give no proportion to
    // share by.
    const std::vector<Case> cases = {
        {{100, 50}, 30, {120, 60}},
        {{10, 10, 10}, 10, {13, 13, 13}}, // 3.33 each, the rest stays unused
        {{60, 20, 20}, 7, {64, 21, 21}},
        {{100, 50}, 0, {100, 50}},
        {{100, 50}, -40, {100, 50}},
        {{}, 30, {}},
        {{0, 0}, 30, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::shareSpareWidth(c.widths, c.spare), c.expected) << "spare " << c.spare;
}

TEST(GasMixtureRulesTest, AMixtureEntryHasNoPropertiesOfItsOwn)
{
    // Under both algorithms a mixture entry, or a number cast to a gas type that is none of the
    // gases, yields an empty optional instead of numbers.
    for (const auto algorithm : {Material::GasMixtureEN673, Material::GasMixtureISO15099})
    {
        EXPECT_FALSE(rules::pureGasProperties(GasMixture, algorithm, 10.0).has_value());
        EXPECT_FALSE(rules::pureGasProperties(static_cast<GasType>(9), algorithm, 10.0).has_value());
        EXPECT_TRUE(rules::pureGasProperties(GasXenon, algorithm, 10.0).has_value());
    }
}

} // namespace gas_mixture_rules_test
