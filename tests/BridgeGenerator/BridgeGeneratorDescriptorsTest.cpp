// The generator's descriptor tables: the top list, the node lists, the layer
// and boundary descriptors, units and callbacks.

#include "BridgeGenerator.h"

#include "Translation.h"
#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrin::test
{

namespace
{

template <class T> T valueOf(const ci::ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end())
        ADD_FAILURE() << "missing " << key;
    else if (const T* value = boost::any_cast<T>(&it->second))
        return *value;
    else
        ADD_FAILURE() << key << " has another type";
    return T();
}

std::vector<std::string> bindsOf(const ci::DescriptorList& list)
{
    std::vector<std::string> binds;
    for (const ci::ParameterMap& d : list)
        binds.push_back(valueOf<std::string>(d, "bind"));
    return binds;
}

const ci::DescriptorList& nodeList(const ci::DescriptorList& top, std::size_t i)
{
    return *boost::any_cast<ci::DescriptorList>(&top.at(i).at("parameter_map"));
}

const ci::ParameterMap& byBind(const ci::DescriptorList& list, const std::string& bind)
{
    const int i = ci::getDescriptorByBind(bind, list);
    EXPECT_GE(i, 0) << bind;
    return list.at(static_cast<std::size_t>(i < 0 ? 0 : i));
}

} // namespace

TEST(BridgeGeneratorDescriptorsTest, TopListHoldsTheHiddenSourceAndTheFiveNodeTypes)
{
    const ci::DescriptorList& top = BridgeGenerator::getParamDescriptors();
    ASSERT_EQ(top.size(), 6u);
    EXPECT_EQ(valueOf<std::string>(top[0], "bind"), "source");
    EXPECT_FALSE(valueOf<bool>(top[0], "visible"));
    EXPECT_EQ(valueOf<std::wstring>(top[0], "default"), L"none");

    struct NodeCase
    {
        const char* id;
        std::size_t entries;
        std::vector<std::string> head;
    };
    const std::vector<NodeCase> nodes = {
        {"__wall1__", 11, {"internal_boundary", "external_boundary", "left_width"}},
        {"__t1__", 18, {"internal_boundary", "external_boundary", "unheated_boundary", "horizontal_width"}},
        {"__l1__", 12, {"internal_boundary", "external_boundary", "horizontal_width"}},
        {"__ceiling1__", 8, {"internal_boundary", "external_boundary", "horizontal_width_1"}},
        {"__ceiling2__", 7, {"internal_boundary", "external_boundary", "left_width"}},
    };
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE(nodes[i].id);
        const ci::ParameterMap& alternative = top[i + 1];
        EXPECT_EQ(valueOf<std::string>(alternative, "bind"), "bridge_parameters");
        EXPECT_EQ(valueOf<std::string>(alternative, "__descriptor_name__"), nodes[i].id);
        EXPECT_EQ(valueOf<std::string>(alternative, "type"), "parameter_map");
        const std::vector<std::string> binds = bindsOf(nodeList(top, i + 1));
        ASSERT_EQ(binds.size(), nodes[i].entries);
        EXPECT_EQ(std::vector<std::string>(binds.begin(), binds.begin() + nodes[i].head.size()),
                  nodes[i].head);
        EXPECT_EQ(std::count(binds.begin(), binds.end(), "unheated_boundary"), i == 1 ? 1 : 0);
    }
    EXPECT_EQ(&BridgeGenerator::getParamDescriptors(), &top);
}

