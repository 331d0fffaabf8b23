// The descriptor lists of the surface resistance calculators and the rules
// that turn their parameter maps into resistances. Nothing here opens a
// window, so the lists and rules serve stored calculations too.

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceExDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceInDlg.h"

#include "heat_conduction_2d/ConvectionISO15099.h"
#include "heat_conduction_2d/PhysicalLimits.h"
#include "heat_conduction_2d/SurfaceResistanceISO6946.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <wx/intl.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace TorviKastelworksWidgets
{

namespace surface_resistance_detail
{

using ci::ParameterMap;

// The tilt and the passive-house rule convert degrees with pi in single
// precision, as the ISO 15099 correlation converts them back.
constexpr double singlePrecisionPi = static_cast<double>(3.14159265358979f);

std::wstring tr(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english)).ToStdWstring();
}

ParameterMap number(const char* name, const char* bind, const wchar_t* unit, double byDefault)
{
    ParameterMap d{{"name", tr(name)}, {"bind", std::string(bind)}, {"type", std::string("double")},
                   {"default", byDefault}};
    if (unit)
        d["unit"] = std::wstring(unit);
    return d;
}

ParameterMap bounded(const char* name, const char* bind, const std::wstring& unit, const wchar_t* format,
                     double minimum, double maximum, double byDefault)
{
    ParameterMap d{{"name", tr(name)},        {"bind", std::string(bind)}, {"type", std::string("double")},
                   {"format", std::wstring(format)}, {"min", minimum},         {"max", maximum},
                   {"default", byDefault}};
    if (!unit.empty())
        d["unit"] = unit;
    return d;
}

// A temperature field takes nothing below absolute zero.
ParameterMap temperature(const char* name, const char* bind, double byDefault)
{
    ParameterMap d = number(name, bind, L"°C", byDefault);
    d["min"] = ci::heat_conduction_2d::physical_limits::lowestCelsius;
    return d;
}

std::vector<ParameterMap> externalList()
{
    return {temperature("Temperature:", "ex_t", 0.0), number("Emissivity:", "e", nullptr, 0.9),
            number("Wind speed:", "w", L"m/s", 4.0)};
}

std::vector<ParameterMap> internalList(bool withoutFlowDirection)
{
    std::vector<ParameterMap> list{temperature("Temperature:", "in_t", 20.0),
                                   number("Emissivity:", "e", nullptr, 0.9)};
    if (!withoutFlowDirection)
        list.push_back({{"name", tr("Flow direction:")},
                        {"bind", std::string("f")},
                        {"type", std::string("choice")},
                        {"choices", ci::ChoiceList{{tr("Horizontal"), "h"}, {tr("Upwards"), "u"},
                                                   {tr("Downwards"), "d"}}},
                        {"default", std::string("h")}});
    return list;
}

std::vector<ParameterMap> iso15099List()
{
    return {bounded("Height", "h", L"mm", L"%.3f", 0.001, 10000.0, 1.0),
            bounded("Tint", "t_int", L"°C", L"%.3f", -200.0, 200.0, 15.0),
            bounded("Tb,n", "t_b_n", L"°C", L"%.3f", -200.0, 200.0, 10.0),
            bounded("Tilt", "tilt", tr("°"), L"%.3f", 0.0, 180.0, 90.0),
            bounded("Surface emissivity", "emissivity", std::wstring(), L"%.4f", 0.0, 10.0, 0.9),
            {{"name", tr("Include simplified radiation")},
             {"bind", std::string("include_simplified_rad")},
             {"type", std::string("bool")},
             {"default", false}}};
}

std::vector<ParameterMap> passiveHouseList()
{
    return {{{"name", tr("β")},
             {"bind", std::string("beta")},
             {"type", std::string("double")},
             {"default", 90.0},
             {"format", std::wstring(L"%.1f")},
             {"unit", tr("°")}}};
}

ParameterMap environment(const char* name, const char* typeName, const char* descriptorName,
                         const std::vector<ParameterMap>& parameters)
{
    return {{"name", tr(name)},
            {"type_name", tr(typeName)},
            {"bind", std::string("values")},
            {"__descriptor_name__", std::string(descriptorName)},
            {"type", std::string("parameter_map")},
            {"parameter_map", parameters}};
}

