// The temperature of every boundary (property entry 0): constants, climatic
// zones with their altitude correction, monthly values, user curves, heated
// houses and the temperatures derived from an internal/external couple.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryFuncPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryHousesTPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryIntExtPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverYearCurve.h"
#include "heat_conduction_2d/simulation_data_2/ClimaticZoneNotChosen.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"

#include "StringUtils.h"
#include "Translation.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <array>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
using CurveBuilder = BoundarySolverPropertyPrecomputation::CurveBuilder;

// Temperature gradients (K/m) of the altitude gradient zones 0 to 4.
constexpr std::array<double, 5> altitudeZoneGradients{1.0 / 178.0, 1.0 / 200.0, 1.0 / 147.0, 1.0 / 174.0,
                                                      1.0 / 192.0};

// Exceptions carry narrow text, so the wide message is converted to UTF-8 first. Being noreturn,
// it lets a function with a result, such as getPropertyClimaticZoneInfo, end in this call.
[[noreturn]] void failTemperature(const std::wstring& message)
{
    std::string utf8;
    ci::stdStringToUTF8(message, utf8);
    throw std::runtime_error(utf8);
}

std::wstring temperatureBoundaryName(const ParameterMap& boundary)
{
    std::wstring name;
    ci::get_param("name", boundary, name);
    return name;
}

std::wstring quotedBoundaryName(const ParameterMap& boundary)
{
    return L"\"" + temperatureBoundaryName(boundary) + L"\"";
}

// The ending is itself a key for the translation lookup, so it has to be passed untranslated.
std::wstring temperatureCoupleText(const ParameterMap& boundary, const char* ending)
{
    return ci::Translation::getTranslation("Temperature of boundary condition") + L" " +
           quotedBoundaryName(boundary) + L" " + ci::Translation::getTranslation(ending);
}

// The fallback is placed in the value before the lookup, so it remains when the map has no such
// key.
std::string textOrDefault(const ParameterMap& map, const std::string& key, const char* fallback)
{
    std::string value = fallback;
    ci::get_param(key.c_str(), map, value);
    return value;
}

void addTemperatureKey(CurveBuilder& builder, double time, double value)
{
    CurveBuilder::key_t key;
    key.time = time;
    key.value = value;
    key.in_tangent_type = CurveBuilder::TangentSmooth;
    key.out_tangent_type = CurveBuilder::TangentSmooth;
    key.in_angle = 0.0;
    key.out_angle = 0.0;
    key.in_weight = 0.2;
    key.out_weight = 0.2;
    builder.addKey(key);
}

} // namespace

// The prefix selects a family of parameters: the other methods append suffixes such as "_type",
// "_factor" or "_climatic_country" to it. A "fixed_temperature" boundary is thus read from
// "temperature_type", every other one from "air_temperature_type".
void BoundarySolver::getTemperaturePrefix(const ParameterMap& boundary, std::string& prefix)
{
    prefix = textOrDefault(boundary, "type", "environment_air") == "fixed_temperature" ? "temperature"
                                                                                       : "air_temperature";
}

// An explicit gradient wins over the zone table, and 0 means that none is given. A zone outside
// the table gives no correction. Example: gradient 0, zone 1 and dh = 400 m give 400 / 200 = 2 K.
double BoundarySolver::getAltitudeTemperatureCorrection(double dh, int gradientZone, float gradient)
{
    if (gradient != 0.0f)
        return static_cast<double>(gradient) * dh;
    if (gradientZone < 0 || static_cast<std::size_t>(gradientZone) >= altitudeZoneGradients.size())
        return 0.0;
    return altitudeZoneGradients[static_cast<std::size_t>(gradientZone)] * dh;
}

// Returns the city's index within its country, or -1 when no countries are loaded or the country
// index is out of range. Country 2 applies when the boundary names none, and
// getPropertyClimaticZoneInfo has to use the same default.
int BoundarySolver::getClimaticCity(const ParameterMap& boundary, const std::string& prefix) const
{
    int country = 2;
    ci::get_param((prefix + "_climatic_country").c_str(), boundary, country);
    if (!m_climaticCountries || country < 0 ||
        static_cast<std::size_t>(country) >= m_climaticCountries->size())
        return -1;
    return (*m_climaticCountries)[static_cast<std::size_t>(country)].getClimaticCity(boundary, prefix);
}

