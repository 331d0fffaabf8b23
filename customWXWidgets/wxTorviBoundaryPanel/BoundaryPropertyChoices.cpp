/*
 * Works out what a boundary property editor lists, selects and shows, from its arguments and the
 * static tables of the Boundary class, and keeps no state between calls. typeChoices and
 * baseEntries build lists; baseSelection and uFactorSelection turn stored ids back into item
 * positions, so they depend on the order in which the items were added. readVariantTypes collects
 * the type strings of a variant map, and the functions that take one such string decide which
 * controls go with it. A string that none of their tests name shows no control.
 */
#include "wxTorviBoundaryPanel/BoundaryPropertyChoices.h"

#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <wx/string.h>
#include <wx/translation.h>

#include <algorithm>

namespace TorviKastelworksWidgets::boundary_choices
{

namespace
{

std::wstring tr(const char* english)
{
    // The text is looked up on each call and comes back in English when no translation is loaded.
    // The wide string lets callers append names with +.
    return wxGetTranslation(wxString::FromUTF8(english)).ToStdWstring();
}

bool oneOf(const std::string& value, std::initializer_list<const char*> values)
{
    // Comparing through std::string matches characters, not pointer addresses, and is
    // case-sensitive.
    return std::any_of(values.begin(), values.end(), [&value](const char* v) { return value == v; });
}

} // namespace

std::set<std::string> temperatureExclusions(int variantFlags)
{
    if ((variantFlags & boundary_rows::flowsPanel) != 0)
        return {"cont_trop_int", "houses"};
    return {};
}

std::set<std::string> resistanceExclusions(int variantFlags)
{
    if ((variantFlags & boundary_rows::flowsPanel) != 0)
        return {};
    return {"6946_internal"};
}

ci::ChoiceList typeChoices(const std::string& key, const std::set<std::string>& excluded)
{
    ci::ChoiceList choices;
    const ci::DescriptorList& descriptors = ci::heat_conduction_2d::Boundary::getParamDescriptors();
    const int index = ci::getDescriptorByBind(key, descriptors);
    // A negative index must leave here, because the cast to size_t below would turn it into a huge
    // subscript.
    if (index < 0)
        return choices;
    ci::ChoiceList all;
    ci::getDescriptorChoices(descriptors[static_cast<size_t>(index)], all);
    // Exclusion goes by the value in choice.second, not by the label. The items can be moved out
    // because the full list is local and dropped afterwards.
    for (auto& choice : all)
        if (excluded.count(choice.second) == 0)
            choices.push_back(std::move(choice));
    return choices;
}

std::wstring shortBoundaryName(const std::wstring& name)
{
    if (name.size() <= 30)
        return name;
    // A name of 31 characters loses three and gains three dots, so no result is longer than 31.
    return name.substr(0, 28) + L"...";
}

std::vector<BaseEntry> baseEntries(const std::vector<std::wstring>& boundaryNames, int editedId,
                                   const std::string& variant)
{
    std::vector<BaseEntry> entries;
    // This entry has to stay first, because baseSelection falls back to index 0.
    entries.push_back(BaseEntry{-1, "none", tr("Dedicated")});

    const std::vector<std::string>& variants = ci::heat_conduction_2d::Boundary::getVariants();
    const std::vector<std::wstring>& variantNames = ci::heat_conduction_2d::Boundary::getVariantNames();
    std::wstring variantName;
    const auto found = std::find(variants.begin(), variants.end(), variant);
    // Variants and their names are matched by position. An unknown variant, or one beyond the end
    // of the names, leaves variantName empty, and the labels then start with the dash.
    if (found != variants.end() && static_cast<size_t>(found - variants.begin()) < variantNames.size())
        variantName = variantNames[static_cast<size_t>(found - variants.begin())];

    const int count = static_cast<int>(boundaryNames.size());
    for (int j = 0; j < count; ++j)
        if (j != editedId)
            entries.push_back(
                BaseEntry{j, variant, variantName + L" - " + shortBoundaryName(boundaryNames[static_cast<size_t>(j)])});

    // Unlike the loop above, this one keeps the edited boundary, since the entry refers to a
    // different variant of it. With boundaries A and B, editedId 0 and variant "dew", the list
    // becomes Dedicated, B as dew, A as flows, B as flows.
    const auto addAll = [&](const char* baseVariant, const std::wstring& label)
    {
        for (int i = 0; i < count; ++i)
            entries.push_back(
                BaseEntry{i, baseVariant, label + L" - " + shortBoundaryName(boundaryNames[static_cast<size_t>(i)])});
    };
    if (variant == "dew")
        addAll("flows", tr("Flows"));
    else if (variant == "mold")
        addAll("dew", tr("Surf. cond."));
    return entries;
}

int baseSelection(const std::vector<BaseEntry>& entries, int baseBoundaryId, const std::string& base)
{
    // The id alone is not enough, as one boundary can be listed under two variants. In the example
    // in baseEntries, id 1 with "flows" gives 3 and with "dew" gives 1.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].boundaryId == baseBoundaryId && entries[i].variant == base)
            return static_cast<int>(i);
    return 0;
}

VariantTypes readVariantTypes(const ci::ParameterMap& variantMap)
{
    VariantTypes types;
    ci::get_param("air_temperature_type", variantMap, types.airTemperature);
    ci::get_param("temperature_type", variantMap, types.temperature);
    ci::get_param("humidity_type", variantMap, types.humidity);
    ci::get_param("surface_resistance_type", variantMap, types.surfaceResistance);
    ci::get_param("glaser_surface_resistance_type", variantMap, types.glaserSurfaceResistance);
    ci::get_param("flow_rate_type", variantMap, types.flowRate);
    ci::get_param("gas_type", variantMap, types.gas);
    return types;
}

ShownControls temperatureControls(const std::string& type)
{
    ShownControls shown;
    shown.climaticInfo = type == "climatic_zone";
    shown.value = type == "fixed";
    // "int_ext_prop" stands in this list and in the next, so it shows the button beside the
    // factor; "ext_prop" shows the factor alone.
    shown.editButton = oneOf(type, {"climatic_zone", "houses", "per_month", "curve", "int_ext_prop"});
    shown.factor = oneOf(type, {"int_ext_prop", "ext_prop"});
    return shown;
}

ShownControls humidityControls(const std::string& type)
{
    ShownControls shown;
    shown.climaticInfo = type == "climatic_zone";
    shown.value = type == "fixed";
    shown.editButton = oneOf(type, {"climatic_zone", "per_month", "curve"});
    return shown;
}

bool resistanceValueShown(const std::string& type)
{
    return type == "fixed";
}

bool glaserValueShown(const std::string& type)
{
    return type == "fixed";
}

bool flowRateValueShown(const std::string& type)
{
    return oneOf(type, {"fixed", "blackbody_radiation", "detailed_radiation"});
}

bool flowRateEditShown(const std::string& type)
{
    // "fixed" also passes flowRateValueShown, so its value field and button appear together; the
    // button then computes a rate for that field.
    return oneOf(type, {"fixed", "per_month", "curve"});
}

int uFactorSelection(const std::vector<std::pair<std::wstring, int>>& surfaces, int surfaceId)
{
    if (surfaceId == -1)
        return 1;
    // The two fixed items shift every surface by 2: with the ids 7 and 9, id 9 is at index 1 and
    // gives item 3.
    for (size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i].second == surfaceId)
            return static_cast<int>(i) + 2;
    return 1;
}

} // namespace TorviKastelworksWidgets::boundary_choices
