/*
 * Supplies the boundary part of the generator's descriptors and fills the parameter and material
 * maps of a new node. The descriptors say how a boundary is edited, while makeDefault writes
 * matching values under the same bind names and the same "__bind__" descriptor names. It picks the
 * node's row from a static table, lets addLayerParam add each layer to both maps under one key,
 * and then adds the boundaries. Bind names and default temperatures stand in both halves and have
 * to be changed together.
 */
#include "BridgeGenerator.h"

#include "BridgeGeneratorDescriptorFields.h"

#include "heat_conduction_2d/PhysicalLimits.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace Veltrin
{

using namespace bridge_descriptors;

namespace
{

// The default is stored with exactly the type T, and boost::any gives it back only as that type.
// The literal therefore has to suit the type name: 0.0f for "float", std::wstring() for "string".
template <class T>
ci::ParameterMap hiddenField(const std::string& bind, const std::string& type, const T& defaultValue)
{
    ci::ParameterMap d = field(std::wstring(), bind, type);
    d["default"] = defaultValue;
    return hidden(d);
}

// The climatic quantities whose source a boundary entry can record.
constexpr std::array<const char*, 1> climaticPrefixes = {{"air_temperature"}};

// An initializer_list does not own its numbers, and a copy shares the same array. That is why
// twoLayers, used by many rows of the table, is static like the table itself.
struct LayerListDefault
{
    const char* bind;
    std::initializer_list<double> thicknesses;
};

struct NodeDefault
{
    const char* type;
    // Plain numeric values by bind name; the ceilings' angle travels here as well.
    std::initializer_list<std::pair<const char*, double>> lengths;
    bool invertBoundaries; // stored only when the type has the flag
    std::initializer_list<LayerListDefault> layers;
};

} // namespace

// Internal and external always come first, in that order. Only the external boundary gets the
// climatic fields. The temperatures 20, 0 and 10 are repeated in makeDefault.
ci::DescriptorList BridgeGenerator::getBoundaryDescriptors(const bool withUnheated)
{
    ci::DescriptorList list{createBoundaryParamDescriptor(tr("Internal") + L"(A)", "internal_boundary",
                                                          tr("Internal"), 20.0, false),
                            createBoundaryParamDescriptor(tr("External") + L"(B)", "external_boundary",
                                                          tr("External"), 0.0, true)};
    if (withUnheated)
        list.push_back(createBoundaryParamDescriptor(tr("Unheated") + L"(C)", "unheated_boundary",
                                                     tr("Unheated"), 10.0, false));
    return list;
}

ci::ParameterMap BridgeGenerator::createBoundaryParamDescriptor(const std::wstring& name,
                                                                const std::string& bind,
                                                                const std::wstring& defaultName,
                                                                const double temperature, const bool climatic)
{
    // The name argument, with its "(A)" style suffix, labels the whole group; the editable default
    // name goes without the suffix.
    ci::ParameterMap boundaryName = field(tr("Name"), "boundary_name", "string");
    boundaryName["default"] = defaultName;
    boundaryName["callback_button"] = tr("<<");
    ci::ParameterMap airTemperature = field(tr("Temperature"), "air_temperature", "double");
    airTemperature["default"] = temperature;
    // Stored in °C and shown in the current unit set, with its unit beside it.
    airTemperature["unit"] = std::wstring(L"°C");
    airTemperature["min"] = ci::heat_conduction_2d::physical_limits::lowestCelsius;
    ci::ParameterMap library = field(tr("Library boundary"), "library_boundary", "parameter_map");
    library["visible"] = false;

    ci::DescriptorList inner{boundaryName, airTemperature, library};
    if (climatic)
    {
        ci::ParameterMap use = field(tr("Use climatic zone"), "use_climatic_zone", "bool");
        use["default"] = false;
        ci::ParameterMap zone = field(tr("Climatic zone"), "climatic_zone", "string");
        zone["default"] = std::wstring();
        zone["read_only"] = true;
        zone["size"] = ci::math::vec2<int>(150, 51);
        zone["callback_button"] = tr("<<");
        inner.push_back(use);
        inner.push_back(zone);
        // The loop variable is a std::string so that + joins text; two char pointers could not be
        // added. The single prefix yields six hidden fields, such as
        // "air_temperature_climatic_country", which brings the external boundary to 11 fields
        // against 3 for the others.
        for (const std::string prefix : climaticPrefixes)
        {
            inner.push_back(hiddenField(prefix + "_climatic_country", "int", -1));
            inner.push_back(hiddenField(prefix + "_climatic_city_id", "string", std::wstring()));
            inner.push_back(hiddenField(prefix + "_climatic_town_id", "int", -1));
            inner.push_back(hiddenField(prefix + "_climatic_altitude", "float", 0.0f));
            inner.push_back(hiddenField(prefix + "_affected_by_altitude", "bool", false));
            inner.push_back(hiddenField(prefix + "_use_winter_project_t", "bool", false));
        }
    }

    ci::ParameterMap d = field(name, bind, "parameter_map");
    d["__descriptor_name__"] = "__" + bind + "__";
    d["parameter_map_style"] = std::string("tabbed");
    // The map stores a copy, so inner has to be complete by this point.
    d["parameter_map"] = inner;
    return d;
}

// An entry already stored under the same bind is replaced as a whole. A "boundary_name" inside
// values loses to the name argument, because insert skips keys that exist.
void BridgeGenerator::addBoundaryParam(const std::string& bind, const std::wstring& name,
                                       const ci::ParameterMap& values, ci::ParameterMap& nodeMap)
{
    ci::ParameterMap entry;
    entry["__descriptor_name__"] = "__" + bind + "__";
    entry["boundary_name"] = name;
    entry.insert(values.begin(), values.end()); // keeps the two keys above
    nodeMap[bind] = entry;
}

void BridgeGenerator::addBoundaryParam(const std::string& bind, const std::wstring& name,
                                       const double temperature, ci::ParameterMap& nodeMap)
{
    addBoundaryParam(bind, name, ci::ParameterMap{{"air_temperature", temperature}}, nodeMap);
}

// Both output maps are emptied first, so nothing of an earlier node survives. A type that is not
// in the table still gets its descriptor name and the internal and external boundaries, but no
// lengths or layers.
void BridgeGenerator::makeDefault(const std::string& nodeType, ci::ParameterMap& parameters,
                                  MaterialsMap& materialsMap)
{
    static const std::initializer_list<double> twoLayers = {0.1, 0.1};
    // The flag is true for the wall and the L, the two types whose descriptors offer
    // "invert_boundaries". The bind names have to match those in the node's descriptors.
    static const std::array<NodeDefault, 5> defaults = {{
        {"__wall1__",
         {{"left_width", 1.0}, {"right_width", 1.0}},
         true,
         {{"left_layers", twoLayers}, {"right_layers", twoLayers}}},
        {"__t1__",
         {{"horizontal_width", 1.0}, {"top_width", 1.0}, {"bottom_width", 1.0}},
         false,
         {{"horizontal_layers", {0.2}},
          {"top_layers", twoLayers},
          {"bottom_layers", twoLayers},
          {"node_layers", twoLayers}}},
        {"__l1__",
         {{"horizontal_width", 1.0}, {"vertical_width", 1.0}},
         true,
         {{"horizontal_layers", twoLayers}, {"vertical_layers", twoLayers}}},
        {"__ceiling1__",
         {{"horizontal_width_1", 0.5}, {"horizontal_width_2", 1.0}, {"angle", 30.0}, {"vertical_width", 1.0}},
         false,
         {{"horizontal_layers", twoLayers}, {"vertical_layers", twoLayers}}},
        {"__ceiling2__",
         {{"left_width", 1.0}, {"right_width", 1.0}, {"angle", 30.0}},
         false,
         {{"left_layers", twoLayers}, {"right_layers", twoLayers}}},
    }};

    materialsMap.clear();
    parameters.clear();

    ci::heat_conduction_2d::Material material;
    material.m_dThickness = 0.3;
    material.m_color = ci::math::vec4<float>(0.8f, 0.6f, 0.0f, 1.0f);

    ci::ParameterMap node;
    node["__descriptor_name__"] = nodeType;
    for (const NodeDefault& d : defaults)
    {
        if (nodeType != d.type)
            continue;
        for (const auto& [bind, value] : d.lengths)
            node[bind] = value;
        if (d.invertBoundaries)
            node["invert_boundaries"] = false;
        // Every list is a list of its own, with its own materials.
        for (const LayerListDefault& list : d.layers)
        {
            // The list is filled first and then copied into the node. For "__t1__" the four lists
            // add 1 + 2 + 2 + 2 layers, so materialsMap ends with 7 entries.
            ci::ParameterMap layers;
            for (const double thickness : list.thicknesses)
                addLayerParam(list.bind, thickness, material, layers, materialsMap);
            node[list.bind] = layers;
        }
    }

    // Only the T has an unheated boundary among its descriptors, so only it gets a value for one.
    if (nodeType == "__t1__")
        addBoundaryParam("unheated_boundary", tr("Unheated"), 10.0, node);
    addBoundaryParam("internal_boundary", tr("Internal"), 20.0, node);
    addBoundaryParam("external_boundary", tr("External"), 0.0, node);
    parameters["bridge_parameters"] = node;
}

// Adds one layer under a single key in two places: its editable values in layerList and the full
// material in materialsMap. The materials of all lists share one map, so the list's bind is part
// of the key to keep "left_layers 1" apart from "right_layers 1".
void BridgeGenerator::addLayerParam(const std::string& listBind, const double thickness,
                                    const ci::heat_conduction_2d::Material& material,
                                    ci::ParameterMap& layerList, MaterialsMap& materialsMap)
{
    std::string key;
    // Takes the lowest free number: with "top_layers 1" and "top_layers 3" present, the new key is
    // "top_layers 2". Only layerList is searched, so a material left in materialsMap under that
    // key is overwritten below.
    for (int n = 1;; ++n)
    {
        key = listBind + " " + std::to_string(n);
        if (layerList.find(key) == layerList.end())
            break;
    }

    ci::ParameterMap layer;
    layer["thickness"] = thickness;
    layer["material"] = material.m_strName;
    layer["conductivity"] = material.m_conductivity.x;
    layer["color"] = material.m_color;

    // Written on each call with the same value, so the list carries its descriptor name from its
    // first layer on.
    layerList["__descriptor_name__"] = "__" + listBind + "__";
    layerList[key] = layer;
    materialsMap[key] = material;
}

} // namespace Veltrin
