// The internal/external couples of a section and the minimum surface
// temperatures against condensation and mould of every boundary.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinDewPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinMoldPropertySolver.h"

#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

namespace ci::heat_conduction_2d
{

namespace
{
// Builds one couple as a map with the keys internal_id and external_id, the two keys by which the
// coupling code of this class reads couples back.
ParameterMap makeCouple(int internal, int external)
{
    return ParameterMap{{"internal_id", internal}, {"external_id", external}};
}
} // namespace

// Evaluates the temperature solver of a boundary at m_simulationTime, so the temperature entries
// have to be filled before coupling starts. An id out of range or an entry without a solver counts
// as 0.0.
double BoundarySolver::precomputedTemperature(int id) const
{
    if (!validPosition(id) || static_cast<std::size_t>(id) >= m_boundariesPrecomputation.size())
        return 0.0;
    const auto& record = m_boundariesPrecomputation[static_cast<std::size_t>(id)];
    const auto& solver = record->properties_precomputation[Temperature].second;
    return solver ? solver->solve(m_simulationTime) : 0.0;
}

// Collects m_couples in three steps: the couples from getCouples, then the pairs in
// m_partnerPairs, and only if both gave nothing, every pairing across exactly two groups. With
// groups {0, 1} and {2} at 20, 20 and 0 degrees, the last step yields (0, 2) and (1, 2).
void BoundarySolver::precomputeCoupling()
{
    getCouples(m_couples);
    for (const auto& [internal, external] : m_partnerPairs)
    {
        // The search runs over the growing list, so a pair repeated within m_partnerPairs is also
        // added once. Direction counts: (1, 2) and (2, 1) are different couples.
        bool declared = false;
        for (const ParameterMap& c : m_couples)
            declared = declared ||
                       (ci::iparam("internal_id", c) == internal && ci::iparam("external_id", c) == external);
        if (!declared)
            m_couples.push_back(makeCouple(internal, external));
    }
    if (!m_couples.empty() || m_groups.size() != 2 || m_groups.front().empty())
        return;
    for (const int a : m_groups[0])
        for (const int b : m_groups[1])
        {
            // The warmer side is the internal one; equal temperatures make b internal.
            if (precomputedTemperature(a) > precomputedTemperature(b))
                m_couples.push_back(makeCouple(a, b));
            else
                m_couples.push_back(makeCouple(b, a));
        }
}

// Decides for each boundary whether mould is possible and creates its two minimum surface
// temperature solvers. They receive the temperature and humidity solver pointers as they are now,
// so both entries must be filled first.
void BoundarySolver::precomputeCondensation()
{
    for (std::size_t i = 0; i < m_boundaryConditions.size(); ++i)
    {
        const int position = static_cast<int>(i);
        // The first couple that names this boundary, with both ends in use, decides its side.
        // Given (1, 2) and (2, 3), boundary 2 is met as external first and stays external,
        // although the second couple lists it as internal.
        bool internal = false;
        for (const ParameterMap& c : m_couples)
        {
            const int in = ci::iparam("internal_id", c);
            const int ex = ci::iparam("external_id", c);
            if (!m_usedBoundaries.count(in) || !m_usedBoundaries.count(ex))
                continue;
            if (in == position)
            {
                internal = true;
                break;
            }
            if (ex == position)
                break;
        }
        BoundarySolverPrecomputation& record = *m_boundariesPrecomputation[i];
        record.can_have_mold = internal && getType(position) == "environment_air" && m_variant != "flows";
        const PropertySolverPtr t = record.properties_precomputation[Temperature].second;
        const PropertySolverPtr h = record.properties_precomputation[Humidity].second;
        auto& dew = record.properties_precomputation[TisMinDew];
        // Both solvers are created even when can_have_mold is false; the flag is handed to them
        // instead of leaving the entry empty.
        dew.second = boost::make_shared<BoundaryTisMinDewPropertySolver>(dew.first, t, h, record.can_have_mold);
        auto& mold = record.properties_precomputation[TisMinMold];
        mold.second = boost::make_shared<BoundaryTisMinMoldPropertySolver>(mold.first, t, h, record.can_have_mold,
                                                                          getPhiSat(position));
    }
}

int BoundarySolver::getInternalPartner(int i, int k) const
{
    return partnerOf(i, k, true);
}

int BoundarySolver::getExternalPartner(int i, int k) const
{
    return partnerOf(i, k, false);
}

// Looks for the partner of boundary i for property k: first the one stored with the property
// entry, then the first matching couple. Returns -1 before precomputation has finished, for
// indices out of range and when nothing matches.
int BoundarySolver::partnerOf(int i, int k, bool internalSide) const
{
    if (!m_precomputed || i < 0 || static_cast<std::size_t>(i) >= m_boundariesPrecomputation.size() || k < 0 ||
        static_cast<std::size_t>(k) >= BoundarySolverPrecomputation::propertyCount)
        return -1;
    const auto& record = m_boundariesPrecomputation[static_cast<std::size_t>(i)];
    if (record && static_cast<std::size_t>(k) < record->properties_precomputation.size())
        if (const auto& entry = record->properties_precomputation[static_cast<std::size_t>(k)].first)
        {
            // A stored partner takes precedence over the couples because it is the one the
            // property was computed with; the humidity classes, for example, record theirs in
            // ext_bc. The value -1 means none was stored.
            const int stored = internalSide ? entry->int_bc : entry->ext_bc;
            if (stored != -1)
                return stored;
        }
    // To find the internal partner, i has to be the external end, and the reverse. With the couple
    // internal 3, external 5, asking for the internal partner of 5 gives 3, and asking for the
    // external partner of 3 gives 5.
    for (const ParameterMap& c : m_couples)
        if (ci::iparam(internalSide ? "external_id" : "internal_id", c) == i)
            return ci::iparam(internalSide ? "internal_id" : "external_id", c);
    return -1;
}

} // namespace ci::heat_conduction_2d
