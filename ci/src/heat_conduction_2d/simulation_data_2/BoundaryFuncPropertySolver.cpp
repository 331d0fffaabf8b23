/*
 * Evaluates an inner solver first and then sends its value through this property's factor spline.
 * func_solver must be set before the first solve, which goes straight through it.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryFuncPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <utility>

namespace ci::heat_conduction_2d
{

BoundaryFuncPropertySolver::BoundaryFuncPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr func_solver_, bool use_av_)
    : BoundaryPropertySolver(precomputation_), func_solver(std::move(func_solver_)), use_av(use_av_)
{
}

double BoundaryFuncPropertySolver::apply(double g) const
{
    return lockPrecomputation()->factor_spline.sample(g);
}

double BoundaryFuncPropertySolver::solve(double t) const
{
    return apply(use_av ? func_solver->solveAv(t) : func_solver->solve(t));
}

double BoundaryFuncPropertySolver::solve(double t, const Point2& p) const
{
    // The space factor scales the curve's result, not its input: a curve value of 4 and a factor
    // of 0.5 give 2.
    return apply(use_av ? func_solver->solveAv(t, p) : func_solver->solve(t, p)) * getXYFactor(p);
}

double BoundaryFuncPropertySolver::solve(double t, const Point3& p) const
{
    return apply(use_av ? func_solver->solveAv(t, p) : func_solver->solve(t, p)) * getXYZFactor(p);
}

} // namespace ci::heat_conduction_2d
