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

// Marks a layer set that is stored in the bridge but whose thickness counts towards no width.
constexpr int noSlot = -1;

// One layer set that a structure fills.
struct LayerSet
{
    // The name under which the layers go into the bridge map.
    const char* key;
    bool reversed;
    int slot;
};

int structureType(const ci::ParameterMap& structure)
{
    // A structure without a type keeps 0, which no switch below handles, so it is skipped.
    int type = 0;
    ci::get_param("type", structure, type);
    return type;
}

const std::vector<ci::ParameterMap>& layersOf(const ci::ParameterMap& structure)
{
    // The shared empty list is static because a reference is returned; a local one would be gone
    // by then. Otherwise the reference leads to the structure's own layers, so the structure must
    // outlive it.
    static const std::vector<ci::ParameterMap> none;
    const std::vector<ci::ParameterMap>* layers = nullptr;
    return ci::get_param("layers", structure, layers) ? *layers : none;
}

// The bridge parameter map under construction and the width of each slot:
// the thickest layer set stored in it.
class BridgeFrame
{
public:
    // Widths start at zero, so a slot that no structure fills ends up with width 0.
    BridgeFrame(const char* nodeTemplate, std::size_t slots) : m_widths(slots, 0.0)
    {
        m_bridge["__descriptor_name__"] = std::string(nodeTemplate);
    }

    void store(const std::vector<ci::ParameterMap>& layers, std::initializer_list<LayerSet> sets)
    {
        for (const LayerSet& set : sets)
        {
            // Reset for each set, so the thickness of one set cannot leak into the slot of the
            // next.
            double thickness = 0.0;
            generateLayers(layers, set.key, set.reversed, m_bridge, thickness);
            // The slot keeps the largest thickness, whatever the order of the structures: sets of
            // 0.25 and 0.30 in one slot leave 0.30, and width then returns 0.90.
            if (set.slot != noSlot)
                m_widths.at(static_cast<std::size_t>(set.slot)) =
                    std::max(m_widths.at(static_cast<std::size_t>(set.slot)), thickness);
        }
    }

    // Three times the thickest set of the slot.
    double width(int slot) const { return 3.0 * m_widths.at(static_cast<std::size_t>(slot)); }
    // Hands out the map itself so that the generators can add their options; it must not be used
    // after finish has moved the map away.
    ci::ParameterMap& bridge() { return m_bridge; }

    // Adds the boundaries (keeping entries already there) and stores the map in the input.
    bool finish(const ci::ParameterMap& boundaries, bool psiType, BridgeGeneratorInput& input)
    {
        // Insert does not overwrite, so layers, widths and options set by the generator win over a
        // boundary entry of the same name. This is why finish has to come last.
        for (const auto& entry : boundaries)
            m_bridge.insert(entry);
        // Plain assignment after the loop: here the fixed value replaces a psi_type that came with
        // the boundaries.
        if (psiType)
            m_bridge["psi_type"] = std::string("ext");
        input.parameters["bridge_parameters"] = std::move(m_bridge);
        return true;
    }

private:
    ci::ParameterMap m_bridge;
    std::vector<double> m_widths;
};

double nodeLowering(const tinyxml2::XMLElement* bridgeElement)
{
    // Scales the element's value by a thousandth, so 250 becomes 0.25.
    return xml::getElementDouble(bridgeElement, "ribassamento") * 0.001;
}

} // namespace

// Sorts the structures by type into the layer sets of the template, then derives the widths from
// the thickest set of each slot. The widths are read after the loop because a later structure can
// still raise them.
bool generateIF(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
                const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    constexpr int vertical = 0, horizontal = 1;
    BridgeFrame frame("__t1__", 2);
    ci::ParameterMap& bridge = frame.bridge();
    for (const ci::ParameterMap& structure : structures)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structure);
        switch (structureType(structure))
        {
        case 1:
            // The same layers fill the parts above and below the node. Both sets share one slot
            // with the node layers, so the top and bottom widths come out equal.
            frame.store(layers, {{"top_layers", true, vertical}, {"bottom_layers", true, vertical}});
            break;
        case 2:
            frame.store(layers, {{"horizontal_layers", false, horizontal}});
            break;
        case 3:
            frame.store(layers, {{"node_layers", true, vertical}});
            break;
        case 9:
            frame.store(layers, {{"balcony_layers", false, noSlot}});
            break;
        default:
            break;
        }
    }
    // Set even when no structure of type 3 supplied node layers, unlike in generateC and
    // generateP.
    bridge["node"] = true;
    bridge["node_lowering"] = nodeLowering(bridgeElement);
    bridge["horizontal_width"] = frame.width(horizontal);
    bridge["top_width"] = frame.width(vertical);
    bridge["bottom_width"] = frame.width(vertical);
    return frame.finish(boundaries, true, input);
}

bool generateC(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    constexpr int vertical = 0, horizontal = 1;
    BridgeFrame frame("__l1__", 2);
    ci::ParameterMap& bridge = frame.bridge();
    bool node = false;
    for (std::size_t i = 0; i < structures.size(); ++i)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structures[i]);
        switch (structureType(structures[i]))
        {
        case 1:
            // The place in the whole list decides, so the order of the structures matters: a type
            // 1 structure at index 0 becomes the vertical part, and one at a later index the
            // horizontal part.
            if (i == 0)
                frame.store(layers, {{"vertical_layers", true, vertical}});
            else
                frame.store(layers, {{"horizontal_layers", true, horizontal}});
            break;
        case 3:
            node = true;
            // The node layers have no slot here, so a thick node does not widen either arm.
            frame.store(layers, {{"node_layers", false, noSlot}});
            break;
        default:
            break;
        }
    }
    bridge["node"] = node;
    bridge["vertical_width"] = frame.width(vertical);
    bridge["horizontal_width"] = frame.width(horizontal);
    const int position = xml::getElementInt(bridgeElement, "posizione");
    // The two flags are always opposite: position 2 gives vertical_on_right true and
    // horizontal_on_top false, and every other value gives the reverse.
    bridge["vertical_on_right"] = position == 2;
    bridge["horizontal_on_top"] = position != 2;
    return frame.finish(boundaries, true, input);
}

