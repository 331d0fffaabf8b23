#pragma once

// The yearly curves of the boundary solver: one value per month laid on the
// month starts of the 365-day simulation year.

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <array>

namespace ci::heat_conduction_2d::boundary_solver
{

// Adds a smooth key per month start with that month's value, closes the year
// with January's value at its end and repeats the year on both sides.
void buildYearCycle(BoundarySolverPropertyPrecomputation::CurveBuilder& builder,
                    const std::array<double, 12>& monthly);

} // namespace ci::heat_conduction_2d::boundary_solver
