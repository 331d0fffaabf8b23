// Boundary entries, the default details and the layer appender.

#include "BridgeGenerator.h"

#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Veltrin::test
{

namespace
{

std::set<std::string> keysOf(const ci::ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

template <class T> std::set<std::string> keysOf(const std::map<std::string, T>& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

const ci::ParameterMap& nested(const ci::ParameterMap& map, const char* key)
{
    static const ci::ParameterMap none;
    const ci::ParameterMap* value = nullptr;
    EXPECT_TRUE(ci::get_param(key, map, value)) << key;
    return value ? *value : none;
}

} // namespace

TEST(BridgeGeneratorDefaultsTest, BoundaryEntriesTakeTheArgumentsAndReplaceTheOldEntry)
{
    ci::ParameterMap node;
    BridgeGenerator::addBoundaryParam("internal_boundary", L"Inside", 21.5, node);
    const ci::ParameterMap& plain = nested(node, "internal_boundary");
    EXPECT_EQ(keysOf(plain),
              (std::set<std::string>{"__descriptor_name__", "boundary_name", "air_temperature"}));
    std::string descriptor;
    std::wstring name;
    double temperature = 0.0;
    EXPECT_TRUE(ci::get_param("__descriptor_name__", plain, descriptor));
    EXPECT_EQ(descriptor, "__internal_boundary__");
    EXPECT_TRUE(ci::get_param("air_temperature", plain, temperature));
    EXPECT_DOUBLE_EQ(temperature, 21.5);

    ci::ParameterMap withLibrary{{"library_boundary", ci::ParameterMap{{"id", 3}}},
                                 {"boundary_name", std::wstring(L"Other")},
                                 {"__descriptor_name__", std::string("__x__")}};
    BridgeGenerator::addBoundaryParam("internal_boundary", L"Inside", withLibrary, node);
    EXPECT_TRUE(ci::has_param("library_boundary", nested(node, "internal_boundary")));
    EXPECT_TRUE(ci::get_param("boundary_name", nested(node, "internal_boundary"), name));
    EXPECT_EQ(name, L"Inside");
    EXPECT_TRUE(ci::get_param("__descriptor_name__", nested(node, "internal_boundary"), descriptor));
    EXPECT_EQ(descriptor, "__internal_boundary__");

    BridgeGenerator::addBoundaryParam("internal_boundary", L"Inside", 20.0, node);
    EXPECT_FALSE(ci::has_param("library_boundary", nested(node, "internal_boundary")));
}

TEST(BridgeGeneratorDefaultsTest, DefaultDetailsHoldTheirKeysListsAndMaterials)
{
    struct DefaultCase
    {
        const char* type;
        std::set<std::string> nodeKeys;
        std::set<std::string> materials;
    };
    const std::set<std::string> boundaries = {"__descriptor_name__", "internal_boundary",
                                              "external_boundary"};
    const auto with = [&boundaries](std::set<std::string> keys)
    {
        keys.insert(boundaries.begin(), boundaries.end());
        return keys;
    };
    const std::vector<DefaultCase> cases = {
        {"__wall1__",
         with({"left_width", "right_width", "invert_boundaries", "left_layers", "right_layers"}),
         {"left_layers 1", "left_layers 2", "right_layers 1", "right_layers 2"}},
        {"__t1__",
         with({"horizontal_width", "top_width", "bottom_width", "horizontal_layers", "top_layers",
               "bottom_layers", "node_layers", "unheated_boundary"}),
         {"horizontal_layers 1", "top_layers 1", "top_layers 2", "bottom_layers 1", "bottom_layers 2",
          "node_layers 1", "node_layers 2"}},
        {"__l1__",
         with({"horizontal_width", "vertical_width", "invert_boundaries", "horizontal_layers",
               "vertical_layers"}),
         {"horizontal_layers 1", "horizontal_layers 2", "vertical_layers 1", "vertical_layers 2"}},
        {"__ceiling1__",
         with({"horizontal_width_1", "horizontal_width_2", "angle", "vertical_width", "horizontal_layers",
               "vertical_layers"}),
         {"horizontal_layers 1", "horizontal_layers 2", "vertical_layers 1", "vertical_layers 2"}},
        {"__ceiling2__",
         with({"left_width", "right_width", "angle", "left_layers", "right_layers"}),
         {"left_layers 1", "left_layers 2", "right_layers 1", "right_layers 2"}},
        {"__wall9__", boundaries, {}},
    };
    for (const DefaultCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        ci::ParameterMap parameters{{"source", std::wstring(L"Edilclima")}};
        BridgeGenerator::MaterialsMap materials{{"old", ci::heat_conduction_2d::Material()}};
        BridgeGenerator::makeDefault(c.type, parameters, materials);
        EXPECT_EQ(keysOf(parameters), std::set<std::string>{"bridge_parameters"});
        const ci::ParameterMap& node = nested(parameters, "bridge_parameters");
        EXPECT_EQ(keysOf(node), c.nodeKeys);
        EXPECT_EQ(keysOf(materials), c.materials);
        for (const auto& [key, material] : materials)
        {
            EXPECT_DOUBLE_EQ(material.m_dThickness, 0.3) << key;
            EXPECT_FLOAT_EQ(material.m_color.y, 0.6f) << key;
        }
    }
}

TEST(BridgeGeneratorDefaultsTest, DefaultValuesOfTheWallAndTheCeiling)
{
    ci::ParameterMap parameters;
    BridgeGenerator::MaterialsMap materials;
    BridgeGenerator::makeDefault("__wall1__", parameters, materials);
    const ci::ParameterMap& wall = nested(parameters, "bridge_parameters");
    const ci::ParameterMap& left = nested(wall, "left_layers");
    EXPECT_EQ(keysOf(left), (std::set<std::string>{"__descriptor_name__", "left_layers 1", "left_layers 2"}));
    const ci::ParameterMap& layer = nested(left, "left_layers 1");
    EXPECT_EQ(keysOf(layer), (std::set<std::string>{"thickness", "material", "conductivity", "color"}));
    double value = 0.0;
    EXPECT_TRUE(ci::get_param("thickness", layer, value));
    EXPECT_DOUBLE_EQ(value, 0.1);
    EXPECT_TRUE(ci::get_param("conductivity", layer, value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    ci::math::vec4<float> colour;
    EXPECT_TRUE(ci::get_param("color", layer, colour));
    EXPECT_FLOAT_EQ(colour.x, 0.8f);
    bool invert = true;
    EXPECT_TRUE(ci::get_param("invert_boundaries", wall, invert));
    EXPECT_FALSE(invert);
    std::wstring name;
    EXPECT_TRUE(ci::get_param("boundary_name", nested(wall, "external_boundary"), name));
    EXPECT_EQ(name, L"External");

    BridgeGenerator::makeDefault("__ceiling1__", parameters, materials);
    EXPECT_TRUE(ci::get_param("angle", nested(parameters, "bridge_parameters"), value));
    EXPECT_DOUBLE_EQ(value, 30.0);

    // The T node's node layers are a list of their own.
    BridgeGenerator::makeDefault("__t1__", parameters, materials);
    const ci::ParameterMap& t = nested(parameters, "bridge_parameters");
    std::string descriptor;
    EXPECT_TRUE(ci::get_param("__descriptor_name__", nested(t, "node_layers"), descriptor));
    EXPECT_EQ(descriptor, "__node_layers__");
    EXPECT_TRUE(ci::get_param("air_temperature", nested(t, "unheated_boundary"), value));
    EXPECT_DOUBLE_EQ(value, 10.0);
}

TEST(BridgeGeneratorDefaultsTest, AddedLayersTakeTheFirstFreeNumber)
{
    ci::heat_conduction_2d::Material brick;
    brick.m_strName = L"Brick";
    brick.m_conductivity.x = 0.8;
    ci::ParameterMap list;
    BridgeGenerator::MaterialsMap materials;

    BridgeGenerator::addLayerParam("left_layers", 0.2, brick, list, materials);
    EXPECT_TRUE(ci::has_param("left_layers 1", list));
    std::string descriptor;
    EXPECT_TRUE(ci::get_param("__descriptor_name__", list, descriptor));
    EXPECT_EQ(descriptor, "__left_layers__");

    list["left_layers 3"] = ci::ParameterMap();
    BridgeGenerator::addLayerParam("left_layers", 0.05, brick, list, materials);
    const ci::ParameterMap& second = nested(list, "left_layers 2");
    double value = 0.0;
    std::wstring name;
    EXPECT_TRUE(ci::get_param("thickness", second, value));
    EXPECT_DOUBLE_EQ(value, 0.05);
    EXPECT_TRUE(ci::get_param("conductivity", second, value));
    EXPECT_DOUBLE_EQ(value, 0.8);
    EXPECT_TRUE(ci::get_param("material", second, name));
    EXPECT_EQ(name, L"Brick");
    EXPECT_EQ(keysOf(materials), (std::set<std::string>{"left_layers 1", "left_layers 2"}));
}

} // namespace Veltrin::test
