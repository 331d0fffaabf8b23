/*
 * Works on the nested parameter maps of a simulation's settings and results and keeps no state of
 * its own. For the equivalent conductivity, refreshLambdaEq supplies "u", "Rsi" and "Rse", the
 * inputs from which computeLambdaEq derives the rest, so a refresh has to come before the
 * computation to have an effect on it. A typed bridge width is written to results and settings
 * together, so that both agree. The remaining functions build descriptors or map a view or lock
 * state to what a button shows.
 */
#include "SimulationResultsActionsRules.h"

#include "GLCanvasUtil.h"
#include "Translation.h"

#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <cfloat>

namespace Veltrin
{

namespace
{

// The formula reads doubles only: a value of another type is not a number
// the dialog wrote.
double doubleOr(const ci::ParameterMap& map, const char* key, double fallback)
{
    // The pointer form of any_cast gives null for another type instead of throwing. An "Rsi"
    // stored as the integer 0 therefore reads as the fallback 0.13.
    const auto found = map.find(key);
    if (found == map.end())
        return fallback;
    const double* value = boost::any_cast<double>(&found->second);
    return value ? *value : fallback;
}

// Temperatures and resistances the results mark as unknown carry the largest double.
bool known(double value)
{
    return value != DBL_MAX;
}

const ci::ParameterMap* boundaryResults(const ci::ParameterMap& simulation)
{
    const ci::ParameterMap* advanced = ci::pparam("advanced_results", simulation);
    return advanced ? ci::pparam("boundary", *advanced) : nullptr;
}

// Without a boundary or a known resistance the entry is left alone, so a stored value survives,
// and with none stored computeLambdaEq uses its default.
void takeResistance(const ci::ParameterMap* boundary, const char* key, ci::ParameterMap& lambdaEq)
{
    double resistance = 0;
    if (boundary && ci::get_param("surface_resistance", *boundary, resistance) && known(resistance))
        lambdaEq[key] = resistance;
}

} // namespace

void computeLambdaEq(ci::ParameterMap& values, bool threeD)
{
    double u = 0;
    if (threeD)
    {
        const double l3d = doubleOr(values, "l3d", 0);
        const double area = doubleOr(values, "a", 0);
        u = area > resultsEpsilon ? l3d / area : 0;
        values["u"] = u;
    }
    else
        u = doubleOr(values, "u", 0);
    const double rsi = doubleOr(values, "Rsi", 0.13);
    const double rse = doubleOr(values, "Rse", 0.04);
    const double s = doubleOr(values, "s", 0);
    const double total = u > resultsEpsilon ? 1 / u : 0;
    const double layer = total - rsi - rse;
    values["RT"] = total;
    values["Rt"] = layer;
    values["lambda"] = layer > resultsEpsilon ? s / layer : 0;
}

// The returned pointer refers into `outputs` and is valid only as long as that map is.
const ci::ParameterMap* refreshLambdaEq(const ci::ParameterMap& outputs, bool keepValues,
                                        ci::ParameterMap& lambdaEq)
{
    const ci::ParameterMap* simulation = ci::pparam("simulation_1", outputs);
    if (!simulation)
        return nullptr;
    if (const ci::ParameterMap* stored = ci::pparam("lambda_eq", outputs))
        lambdaEq = *stored;
    // Stays true when the map has no "auto_update", so refreshing is the default.
    bool autoUpdate = true;
    ci::get_param("auto_update", lambdaEq, autoUpdate);
    if (!autoUpdate || keepValues)
        return simulation;

    // Unlike the resistances, "u" is overwritten even when the simulation has none; it then
    // becomes 0.
    double u = 0;
    ci::get_param("u", *simulation, u);
    lambdaEq["u"] = u;

    const ci::ParameterMap* boundary = boundaryResults(*simulation);
    if (!boundary)
        return simulation;
    const auto list = boundary->find("boundaries");
    if (list == boundary->end())
        return simulation;
    const ci::ParameterMapVector boundaries(list->second);
    const ci::ParameterMap* warmest = nullptr;
    const ci::ParameterMap* coldest = nullptr;
    double highest = 0;
    double lowest = 0;
    for (int i = 0; i < boundaries.size(); ++i)
    {
        const ci::ParameterMap* condition = boundaries.getMapPointer(i);
        double temperature = 0;
        if (!condition || !ci::get_param("air_temperature", *condition, temperature) || !known(temperature))
            continue;
        // The null test makes the first usable boundary count whatever its temperature, so the
        // initial 0 never competes: -10 and -5 give -5 as warmest. A single boundary is both
        // warmest and coldest and supplies both resistances.
        if (!warmest || temperature > highest)
        {
            warmest = condition;
            highest = temperature;
        }
        if (!coldest || temperature < lowest)
        {
            coldest = condition;
            lowest = temperature;
        }
    }
    takeResistance(warmest, "Rsi", lambdaEq);
    takeResistance(coldest, "Rse", lambdaEq);
    return simulation;
}

ci::ParameterMap lambdaEqNodeDescriptor(const ci::DescriptorList& lambdaEqDescriptors)
{
    // Texts are wrapped in std::string because the map keeps the exact type of a value; a bare
    // literal would be stored as a character pointer and not be found when read as a string, as
    // addDescriptorOnce does with "bind".
    return ci::ParameterMap{{"name", ci::Translation::getTranslation("Lambda Eq")},
                            {"bind", std::string("lambda_eq")},
                            {"__tag__", std::string("lambda_eq")},
                            {"__descriptor_name__", std::string("__lambda_eq__")},
                            {"type", std::string("parameter_map")},
                            {"parameter_map", lambdaEqDescriptors},
                            {"visible", false}};
}

bool addDescriptorOnce(ci::DescriptorList& descriptors, const ci::ParameterMap& descriptor)
{
    std::string bind;
    ci::get_param("bind", descriptor, bind);
    // Entries without a "bind" are passed over and never block an addition.
    for (const ci::ParameterMap& present : descriptors)
    {
        std::string presentBind;
        if (ci::get_param("bind", present, presentBind) && presentBind == bind)
            return false;
    }
    descriptors.push_back(descriptor);
    return true;
}

ci::ParameterMap bridgeWidthDescriptor()
{
    return ci::ParameterMap{{"name", ci::Translation::getTranslation("Width")},
                            {"bind", std::string("width")},
                            {"type", std::string("double")},
                            {"format", std::wstring(L"%.3f")},
                            {"unit", std::wstring(L"mm")},
                            {"min", 0.0},
                            {"max", 10000.0},
                            {"default", 0.0},
                            {"__tag__", std::string("width")}};
}

std::string outputKeyOf(const ci::ParameterMap& parameters, const std::string& descriptorName)
{
    for (const auto& [key, value] : parameters)
    {
        const auto* nested = boost::any_cast<ci::ParameterMap>(&value);
        std::string name;
        if (nested && ci::get_param("__descriptor_name__", *nested, name) && name == descriptorName)
            return key;
    }
    return {};
}

std::string bridgeDefaultWidthKey(const ci::ParameterMap& result)
{
    std::string bridge;
    const bool named = ci::get_param("bridge_areas_id", result, bridge);
    return (named ? bridge + "_" : std::string()) + "default_width";
}

bool applyBridgeWidth(double width, ci::ParameterMap& shownResult, ci::ParameterMap& output,
                      ci::ParameterMap& simulationSettings)
{
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(width >= resultsEpsilon))
        return false;
    double l2d = 0;
    if (!ci::get_param("l2d_bridged", shownResult, l2d))
        ci::get_param("l2d", shownResult, l2d);
    // For example, 0.5 over a width of 2 gives 0.25. A result with neither value gives 0.
    const double u = l2d / width;
    for (ci::ParameterMap* result : {&shownResult, &output})
    {
        (*result)["width"] = width;
        (*result)["u"] = u;
    }
    ci::ParameterMap* flows = ci::pparam("flows", simulationSettings);
    // The cast yields a reference to the map inside the new entry, not a copy, so the writes below
    // reach the settings.
    if (!flows)
        flows = &boost::any_cast<ci::ParameterMap&>(simulationSettings["flows"] = ci::ParameterMap{});
    (*flows)["auto_width"] = false;
    (*flows)[bridgeDefaultWidthKey(shownResult)] = width;
    return true;
}

int samplingOperation(int viewMode)
{
    switch (viewMode)
    {
    case ViewTemperature:
    case ViewIsotherms:
        return 1;
    case ViewFlow:
        return 2;
    case ViewResultBoundary:
        return 3;
    default:
        return 4;
    }
}

// Narrower than samplingOperation: the result boundary view has an operation there but is not
// enabled here.
bool samplingEnabled(int viewMode)
{
    return viewMode == ViewTemperature || viewMode == ViewIsotherms || viewMode == ViewFlow;
}

bool boxLockHighlighted(bool canToggle, bool generated)
{
    return canToggle && !generated;
}

// Running tasks disable the button without changing whether boxLockHighlighted shows it pressed.
bool boxLockEnabled(bool tasksRunning, bool canToggle)
{
    return !tasksRunning && canToggle;
}

} // namespace Veltrin
