// Which boundaries are used, how they group into environments and analysis
// groups, and the queries the boundary panel makes of the grouping.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "StringUtils.h"
#include "Translation.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
// Translated text is wide, while std::runtime_error carries a narrow string, hence the conversion
// to UTF-8.
[[noreturn]] void failGrouping(const char* text)
{
    std::string utf8;
    ci::stdStringToUTF8(ci::Translation::getTranslation(text), utf8);
    throw std::runtime_error(utf8);
}

std::string groupingText(const ParameterMap& map, const char* key, const char* fallback = "")
{
    std::string value = fallback;
    ci::get_param(key, map, value);
    return value;
}

// The fallback is passed by value and doubles as the target of the read. Its type therefore
// selects the type that is read, which is why callers write 0.0 for a double and 0.0f for a float.
template <class T> T groupingValue(const ParameterMap& map, const std::string& key, T fallback)
{
    ci::get_param(key.c_str(), map, fallback);
    return fallback;
}

// Returns the chosen main couple, or -1 when none is set. A failed read is reset to -1 explicitly.
int groupingMainCouple(const ParameterMap& coupling)
{
    int chosen = -1;
    if (!ci::get_param("int_ext_couple", coupling, chosen))
        chosen = -1;
    return chosen;
}
} // namespace

// Rebuilds all grouping state from the settings. Boundaries are first sorted into used, excluded
// and remaining air boundaries; the air boundaries are then grouped as group_by asks, and the
// result is indexed and checked. The checks come last, so m_groups is already filled when one of
// them throws.
void BoundarySolver::precomputeGrouping()
{
    m_usedBoundaries.clear();
    m_groups.clear();
    m_analysisGroups.clear();
    m_groupOfBoundary.clear();
    std::set<int> excluded;
    for (const ParameterMap& boundary : m_boundaryConditions)
    {
        const int id = ci::iparam("id", boundary);
        // Without a test function, every boundary counts as used.
        if (m_usedTest && !m_usedTest(id))
        {
            excluded.insert(id);
            continue;
        }
        m_usedBoundaries.insert(id);
        const std::string type = groupingText(boundary, "type");
        if (type == "environment_air")
            continue;
        // A fixed temperature, a radiant enclosure or any other non-adiabatic
        // surface is an environment of its own.
        if (type != "adiabatic")
            m_groups.push_back({id});
        // Excluded here means finished with, not unused: these boundaries stay in
        // m_usedBoundaries. An adiabatic one ends up in no group at all.
        excluded.insert(id);
    }
    // Analysis groups are formed from used air boundaries only and do not depend on group_by.
    groupByGroupID("analysis_group", excluded, m_analysisGroups);

    const std::string groupBy = groupingText(m_boundaryGrouping, "group_by");
    if (groupBy == "temperature")
    {
        std::map<int, std::size_t> groupOf;
        std::vector<std::vector<int>> base;
        for (const ParameterMap& a : m_boundaryConditions)
        {
            const int idA = ci::iparam("id", a);
            if (excluded.count(idA))
                continue;
            auto found = groupOf.find(idA);
            if (found == groupOf.end())
            {
                base.push_back({idA});
                found = groupOf.emplace(idA, base.size() - 1).first;
            }
            const std::size_t g = found->second;
            // A boundary that already belongs to a group can still draw others into it, so
            // similarity chains. Listed in the order 20, 20.00008 and 20.00016, the first and
            // third differ by more than the tolerance of 0.0001, yet the second brings the third
            // into the same group.
            for (const ParameterMap& b : m_boundaryConditions)
            {
                const int idB = ci::iparam("id", b);
                if (idB == idA || excluded.count(idB) || groupOf.count(idB))
                    continue;
                if (groupableByTemperature(a, b))
                {
                    base[g].push_back(idB);
                    groupOf.emplace(idB, g);
                }
            }
        }
        groupBaseGroups(base, m_groups);
    }
    else if (groupBy == "group")
    {
        // An air boundary with an empty group name is skipped by groupByGroupID and so belongs to
        // no group.
        std::vector<std::vector<int>> base;
        groupByGroupID("group", excluded, base);
        groupBaseGroups(base, m_groups);
    }
    else
    {
        for (const ParameterMap& boundary : m_boundaryConditions)
            if (const int id = ci::iparam("id", boundary); !excluded.count(id))
                m_groups.push_back({id});
    }

    // The index can be built only when all groups are in place. Boundaries outside every group
    // have no entry.
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        for (const int id : m_groups[g])
            m_groupOfBoundary[id] = static_cast<int>(g);

    // With two groups the sides can be told apart by temperature, as precomputeCoupling does; with
    // three or more that is ambiguous, so a main couple is required.
    if (groupingMainCouple(m_boundaryCoupling) == -1 && m_groups.size() > 2)
        failGrouping("When using more than two groups of boundary conditions, it is necessary to specify the main "
                     "internal/external couple.");
    // Only grouping by name treats a single group as an error; a single group from temperature
    // grouping is accepted.
    if (m_groups.size() == 1 && groupBy == "group")
        failGrouping("There's only one group of boundary conditions. Please check grouping settings.");
}

