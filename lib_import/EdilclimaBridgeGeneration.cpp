// The four generators of the bridge kinds: which structure fills which layer
// set, and the widths and options of each node template.

#include "EdilclimaImport.h"

#include "EdilclimaStructureImport.h"
#include "EdilclimaXml.h"

#include "BridgeGeneratorInput.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <initializer_list>

namespace Veltrin
{

namespace
{

constexpr int noSlot = -1;

// One layer set that a structure fills.
struct LayerSet
{
    const char* key;
    bool reversed;
    int slot;
};

int structureType(const ci::ParameterMap& structure)
{
    int type = 0;
    ci::get_param("type", structure, type);
    return type;
}

const std::vector<ci::ParameterMap>& layersOf(const ci::ParameterMap& structure)
{
    static const std::vector<ci::ParameterMap> none;
    const std::vector<ci::ParameterMap>* layers = nullptr;
    return ci::get_param("layers", structure, layers) ? *layers : none;
}

// Stores the sets from `layers`; a slot's width is its thickest set.
void storeSets(const std::vector<ci::ParameterMap>& layers, std::initializer_list<LayerSet> sets,
               ci::ParameterMap& bridge, std::vector<double>& widths)
{
    for (const LayerSet& set : sets)
    {
        double thickness = 0.0;
        generateLayers(layers, set.key, set.reversed, bridge, thickness);
        if (set.slot != noSlot)
            widths[static_cast<std::size_t>(set.slot)] =
                std::max(widths[static_cast<std::size_t>(set.slot)], thickness);
    }
}

double nodeLowering(const tinyxml2::XMLElement* bridgeElement)
{
    return xml::getElementDouble(bridgeElement, "ribassamento") * 0.001;
}

bool storeBridge(ci::ParameterMap& bridge, const ci::ParameterMap& boundaries, bool psiType,
                 BridgeGeneratorInput& input)
{
    for (const auto& entry : boundaries)
        bridge.insert(entry);
    if (psiType)
        bridge["psi_type"] = std::string("ext");
    input.parameters["bridge_parameters"] = std::move(bridge);
    return true;
}

} // namespace

bool generateIF(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
                const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    enum
    {
        vertical,
        horizontal
    };
    ci::ParameterMap bridge;
    bridge["__descriptor_name__"] = std::string("__t1__");
    std::vector<double> widths(2, 0.0);
    for (const ci::ParameterMap& structure : structures)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structure);
        switch (structureType(structure))
        {
        case 1:
            storeSets(layers, {{"top_layers", true, vertical}, {"bottom_layers", true, vertical}}, bridge,
                      widths);
            break;
        case 2:
            storeSets(layers, {{"horizontal_layers", false, horizontal}}, bridge, widths);
            break;
        case 3:
            storeSets(layers, {{"node_layers", true, vertical}}, bridge, widths);
            break;
        case 9:
            storeSets(layers, {{"balcony_layers", false, noSlot}}, bridge, widths);
            break;
        default:
            break;
        }
    }
    bridge["node"] = true;
    bridge["node_lowering"] = nodeLowering(bridgeElement);
    bridge["horizontal_width"] = 3.0 * widths[horizontal];
    bridge["top_width"] = 3.0 * widths[vertical];
    bridge["bottom_width"] = 3.0 * widths[vertical];
    return storeBridge(bridge, boundaries, true, input);
}

bool generateC(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    enum
    {
        vertical,
        horizontal
    };
    ci::ParameterMap bridge;
    bridge["__descriptor_name__"] = std::string("__l1__");
    std::vector<double> widths(2, 0.0);
    bool node = false;
    for (std::size_t i = 0; i < structures.size(); ++i)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structures[i]);
        switch (structureType(structures[i]))
        {
        case 1:
            if (i == 0)
                storeSets(layers, {{"vertical_layers", true, vertical}}, bridge, widths);
            else
                storeSets(layers, {{"horizontal_layers", true, horizontal}}, bridge, widths);
            break;
        case 3:
            node = true;
            storeSets(layers, {{"node_layers", false, noSlot}}, bridge, widths);
            break;
        default:
            break;
        }
    }
    bridge["node"] = node;
    bridge["vertical_width"] = 3.0 * widths[vertical];
    bridge["horizontal_width"] = 3.0 * widths[horizontal];
    const int position = xml::getElementInt(bridgeElement, "posizione");
    bridge["vertical_on_right"] = position == 2;
    bridge["horizontal_on_top"] = position != 2;
    return storeBridge(bridge, boundaries, true, input);
}

