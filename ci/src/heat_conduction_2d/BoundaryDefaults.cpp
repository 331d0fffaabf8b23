// Preset boundary conditions for the EN ISO 13788 roles and the adiabatic edge.

#include "heat_conduction_2d/Boundary.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <functional>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

using PresetNode = boost::shared_ptr<ParameterMapAlgorithmValidator>;

// Creates the node and a default copy of its map with "id", "name" and "type" set.
PresetNode startPreset(int id, const std::wstring& name, const char* type, ParameterMap& map)
{
    PresetNode node(new ParameterMapAlgorithmValidator("boundary", Boundary::getParamDescriptors()));
    map = node->getParameterMap();
    // makeDefault has to run before the three set_param calls: it writes id 0, the translated name
    // "Boundary" and type "environment_air", which would replace the caller's values if it came
    // later. It also creates the "flows", "dew" and "mold" sub-maps that editVariant works on.
    Boundary::makeDefault(map);
    set_param("id", map, id);
    set_param("name", map, name);
    // The type is passed as a std::string, like the default in its descriptor, and not as a bare
    // character pointer.
    set_param("type", map, std::string(type));
    return node;
}

// Changes one variant by reading it, editing it and writing it back. The edit works on a separate
// map, so its changes reach the condition only through the last set_param. Call it after
// startPreset, which provides the sub-maps. Keys the edit doesn't touch keep their defaults:
// "dew", for example, keeps phi_sat 1.0 in every preset here.
void editVariant(ParameterMap& map, const char* variant, const std::function<void(ParameterMap&)>& edit)
{
    ParameterMap sub;
    get_param(variant, map, sub);
    edit(sub);
    set_param(variant, map, sub);
}

// Has to be the last step of a preset. The edits up to here were made to the caller's map and not
// to the node; setParameterMap is what hands them over.
PresetNode finishPreset(const PresetNode& node, ParameterMap& map, const math::vec4<float>& color)
{
    set_param("color", map, color);
    node->setParameterMap(map, true);
    return node;
}

// The internal-environment presets of "flows" and "dew".
void presetInternalFlowsAndDew(ParameterMap& map, double airTemperature)
{
    // The resistance is chosen by type here, so the number under "surface_resistance" stays at its
    // default of 0.1.
    editVariant(map, "flows",
                [&](ParameterMap& flows)
                {
                    set_param("air_temperature", flows, airTemperature);
                    set_param("surface_resistance_type", flows, std::string("6946_internal"));
                });
    // The caller's air temperature is not written here: "dew" keeps the base "flows" that
    // makeDefault gave it, and its own "air_temperature" stays at the default 0.0.
    editVariant(map, "dew",
                [](ParameterMap& dew)
                {
                    set_param("humidity_type", dew, std::string("low_populated_houses"));
                    set_param("surface_resistance", dew, 0.25);
                    set_param("glaser_surface_resistance_type", dew, std::string("iso13788_auto"));
                });
}

// Writes the location keys of one quantity into a variant's sub-map. The prefix forms the key, so
// "humidity" gives "humidity_climatic_country". The altitude flag lands on a key that also has a
// descriptor and so replaces its default, which is true for "air_temperature" and false for
// "humidity".
void setClimaticZone(ParameterMap& sub, const std::string& prefix, int country, const std::wstring& city,
                     int town, float altitude, bool affectedByAltitude, bool useWinterProjectT)
{
    set_param(prefix + "_climatic_country", sub, country);
    set_param(prefix + "_climatic_city_id", sub, city);
    set_param(prefix + "_climatic_town_id", sub, town);
    set_param(prefix + "_climatic_altitude", sub, altitude);
    set_param(prefix + "_affected_by_altitude", sub, affectedByAltitude);
    set_param(prefix + "_use_winter_project_t", sub, useWinterProjectT);
}

} // namespace

