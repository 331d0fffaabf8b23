/*
 * Builds the tree of descriptors for editing a bridge node: one hidden source field, then one
 * group per node type holding its boundaries, its own rows and its layer lists. Small field
 * builders make the leaves, a function per node type arranges them, and buildParamDescriptors
 * collects the types from a table. The panel's list, swap and remove callbacks are passed down
 * through all of this and copied into each layer list. Callers get either a shared list built once
 * with empty callbacks, or a fresh one holding their own.
 */
#include "BridgeGenerator.h"

#include "BridgeGeneratorDescriptorFields.h"

#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/ChoiceRows.h"

#include <array>

namespace Veltrin
{

using namespace bridge_descriptors;

namespace
{

// Translates the label itself, so callers pass the untranslated text. The default keeps the type
// T, which has to suit the type name: a std::wstring for "string", a double for "double".
template <class T>
ci::ParameterMap valueField(const char* label, const std::string& bind, const std::string& type,
                            const T& value)
{
    ci::ParameterMap d = field(tr(label), bind, type);
    d["default"] = value;
    return d;
}

// The default is the first half of a row, the stored key, and not the label shown: "external", not
// "External". It has to be the key of one of the rows. The array's length N is deduced, so rows of
// any count fit.
template <std::size_t N>
ci::ParameterMap choiceField(const char* label, const std::string& bind, const std::string& defaultValue,
                             const std::array<ci::ChoiceRow, N>& rows)
{
    ci::ParameterMap d = valueField(label, bind, "choice", defaultValue);
    d["choices"] = ci::choicesOf(rows);
    return d;
}

// A double with its unit (a units-manager key, never translated) and limits.
ci::ParameterMap quantityField(const std::wstring& label, const std::string& bind, const std::wstring& unit,
                               const std::wstring& format, double defaultValue, double minimum,
                               double maximum)
{
    // The label arrives already translated here, unlike in valueField, so it must not go through
    // tr again.
    ci::ParameterMap d = field(label, bind, "double");
    d["unit"] = unit;
    d["format"] = format;
    d["default"] = defaultValue;
    d["min"] = minimum;
    d["max"] = maximum;
    return d;
}

// Describes a single layer, whichever list it belongs to. The binds "thickness", "material",
// "conductivity" and "color" are the keys that addLayerParam writes, so renaming one here means
// renaming it there.
ci::ParameterMap layerDescriptor(const std::string& bind)
{
    ci::ParameterMap conductivity =
        quantityField(tr("Conductivity"), "conductivity", L"W/mK", L"%.4f", 0.5, 0.001, 1000.0);

    // The default is the translated word itself, so a layer without a chosen material shows
    // "Material" in the user's language.
    ci::ParameterMap material = valueField("Material", "material", "string", tr("Material"));
    material["callback_button"] = tr("<<");

    // This field, the next two and the texture fields are marked invisible, yet stay in the list
    // with their defaults. Of the layer's 12 fields, 7 are visible.
    ci::ParameterMap vapour = hidden(valueField("μ", "vapour_diffusion", "double", 0.0));
    vapour["format"] = std::wstring(L"%.3f");
    ci::ParameterMap heat = hidden(valueField("Specific heat", "specific_heat", "double", 4.1855));
    heat["unit"] = std::wstring(L"J/kgK");
    heat["format"] = std::wstring(L"%.4f");
    ci::ParameterMap mass = hidden(valueField("Volumetric mass", "volumetric_mass", "double", 1.0));
    mass["unit"] = std::wstring(L"kg/m³");
    mass["format"] = std::wstring(L"%.4f");

    static constexpr std::array<ci::ChoiceRow, 3> types = {
        {{"standard", "Standard"}, {"correction", "Correction"}, {"pillar", "Pillar"}}};
    static constexpr std::array<ci::ChoiceRow, 3> families = {
        {{"standard", "Standard"}, {"plaster", "Plaster"}, {"insole", "Insole"}}};

    ci::ParameterMap layer = field(tr("Layer"), bind, "parameter_map");
    // Wrapped in std::string so that the map holds a string object and not a char pointer, which a
    // lookup by std::string would not match.
    layer["__descriptor_name__"] = std::string("__layer__");
    layer["size"] = ci::math::vec2<int>(400, -1);
    layer["parameter_map_style"] = std::string("tabbed");
    layer["parameter_map"] = ci::DescriptorList{
        BridgeGenerator::createDimensionParamDescriptor(tr("Thickness"), "thickness", 0.1),
        material,
        conductivity,
        vapour,
        heat,
        mass,
        valueField("Color", "color", "color", ci::math::vec4<float>(0.5f, 0.5f, 0.5f, 1.0f)),
        valueField("Structural", "structural", "bool", false),
        hidden(valueField("Texture ID", "texture_id", "int", -1)),
        hidden(valueField("Texture scale", "texture_scale", "double", 1.0)),
        choiceField("Type", "type", "standard", types),
        choiceField("Family", "family", "standard", families)};
    return layer;
}

// Bundles the three callbacks for the time of one build. The members are references, so an object
// of this type must not outlive the functions it was made from; the descriptors themselves receive
// copies.
struct Callbacks
{
    const BridgeGenerator::ListNameCallback& listName;
    const BridgeGenerator::SwapCallback& swap;
    const BridgeGenerator::RemoveCallback& remove;

