/*
 * Resolves the boundary maps against the variants they are based on, builds one precomputation
 * record per boundary and answers property queries from the solvers in those records. Construction
 * checks the ids, bakes the maps and optionally runs precompute(); until that has finished,
 * property queries answer 0. compute() then generates the results, takes the simulation time from
 * them and adds the boundary values at that time. A boundary's id is its index in the condition
 * list and in the record list, so both must keep the same order and size.
 */
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "heat_conduction_2d/MainCouple.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include "StringUtils.h"
#include "Translation.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{
// The getters return references, so their fallbacks for a bad position must outlive the call.
const std::string emptyString;
const ParameterMap emptyMap;

// std::runtime_error carries narrow text, so the translated wide message is converted to UTF-8
// first.
[[noreturn]] void throwConfigurationError(const std::wstring& message)
{
    std::string utf8;
    ci::stdStringToUTF8(message, utf8);
    throw std::runtime_error(utf8);
}

std::wstring wideName(const ParameterMap& boundary)
{
    std::wstring name;
    ci::get_param("name", boundary, name);
    return name;
}

std::wstring wideText(const std::string& utf8)
{
    std::wstring text;
    ci::UTF8ToStdString(utf8, text);
    return text;
}

// Names the keys that a variant does not take over from its base. Four are held back for every
// variant; "dew" also keeps its own surface resistance and, when based on "flows", every key that
// starts with "humidity". A key shorter than eight characters simply fails that prefix test.
bool excludedFromBase(const std::string& variant, const std::string& base, const std::string& key)
{
    if (key == "u_factor_surface" || key == "analysis_group" || key == "phi_sat" ||
        key == "humidity_affected_by_altitude")
        return true;
    if (variant != "dew")
        return false;
    if (key == "surface_resistance" || key == "surface_resistance_type")
        return true;
    return base == "flows" && key.compare(0, 8, "humidity") == 0;
}
} // namespace

// Fills in the month names only; there are no boundaries or records yet, so queries return their
// fallbacks.
BoundarySolver::BoundarySolver()
{
    initMonths();
}

BoundarySolver::BoundarySolver(const ParameterMap& globalParameters,
                               const std::vector<ParameterMap>& boundaries, const ParameterMap& coupling,
                               const ParameterMap& grouping, const ParameterMap& timing,
                               boost::shared_ptr<const ClimaticCountryList> countries,
                               ConnectedTest connectedTest, UsedTest usedTest, const std::string& variant,
                               const std::wstring& name, bool precompute_)
    : m_globalParameters(globalParameters), m_boundaryCoupling(coupling), m_boundaryGrouping(grouping),
      m_boundaryTiming(timing), m_climaticCountries(std::move(countries)),
      m_connectedTest(std::move(connectedTest)), m_usedTest(std::move(usedTest)), m_variant(variant),
      m_name(name)
{
    // Ids are positions: check them all before anything is indexed with one.
    checkBoundaryIds(boundaries);
    m_boundaryConditions.resize(boundaries.size());
    // Each map is baked from the unbaked input list, so the result does not depend on the order of
    // the boundaries.
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        bakeBoundaryCondition(m_variant, boundaries, boundaries[i], m_boundaryConditions[i]);
    initMonths();
    if (precompute_)
        precompute();
}

BoundarySolver::~BoundarySolver() = default;

void BoundarySolver::initMonths()
{
    getMonthsName(m_monthsName);
}

// Flattens one variant into the boundary: the variant's own sub-map is completed from its chain of
// bases, then laid over the boundary's top-level keys, which it replaces where the names match.
void BoundarySolver::bakeBoundaryCondition(const std::string& variant,
                                           const std::vector<ParameterMap>& boundaries,
                                           const ParameterMap& boundary, ParameterMap& out)
{
    ParameterMap resolved;
    if (const ParameterMap* own = nullptr; ci::get_param(variant.c_str(), boundary, own))
        resolved = *own;
    // A fresh set for each boundary, since several boundaries may share a base without forming a
    // cycle.
    std::set<std::pair<int, std::string>> visited;
    bakeVariant(variant, boundaries, boundary, visited, resolved);
    out = boundary;
    for (auto& [key, value] : resolved)
        out[key] = std::move(value);
}

