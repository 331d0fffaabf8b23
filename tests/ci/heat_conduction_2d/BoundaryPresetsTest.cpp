#include "BoundaryTestSupport.h"

#include "heat_conduction_2d/Boundary.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "math/vec4.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using ci::test::subMap;
using ci::test::valueOf;

ParameterMap presetDefaultBoundary()
{
    ParameterMap map;
    Boundary::makeDefault(map);
    return map;
}

template <class T> bool sameTyped(const boost::any& a, const boost::any& b)
{
    const T* x = boost::any_cast<T>(&a);
    const T* y = boost::any_cast<T>(&b);
    return x && y && *x == *y;
}

// Same type and value for the plain value types of boundary maps.
bool samePlainValue(const boost::any& a, const boost::any& b)
{
    return sameTyped<int>(a, b) || sameTyped<float>(a, b) || sameTyped<double>(a, b) ||
           sameTyped<bool>(a, b) || sameTyped<std::string>(a, b) || sameTyped<std::wstring>(a, b) ||
           sameTyped<std::vector<int>>(a, b);
}

// The same keys on both sides, and the same plain values under them (nested
// maps and colours are left to the boundary's own comparison).
void expectSameKeys(const ParameterMap& actual, const ParameterMap& expected, const std::string& where)
{
    for (const auto& e : expected)
    {
        const auto it = actual.find(e.first);
        if (it != actual.end() && boost::any_cast<ParameterMap>(&e.second) == nullptr &&
            boost::any_cast<ci::math::vec4<float>>(&e.second) == nullptr)
        {
            EXPECT_TRUE(samePlainValue(it->second, e.second)) << where << ": " << e.first;
        }
    }
    std::vector<std::string> actualKeys;
    std::vector<std::string> expectedKeys;
    for (const auto& e : actual)
        actualKeys.push_back(e.first);
    for (const auto& e : expected)
        expectedKeys.push_back(e.first);
    EXPECT_EQ(actualKeys, expectedKeys) << where;
}

void expectColour(const ParameterMap& map, float r, float g, float b)
{
    const auto c = valueOf<ci::math::vec4<float>>(map, "color");
    EXPECT_EQ(c.x, r);
    EXPECT_EQ(c.y, g);
    EXPECT_EQ(c.z, b);
    EXPECT_EQ(c.w, 1.0f);
}

// Applies the preset tables by hand onto a default boundary: the expected maps.
ParameterMap expectedInternal(int id, const std::wstring& name, double t, bool unheated)
{
    ParameterMap map = presetDefaultBoundary();
    map["id"] = id;
    map["name"] = name;
    map["type"] = std::string("environment_air");
    map["color"] = ci::math::vec4<float>(1, 0, 0, 1);
    ParameterMap flows = subMap(map, "flows");
    flows["air_temperature"] = t;
    flows["surface_resistance_type"] = std::string("6946_internal");
    ParameterMap dew = subMap(map, "dew");
    dew["humidity_type"] = std::string("low_populated_houses");
    dew["surface_resistance"] = 0.25;
    dew["glaser_surface_resistance_type"] = std::string("iso13788_auto");
    ParameterMap mold = subMap(map, "mold");
    if (!unheated)
    {
        mold["air_temperature"] = t;
        mold["air_temperature_type"] = std::string("houses");
        mold["base"] = std::string("none");
        mold["air_temperature_houses"] = std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1};
        mold["humidity_type"] = std::string("low_populated_houses");
        mold["surface_resistance"] = 0.25;
        mold["glaser_surface_resistance_type"] = std::string("iso13788_auto");
    }
    map["flows"] = flows;
    map["dew"] = dew;
    map["mold"] = mold;
    return map;
}

void expectSameMap(const ParameterMap& actual, const ParameterMap& expected)
{
    expectSameKeys(actual, expected, "top");
    EXPECT_TRUE(Boundary::equal(actual, expected));
    for (const char* variant : {"flows", "dew", "mold"})
        expectSameKeys(subMap(actual, variant), subMap(expected, variant), variant);
}

