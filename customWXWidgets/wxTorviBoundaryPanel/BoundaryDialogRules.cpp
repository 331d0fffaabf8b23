/*
 * Prepares and evaluates the data of two kinds of parameter dialog without opening a window. For
 * the flow rate, one function describes the form, one supplies its starting values and one turns
 * the confirmed map into a number; they agree on the keys defined at the top. For U-factor
 * surfaces the shared state is the list inside the container map: adding a surface writes the list
 * back and returns its key, and the lookups translate between key, id and position in the choice.
 */
#include "wxTorviBoundaryPanel/BoundaryDialogRules.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/PhysicalLimits.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <wx/toplevel.h>

#include <cmath>

namespace TorviKastelworksWidgets::boundary_dialogs
{

namespace
{

// Used both as the descriptor's "bind" and as the key read back, so the spelling has to stay the
// same on both sides.
const char* const parametersKey = "computataion_parameters";
const char* const blackbodyName = "__blackbody_radiation__";
// The value the flow rate computation has always used; results stored in
// projects depend on it.
constexpr double stefanBoltzmann = 5.670373e-08;
// In °C; serves as the form's default and as the fallback of offeredTemperature.
constexpr double defaultTemperature = 10.0;

std::wstring tr(const char* english)
{
    return boundary_forms::translated(english).ToStdWstring();
}

const ci::ParameterMap* uFactorList(const ci::ParameterMap& container)
{
    return ci::pparam("u_factors", container);
}

} // namespace

ParamDescriptorGUIStyle parameterDialogStyle()
{
    return ParamDescriptorGUIStyle{0, 0, 0, 5, 5, true, true, true, true};
}

long parameterDialogWindowStyle()
{
    return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN;
}

// Converts to kelvin first: 10 °C is 283.15 K and gives about 364.5 W/m².
double blackbodyFlowRate(double celsius)
{
    return stefanBoltzmann * std::pow(celsius + 273.15, 4);
}

ci::DescriptorList blackbodyDescriptors()
{
    ci::ParameterMap temperature;
    temperature["name"] = tr("Temperature");
    temperature["bind"] = std::string("t");
    temperature["type"] = std::string("double");
    temperature["format"] = std::wstring(L"%.3f");
    temperature["unit"] = std::wstring(L"°C");
    temperature["default"] = defaultTemperature;
    temperature["min"] = ci::heat_conduction_2d::physical_limits::lowestCelsius;

    ci::ParameterMap blackbody;
    blackbody["name"] = tr("Blackbody Radiation");
    blackbody["type_name"] = tr("Blackbody Radiation");
    blackbody["bind"] = std::string(parametersKey);
    blackbody["__descriptor_name__"] = std::string(blackbodyName);
    blackbody["type"] = std::string("parameter_map");
    // The alternative carries its own field list, so the temperature sits one level below it, just
    // as blackbodyValues nests "t".
    blackbody["parameter_map"] = ci::DescriptorList{temperature};
    return ci::DescriptorList{blackbody};
}

double offeredTemperature(const ci::ParameterMap& variant)
{
    double celsius = defaultTemperature;
    ci::get_param("air_temperature", variant, celsius);
    return celsius;
}

ci::ParameterMap blackbodyValues(double celsius)
{
    return ci::ParameterMap{{parametersKey, ci::ParameterMap{{"t", celsius}}}};
}

std::optional<double> confirmedFlowRate(const ci::ParameterMap& parameters, double offered)
{
    const ci::ParameterMap* computation = ci::pparam(parametersKey, parameters);
    std::string alternative;
    // The null test stands first because the next operand dereferences the pointer.
    if (computation == nullptr || !ci::get_param("__descriptor_name__", *computation, alternative) ||
        alternative != blackbodyName)
        return std::nullopt;
    double celsius = offered;
    ci::get_param("t", *computation, celsius);
    // A temperature far beyond any surface's overflows the fourth power.
    const double rate = blackbodyFlowRate(celsius);
    // Rejects infinity as well as NaN.
    if (!std::isfinite(rate))
        return std::nullopt;
    return rate;
}

std::wstring boundaryName(const std::vector<std::wstring>& names, int id)
{
    // Negative ids are refused before the cast to an unsigned type; with 3 names, ids 0 to 2 are
    // valid.
    if (id < 0 || static_cast<std::size_t>(id) >= names.size())
        return std::wstring();
    return names[static_cast<std::size_t>(id)];
}

// Gaps are reused: with "u_factors 1" and "u_factors 3" stored, the result is "u_factors 2".
std::string freeEntryKey(const ci::ParameterMap& list, const std::string& bind)
{
    for (int counter = 1;; ++counter)
    {
        const std::string key = bind + " " + std::to_string(counter);
        if (list.count(key) == 0)
            return key;
    }
}

std::string addUFactorSurface(ci::ParameterMap& container, const std::wstring& name)
{
    // The entry is added to a copy of the list, which then replaces the stored one; without a
    // stored list the copy starts empty.
    ci::ParameterMap list;
    if (const ci::ParameterMap* stored = uFactorList(container))
        list = *stored;

    const ci::DescriptorList descriptors =
        ci::heat_conduction_2d::Boundary::getUFactorSurfaceEditDescriptors(container, std::string());
    std::string bind = "u_factors";
    ci::get_param("bind", descriptors.front(), bind);
    const ci::DescriptorList* surfaces = nullptr;
    const ci::DescriptorList* fields = nullptr;
    if (ci::get_param("parameter_map", descriptors.front(), surfaces) && surfaces && !surfaces->empty())
        ci::get_param("parameter_map", surfaces->front(), fields);

    const std::string key = freeEntryKey(list, bind);
    ci::ParameterMap entry;
    if (fields)
        ci::makeDefault(entry, *fields, false, true);
    // Written after the defaults, so that these two values win over anything makeDefault put
    // there.
    entry["__descriptor_name__"] = std::string("__u_factor__");
    entry["name"] = name;
    list[key] = entry;
    // The list must be back in the container before the ids are updated, since that call sees the
    // container alone and the new entry gets its id there.
    container["u_factors"] = list;
    ci::heat_conduction_2d::Boundary::updateUFactorIDs(container);
    return key;
}

// A missing list, a missing entry and an entry without "id" all end in -1.
int uFactorSurfaceId(const ci::ParameterMap& container, const std::string& key)
{
    int id = -1;
    const ci::ParameterMap* list = uFactorList(container);
    const ci::ParameterMap* entry = list ? ci::pparam(key.c_str(), *list) : nullptr;
    if (entry)
        ci::get_param("id", *entry, id);
    return id;
}

std::string uFactorSurfaceKey(const ci::ParameterMap& container, int item)
{
    const ci::ParameterMap* list = uFactorList(container);
    if (list == nullptr || item < 2)
        return std::string();
    // The choice lists the surfaces in this order, not in the map's key order
    // ("u_factors 10" sorts before "u_factors 2" there).
    const auto surfaces = ci::heat_conduction_2d::Boundary::getUFactorSurfaces(*list);
    // Item 2 is position 0; with 3 surfaces, item 4 is the last one and item 5 gives an empty key.
    const auto position = static_cast<std::size_t>(item - 2);
    return position < surfaces.size() ? surfaces[position].key : std::string();
}

} // namespace TorviKastelworksWidgets::boundary_dialogs