// Follows the base of a variant recursively and merges the result into target. The base is
// resolved completely before its entries are copied, so target receives the values of the whole
// chain. On a bad base id or a cycle it throws.
void BoundarySolver::bakeVariant(const std::string& variant, const std::vector<ParameterMap>& boundaries,
                                 const ParameterMap& boundary, std::set<std::pair<int, std::string>>& visited,
                                 ParameterMap& target)
{
    // Without a base_boundary_id the base is another variant of the same boundary, such as "dew"
    // built on "flows".
    int b = 0;
    if (!ci::get_param("base_boundary_id", target, b))
        b = ci::iparam("id", boundary);
    std::string base = "none";
    ci::get_param("base", target, base);
    if (base == "none")
        return;
    // Must come before the list is indexed with b, here and in the cycle message.
    if (b < 0 || static_cast<std::size_t>(b) >= boundaries.size())
        throwConfigurationError(ci::Translation::getTranslation("Base boundary not found") + L": " +
                                wideName(boundary) + L" - " + wideText(variant) + L" (base_boundary_id " +
                                std::to_wstring(b) + L")");
    // A repeated pair of boundary and variant means the chain has closed. If "flows" and "dew" of
    // boundary 2 are based on each other, baking "flows" inserts (2, dew), then (2, flows), and
    // fails on the second (2, dew). Without this test the recursion would not end.
    if (!visited.insert({b, base}).second)
    {
        std::wstring message =
            ci::Translation::getTranslation("Found cyclic dependency computing boundary condition");
        message += L": ";
        bool first = true;
        // The set is sorted, so the message lists the members by id and name, not in the order of
        // the chain.
        for (const auto& [id, name] : visited)
        {
            if (!first)
                message += L", ";
            first = false;
            const bool known = id >= 0 && static_cast<std::size_t>(id) < boundaries.size();
            message += (known ? wideName(boundaries[static_cast<std::size_t>(id)]) : std::wstring()) +
                       L" - " + wideText(name);
        }
        throwConfigurationError(message);
    }
    const ParameterMap& baseBoundary = boundaries[static_cast<std::size_t>(b)];
    ParameterMap resolvedBase;
    if (const ParameterMap* stored = nullptr; ci::get_param(base.c_str(), baseBoundary, stored))
        resolvedBase = *stored;
    bakeVariant(base, boundaries, baseBoundary, visited, resolvedBase);
    // A base entry replaces an entry of the same key in target; only the excluded keys keep the
    // variant's own value. The exclusion is tested again at each level with that level's variant
    // and base.
    for (auto& [key, value] : resolvedBase)
        if (!excludedFromBase(variant, base, key))
            target[key] = std::move(value);
}

// Throws at the first mismatch: ids 0, 2, 1 fail at position 1, where id 2 is found.
void BoundarySolver::checkBoundaryIds(const std::vector<ParameterMap>& boundaries)
{
    for (std::size_t i = 0; i < boundaries.size(); ++i)
    {
        const int id = ci::iparam("id", boundaries[i]);
        if (id != static_cast<int>(i))
            throwConfigurationError(
                ci::Translation::getTranslation("Boundary id is not its position in the boundary list") +
                L": " + wideName(boundaries[i]) + L" (id " + std::to_wstring(id) + L", " +
                ci::Translation::getTranslation("position") + L" " + std::to_wstring(i) + L")");
    }
}