// Applies the same country default and range checks as getClimaticCity, then looks among the
// towns.
int BoundarySolver::getClimaticTown(const ParameterMap& boundary, const std::string& prefix) const
{
    int country = 2;
    ci::get_param((prefix + "_climatic_country").c_str(), boundary, country);
    if (!m_climaticCountries || country < 0 ||
        static_cast<std::size_t>(country) >= m_climaticCountries->size())
        return -1;
    return (*m_climaticCountries)[static_cast<std::size_t>(country)].getClimaticTown(boundary, prefix);
}

// Finds the city whose data the boundary uses. It never returns null, since every failure ends in
// an exception, and callers dereference the result without a test. The pointer refers into
// m_climaticCountries and is valid only as long as that data is left unchanged. altitude may be
// null and is written only on success.
const ClimaticCity* BoundarySolver::getPropertyClimaticZoneInfo(const ParameterMap& boundary,
                                                                const std::string& prefix,
                                                                float* altitude) const
{
    int country = 2;
    ci::get_param((prefix + "_climatic_country").c_str(), boundary, country);
    const int city = getClimaticCity(boundary, prefix);
    float site = 0.0f;
    ci::get_param((prefix + "_climatic_altitude").c_str(), boundary, site);
    if (m_climaticCountries && country >= 0 && city >= 0 &&
        static_cast<std::size_t>(country) < m_climaticCountries->size())
    {
        const ClimaticCountry& c = (*m_climaticCountries)[static_cast<std::size_t>(country)];
        if (static_cast<std::size_t>(city) < c.m_cities.size())
        {
            const ClimaticCity& found = c.m_cities[static_cast<std::size_t>(city)];
            // A gradient zone outside the table is damaged climatic data.
            if (found.m_iGradientZone >= 0 &&
                static_cast<std::size_t>(found.m_iGradientZone) < altitudeZoneGradients.size())
            {
                // A site altitude of 0 counts as not given. The city's own altitude then takes its
                // place, which makes the later altitude difference 0.
                if (altitude)
                    *altitude = site != 0.0f ? site : found.m_fAltitude;
                return &found;
            }
        }
    }
    // A condition that names its zone (the city's id, or the city's index of
    // the older files) was given one; without either the default country's
    // first city stands in, and its absence means no zone was chosen yet.
    const bool chosen =
        boundary.count(prefix + "_climatic_city_id") != 0 || boundary.count(prefix + "_climatic_city") != 0;
    // The separate exception type lets a caller tell a choice still to be made from climatic data
    // that can't be used, which is reported as a plain runtime_error below.
    if (!chosen)
    {
        std::string utf8;
        ci::stdStringToUTF8(
            ci::Translation::getTranslation("No climatic zone chosen for boundary condition") + L" " +
                quotedBoundaryName(boundary) + L". " +
                ci::Translation::getTranslation(
                    "Choose its country and city with \">>\" beside its \"By climatic zone\" "
                    "type on the Boundary tab."),
            utf8);
        throw ClimaticZoneNotChosen(utf8);
    }
    failTemperature(
        ci::Translation::getTranslation("Can't load climatic data for boundary condition") + L" " +
        quotedBoundaryName(boundary) + L". " +
        ci::Translation::getTranslation(
            "The climatic data of its country is missing or damaged: put the country's folder with "
            "climaticCities.csv and climaticTowns.csv into the \"Data\" folder of the program's "
            "resources and start the program again, or choose another zone."));
}

