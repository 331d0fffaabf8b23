// The section-level boundary tables (timing, coupling, grouping) and the
// start-up layouts that extend the full boundary list and the timing list.

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDescriptorHelpers.h"

#include "StringUtils.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <mutex>

namespace ci::heat_conduction_2d
{

using boundary_detail::choices;
using boundary_detail::descriptor;
using boundary_detail::hasChoiceKey;
using boundary_detail::tr;

DescriptorList Boundary::m_timingParamDescriptors;
DescriptorList Boundary::m_couplingParamDescriptors;
DescriptorList Boundary::m_groupingParamDescriptors;

namespace
{

// Serialises the start-up layouts, which edit the full list and the timing list in place.
std::mutex& layoutMutex()
{
    static std::mutex mutex;
    return mutex;
}

ParameterMap monthDescriptor()
{
    ParameterMap month = descriptor(tr("Month"), "month", "choice", std::string("-1"));
    ChoiceList list{{tr("Worst"), "-1"}};
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int i = 0; i < 12; ++i)
        list.emplace_back(tr(names[i]), std::to_string(i));
    month["choices"] = list;
    return month;
}

// One alternative of "dynamic_timing"; the month alternative counts whole months.
ParameterMap dynamicTimingDescriptor(const char* typeName, const char* descriptorName, bool months)
{
    ParameterMap d = descriptor(tr("Dynamic calculus"), "dynamic_timing", "parameter_map");
    d["type_name"] = tr(typeName);
    d["__descriptor_name__"] = std::string(descriptorName);

    DescriptorList fields;
    fields.push_back(descriptor(tr("Active"), "active", "bool", false));
    if (months)
    {
        auto bounded = [](ParameterMap field, int min, int max)
        {
            field["min"] = min;
            field["max"] = max;
            return field;
        };
        fields.push_back(bounded(descriptor(tr("Start month"), "start_time", "int", 1), 1, 12));
        fields.push_back(bounded(descriptor(tr("End month"), "end_time", "int", 12), 1, 24));
        fields.push_back(
            bounded(descriptor(tr("Static simulation offset"), "static_simulation_offset", "int", 2), 0, 12));
    }
    else
    {
        fields.push_back(descriptor(tr("Start time"), "start_time", "double", 0.0));
        fields.push_back(descriptor(tr("End time"), "end_time", "double", 1.0));
        fields.push_back(
            descriptor(tr("Static simulation offset"), "static_simulation_offset", "double", 0.0));
    }
    d["parameter_map"] = fields;
    return d;
}

bool timingHasDescriptorName(const DescriptorList& list, const std::string& name)
{
    for (const ParameterMap& d : list)
    {
        std::string stored;
        if (get_param("__descriptor_name__", d, stored) && stored == name)
            return true;
    }
    return false;
}

// Appends the pairs whose keys the choice list of every descriptor bound to
// `bind` lacks; descriptors without such a list are passed over.
void appendMissingChoices(DescriptorList& list, const std::string& bind, const ChoiceList& added)
{
    for (ParameterMap& d : list)
    {
        std::string stored;
        ChoiceList* current = nullptr;
        if (!get_param("bind", d, stored) || stored != bind || !get_param("choices", d, current))
            continue;
        for (const auto& choice : added)
            if (!hasChoiceKey(*current, choice.second))
                current->push_back(choice);
    }
}

void addFlowRateTypeLocked(const std::wstring& label, const std::string& key)
{
    DescriptorList& list = Boundary::getParamDescriptors();
    const int index = getDescriptorByBind("flow_rate_type", list);
    if (index >= 0)
    {
        ChoiceList* current = nullptr;
        if (get_param("choices", list[static_cast<std::size_t>(index)], current))
        {
            if (!hasChoiceKey(*current, key))
                current->emplace_back(label, key);
        }
        else
        {
            list[static_cast<std::size_t>(index)]["choices"] = ChoiceList{{label, key}};
        }
        return;
    }

    ParameterMap type = descriptor(tr("Flow rate type"), "flow_rate_type", "choice", std::string("fixed"));
    type["choices"] = ChoiceList{{label, key}};
    ParameterMap rate = descriptor(tr("Flow rate"), "flow_rate", "double", 0.0);
    rate["__tag__"] = std::string("f_r");
    rate["format"] = std::wstring(L"%.3f");
    rate["unit"] = ci::UTF8ToString("W/m²");
    rate["min"] = -1000.0;
    rate["max"] = 1000.0;
    list.push_back(type);
    list.push_back(rate);
}

void addFlowRateTypesLocked(bool perMonth, bool curve)
{
    addFlowRateTypeLocked(tr("Constant"), "fixed");
    if (perMonth)
        addFlowRateTypeLocked(tr("Per month"), "per_month");
    if (curve)
        addFlowRateTypeLocked(tr("Curve"), "curve");
}

} // namespace