// Collects boundaries with the same name under the given key, with groups in order of first
// appearance. Names A, B, A for ids 0, 1, 2 give {0, 2} and {1}. The previous content of out is
// replaced.
void BoundarySolver::groupByGroupID(const std::string& key, const std::set<int>& excluded,
                                    std::vector<std::vector<int>>& out) const
{
    std::vector<std::vector<int>> groups;
    std::map<std::wstring, std::size_t> indexOf;
    for (const ParameterMap& boundary : m_boundaryConditions)
    {
        const int id = ci::iparam("id", boundary);
        if (excluded.count(id))
            continue;
        std::wstring name;
        ci::get_param(key.c_str(), boundary, name);
        if (name.empty())
            continue;
        // emplace keeps an existing index and otherwise stores the next free one. An index equal
        // to the current number of groups therefore marks a new name, whose group has yet to be
        // created.
        const auto found = indexOf.emplace(name, groups.size()).first;
        if (found->second == groups.size())
            groups.emplace_back();
        groups[found->second].push_back(id);
    }
    out = std::move(groups);
}

// Compares the temperature settings of two air boundaries, not computed temperatures. Both must
// have the same temperature type, and a missing setting is compared by its default. Types without
// a branch of their own are not grouped.
bool BoundarySolver::groupableByTemperature(const ParameterMap& a, const ParameterMap& b) const
{
    if (groupingText(a, "type") != "environment_air" || groupingText(b, "type") != "environment_air")
        return false;
    const std::string type = groupingText(a, "air_temperature_type", "fixed");
    if (type != groupingText(b, "air_temperature_type", "fixed"))
        return false;
    if (type == "fixed")
        return std::fabs(groupingValue(a, "air_temperature", 0.0) - groupingValue(b, "air_temperature", 0.0)) < 0.0001;
    if (type == "climatic_zone")
    {
        const std::string prefix = "air_temperature";
        return groupingValue(a, prefix + "_climatic_country", 0) == groupingValue(b, prefix + "_climatic_country", 0) &&
               getClimaticCity(a, prefix) == getClimaticCity(b, prefix) &&
               getClimaticTown(a, prefix) == getClimaticTown(b, prefix) &&
               groupingValue(a, prefix + "_climatic_altitude", 0.0f) == groupingValue(b, prefix + "_climatic_altitude", 0.0f);
    }
    if (type == "houses")
        return groupingValue(a, "air_temperature_houses", std::vector<int>(12, 0)) ==
               groupingValue(b, "air_temperature_houses", std::vector<int>(12, 0));
    if (type == "per_month")
        // Exact comparison: a NaN makes the lists unequal.
        return groupingValue(a, "air_temperature_per_month", std::vector<float>(12, 0.0f)) ==
               groupingValue(b, "air_temperature_per_month", std::vector<float>(12, 0.0f));
    if (type == "int_ext_prop" || type == "ext_prop")
        return groupingValue(a, "air_temperature_factor", 1.0f) == groupingValue(b, "air_temperature_factor", 1.0f);
    if (type == "curve")
    {
        using Builder = ci::numeric::InterpolationCurveBuilder<double>;
        const Builder* curveA = nullptr;
        const Builder* curveB = nullptr;
        const bool hasA = ci::get_param("air_temperature_curve", a, curveA);
        const bool hasB = ci::get_param("air_temperature_curve", b, curveB);
        // Two boundaries that both lack a curve count as equal; if just one has a curve, they
        // differ.
        if (!hasA || !hasB)
            return hasA == hasB;
        return *curveA == *curveB;
    }
    return false;
}