// Both ids of each couple must be valid positions, because they are used as boundary indexes. The
// message counts rows from 1.
void BoundarySolver::checkCoupleIds() const
{
    const ci::ParameterMapVector couples("couples", m_boundaryCoupling);
    for (int row = 0; row < couples.size(); ++row)
    {
        for (const char* key : {"internal_id", "external_id"})
        {
            const int id = ci::iparam(key, couples[row]);
            if (!validPosition(id))
                throwConfigurationError(ci::Translation::getTranslation(
                                            "A boundary couple names a boundary that does not exist") +
                                        L": " + ci::Translation::getTranslation("row") + L" " +
                                        std::to_wstring(row + 1) + L" (" + wideText(key) + L" " +
                                        std::to_wstring(id) + L")");
        }
    }
}

// Rebuilds all derived data from the baked maps and can be run again. The id checks come first, so
// a failure there leaves the earlier records in place and readable.
void BoundarySolver::precompute()
{
    // A loaded solver's maps come from a file: check them as the constructor does.
    checkBoundaryIds(m_boundaryConditions);
    checkCoupleIds();
    int g = 0;
    ci::get_param("gravity_direction", m_globalParameters, g);
    // A direction of -1 leaves m_gravityDirection as it was.
    if (g != -1)
        m_gravityDirection = g;
    // Cleared until the last step is done: if a step throws, property queries answer 0 instead of
    // reading half-built records.
    m_precomputed = false;
    m_boundariesPrecomputation.resize(m_boundaryConditions.size());
    // New records replace the old ones, so a raw solver pointer obtained earlier must not be used
    // after this.
    for (auto& record : m_boundariesPrecomputation)
        record = boost::make_shared<BoundarySolverPrecomputation>();
    m_partnerPairs.clear();
    m_partners.clear();
    m_couples.clear();
    m_warning.clear();
    m_mainInternalId = -1;
    m_mainExternalId = -1;
    precomputeGrouping();
    precomputeTemperature();
    precomputeFlowRate();
    precomputeHumidity();
    precomputeCoupling();
    precomputeCondensation();
    m_precomputed = true;
}

// The separator goes before a line, never after it, so the text has no trailing newline.
void BoundarySolver::addWarning(const std::wstring& line)
{
    if (!m_warning.empty())
        m_warning += L"\n";
    m_warning += line;
}

// Needs a finished precompute() for meaningful property values. The time must be taken from the
// results before the loop, because the getProperty calls without a time argument read
// m_simulationTime.
void BoundarySolver::compute(bool timingOnly)
{
    generateResults(timingOnly);
    m_simulationTime = 0.0;
    ci::get_param("simulation_time", m_results, m_simulationTime);

    // One entry per boundary in list order, so the index of an entry is the boundary id.
    std::vector<ParameterMap> atTime;
    atTime.reserve(m_boundaryConditions.size());
    for (int i = 0; i < static_cast<int>(m_boundaryConditions.size()); ++i)
    {
        ParameterMap values;
        values["temperature"] = getProperty(i, Temperature);
        values["flow_rate"] = getProperty(i, FlowRate);
        values["rad_out_flow_rate"] = getProperty(i, RadiationOutFlowRate);
        values["humidity"] = getProperty(i, Humidity);
        values["pv"] = getProperty(i, VapourPressure);
        values["tis_min_dew"] = getProperty(i, TisMinDew);
        values["tis_min_mold"] = getProperty(i, TisMinMold);
        values["phi_sat"] = getPhiSat(i);
        values["surface_resistance"] = getSurfaceResistance(i);
        atTime.push_back(std::move(values));
    }
    m_results["boundaries_at_simulation_time"] = atTime;

    int internal = getInternalBoundaryCondition();
    int external = getExternalBoundaryCondition();
    // With exactly two groups and no complete main couple, the pair is chosen by temperature at
    // the simulation time among the used boundaries that are not adiabatic. Both ids are then
    // replaced, even if just one was -1. Without a usage test, or with no such boundary, the ids
    // stay as they were.
    if ((internal == -1 || external == -1) && m_groups.size() == 2 && !m_boundaryConditions.empty())
    {
        std::vector<std::pair<int, double>> considered;
        if (m_usedTest)
            for (int i = 0; i < static_cast<int>(m_boundaryConditions.size()); ++i)
                if (getType(i) != "adiabatic" && m_usedTest(i))
                    considered.emplace_back(i, getProperty(i, Temperature));
        if (!considered.empty())
        {
            const MainCouple couple = hottestAndColdest(considered);
            internal = couple.internal;
            external = couple.external;
        }
    }
    m_results["main_internal_boundary_id"] = internal;
    m_results["main_external_boundary_id"] = external;
}

