/*
 * Evaluates an internal and an external solver, which must both be set, and blends the two numbers
 * by a curve of this solver's own precomputation.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryIntExtPropPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <utility>

namespace ci::heat_conduction_2d
{

BoundaryIntExtPropPropertySolver::BoundaryIntExtPropPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr int_solver_, Ptr ext_solver_)
    : BoundaryPropertySolver(precomputation_), int_solver(std::move(int_solver_)),
      ext_solver(std::move(ext_solver_))
{
}

// A factor of 0 gives the internal value and 1 the external one; 20 inside, 0 outside and a factor
// of 0.25 give 20 - 20 * 0.25 = 15.
double BoundaryIntExtPropPropertySolver::solve(double internalValue, double externalValue) const
{
    return internalValue -
           (internalValue - externalValue) * lockPrecomputation()->factor_spline.sample(externalValue);
}

double BoundaryIntExtPropPropertySolver::solve(double t) const
{
    return solve(int_solver->solve(t), ext_solver->solve(t));
}

double BoundaryIntExtPropPropertySolver::solve(double t, const Point2& p) const
{
    // This solver's position factor comes on top of any the inner solvers have applied.
    return solve(int_solver->solve(t, p), ext_solver->solve(t, p)) * getXYFactor(p);
}

double BoundaryIntExtPropPropertySolver::solve(double t, const Point3& p) const
{
    return solve(int_solver->solve(t, p), ext_solver->solve(t, p)) * getXYZFactor(p);
}

} // namespace ci::heat_conduction_2d