bool generateUF_UC_R(const tinyxml2::XMLElement* bridgeElement,
                     const std::vector<ci::ParameterMap>& structures, const ci::ParameterMap& boundaries,
                     const std::string& kind, BridgeGeneratorInput& input)
{
    enum
    {
        top,
        bottom,
        horizontal
    };
    const bool floor = kind == "UF";
    ci::ParameterMap bridge;
    bridge["__descriptor_name__"] = std::string("__t1__");
    std::vector<double> widths(3, 0.0);
    const LayerSet upper{"top_layers", true, top};
    const LayerSet lower{"bottom_layers", true, bottom};
    for (const ci::ParameterMap& structure : structures)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structure);
        switch (structureType(structure))
        {
        case 1:
            storeSets(layers, {floor ? upper : lower}, bridge, widths);
            break;
        case 4:
        case 8:
            storeSets(layers, {floor ? lower : upper}, bridge, widths);
            break;
        case 3:
            storeSets(layers, {{"node_layers", true, noSlot}}, bridge, widths);
            break;
        case 5:
        case 6:
        case 7:
            storeSets(layers, {{"horizontal_layers", false, horizontal}}, bridge, widths);
            break;
        case 9:
            storeSets(layers, {{"balcony_layers", false, noSlot}}, bridge, widths);
            break;
        default:
            break;
        }
    }
    bridge["node"] = true;
    if (kind == "UC")
    {
        bridge["unheated_position"] = std::string("top");
        bridge["node_composition"] = std::string("bottom");
    }
    else if (floor)
    {
        bridge["unheated_position"] = std::string("bottom");
        bridge["node_composition"] = std::string("top");
        bridge["bottom_left_aligned"] = false;
    }
    else
    {
        bridge["unheated_position"] = std::string("top_external");
        bridge["node_composition"] = std::string("horizontal");
    }
    bridge["node_lowering"] = nodeLowering(bridgeElement);
    bridge["horizontal_width"] = 3.0 * widths[horizontal];
    bridge["top_width"] = 3.0 * widths[top];
    bridge["bottom_width"] = 3.0 * widths[bottom];
    return storeBridge(bridge, boundaries, true, input);
}

bool generateP(const tinyxml2::XMLElement*, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    enum
    {
        wall
    };
    const auto firstOfType = [&structures](int type) -> const ci::ParameterMap*
    {
        const auto found =
            std::find_if(structures.begin(), structures.end(),
                         [type](const ci::ParameterMap& s) { return structureType(s) == type; });
        return found == structures.end() ? nullptr : &*found;
    };

    // The pillar sits between the wall's outer layers: its set is wrapped in
    // the wall's last and first layer (empty records without a wall layer).
    ci::ParameterMap wallFirst, wallLast;
    if (const ci::ParameterMap* wallStructure = firstOfType(1);
        wallStructure && !layersOf(*wallStructure).empty())
    {
        wallFirst = layersOf(*wallStructure).front();
        wallLast = layersOf(*wallStructure).back();
    }
    std::vector<ci::ParameterMap> pillarLayers;
    if (const ci::ParameterMap* pillar = firstOfType(3))
    {
        pillarLayers.push_back(wallLast);
        const std::vector<ci::ParameterMap>& own = layersOf(*pillar);
        pillarLayers.insert(pillarLayers.end(), own.begin(), own.end());
        pillarLayers.push_back(wallFirst);
    }

    ci::ParameterMap bridge;
    bridge["__descriptor_name__"] = std::string("__wall1__");
    std::vector<double> widths(1, 0.0);
    bool node = false;
    double pillarWidth = 0.0;
    int correction = 0;
    for (const ci::ParameterMap& structure : structures)
    {
        switch (structureType(structure))
        {
        case 1:
            storeSets(layersOf(structure), {{"left_layers", true, wall}, {"right_layers", true, wall}},
                      bridge, widths);
            break;
        case 3:
            storeSets(pillarLayers, {{"node_layers", false, noSlot}}, bridge, widths);
            node = true;
            for (const ci::ParameterMap& layer : pillarLayers)
            {
                std::string type;
                ci::get_param("type", layer, type);
                if (type == "pillar")
                    ci::get_param("width", layer, pillarWidth);
                else if (type == "correction")
                    ci::get_param("position", layer, correction);
            }
            break;
        default:
            break;
        }
    }
    bridge["node"] = node;
    switch (correction)
    {
    case 1:
        bridge["node_correction"] = std::string("external");
        break;
    case 2:
        bridge["node_correction"] = std::string("internal");
        break;
    case 3:
        bridge["node_correction"] = std::string("all_around");
        break;
    default:
        break;
    }
    bridge["left_width"] = 3.0 * widths[wall];
    bridge["right_width"] = 3.0 * widths[wall];
    bridge["node_width"] = pillarWidth * 0.001;
    return storeBridge(bridge, boundaries, false, input);
}

} // namespace Veltrin
