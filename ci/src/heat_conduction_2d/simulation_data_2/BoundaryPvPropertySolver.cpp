/*
 * Evaluates temperature and humidity at the same time and point and multiplies the saturation
 * pressure by the humidity, without reading this solver's own precomputation.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryPvPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <utility>

namespace ci::heat_conduction_2d
{

BoundaryPvPropertySolver::BoundaryPvPropertySolver(const boost::shared_ptr<Precomputation>& precomputation_,
                                                   Ptr t_solver_, Ptr h_solver_)
    : BoundaryPropertySolver(precomputation_), t_solver(std::move(t_solver_)), h_solver(std::move(h_solver_))
{
}

// Humidity is a fraction, not a percentage: 2000 Pa at saturation and 0.5 give 1000 Pa.
double BoundaryPvPropertySolver::solve(double temperature, double humidity) const
{
    return pSat(temperature) * humidity;
}

double BoundaryPvPropertySolver::solve(double t) const
{
    return solve(t_solver->solve(t), h_solver->solve(t));
}

double BoundaryPvPropertySolver::solve(double t, const Point2& p) const
{
    // No position factor is applied here; any such scaling comes from the inner solvers.
    return solve(t_solver->solve(t, p), h_solver->solve(t, p));
}

double BoundaryPvPropertySolver::solve(double t, const Point3& p) const
{
    return solve(t_solver->solve(t, p), h_solver->solve(t, p));
}

} // namespace ci::heat_conduction_2d
