/*
 * Translates between what a boundary panel's controls hold and the parameter maps behind them. The
 * increased-resistance settings pass both ways through two key tables, matched to the settings
 * arrays by position. The exchange of boundaries with library entries works on copies and swaps at
 * the end, so a refused exchange leaves its target untouched.
 */
#include "wxTorviBoundaryPanel/BoundaryPanelRules.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <algorithm>

namespace TorviKastelworksWidgets::boundary_panel
{

namespace
{
// The keys of the increased-resistance settings, in the order of their
// controls.
constexpr std::array<const char*, 4> checkKeys{"active", "disable_with_rsb", "int_cav_active", "ex_active"};
// Entry i names choices[i], as checkKeys does for checks; reordering one side alone would store
// values under the wrong keys.
constexpr std::array<const char*, 7> choiceKeys{"tolerance",
                                                "boundary_to_increase",
                                                "increased_boundary",
                                                "internal_closures_increased_boundary",
                                                "external_boundary_to_increase",
                                                "external_closures_increased_boundary",
                                                "rsb_increased_boundary"};
} // namespace

std::optional<int> listRow(int id, int rowCount)
{
    if (id < 0 || id >= rowCount)
        return std::nullopt;
    return id;
}

unsigned char swatchComponent(float component)
{
    // Clamped before the cast, since converting an out-of-range float to unsigned char is
    // undefined: 0.5 gives 127.5 and thus 127, 1.2 gives 255.
    const float scaled = std::clamp(component, 0.0f, 1.0f) * 255.0f;
    return static_cast<unsigned char>(scaled);
}

bool sameColour(const ci::math::vec4<float>& stored, const ci::math::vec3<float>& picked)
{
    // Exact comparison of floats, with the fourth stored component left out; a colour rounded to 0
    // to 255 and back would usually not match.
    return stored.x == picked.x && stored.y == picked.y && stored.z == picked.z;
}

IncreasedResistance increasedResistanceShown(const ci::ParameterMap& map)
{
    // Starts from the struct's defaults, which stay wherever the map lacks a key.
    IncreasedResistance settings;
    for (std::size_t i = 0; i < checkKeys.size(); ++i)
        ci::get_param(checkKeys[i], map, settings.checks[i]);
    for (std::size_t i = 0; i < choiceKeys.size(); ++i)
        ci::get_param(choiceKeys[i], map, settings.choices[i]);
    return settings;
}

ci::ParameterMap increasedResistanceMap(const IncreasedResistance& settings)
{
    ci::ParameterMap map;
    for (std::size_t i = 0; i < checkKeys.size(); ++i)
        ci::set_param(checkKeys[i], map, settings.checks[i]);
    for (std::size_t i = 0; i < choiceKeys.size(); ++i)
        ci::set_param(choiceKeys[i], map, settings.choices[i]);
    return map;
}

std::optional<int> currentBoundaryId(const ci::ParameterMap& boundary)
{
    int id = -1;
    if (!ci::get_param("id", boundary, id) || id < 0)
        return std::nullopt;
    return id;
}

bool sendOntoBoundary(const ci::ParameterMap& entry, ci::ParameterMap& boundary)
{
    const std::optional<int> id = currentBoundaryId(boundary);
    if (!id)
        return false;
    ci::ParameterMap sent = entry;
    // An entry without "flows" counts as the flat layout and is upgraded on the copy; the
    // library's entry stays as it is.
    if (sent.count("flows") == 0)
        ci::heat_conduction_2d::Boundary::adaptPre_2_0_6(sent);
    // Set last, so the current boundary's id replaces whatever id the entry brought along.
    ci::set_param("id", sent, *id);
    boundary.swap(sent);
    return true;
}

bool takeFromBoundary(const ci::ParameterMap& boundary, ci::ParameterMap& entry)
{
    // The variants are edited inside this copy, so a refusal halfway through the loop discards the
    // removals already made.
    ci::ParameterMap copy = boundary;
    int ownId = -1;
    ci::get_param("id", copy, ownId);
    for (const std::string& variant : ci::heat_conduction_2d::Boundary::getVariants())
    {
        ci::ParameterMap* sub = nullptr;
        if (!ci::get_param(variant.c_str(), copy, sub) || sub == nullptr)
            continue;
        int base = -1;
        ci::get_param("base_boundary_id", *sub, base);
        // For boundary 4, a base of 4 or none at all passes, while a base of 7 refuses the whole
        // boundary.
        if (base != -1 && base != ownId)
            return false;
        sub->erase("base_boundary_id");
    }
    entry.swap(copy);
    return true;
}

} // namespace TorviKastelworksWidgets::boundary_panel
