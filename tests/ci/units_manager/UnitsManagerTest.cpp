#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

ci::UnitsManager managerFor(const wchar_t* set)
{
    ci::UnitsManager units;
    units.setCurrentUnitsSet(set);
    return units;
}

TEST(UnitsManagerTest, FreshManagerGivesSiDisplayValuesWithKeysAsLabels)
{
    const ci::UnitsManager units;
    EXPECT_EQ(units.getCurrentUnitsSet(), L"");
    EXPECT_DOUBLE_EQ(units.get(0.05, L"cm"), 5.0);
    EXPECT_EQ(units.getCurrentUnit(L"cm"), L"cm");
    EXPECT_DOUBLE_EQ(units.get(21.5, L"°C"), 21.5);
    EXPECT_EQ(units.getCurrentUnit(L"°C"), L"°C");
}

// Expected values are the physical conversions (ASHRAE Fundamentals, SI
// conversion tables), not the code's own factors.
struct ConversionCase
{
    const wchar_t* set;
    const wchar_t* unit;
    double stored;
    double shown;
    const wchar_t* label;
    double tolerance;
};

class UnitsManagerConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(UnitsManagerConversionTest, ConvertsAndLabels)
{
    const ConversionCase& c = GetParam();
    const ci::UnitsManager units = managerFor(c.set);
    EXPECT_NEAR(units.get(c.stored, c.unit), c.shown, c.tolerance);
    EXPECT_EQ(units.getCurrentUnit(c.unit), c.label);
    EXPECT_NEAR(units.getInverse(c.shown, c.unit), c.stored, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Sets, UnitsManagerConversionTest,
                         ::testing::Values(
                             // 20 °C is 68 °F; 0 °C is 32 °F; a 10 K difference is never converted here.
                             ConversionCase{L"US", L"°C", 20.0, 68.0, L"°F", 1e-12},
                             ConversionCase{L"US2", L"°C", 0.0, 32.0, L"°F", 1e-12},
                             ConversionCase{L"SI", L"°C", 20.0, 20.0, L"°C", 0.0},
                             // 0.1 m = 10 cm = 3.937 in.
                             ConversionCase{L"US", L"cm", 0.1, 3.937008, L"in.", 1e-6},
                             ConversionCase{L"US", L"mm", 0.0254, 1.0, L"in.", 1e-6},
                             ConversionCase{L"US", L"m", 0.3048, 1.0, L"ft", 1e-5},
                             ConversionCase{L"SI", L"mm", 0.0254, 25.4, L"mm", 1e-12},
                             ConversionCase{L"SI", L"%", 0.35, 35.0, L"%", 1e-12},
                             // 1 W/(m²K) = 0.17611 Btu/(h ft² °F); 1 W/m² = 0.3170 Btu/(h ft²).
                             ConversionCase{L"US", L"W/m²K", 1.0, 0.17611, L"Btu/(h*ft²*°F)", 1e-5},
                             ConversionCase{L"US", L"W/m²", 100.0, 31.70, L"Btu/(h*ft²)", 1e-2},
                             // 1 Btu/(h ft) = 0.96152 W/m.
                             ConversionCase{L"US", L"W/m", 0.96152, 1.0, L"Btu/(h*ft)", 1e-4},
                             ConversionCase{L"US2", L"W/m", 1.0, 1.04002, L"Btu/(h*ft)", 1e-4},
                             // 1 Btu/(h °F) = 0.29307 W / (5/9 K) = 0.527528 W/K, in both US sets.
                             ConversionCase{L"US", L"W/K", 0.527528, 1.0, L"Btu/(h*°F)", 1e-5},
                             ConversionCase{L"US2", L"W/K", 12.5, 23.6954, L"Btu/(h*°F)", 1e-4},
                             ConversionCase{L"SI", L"W/K", 12.5, 12.5, L"W/K", 0.0},
                             // 1 W/(m K) = 0.5778 Btu ft/(h ft² °F) = 6.933 Btu in/(h ft² °F).
                             ConversionCase{L"US", L"W/mK", 1.0, 0.57779, L"Btu*ft/\n(h*ft²*°F)", 1e-5},
                             ConversionCase{L"US2", L"W/mK", 1.0, 6.93347, L"Btu*in/\n(h*ft²*°F)", 1e-5},
                             // 1000 kg/m³ = 62.428 lb/ft³.
                             ConversionCase{L"US", L"kg/m³", 1000.0, 62.428, L"lb/ft³", 1e-3},
                             // Watts are shown as kW in every set.
                             ConversionCase{L"SI", L"kW", 1500.0, 1.5, L"kW", 1e-12},
                             ConversionCase{L"US", L"kW", 1500.0, 1.5, L"kW", 1e-12},
                             ConversionCase{L"US2", L"kW", 1500.0, 1.5, L"kW", 1e-12},
                             // The US sets have no mm²: the SI step alone applies and the key is the label.
                             ConversionCase{L"US", L"mm²", 1.0, 1000000.0, L"mm²", 1e-6},
                             // A unit nobody knows passes unchanged.
                             ConversionCase{L"US", L"lux", 7.0, 7.0, L"lux", 0.0}));

TEST(UnitsManagerTest, InverseUndoesEveryTableEntryInEverySet)
{
    std::vector<std::wstring> sets;
    ci::UnitsManager::getUnitSetNames(sets);
    ASSERT_EQ(sets.size(), 3u);
    std::vector<std::wstring> allUnits;
    for (const auto& set : ci::UnitsManager::getConversionMapPairs())
        for (const auto& entry : set.second.first)
            allUnits.push_back(entry.first);
    for (const auto& set : sets)
    {
        const ci::UnitsManager units = managerFor(set.c_str());
        for (const auto& unit : allUnits)
        {
            for (const double value : {-12.5, 0.0, 0.037, 293.15})
            {
                SCOPED_TRACE(testing::Message() << std::string(set.begin(), set.end()) << " value " << value);
                EXPECT_NEAR(units.getInverse(units.get(value, unit), unit), value,
                            1e-12 * (1.0 + std::abs(value)));
            }
        }
    }
}

TEST(UnitsManagerTest, FloatConversionUsesSinglePrecisionFactors)
{
    const ci::UnitsManager units = managerFor(L"US");
    EXPECT_FLOAT_EQ(units.get(20.0f, L"°C"), 68.0f);
    EXPECT_FLOAT_EQ(units.getInverse(3.937008f, L"cm"), 0.1f);
}

// Integral values are converted in double and rounded once: a factor below 1
// must neither truncate to 0 nor divide by zero.
TEST(UnitsManagerTest, IntegralInverseRoundsOnceAtTheEnd)
{
    const ci::UnitsManager si = managerFor(L"SI");
    EXPECT_EQ(si.getInverse(2L, L"kW"), 2000L);
    EXPECT_EQ(si.getInverse(250L, L"cm"), 3L); // 2.5 m rounds away from zero
    const ci::UnitsManager us = managerFor(L"US");
    EXPECT_EQ(us.getInverse(3L, L"kW"), 3000L);
    EXPECT_EQ(us.getInverse(3937L, L"mm"), 100L); // 3937 in. = 99.99999 m
    EXPECT_EQ(us.getInverse(212L, L"°C"), 100L);
    EXPECT_EQ(us.getInverse(-40L, L"°C"), -40L);
    EXPECT_EQ(us.getInverse(17L, L"lux"), 17L);
}

TEST(UnitsManagerTest, UnknownSetIsKeptButConvertsLikeAFreshManager)
{
    const ci::UnitsManager fresh;
    const ci::UnitsManager units = managerFor(L"Imperial");
    EXPECT_EQ(units.getCurrentUnitsSet(), L"Imperial");
    for (const wchar_t* unit : {L"cm", L"°C", L"W/mK", L"kW", L"mm²"})
    {
        EXPECT_DOUBLE_EQ(units.get(0.42, unit), fresh.get(0.42, unit));
        EXPECT_EQ(units.getCurrentUnit(unit), unit);
    }
    EXPECT_DOUBLE_EQ(units.getConversionFactor(L"cm", L"Imperial"), 1.0);
    EXPECT_DOUBLE_EQ(units.getConversionOffset(L"°C", L"Imperial"), 0.0);
}

TEST(UnitsManagerTest, SwitchingSetsReplacesTheTables)
{
    ci::UnitsManager units;
    units.setCurrentUnitsSet(L"US");
    EXPECT_DOUBLE_EQ(units.getConversionOffset(L"°C"), 32.0);
    units.setCurrentUnitsSet(L"SI");
    EXPECT_DOUBLE_EQ(units.getConversionOffset(L"°C"), 0.0);
    EXPECT_DOUBLE_EQ(units.getConversionFactor(L"cm"), 100.0);
    EXPECT_DOUBLE_EQ(units.getConversionFactor(L"W/mK"), 1.0);
}

TEST(UnitsManagerTest, SetNamesAreAppendedInTableOrder)
{
    std::vector<std::wstring> names{L"custom"};
    ci::UnitsManager::getUnitSetNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"custom", L"SI", L"US", L"US2"}));
}

