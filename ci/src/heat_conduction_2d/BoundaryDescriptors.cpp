// The record of a boundary condition: its invariant, variant, full and compact
// descriptor lists, the variants, and the default and comparison operations.

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDescriptorHelpers.h"
#include "heat_conduction_2d/PhysicalLimits.h"

#include "StringUtils.h"
#include "math/vec4.h"
#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <mutex>

namespace ci::heat_conduction_2d
{

using boundary_detail::choices;
using boundary_detail::descriptor;
using boundary_detail::tr;

// These tables start out empty and are filled by the first call of their getter. Code inside the
// class should use the getters too, since a direct read of a member may come before that call and
// find nothing.
DescriptorList Boundary::m_paramDescriptors;
DescriptorList Boundary::m_invariantParamDescriptors;
DescriptorList Boundary::m_variantParamDescriptors;
DescriptorList Boundary::m_paramDescriptorsCompact;
std::vector<std::string> Boundary::m_variants;
std::vector<std::wstring> Boundary::m_variantNames;
std::vector<std::string> Boundary::m_climaticZonePrefixes;

// Each pair is a translated label followed by the key that the boundary maps store. The keys must
// stay as they are when a label changes: the presets, for example, write "houses" and
// "climatic_zone" literally.
ChoiceList Boundary::getTemperatureTypePairs()
{
    return choices({{"Constant", "fixed"},
                    {"By climatic zone", "climatic_zone"},
                    {"Houses interior", "houses"},
                    {"Per month", "per_month"},
                    {"Proportional to internal/external", "int_ext_prop"},
                    {"Proportional to external", "ext_prop"},
                    {"Continental/tropical internal", "cont_trop_int"}});
}

namespace
{

// Builds the descriptor of a bounded number. An empty unit or a null tag leaves out the entry
// altogether instead of storing an empty one, as for "air_temperature_factor", which has neither.
// Since value is a double parameter, the default is stored as a double even if a caller passes a
// whole number.
ParameterMap boundaryNumberDescriptor(const std::wstring& name, const char* bind, double value,
                                      const wchar_t* format, const std::wstring& unit, double min, double max,
                                      const wchar_t* tag)
{
    ParameterMap d = descriptor(name, bind, "double", value);
    d["format"] = std::wstring(format);
    if (!unit.empty())
        d["unit"] = unit;
    d["min"] = min;
    d["max"] = max;
    if (tag)
        d["__tag__"] = std::wstring(tag);
    return d;
}

// The default is stored with exactly the type the caller puts into the boost::any, so text must
// come as std::string or std::wstring and a flag as bool, matching the type by which the value is
// later read.
ParameterMap boundaryTaggedDescriptor(const std::wstring& name, const char* bind, const char* type,
                                      const boost::any& value, const wchar_t* tag)
{
    ParameterMap d = descriptor(name, bind, type, value);
    if (tag)
        d["__tag__"] = std::wstring(tag);
    return d;
}

// The default is turned into a std::string first, because a boost::any made from the bare argument
// would hold a pointer and not text. It should be one of the keys in list; nothing here checks
// that.
ParameterMap boundaryChoiceDescriptor(const std::wstring& name, const char* bind, const char* value,
                                      const ChoiceList& list, const wchar_t* tag)
{
    ParameterMap d = boundaryTaggedDescriptor(name, bind, "choice", std::string(value), tag);
    d["choices"] = list;
    return d;
}

DescriptorList buildInvariantDescriptors()
{
    DescriptorList list;
    list.push_back(descriptor(L"ID", "id", "int", 0));
    list.push_back(boundaryTaggedDescriptor(tr("Name"), "name", "string", tr("Boundary"), L"name"));
    list.push_back(boundaryChoiceDescriptor(tr("Type"), "type", "environment_air",
                                            choices({{"Environment air", "environment_air"},
                                                     {"Boundary temperature", "fixed_temperature"},
                                                     {"Adiabatic", "adiabatic"}}),
                                            L"type"));
    list.push_back(descriptor(tr("Col."), "color", "color", math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f)));
    // The group is wide text, not a number: its default is the string "0".
    list.push_back(descriptor(tr("Group"), "group", "string", std::wstring(L"0")));
    return list;
}

// Describes the parameters that each of "flows", "dew" and "mold" holds. Labels and choice lists
// are translated while this runs and then stay fixed in the table. The defaults given here are
// what makeDefault starts from in all three variants, so changing one changes every new condition.
DescriptorList buildVariantDescriptors()
{
    const std::wstring celsius = ci::UTF8ToString("°C");
    const std::wstring resistance = ci::UTF8ToString("m²K/W");
    const std::wstring percent = L"%";
    const std::wstring none;
    namespace limits = physical_limits;

    DescriptorList list;
    list.push_back(boundaryChoiceDescriptor(tr("Air temperature type"), "air_temperature_type", "fixed",
                                            Boundary::getTemperatureTypePairs(), L"at_ty"));
    list.push_back(boundaryNumberDescriptor(tr("Air T"), "air_temperature", 0.0, L"%.3f", celsius,
                                            limits::lowestCelsius, 1000.0, L"air_t"));
    // Factors are plain ratios from 0 to 1; the empty unit makes the builder leave out "unit".
    list.push_back(boundaryNumberDescriptor(tr("Air T factor"), "air_temperature_factor", 0.5, L"%.3f", none,
                                            0.0, 1.0, nullptr));
    list.push_back(boundaryTaggedDescriptor(tr("Air T affected by alt."),
                                            "air_temperature_affected_by_altitude", "bool", true,
                                            L"air_t_aff_by_altitude"));
    list.push_back(boundaryChoiceDescriptor(tr("Temperature type"), "temperature_type", "fixed",
                                            Boundary::getTemperatureTypePairs(), L"t_ty"));
    list.push_back(boundaryNumberDescriptor(tr("Boundary T"), "temperature", 0.0, L"%.3f", celsius,
                                            limits::lowestCelsius, 1000.0, L"b_t"));
    list.push_back(boundaryNumberDescriptor(tr("T factor"), "temperature_factor", 0.5, L"%.3f", none, 0.0,
                                            1.0, nullptr));
    list.push_back(boundaryTaggedDescriptor(tr("T affected by alt."), "temperature_affected_by_altitude",
                                            "bool", true, L"t_aff_by_altitude"));
    list.push_back(boundaryChoiceDescriptor(
        tr("R type"), "surface_resistance_type", "fixed",
        choices({{"Constant", "fixed"}, {"ISO 6946 Internal", "6946_internal"}}), L"r_ty"));
    list.push_back(
        boundaryNumberDescriptor(L"R", "surface_resistance", 0.1, L"%.4f", resistance, 0.0, 1000.0, L"r"));
    // The key "default" is an ordinary choice, shown as "ISO13788 mold". It is not the descriptor
    // entry of the same name, although here it is also that entry's value.
    list.push_back(boundaryChoiceDescriptor(tr("Glaser R type"), "glaser_surface_resistance_type", "default",
                                            choices({{"Constant", "fixed"},
                                                     {"ISO13788 int. auto", "iso13788_auto"},
                                                     {"ISO13788 int. up.", "iso13788_up"},
                                                     {"ISO13788 int. hor.", "iso13788_hor"},
                                                     {"ISO13788 internal down.", "iso13788_down"},
                                                     {"ISO13788 mold", "default"}}),
                                            L"g_r_ty"));
    list.push_back(boundaryNumberDescriptor(L"Glaser R", "glaser_surface_resistance", 0.13, L"%.4f",
                                            resistance, 0.0, 1000.0, L"r"));
    list.push_back(boundaryChoiceDescriptor(tr("Humidity type"), "humidity_type", "fixed",
                                            Boundary::getHumidityTypePairs(), nullptr));
    list.push_back(boundaryNumberDescriptor(tr("H"), "humidity", 0.65, L"%.1f", percent,
                                            limits::lowestRelativeHumidity, limits::highestRelativeHumidity,
                                            L"h"));
    list.push_back(boundaryTaggedDescriptor(tr("H affected by alt."), "humidity_affected_by_altitude", "bool",
                                            false, L"h_aff_by_altitude"));
    list.push_back(
        boundaryNumberDescriptor(tr("φ sat."), "phi_sat", 0.8, L"%.1f", percent, limits::lowestRelativeHumidity,
                                 limits::highestRelativeHumidity, L"p_sat"));
    list.push_back(boundaryChoiceDescriptor(
        tr("Gas type"), "gas_type", "air",
        choices({{"Air", "air"}, {"Argon", "argon"}, {"Krypton", "krypton"}, {"Xenon", "xenon"}}), nullptr));
    // An empty string is still a value: the boost::any holding it isn't empty, so the descriptor
    // does get a "default" entry.
    list.push_back(descriptor(tr("Analysis group"), "analysis_group", "string", std::wstring()));
    // The default is -1 because 0 can be a real surface id: a surface stored without an id under
    // the key "u_factors 1" gets 1 - 1 = 0.
    list.push_back(descriptor(tr("U-Factor surface"), "u_factor_surface", "int", -1));
    return list;
}

} // namespace

