// Periodic results: the displayed parameter map, its descriptors and the
// archive form. Expected display values are hand computations of the unit
// conversions (hours over a 24-hour period with 2π rounded to single
// precision, kJ instead of J) and of the complex form m·cos(a) + i·m·sin(a).

#include "heat_conduction_2d/DynamicLagResults.h"

#include "algorithm_validator/TestArchive.h"
#include "parameter/Descriptors.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dynamic_lag_results_test
{
namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::DynamicLagResults;
using ci::heat_conduction_2d::DynamicLagSubResults;

constexpr double pi = 3.141592653589793;

double number(const ParameterMap& map, const char* key)
{
    return boost::any_cast<double>(map.at(key));
}

DynamicLagSubResults subResult(double modulus, double argument)
{
    DynamicLagSubResults z;
    z.z_modulus = modulus;
    z.z_argument = argument;
    return z;
}

TEST(DynamicLagResultsTest, DefaultRecord)
{
    const DynamicLagResults r;
    EXPECT_EQ(r.dynamic_u_modulus, 0.0);
    EXPECT_EQ(r.k_2, 0.0);
    EXPECT_EQ(r.period_length, 0.0);
    EXPECT_EQ(r.internal_color, ci::math::vec4<float>(1, 0, 0, 1));
    EXPECT_EQ(r.external_color, ci::math::vec4<float>(0, 0, 1, 1));
    EXPECT_TRUE(r.sub_results.empty());

    // Without sub-results the values taken from Z11 are 0.
    ParameterMap map;
    r.toParameterMap(map);
    EXPECT_EQ(number(map, "lag"), 0.0);
    EXPECT_EQ(number(map, "attenuation"), 0.0);
    EXPECT_TRUE(boost::any_cast<const ParameterMap&>(map.at("advanced")).empty());
    EXPECT_EQ(boost::any_cast<ci::math::vec4<float>>(map.at("internal_color")), r.internal_color);
    EXPECT_EQ(boost::any_cast<ci::math::vec4<float>>(map.at("external_color")), r.external_color);
}

TEST(DynamicLagResultsTest, DisplayedValues)
{
    DynamicLagResults r;
    r.dynamic_u_modulus = 0.123;
    r.dynamic_u_time_shift = 36000.0;
    r.dynamic_u_attenuation = 0.42;
    r.y_11_modulus = 3.5;
    r.y_11_argument = 6.2831854820251465 / 2.0;
    r.y_22_modulus = 4.5;
    r.y_22_argument = -6.2831854820251465 / 8.0;
    r.k_1 = 150000.0;
    r.k_2 = 42500.0;
    r.period_length = 86400.0;
    r.sub_results = {subResult(2.0, pi / 2.0), subResult(1.0, 0.0), subResult(2.0, -pi / 2.0),
                     subResult(1.5206906325745548, std::atan2(1.5, 0.25))};

    ParameterMap map{{"keep", std::string("me")}, {"advanced", 1.0}};
    r.toParameterMap(map);
    // (π/2) / 6.2831854820251465 · 24 lies slightly below 6.
    EXPECT_NEAR(number(map, "lag"), 5.999999833, 1e-9);
    EXPECT_LT(number(map, "lag"), 6.0);
    EXPECT_EQ(number(map, "attenuation"), 0.5);
    EXPECT_EQ(number(map, "dynamic_u_modulus"), 0.123);
    EXPECT_EQ(number(map, "dynamic_u_time_shift"), 10.0);
    EXPECT_EQ(number(map, "u_attenuation"), 0.42);
    EXPECT_EQ(number(map, "y_11_mod"), 3.5);
    EXPECT_EQ(number(map, "y_11_arg"), 12.0);
    EXPECT_EQ(number(map, "y_22_mod"), 4.5);
    EXPECT_EQ(number(map, "y_22_arg"), -3.0);
    EXPECT_EQ(number(map, "k_1"), 150.0);
    EXPECT_EQ(number(map, "k_2"), 42.5);
    EXPECT_EQ(boost::any_cast<std::string>(map.at("keep")), "me") << "other keys stay";

    const ParameterMap& advanced = boost::any_cast<const ParameterMap&>(map.at("advanced"));
    EXPECT_EQ(advanced.size(), 12u);
    EXPECT_EQ(boost::any_cast<std::string>(advanced.at("z_11")), "0.000 + i2.000");
    EXPECT_EQ(boost::any_cast<std::string>(advanced.at("z_12")), "1.000 + i0.000");
    EXPECT_EQ(boost::any_cast<std::string>(advanced.at("z_21")), "0.000 - i2.000");
    EXPECT_EQ(boost::any_cast<std::string>(advanced.at("z_22")), "0.250 + i1.500");
    EXPECT_EQ(number(advanced, "z_21_mod"), 2.0);
    EXPECT_NEAR(number(advanced, "z_21_arg"), -5.999999833, 1e-9);
    EXPECT_EQ(number(advanced, "z_12_arg"), 0.0);
}

TEST(DynamicLagResultsTest, AttenuationAvoidsDividingByZero)
{
    struct Case
    {
        double modulus;
        double attenuation;
    };
    for (const Case c : {Case{2.0, 0.5}, Case{-4.0, -0.25}, Case{1e-17, 0.0}, Case{0.0, 0.0},
                         Case{2.220446049250313e-16, 0.0}})
    {
        SCOPED_TRACE(c.modulus);
        DynamicLagResults r;
        r.sub_results = {subResult(c.modulus, 0.0)};
        ParameterMap map;
        r.toParameterMap(map);
        EXPECT_EQ(number(map, "attenuation"), c.attenuation);
    }
}

TEST(DynamicLagResultsTest, AdvancedValuesNeedFourSubResults)
{
    for (std::size_t count = 0; count <= 5; ++count)
    {
        SCOPED_TRACE(count);
        DynamicLagResults r;
        r.sub_results.assign(count, subResult(1.0, 0.5));
        ParameterMap map;
        r.toParameterMap(map);
        EXPECT_EQ(boost::any_cast<const ParameterMap&>(map.at("advanced")).size(), count >= 4 ? 12u : 0u);
    }
}

std::string narrow(const ParameterMap& d, const char* key)
{
    return ci::descriptorText(d, key);
}

TEST(DynamicLagResultsTest, Descriptors)
{
    const ci::DescriptorList& descriptors = DynamicLagResults::getParameterDescriptors();
    EXPECT_EQ(&DynamicLagResults::getParameterDescriptors(), &descriptors) << "built once";
    struct Row
    {
        const char* bind;
        const char* tag;
        const wchar_t* unit; // null: none
    };
    const Row rows[] = {
        {"dynamic_u_modulus", "d_u_m", L"W/m\u00b2K"},
        {"dynamic_u_time_shift", "d_u_t", L"h"},
        {"u_attenuation", "u_a", nullptr},
        {"y_11_mod", "y_11_m", L"W/m\u00b2K"},
        {"y_11_arg", "y_11_a", L"h"},
        {"y_22_mod", "y_22_m", L"W/m\u00b2K"},
        {"y_22_arg", "y_22_a", L"h"},
        {"k_1", "k_1", L"kJ/m\u00b2K"},
        {"k_2", "k_2", L"kJ/m\u00b2K"},
    };
    ASSERT_EQ(descriptors.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i)
    {
        const ParameterMap& d = descriptors[i];
        SCOPED_TRACE(rows[i].bind);
        EXPECT_EQ(narrow(d, "bind"), rows[i].bind);
        EXPECT_EQ(narrow(d, "__tag__"), rows[i].tag);
        EXPECT_EQ(narrow(d, "type"), "double");
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("format")), L"%.4f");
        EXPECT_EQ(boost::any_cast<double>(d.at("default")), 0.0);
        EXPECT_TRUE(boost::any_cast<bool>(d.at("read_only")));
        if (rows[i].unit)
            EXPECT_EQ(boost::any_cast<std::wstring>(d.at("unit")), rows[i].unit);
        else
            EXPECT_EQ(d.count("unit"), 0u);
    }
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[0].at("name")),
              L"Periodic thermal transmittance, |Y12|");
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[7].at("name")),
              L"Internal areal heat capacity, \u03ba1");

    const ParameterMap& advanced = descriptors[9];
    EXPECT_EQ(narrow(advanced, "bind"), "advanced");
    EXPECT_EQ(narrow(advanced, "__tag__"), "adv");
    EXPECT_EQ(narrow(advanced, "type"), "parameter_map");
    EXPECT_EQ(narrow(advanced, "__descriptor_name__"), "__advanced__");
    EXPECT_EQ(narrow(advanced, "control_type"), "just_button");
    EXPECT_EQ(narrow(advanced, "parameter_map_style"), "popup");
    EXPECT_EQ(advanced.count("read_only"), 0u);

    const auto& sub = boost::any_cast<const ci::DescriptorList&>(advanced.at("parameter_map"));
    struct SubRow
    {
        const char* bind;
        const char* tag; // empty for separators
        const char* type;
        const wchar_t* name;
    };
    const SubRow subRows[] = {
        {"z_11", "z_11", "string", L"Z11"},
        {"z_11_mod", "z_11_m", "double", L"|Z11|"},
        {"z_11_arg", "z_11_a", "double", L"arg(Z11)"},
        {"sep_0", "", "separator", nullptr},
        {"z_12", "z_12", "string", L"Z12"},
        {"z_12_mod", "z_12_m", "double", L"|Z12|"},
        {"z_12_arg", "z_12_a", "double", L"arg(Z12)"},
        {"sep_1", "", "separator", nullptr},
        {"z_21", "z_21", "string", L"Z21"},
        {"z_21_mod", "z_21_m", "double", L"|Z21|"},
        {"z_21_arg", "z_21_arg", "double", L"arg(Z21)"},
        {"sep_2", "", "separator", nullptr},
        {"z_22", "z_22", "string", L"Z22"},
        {"z_22_mod", "z_22_m", "double", L"|Z22|"},
        {"z_22_arg", "z_22_a", "double", L"arg(Z22)"},
    };
    ASSERT_EQ(sub.size(), 15u);
    for (std::size_t i = 0; i < sub.size(); ++i)
    {
        const ParameterMap& d = sub[i];
        const SubRow& row = subRows[i];
        SCOPED_TRACE(row.bind);
        EXPECT_EQ(narrow(d, "bind"), row.bind);
        EXPECT_EQ(narrow(d, "type"), row.type);
        if (std::string(row.type) == "separator")
        {
            EXPECT_EQ(d.size(), 3u) << "bind, type and span only";
            EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(d.at("span")), ci::math::vec2<int>(1, 3));
            continue;
        }
        EXPECT_EQ(narrow(d, "__tag__"), row.tag);
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), row.name);
        EXPECT_TRUE(boost::any_cast<bool>(d.at("read_only")));
        if (std::string(row.type) == "string")
        {
            EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(d.at("size")), ci::math::vec2<int>(150, -1));
            EXPECT_EQ(boost::any_cast<std::wstring>(d.at("default")), L"");
        }
        else
        {
            const std::wstring unit =
                std::string(row.bind).find("_mod") != std::string::npos ? L"W/m\u00b2K" : L"h";
            EXPECT_EQ(boost::any_cast<std::wstring>(d.at("unit")), unit);
        }
    }
}