TEST(BridgeGeneratorDescriptorsTest, BoundaryDescriptorsAndTheirInnerFields)
{
    const ci::DescriptorList three = BridgeGenerator::getBoundaryDescriptors(true);
    EXPECT_EQ(bindsOf(three),
              (std::vector<std::string>{"internal_boundary", "external_boundary", "unheated_boundary"}));
    EXPECT_EQ(bindsOf(BridgeGenerator::getBoundaryDescriptors(false)),
              (std::vector<std::string>{"internal_boundary", "external_boundary"}));

    const std::vector<std::size_t> innerCounts = {3, 11, 3};
    const std::vector<std::wstring> labels = {L"Internal(A)", L"External(B)", L"Unheated(C)"};
    const std::vector<double> temperatures = {20.0, 0.0, 10.0};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const ci::ParameterMap& d = three[i];
        EXPECT_EQ(valueOf<std::wstring>(d, "name"), labels[i]);
        EXPECT_EQ(valueOf<std::string>(d, "__descriptor_name__"),
                  "__" + valueOf<std::string>(d, "bind") + "__");
        const auto inner = valueOf<ci::DescriptorList>(d, "parameter_map");
        ASSERT_EQ(inner.size(), innerCounts[i]);
        EXPECT_EQ(bindsOf(inner)[1], "air_temperature");
        EXPECT_DOUBLE_EQ(valueOf<double>(inner[1], "default"), temperatures[i]);
        EXPECT_EQ(valueOf<std::wstring>(inner[1], "unit"), L"°C") << "converted and shown in the unit set";
        EXPECT_DOUBLE_EQ(valueOf<double>(inner[1], "min"), -273.15) << "no temperature below absolute zero";
        EXPECT_FALSE(valueOf<bool>(inner[2], "visible"));
    }
    const auto external = valueOf<ci::DescriptorList>(three[1], "parameter_map");
    EXPECT_EQ(bindsOf(external),
              (std::vector<std::string>{
                  "boundary_name", "air_temperature", "library_boundary", "use_climatic_zone",
                  "climatic_zone", "air_temperature_climatic_country", "air_temperature_climatic_city_id",
                  "air_temperature_climatic_town_id", "air_temperature_climatic_altitude",
                  "air_temperature_affected_by_altitude", "air_temperature_use_winter_project_t"}));
    EXPECT_EQ(valueOf<int>(external[5], "default"), -1);
    EXPECT_FLOAT_EQ(valueOf<float>(external[8], "default"), 0.0f);
}

TEST(BridgeGeneratorDescriptorsTest, LayerFieldsCarryTheirDefaultsAndHiddenFlags)
{
    const ci::ParameterMap list =
        BridgeGenerator::createLayersParamDescriptor(L"Top", "top_layers", {}, {}, {});
    EXPECT_EQ(valueOf<std::string>(list, "__descriptor_name__"), "__top_layers__");
    EXPECT_EQ(valueOf<std::string>(list, "type"), "multi_map");
    const auto layers = valueOf<ci::DescriptorList>(list, "parameter_map");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(valueOf<std::string>(layers[0], "__descriptor_name__"), "__layer__");
    EXPECT_EQ(valueOf<std::string>(layers[0], "bind"), "top_layers");

    const auto fields = valueOf<ci::DescriptorList>(layers[0], "parameter_map");
    EXPECT_EQ(bindsOf(fields),
              (std::vector<std::string>{"thickness", "material", "conductivity", "vapour_diffusion",
                                        "specific_heat", "volumetric_mass", "color", "structural",
                                        "texture_id", "texture_scale", "type", "family"}));
    // A new layer made from the descriptors.
    ci::ParameterMap layer;
    for (const ci::ParameterMap& d : fields)
        layer[valueOf<std::string>(d, "bind")] = d.at("default");
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "thickness"), 0.1);
    EXPECT_EQ(valueOf<std::wstring>(layer, "material"), L"Material");
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "conductivity"), 0.5);
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "vapour_diffusion"), 0.0);
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "specific_heat"), 4.1855);
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "volumetric_mass"), 1.0);
    EXPECT_EQ(valueOf<ci::math::vec4<float>>(layer, "color").x, 0.5f);
    EXPECT_FALSE(valueOf<bool>(layer, "structural"));
    EXPECT_EQ(valueOf<int>(layer, "texture_id"), -1);
    EXPECT_DOUBLE_EQ(valueOf<double>(layer, "texture_scale"), 1.0);
    EXPECT_EQ(valueOf<std::string>(layer, "type"), "standard");
    EXPECT_EQ(valueOf<std::string>(layer, "family"), "standard");

    const std::vector<bool> visible = {true, true, true,  false, false, false,
                                       true, true, false, false, true,  true};
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].find("visible") == fields[i].end(), visible[i]) << bindsOf(fields)[i];
    EXPECT_DOUBLE_EQ(valueOf<double>(fields[0], "min"), 0.001);
    EXPECT_DOUBLE_EQ(valueOf<double>(fields[2], "max"), 1000.0);
}