// The descriptor of "humidity_type" takes a copy of this list when its table is built, so its
// labels keep that language, while a direct call here gives the current one.
ChoiceList Boundary::getHumidityTypePairs()
{
    return choices({{"Constant", "fixed"},
                    {"By climatic zone", "climatic_zone"},
                    {"Per month", "per_month"},
                    {"Maritime unoccupied, dry goods storages", "storages"},
                    {"Mar. offices, norm. occupancy dwellings", "stores_offices"},
                    {"Mar. unknown occupancy", "low_populated_houses"},
                    {"Mar. sports halls, kitchens, canteens", "highly_populated_houses"},
                    {"Mar. special (laundry, brewery, pools)", "special_buildings"},
                    {"Continental/tropical internal", "cont_trop_int_norm_occ"},
                    {"Cont./trop. internal high occupancy", "cont_trop_int_hi_occ"}});
}

// The first caller builds the table and callers arriving meanwhile wait for it. If the build
// throws, the flag stays unset and the next call tries again. The reference stays valid because
// the list is a static member.
const DescriptorList& Boundary::getInvariantParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built, [] { m_invariantParamDescriptors = buildInvariantDescriptors(); });
    return m_invariantParamDescriptors;
}

const DescriptorList& Boundary::getVariantParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built, [] { m_variantParamDescriptors = buildVariantDescriptors(); });
    return m_variantParamDescriptors;
}

