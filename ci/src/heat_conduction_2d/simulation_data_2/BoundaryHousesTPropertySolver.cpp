/*
 * Gives a fixed temperature in heated months and, in the others, the external temperature held at
 * or above t_off. Each solve turns the time into a month with getMonth and looks that up in the
 * heating list; the external solver is asked only for an unheated month.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryHousesTPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{
std::map<double, int> monthEnds()
{
    std::map<double, int> ends;
    for (std::size_t i = 0; i < boundary_solver::monthBoundaryDays.size(); ++i)
        ends.emplace(boundary_solver::monthBoundaryDays[i] * boundary_solver::secondsPerDay,
                     static_cast<int>(i));
    return ends;
}
} // namespace

BoundaryHousesTPropertySolver::BoundaryHousesTPropertySolver() : month_ends(monthEnds()) {}

BoundaryHousesTPropertySolver::BoundaryHousesTPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, const std::vector<int>& heating_, double t_off_,
    Ptr ex_t_solver_)
    : BoundaryPropertySolver(precomputation_), heating(heating_), t_off(t_off_),
      ex_t_solver(std::move(ex_t_solver_)), month_ends(monthEnds())
{
}

int BoundaryHousesTPropertySolver::getMonth(double t) const
{
    const double period = month_ends.rbegin()->first;
    double x = std::fmod(t, period);
    // fmod keeps the sign of t, so a time one day before zero is moved to the last day of the
    // period.
    if (x < 0.0)
        x += period;
    // A tiny negative remainder plus the period can round to the period itself, which is the start
    // of the next cycle.
    if (x == period)
        return 0;
    const auto next = month_ends.upper_bound(x);
    // upper_bound finds the first boundary after x, so an x between entries 3 and 4 gives month 3.
    const int month = next != month_ends.end() ? next->second - 1 : static_cast<int>(x / 2592000.0);
    return std::clamp(month, 0, 11);
}

bool BoundaryHousesTPropertySolver::heated(int month) const
{
    // A month past the end of the list counts as unheated, so an empty list means no heating at
    // all.
    return static_cast<std::size_t>(month) < heating.size() && heating[static_cast<std::size_t>(month)] == 1;
}

double BoundaryHousesTPropertySolver::solve(double externalTemperature, double t) const
{
    // In an unheated month with t_off 10, an external 14 gives 14 and an external -3 gives 10.
    return heated(getMonth(t)) ? heatedTemperature : std::max(t_off, externalTemperature);
}

double BoundaryHousesTPropertySolver::solve(double t) const
{
    return heated(getMonth(t)) ? heatedTemperature : std::max(t_off, ex_t_solver->solveAv(t));
}

double BoundaryHousesTPropertySolver::solve(double t, const Point2& p) const
{
    return heated(getMonth(t)) ? heatedTemperature : std::max(t_off, ex_t_solver->solveAv(t, p));
}

double BoundaryHousesTPropertySolver::solve(double t, const Point3& p) const
{
    return heated(getMonth(t)) ? heatedTemperature : std::max(t_off, ex_t_solver->solveAv(t, p));
}

} // namespace ci::heat_conduction_2d
