// Monthly and daily means of a curve. The curves are straight lines or
// constants whose window means are summed by hand: a line v = t / 86400
// (one unit a day) averaged over 24 hourly samples from 12 h before day d
// gives d - 1/48; over the 30 daily samples around 1 January with cyclic
// ends it gives (350 + ... + 364 + 0 + ... + 14) / 30 = 182.

#include "wxTorviBoundaryPanel/CurveAverages.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace curve_averages_test
{

using namespace TorviKastelworksWidgets::curve_averages;

constexpr double year = 31536000.0;

// One unit a day over the year, straight between its two keys.
Builder daysLine(int infinity)
{
    Builder curve;
    Builder::key_t a;
    a.in_tangent_type = a.out_tangent_type = Builder::TangentLinear;
    Builder::key_t b = a;
    b.time = year;
    b.value = 365.0;
    curve.addKey(a);
    curve.addKey(b);
    curve.pre_infinity = curve.post_infinity = infinity;
    return curve;
}

Builder constant(double value)
{
    Builder curve;
    Builder::key_t key;
    key.value = value;
    curve.addKey(key);
    return curve;
}

TEST(CurveAveragesTest, MonthlyMeansSitAtTheThirteenMonthBoundaries)
{
    const Builder averaged = monthlyAverage(constant(7.25));
    const double months[] = {0,        2678400,  5097600,  7776000,  10368000, 13046400, 15638400,
                             18316800, 20995200, 23587200, 26265600, 28857600, 31536000};
    ASSERT_EQ(averaged.keys.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i)
    {
        EXPECT_EQ(averaged.keys[i].time, months[i]);
        EXPECT_DOUBLE_EQ(averaged.keys[i].value, 7.25);
        EXPECT_EQ(averaged.keys[i].in_tangent_type, 6);
        EXPECT_EQ(averaged.keys[i].out_weight, 0.2);
    }
    EXPECT_EQ(averaged.pre_infinity, Builder::InfinityConstant);
    EXPECT_EQ(averaged.post_infinity, Builder::InfinityConstant);

    // The first window reaches 15 days back into the previous December.
    EXPECT_NEAR(monthlyAverage(daysLine(Builder::InfinityCycle)).keys[0].value, 182.0, 1e-7);
    EXPECT_NEAR(monthlyAverage(daysLine(Builder::InfinityConstant)).keys[0].value, 105.0 / 30.0, 1e-9);
    // 1 February: days 16 to 45 of the line.
    EXPECT_NEAR(monthlyAverage(daysLine(Builder::InfinityCycle)).keys[1].value, 30.5, 1e-7);
}

TEST(CurveAveragesTest, DailyMeansCoverTheDaysOfTheRange)
{
    const Builder averaged = dailyAverage(daysLine(Builder::InfinityCycle), 0, 365);
    ASSERT_EQ(averaged.keys.size(), 365u);
    EXPECT_EQ(averaged.keys.front().time, 0.0);
    EXPECT_EQ(averaged.keys.back().time, 31449600.0);
    EXPECT_NEAR(averaged.keys[10].value, 10.0 - 1.0 / 48.0, 1e-9);
    EXPECT_EQ(averaged.pre_infinity, Builder::InfinityConstant);

    const Builder later = dailyAverage(daysLine(Builder::InfinityCycle), 400, 402);
    ASSERT_EQ(later.keys.size(), 2u);
    EXPECT_EQ(later.keys[0].time, 400.0 * 86400.0);
    // Day 400 is day 35 of the second year.
    EXPECT_NEAR(later.keys[0].value, 35.0 - 1.0 / 48.0, 1e-7);

    EXPECT_TRUE(dailyAverage(constant(1.0), 10, 10).keys.empty());
    EXPECT_TRUE(dailyAverage(constant(1.0), 12, 10).keys.empty());
}

TEST(CurveAveragesTest, ACurveWithoutKeysAveragesToZero)
{
    for (const Builder& averaged : {monthlyAverage(Builder()), dailyAverage(Builder(), 0, 3)})
    {
        ASSERT_FALSE(averaged.keys.empty());
        for (const Builder::key_t& key : averaged.keys)
            EXPECT_EQ(key.value, 0.0);
    }
}

TEST(CurveAveragesTest, TheDialogOffersMonthlyAndDailyWithItsDays)
{
    const auto descriptors = averageDescriptors();
    ASSERT_EQ(descriptors.size(), 2u);
    const char* names[] = {"__monthly__", "__daily__"};
    for (std::size_t i = 0; i < 2; ++i)
    {
        std::string name;
        std::string bind;
        ASSERT_TRUE(ci::get_param("__descriptor_name__", descriptors[i], name));
        ASSERT_TRUE(ci::get_param("bind", descriptors[i], bind));
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(bind, "average");
    }
    const std::vector<ci::ParameterMap>* days = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", descriptors[1], days));
    ASSERT_EQ(days->size(), 2u);
    int end = 0;
    ASSERT_TRUE(ci::get_param("default", (*days)[1], end));
    EXPECT_EQ(end, 365);
}

} // namespace curve_averages_test
