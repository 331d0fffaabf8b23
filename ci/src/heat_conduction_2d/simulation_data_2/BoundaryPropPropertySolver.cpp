/*
 * Evaluates the inner solver, then uses that one value both as the quantity to scale and as the
 * position at which this solver's own factor curve is sampled.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryPropPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <utility>

namespace ci::heat_conduction_2d
{

BoundaryPropPropertySolver::BoundaryPropPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr prop_solver_)
    : BoundaryPropertySolver(precomputation_), prop_solver(std::move(prop_solver_))
{
}

double BoundaryPropPropertySolver::solve(double t) const
{
    // Kept in a local so that the inner solver runs once; a value of 4 with a factor of 0.5 at 4
    // gives 2.
    const double v = prop_solver->solve(t);
    return v * lockPrecomputation()->factor_spline.sample(v);
}

double BoundaryPropPropertySolver::solve(double t, const Point2& p) const
{
    const double v = prop_solver->solve(t, p);
    return v * lockPrecomputation()->factor_spline.sample(v) * getXYFactor(p);
}

double BoundaryPropPropertySolver::solve(double t, const Point3& p) const
{
    const double v = prop_solver->solve(t, p);
    return v * lockPrecomputation()->factor_spline.sample(v) * getXYZFactor(p);
}

} // namespace ci::heat_conduction_2d