// Serves three kinds with one template. The kind decides which structure types go above and below
// the node and which fixed options are written; a kind other than UF or UC gets the options of the
// last branch.
bool generateUF_UC_R(const tinyxml2::XMLElement* bridgeElement,
                     const std::vector<ci::ParameterMap>& structures, const ci::ParameterMap& boundaries,
                     const std::string& kind, BridgeGeneratorInput& input)
{
    constexpr int top = 0, bottom = 1, horizontal = 2;
    const bool floor = kind == "UF";
    BridgeFrame frame("__t1__", 3);
    ci::ParameterMap& bridge = frame.bridge();
    // Each set is tied to its own slot, so choosing between upper and lower moves the layers and
    // their width together.
    const LayerSet upper{"top_layers", true, top};
    const LayerSet lower{"bottom_layers", true, bottom};
    for (const ci::ParameterMap& structure : structures)
    {
        const std::vector<ci::ParameterMap>& layers = layersOf(structure);
        switch (structureType(structure))
        {
        case 1:
            // For UF, type 1 goes to the top and types 4 and 8 to the bottom; for the other kinds
            // the two are swapped.
            frame.store(layers, {floor ? upper : lower});
            break;
        case 4:
        case 8:
            frame.store(layers, {floor ? lower : upper});
            break;
        case 3:
            frame.store(layers, {{"node_layers", true, noSlot}});
            break;
        case 5:
        case 6:
        case 7:
            // The three types share one set and one slot, so the thickest of them gives the
            // horizontal width.
            frame.store(layers, {{"horizontal_layers", false, horizontal}});
            break;
        case 9:
            frame.store(layers, {{"balcony_layers", false, noSlot}});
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
        // Written for UF alone; for the other kinds the key stays absent unless the boundaries
        // bring it.
        bridge["bottom_left_aligned"] = false;
    }
    else
    {
        bridge["unheated_position"] = std::string("top_external");
        bridge["node_composition"] = std::string("horizontal");
    }
    bridge["node_lowering"] = nodeLowering(bridgeElement);
    bridge["horizontal_width"] = frame.width(horizontal);
    bridge["top_width"] = frame.width(top);
    bridge["bottom_width"] = frame.width(bottom);
    return frame.finish(boundaries, true, input);
}

bool generateP(const tinyxml2::XMLElement*, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input)
{
    constexpr int wall = 0;
    // Returns a pointer into the list of structures, or null when the type does not occur; with
    // several matches the first one counts.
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
    // The emptiness test guards front and back, which are undefined on an empty vector.
    if (const ci::ParameterMap* wallStructure = firstOfType(1);
        wallStructure && !layersOf(*wallStructure).empty())
    {
        wallFirst = layersOf(*wallStructure).front();
        wallLast = layersOf(*wallStructure).back();
    }
    std::vector<ci::ParameterMap> pillarLayers;
    if (const ci::ParameterMap* pillar = firstOfType(3))
    {
        // With wall layers A, B, C and a pillar layer P the set becomes C, P, A. It already runs
        // from the wall's last layer to its first, so it is stored unreversed below, while the
        // wall's own sets are stored with the reversed flag.
        pillarLayers.push_back(wallLast);
        const std::vector<ci::ParameterMap>& own = layersOf(*pillar);
        pillarLayers.insert(pillarLayers.end(), own.begin(), own.end());
        pillarLayers.push_back(wallFirst);
    }

    BridgeFrame frame("__wall1__", 1);
    ci::ParameterMap& bridge = frame.bridge();
    bool node = false;
    // Both values stay 0 when no pillar or correction layer is found: the node width is then 0 and
    // no node_correction is written.
    double pillarWidth = 0.0;
    int correction = 0;
    for (const ci::ParameterMap& structure : structures)
    {
        switch (structureType(structure))
        {
        case 1:
            frame.store(layersOf(structure), {{"left_layers", true, wall}, {"right_layers", true, wall}});
            break;
        case 3:
            // The wrapped set was built from the first structure of type 3, so a further one of
            // that type stores the same layers again and not its own.
            frame.store(pillarLayers, {{"node_layers", false, noSlot}});
            node = true;
            for (const ci::ParameterMap& layer : pillarLayers)
            {
                // A layer's type is a text, unlike the number of a structure. It is declared
                // inside the loop so that a layer without a type, such as an empty wall record,
                // does not inherit the previous one.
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
    // Values other than 1, 2 and 3 leave the key unset, so a node_correction among the boundaries
    // would still be taken over by finish.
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
    // Both sides are filled from the same wall layers through one slot, so the two widths are
    // equal.
    bridge["left_width"] = frame.width(wall);
    bridge["right_width"] = frame.width(wall);
    // The node takes the pillar layer's own width, scaled by a thousandth (300 gives 0.3), without
    // the factor of three used for the sides.
    bridge["node_width"] = pillarWidth * 0.001;
    // With false no psi_type is forced, so the key is present just when the boundaries contain it.
    return frame.finish(boundaries, false, input);
}

} // namespace Veltrin