// The single gate for property queries: null before precompute() has finished, for a position or
// property out of range, and for a property without a solver. The pointer is borrowed from the
// record, so callers use it at once and do not keep it.
const BoundaryPropertySolver* BoundarySolver::solverOf(int i, int k) const
{
    if (!m_precomputed || !validPosition(i) || k < 0 ||
        k >= static_cast<int>(BoundarySolverPrecomputation::propertyCount) ||
        static_cast<std::size_t>(i) >= m_boundariesPrecomputation.size())
        return nullptr;
    const auto& record = m_boundariesPrecomputation[static_cast<std::size_t>(i)];
    if (!record || static_cast<std::size_t>(k) >= record->properties_precomputation.size())
        return nullptr;
    return record->properties_precomputation[static_cast<std::size_t>(k)].second.get();
}

double BoundarySolver::getProperty(int i, int k) const
{
    return getProperty(i, k, m_simulationTime);
}

// Plane points are evaluated as space points with z = 0, so the solver's Point3 form runs, not its
// Point2 form.
double BoundarySolver::getProperty(int i, int k, const Point2& p) const
{
    return getProperty(i, k, m_simulationTime, Point3{p.x, p.y, 0.0});
}

double BoundarySolver::getProperty(int i, int k, const Point3& p) const
{
    return getProperty(i, k, m_simulationTime, p);
}

// A missing solver gives 0.0, which a caller cannot tell from a real value of 0.
double BoundarySolver::getProperty(int i, int k, double t) const
{
    const BoundaryPropertySolver* solver = solverOf(i, k);
    return solver ? solver->solve(t) : 0.0;
}

double BoundarySolver::getProperty(int i, int k, double t, const Point2& p) const
{
    return getProperty(i, k, t, Point3{p.x, p.y, 0.0});
}

double BoundarySolver::getProperty(int i, int k, double t, const Point3& p) const
{
    const BoundaryPropertySolver* solver = solverOf(i, k);
    return solver ? solver->solve(t, p) : 0.0;
}

// The type of the third argument picks the meaning: an int is a month index into monthsTime(), a
// double is a time in seconds. getProperty(i, k, 3) reads the fourth entry, getProperty(i, k, 3.0)
// the value at 3 s. An index out of range gives 0.
double BoundarySolver::getProperty(int i, int k, int m) const
{
    const std::vector<double>& months = monthsTime();
    if (m < 0 || static_cast<std::size_t>(m) >= months.size())
        return 0.0;
    return getProperty(i, k, months[static_cast<std::size_t>(m)]);
}

double BoundarySolver::getProperty(int i, int k, int m, const Point2& p) const
{
    return getProperty(i, k, m, Point3{p.x, p.y, 0.0});
}

double BoundarySolver::getProperty(int i, int k, int m, const Point3& p) const
{
    const std::vector<double>& months = monthsTime();
    if (m < 0 || static_cast<std::size_t>(m) >= months.size())
        return 0.0;
    return getProperty(i, k, months[static_cast<std::size_t>(m)], p);
}

// Tells whether the value varies with x or y; a missing solver counts as not local.
bool BoundarySolver::localProperty(int i, int k) const
{
    const BoundaryPropertySolver* solver = solverOf(i, k);
    return solver && !solver->spaceInvariant();
}

const ParameterMap& BoundarySolver::getBoundaryCondition(int i) const
{
    return validPosition(i) ? m_boundaryConditions[static_cast<std::size_t>(i)] : emptyMap;
}

