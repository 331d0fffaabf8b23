/*
 * Builds the nested descriptor table from which the rendering settings get their names, types,
 * defaults and limits. Small helpers each make one descriptor map, and buildDescriptors assembles
 * them into groups, whose child rows sit under "parameter_map". Rows wanted in several groups are
 * made once and copied in, with withDefault changing the default of a single copy. The binds form
 * paths such as isotherms, sequence, width, by which the 3D layout of RenderingSettingsValidator
 * finds rows to remove or change, so renaming or moving a row affects that code too.
 */
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsDescriptors.h"

#include "heat_conduction_2d/PhysicalLimits.h"
#include "parameter/ChoiceRows.h"

#include "StringUtils.h"
#include "Translation.h"
#include "math/vec4.h"

#include <array>
#include <string>
#include <utility>

namespace ci::heat_conduction_2d::rendering_settings
{

namespace
{

using ci::ChoiceRow;
using ci::choicesOf;

// The keys are also listed in RenderingSettingsValidator::getFontID, where an unknown key gives id
// 0, so a font added here needs an id there. The order of the rows is free to differ from the ids:
// medium comes before large here, but its ids come after.
constexpr std::array<ChoiceRow, 12> fontRows{{
    {"regular", "Small"},
    {"regular_bold", "Small bold"},
    {"regular_italic", "Small italic"},
    {"medium", "Medium"},
    {"medium_bold", "Medium bold"},
    {"medium_italic", "Medium italic"},
    {"large", "Large"},
    {"large_bold", "Large bold"},
    {"large_italic", "Large italic"},
    {"very_large", "Very large"},
    {"very_large_bold", "Very large bold"},
    {"very_large_italic", "Very large italic"},
}};

// The "quality" row names its default, "medium", by key, so that key has to stay in this table.
constexpr std::array<ChoiceRow, 4> qualityRows{{
    {"low", "Low"},
    {"medium", "Medium"},
    {"high", "High"},
    {"very_high", "Very high"},
}};

constexpr std::array<ChoiceRow, 3> styleRows{{
    {"solid", "Solid"},
    {"dot", "Dot"},
    {"dot_line", "Dot-line"},
}};

// The order matters: the 3D layout removes the second choice by position, which is
// "condensation_only". A row inserted before it would make the 3D layout drop the wrong choice.
constexpr std::array<ChoiceRow, 4> condensationIsothermRows{{
    {"every", "Every"},
    {"condensation_only", "Cond. only"},
    {"simulation_dependent", "Sim. dependent"},
    {"none", "None"},
}};

// The part that every descriptor shares. The label is looked up at the call, so a finished table
// keeps the language it was built in. The map's values are boost::any and keep the exact type
// assigned, hence the explicit std::wstring and std::string: a bare const char* would be stored as
// a pointer and not be found as a string.
ParameterMap row(const char* label, const char* bind, const char* type)
{
    ParameterMap d;
    d["name"] = std::wstring(ci::Translation::getTranslation(label));
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    return d;
}

// The default is stored as a bool, matching the "bool" type text.
ParameterMap flag(const char* label, const char* bind, bool value)
{
    ParameterMap d = row(label, bind, "bool");
    d["default"] = value;
    return d;
}

// Components run from 0 to 1 in the order red, green, blue, alpha, so (0, 0, 1, 1) is opaque blue.
ParameterMap colour(const char* label, const char* bind, float r, float g, float b, float a)
{
    ParameterMap d = row(label, bind, "color");
    d["default"] = ci::math::vec4<float>(r, g, b, a);
    return d;
}

// Empty unit and format are left out of the descriptor.
ParameterMap number(const char* label, const char* bind, double value, double min, double max,
                    const std::wstring& unit = std::wstring(), const std::wstring& format = std::wstring())
{
    // Default, min and max are double parameters, so a whole-number argument is still stored as a
    // double and not as an int.
    ParameterMap d = row(label, bind, "double");
    d["default"] = value;
    d["min"] = min;
    d["max"] = max;
    if (!unit.empty())
        d["unit"] = unit;
    if (!format.empty())
        d["format"] = format;
    return d;
}

// Unlike number, this stores the default and both limits as int, so a reader has to ask for that
// type.
ParameterMap integer(const char* label, const char* bind, int value, int min, int max)
{
    ParameterMap d = row(label, bind, "int");
    d["default"] = value;
    d["min"] = min;
    d["max"] = max;
    return d;
}

// The default is the key of a choice, not its translated text, and should be one of the keys in
// choices.
ParameterMap choice(const char* label, const char* bind, const char* value, ChoiceList choices)
{
    ParameterMap d = row(label, bind, "choice");
    d["default"] = std::string(value);
    d["choices"] = std::move(choices);
    return d;
}

// A row whose value is itself a map: bind is the key of the sub-map and rows describe its entries.
// The type text is replaced only for the custom isotherms, which use "multi_map".
ParameterMap group(const char* label, const char* bind, const char* descriptorName, DescriptorList rows,
                   const char* type = "parameter_map")
{
    ParameterMap d = row(label, bind, type);
    d["__descriptor_name__"] = std::string(descriptorName);
    d["parameter_map_style"] = std::string("tabbed");
    d["parameter_map"] = std::move(rows);
    return d;
}

// Takes the descriptor by value, so the shared row passed in keeps its own default. The new value
// must have the row's stored type, such as a bool for a flag.
ParameterMap withDefault(ParameterMap descriptor, const boost::any& value)
{
    descriptor["default"] = value;
    return descriptor;
}

} // namespace

// Separate from buildDescriptors because RenderingSettingsValidator also hands this row out by
// itself.
ParameterMap labelsFontDescriptor()
{
    return choice("Labels font", "labels_font", "regular", choicesOf(fontRows));
}

// Each call builds a fresh table from nothing, so the caller may edit the result without touching
// another node's table.
DescriptorList buildDescriptors()
{
    const std::wstring celsius = ci::UTF8ToString("°C");
    // The lower limit of every temperature entry below, so that no extent or isotherm can be set
    // beneath it.
    const double lowestCelsius = physical_limits::lowestCelsius;
    const std::wstring flowUnit = ci::Translation::getTranslation("W/m²");
    const std::wstring pixels = L"px";

    // Rows shown in several groups: equal copies of one row.
    const ParameterMap labelsBackground = flag("Labels background", "labels_background", true);
    // A copy in another group is a separate setting, because each group has its own sub-map:
    // areas, labels_color and temperature, labels_color can hold different colours.
    const ParameterMap labelsColor = colour("Labels color", "labels_color", 1, 1, 1, 1);
    const ParameterMap labelsBkColor = colour("Labels background color", "labels_bk_color", 0, 0, 0, 1);
    const ParameterMap labelsFont = labelsFontDescriptor();
    const ParameterMap showCavities = flag("Show cavities", "show_cavities", true);
    const ParameterMap transparency = flag("Transparency", "transparency", false);
    const ParameterMap condensation = flag("Condensation", "condensation", false);
    const ParameterMap triangulationIn3D = flag("Show subdivision in 3D", "show_triangulation_in_3d", true);
    const ParameterMap sectionElements = flag("Show section elements", "show_section_elements", false);
    const ParameterMap minTemperaturePoints = flag("Min. temperature points", "min_temperature_points", true);

    // Starts as a copy of the labels font, so it offers the same fonts and default. Only the name
    // and the bind are replaced; without a new bind the row would carry the key "labels_font".
    ParameterMap sectionElementsFont = labelsFont;
    sectionElementsFont["name"] = std::wstring(ci::Translation::getTranslation("Section elements font"));
    sectionElementsFont["bind"] = std::string("section_elements_font");

    DescriptorList list;
    // Holds the one font for section elements, while their visibility is a flag in each of the
    // other groups.
    list.push_back(group("General", "general", "__general__",
                         {
                             flag("Graphs auto height", "graphs_auto_height", true),
                             number("Graphs height", "graphs_height", 0.1, 0.0, 10000.0, L"m"),
                             colour("Subdivision color", "triangulation_color", 0, 0, 0, 1),
                             number("Subdivision opacity", "subdivision_opacity", 1.0, 0.0, 1.0),
                             sectionElementsFont,
                         }));
    list.push_back(group("Areas", "areas", "__areas__",
                         {
                             flag("Show labels", "show_labels", true),
                             labelsBackground,
                             labelsColor,
                             labelsBkColor,
                             labelsFont,
                             showCavities,
                             sectionElements,
                             flag("Show with boundary", "show_with_boundary", true),
                         }));
    // The one group that shows section elements by default, through a changed copy of the shared
    // row. The manual extent starts at 0.0 to 0.1, so its minimum lies below its maximum from the
    // start.
    list.push_back(
        group("Temp.", "temperature", "__temperature__",
              {
                  flag("Gradient auto-extent", "gradient_auto_extent", true),
                  number("Gradient extent min", "gradient_extent_min", 0.0, lowestCelsius, 10000.0, celsius),
                  number("Gradient extent max", "gradient_extent_max", 0.1, lowestCelsius, 10000.0, celsius),
                  minTemperaturePoints,
                  labelsBackground,
                  labelsColor,
                  labelsBkColor,
                  labelsFont,
                  showCavities,
                  triangulationIn3D,
                  transparency,
                  withDefault(sectionElements, true),
                  condensation,
              }));
    // The extent runs from -10000 to 10000, because a flow value, unlike a temperature, has no
    // physical lowest limit here. The group has no label rows.
    list.push_back(
        group("Flow", "flow", "__flow__",
              {
                  flag("Gradient auto-extent", "gradient_auto_extent", true),
                  number("Gradient extent min", "gradient_extent_min", 0.0, -10000.0, 10000.0, flowUnit),
                  number("Gradient extent max", "gradient_extent_max", 0.1, -10000.0, 10000.0, flowUnit),
                  showCavities,
                  triangulationIn3D,
                  transparency,
                  colour("Flow direction background color", "flow_dir_bk_color", 0, 0, 0, 1),
                  sectionElements,
              }));

    // Has the same bind and descriptor name as the top-level "general" group. The two are told
    // apart only by path: this one is isotherms, general. Subdivision in 3D and minimum
    // temperature points are off here, though the shared rows have them on.
    const ParameterMap isothermsGeneral =
        group("General", "general", "__general__",
              {
                  choice("Quality", "quality", "medium", choicesOf(qualityRows)),
                  labelsBackground,
                  labelsColor,
                  labelsBkColor,
                  number("Labels distance", "labels_distance", 0.0, -100.0, 100.0, pixels, L"%.1f"),
                  labelsFont,
                  showCavities,
                  withDefault(triangulationIn3D, false),
                  transparency,
                  sectionElements,
                  withDefault(minTemperaturePoints, false),
                  condensation,
                  flag("Show temperature", "show_temperature", true),
                  flag("Show areas", "show_areas", false),
                  flag("Show boundary", "show_boundary", false),
              });
    // The defaults ask for 9 isotherms between 0 and 20 °C. The count may not go below 2. The
    // width row is bound as "width" although its label is plural, and the 3D layout removes it by
    // that bind.
    const ParameterMap sequence =
        group("Sequence", "sequence", "__sequence__",
              {
                  flag("Active", "active", true),
                  flag("Labels", "labels", true),
                  flag("Auto extent", "auto_extent", true),
                  number("Extent min", "extent_min", 0.0, lowestCelsius, 10000.0, celsius, L"%.3f"),
                  number("Extent max", "extent_max", 20.0, lowestCelsius, 10000.0, celsius, L"%.3f"),
                  integer("Count", "count", 9, 2, 50),
                  colour("Color", "color", 0, 0, 0, 1),
                  number("Widths", "width", 1.0, 1.0, 5.0, pixels),
              });
    // Describes one custom isotherm. It is the only child of the "multi_map" group below, which
    // has the same bind, so the path to its width is isotherms, custom, custom, width.
    const ParameterMap customIsotherm =
        group("Custom isotherm", "custom", "__custom_isotherm__",
              {
                  flag("Active", "active", true),
                  number("Temperature", "temperature", 0.0, lowestCelsius, 10000.0, celsius, L"%.3f"),
                  flag("Labels", "labels", true),
                  colour("Color", "color", 0, 0, 0, 1),
                  number("Width", "width", 1.0, 1.0, 5.0, pixels),
                  choice("Style", "style", "solid", choicesOf(styleRows)),
              });
    list.push_back(group("Isotherms", "isotherms", "__isotherms__",
                         {
                             isothermsGeneral,
                             sequence,
                             group("Custom", "custom", "__custom__", {customIsotherm}, "multi_map"),
                         }));

    // The group shares its bind "condensation" with a flag inside the temperature and isotherms
    // groups; the path keeps them apart. The 3D layout looks up "show_isotherms" here, renames it
    // and shortens its choices. The default "none" is not the choice it removes.
    list.push_back(
        group("Cond./Mold", "condensation", "__condensation__",
              {
                  flag("Show surf. cond. isotherm", "show_dew_isotherm", true),
                  colour("Surf. cond. color", "dew_color", 0, 0, 1, 1),
                  colour("Surf. cond. isotherm color", "dew_isotherm_color", 0, 0.4f, 0.4f, 1),
                  flag("Show mold isotherm", "show_mold_isotherm", true),
                  colour("Mold color", "mold_color", 1, 0, 0, 1),
                  colour("Mold isotherm color", "mold_isotherm_color", 0, 0.7f, 0, 1),
                  number("Isotherms width", "isotherms_width", 2.0, 1.0, 5.0, pixels),
                  choice("Show isotherms", "show_isotherms", "none", choicesOf(condensationIsothermRows)),
                  flag("Show labels", "show_labels", true),
                  labelsBackground,
                  labelsColor,
                  labelsBkColor,
                  minTemperaturePoints,
                  showCavities,
                  sectionElements,
              }));
    return list;
}

} // namespace ci::heat_conduction_2d::rendering_settings