struct TimeCase
{
    double time;
    double scale;
    const wchar_t* text;
};

class UnitsManagerFormatTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(UnitsManagerFormatTimeTest, FormatsWithTheUnitOfTheScale)
{
    const TimeCase& c = GetParam();
    std::wstring text = L"previous";
    ci::UnitsManager::formatTime(c.time, text, c.scale, L"%.2f");
    EXPECT_EQ(text, c.text);
}

constexpr double kDay = 86400.0;

INSTANTIATE_TEST_SUITE_P(
    Scales, UnitsManagerFormatTimeTest,
    ::testing::Values(TimeCase{90000.0, 0.0, L"25.00 h"}, TimeCase{30.0 * kDay, 0.0, L"30.00 d"},
                      TimeCase{7200.0, 0.0, L"120.00 m"}, TimeCase{100.0, 0.0, L"100.00 s"},
                      TimeCase{240.0, 0.0, L"240.00 s"}, TimeCase{241.0, 0.0, L"4.02 m"},
                      // Boundaries are exclusive: a scale of exactly 4 days still gives hours.
                      TimeCase{345600.0, 345600.0, L"96.00 h"}, TimeCase{3600.0, 345601.0, L"0.04 d"},
                      TimeCase{0.0, 20000000.0, L"January"}, TimeCase{-5.0 * kDay, 20000000.0, L"January"},
                      TimeCase{-400.0 * kDay, 20000000.0, L"January"},
                      TimeCase{59.0 * kDay, 20000000.0, L"March"},
                      TimeCase{58.9 * kDay, 20000000.0, L"February"},
                      TimeCase{365.0 * kDay + 59.0 * kDay, 20000000.0, L"March"},
                      TimeCase{334.0 * kDay, 20000000.0, L"December"},
                      TimeCase{364.99 * kDay, 20000000.0, L"December"},
                      TimeCase{200.0 * kDay, 0.0, L"July"}));

} // namespace
