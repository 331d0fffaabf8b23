/*
 * Computes the dew point of a boundary's air, the temperature limit against surface condensation.
 * The calls for a time, with or without a point, take temperature and humidity from the two
 * coupled solvers and hand the pair to one shared step. If either solver is missing, neither is
 * evaluated.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinDewPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <limits>
#include <utility>

namespace ci::heat_conduction_2d
{

BoundaryTisMinDewPropertySolver::BoundaryTisMinDewPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr t_solver_, Ptr h_solver_,
    bool can_have_mold_)
    : BoundaryPropertySolver(precomputation_), t_solver(std::move(t_solver_)), h_solver(std::move(h_solver_)),
      can_have_mold(can_have_mold_)
{
}

double BoundaryTisMinDewPropertySolver::solve(double temperature, double humidity) const
{
    // The 1.0 stands where the mould solver passes phi_sat: a surface humidity of saturation makes
    // the result the dew point.
    return boundary_solver::minimumSurfaceTemperature(temperature, humidity, can_have_mold, 1.0);
}

double BoundaryTisMinDewPropertySolver::solve(double t) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    // The named local fixes the order of the two solvers; as arguments of one call they could run
    // in either order.
    const double temperature = t_solver->solve(t);
    return solve(temperature, h_solver->solve(t));
}

double BoundaryTisMinDewPropertySolver::solve(double t, const Point2& p) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    const double temperature = t_solver->solve(t, p);
    return solve(temperature, h_solver->solve(t, p));
}

double BoundaryTisMinDewPropertySolver::solve(double t, const Point3& p) const
{
    if (!t_solver || !h_solver)
        return std::numeric_limits<double>::max();
    const double temperature = t_solver->solve(t, p);
    return solve(temperature, h_solver->solve(t, p));
}

} // namespace ci::heat_conduction_2d
