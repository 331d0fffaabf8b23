/*
 * Converts the parameter maps of a legacy project into the boundary, coupling, grouping, timing
 * and cavity maps of the current program. The converters read through legacy(), so an absent key
 * yields a default and does not stop the conversion, and they translate kind names through small
 * fixed tables. An environment is identified by its position in the "boundary_conditions" list,
 * which is the number the couples refer to. The converters share no mutable state and can be
 * called in any order.
 */
#include "geometry/graph2D/algorithm_validator/px1_import_def/BoundaryConversion.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/HumidityClasses.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ci::geometry::px1_boundary_conversion
{

namespace
{

// The legacy value, or `fallback` when the key is missing or of another type.
template <class T> T legacy(const ParameterMap& map, const char* key, T fallback)
{
    // The parameter is a private copy that get_param overwrites on success. Its type also selects
    // the type looked up: 0.0f asks for a float, so the callers read floats and cast them to
    // double afterwards.
    get_param(key, map, fallback);
    return fallback;
}

// Temperature settings exist under two keys, with and without the "air_" prefix. Writing both from
// one value keeps them from disagreeing.
template <class T> void setBoth(ParameterMap& map, const char* first, const char* second, const T& value)
{
    set_param(first, map, value);
    set_param(second, map, value);
}

// The current value of a legacy kind, or null when the table has none.
const char* lookUp(const std::pair<const char*, const char*>* first,
                   const std::pair<const char*, const char*>* last, const std::string& legacyKind)
{
    // The comparison is by text, not by pointer, and the first matching row wins.
    for (auto row = first; row != last; ++row)
        if (legacyKind == row->first)
            return row->second;
    // Callers take null as "leave the target as it is", so an unknown kind never overwrites a
    // setting.
    return nullptr;
}

const char* environmentType(const std::string& legacyType)
{
    // Internal and external kinds fall together here, for example both airs become
    // "environment_air". Code that needs the side has to ask the legacy type, as convertCoupling
    // does.
    static const std::pair<const char*, const char*> table[] = {
        {"internal_air", "environment_air"},
        {"external_air", "environment_air"},
        {"internal_fixed_temperature", "fixed_temperature"},
        {"external_fixed_temperature", "fixed_temperature"},
    };
    return lookUp(std::begin(table), std::end(table), legacyType);
}

// An unknown or missing type is neither internal nor external, so such an environment takes no
// part in the automatic pairing.
bool isInternalKind(const std::string& legacyType)
{
    return legacyType == "internal_air" || legacyType == "internal_fixed_temperature";
}

bool isExternalKind(const std::string& legacyType)
{
    return legacyType == "external_air" || legacyType == "external_fixed_temperature";
}

const char* temperatureType(const std::string& legacyKind)
{
    static const std::pair<const char*, const char*> table[] = {
        {"fixed", "fixed"},      {"climatic_zone", "climatic_zone"},  {"houses", "houses"},
        {"custom", "per_month"}, {"ie_proportional", "int_ext_prop"}, {"e_proportional", "ext_prop"},
    };
    return lookUp(std::begin(table), std::end(table), legacyKind);
}

const char* humidityType(const std::string& legacyKind)
{
    // The right-hand names are also what convertCoupling hands to isHumidityClass, so renaming one
    // can change which environments are paired automatically.
    static const std::pair<const char*, const char*> table[] = {
        {"fixed", "fixed"},
        {"climatic_zone", "climatic_zone"},
        {"custom", "per_month"},
        {"storages", "storages"},
        {"stores", "stores_offices"},
        {"lohouses", "low_populated_houses"},
        {"hihouses", "highly_populated_houses"},
        {"special", "special_buildings"},
    };
    return lookUp(std::begin(table), std::end(table), legacyKind);
}

} // namespace

std::vector<ParameterMap> legacyEnvironments(const ParameterMap& project)
{
    // A project without the list yields an empty vector, for which the loops in convertCoupling do
    // nothing.
    return legacy(project, "boundary_conditions", std::vector<ParameterMap>());
}

// The boundary arrives by value and is returned changed, so the caller's copy stays intact. Its
// preset kinds survive when the legacy kind is unknown, whereas the numeric settings are
// overwritten in any case, by the defaults if need be.
ParameterMap convertedEnvironment(const ParameterMap& environment, const ParameterMap& project,
                                  ParameterMap boundary)
{
    const std::vector<float> twelveZeros(12, 0.0f);

    if (const char* type = environmentType(legacy(environment, "type", std::string())))
        set_param("type", boundary, std::string(type));
    if (const char* type = temperatureType(legacy(environment, "temperature_by", std::string())))
        setBoth(boundary, "air_temperature_type", "temperature_type", std::string(type));
    setBoth(boundary, "air_temperature", "temperature",
            static_cast<double>(legacy(environment, "fixed_temperature", 0.0f)));
    setBoth(boundary, "air_temperature_factor", "temperature_factor",
            static_cast<double>(legacy(environment, "ie_proportion", 0.0f)));
    setBoth(boundary, "air_temperature_per_month", "temperature_per_month",
            legacy(environment, "custom_temperature", twelveZeros));
    setBoth(boundary, "air_temperature_houses", "temperature_houses",
            legacy(environment, "custom_heating", std::vector<int>(12, 0)));
    set_param("surface_resistance", boundary,
              static_cast<double>(legacy(environment, "psi_surface_resistance", 0.0f)));
    set_param("surface_resistance_cond", boundary,
              static_cast<double>(legacy(environment, "cond_surface_resistance", 0.0f)));
    if (const char* type = humidityType(legacy(environment, "humidity_by", std::string())))
        set_param("humidity_type", boundary, std::string(type));
    // Humidities are per cent in the legacy program.
    set_param("humidity", boundary, static_cast<double>(legacy(environment, "fixed_humidity", 0.0f)) / 100);
    // A stored 65 becomes 0.65, for the monthly values as for the fixed one.
    std::vector<float> perMonth = legacy(environment, "custom_humidity", twelveZeros);
    for (float& humidity : perMonth)
        humidity /= 100;
    set_param("humidity_per_month", boundary, perMonth);
    // The default is given in per cent too: a missing value reads as 100 and is stored as 1.
    set_param("phi_sat", boundary, static_cast<double>(legacy(environment, "phi_sat", 100.0f)) / 100);
    set_param("color", boundary, legacy(environment, "color", ci::math::vec4<float>(0, 0, 0, 0)));

    // The legacy climatic zone is a city of the first country.
    const int city = legacy(project, "climatic_zone", 0);
    const float altitude = legacy(project, "local_altitude", 0.0f);
    // Both temperature forms and the humidity carry their own climatic keys; the project's single
    // zone and altitude are copied to all three.
    for (const char* prefix : {"air_temperature", "temperature", "humidity"})
        set_param(std::string(prefix) + "_climatic_country", boundary, 0);
    for (const char* prefix : {"air_temperature", "temperature", "humidity"})
        set_param(std::string(prefix) + "_climatic_city", boundary, city);
    for (const char* prefix : {"air_temperature", "temperature", "humidity"})
        set_param(std::string(prefix) + "_climatic_altitude", boundary, altitude);

    // The flat layout of older boundaries holds no variant maps: the upgrade
    // builds them from the flat keys alone.
    for (const std::string& variant : ci::heat_conduction_2d::Boundary::getVariants())
        boundary.erase(variant);
    // This has to come last: a flat key written after the upgrade would be absent from the variant
    // maps built from it.
    ci::heat_conduction_2d::Boundary::adaptPre_2_0_6(boundary);
    return boundary;
}

// Collects the pairs the project asks for, then adds the missing ones for humidity classes, and
// stores the whole list at the end. Explicit checks come first so that the search for an existing
// pair sees them.
void convertCoupling(const ParameterMap& project, ParameterMap& coupling)
{
    std::vector<ParameterMap> couples;
    const auto addCouple = [&couples](int internal, int external)
    {
        ParameterMap couple;
        set_param("internal_id", couple, internal);
        set_param("external_id", couple, external);
        couples.push_back(std::move(couple));
    };
    // A condition absent from a check reads as 0, the position of the first environment.
    for (const ParameterMap& check : legacy(project, "condensation_checks", std::vector<ParameterMap>()))
        addCouple(legacy(check, "internal_condition", 0), legacy(check, "external_condition", 0));

    // A humidity class derives the internal humidity from the external air: an internal
    // environment of a class that no check pairs is paired with the first external air (the
    // first external environment without one), as the conditions of a new project are. Without
    // an external environment it stays alone, and the simulation leaves its condensation and
    // mould runs out, saying why.
    const std::vector<ParameterMap> environments = legacyEnvironments(project);
    // -1 means that nothing is found yet. The first pass accepts external air alone, the second
    // any external kind, and a hit ends both. With the types external_fixed_temperature,
    // internal_air, external_air the result is 2; without the last one it is 0.
    int external = -1;
    for (const bool airOnly : {true, false})
        for (std::size_t i = 0; i < environments.size() && external == -1; ++i)
        {
            const std::string type = legacy(environments[i], "type", std::string());
            if (airOnly ? type == "external_air" : isExternalKind(type))
                external = static_cast<int>(i);
        }
    for (std::size_t i = 0; i < environments.size() && external != -1; ++i)
    {
        const int id = static_cast<int>(i);
        const char* humidity = humidityType(legacy(environments[i], "humidity_by", std::string()));
        // The null test stands before the call to isHumidityClass, so a humidity kind missing from
        // the table is skipped without being passed on.
        if (!isInternalKind(legacy(environments[i], "type", std::string())) || !humidity ||
            !ci::heat_conduction_2d::isHumidityClass(humidity))
            continue;
        // A couple without an internal id reads as -1, which no position equals. One existing
        // couple is enough, whichever external environment it names.
        const bool paired = std::any_of(couples.begin(), couples.end(), [id](const ParameterMap& couple)
                                        { return legacy(couple, "internal_id", -1) == id; });
        if (!paired)
            addCouple(id, external);
    }
    set_param("couples", coupling, couples);
    set_param("int_ext_couple", coupling, legacy(project, "ie_consensation_check", 0));
}

void convertGrouping(const ParameterMap& project, ParameterMap& grouping)
{
    // Without the flag "group_by" is not written, so a value already in the map stays.
    if (legacy(project, "group_environments_by_temperature", false))
        set_param("group_by", grouping, std::string("temperature"));
    set_param("connected_only", grouping, true);
}

void convertTiming(const ParameterMap& project, ParameterMap& timing)
{
    ParameterMap monthly;
    set_param("__descriptor_name__", monthly, std::string("__monthly__"));
    // The month is stored as text, and a project without one gives "-1".
    set_param("month", monthly, std::to_string(legacy(project, "simulation_month", -1)));
    set_param("timing", timing, monthly);
}

// Two models have a counterpart, 0 and 2. Any other number gives an empty map, without a
// descriptor name.
ParameterMap cavityDetection(int cavityModel)
{
    ParameterMap detection;
    if (cavityModel == 0)
        set_param("__descriptor_name__", detection, std::string("uni_en_10077_2_unventilated"));
    else if (cavityModel == 2)
        set_param("__descriptor_name__", detection, std::string("en_iso_6946"));
    return detection;
}

IncreasedResistance increasedResistance(const ParameterMap& project)
{
    IncreasedResistance increased;
    increased.boundaryToIncrease = legacy(project, "boundary_condition_to_increase", -1);
    increased.increasedBoundary = legacy(project, "boundary_condition_to_apply_increased", -1);
    // Both positions must be given. Position 0 is a valid environment, hence -1 as the mark for a
    // missing one: 0 and 3 activate the increase, 0 and -1 do not.
    increased.active = increased.boundaryToIncrease != -1 && increased.increasedBoundary != -1;
    return increased;
}

} // namespace ci::geometry::px1_boundary_conversion
