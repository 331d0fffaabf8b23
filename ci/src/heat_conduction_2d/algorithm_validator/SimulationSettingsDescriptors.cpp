/*
 * Builds the descriptor maps that give a simulation option its label, key, type, default and
 * limits. The helpers stack up: descriptor() writes the three common entries, the typed helpers
 * add a default and limits, and tab() wraps a list of such maps into one sub-map. The functions
 * outside the unnamed namespace put these together into tabs and return them by value. Labels are
 * translated during the call and nothing is cached, so a map built earlier keeps the language it
 * was built in.
 */
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsDescriptors.h"

#include "parameter/ChoiceRows.h"

#include "Translation.h"

#include <array>
#include <limits>
#include <utility>

namespace ci::heat_conduction_2d::simulation_settings
{

namespace
{

using ci::ChoiceRow;
using ci::choicesOf;

// The first text of a row is the value that a setting holds, the second its label. Defaults such
// as "medium" in dynamicTab() must therefore repeat a first text exactly, not a label.
constexpr std::array<ChoiceRow, 4> precisionRows{{
    {"low", "Low"},
    {"medium", "Medium"},
    {"high", "High"},
    {"very_high", "Very high"},
}};

constexpr std::array<ChoiceRow, 2> simulatorTypeRows{{
    {"linear", "Linear"},
    {"quadratic", "Quadratic"},
}};

constexpr std::array<ChoiceRow, 8> timeUnitRows{{
    {"automatic", "Automatic"},
    {"second", "Second"},
    {"minute", "Minute"},
    {"hour", "Hour"},
    {"6_hours", "6 hours"},
    {"day", "Day"},
    {"month", "Month"},
    {"year", "Year"},
}};

// The map holds boost::any values, so the literals are wrapped in std::string. A bare const char*
// would be stored as a pointer, and a reader asking for a std::string would not find one.
ParameterMap descriptor(const char* label, const char* bind, const char* type)
{
    ParameterMap d;
    d["name"] = ci::Translation::getTranslation(label);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    return d;
}

ParameterMap flag(const char* label, const char* bind, bool value)
{
    ParameterMap d = descriptor(label, bind, "bool");
    d["default"] = value;
    return d;
}

// `value` is a std::string parameter so that a literal such as "quadratic" is already converted
// when it is stored as the default.
ParameterMap choice(const char* label, const char* bind, std::string value, ChoiceList choices)
{
    ParameterMap d = descriptor(label, bind, "choice");
    d["default"] = std::move(value);
    d["choices"] = std::move(choices);
    return d;
}

// The default and both limits are stored as int, matching the type text "int". A double passed
// here would be cut to a whole number before it is stored.
ParameterMap integer(const char* label, const char* bind, int value, int min, int max)
{
    ParameterMap d = descriptor(label, bind, "int");
    d["default"] = value;
    d["min"] = min;
    d["max"] = max;
    return d;
}

// An empty unit is left out of the descriptor.
ParameterMap number(const char* label, const char* bind, double value, double min, double max,
                    const wchar_t* format, const wchar_t* unit)
{
    ParameterMap d = descriptor(label, bind, "double");
    d["default"] = value;
    d["min"] = min;
    d["max"] = max;
    d["format"] = std::wstring(format);
    if (*unit != L'\0')
        d["unit"] = std::wstring(unit);
    return d;
}

// Two tabs may share a bind, as the Basic and Advanced ones do with "simulation_settings".
// `descriptorName` is what tells them apart, and the 3D layout finds the Advanced tab by it.
ParameterMap tab(const char* label, const char* bind, const char* descriptorName, DescriptorList members)
{
    ParameterMap d = descriptor(label, bind, "parameter_map");
    d["__descriptor_name__"] = std::string(descriptorName);
    d["parameter_map_style"] = std::string("tabbed");
    d["parameter_map"] = std::move(members);
    return d;
}

ParameterMap computeUfPsi()
{
    // The key is spelled so in every stored project and script.
    return flag("Compute Uf and ψ", "computer_uf_psi", true);
}

ParameterMap computeUtjPsij()
{
    return flag("Compute Utj and ψj", "computer_utj_psij", false);
}

// Upper limit for widths that have no practical maximum; together with the minimum 0.0 it leaves
// negative values as the only finite ones out of range.
constexpr double largestDouble = std::numeric_limits<double>::max();

} // namespace

ChoiceList precisionChoices()
{
    return choicesOf(precisionRows);
}

ParameterMap basicTab(const std::string& defaultQuality)
{
    // The two flags come from the same helpers as in the Advanced tab. Both variants describe the
    // same sub-map, so these keys must keep one type and one default in both.
    ParameterMap d = tab(
        "Simulation settings", "simulation_settings", "__basic__",
        {choice("Quality", "quality", defaultQuality, precisionChoices()), computeUfPsi(), computeUtjPsij()});
    d["type_name"] = ci::Translation::getTranslation("Basic");
    return d;
}

ParameterMap advancedTab()
{
    // The formats follow the limits: "Max error" goes down to 0.000001, which "%.6f" still prints
    // as 0.000001 while "%.3f" would print 0.000. "Max error" has an empty unit and so gets no
    // "unit" entry.
    ParameterMap d =
        tab("Simulation settings", "simulation_settings", "__advanced__",
            {
                computeUfPsi(),
                computeUtjPsij(),
                choice("Simulator type", "simulator_type", "quadratic", choicesOf(simulatorTypeRows)),
                integer("Steps", "steps", 3, 1, 100),
                integer("Refinement steps", "ref_steps", 10, 1, 20),
                integer("Max iterations", "max_iterations", 10000, 100, 100000),
                number("Max error", "max_error", 0.0001, 0.000001, 1.0, L"%.6f", L""),
                number("Max subdivisions error", "max_triangle_error", 0.1, 0.01, 100.0, L"%.3f", L"%"),
            });
    d["type_name"] = ci::Translation::getTranslation("Advanced");
    return d;
}

ParameterMap steadyTab()
{
    // SimulationSettingsValidator::layout3D() removes the first four options by their binds under
    // "flows". Renaming one of these binds, or "flows" itself, must be followed there.
    return tab("Steady", "flows", "__flows__",
               {
                   flag("Auto width detection", "auto_width", true),
                   number("Def. width (U)", "default_width", 1.0, 0.0, largestDouble, L"%.3f", L"mm"),
                   number("Def. width (Ueqi)", "eqi_default_width", 1.0, 0.0, largestDouble, L"%.3f", L"mm"),
                   number("Def. width (Ueqo)", "eqo_default_width", 1.0, 0.0, largestDouble, L"%.3f", L"mm"),
                   flag("Compute L factors", "compute_l", true),
                   flag("Discard L factors sim.", "discard_l", true),
                   flag("Compute g factors", "compute_g", false),
                   flag("Discard g factors sim.", "discard_g", true),
                   flag("Compute surf. cond. sim.", "compute_dew", true),
                   flag("Compute mold sim.", "compute_mold", true),
               });
}

ParameterMap dynamicTab()
{
    // The bind "transient" is also how SimulationSettingsValidator recognises that a node has this
    // tab, so the two texts must stay equal.
    return tab("Dynamic", "transient", "__transient__",
               {
                   choice("Precision", "precision", "medium", precisionChoices()),
                   flag("Compute flows sim.", "compute_flows", true),
                   // Mould growth over time; its label is the Steady tab's "compute_mold" one.
                   flag("Compute mold sim.", "compute_condensation", false),
                   number("Min. mold duration (X)", "mold_x", 1.0, 0.01, 100.0, L"%.2f", L"h"),
                   // Independent of the Steady tab's "compute_dew", and off by default.
                   flag("Compute surf. cond. sim.", "compute_dew", false),
                   flag("Compute thermal lag", "compute_lag", false),
                   flag("Discard lag simulation", "discard_lag_simulation", true),
                   flag("Invert main in/ex couple for lag", "lag_invert_main_in_ex", false),
                   choice("Thermal lag precision", "lag_precision", "medium", precisionChoices()),
                   choice("Graphs time unit", "graphs_time_unit", "automatic", choicesOf(timeUnitRows)),
                   flag("Graphs relative time unit", "graphs_time_unit_relative", true),
               });
}

DescriptorList advanced3DOptions()
{
    // The default segment length, 1000 m, is also its maximum, so the value can only be lowered
    // from there.
    return {
        number("Max surf. segment length", "max_surface_segment_length", 1000.0, 0.001, 1000.0, L"%.3f",
               L"m"),
        flag("High quality mesh", "high_quality_mesh", false),
        flag("Merge volumes by material", "merge_volumes_by_material", false),
    };
}

} // namespace ci::heat_conduction_2d::simulation_settings