// Appends the base groups to out, each split into connected parts when connected_only is set. If 1
// and 2 are connected and 3 is not, {1, 2, 3} becomes {1, 2} and {3}. Without the setting, each
// group stays whole. Different base groups are never merged.
void BoundarySolver::groupBaseGroups(const std::vector<std::vector<int>>& base, std::vector<std::vector<int>>& out)
{
    bool connectedOnly = false;
    ci::get_param("connected_only", m_boundaryGrouping, connectedOnly);
    for (const std::vector<int>& group : base)
    {
        std::set<int> visited;
        for (const int start : group)
        {
            if (!visited.insert(start).second)
                continue;
            std::vector<int> part{start};
            std::vector<int> stack{start};
            while (!stack.empty())
            {
                const int u = stack.back();
                stack.pop_back();
                // Only members of the same group are candidates, so a link that runs through a
                // boundary of another group does not join two parts.
                for (const int t : group)
                {
                    if (t == u || visited.count(t))
                        continue;
                    // Throws boost::bad_function_call without a connectivity test.
                    if (connectedOnly && !m_connectedTest(u, t))
                        continue;
                    // Marking an id when it is pushed, not when it is popped, keeps it from
                    // entering the part twice.
                    visited.insert(t);
                    part.push_back(t);
                    stack.push_back(t);
                }
            }
            // The order of discovery depends on the walk, so sorting gives each part a stable
            // order.
            std::sort(part.begin(), part.end());
            out.push_back(std::move(part));
        }
    }
}

bool BoundarySolver::hasNonAtomicGroups() const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [](const std::vector<int>& g) { return g.size() >= 2; });
}

// Asks in advance for the condition on which precomputeGrouping throws. The answer depends on
// m_groups as last filled.
bool BoundarySolver::requireMainIntExtCouple() const
{
    return groupingMainCouple(m_boundaryCoupling) == -1 && m_groups.size() > 2;
}

// Proposes the warmest and the coldest used boundary as the main couple, going by the plain
// settings rather than the solvers. Only air and fixed temperature boundaries take part. The
// outputs are written only on success.
bool BoundarySolver::detectMainIntExtCouple(int& internal, int& external) const
{
    if (m_boundaryConditions.empty())
        return false;
    int warmest = -1;
    int coldest = -1;
    double high = 0.0;
    double low = 0.0;
    for (const ParameterMap& boundary : m_boundaryConditions)
    {
        const int id = ci::iparam("id", boundary);
        if (m_usedTest && !m_usedTest(id))
            continue;
        const std::string type = groupingText(boundary, "type");
        // A temperature missing from the settings counts as 0. The air_temperature value is read
        // whatever the air temperature type is.
        double t = 0.0;
        if (type == "environment_air")
            ci::get_param("air_temperature", boundary, t);
        else if (type == "fixed_temperature")
            ci::get_param("temperature", boundary, t);
        else
            continue;
        // The value -1 marks that no candidate has been seen, which makes the initial 0.0
        // harmless. The strict comparison keeps the first of equal candidates.
        if (warmest == -1 || t > high)
            warmest = id, high = t;
        if (coldest == -1 || t < low)
            coldest = id, low = t;
    }
    // The two coincide when there is a single candidate or when all temperatures are equal;
    // neither case has a warm and a cold side.
    if (warmest == -1 || warmest == coldest)
        return false;
    internal = warmest;
    external = coldest;
    return true;
}

} // namespace ci::heat_conduction_2d
