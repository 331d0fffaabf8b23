#pragma once

// The figures by which the simulation steps judge a solved step (heat-flow balance, total flow and
// its change, change of the radiative exchange), the element cap of a step, and the classification
// of the boundaries that the radiative pass solves. Free functions so that the 2D and 3D drivers and
// the tests share them; the driver's operations of the same names forward here.

#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d::simulation_step_checks
{

// Boundary records share their indices with the solver's boundaries; without a solver no boundary is
// known to be adiabatic.
inline bool isAdiabaticBoundary(const BoundarySolver* solver, int boundary)
{
    return solver != nullptr && solver->getType(boundary) == "adiabatic";
}

// |Σ Q| / (Σ |segment flows| / 2) over the boundaries that are not adiabatic: the share of the heat
// entering the section that does not leave it. The unscaled sum when no heat flows at all.
inline double flowError(const SimulationAnalysisBase<double>* analysis, const BoundarySolver* solver)
{
    if (analysis == nullptr)
        return 0.0;
    double sum = 0.0;
    double absolute = 0.0;
    for (int b = 0; b < analysis->getNumBoundaryAnalysis(); ++b)
    {
        if (isAdiabaticBoundary(solver, b))
            continue;
        const auto& record = analysis->getBoundaryAnalysisBase(b);
        sum += record.q;
        // negative_q holds the outgoing flows as a value of 0 or less.
        absolute += record.positive_q - record.negative_q;
    }
    return absolute > DBL_EPSILON ? std::fabs(sum) / (absolute / 2.0) : std::fabs(sum);
}

// Σ |Q| over the boundaries that are not adiabatic.
inline double totalFlow(const SimulationAnalysisBase<double>* analysis, const BoundarySolver* solver)
{
    if (analysis == nullptr)
        return 0.0;
    double total = 0.0;
    for (int b = 0; b < analysis->getNumBoundaryAnalysis(); ++b)
        if (!isAdiabaticBoundary(solver, b))
            total += std::fabs(analysis->getBoundaryAnalysisBase(b).q);
    return total;
}

// Relative change of the last two totals; 1 (nothing settled yet) with fewer than two or when both
// are 0.
inline double totalFlowChange(const std::vector<double>& totals)
{
    if (totals.size() < 2)
        return 1.0;
    const double a = totals[totals.size() - 2];
    const double b = totals.back();
    const double m = std::max(a, b);
    return m > DBL_EPSILON ? std::fabs(b - a) / m : 1.0;
}

// Relative change of the radiative RMS from `previous` to `current`; 0 when the current one is 0.
inline double radiativeChange(double current, double previous)
{
    return current > DBL_EPSILON ? std::fabs((current - previous) / current) : 0.0;
}

inline double radiativeError(const SimulationAnalysisBase<double>* current,
                             const SimulationAnalysisBase<double>* previous)
{
    if (current == nullptr || previous == nullptr)
        return 0.0;
    return radiativeChange(current->computeRadiativeRMS(), previous->computeRadiativeRMS());
}

// The element cap of step `step` of a run of `steps` steps refining `refSteps` times, for a mesh of
// `triangles` triangles whose previous analysis has order `order` (0 for the initial analysis).
// The mesh may at most double per step and the absolute cap doubles per step from 16000 linear or
// 8000 quadratic elements; never below 1000 once a step has been solved.
inline int maxElements(int order, std::size_t triangles, int step, int steps, int refSteps)
{
    const double base = order == 1 ? 16000.0 : 8000.0;
    const int e = steps == 1 && refSteps > steps ? refSteps : step;
    if (e <= 0)
        return static_cast<int>(base);
    // Beyond 2^30 the doubled base exceeds any mesh the cap could meet; the clamp keeps the power finite.
    const double absolute = base * std::ldexp(1.0, std::min(e - 1, 30));
    const double cap = std::min(2.0 * static_cast<double>(triangles), absolute);
    return static_cast<int>(
        std::min(std::max(cap, 1000.0), static_cast<double>(std::numeric_limits<int>::max())));
}

// Sorts the solver's boundaries for the radiative pass: detailed radiation and radiant enclosures
// into `detailed`, blackbody radiation into `blackbody` (a radiant enclosure never into both), and
// the temperature of every boundary at the simulation time.
inline void radiationBoundaries(const BoundarySolver& solver, std::set<int>& detailed,
                                std::set<int>& blackbody, std::vector<double>& temperatures)
{
    const int count = static_cast<int>(solver.boundaryCount());
    temperatures.resize(static_cast<std::size_t>(count), 0.0);
    for (int i = 0; i < count; ++i)
    {
        const std::string& type = solver.getType(i);
        const std::string& flowRateType = solver.getFlowRateType(i);
        if (flowRateType == "detailed_radiation" || type == "radiant_enclosure")
            detailed.insert(i);
        else if (flowRateType == "blackbody_radiation")
            blackbody.insert(i);
        temperatures[static_cast<std::size_t>(i)] = solver.getProperty(i, BoundarySolver::Temperature);
    }
}

} // namespace ci::heat_conduction_2d::simulation_step_checks
