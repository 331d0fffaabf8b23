#pragma once

// What the property editor's computed flow rate and U-factor surface
// handlers hand their dialogs and read back: plain functions of the variant
// map, the dialogs' parameters and the project's U-factor list.

#include "parameter/ParameterMap.h"

#include <optional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{
struct ParamDescriptorGUIStyle;
}

namespace TorviKastelworksWidgets::boundary_dialogs
{

// The layout record of the flow rate and U-factor parameter dialogs.
ParamDescriptorGUIStyle parameterDialogStyle();
// The window style of those dialogs: resizable, with caption, system menu,
// close and maximize boxes.
long parameterDialogWindowStyle();

// The blackbody radiation of a surface at `celsius` (W/m²).
double blackbodyFlowRate(double celsius);
// The descriptor list of the flow rate computation: one "parameter_map"
// alternative, the blackbody radiation, with its temperature "t" (°C).
ci::DescriptorList blackbodyDescriptors();
// The temperature the computation is offered with: the variant's
// "air_temperature", 10 °C without one.
double offeredTemperature(const ci::ParameterMap& variant);
// The values the dialog opens with: `celsius` as the blackbody temperature.
ci::ParameterMap blackbodyValues(double celsius);
// The flow rate of the confirmed parameters: none when the chosen alternative
// is not the blackbody radiation or the result is not a finite number; a
// missing temperature stays at `offered`.
std::optional<double> confirmedFlowRate(const ci::ParameterMap& parameters, double offered);

// The name of boundary `id`; empty when the names do not reach that far.
std::wstring boundaryName(const std::vector<std::wstring>& names, int id);
// The first key `bind` + " 1", " 2", ... that `list` does not hold.
std::string freeEntryKey(const ci::ParameterMap& list, const std::string& bind);
// Adds a surface named `name` to the U-factor container (the map holding the
// list under "u_factors"), with the entry descriptors' defaults and a fresh
// id; the key it was stored under.
std::string addUFactorSurface(ci::ParameterMap& container, const std::wstring& name);
// The id of the entry stored under `key` of the container's list; -1 when
// there is none or it has no id.
int uFactorSurfaceId(const ci::ParameterMap& container, const std::string& key);
// The key of the surface shown at choice item `item` (items 0 and 1 are
// "Create new" and "Use segment settings", the surfaces follow in the order
// of the choice); empty for the first two items or an item past the list.
std::string uFactorSurfaceKey(const ci::ParameterMap& container, int item);

} // namespace TorviKastelworksWidgets::boundary_dialogs