// Joins the 5 invariant and 19 variant descriptors into 24, with "id" at index 0 and
// "air_temperature_type" at index 5. The other two getters are called inside this call_once, which
// works because each has its own flag; calling this getter itself from there would deadlock.
DescriptorList& Boundary::getParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       // A copy, so that descriptors appended to the full list later don't show up
                       // in the invariant list.
                       DescriptorList list = getInvariantParamDescriptors();
                       const DescriptorList& variant = getVariantParamDescriptors();
                       list.insert(list.end(), variant.begin(), variant.end());
                       m_paramDescriptors = std::move(list);
                   });
    return m_paramDescriptors;
}

// A shortened snapshot of the full list, taken at the first call. Descriptors added to the full
// list after that don't appear here, so the start-up layouts have to run first. Of the 24 basic
// descriptors 11 are dropped and 13 remain, among them both surface resistance types.
const DescriptorList& Boundary::getParamDescriptorsCompact()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       DescriptorList list = getParamDescriptors();
                       // The view works on the local copy, so the erasing below shortens that copy
                       // and leaves the shared full list whole. "flow_rate_type" is in neither of
                       // the two basic lists built above.
                       const ParameterMapVector view(list);
                       for (const char* bind :
                            {"type", "temperature_type", "air_temperature_type", "humidity_type",
                             "flow_rate_type", "gas_type", "air_temperature_factor", "temperature_factor",
                             "air_temperature_affected_by_altitude", "temperature_affected_by_altitude",
                             "humidity_affected_by_altitude", "u_factor_surface"})
                           eraseDescriptorByBind(bind, view, std::string());
                       m_paramDescriptorsCompact = std::move(list);
                   });
    return m_paramDescriptorsCompact;
}

