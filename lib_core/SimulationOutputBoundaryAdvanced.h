#pragma once

// The advanced per-boundary results of a run ("advanced_results" / "boundary" of the output): the
// statistics of every boundary condition, split by material mask or analysis group, of the
// adiabatic edges, and the used boundary conditions completed with the values the boundary solver
// resolved for the simulated time. Shared by the 2D and 3D drivers through the analysis base.

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class T> class SimulationAnalysisBase;

// Creates or replaces the entry "boundary" of `output` with its seven lists; other keys stay.
// A run at a time of its own (a dynamic series, its steps) names that time under
// "simulation_time_readable" (a month, or days, hours, minutes or seconds of the year), where the
// solver names only the month of its timing.
// `variant` is the run's boundary variant, whose sub-map gives an air boundary's temperature type.
// Boundary analyses beyond the solver's list of conditions get no name, type or group. An empty
// `isUsed` throws boost::bad_function_call (when the solver has conditions) before `output` changes.
void generateOutputBoundaryAdvanced(ParameterMap& output, const BoundarySolver& solver,
                                    const SimulationAnalysisBase<double>& analysis,
                                    const boost::function<bool(int)>& isUsed, const std::string& variant);

} // namespace ci::heat_conduction_2d