TEST(BoundaryPresetsTest, InternalAndUnheatedEnvironments)
{
    const auto internal = Boundary::createDefaultISO13788Internal(4, L"Internal Environment", 20.0);
    ASSERT_TRUE(internal);
    EXPECT_EQ(internal->getName(), "boundary");
    const ParameterMap& map = internal->getParameterMap();
    expectSameMap(map, expectedInternal(4, L"Internal Environment", 20.0, false));
    expectColour(map, 1, 0, 0);
    EXPECT_EQ(valueOf<std::vector<int>>(subMap(map, "mold"), "air_temperature_houses"),
              (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(valueOf<std::string>(subMap(map, "dew"), "base"), "flows");
    EXPECT_EQ(valueOf<std::string>(subMap(map, "dew"), "surface_resistance_type"), "fixed");

    const auto unheated = Boundary::createDefaultISO13788Unheated(4, L"Internal Environment", 20.0);
    const ParameterMap& unheatedMap = unheated->getParameterMap();
    expectSameMap(unheatedMap, expectedInternal(4, L"Internal Environment", 20.0, true));
    EXPECT_EQ(valueOf<std::string>(subMap(unheatedMap, "mold"), "base"), "dew");
    ParameterMap withInternalMold = unheatedMap;
    withInternalMold["mold"] = map.at("mold");
    EXPECT_TRUE(Boundary::equal(withInternalMold, map));
    EXPECT_FALSE(Boundary::equal(unheatedMap, map));
}

TEST(BoundaryPresetsTest, ExternalEnvironmentWithAndWithoutLocation)
{
    for (const bool withLocation : {false, true})
    {
        SCOPED_TRACE(withLocation ? "with location" : "without location");
        const int country = withLocation ? 2 : -1;
        const auto node = Boundary::createDefaultISO13788External(
            1, L"External Environment", -5.0, country, L"MI", withLocation ? 3 : -1, 120.0f, true, true);
        const ParameterMap& map = node->getParameterMap();

        ParameterMap expected = presetDefaultBoundary();
        expected["id"] = 1;
        expected["name"] = std::wstring(L"External Environment");
        expected["air_temperature"] = 0.0;
        expected["color"] = ci::math::vec4<float>(0, 0, 1, 1);
        ParameterMap flows = subMap(expected, "flows");
        flows["air_temperature"] = -5.0;
        flows["surface_resistance"] = 0.04;
        ParameterMap dew = subMap(expected, "dew");
        dew["surface_resistance"] = 0.04;
        ParameterMap mold = subMap(expected, "mold");
        mold["air_temperature"] = -5.0;
        mold["air_temperature_type"] = std::string("climatic_zone");
        mold["humidity_type"] = std::string("climatic_zone");
        mold["surface_resistance"] = 0.04;
        if (withLocation)
        {
            dew["base"] = std::string("none");
            dew["air_temperature_type"] = std::string("climatic_zone");
            mold["base"] = std::string("none");
            for (ParameterMap* sub : {&dew, &mold})
                for (const std::string prefix : {"air_temperature", "humidity"})
                {
                    (*sub)[prefix + "_climatic_country"] = 2;
                    (*sub)[prefix + "_climatic_city_id"] = std::wstring(L"MI");
                    (*sub)[prefix + "_climatic_town_id"] = 3;
                    (*sub)[prefix + "_climatic_altitude"] = 120.0f;
                    (*sub)[prefix + "_affected_by_altitude"] = true;
                    (*sub)[prefix + "_use_winter_project_t"] = false;
                }
            dew["air_temperature_use_winter_project_t"] = true;
        }
        expected["flows"] = flows;
        expected["dew"] = dew;
        expected["mold"] = mold;
        expectSameMap(map, expected);
        expectColour(map, 0, 0, 1);
        EXPECT_EQ(valueOf<double>(map, "air_temperature"), 0.0);

        const ParameterMap& dewMap = subMap(map, "dew");
        const ParameterMap& moldMap = subMap(map, "mold");
        EXPECT_EQ(valueOf<std::string>(dewMap, "base"), withLocation ? "none" : "flows");
        EXPECT_EQ(valueOf<std::string>(moldMap, "base"), withLocation ? "none" : "dew");
        EXPECT_EQ(valueOf<std::string>(dewMap, "humidity_type"), "fixed");
        if (withLocation)
        {
            EXPECT_EQ(valueOf<bool>(dewMap, "air_temperature_use_winter_project_t"), true);
            EXPECT_EQ(valueOf<bool>(moldMap, "air_temperature_use_winter_project_t"), false);
            EXPECT_EQ(valueOf<bool>(dewMap, "humidity_use_winter_project_t"), false);
            EXPECT_EQ(valueOf<std::wstring>(moldMap, "humidity_climatic_city_id"), L"MI");
            EXPECT_EQ(valueOf<float>(moldMap, "humidity_climatic_altitude"), 120.0f);
        }
        else
        {
            EXPECT_EQ(dewMap.count("air_temperature_climatic_country"), 0u);
            EXPECT_EQ(moldMap.count("humidity_climatic_city_id"), 0u);
        }
    }
}

TEST(BoundaryPresetsTest, AdiabaticIgnoresTheTemperatureAndCallsGiveDistinctEqualNodes)
{
    const auto a = Boundary::createDefaultAdiabatic(2, L"Adiabatic", 20.0);
    const auto b = Boundary::createDefaultAdiabatic(2, L"Adiabatic", -40.0);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->getParameterMap().size(), b->getParameterMap().size());
    EXPECT_TRUE(Boundary::equal(a->getParameterMap(), b->getParameterMap()));
    EXPECT_EQ(valueOf<std::string>(a->getParameterMap(), "type"), "adiabatic");
    expectColour(a->getParameterMap(), 0, 0.5f, 0);
    ParameterMap expected = presetDefaultBoundary();
    expected["id"] = 2;
    expected["name"] = std::wstring(L"Adiabatic");
    expected["type"] = std::string("adiabatic");
    expected["color"] = ci::math::vec4<float>(0, 0.5f, 0, 1);
    expectSameMap(a->getParameterMap(), expected);

    const auto first = Boundary::createDefaultISO13788External(1, L"E", 0.0, 2, L"MI", -1, 0.0f, true, false);
    const auto second =
        Boundary::createDefaultISO13788External(1, L"E", 0.0, 2, L"MI", -1, 0.0f, true, false);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(Boundary::equal(first->getParameterMap(), second->getParameterMap()));
    const auto internal1 = Boundary::createDefaultISO13788Internal(0, L"I", 20.0);
    const auto internal2 = Boundary::createDefaultISO13788Internal(0, L"I", 20.0);
    EXPECT_NE(internal1.get(), internal2.get());
    EXPECT_TRUE(Boundary::equal(internal1->getParameterMap(), internal2->getParameterMap()));
}

} // namespace
