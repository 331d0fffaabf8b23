#pragma once

// The lists and marks of the property editor of one simulation variant that
// follow from the boundary tables and the variant map alone: the items of the
// type choices, the "Use settings:" entries, which controls a variant map
// shows, and the U-factor item to select.

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TorviKastelworksWidgets::boundary_choices
{

// The values a variant panel leaves out of the temperature type choices
// ("flows": "cont_trop_int" and "houses") and of the resistance type choices
// ("dew" and "mold": "6946_internal").
std::set<std::string> temperatureExclusions(int variantFlags);
std::set<std::string> resistanceExclusions(int variantFlags);

// The (label, value) choices of the first boundary descriptor bound to `key`,
// in descriptor order, less the excluded values; empty when no descriptor has
// that bind.
ci::ChoiceList typeChoices(const std::string& key, const std::set<std::string>& excluded);

// A boundary name as the base list shows it: up to 30 characters whole,
// longer ones cut to 28 followed by "...".
std::wstring shortBoundaryName(const std::wstring& name);

struct BaseEntry
{
    int boundaryId = -1;
    std::string variant;
    std::wstring label;
};

// The "Use settings:" entries of the `variant` panel of boundary `editedId`:
// "Dedicated" (-1, "none"); the same variant of every other boundary; in the
// "dew" panel the "flows" variant of every boundary, in the "mold" panel the
// "dew" variant of every boundary, the edited one included.
std::vector<BaseEntry> baseEntries(const std::vector<std::wstring>& boundaryNames, int editedId,
                                   const std::string& variant);

// The entry to select: the first whose id and variant are the map's; 0
// ("Dedicated") when none matches.
int baseSelection(const std::vector<BaseEntry>& entries, int baseBoundaryId, const std::string& base);

// The type values of a variant map, each with its default when missing.
struct VariantTypes
{
    std::string airTemperature = "fixed";
    std::string temperature = "fixed";
    std::string humidity = "fixed";
    std::string surfaceResistance = "fixed";
    std::string glaserSurfaceResistance = "default";
    std::string flowRate = "fixed";
    std::string gas = "air";
};
VariantTypes readVariantTypes(const ci::ParameterMap& variantMap);

// Which groups of controls the type values show.
struct ShownControls
{
    bool climaticInfo = false;  // the information field
    bool value = false;         // label, value field and unit
    bool editButton = false;    // the ">>" of the type row
    bool factor = false;        // "Factor:" label and field (temperatures only)
};
ShownControls temperatureControls(const std::string& type);
ShownControls humidityControls(const std::string& type);
// "Resistance:" row with its compute ">>".
bool resistanceValueShown(const std::string& type);
bool glaserValueShown(const std::string& type);
bool flowRateValueShown(const std::string& type);
bool flowRateEditShown(const std::string& type);

// The U-factor surface item to select: item 0 is "Create new", item 1 "Use
// segment settings", the surfaces follow; item 1 when no surface has the id.
int uFactorSelection(const std::vector<std::pair<std::wstring, int>>& surfaces, int surfaceId);

} // namespace TorviKastelworksWidgets::boundary_choices