// Here "mold" stands by itself: its base changes from the default "dew" to "none", so its air
// temperature, humidity type and resistance are written out again although "flows" and "dew"
// already hold the same values.
boost::shared_ptr<ParameterMapAlgorithmValidator>
Boundary::createDefaultISO13788Internal(int id, const std::wstring& name, double airTemperature)
{
    ParameterMap map;
    const PresetNode node = startPreset(id, name, "environment_air", map);
    presetInternalFlowsAndDew(map, airTemperature);
    editVariant(
        map, "mold",
        [&](ParameterMap& mold)
        {
            set_param("air_temperature", mold, airTemperature);
            set_param("air_temperature_type", mold, std::string("houses"));
            set_param("base", mold, std::string("none"));
            set_param("air_temperature_houses", mold, std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1});
            set_param("humidity_type", mold, std::string("low_populated_houses"));
            set_param("surface_resistance", mold, 0.25);
            set_param("glaser_surface_resistance_type", mold, std::string("iso13788_auto"));
        });
    return finishPreset(node, map, {1.0f, 0.0f, 0.0f, 1.0f});
}

boost::shared_ptr<ParameterMapAlgorithmValidator>
Boundary::createDefaultISO13788Unheated(int id, const std::wstring& name, double airTemperature)
{
    ParameterMap map;
    const PresetNode node = startPreset(id, name, "environment_air", map);
    presetInternalFlowsAndDew(map, airTemperature);
    // makeDefault sets the same base; writing it here keeps the link to "dew" even if that default
    // changes. Nothing else in "mold" is set, so in this preset airTemperature reaches "flows"
    // only.
    editVariant(map, "mold", [](ParameterMap& mold) { set_param("base", mold, std::string("dew")); });
    return finishPreset(node, map, {1.0f, 0.0f, 0.0f, 1.0f});
}

boost::shared_ptr<ParameterMapAlgorithmValidator>
Boundary::createDefaultISO13788External(int id, const std::wstring& name, double airTemperature,
                                        int climaticCountry, const std::wstring& climaticCity,
                                        int climaticTown, float altitude, bool affectedByAltitude,
                                        bool useWinterProjectT)
{
    ParameterMap map;
    const PresetNode node = startPreset(id, name, "environment_air", map);
    set_param("air_temperature", map, 0.0);
    // A country of -1 means that no location is given. City, town, altitude and both flags are
    // then ignored, and "dew" and "mold" keep their default bases "flows" and "dew"; with a
    // location both bases become "none".
    const bool withLocation = climaticCountry != -1;

    editVariant(map, "flows",
                [&](ParameterMap& flows)
                {
                    set_param("air_temperature", flows, airTemperature);
                    set_param("surface_resistance", flows, 0.04);
                });
    editVariant(map, "dew",
                [&](ParameterMap& dew)
                {
                    set_param("surface_resistance", dew, 0.04);
                    // This leaves the lambda only; editVariant still writes the sub-map back with
                    // the resistance of 0.04.
                    if (!withLocation)
                        return;
                    set_param("base", dew, std::string("none"));
                    set_param("air_temperature_type", dew, std::string("climatic_zone"));
                    // The only place where useWinterProjectT is passed on: the humidity zone and
                    // both zones of "mold" get false.
                    setClimaticZone(dew, "air_temperature", climaticCountry, climaticCity, climaticTown,
                                    altitude, affectedByAltitude, useWinterProjectT);
                    setClimaticZone(dew, "humidity", climaticCountry, climaticCity, climaticTown, altitude,
                                    affectedByAltitude, false);
                });
    editVariant(map, "mold",
                [&](ParameterMap& mold)
                {
                    set_param("air_temperature", mold, airTemperature);
                    set_param("air_temperature_type", mold, std::string("climatic_zone"));
                    set_param("humidity_type", mold, std::string("climatic_zone"));
                    set_param("surface_resistance", mold, 0.04);
                    if (!withLocation)
                        return;
                    set_param("base", mold, std::string("none"));
                    setClimaticZone(mold, "air_temperature", climaticCountry, climaticCity, climaticTown,
                                    altitude, affectedByAltitude, false);
                    setClimaticZone(mold, "humidity", climaticCountry, climaticCity, climaticTown, altitude,
                                    affectedByAltitude, false);
                });
    return finishPreset(node, map, {0.0f, 0.0f, 1.0f, 1.0f});
}

// The temperature argument has no effect. The three variants stay as makeDefault built them, so
// the result differs from a default condition only in id, name, type and colour.
boost::shared_ptr<ParameterMapAlgorithmValidator>
Boundary::createDefaultAdiabatic(int id, const std::wstring& name, double /*airTemperature*/)
{
    ParameterMap map;
    const PresetNode node = startPreset(id, name, "adiabatic", map);
    return finishPreset(node, map, {0.0f, 0.5f, 0.0f, 1.0f});
}

} // namespace ci::heat_conduction_2d