std::vector<ParameterMap> environmentList(bool internalWithoutFlowDirection, bool withInternalISO15099)
{
    std::vector<ParameterMap> list{
        environment("ISO 6946 External environment", "External environment", "__external__",
                    TorviISO6946ResistanceExDlg::getParamDescriptors()),
        environment("ISO 6946 Internal environment", "Internal environment", "__internal__",
                    TorviISO6946ResistanceInDlg::getParamDescriptors(internalWithoutFlowDirection))};
    if (withInternalISO15099)
    {
        list.push_back(environment("Internal environment", "ISO 15099 internal environment", "__15099_internal__",
                                   iso15099List()));
        list.push_back(environment("Internal environment", "PHI internal environment", "__phi_flows_internal__",
                                   passiveHouseList()));
    }
    return list;
}

struct SurfaceKind
{
    const char* key;
    const char* label;
    double resistance;
};

constexpr std::array<SurfaceKind, 5> iso13788Kinds{{
    {"ex", "ISO 13788 External", 0.04},
    {"in_structure", "ISO 13788 Internal structure", 0.25},
    {"in_window_up", "ISO 13788 Window/door, flow upwards", 0.10},
    {"in_window_hor", "ISO 13788 Window/door, flow horizontal", 0.13},
    {"in_window_down", "ISO 13788 Window/door, flow downwards", 0.17},
}};

} // namespace surface_resistance_detail

// Function-local statics: each list is built once, thread-safely, and is
// immutable afterwards.

const std::vector<ci::ParameterMap>& TorviISO6946ResistanceExDlg::getParamDescriptors()
{
    static const std::vector<ci::ParameterMap> m_paramDescriptors = surface_resistance_detail::externalList();
    return m_paramDescriptors;
}

const std::vector<ci::ParameterMap>& TorviISO6946ResistanceInDlg::getParamDescriptors(bool withoutFlowDirection)
{
    static const std::array<std::vector<ci::ParameterMap>, 2> m_paramDescriptors{
        surface_resistance_detail::internalList(false), surface_resistance_detail::internalList(true)};
    return m_paramDescriptors[withoutFlowDirection ? 1 : 0];
}

const std::vector<ci::ParameterMap>& TorviISO6946ResistanceDlg::getParamDescriptors(bool internalWithoutFlowDirection,
                                                                                    bool withInternalISO15099,
                                                                                    bool /*unused*/)
{
    using surface_resistance_detail::environmentList;
    static const std::array<std::vector<ci::ParameterMap>, 4> m_paramDescriptors{
        environmentList(false, false), environmentList(false, true), environmentList(true, false),
        environmentList(true, true)};
    return m_paramDescriptors[(internalWithoutFlowDirection ? 2 : 0) + (withInternalISO15099 ? 1 : 0)];
}

const std::vector<ci::ParameterMap>& TorviISO13788ResistanceDlg::getParamDescriptors()
{
    static const std::vector<ci::ParameterMap> m_paramDescriptors = [] {
        ci::ChoiceList choices;
        for (const auto& kind : surface_resistance_detail::iso13788Kinds)
            choices.emplace_back(surface_resistance_detail::tr(kind.label), kind.key);
        return std::vector<ci::ParameterMap>{{{"name", surface_resistance_detail::tr("Surface type")},
                                              {"bind", std::string("surface_type")},
                                              {"type", std::string("choice")},
                                              {"choices", choices},
                                              {"default", std::string("ex")}}};
    }();
    return m_paramDescriptors;
}

double TorviISO6946ResistanceExDlg::getResistance(const ci::ParameterMap& parameters)
{
    return ci::heat_conduction_2d::surfaceResistanceExISO6946(ci::dparam("ex_t", parameters),
                                                              ci::dparam("e", parameters), ci::dparam("w", parameters));
}

int TorviISO6946ResistanceInDlg::flowDirectionIndex(const ci::ParameterMap& parameters)
{
    namespace flow = ci::heat_conduction_2d::internal_heat_flow;
    std::string direction;
    ci::get_param("f", parameters, direction);
    if (direction == "u")
        return flow::upwards;
    if (direction == "d")
        return flow::downwards;
    return flow::horizontal;
}

