// Periodic results returned by scripts as dictionaries become result objects:
// every numeric type is read, anything else is left out, nothing throws.

#include "heat_conduction_2d/algorithm_validator/DynamicLagResultsFromMap.h"

#include "math/vec4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dynamic_lag_from_map_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::DynamicLagResults;
using ci::heat_conduction_2d::DynamicLagSubResults;
using ci::heat_conduction_2d::makeDynamicLagResults;
using Samples = std::vector<boost::any>;

TEST(DynamicLagResultsFromMapTest, AnEmptyMapGivesDefaultsWithFourSubResults)
{
    const auto results = makeDynamicLagResults(ParameterMap());
    ASSERT_TRUE(results);
    const DynamicLagResults defaults;
    EXPECT_EQ(results->dynamic_u_modulus, 0.0);
    EXPECT_EQ(results->period_length, 0.0);
    EXPECT_EQ(results->internal_color, defaults.internal_color);
    EXPECT_EQ(results->external_color, defaults.external_color);
    ASSERT_EQ(results->sub_results.size(), 4u);
    for (const DynamicLagSubResults& sub : results->sub_results)
    {
        EXPECT_EQ(sub.z_modulus, 0.0);
        EXPECT_TRUE(sub.in_t_samples.empty());
    }
}

TEST(DynamicLagResultsFromMapTest, EveryKeyReachesItsField)
{
    const ci::math::vec4<float> inside(0.5f, 0.25f, 0.0f, 1.0f), outside(0.0f, 0.5f, 1.0f, 0.5f);
    ParameterMap map{
        {"dynamic_u_modulus", 0.1},   {"dynamic_u_time_shift", 2.0}, {"u_attenuation", 2},
        {"y_11_mod", 4.0},            {"y_11_arg", 5.0},             {"y_22_mod", 6.0},
        {"y_22_arg", 7.0},            {"k_1", 8.0},                  {"k_2", 9.0},
        {"period_length", 86400.0},   {"internal_color", inside},    {"external_color", outside},
    };
    const char* prefixes[] = {"z_11_", "z_12_", "z_21_", "z_22_"};
    const char* suffixes[] = {"mod",      "arg",           "in_t_max",  "in_t_max_time", "in_qr_max",
                              "in_qr_max_time", "ex_t_max", "ex_t_max_time", "ex_qr_min", "ex_qr_min_time"};
    for (int k = 0; k < 4; ++k)
        for (int f = 0; f < 10; ++f)
            map[std::string(prefixes[k]) + suffixes[f]] = 100.0 * (k + 1) + f;

    const auto results = makeDynamicLagResults(map);
    EXPECT_DOUBLE_EQ(results->dynamic_u_modulus, 0.1);
    EXPECT_DOUBLE_EQ(results->dynamic_u_time_shift, 2.0);
    EXPECT_DOUBLE_EQ(results->dynamic_u_attenuation, 2.0);
    EXPECT_DOUBLE_EQ(results->y_11_modulus, 4.0);
    EXPECT_DOUBLE_EQ(results->y_11_argument, 5.0);
    EXPECT_DOUBLE_EQ(results->y_22_modulus, 6.0);
    EXPECT_DOUBLE_EQ(results->y_22_argument, 7.0);
    EXPECT_DOUBLE_EQ(results->k_1, 8.0);
    EXPECT_DOUBLE_EQ(results->k_2, 9.0);
    EXPECT_DOUBLE_EQ(results->period_length, 86400.0);
    EXPECT_EQ(results->internal_color, inside);
    EXPECT_EQ(results->external_color, outside);
    ASSERT_EQ(results->sub_results.size(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(prefixes[k]);
        const DynamicLagSubResults& sub = results->sub_results[k];
        const double base = 100.0 * (k + 1);
        const double fields[] = {sub.z_modulus, sub.z_argument,    sub.in_t_max,  sub.in_t_max_time,
                                 sub.in_qr_max, sub.in_qr_max_time, sub.ex_t_max, sub.ex_t_max_time,
                                 sub.ex_qr_min, sub.ex_qr_min_time};
        for (int f = 0; f < 10; ++f)
            EXPECT_DOUBLE_EQ(fields[f], base + f) << suffixes[f];
    }
}

TEST(DynamicLagResultsFromMapTest, SampleListsAreCopiedOnlyAsAFullSet)
{
    ParameterMap map{{"u_attenuation", 2}, {"z_12_mod", 3.0}};
    map["z_11_in_t_samples"] = Samples{1.0, 2.0};
    map["z_11_ex_t_samples"] = Samples{3.0, 4.0};
    map["z_11_in_qr_samples"] = Samples{5.0, 6.0};
    map["z_21_in_t_samples"] = Samples{1.0};
    map["z_21_ex_t_samples"] = Samples{2.0};
    map["z_21_in_qr_samples"] = Samples{3.0};
    map["z_21_ex_qr_samples"] = Samples{4.0, 5.0, 6.0};

    const auto results = makeDynamicLagResults(map);
    EXPECT_DOUBLE_EQ(results->dynamic_u_attenuation, 2.0);
    EXPECT_DOUBLE_EQ(results->sub_results[1].z_modulus, 3.0);
    const DynamicLagSubResults& z11 = results->sub_results[0];
    EXPECT_TRUE(z11.in_t_samples.empty()) << "without its fourth list, no list of the prefix is filled";
    EXPECT_TRUE(z11.ex_t_samples.empty());
    EXPECT_TRUE(z11.in_qr_samples.empty());
    EXPECT_TRUE(z11.ex_qr_samples.empty());
    const DynamicLagSubResults& z21 = results->sub_results[2];
    EXPECT_EQ(z21.in_t_samples, std::vector<double>{1.0});
    EXPECT_EQ(z21.ex_t_samples, std::vector<double>{2.0});
    EXPECT_EQ(z21.in_qr_samples, std::vector<double>{3.0});
    EXPECT_EQ(z21.ex_qr_samples, (std::vector<double>{4.0, 5.0, 6.0}));
}

TEST(DynamicLagResultsFromMapTest, NumbersOfAnyTypeAreReadAndOtherValuesLeftOut)
{
    ParameterMap map{
        {"k_1", 7},                            // int
        {"k_2", 9.5f},                         // float
        {"y_11_mod", 12L},                     // long
        {"y_11_arg", 13LL},                    // long long
        {"y_22_mod", 14ULL},                   // unsigned long long
        {"y_22_arg", static_cast<short>(-3)},  // short
        {"period_length", std::string("24")},  // text: no number
        {"dynamic_u_modulus", boost::any()},   // empty
        {"internal_color", 1.0},               // not a colour
    };
    map["z_22_in_t_samples"] = Samples{1, 2.5f, std::string("x"), 4LL, boost::any(), 5u, static_cast<signed char>(-6)};
    map["z_22_ex_t_samples"] = Samples{};
    map["z_22_in_qr_samples"] = Samples{std::wstring(L"n/a")};
    map["z_22_ex_qr_samples"] = Samples{static_cast<unsigned char>(200), 7.25};
    map["z_21_mod"] = Samples{1.0}; // a list where a number belongs

    boost::shared_ptr<DynamicLagResults> results;
    ASSERT_NO_THROW(results = makeDynamicLagResults(map));
    EXPECT_DOUBLE_EQ(results->k_1, 7.0);
    EXPECT_DOUBLE_EQ(results->k_2, 9.5);
    EXPECT_DOUBLE_EQ(results->y_11_modulus, 12.0);
    EXPECT_DOUBLE_EQ(results->y_11_argument, 13.0);
    EXPECT_DOUBLE_EQ(results->y_22_modulus, 14.0);
    EXPECT_DOUBLE_EQ(results->y_22_argument, -3.0);
    EXPECT_DOUBLE_EQ(results->period_length, 0.0) << "a text leaves the default";
    EXPECT_DOUBLE_EQ(results->dynamic_u_modulus, 0.0);
    EXPECT_EQ(results->internal_color, DynamicLagResults().internal_color);
    EXPECT_DOUBLE_EQ(results->sub_results[2].z_modulus, 0.0);

    const DynamicLagSubResults& z22 = results->sub_results[3];
    EXPECT_EQ(z22.in_t_samples, (std::vector<double>{1.0, 2.5, 4.0, 5.0, -6.0}));
    EXPECT_TRUE(z22.ex_t_samples.empty());
    EXPECT_TRUE(z22.in_qr_samples.empty());
    EXPECT_EQ(z22.ex_qr_samples, (std::vector<double>{200.0, 7.25}));
}

} // namespace dynamic_lag_from_map_test