// The order counts, as getVariantNames must match it by index. A new variant needs an entry in
// both lists and a sub-map in makeDefault, which names the variants by hand; otherwise equal finds
// no sub-map and reports false even for two fresh default conditions.
const std::vector<std::string>& Boundary::getVariants()
{
    static std::once_flag built;
    std::call_once(built, [] { m_variants = {"flows", "dew", "mold"}; });
    return m_variants;
}

const std::vector<std::wstring>& Boundary::getVariantNames()
{
    static std::once_flag built;
    // Only the labels are translated. Index 1, "Surf. cond.", belongs to the key "dew".
    std::call_once(built, [] { m_variantNames = {tr("Flows"), tr("Surf. cond."), tr("Mold")}; });
    return m_variantNames;
}

// Each entry is the first part of a longer key: "humidity" with "_climatic_country" gives the key
// that the external preset writes.
const std::vector<std::string>& Boundary::getClimaticZonePrefixes()
{
    static std::once_flag built;
    std::call_once(built, [] { m_climaticZonePrefixes = {"air_temperature", "temperature", "humidity"}; });
    return m_climaticZonePrefixes;
}

// Fills the top level from the full list and each variant from the variant list, then links the
// variants through "base": "mold" names "dew" and "dew" names "flows", while "flows" gets no base.
void Boundary::makeDefault(ParameterMap& map)
{
    ci::makeDefault(map, ParameterMapVector(getParamDescriptors()), false, true);
    const ParameterMapVector variantList(getVariantParamDescriptors());

    ParameterMap flows;
    ci::makeDefault(flows, variantList, false, true);
    ParameterMap dew;
    ci::makeDefault(dew, variantList, false, true);
    dew["base"] = std::string("flows");
    // "dew" differs from the other two variants here, which keep the descriptor's default of 0.8.
    dew["phi_sat"] = 1.0;
    ParameterMap mold;
    ci::makeDefault(mold, variantList, false, true);
    mold["base"] = std::string("dew");

    // The finished sub-maps go in last and replace any that the map held before.
    map["flows"] = flows;
    map["dew"] = dew;
    map["mold"] = mold;
}

// Compares name, type, colour and group first, then the three variants one by one, and stops at
// the first difference. Two conditions that differ only in name are therefore not equal.
bool Boundary::equal(const ParameterMap& a, const ParameterMap& b)
{
    // Works on a copy because "id" is erased from it; erasing from the shared table would remove
    // "id" for every other user.
    DescriptorList invariant = getInvariantParamDescriptors();
    eraseDescriptorByBind("id", ParameterMapVector(invariant), std::string());
    if (!ci::equal(a, b, ParameterMapVector(invariant), false))
        return false;

    const ParameterMapVector variantList(getVariantParamDescriptors());
    for (const std::string& variant : getVariants())
    {
        const ParameterMap* subA = pparam(variant.c_str(), a);
        const ParameterMap* subB = pparam(variant.c_str(), b);
        // A sub-map missing on either side counts as a difference, even if both lack it. A flat
        // map without variants is thus not even equal to itself.
        if (!subA || !subB)
            return false;
        // "base" and "base_boundary_id" have no descriptor in the variant list, so the table
        // comparison below can't be relied on to see them; they are read and compared by hand.
        // Both sides start from the same value, empty text or -1.
        std::string baseA;
        std::string baseB;
        get_param("base", *subA, baseA);
        get_param("base", *subB, baseB);
        if (baseA != baseB)
            return false;
        int baseIdA = -1;
        int baseIdB = -1;
        get_param("base_boundary_id", *subA, baseIdA);
        get_param("base_boundary_id", *subB, baseIdB);
        if (baseIdA != baseIdB)
            return false;
        if (!ci::equal(*subA, *subB, variantList, false))
            return false;
    }
    return true;
}

} // namespace ci::heat_conduction_2d