DescriptorList& Boundary::getTimingParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       ParameterMap timing = descriptor(tr("Steady calculus"), "timing", "parameter_map");
                       timing["__descriptor_name__"] = std::string("__monthly__");
                       timing["parameter_map"] = DescriptorList{monthDescriptor()};
                       m_timingParamDescriptors = DescriptorList{timing};
                   });
    return m_timingParamDescriptors;
}

const DescriptorList& Boundary::getCouplingParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       ParameterMap couples = descriptor(tr("Couples"), "couples", "grid");
                       couples["size"] = math::vec2<int>(600, -1);
                       couples["grid_cols"] =
                           DescriptorList{descriptor(tr("Internal ID"), "internal_id", "int", 0),
                                          descriptor(tr("External ID"), "external_id", "int", 0)};
                       m_couplingParamDescriptors = DescriptorList{
                           couples, descriptor(tr("Internal/external couple"), "int_ext_couple", "int", -1),
                           descriptor(tr("Third environment is heated"), "third_env_heated", "bool", false)};
                   });
    return m_couplingParamDescriptors;
}

const DescriptorList& Boundary::getGroupingParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       ParameterMap groupBy =
                           descriptor(tr("Group by"), "group_by", "choice", std::string("temperature"));
                       groupBy["choices"] =
                           choices({{"None", "none"}, {"Temperature", "temperature"}, {"Group", "group"}});
                       m_groupingParamDescriptors =
                           DescriptorList{groupBy, descriptor(tr("Connected boundaries only"),
                                                              "connected_only", "bool", false)};
                   });
    return m_groupingParamDescriptors;
}

void Boundary::addFlowRateParamDescriptors(bool perMonth, bool curve)
{
    getParamDescriptors();
    const std::lock_guard<std::mutex> lock(layoutMutex());
    addFlowRateTypesLocked(perMonth, curve);
}

void Boundary::addFlowRateParamDescriptorsType(const std::wstring& label, const std::string& key)
{
    getParamDescriptors();
    const std::lock_guard<std::mutex> lock(layoutMutex());
    addFlowRateTypeLocked(label, key);
}

void Boundary::pallidorDynamicLayout()
{
    DescriptorList& timing = getTimingParamDescriptors();
    DescriptorList& full = getParamDescriptors();
    const std::lock_guard<std::mutex> lock(layoutMutex());

    const struct
    {
        const char* typeName;
        const char* descriptorName;
        bool months;
    } alternatives[] = {{"By second", "__dynamic_timing_second__", false},
                        {"By minute", "__dynamic_timing_minute__", false},
                        {"By hour", "__dynamic_timing_hour__", false},
                        {"By day", "__dynamic_timing_day__", false},
                        {"By month", "__dynamic_timing_month__", true}};
    for (const auto& alternative : alternatives)
        if (!timingHasDescriptorName(timing, alternative.descriptorName))
            timing.push_back(dynamicTimingDescriptor(alternative.typeName, alternative.descriptorName,
                                                     alternative.months));

    const ChoiceList curve{{tr("Curve"), "curve"}};
    for (const char* bind : {"air_temperature_type", "temperature_type", "humidity_type"})
        appendMissingChoices(full, bind, curve);
    appendMissingChoices(
        full, "type",
        ChoiceList{{tr("Flow rate"), "flow_rate"}, {tr("Radiant enclosure"), "radiant_enclosure"}});

    addFlowRateTypesLocked(true, true);
}

void Boundary::iso15099Layout()
{
    getParamDescriptors();
    const std::lock_guard<std::mutex> lock(layoutMutex());
    addFlowRateTypeLocked(tr("Constant"), "fixed");
    addFlowRateTypeLocked(tr("Detailed radiation"), "detailed_radiation");
    addFlowRateTypeLocked(tr("Blackbody radiation"), "blackbody_radiation");
}

void Boundary::applyStartUpLayouts()
{
    pallidorDynamicLayout();
    iso15099Layout();
    // Built now, after the layouts and in the language of start-up, so that no
    // task thread is ever the first user of a table.
    getInvariantParamDescriptors();
    getVariantParamDescriptors();
    getParamDescriptorsCompact();
    getCouplingParamDescriptors();
    getGroupingParamDescriptors();
    getVariants();
    getVariantNames();
    getClimaticZonePrefixes();
}

} // namespace ci::heat_conduction_2d
