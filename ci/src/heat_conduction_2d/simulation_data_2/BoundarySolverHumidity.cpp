// The relative humidity (property entry 2) and the vapour pressure (entry 3)
// of every boundary: constants, climatic zones, monthly values, user curves
// and the humidity classes of EN ISO 13788 that derive the internal humidity
// from the external boundary of the couple.

#include "heat_conduction_2d/HumidityClasses.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryMaritimeHPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPvPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverYearCurve.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"

#include "StringUtils.h"
#include "Translation.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
using CurveBuilder = BoundarySolverPropertyPrecomputation::CurveBuilder;

[[noreturn]] void failHumidity(const std::wstring& message)
{
    std::string utf8;
    ci::stdStringToUTF8(message, utf8);
    throw std::runtime_error(utf8);
}

std::wstring humidityBoundaryName(const ParameterMap& boundary)
{
    std::wstring name;
    ci::get_param("name", boundary, name);
    return name;
}

} // namespace

// Derives each month's relative humidity from the city's vapour pressure and the saturation
// pressure at its monthly temperature, then lays the twelve values on a yearly cycle.
void BoundarySolver::buildClimaticZoneHumidity(const ParameterMap& boundary,
                                               BoundarySolverPropertyPrecomputation& precomputation) const
{
    // Monthly means only: climatic humidity is never corrected for altitude
    // nor taken at the winter design temperature.
    const ClimaticCity* city = getPropertyClimaticZoneInfo(boundary, "humidity", nullptr);
    std::array<double, 12> monthly{};
    for (int month = 0; month < 12; ++month)
    {
        const double ps = pSat(static_cast<double>(city->getT(month, false)));
        const double pv = static_cast<double>(city->m_fPv[static_cast<std::size_t>(month)]);
        // Humidity is a fraction capped at 1: a pressure of 600 against a saturation of 1200 gives
        // 0.5, while 1300 gives 1. A saturation pressure close to zero yields 0 instead of a
        // division.
        monthly[static_cast<std::size_t>(month)] =
            std::min(1.0, std::fabs(ps) > boundary_solver::machineEpsilon ? pv / ps : 0.0);
    }
    boundary_solver::buildYearCycle(precomputation.spline_builder, monthly);
}

void BoundarySolver::precomputeHumidity()
{
    // The done flags are shared by all boundaries, so one already computed as the external side of
    // another is not computed again. The visiting set is fresh for each start because it describes
    // a single chain of dependencies.
    std::vector<bool> done(m_boundaryConditions.size(), false);
    for (std::size_t i = 0; i < m_boundaryConditions.size(); ++i)
    {
        std::set<int> visiting;
        precomputeHumidity(m_boundaryConditions[i], m_boundariesPrecomputation[i], done, visiting);
    }
}