TEST(BridgeGeneratorDescriptorsTest, ChoicesStoreNarrowValues)
{
    const ci::DescriptorList wall = BridgeGenerator::getWall1SubDescriptors({}, {}, {});
    const ci::ParameterMap& correction = byBind(wall, "node_correction");
    EXPECT_EQ(valueOf<std::string>(correction, "default"), "external");
    const auto choices = valueOf<ci::ChoiceList>(correction, "choices");
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[2], (std::pair<std::wstring, std::string>(L"All around", "all_around")));

    const ci::DescriptorList t = BridgeGenerator::getT1SubDescriptors({}, {}, {});
    EXPECT_EQ(valueOf<ci::ChoiceList>(byBind(t, "unheated_position"), "choices")[2].second, "top_external");
    EXPECT_EQ(valueOf<std::string>(byBind(t, "psi_type"), "default"), "int_ext");
    const ci::ParameterMap& lowering = byBind(t, "node_lowering");
    EXPECT_DOUBLE_EQ(valueOf<double>(lowering, "max"), 1000.0);
    EXPECT_EQ(valueOf<std::wstring>(lowering, "unit"), L"mm");

    const ci::DescriptorList ceiling = BridgeGenerator::getCeiling1SubDescriptors({}, {}, {});
    const ci::ParameterMap& angle = byBind(ceiling, "angle");
    EXPECT_DOUBLE_EQ(valueOf<double>(angle, "default"), 0.0);
    EXPECT_DOUBLE_EQ(valueOf<double>(angle, "max"), 85.0);
    EXPECT_EQ(valueOf<std::wstring>(angle, "unit"), L"°");
}

TEST(BridgeGeneratorDescriptorsTest, UnitsStayUnitsManagerKeysUnderATranslatingCatalogue)
{
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out)
        {
            const std::string s(text);
            out = s == "mm" ? L"Millimetri" : std::wstring(s.begin(), s.end());
        });
    const ci::ParameterMap thickness =
        BridgeGenerator::createDimensionParamDescriptor(L"T", "thickness", 0.1);
    const ci::DescriptorList wall = BridgeGenerator::getWall1SubDescriptors({}, {}, {});
    ci::Translation::setTranslatorC({});

    const std::wstring unit = valueOf<std::wstring>(thickness, "unit");
    EXPECT_EQ(unit, L"mm");
    EXPECT_EQ(valueOf<std::wstring>(byBind(wall, "left_width"), "unit"), L"mm");
    ci::UnitsManager units;
    units.setCurrentUnitsSet(L"SI");
    EXPECT_NEAR(units.get(0.1, unit), 100.0, 1e-9);
}

TEST(BridgeGeneratorDescriptorsTest, CallbacksReachEveryLayerListButNeverTheSharedList)
{
    int named = 0;
    const BridgeGenerator::ListNameCallback listName =
        [&named](const std::string&, int, const boost::any&, std::wstring&)
    {
        ++named;
        return true;
    };
    const ci::DescriptorList withCallbacks = BridgeGenerator::getParamDescriptors(listName, {}, {});
    const ci::ParameterMap& layers = byBind(nodeList(withCallbacks, 1), "left_layers");
    std::wstring caption;
    valueOf<BridgeGenerator::ListNameCallback>(layers, "__list_name_callback__")("k", 0, boost::any(),
                                                                                 caption);
    EXPECT_EQ(named, 1);

    const ci::DescriptorList& shared = BridgeGenerator::getParamDescriptors();
    for (std::size_t node = 1; node < shared.size(); ++node)
        for (const ci::ParameterMap& d : nodeList(shared, node))
        {
            if (valueOf<std::string>(d, "type") == "multi_map")
            {
                EXPECT_TRUE(valueOf<BridgeGenerator::ListNameCallback>(d, "__list_name_callback__").empty());
            }
        }
}

} // namespace Veltrin::test
