/*
 * Supplies the default behaviour that derived solvers build on: a time-only value, multiplied by
 * position factors for the point forms. Since the calls are virtual, a class that overrides only
 * the time-only form gets matching point forms. Each curve read first locks the weakly held
 * precomputation.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

namespace ci::heat_conduction_2d
{

BoundaryPropertySolver::BoundaryPropertySolver(const boost::shared_ptr<Precomputation>& precomputation_)
    : precomputation(precomputation_)
{
}

BoundaryPropertySolver::~BoundaryPropertySolver() = default;

// Constructing from the weak pointer throws when the owner is gone, whereas lock() would return
// null and leave callers to dereference it.
boost::shared_ptr<BoundarySolverPropertyPrecomputation> BoundaryPropertySolver::lockPrecomputation() const
{
    return boost::shared_ptr<Precomputation>(precomputation);
}

double BoundaryPropertySolver::solve(double /*t*/) const
{
    return 0.0;
}

double BoundaryPropertySolver::solve(double t, const Point2& p) const
{
    return solve(t) * getXYFactor(p);
}

double BoundaryPropertySolver::solve(double t, const Point3& p) const
{
    return solve(t) * getXYZFactor(p);
}

double BoundaryPropertySolver::solveAv(double t) const
{
    return solve(t);
}

// Goes through solveAv(t), not solve(t, p): a derived class that changes only the point form of
// solve does not change this result.
double BoundaryPropertySolver::solveAv(double t, const Point2& p) const
{
    return solveAv(t) * getXYFactor(p);
}

double BoundaryPropertySolver::solveAv(double t, const Point3& p) const
{
    return solveAv(t) * getXYZFactor(p);
}

double BoundaryPropertySolver::getXYFactor(const Point2& p) const
{
    const auto pc = lockPrecomputation();
    return Precomputation::factorOf(pc->pos_fx_spline, p.x) *
           Precomputation::factorOf(pc->pos_fy_spline, p.y);
}

double BoundaryPropertySolver::getXYZFactor(const Point3& p) const
{
    const auto pc = lockPrecomputation();
    return Precomputation::factorOf(pc->pos_fx_spline, p.x) *
           Precomputation::factorOf(pc->pos_fy_spline, p.y) *
           Precomputation::factorOf(pc->pos_fz_spline, p.z);
}

bool BoundaryPropertySolver::spaceInvariant() const
{
    const auto pc = lockPrecomputation();
    return pc->pos_fx_spline.keys.empty() && pc->pos_fy_spline.keys.empty();
}

} // namespace ci::heat_conduction_2d
