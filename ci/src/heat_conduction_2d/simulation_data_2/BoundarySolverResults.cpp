// The boundary results of a run: the monthly conditions of every used
// internal/external couple with theta_i,min and fRsi,min (EN ISO 13788), the
// time the simulation evaluates, the groups, the common climatic zone and the
// position factors of every boundary.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include "Translation.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/format.hpp>

#include <cstdlib>
#include <limits>

namespace ci::heat_conduction_2d
{

// Samples the curve at 256 evenly spaced points from its first key to its last and stores them as
// (x, value) pairs. A curve without keys leaves out as it was, so a caller passing an empty vector
// gets it back empty. The range comes from the front and back keys, which relies on the keys being
// ordered by x.
void generateXYZFactor(ci::numeric::InterpolationCurve<double>& curve, std::vector<boost::any>& out)
{
    if (curve.keys.empty())
        return;
    const double a = curve.keys.front().x;
    const double b = curve.keys.back().x;
    out.resize(256);
    for (int i = 0; i < 256; ++i)
    {
        // Dividing by 255 and not 256 makes both ends part of the samples: with keys from 0 to
        // 510, i = 0 gives 0, i = 1 gives 2 and i = 255 gives 510.
        const double x = i / 255.0 * (b - a) + a;
        out[static_cast<std::size_t>(i)] = ci::math::vec2<double>(x, curve.sample(x));
    }
}

namespace
{
std::wstring resultBoundaryName(const ParameterMap& boundary)
{
    std::wstring name;
    ci::get_param("name", boundary, name);
    return name;
}

// The result points to the map held inside timing, so it is usable only while timing lives
// unchanged; null means there is no such map.
const ParameterMap* timingSubMap(const ParameterMap& timing)
{
    const ParameterMap* map = nullptr;
    return ci::get_param("timing", timing, map) ? map : nullptr;
}
} // namespace

// Months count from 0 here, while the month_num shown in the tables counts from 1. An index
// outside the name list gives an empty text instead of an access past its end.
std::wstring BoundarySolver::monthName(int m) const
{
    return m >= 0 && static_cast<std::size_t>(m) < m_monthsName.size() ? m_monthsName[static_cast<std::size_t>(m)]
                                                                        : std::wstring();
}

// Clears name first, so a failed lookup does not leave the caller with an earlier descriptor name.
bool BoundarySolver::getTimingDID(std::string& name) const
{
    name.clear();
    const ParameterMap* timing = timingSubMap(m_boundaryTiming);
    return timing && ci::get_param("__descriptor_name__", *timing, name);
}

// Rebuilds m_results from nothing, so results of an earlier run do not survive. The coupling step
// must precede the timing step, which searches the monthly tables for the worst month. With
// timingOnly the map ends up holding just the three simulation time entries.
void BoundarySolver::generateResults(bool timingOnly)
{
    m_results.clear();
    if (timingOnly)
    {
        generateResultsTiming(true);
        return;
    }
    generateResultsCoupling();
    generateResultsTiming(false);
    generateResultsGrouping();
    generateResultsClimaticZone();
    generateResultsXYZFactors();
}

void BoundarySolver::generateResultsCoupling()
{
    int mainCouple = -1;
    ci::get_param("int_ext_couple", m_boundaryCoupling, mainCouple);
    bool thirdEnvironmentHeated = false;
    ci::get_param("third_env_heated", m_boundaryCoupling, thirdEnvironmentHeated);
    m_results["int_ext_couple"] = mainCouple;
    m_results["third_env_heated"] = thirdEnvironmentHeated;

    std::vector<boost::any> tables;
    std::vector<boost::any> ids;
    const std::vector<double>& months = monthsTime();
    for (const ParameterMap& c : m_couples)
    {
        const int i = ci::iparam("internal_id", c);
        const int e = ci::iparam("external_id", c);
        // A couple counts only if both its boundaries are used. The skip comes before either list
        // grows, so monthly_couplings and monthly_couplings_ids stay in step index by index.
        if (!m_usedBoundaries.count(i) || !m_usedBoundaries.count(e))
            continue;
        ids.push_back(ParameterMap{{"internal", i}, {"external", e}});
        const double phiSat = getPhiSat(i);

        std::vector<ParameterMap> rows;
        bool alike = true;
        // The zeros are never compared: the loop below does nothing for m = 0, and from then on
        // previous holds the month before. Comparing neighbours is enough, since twelve months
        // that each equal the one before are all equal.
        double previous[6] = {};
        for (int m = 0; m < 12; ++m)
        {
            const double t = months[static_cast<std::size_t>(m)];
            const double values[6] = {getProperty(i, Temperature, t),    getProperty(e, Temperature, t),
                                      getProperty(i, VapourPressure, t), getProperty(e, VapourPressure, t),
                                      getProperty(i, Humidity, t),       getProperty(e, Humidity, t)};
            for (int v = 0; m > 0 && v < 6; ++v)
                alike = alike && values[v] == previous[v];
            std::copy(std::begin(values), std::end(values), std::begin(previous));
            // Uses the internal vapour pressure (values[2]) and the couple's phiSat; the factor
            // then relates that temperature to the internal and external ones in values[0] and
            // values[1].
            const double tiMin = boundary_solver::minimumInternalSurfaceTemperature(values[2], phiSat);
            const double fRsiMin = boundary_solver::minimumTemperatureFactor(values[0], values[1], tiMin);
            rows.push_back(ParameterMap{{"month_num", m + 1},
                                        {"month", monthName(m)},
                                        {"internal_t", values[0]},
                                        {"external_t", values[1]},
                                        {"internal_pv", values[2]},
                                        {"external_pv", values[3]},
                                        {"internal_h", values[4]},
                                        {"external_h", values[5]},
                                        {"ti_min", tiMin},
                                        {"frsi_min", fRsiMin}});
        }
        // Identical months collapse into one row with "-" for the month name. The two derived
        // values need no comparison of their own, as they follow from the compared ones and a
        // phiSat fixed for the couple. The remaining row keeps month_num 1.
        if (alike)
        {
            rows.resize(1);
            rows.front()["month"] = std::wstring(L"-");
        }
        const std::wstring name = resultBoundaryName(getBoundaryCondition(i)) + L" / " + resultBoundaryName(getBoundaryCondition(e));
        tables.push_back(ParameterMap{{"name", name}, {"value", rows}});
    }
    m_results["monthly_couplings"] = tables;
    m_results["monthly_couplings_ids"] = ids;
}

// Writes defaults first, so each early return leaves all three entries present: "-", 0.0 and month
// -1. A custom time takes precedence over the timing and replaces just the 0.0. Otherwise only a
// full run with monthly timing goes on to pick a month.
void BoundarySolver::generateResultsTiming(bool timingOnly)
{
    std::string timingName;
    getTimingDID(timingName);
    m_results["simulation_time_readable"] = std::wstring(L"-");
    m_results["simulation_time"] = 0.0;
    m_results["simulation_month"] = -1;
    if (m_bCustomSimulationTime)
    {
        m_results["simulation_time"] = m_customSimulationTime;
        return;
    }
    if (timingName != "__monthly__" || timingOnly)
        return;

    // The month is kept as text holding a zero-based index; "-1", also the starting value, asks
    // for the worst month. atoi turns text without a leading number into 0, the first month.
    std::string monthText = "-1";
    if (const ParameterMap* timing = timingSubMap(m_boundaryTiming))
        ci::get_param("month", *timing, monthText);
    int month = std::atoi(monthText.c_str());
    std::wstring suffix;
    if (month == -1)
    {
        const std::vector<boost::any>* tables = nullptr;
        if (!ci::get_param("monthly_couplings", m_results, tables))
            return;
        month = 0;
        // The worst month is the one with the highest frsi_min over all couples. Starting from the
        // lowest double lets negative factors win too, and the strict comparison keeps the first
        // of equal months.
        double best = std::numeric_limits<double>::lowest();
        for (const boost::any& table : *tables)
        {
            const ParameterMap* coupling = boost::any_cast<ParameterMap>(&table);
            const std::vector<ParameterMap>* rows = nullptr;
            if (!coupling || !ci::get_param("value", *coupling, rows))
                continue;
            // Rows are in month order, so the row index is the month index. A collapsed table has
            // row 0 only and can therefore propose just month 0.
            for (std::size_t r = 0; r < rows->size(); ++r)
            {
                double fRsi = 0.0;
                ci::get_param("frsi_min", (*rows)[r], fRsi);
                if (fRsi > best)
                {
                    best = fRsi;
                    month = static_cast<int>(r);
                }
            }
        }
        suffix = L" (" + ci::Translation::getTranslation("worst") + L")";
    }
    // month is about to index monthsTime(), so a stored value outside the year or the name list
    // ends here with the defaults in place.
    if (month < 0 || static_cast<std::size_t>(month) >= m_monthsName.size() || month >= 12)
        return;
    // For flows the readable time stays "-", although the time and month below are set for every
    // variant.
    if (m_variant != "flows")
        m_results["simulation_time_readable"] = monthName(month) + suffix;
    m_results["simulation_time"] = monthsTime()[static_cast<std::size_t>(month)];
    m_results["simulation_month"] = month;
}

void BoundarySolver::generateResultsGrouping()
{
    generateGroupingParameters(m_groups, "");
    generateGroupingParameters(m_analysisGroups, "analysis_");
}

// Writes two parallel lists per grouping: the member ids and a readable form numbered from 1. A
// first group with boundaries named A and B becomes name "1", value "A - B". The prefix keeps the
// two groupings apart, as in "groups" and "analysis_groups".
void BoundarySolver::generateGroupingParameters(const std::vector<std::vector<int>>& grouping,
                                                const std::string& prefix)
{
    std::vector<boost::any> groups;
    std::vector<boost::any> readable;
    for (std::size_t k = 0; k < grouping.size(); ++k)
    {
        std::vector<boost::any> members;
        std::wstring names;
        for (const int id : grouping[k])
        {
            members.push_back(id);
            if (members.size() > 1)
                names += L" - ";
            names += resultBoundaryName(getBoundaryCondition(id));
        }
        groups.push_back(members);
        readable.push_back(ParameterMap{{"name", (boost::wformat(L"%i") % (k + 1)).str()}, {"value", names}});
    }
    m_results[prefix + "groups"] = groups;
    m_results[prefix + "groups_readable"] = readable;
}

// Reports a climatic zone only if all used boundaries that take data from one agree on country,
// city, town and altitude. The first such boundary sets the reference and the first difference
// ends the search; without a common zone the text is "-" and the altitude 0.0.
void BoundarySolver::generateResultsClimaticZone()
{
    int refCountry = -1;
    int refCity = -1;
    int refTown = -1;
    float refAltitude = 0.0f;
    bool uniform = true;
    for (const ParameterMap& boundary : m_boundaryConditions)
    {
        if (!m_usedBoundaries.count(ci::iparam("id", boundary)))
            continue;
        for (const std::string& prefix : m_climaticPrefixes)
        {
            std::string type;
            ci::get_param((prefix + "_type").c_str(), boundary, type);
            if (type != "climatic_zone")
                continue;
            int country = 2;
            ci::get_param((prefix + "_climatic_country").c_str(), boundary, country);
            const int city = getClimaticCity(boundary, prefix);
            const int town = getClimaticTown(boundary, prefix);
            float altitude = 0.0f;
            ci::get_param((prefix + "_climatic_altitude").c_str(), boundary, altitude);
            // -1 marks that no reference has been taken yet.
            if (refCountry == -1)
            {
                refCountry = country;
                refCity = city;
                refTown = town;
                refAltitude = altitude;
            }
            else if (altitude != refAltitude || town != refTown || city != refCity || country != refCountry)
            {
                uniform = false;
                break;
            }
        }
        if (!uniform)
            break;
    }

    const ClimaticCountry* country = nullptr;
    // The signs are checked before the casts, because a negative index cast to std::size_t would
    // become a huge one. country stays null on any failed test, which sends the code to the "-"
    // result.
    if (refCountry >= 0 && uniform && refCity >= 0 && m_climaticCountries &&
        static_cast<std::size_t>(refCountry) < m_climaticCountries->size())
        country = &(*m_climaticCountries)[static_cast<std::size_t>(refCountry)];
    if (!country || static_cast<std::size_t>(refCity) >= country->m_cities.size())
    {
        m_results["climatic_zone"] = std::wstring(L"-");
        m_results["climatic_zone_alt"] = 0.0;
        return;
    }
    const ClimaticCity& city = country->m_cities[static_cast<std::size_t>(refCity)];
    // An altitude of 0 counts as not given and is replaced by the city's own.
    if (refAltitude == 0.0f)
        refAltitude = city.m_fAltitude;
    // The text grows from the right: "City, Country" first, then "Town, City, Country" if the town
    // index is valid.
    std::wstring text = city.m_strName + L", " + country->m_strName;
    if (refTown >= 0 && static_cast<std::size_t>(refTown) < country->m_towns.size())
        text = country->m_towns[static_cast<std::size_t>(refTown)].m_strName + L", " + text;
    m_results["climatic_zone"] = text;
    m_results["climatic_zone_alt"] = static_cast<double>(refAltitude);
}

void BoundarySolver::generateResultsXYZFactors()
{
    // Ties a result key to a property index and a pointer to member, so that a single loop can
    // serve both properties and all three axes.
    struct Factor
    {
        const char* key;
        int property;
        ci::numeric::InterpolationCurve<double> BoundarySolverPropertyPrecomputation::*curve;
    };
    static const Factor factors[] = {
        {"boundaries_temperature_x_factors", Temperature, &BoundarySolverPropertyPrecomputation::pos_fx_spline},
        {"boundaries_temperature_y_factors", Temperature, &BoundarySolverPropertyPrecomputation::pos_fy_spline},
        {"boundaries_temperature_z_factors", Temperature, &BoundarySolverPropertyPrecomputation::pos_fz_spline},
        {"boundaries_humidity_x_factors", Humidity, &BoundarySolverPropertyPrecomputation::pos_fx_spline},
        {"boundaries_humidity_y_factors", Humidity, &BoundarySolverPropertyPrecomputation::pos_fy_spline},
        {"boundaries_humidity_z_factors", Humidity, &BoundarySolverPropertyPrecomputation::pos_fz_spline},
    };
    for (const Factor& factor : factors)
    {
        std::vector<boost::any> perBoundary;
        // Each boundary adds exactly one list, an empty one if it has no record, no curve keys or
        // no precompute yet, so positions match those in m_boundariesPrecomputation. at() throws
        // if a record has fewer entries than the property index needs; normalizeEntries is what
        // provides them.
        for (const auto& record : m_boundariesPrecomputation)
        {
            std::vector<boost::any> points;
            const auto& entry = record ? record->properties_precomputation.at(static_cast<std::size_t>(factor.property)).first
                                       : PropertyPrecomputationPtr();
            // A loaded solver's records are not evaluated before its precompute.
            if (entry && m_precomputed)
                generateXYZFactor((*entry).*factor.curve, points);
            perBoundary.push_back(points);
        }
        m_results[factor.key] = perBoundary;
    }
}

} // namespace ci::heat_conduction_2d