TEST(DynamicLagResultsTest, ArchiveKeepsEveryStoredValue)
{
    DynamicLagResults r;
    r.dynamic_u_modulus = 0.1;
    r.dynamic_u_time_shift = 39600.0;
    r.dynamic_u_attenuation = 0.2;
    r.y_11_modulus = 3.0;
    r.y_11_argument = 0.7;
    r.y_22_modulus = 5.0;
    r.y_22_argument = -0.3;
    r.k_1 = 60000.0;
    r.k_2 = 80000.0;
    r.period_length = 86400.0;
    r.internal_color = {0, 1, 0, 1};
    for (int i = 0; i < 3; ++i)
    {
        DynamicLagSubResults z = subResult(1.0 + i, 0.1 * i);
        z.in_t_max = 21.0 + i;
        z.ex_qr_min_time = 3600.0 * i;
        z.in_t_samples.assign(static_cast<std::size_t>(i + 2), 20.0);
        z.ex_t_samples.assign(static_cast<std::size_t>(i), -5.0);
        z.in_qr_samples = {1.0};
        r.sub_results.push_back(z);
    }

    const std::string bytes = ci::test::saveToBytes(r, boost::archive::no_header);
    DynamicLagResults loaded;
    ci::test::loadFromBytes(bytes, loaded, boost::archive::no_header);
    EXPECT_EQ(loaded.y_22_argument, -0.3);
    EXPECT_EQ(loaded.period_length, 86400.0);
    EXPECT_EQ(loaded.k_2, 80000.0);
    EXPECT_EQ(loaded.internal_color, ci::math::vec4<float>(1, 0, 0, 1)) << "colours are not stored";
    ASSERT_EQ(loaded.sub_results.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.sub_results[i].z_modulus, r.sub_results[i].z_modulus);
        EXPECT_EQ(loaded.sub_results[i].in_t_max, r.sub_results[i].in_t_max);
        EXPECT_EQ(loaded.sub_results[i].ex_qr_min_time, r.sub_results[i].ex_qr_min_time);
        EXPECT_EQ(loaded.sub_results[i].in_t_samples, r.sub_results[i].in_t_samples);
        EXPECT_EQ(loaded.sub_results[i].ex_t_samples, r.sub_results[i].ex_t_samples);
        EXPECT_EQ(loaded.sub_results[i].in_qr_samples, r.sub_results[i].in_qr_samples);
    }

    // Stored versions 0 and 1 have the same body: the record's class version
    // follows its tracking byte at the start of the archive. Each loads like
    // the current one, through the checked archive as well, with the
    // constructor's colours (the saved record's were changed).
    ASSERT_EQ(bytes[1], '\2');
    for (const char version : {'\0', '\1', '\2'})
    {
        SCOPED_TRACE(static_cast<int>(version));
        std::string older = bytes;
        older[1] = version;
        for (const bool checked : {false, true})
        {
            SCOPED_TRACE(checked ? "checked archive" : "plain archive");
            DynamicLagResults fromOlder;
            if (checked)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(older, fromOlder,
                                                                                  boost::archive::no_header);
            else
                ci::test::loadFromBytes(older, fromOlder, boost::archive::no_header);
            EXPECT_EQ(ci::test::saveToBytes(fromOlder, boost::archive::no_header), bytes)
                << "every stored value back, number for number";
            EXPECT_EQ(fromOlder.internal_color, ci::math::vec4<float>(1, 0, 0, 1));
            EXPECT_EQ(fromOlder.external_color, ci::math::vec4<float>(0, 0, 1, 1));
        }
    }
}

} // namespace
} // namespace dynamic_lag_results_test
