/*
 * Computes the temperature at which a boundary's air would reach the humidity limit for mould on
 * the surface. Temperature and humidity come from the two coupled solvers at the same time and
 * point, then pass through one shared step. That step adds the condition's own settings,
 * can_have_mold and phi_sat.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinMoldPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <limits>
#include <utility>

namespace ci::heat_conduction_2d
{

// Either solver may be null here; the calls for a time then return the largest double.
BoundaryTisMinMoldPropertySolver::BoundaryTisMinMoldPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr t_solver_, Ptr h_solver_,
    bool can_have_mold_, double phi_sat_)
    : BoundaryPropertySolver(precomputation_), t_solver(std::move(t_solver_)), h_solver(std::move(h_solver_)),
      can_have_mold(can_have_mold_), phi_sat(phi_sat_)
{
}

double BoundaryTisMinMoldPropertySolver::solve(double temperature, double humidity) const
{
    // phi_sat goes on unchanged, so a value of 0, its default, is left to the called function to
    // interpret.
    return boundary_solver::minimumSurfaceTemperature(temperature, humidity, can_have_mold, phi_sat);
}

double BoundaryTisMinMoldPropertySolver::solve(double t) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    const double temperature = t_solver->solve(t);
    return solve(temperature, h_solver->solve(t));
}

double BoundaryTisMinMoldPropertySolver::solve(double t, const Point2& p) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    const double temperature = t_solver->solve(t, p);
    // The second argument is a double, so this picks the overload for an evaluated pair, not one
    // for a point.
    return solve(temperature, h_solver->solve(t, p));
}

double BoundaryTisMinMoldPropertySolver::solve(double t, const Point3& p) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    const double temperature = t_solver->solve(t, p);
    return solve(temperature, h_solver->solve(t, p));
}

} // namespace ci::heat_conduction_2d