    ci::ParameterMap layers(const char* label, const std::string& bind) const
    {
        return BridgeGenerator::createLayersParamDescriptor(tr(label), bind, listName, swap, remove);
    }
};

// Short form for the node tables: it translates the label and leaves unit, format and limits to
// createDimensionParamDescriptor.
ci::ParameterMap length(const char* label, const std::string& bind, double defaultValue)
{
    return BridgeGenerator::createDimensionParamDescriptor(tr(label), bind, defaultValue);
}

// The node's own rows after its boundaries.
ci::DescriptorList withBoundaries(bool unheated, const ci::DescriptorList& rows)
{
    // The boundaries come back as a new list, so appending the rows changes nothing that is
    // shared.
    ci::DescriptorList list = BridgeGenerator::getBoundaryDescriptors(unheated);
    list.insert(list.end(), rows.begin(), rows.end());
    return list;
}

// Returns six entries: the source field and five node groups. The groups all bind to
// "bridge_parameters", because a parameter set holds one node at a time; the "__descriptor_name__"
// tells which group describes it, and makeDefault writes the same name into the node.
ci::DescriptorList buildParamDescriptors(const Callbacks& c)
{
    struct NodeType
    {
        const char* id;
        const char* typeName;
        ci::DescriptorList (*build)(const BridgeGenerator::ListNameCallback&,
                                    const BridgeGenerator::SwapCallback&,
                                    const BridgeGenerator::RemoveCallback&);
    };
    // The ids are repeated in makeDefault's table, so a new node type needs a row in both. The
    // function pointers give every type's builder the same signature.
    static const std::array<NodeType, 5> nodeTypes = {{
        {"__wall1__", "Bridge type: Wall", &BridgeGenerator::getWall1SubDescriptors},
        {"__t1__", "Bridge type: T", &BridgeGenerator::getT1SubDescriptors},
        {"__l1__", "Bridge type: L", &BridgeGenerator::getL1SubDescriptors},
        {"__ceiling1__", "Bridge type: Ceiling 1", &BridgeGenerator::getCeiling1SubDescriptors},
        {"__ceiling2__", "Bridge type: Ceiling 2", &BridgeGenerator::getCeiling2SubDescriptors},
    }};

    ci::DescriptorList list{hidden(valueField("Source", "source", "string", std::wstring(L"none")))};
    for (const NodeType& node : nodeTypes)
    {
        ci::ParameterMap d = field(tr("Bridge parameters"), "bridge_parameters", "parameter_map");
        d["type_name"] = tr(node.typeName);
        d["__descriptor_name__"] = std::string(node.id);
        d["parameter_map"] = node.build(c.listName, c.swap, c.remove);
        list.push_back(d);
    }
    return list;
}

} // namespace

const ci::DescriptorList& BridgeGenerator::getParamDescriptors()
{
    // Built once, without callbacks: a list holding a panel's callbacks is
    // never cached, so nothing here outlives the dialog that made it.
    static const ci::DescriptorList descriptors =
        buildParamDescriptors({ListNameCallback(), SwapCallback(), RemoveCallback()});
    return descriptors;
}

// Finds the field list of one node type in the shared descriptors and returns null for an unknown
// type. The pointer leads into the static list, so the caller must not delete it.
const ci::DescriptorList* BridgeGenerator::getNodeDescriptors(const std::string& nodeType)
{
    // Taken by reference on purpose: a copy of d would end with the loop step and leave the
    // returned pointer dangling.
    for (const ci::ParameterMap& d : getParamDescriptors())
    {
        // The source entry has no descriptor name, so it is passed over. The pointer form of
        // any_cast gives null on a different type instead of throwing.
        std::string name;
        if (ci::get_param("__descriptor_name__", d, name) && name == nodeType)
            return boost::any_cast<ci::DescriptorList>(&d.at("parameter_map"));
    }
    return nullptr;
}

// Builds a new list at each call and returns it by value, so the copies of the callbacks live only
// as long as the caller's list.
ci::DescriptorList BridgeGenerator::getParamDescriptors(const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove)
{
    return buildParamDescriptors({listName, swap, remove});
}

// Two boundaries and nine rows. The pillar's width, correction and layers are listed whatever the
// "node" switch says, and that switch is off by default.
ci::DescriptorList BridgeGenerator::getWall1SubDescriptors(const ListNameCallback& listName,
                                                           const SwapCallback& swap,
                                                           const RemoveCallback& remove)
{
    const Callbacks c{listName, swap, remove};
    static constexpr std::array<ci::ChoiceRow, 3> corrections = {
        {{"external", "External"}, {"internal", "Internal"}, {"all_around", "All around"}}};
    return withBoundaries(false,
                          {length("Left width", "left_width", 1.0), length("Right width", "right_width", 1.0),
                           length("Pillar width", "node_width", 0.3), createInvertBoundaryParamDescriptor(),
                           createNodeParamDescriptor(),
                           choiceField("Pillar correction", "node_correction", "external", corrections),
                           c.layers("Left layers", "left_layers"), c.layers("Right layers", "right_layers"),
                           c.layers("Pillar layers", "node_layers")});
}

// The only node type that asks for the unheated boundary, which makes three boundaries before its
// own rows. Its position defaults to "none", although the boundary's fields are listed in any
// case.
ci::DescriptorList BridgeGenerator::getT1SubDescriptors(const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove)
{
    const Callbacks c{listName, swap, remove};
    static constexpr std::array<ci::ChoiceRow, 3> compositions = {
        {{"top", "Fill with top"}, {"bottom", "Fill with bottom"}, {"horizontal", "Fill with horizontal"}}};
    static constexpr std::array<ci::ChoiceRow, 4> positions = {
        {{"none", "None"}, {"top", "Top"}, {"top_external", "Top-external"}, {"bottom", "Bottom"}}};
    return withBoundaries(
        true,
        {length("Horizontal width", "horizontal_width", 1.0), length("Top width", "top_width", 1.0),
         length("Bottom width", "bottom_width", 1.0), length("Balcony width", "balcony_width", 0.5),
         quantityField(tr("Node lowering"), "node_lowering", L"mm", L"%.2f", 0.0, 0.0, 1000.0),
         valueField("Bottom left aligned", "bottom_left_aligned", "bool", true), createNodeParamDescriptor(),
         choiceField("Node composition", "node_composition", "bottom", compositions),
         choiceField("Unheated position", "unheated_position", "none", positions),
         createPsiTypeParamDescriptor(), c.layers("Horizontal layers", "horizontal_layers"),
         c.layers("Top layers", "top_layers"), c.layers("Bottom layers", "bottom_layers"),
         c.layers("Node layers", "node_layers"), c.layers("Balcony layers", "balcony_layers")});
}

// Two boundaries, and besides the T the only type with a ψ choice. Both placement switches start
// at false.
ci::DescriptorList BridgeGenerator::getL1SubDescriptors(const ListNameCallback& listName,
                                                        const SwapCallback& swap,
                                                        const RemoveCallback& remove)
{
    const Callbacks c{listName, swap, remove};
    return withBoundaries(
        false,
        {length("Horizontal width", "horizontal_width", 1.0), length("Vertical width", "vertical_width", 1.0),
         valueField("Horizontal on top", "horizontal_on_top", "bool", false),
         valueField("Vertical on right", "vertical_on_right", "bool", false),
         createInvertBoundaryParamDescriptor(), createNodeParamDescriptor(), createPsiTypeParamDescriptor(),
         c.layers("Horizontal layers", "horizontal_layers"), c.layers("Vertical layers", "vertical_layers"),
         c.layers("Node layers", "node_layers")});
}

// Has neither a node switch nor an inversion flag, in line with makeDefault, which stores no
// "invert_boundaries" for the ceilings. The angle is limited to 0 to 85 degrees.
ci::DescriptorList BridgeGenerator::getCeiling1SubDescriptors(const ListNameCallback& listName,
                                                              const SwapCallback& swap,
                                                              const RemoveCallback& remove)
{
    const Callbacks c{listName, swap, remove};
    return withBoundaries(false, {length("Horizontal width 1", "horizontal_width_1", 0.5),
                                  length("Horizontal width 2", "horizontal_width_2", 1.0),
                                  length("Vertical width", "vertical_width", 1.0),
                                  createAngleParamDescriptor(tr("Angle"), "angle", 0.0, 0.0, 85.0),
                                  c.layers("Horizontal layers", "horizontal_layers"),
                                  c.layers("Vertical layers", "vertical_layers")});
}

// Differs from the first ceiling in having one width per side and left and right layer lists; the
// angle keeps the same bind and limits.
ci::DescriptorList BridgeGenerator::getCeiling2SubDescriptors(const ListNameCallback& listName,
                                                              const SwapCallback& swap,
                                                              const RemoveCallback& remove)
{
    const Callbacks c{listName, swap, remove};
    return withBoundaries(false,
                          {length("Left width", "left_width", 1.0), length("Right width", "right_width", 1.0),
                           createAngleParamDescriptor(tr("Angle"), "angle", 0.0, 0.0, 85.0),
                           c.layers("Left layers", "left_layers"), c.layers("Right layers", "right_layers")});
}

// Describes a list whose entries all have the same form. The "__bind__" name equals the one
// addLayerParam puts into the list's values, for example "__left_layers__" for "left_layers".
ci::ParameterMap BridgeGenerator::createLayersParamDescriptor(const std::wstring& label,
                                                              const std::string& bind,
                                                              const ListNameCallback& listName,
                                                              const SwapCallback& swap,
                                                              const RemoveCallback& remove)
{
    ci::ParameterMap d = field(label, bind, "multi_map");
    d["__descriptor_name__"] = "__" + bind + "__";
    d["parameter_map_style"] = std::string("tabbed");
    d["__list_size__"] = ci::math::vec2<int>(400, 150);
    // The callbacks are copied into the map, so the caller's own objects may go away afterwards.
    // Empty ones are stored as well, which keeps the three keys present in the shared list too.
    d["__list_name_callback__"] = listName;
    d["__swap_callback__"] = swap;
    d["__remove_callback__"] = remove;
    // One descriptor serves as the pattern for every layer. It carries the list's bind, while the
    // stored layers add a number to it, as in "left_layers 2".
    d["parameter_map"] = ci::DescriptorList{layerDescriptor(bind)};
    return d;
}

// Used for the widths of the nodes and for a layer's thickness alike, so changing the limits here
// affects both. The minimum of 0.001 rules out a zero length.
ci::ParameterMap BridgeGenerator::createDimensionParamDescriptor(const std::wstring& label,
                                                                 const std::string& bind,
                                                                 const double defaultValue)
{
    return quantityField(label, bind, L"mm", tr("%.2f"), defaultValue, 0.001, 10000.0);
}

// Only the unit and the format are fixed here; the caller chooses the limits, and its default has
// to lie between them.
ci::ParameterMap BridgeGenerator::createAngleParamDescriptor(const std::wstring& label,
                                                             const std::string& bind,
                                                             const double defaultValue, const double minimum,
                                                             const double maximum)
{
    return quantityField(label, bind, L"°", L"%.3f", defaultValue, minimum, maximum);
}

// Shared by the T and the L, so both store the same keys under "psi_type". The default "int_ext"
// is the key of the first row.
ci::ParameterMap BridgeGenerator::createPsiTypeParamDescriptor()
{
    static constexpr std::array<ci::ChoiceRow, 3> types = {
        {{"int_ext", "Internal and external"}, {"ext", "External only"}, {"int", "Internal only"}}};
    return choiceField("ψ type", "psi_type", "int_ext", types);
}

// Shared by the wall, the T and the L; the ceilings have no such switch.
ci::ParameterMap BridgeGenerator::createNodeParamDescriptor()
{
    return valueField("Node", "node", "bool", false);
}

// Used by the wall and the L only. These are the types for which makeDefault stores the flag, so
// giving it to another type means setting invertBoundaries in that table too.
ci::ParameterMap BridgeGenerator::createInvertBoundaryParamDescriptor()
{
    return valueField("Invert boundaries", "invert_boundaries", "bool", false);
}

} // namespace Veltrin