// Looks for the external boundary that belongs to this one, in three steps: the couples table,
// then the partners of the other members of its group, then the rule for two non-adiabatic groups.
// Returns -1 when none applies. Although const, it records each pair it finds, and the last step
// also sets the main couple, so a call is not free of side effects.
int BoundarySolver::getExternalPartner(const ParameterMap& boundary, bool recurse) const
{
    const int id = ci::iparam("id", boundary);
    int partner = -1;
    // The first row with this internal id and an external id other than -1 wins; later rows are
    // not read.
    const ci::ParameterMapVector couples("couples", m_boundaryCoupling);
    for (int row = 0; row < couples.size() && partner == -1; ++row)
        if (ci::iparam("internal_id", couples[row]) == id)
            partner = ci::iparam("external_id", couples[row]);

    const auto group = m_groupOfBoundary.find(id);
    const bool grouped = group != m_groupOfBoundary.end() && group->second >= 0 &&
                         static_cast<std::size_t>(group->second) < m_groups.size();
    if (partner == -1 && recurse && grouped)
        for (const int member : m_groups[static_cast<std::size_t>(group->second)])
        {
            if (member == id || !validPosition(member))
                continue;
            // Passing false keeps two members of one group from asking each other without end. It
            // switches off only this member search: the inner call still reads the couples table
            // and applies the two-group rule, and records what it finds for the member.
            partner = getExternalPartner(m_boundaryConditions[static_cast<std::size_t>(member)], false);
            if (partner != -1)
                break;
        }

    if (partner == -1 && grouped)
    {
        // Counts groups, not boundaries: the break leaves a group at its first non-adiabatic
        // member. A boundary without a type counts as "environment_air" and so as non-adiabatic.
        int nonAdiabatic = 0;
        for (const auto& members : m_groups)
            for (const int member : members)
                if (validPosition(member) &&
                    textOrDefault(m_boundaryConditions[static_cast<std::size_t>(member)], "type",
                                  "environment_air") != "adiabatic")
                {
                    ++nonAdiabatic;
                    break;
                }
        // An empty other group has no first member: no partner.
        const std::vector<int>& other = m_groups[group->second != 0 ? 0 : 1 % m_groups.size()];
        // Group 0 is paired with group 1, any other group with group 0. With a single group the
        // modulo above keeps the index at 0, in range, and the conditions here then reject the
        // pairing.
        if (nonAdiabatic == 2 && m_groups.size() >= 2 && !other.empty())
        {
            // Only this rule sets the main couple here; a partner from the couples table leaves it
            // alone. A later call that gets this far replaces the ids.
            partner = other.front();
            m_mainInternalId = id;
            m_mainExternalId = partner;
        }
    }

    // The insertion succeeds only for a new pair, so m_partnerPairs holds each pair once, in the
    // order of discovery, however often the search is repeated.
    if (partner != -1 && m_partners[id].insert(partner).second)
        m_partnerPairs.emplace_back(id, partner);
    return partner;
}

void BoundarySolver::throwTemperatureCoupleError(const ParameterMap& boundary, const char* ending) const
{
    failTemperature(temperatureCoupleText(boundary, ending));
}

// Builds the yearly temperature cycle from the city's twelve monthly values, all shifted by the
// same altitude correction.
void BoundarySolver::buildClimaticZoneTemperature(const ParameterMap& boundary, const std::string& prefix,
                                                  BoundarySolverPropertyPrecomputation& precomputation) const
{
    float site = 0.0f;
    const ClimaticCity* city = getPropertyClimaticZoneInfo(boundary, prefix, &site);
    // The "dew" variant starts from the winter project temperatures; the boundary's own flag, when
    // present, overrides this in either direction.
    bool winter = m_variant == "dew";
    ci::get_param((prefix + "_use_winter_project_t").c_str(), boundary, winter);
    bool affected = true;
    ci::get_param((prefix + "_affected_by_altitude").c_str(), boundary, affected);
    double correction = 0.0;
    if (affected)
    {
        // City minus site, so a higher site gets colder: a city at 100 m, a site at 500 m and zone
        // 1 give dh = -400 and a correction of -2 K. A city gradient other than 0 is used in place
        // of the zone's.
        const float dh = city->m_fAltitude - site;
        correction = getAltitudeTemperatureCorrection(static_cast<double>(dh), city->m_iGradientZone,
                                                      city->m_fGradient);
    }
    std::array<double, 12> monthly{};
    for (int month = 0; month < 12; ++month)
        monthly[static_cast<std::size_t>(month)] =
            static_cast<double>(city->getT(month, winter)) + correction;
    boundary_solver::buildYearCycle(precomputation.spline_builder, monthly);
}

// Visits the boundaries in list order, although one may need the solver of a later one; the
// recursive overload completes such a boundary first. done is shared by the whole pass, so a
// boundary completed early is skipped when its turn comes.
void BoundarySolver::precomputeTemperature()
{
    std::vector<bool> done(m_boundaryConditions.size(), false);
    for (std::size_t i = 0; i < m_boundaryConditions.size(); ++i)
    {
        // A new set for each start: it holds only the boundaries entered from this one, while done
        // carries the finished ones over.
        std::set<int> visiting;
        precomputeTemperature(m_boundaryConditions[i], m_boundariesPrecomputation[i], done, visiting);
    }
}

