/*
 * Derives twelve monthly temperatures from a climatic city and finds the zone an import starts
 * from. monthlyTemperatures corrects the city's values for altitude first and applies the rule
 * afterwards; monthlyTemperaturesWithBoundaries runs a BoundarySolver to supply its Tx. The zone
 * functions work with indexes into the country list and check them before use, since the list may
 * be null or shorter than a stored index.
 */
#include "wxTorviBoundaryPanel/TemperatureImportRules.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <algorithm>
#include <array>

namespace TorviKastelworksWidgets::temperature_import
{

using ci::heat_conduction_2d::BoundarySolver;
using ci::heat_conduction_2d::ClimaticCountryList;

void monthlyTemperatures(const ci::heat_conduction_2d::ClimaticCity& city, const Settings& settings,
                         const boost::function<double(int)>& tx, std::vector<float>& out)
{
    double correction = 0.0;
    // The difference is city minus site: a city at 100 m and a site at 600 m give -500. With the
    // option off the correction stays 0.
    if (settings.site.affectedByAltitude)
        correction = BoundarySolver::getAltitudeTemperatureCorrection(
            static_cast<double>(city.m_fAltitude - settings.site.altitude), city.m_iGradientZone,
            city.m_fGradient);
    std::array<double, 12> te{};
    for (int i = 0; i < 12; ++i)
        te[static_cast<std::size_t>(i)] =
            static_cast<double>(city.getT(i, settings.site.useWinterProjectT)) + correction;

    out.assign(12, 0.0f);
    switch (settings.rule)
    {
    case ground:
    {
        // Half-way between the month and the year's mean, one month late.
        double sum = 0.0;
        for (std::size_t i = 0; i < 12; ++i)
        {
            out[i] = static_cast<float>(te[i]);
            sum += static_cast<double>(out[i]);
        }
        // The mean is complete before the next loop overwrites the values. With a mean of 12 a
        // January of 2 becomes (2 + 12) * 0.5 = 7.
        const double mean = sum / 12.0;
        for (float& value : out)
            value = static_cast<float>((static_cast<double>(value) + mean) * 0.5);
        // Moves the last element to the front: December's value lands in January, and January's 7
        // in February.
        std::rotate(out.begin(), out.begin() + 11, out.end());
        break;
    }
    case roof:
        for (std::size_t i = 0; i < 12; ++i)
            out[i] = static_cast<float>(te[i] - 2.0);
        break;
    // Takes every rule other than ground and roof. With Tx 20, Te 0 and factor 0.6 the result is
    // 20 - 20 * 0.6 = 8; factor 0 would give Tx itself.
    default:
        for (std::size_t i = 0; i < 12; ++i)
        {
            // Without Tx the formula shrinks to Te * deltaTf, so Te 10 with factor 0.5 gives 5.
            const double x = tx ? tx(static_cast<int>(i)) : 0.0;
            out[i] = static_cast<float>(x - (x - te[i]) * settings.deltaTf);
        }
        break;
    }
}

void monthlyTemperaturesWithBoundaries(const ci::heat_conduction_2d::ClimaticCity& city,
                                       const Settings& settings, const BoundaryContext& context,
                                       int txBoundary, std::vector<float>& out)
{
    BoundarySolver solver(ci::ParameterMap(), context.boundaries, context.coupling, context.grouping,
                          ci::ParameterMap(), context.countries, context.connected, context.used,
                          context.variant, std::wstring(), true);
    // Must run before the first getProperty call below, which reads the computed temperatures.
    solver.compute(true);
    boost::function<double(int)> tx;
    // The function refers to the local solver, so it must not be kept beyond this call.
    if (txBoundary >= 0)
        tx = [&solver, txBoundary](int month)
        { return solver.getProperty(txBoundary, BoundarySolver::Temperature, month); };
    // Works on a local vector and swaps at the end, so an exception from the solver or from Tx
    // leaves `out` unchanged.
    std::vector<float> result;
    monthlyTemperatures(city, settings, tx, result);
    out.swap(result);
}

StartZone startZone(const std::vector<ci::ParameterMap>& boundaries, const ClimaticCountryList* countries)
{
    using ci::heat_conduction_2d::Boundary;
    StartZone zone;
    const auto found = [&zone] { return zone.country != -1 && zone.city != -1; };
    for (const ci::ParameterMap& boundary : boundaries)
        for (const std::string& variant : Boundary::getVariants())
        {
            // Stays empty when the boundary lacks the variant or stores another type there; the
            // pointer form of any_cast gives null instead of throwing.
            ci::ParameterMap sub;
            if (const auto it = boundary.find(variant); it != boundary.end())
                if (const auto* map = boost::any_cast<ci::ParameterMap>(&it->second))
                    sub = *map;
            for (const std::string& prefix : Boundary::getClimaticZonePrefixes())
            {
                // Reaches the zone only if get_param finds the parameter, so the initial 0 is not
                // mistaken for the first country.
                int country = 0;
                if (ci::get_param((prefix + "_climatic_country").c_str(), sub, country))
                    zone.country = country;
                if (countries && zone.country >= 0 &&
                    static_cast<std::size_t>(zone.country) < countries->size())
                {
                    const auto& chosen = (*countries)[static_cast<std::size_t>(zone.country)];
                    zone.city = chosen.getClimaticCity(sub, prefix);
                    zone.town = chosen.getClimaticTown(sub, prefix);
                    ci::get_param((prefix + "_climatic_altitude").c_str(), sub, zone.altitude);
                }
                if (found())
                    return zone;
            }
        }
    // No complete zone was found. A country may still be set with city -1, for which zoneText
    // gives an empty text.
    return zone;
}

wxString zoneText(const ClimaticCountryList* countries, int country, int city, float altitude)
{
    if (!countries || country < 0 || static_cast<std::size_t>(country) >= countries->size())
        return wxString();
    const auto& cities = (*countries)[static_cast<std::size_t>(country)].m_cities;
    if (city < 0 || static_cast<std::size_t>(city) >= cities.size())
        return wxString();
    // The altitude is rounded to whole metres for display only: 249.6 shows as 250.
    return wxString(cities[static_cast<std::size_t>(city)].m_strName) +
           wxString::Format(" (%.0f m a.s.l.)", static_cast<double>(altitude));
}

} // namespace TorviKastelworksWidgets::temperature_import
