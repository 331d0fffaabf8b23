/*
 * Fills a parameter map with start values and derives from it twelve monthly results, one map per
 * month. update_months reads parameters and climaticZones and replaces months; set_defaults writes
 * parameters alone, so months stays as it was until update_months runs. For each check the
 * external side is computed before the internal one, which may build on Te and Pve. Both sides may
 * ask compute_proportional_temperature, which reads the results of one reference check, so that
 * check is computed first. Checks name their environments by position in boundary_conditions, so
 * reordering that list changes what they refer to.
 */
#pragma once

// The defaults of a new first-generation project and its monthly surface
// condensation checks.

#include "project_data.h"

#include "Translation.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <set>

namespace project_data_detail
{
// Heated internal temperature and lower bound of an unheated one (kind "houses").
constexpr float heatedTemperature = 20.0f;
constexpr float unheatedMinimum = 18.0f;
// Applied to the humidity classes' vapour pressure excess.
constexpr float humiditySafetyFactor = 1.1f;
// Single-precision machine epsilon: below it a humidity or a temperature
// difference counts as zero.
constexpr float guard = 1.1920929e-7f;

// The element of a list, or a default value when the index lies outside it.
template <class E> E elementOr(const std::vector<E>& list, int index, E missing)
{
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // value. The element is returned by value, so callers may pass a temporary list.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : missing;
}

inline std::vector<float> floatList(const char* key, const ci::ParameterMap& map)
{
    // Starts empty, so a key that fills nothing gives an empty list and elementOr then supplies
    // its default for each month.
    std::vector<float> list;
    ci::get_param(key, map, list);
    return list;
}

inline std::string text(const char* key, const ci::ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

inline std::vector<ci::ParameterMap> mapList(const char* key, const ci::ParameterMap& map)
{
    std::vector<ci::ParameterMap> list;
    ci::get_param(key, map, list);
    return list;
}

// Lapse rate of the external temperature with altitude (°C per metre) by
// region; 0 for a region outside the table.
inline float lapseRate(int region)
{
    // Written as metres per degree: in region 0 the air cools by 1 °C for every 178 m climbed.
    static const float rates[5] = {1.0f / 178, 1.0f / 200, 1.0f / 147, 1.0f / 174, 1.0f / 192};
    return region >= 0 && region < 5 ? rates[region] : 0.0f;
}

inline bool isExternal(const std::string& type)
{
    return type == "external_air" || type == "external_fixed_temperature";
}

inline bool isInternal(const std::string& type)
{
    return type == "internal_air" || type == "internal_fixed_temperature";
}

// Finds the surface temperature at which vapour pressure Pvi gives a relative humidity of phiSat
// per cent. With phiSat 80 and Pvi 1000 it takes the saturation temperature of 1000 * 100 / 80 =
// 1250. A phiSat of zero gives 0 instead of a division by zero.
inline float minimumSurfaceTemperature(float Pvi, float phiSat)
{
    return std::abs(phiSat) > guard ? saturation_temperature(Pvi * 100.0f / phiSat) : 0.0f;
}
} // namespace project_data_detail

template <class T, class V, class F, class C> void project_data<T, V, F, C>::set_defaults()
{
    using ci::set_param;
    // Drops every earlier key, including those that are not set again below.
    parameters.clear();
    set_param("climatic_zone", parameters, 0);
    set_param("local_altitude", parameters, 230.0f);
    set_param("Te_min_avrg", parameters, 5.0f);

    // One row of the table below. The custom values are repeated for all twelve months, and
    // humidities and phiSat are percentages. Values of a mode that is not selected are stored too,
    // ready for a switch of temperature_by or humidity_by.
    struct Environment
    {
        const char* name;
        const char* type;
        const char* temperatureBy;
        float customTemperature;
        float fixedTemperature;
        const char* humidityBy;
        float customHumidity;
        float fixedHumidity;
        float psiResistance;
        float condResistance;
        float phiSat;
        ci::math::vec4<float> color;
    };
    // clang-format off
    const Environment environments[] = {
        {"External Wall", "external_air", "fixed", 5, 0, "fixed", 70, 70, 0.04f, 0.04f, 0, {0, 0, 1, 1}},
        {"External Frame", "external_air", "fixed", 5, 0, "fixed", 95, 95, 0.04f, 0.04f, 0, {0.4f, 0.4f, 1, 1}},
        {"Ground", "external_fixed_temperature", "fixed", 5, 5, "fixed", 95, 100, 0.04f, 0.04f, 0, {0.7f, 0.4f, 0.4f, 1}},
        {"Internal Wall", "internal_air", "houses", 21, 21, "lohouses", 70, 70, 0.13f, 0.25f, 80, {1, 0, 0, 1}},
        {"Internal Frame", "internal_air", "houses", 21, 21, "lohouses", 70, 70, 0.13f, 0.13f, 100, {1, 0.5f, 0.5f, 1}},
    };
    // clang-format on
    std::vector<ci::ParameterMap> list;
    for (const Environment& e : environments)
    {
        ci::ParameterMap map;
        // The translated text is stored, so the name keeps the language in force when the defaults
        // were set.
        set_param("name", map, ci::Translation::getTranslation(e.name));
        set_param("type", map, std::string(e.type));
        set_param("temperature_by", map, std::string(e.temperatureBy));
        set_param("custom_temperature", map, std::vector<float>(12, e.customTemperature));
        set_param("fixed_temperature", map, e.fixedTemperature);
        set_param("ie_proportion", map, 0.7f);
        // 1 marks a heated month. The internal rows use "houses", so they start at 20 °C all year
        // and not at their custom or fixed 21.
        set_param("custom_heating", map, std::vector<int>(12, 1));
        set_param("humidity_by", map, std::string(e.humidityBy));
        set_param("custom_humidity", map, std::vector<float>(12, e.customHumidity));
        set_param("fixed_humidity", map, e.fixedHumidity);
        set_param("psi_surface_resistance", map, e.psiResistance);
        set_param("cond_surface_resistance", map, e.condResistance);
        set_param("phi_sat", map, e.phiSat);
        set_param("color", map, e.color);
        list.push_back(map);
    }
    set_param("boundary_conditions", parameters, list);
    set_param("current_boundary_condition", parameters, 0);
    set_param("group_environments_by_temperature", parameters, true);

    std::vector<ci::ParameterMap> checks;
    // Pairs of positions in the table above: wall with wall (0, 3) and frame with frame (1, 4).
    // Ground, at 2, belongs to no check and is therefore reported under extra_conditions.
    for (const std::pair<int, int>& check : {std::pair<int, int>(0, 3), std::pair<int, int>(1, 4)})
    {
        ci::ParameterMap map;
        set_param("external_condition", map, check.first);
        set_param("internal_condition", map, check.second);
        checks.push_back(map);
    }
    set_param("condensation_checks", parameters, checks);
    set_param("current_condensation_check", parameters, 0);
    // Position in condensation_checks of the reference check. compute_proportional_temperature and
    // update_months read it under exactly this key.
    set_param("ie_consensation_check", parameters, 0);
    set_param("u_reference_length", parameters, 0.0f);
    set_param("u_bi_reference_length", parameters, 0.0f);
    set_param("u_bo_reference_length", parameters, 0.0f);
    set_param("simulation_month", parameters, -1);
    set_param("compute_g_values", parameters, false);
}

template <class T, class V, class F, class C>
F project_data<T, V, F, C>::compute_proportional_temperature(int environment, int check,
                                                             const std::vector<ci::ParameterMap>& results,
                                                             const ci::ParameterMap& environmentMap) const
{
    (void)check;
    // results is indexed like condensation_checks, so k selects the same check in both. An index
    // outside the list gives 0.
    const int k = ci::iparam("ie_consensation_check", parameters);
    if (k < 0 || static_cast<std::size_t>(k) >= results.size())
        return 0;
    const ci::ParameterMap& reference = results[static_cast<std::size_t>(k)];
    // -1 means not set: a reference check whose ec and ic have not been written yet gives 0.
    int ec = -1;
    int ic = -1;
    ci::get_param("ec", reference, ec);
    ci::get_param("ic", reference, ic);
    if (ec == -1 || ic == -1)
        return 0;
    const F p = ci::fparam("ie_proportion", environmentMap);
    const F Te = ci::fparam("Te", reference);
    const F Ti = ci::fparam("Ti", reference);
    // An environment that is itself a side of the reference check cannot be interpolated from its
    // own temperature, so it takes a share of the opposite side. With Ti 20, Te 5 and p 0.7, the
    // external side gets 14 and the internal side 3.5.
    if (environment == ec)
        return Ti * p;
    if (environment == ic)
        return Te * p;
    // Any other environment lies between the two: 20 - (20 - 5) * 0.7 = 9.5. A p of 0 gives Ti and
    // a p of 1 gives Te.
    return Ti - (Ti - Te) * p;
}

template <class T, class V, class F, class C>
void project_data<T, V, F, C>::compute_external_condition(
    const ci::ParameterMap& params, const std::vector<ci::ParameterMap>& results, int environment,
    const ci::ParameterMap& environmentMap, const zone_type& zone, int month, F& Te, F& Pve) const
{
    using namespace project_data_detail;
    (void)params;
    // A mode that matches no branch leaves Te, and likewise Pve below, at the value the caller
    // passed in, so callers must initialise both.
    const std::string temperatureBy = text("temperature_by", environmentMap);
    if (temperatureBy == "climatic_zone")
    {
        // The zone's monthly mean is moved to the site's altitude: a site 178 m above the zone's
        // reference in region 0 comes out 1 °C colder, a lower site warmer.
        const F localAltitude = ci::fparam("local_altitude", parameters);
        Te = elementOr(zone.monthlyTemperatures, month, F(0)) -
             (localAltitude - zone.altitude) * lapseRate(zone.lapseRegion);
    }
    else if (temperatureBy == "custom")
        Te = elementOr(floatList("custom_temperature", environmentMap), month, 0.0f);
    else if (temperatureBy == "fixed")
        Te = ci::fparam("fixed_temperature", environmentMap);
    else if (temperatureBy == "ie_proportional")
        Te = compute_proportional_temperature(environment, 0, results, environmentMap);

    // Te must be final here, because a relative humidity becomes a pressure through the saturation
    // pressure at Te. The zone's own vapour pressures are used without an altitude correction.
    const std::string humidityBy = text("humidity_by", environmentMap);
    if (humidityBy == "climatic_zone")
        Pve = elementOr(zone.monthlyVapourPressures, month, F(0));
    else if (humidityBy == "custom")
        Pve = elementOr(floatList("custom_humidity", environmentMap), month, 0.0f) / 100 *
              saturation_pressure(Te);
    else if (humidityBy == "fixed")
        Pve = ci::fparam("fixed_humidity", environmentMap) / 100 * saturation_pressure(Te);
}

template <class T, class V, class F, class C>
void project_data<T, V, F, C>::compute_internal_condition(const ci::ParameterMap& params,
                                                          const std::vector<ci::ParameterMap>& results,
                                                          int environment,
                                                          const ci::ParameterMap& environmentMap, F Te, F Pve,
                                                          int month, F& Ti, F& Pvi) const
{
    using namespace project_data_detail;
    (void)params;
    const std::string temperatureBy = text("temperature_by", environmentMap);
    if (temperatureBy == "houses")
    {
        // A month missing from the list counts as unheated. Unheated rooms follow the outside air
        // but not below 18 °C: Te 5 gives 18, Te 25 gives 25.
        std::vector<int> heating;
        ci::get_param("custom_heating", environmentMap, heating);
        Ti = elementOr(heating, month, 0) == 1 ? heatedTemperature : std::max(unheatedMinimum, Te);
    }
    else if (temperatureBy == "custom")
        Ti = elementOr(floatList("custom_temperature", environmentMap), month, 0.0f);
    else if (temperatureBy == "fixed")
        Ti = ci::fparam("fixed_temperature", environmentMap);
    else if (temperatureBy == "ie_proportional")
        Ti = compute_proportional_temperature(environment, 0, results, environmentMap);
    else if (temperatureBy == "e_proportional")
        Ti = ci::fparam("ie_proportion", environmentMap) * Te;

    // Percentages are applied at Ti, so the temperature has to be settled first.
    const std::string humidityBy = text("humidity_by", environmentMap);
    if (humidityBy == "custom")
        Pvi = elementOr(floatList("custom_humidity", environmentMap), month, 0.0f) / 100 *
              saturation_pressure(Ti);
    else if (humidityBy == "fixed")
        Pvi = ci::fparam("fixed_humidity", environmentMap) / 100 * saturation_pressure(Ti);
    else
    {
        // Any other mode is handed to delta_humidity as a humidity class. Its pressure excess dp,
        // enlarged by a tenth, is added to the external pressure: Pve 600 and dp 500 give 1150. dv
        // is not needed here.
        float dv = 0;
        float dp = 0;
        delta_humidity(humidityBy, Te, dv, dp);
        Pvi = Pve + humiditySafetyFactor * dp;
    }
}

template <class T, class V, class F, class C> void project_data<T, V, F, C>::update_months()
{
    using namespace project_data_detail;
    using ci::set_param;
    const std::vector<ci::ParameterMap> checks = mapList("condensation_checks", parameters);
    const int n = static_cast<int>(checks.size());
    const int r = ci::iparam("ie_consensation_check", parameters);
    // The reference check first: the proportional temperatures read its results.
    const bool referenceFirst = r >= 0 && r < n;
    // Only the order of computation changes, as each result is stored at its own check's index.
    // With three checks and reference 1 the order is 1, 0, 2.
    std::vector<int> order;
    if (referenceFirst)
        order.push_back(r);
    for (int e = 0; e < n; ++e)
        if (!referenceFirst || e != r)
            order.push_back(e);
    const std::vector<ci::ParameterMap> environments = mapList("boundary_conditions", parameters);
    const ci::ParameterMap none;
    // Returns a reference into environments or to none, so neither may change or go away while it
    // is in use. An index outside the list reads as an environment without settings.
    const auto environmentAt = [&](int index) -> const ci::ParameterMap&
    {
        return index >= 0 && static_cast<std::size_t>(index) < environments.size()
                   ? environments[static_cast<std::size_t>(index)]
                   : none;
    };

    std::vector<ci::ParameterMap> result(12);
    if (climaticZones.empty())
    {
        // Without climate zones months still holds twelve entries, but they are empty maps without
        // even a "month" key.
        months = result;
        return;
    }
    // A zone index outside the list reads as a zone without data, whose
    // region has no lapse rate either.
    zone_type missingZone;
    missingZone.lapseRegion = -1;
    const zone_type zone = elementOr(climaticZones, ci::iparam("climatic_zone", parameters), missingZone);

    for (int m = 0; m < 12; ++m)
    {
        ci::ParameterMap& month = result[static_cast<std::size_t>(m)];
        // The number is kept in the entry because the final sort moves it away from its calendar
        // position.
        set_param("month", month, m);
        // Fresh for every month, so a proportional temperature cannot pick up a value of the month
        // before.
        std::vector<ci::ParameterMap> results(static_cast<std::size_t>(n));
        for (const int e : order)
        {
            const ci::ParameterMap& check = checks[static_cast<std::size_t>(e)];
            const int ec = ci::iparam("external_condition", check);
            const int ic = ci::iparam("internal_condition", check);
            // A reference into results: what is written here is at once visible to
            // compute_proportional_temperature.
            ci::ParameterMap& out = results[static_cast<std::size_t>(e)];
            // Both indices go in before the passes, since the proportional temperature treats a
            // check without them as not computed.
            set_param("ec", out, ec);
            set_param("ic", out, ic);
            // Declared outside the pass loop, so a mode that sets nothing keeps 0 through both
            // passes.
            F Te = 0;
            F Pve = 0;
            F Ti = 0;
            F Pvi = 0;
            // Twice: the second pass sees, through the proportional
            // temperatures, what the first wrote into the reference check.
            for (int pass = 0; pass < 2; ++pass)
            {
                compute_external_condition(parameters, results, ec, environmentAt(ec), zone, m, Te, Pve);
                // Stored before the internal side is computed, which may read it back when this is
                // the reference check. If Ti is fixed at 20 and Te is proportional with p 0.7, the
                // second pass finds Ti stored and settles Te at 14.
                set_param("Te", out, Te);
                set_param("Pve", out, Pve);
                compute_internal_condition(parameters, results, ic, environmentAt(ic), Te, Pve, m, Ti, Pvi);
                set_param("Ti", out, Ti);
                set_param("Pvi", out, Pvi);
            }
            const F tisMin = minimumSurfaceTemperature(Pvi, ci::fparam("phi_sat", environmentAt(ic)));
            set_param("Tis_min", out, tisMin);
            F fRsi = 0;
            // Without a real temperature drop towards the outside the factor stays 0, which also
            // avoids dividing by zero.
            if (Ti - Te > guard)
            {
                // The share of the drop that the surface must keep: tisMin 14, Te 5 and Ti 20 give
                // 9 / 15 = 0.6.
                fRsi = (tisMin - Te) / (Ti - Te);
                // The negated comparison turns NaN into 0 as well as negative values.
                if (!(fRsi > 0))
                    fRsi = 0;
            }
            set_param("fRsi", out, fRsi);
        }
        set_param("checks", month, results);
    }

    // An environment counts as used only where its type fits its side of the check; an internal
    // one set as external condition is still listed as extra.
    std::set<int> used;
    for (const ci::ParameterMap& check : checks)
    {
        const int ec = ci::iparam("external_condition", check);
        const int ic = ci::iparam("internal_condition", check);
        if (isExternal(text("type", environmentAt(ec))))
            used.insert(ec);
        if (isInternal(text("type", environmentAt(ic))))
            used.insert(ic);
    }
    for (int m = 0; m < 12; ++m)
    {
        ci::ParameterMap& month = result[static_cast<std::size_t>(m)];
        // The finished checks are read back because proportional temperatures of the extra
        // environments need the reference check's results.
        std::vector<ci::ParameterMap> monthResults = mapList("checks", month);
        std::vector<ci::ParameterMap> extra;
        for (int k = 0; k < static_cast<int>(environments.size()); ++k)
        {
            if (used.count(k))
                continue;
            const ci::ParameterMap& environment = environments[static_cast<std::size_t>(k)];
            ci::ParameterMap condition;
            set_param("id", condition, k);
            const std::string type = text("type", environment);
            // An environment of neither kind still gets an entry, holding only its id.
            if (isExternal(type))
            {
                F Te = 0;
                F Pve = 0;
                compute_external_condition(parameters, monthResults, k, environment, zone, m, Te, Pve);
                set_param("Te", condition, Te);
                set_param("Pve", condition, Pve);
            }
            else if (isInternal(type))
            {
                const std::string humidityBy = text("humidity_by", environment);
                F Ti = 0;
                F Pvi = 0;
                F tisMin = 0;
                // "houses" and the humidity classes depend on an external partner, which an
                // environment outside the checks does not have. Its three values are then stored
                // as 0.
                if (text("temperature_by", environment) != "houses" &&
                    (humidityBy == "custom" || humidityBy == "fixed"))
                {
                    compute_internal_condition(parameters, monthResults, k, environment, 0, 0, m, Ti, Pvi);
                    tisMin = minimumSurfaceTemperature(Pvi, ci::fparam("phi_sat", environment));
                }
                set_param("Tis_min", condition, tisMin);
                set_param("Ti", condition, Ti);
                set_param("Pvi", condition, Pvi);
            }
            extra.push_back(condition);
        }
        set_param("extra_conditions", month, extra);
    }
    // Stable, so that months of equal severity keep their calendar order.
    std::stable_sort(result.begin(), result.end(), result_compare_t());
    // months is ordered by result_compare_t and not by calendar, so readers must take the month
    // from each entry's "month" key.
    months = result;
}
