#include "BoundaryTestSupport.h"

#include "heat_conduction_2d/Boundary.h"

#include "math/vec4.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using ci::test::subMap;
using ci::test::valueOf;

std::optional<double> upgradedResistanceIn(const ParameterMap& map, const char* variant)
{
    const ParameterMap& sub = subMap(map, variant);
    if (!sub.count("surface_resistance"))
        return std::nullopt;
    return valueOf<double>(sub, "surface_resistance");
}

TEST(BoundaryUpgradeTest, SurfaceResistancesAndGroups)
{
    struct Case
    {
        const char* what;
        ParameterMap flat;
        std::optional<double> flows;
        double condensation;
        std::wstring group;
    };
    const Case cases[] = {
        {"both resistances",
         {{"surface_resistance", 0.13}, {"surface_resistance_cond", 0.25}, {"group", 3}},
         0.13,
         0.25,
         L"3"},
        {"no condensation resistance", {{"surface_resistance", 0.13}}, 0.13, 0.13, L"0"},
        {"integer condensation resistance",
         {{"surface_resistance", 0.13}, {"surface_resistance_cond", 1}},
         0.13,
         1.0,
         L"0"},
        {"neither resistance", {{"group", std::wstring(L"A")}}, std::nullopt, 0.0, L"0"},
        {"group as double", {{"group", 7.0}}, std::nullopt, 0.0, L"7"},
        {"negative group", {{"group", -2}}, std::nullopt, 0.0, L"-2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParameterMap map = c.flat;
        Boundary::adaptPre_2_0_6(map);
        EXPECT_EQ(upgradedResistanceIn(map, "flows"), c.flows);
        EXPECT_EQ(upgradedResistanceIn(map, "dew"), c.condensation);
        EXPECT_EQ(upgradedResistanceIn(map, "mold"), c.condensation);
        EXPECT_EQ(valueOf<std::wstring>(map, "group"), c.group);
        EXPECT_EQ(subMap(map, "flows").count("base"), 0u);
        EXPECT_EQ(valueOf<std::string>(subMap(map, "dew"), "base"), "flows");
        EXPECT_EQ(valueOf<double>(subMap(map, "dew"), "phi_sat"), 1.0);
        EXPECT_EQ(valueOf<std::string>(subMap(map, "mold"), "base"), "dew");
    }
}

TEST(BoundaryUpgradeTest, KeysMoveIntoTheVariants)
{
    ParameterMap map{{"id", 5},
                     {"name", std::wstring(L"Wall")},
                     {"type", std::string("fixed_temperature")},
                     {"color", ci::math::vec4<float>(0.1f, 0.2f, 0.3f, 1.0f)},
                     {"group", 2},
                     {"air_temperature", 18.0},
                     {"humidity", 0.5},
                     {"surface_resistance", 0.13},
                     {"surface_resistance_cond", 0.25},
                     {"air_temperature_climatic_city", 4}};
    Boundary::adaptPre_2_0_6(map);

    EXPECT_EQ(map.count("air_temperature"), 0u);
    EXPECT_EQ(map.count("humidity"), 0u);
    EXPECT_EQ(map.count("surface_resistance"), 0u);
    EXPECT_EQ(valueOf<double>(map, "surface_resistance_cond"), 0.25);
    EXPECT_EQ(valueOf<int>(map, "air_temperature_climatic_city"), 4);
    EXPECT_EQ(valueOf<int>(map, "id"), 5);
    EXPECT_EQ(valueOf<std::wstring>(map, "name"), L"Wall");
    EXPECT_EQ(valueOf<std::string>(map, "type"), "fixed_temperature");
    EXPECT_EQ(valueOf<ci::math::vec4<float>>(map, "color").z, 0.3f);
    EXPECT_EQ(valueOf<std::wstring>(map, "group"), L"2");

    for (const char* variant : {"flows", "dew", "mold"})
    {
        SCOPED_TRACE(variant);
        const ParameterMap& sub = subMap(map, variant);
        for (const char* invariant : {"id", "name", "type", "color", "group"})
            EXPECT_EQ(sub.count(invariant), 0u) << invariant;
        EXPECT_EQ(valueOf<double>(sub, "air_temperature"), 18.0);
        EXPECT_EQ(valueOf<double>(sub, "humidity"), 0.5);
        EXPECT_EQ(valueOf<double>(sub, "surface_resistance_cond"), 0.25);
        EXPECT_EQ(valueOf<int>(sub, "air_temperature_climatic_city"), 4);
    }
}

} // namespace