// Fills the temperature entry of one boundary, depth first. It finds the boundaries this one
// depends on and completes them, then creates the solver for its type, and only then marks itself
// done. A failure leaves by exception with the boundary not marked.
void BoundarySolver::precomputeTemperature(const ParameterMap& boundary,
                                           boost::shared_ptr<BoundarySolverPrecomputation>& record,
                                           std::vector<bool>& done, std::set<int>& visiting)
{
    std::string prefix;
    getTemperaturePrefix(boundary, prefix);
    const int id = ci::iparam("id", boundary);
    // The id indexes done here and is compared with the partners' positions later, so it is
    // checked before its first use.
    if (!validPosition(id))
        failTemperature(
            ci::Translation::getTranslation("Boundary id is not its position in the boundary list") + L": " +
            temperatureBoundaryName(boundary) + L" (id " + std::to_wstring(id) + L")");
    // This test has to come before the cycle test, because ids stay in visiting after completion.
    // If boundary 0 needs 1 and 2, and 2 needs 1 as well, then 1 is met twice without a cycle, and
    // the second visit has to end here.
    if (done[static_cast<std::size_t>(id)])
        return;
    // An id that is entered but not done is still waiting for its own dependencies, so meeting it
    // again means a cycle. Without the test the recursion would not end.
    if (!visiting.insert(id).second)
        failTemperature(ci::Translation::getTranslation(
                            "Found cyclic dependency while computing boundary temperature of condition") +
                        L" " + quotedBoundaryName(boundary) + L". " +
                        ci::Translation::getTranslation("Please fix this issue."));

    // The precomputation is a copy of the shared pointer and refers to the same object, but the
    // solver is a reference: assigning to it below stores the new solver in the record itself.
    BoundarySolverPrecomputation::PropertyEntry& entry = record->properties_precomputation[Temperature];
    const PropertyPrecomputationPtr precomputation = entry.first;
    PropertySolverPtr& solver = entry.second;
    // A radiant enclosure is always read as "fixed", whatever its temperature type parameter says.
    const std::string type = textOrDefault(boundary, "type", "environment_air") == "radiant_enclosure"
                                 ? std::string("fixed")
                                 : textOrDefault(boundary, prefix + "_type", "fixed");
    // -1 means no partner; it stays for the types that depend on no other boundary.
    precomputation->int_bc = -1;
    precomputation->ext_bc = -1;

    static const char* const coupleEnding =
        "depends on internal/external couple. Please make sure this has been correctly set.";
    // Brings another boundary's temperature to completion before its solver is used. It passes on
    // the same done and visiting, without which neither repeats nor cycles across boundaries would
    // be noticed.
    const auto complete = [&](int other)
    {
        if (!validPosition(other))
            throwTemperatureCoupleError(boundary, coupleEnding);
        precomputeTemperature(m_boundaryConditions[static_cast<std::size_t>(other)],
                              m_boundariesPrecomputation[static_cast<std::size_t>(other)], done, visiting);
    };
    // Call it only after complete(other): before that the entry need not hold its solver yet. The
    // pointer is returned by value, so the dependent solver is given its own reference to it.
    const auto solverOfBoundary = [&](int other)
    {
        return m_boundariesPrecomputation[static_cast<std::size_t>(other)]
            ->properties_precomputation[Temperature]
            .second;
    };

    // Both ends come from the main couple only, without the search for a partner that the
    // external-only types fall back on.
    if (type == "int_ext_prop")
    {
        precomputation->int_bc = getInternalBoundaryCondition();
        if (precomputation->int_bc == -1)
            throwTemperatureCoupleError(boundary, coupleEnding);
        // The cycle test would also catch a boundary that refers to itself, but this message tells
        // the user which end of the main couple to change.
        if (precomputation->int_bc == id)
            throwTemperatureCoupleError(
                boundary, "needs another boundary to be the internal one on main internal/external couple.");
        complete(precomputation->int_bc);
        precomputation->ext_bc = getExternalBoundaryCondition();
        if (precomputation->ext_bc == -1)
            throwTemperatureCoupleError(boundary, coupleEnding);
        if (precomputation->ext_bc == id)
            throwTemperatureCoupleError(
                boundary, "needs another boundary to be the external one on main internal/external couple.");
        complete(precomputation->ext_bc);
    }
    else if (type == "ext_prop" || type == "cont_trop_int" || type == "houses")
    {
        // The main external boundary has priority; the partner search through couples and groups
        // runs only without one. A boundary that is its own external one is stopped by the cycle
        // test inside complete.
        precomputation->ext_bc = getExternalBoundaryCondition();
        if (precomputation->ext_bc == -1)
            precomputation->ext_bc = getExternalPartner(boundary, true);
        // This exception carries the prefix, the name, the type and whether the boundary is in
        // use, so that a handler can act on the missing condition and not only show its text.
        if (precomputation->ext_bc == -1)
        {
            std::string utf8;
            ci::stdStringToUTF8(temperatureCoupleText(boundary, coupleEnding), utf8);
            throw ExternalConditionMissing(utf8, prefix, temperatureBoundaryName(boundary), type,
                                           m_usedBoundaries.count(id) != 0);
        }
        complete(precomputation->ext_bc);
    }

    // From here on every boundary this one depends on is complete, so solverOfBoundary can be
    // used. Each branch has to set the solver or throw; an unknown type ends in the last branch.
    if (type == "fixed")
        initFixedPropertyPrecomputation(boundary, prefix, precomputation, solver);
    else if (type == "climatic_zone")
    {
        // Throws when no zone is chosen or its data can't be used, in which case no solver is
        // created.
        buildClimaticZoneTemperature(boundary, prefix, *precomputation);
        solver = boost::make_shared<BoundaryCurvePropertySolver>(precomputation);
    }
    else if (type == "houses")
    {
        std::vector<int> heating;
        ci::get_param((prefix + "_houses").c_str(), boundary, heating);
        // Missing months count as unheated; entries past the twelfth are ignored.
        heating.resize(12, 0);
        // 18.0 applies when the boundary sets no value of its own.
        double tOff = 18.0;
        ci::get_param((prefix + "_houses_t_off").c_str(), boundary, tOff);
        solver = boost::make_shared<BoundaryHousesTPropertySolver>(precomputation, heating, tOff,
                                                                   solverOfBoundary(precomputation->ext_bc));
        // Only the value 1 counts as heated. A list of {1, 1, 1} is filled up with nine zeros and
        // gives 3, without a warning; a missing list gives 0 and a warning. The warning does not
        // stop the calculation, as the solver already exists.
        int heated = 0;
        for (const int month : heating)
            heated += month == 1 ? 1 : 0;
        if (heated == 12 || heated == 0)
            addWarning(ci::Translation::getTranslation("Boundary condition") + L" " +
                       quotedBoundaryName(boundary) + L" " +
                       ci::Translation::getTranslation(heated == 12 ? "has heating turned on every month"
                                                                    : "has heating turned off every month"));
    }
    else if (type == "per_month")
        initPerMonthPropertyPrecomputation(boundary, prefix, precomputation, solver);
    else if (type == "int_ext_prop" || type == "ext_prop")
    {
        // Without the parameter the factor is 1. It is stored as a single key at time 0 in a
        // builder of its own, apart from the one that holds temperature curves.
        float factor = 1.0f;
        ci::get_param((prefix + "_factor").c_str(), boundary, factor);
        addTemperatureKey(precomputation->factor_spline_builder, 0.0, static_cast<double>(factor));
        if (type == "int_ext_prop")
            solver = boost::make_shared<BoundaryIntExtPropPropertySolver>(
                precomputation, solverOfBoundary(precomputation->int_bc),
                solverOfBoundary(precomputation->ext_bc));
        else
            solver = boost::make_shared<BoundaryPropPropertySolver>(precomputation,
                                                                    solverOfBoundary(precomputation->ext_bc));
    }
    else if (type == "cont_trop_int")
        createFuncPropertySolver(precomputation, solverOfBoundary(precomputation->ext_bc),
                                 {{-20.0, 20.0}, {10.0, 20.0}, {20.0, 25.0}, {30.0, 25.0}}, solver, true);
    else if (type == "curve")
        initCurvePropertyPrecomputation(boundary, prefix, precomputation, solver);
    else
        failTemperature(ci::Translation::getTranslation("Unknown temperature type in boundary condition") +
                        L" " + temperatureBoundaryName(boundary));

    // This closing step is common to all types and runs before the boundary is marked done, so
    // that a boundary waiting for this one continues only with a finished entry.
    endBuildingPrecomputation(boundary, "temperature", precomputation, solver);
    done[static_cast<std::size_t>(id)] = true;
}

} // namespace ci::heat_conduction_2d