// Shares ownership, so a record handed out stays alive even after precompute() has replaced it in
// the list.
boost::shared_ptr<const BoundarySolverPrecomputation> BoundarySolver::getPrecomputation(int i) const
{
    if (!m_precomputed || !validPosition(i) ||
        static_cast<std::size_t>(i) >= m_boundariesPrecomputation.size())
        return nullptr;
    return m_boundariesPrecomputation[static_cast<std::size_t>(i)];
}

// An invalid position gives 1.0 here, while the surface resistance falls back to 0.
double BoundarySolver::getPhiSat(int i) const
{
    double phiSat = 1.0;
    if (validPosition(i))
        ci::get_param("phi_sat", m_boundaryConditions[static_cast<std::size_t>(i)], phiSat);
    return phiSat;
}

double BoundarySolver::getSurfaceResistance(int i) const
{
    double r = 0.0;
    if (validPosition(i))
        ci::get_param("surface_resistance", m_boundaryConditions[static_cast<std::size_t>(i)], r);
    return r;
}

// The reference points into the boundary's own map, so it is good only while that entry exists
// unchanged.
const std::string& BoundarySolver::getType(int i) const
{
    const std::string* type = nullptr;
    if (validPosition(i) && ci::get_param("type", m_boundaryConditions[static_cast<std::size_t>(i)], type))
        return *type;
    return emptyString;
}

const std::string& BoundarySolver::getFlowRateType(int i) const
{
    const std::string* type = nullptr;
    if (validPosition(i) &&
        ci::get_param("flow_rate_type", m_boundaryConditions[static_cast<std::size_t>(i)], type))
        return *type;
    return emptyString;
}

// Without a test no boundary counts as used, and likewise below no two count as connected.
bool BoundarySolver::isBoundaryUsed(int id) const
{
    return m_usedTest ? m_usedTest(id) : false;
}

bool BoundarySolver::boundariesConnected(int a, int b) const
{
    return m_connectedTest ? m_connectedTest(a, b) : false;
}

// A couple named in the coupling map wins over the computed one. Otherwise the stored id counts
// only with exactly two groups; three groups and no named couple give -1.
int BoundarySolver::getInternalBoundaryCondition() const
{
    if (const std::optional<MainCouple> named = namedMainCouple(m_boundaryCoupling))
        return named->internal;
    return m_groups.size() == 2 ? m_mainInternalId : -1;
}

int BoundarySolver::getExternalBoundaryCondition() const
{
    if (const std::optional<MainCouple> named = namedMainCouple(m_boundaryCoupling))
        return named->external;
    return m_groups.size() == 2 ? m_mainExternalId : -1;
}

void BoundarySolver::getCouples(std::vector<ParameterMap>& out) const
{
    out.clear();
    const ci::ParameterMapVector couples("couples", m_boundaryCoupling);
    for (int row = 0; row < couples.size(); ++row)
        out.push_back(couples[row]);
}

// Only records the request; m_simulationTime keeps its value until compute() reads it from the
// results.
void BoundarySolver::setCustomSimulationTime(double t)
{
    m_bCustomSimulationTime = true;
    m_customSimulationTime = t;
}

// Changes the input map for temperature alone, under the key that the boundary type uses; other
// properties, types and bad positions are ignored. precompute() is not run from here, so the
// records remain those of its last run.
void BoundarySolver::setProperty(int i, int k, double v)
{
    if (k != Temperature || !validPosition(i))
        return;
    ParameterMap& map = m_boundaryConditions[static_cast<std::size_t>(i)];
    const std::string& type = getType(i);
    if (type == "environment_air" || type == "radiant_enclosure")
        map["air_temperature"] = v;
    else if (type == "fixed_temperature")
        map["temperature"] = v;
}

// Replaces both tests together; an empty one makes its query answer false. Records already built
// are not recomputed.
void BoundarySolver::setTests(ConnectedTest connectedTest, UsedTest usedTest)
{
    m_connectedTest = std::move(connectedTest);
    m_usedTest = std::move(usedTest);
}

} // namespace ci::heat_conduction_2d