// Fills the humidity entry and then the vapour pressure entry of one boundary. A humidity class
// first computes its external boundary by recursion, since its solver needs that boundary's
// solvers. The temperature entries have to be ready beforehand.
void BoundarySolver::precomputeHumidity(const ParameterMap& boundary,
                                        boost::shared_ptr<BoundarySolverPrecomputation>& record,
                                        std::vector<bool>& done, std::set<int>& visiting)
{
    const int id = ci::iparam("id", boundary);
    // The id is used as an index into the flags and the records, so it has to match the position
    // in the list.
    if (!validPosition(id))
        failHumidity(ci::Translation::getTranslation("Boundary id is not its position in the boundary list") +
                     L": " + humidityBoundaryName(boundary) + L" (id " + std::to_wstring(id) + L")");
    // This test comes before the cycle test so that a finished boundary reached again is simply
    // reused.
    if (done[static_cast<std::size_t>(id)])
        return;
    // An id already in the set means that the chain has come back to itself. If 1 takes 2 as
    // external and 2 takes 1, the visits run 1, 2, 1 and the third fails. A boundary that is its
    // own external fails in the same way.
    if (!visiting.insert(id).second)
        failHumidity(ci::Translation::getTranslation(
                         "Found cyclic dependency while computing boundary humidity of condition") +
                     L" \"" + humidityBoundaryName(boundary) + L"\". " +
                     ci::Translation::getTranslation("Please fix this issue."));

    BoundarySolverPrecomputation::PropertyEntry& entry = record->properties_precomputation[Humidity];
    const PropertyPrecomputationPtr precomputation = entry.first;
    PropertySolverPtr& solver = entry.second;
    std::string type = "fixed";
    ci::get_param("humidity_type", boundary, type);
    // Clears any earlier partner, so that a type without an external boundary does not report one.
    precomputation->ext_bc = -1;

    const auto solverOfBoundary = [&](int other, int property)
    {
        return m_boundariesPrecomputation[static_cast<std::size_t>(other)]
            ->properties_precomputation[property]
            .second;
    };

    if (isHumidityClass(type))
    {
        // An external boundary set for the whole section takes precedence; the partner from the
        // couples is used only when there is none.
        int external = getExternalBoundaryCondition();
        if (external == -1)
            external = getExternalPartner(boundary, true);
        if (!validPosition(external))
        {
            std::string utf8;
            ci::stdStringToUTF8(ci::Translation::getTranslation("Humidity of boundary condition") + L" \"" +
                                    humidityBoundaryName(boundary) + L"\" " +
                                    ci::Translation::getTranslation(
                                        "must be coupled with another boundary condition. Please make sure to "
                                        "add this boundary condition to environment coupling settings."),
                                utf8);
            // Unlike the other failures, this one has its own exception type, which carries the
            // property, the boundary name, the humidity type and whether the boundary is in use.
            throw ExternalConditionMissing(utf8, "humidity", humidityBoundaryName(boundary), type,
                                           m_usedBoundaries.count(id) != 0);
        }
        precomputation->ext_bc = external;
        // The recursion must finish before the solver is chosen below, because the external solver
        // pointers are copied at that moment and would otherwise not yet be set.
        precomputeHumidity(m_boundaryConditions[static_cast<std::size_t>(external)],
                           m_boundariesPrecomputation[static_cast<std::size_t>(external)], done, visiting);
    }

    const PropertySolverPtr ownTemperature = record->properties_precomputation[Temperature].second;
    // Each branch sets the solver through the reference to the entry. The maritime classes need
    // external temperature and humidity as well as their own temperature, while the two cont_trop
    // types depend on external temperature alone. For cont_trop_int_norm_occ humidity is 0.35 up
    // to -10 degrees and 0.65 from 20, so 5 degrees gives 0.50; cont_trop_int_hi_occ lies 0.05
    // higher throughout.
    if (type == "fixed")
        initFixedPropertyPrecomputation(boundary, "humidity", precomputation, solver);
    else if (type == "climatic_zone")
    {
        buildClimaticZoneHumidity(boundary, *precomputation);
        solver = boost::make_shared<BoundaryCurvePropertySolver>(precomputation);
    }
    else if (type == "per_month")
        initPerMonthPropertyPrecomputation(boundary, "humidity", precomputation, solver);
    else if (isMaritimeHumidityClass(type))
        solver = boost::make_shared<BoundaryMaritimeHPropertySolver>(
            precomputation, solverOfBoundary(precomputation->ext_bc, Temperature),
            solverOfBoundary(precomputation->ext_bc, Humidity), ownTemperature, type);
    else if (type == "cont_trop_int_norm_occ")
        createFuncPropertySolver(precomputation, solverOfBoundary(precomputation->ext_bc, Temperature),
                                 {{-20.0, 0.35}, {-10.0, 0.35}, {20.0, 0.65}, {30.0, 0.65}}, solver, true);
    else if (type == "cont_trop_int_hi_occ")
        createFuncPropertySolver(precomputation, solverOfBoundary(precomputation->ext_bc, Temperature),
                                 {{-20.0, 0.40}, {-10.0, 0.40}, {20.0, 0.70}, {30.0, 0.70}}, solver, true);
    else if (type == "curve")
        initCurvePropertyPrecomputation(boundary, "humidity", precomputation, solver);
    else
        failHumidity(ci::Translation::getTranslation("Unknown humidity type in boundary condition") + L" " +
                     humidityBoundaryName(boundary));
    // An unknown type has already thrown, so a solver is set here and the curves can be built.
    endBuildingPrecomputation(boundary, "humidity", precomputation, solver);

    BoundarySolverPrecomputation::PropertyEntry& pv = record->properties_precomputation[VapourPressure];
    // Vapour pressure is computed from the boundary's own temperature and humidity, so its solver
    // can be created only after the humidity solver is chosen.
    pv.second = boost::make_shared<BoundaryPvPropertySolver>(pv.first, ownTemperature, solver);
    // Set only after both entries are complete, because a dependent boundary takes this flag to
    // mean that the solvers can be used.
    done[static_cast<std::size_t>(id)] = true;
}

} // namespace ci::heat_conduction_2d