double TorviISO6946ResistanceInDlg::getResistance(const ci::ParameterMap& parameters)
{
    return ci::heat_conduction_2d::surfaceResistanceInISO6946(ci::dparam("in_t", parameters),
                                                              ci::dparam("e", parameters),
                                                              flowDirectionIndex(parameters));
}

double TorviISO6946ResistanceDlg::iso15099InternalResistance(const ci::ParameterMap& values)
{
    using surface_resistance_detail::singlePrecisionPi;
    const double height = ci::dparam("h", values);
    const double airTemperature = ci::dparam("t_int", values);
    const double surfaceTemperature = ci::dparam("t_b_n", values);
    const double tilt = ci::dparam("tilt", values) * singlePrecisionPi / 180.0;
    const double hc = ci::heat_conduction_2d::getRInISO15099Hc(height, tilt, airTemperature, surfaceTemperature);
    const double hr = ci::bparam("include_simplified_rad", values)
                          ? ci::heat_conduction_2d::getRInISO15099Hr(airTemperature, surfaceTemperature,
                                                                     ci::dparam("emissivity", values))
                          : 0.0;
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    if (hc < epsilon && hr < epsilon)
        return 0.0;
    return 1.0 / (hc + hr);
}

double TorviISO6946ResistanceDlg::phiFlowsInternalResistance(const ci::ParameterMap& values)
{
    using surface_resistance_detail::singlePrecisionPi;
    const double beta = values.count("beta") != 0 ? ci::dparam("beta", values) : 90.0;
    return 0.13 - 0.03 * std::cos(beta * singlePrecisionPi / 180.0);
}

double TorviISO6946ResistanceDlg::getResistance(const ci::ParameterMap& parameters)
{
    const ci::ParameterMap* stored = ci::pparam("values", parameters);
    if (!stored)
        return 0.0;
    ci::ParameterMap values = *stored;
    std::string name;
    ci::get_param("__descriptor_name__", values, name);

    // The list offering every environment with its full parameter set, so
    // that a calculation is completed from its own environment whatever the
    // dialogs of this run offered.
    const std::vector<ci::ParameterMap>& all = getParamDescriptors(false, true, false);
    int entry = ci::getDescriptorByDID(name, all);
    if (entry < 0)
        entry = 0;
    ci::makeDefault(values, ci::getParameterSubDefinitions(all[static_cast<std::size_t>(entry)]), true, false);

    if (name.empty() || name == "__external__")
        return TorviISO6946ResistanceExDlg::getResistance(values);
    if (name == "__internal__")
        return TorviISO6946ResistanceInDlg::getResistance(values);
    if (name == "__15099_internal__")
        return iso15099InternalResistance(values);
    if (name == "__phi_flows_internal__")
        return phiFlowsInternalResistance(values);
    return 0.0;
}

ci::ParameterMap TorviISO6946ResistanceDlg::openedOnSide(const ci::ParameterMap& stored, SurfaceSide side)
{
    ci::ParameterMap values;
    if (const ci::ParameterMap* chosen = ci::pparam("values", stored))
        values = *chosen;
    std::string name;
    ci::get_param("__descriptor_name__", values, name);
    if (!name.empty() || side == SurfaceSide::unknown)
        return stored;
    values["__descriptor_name__"] =
        std::string(side == SurfaceSide::internal ? "__internal__" : "__external__");
    ci::ParameterMap opened = stored;
    opened["values"] = values;
    return opened;
}

ci::ParameterMap TorviISO13788ResistanceDlg::openedOnSide(const ci::ParameterMap& stored, SurfaceSide side)
{
    std::string key;
    ci::get_param("surface_type", stored, key);
    if (!key.empty() || side == SurfaceSide::unknown)
        return stored;
    ci::ParameterMap opened = stored;
    opened["surface_type"] = std::string(side == SurfaceSide::internal ? "in_structure" : "ex");
    return opened;
}

double TorviISO13788ResistanceDlg::getResistance(const ci::ParameterMap& parameters)
{
    std::string key;
    ci::get_param("surface_type", parameters, key);
    for (const auto& kind : surface_resistance_detail::iso13788Kinds)
        if (key == kind.key)
            return kind.resistance;
    return 0.0;
}

} // namespace TorviKastelworksWidgets
