/*
 * Reads a property's value at a time from its precomputed spline and, when a point is given,
 * multiplies it by one factor for each coordinate. The factors depend on position alone, so time
 * and space separate into a plain product.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

namespace ci::heat_conduction_2d
{

BoundaryCurvePropertySolver::BoundaryCurvePropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_)
    : BoundaryPropertySolver(precomputation_)
{
}

double BoundaryCurvePropertySolver::solve(double t) const
{
    return lockPrecomputation()->spline.sample(t);
}

double BoundaryCurvePropertySolver::solve(double t, const Point2& p) const
{
    const auto pc = lockPrecomputation();
    return pc->spline.sample(t) * Precomputation::factorOf(pc->pos_fx_spline, p.x) *
           Precomputation::factorOf(pc->pos_fy_spline, p.y);
}

double BoundaryCurvePropertySolver::solve(double t, const Point3& p) const
{
    const auto pc = lockPrecomputation();
    return pc->spline.sample(t) * Precomputation::factorOf(pc->pos_fx_spline, p.x) *
           Precomputation::factorOf(pc->pos_fy_spline, p.y) *
           Precomputation::factorOf(pc->pos_fz_spline, p.z);
}

double BoundaryCurvePropertySolver::solveAv(double t) const
{
    const auto pc = lockPrecomputation();
    // With use_av set but no averaged keys, the time curve itself is sampled, so solveAv then
    // equals solve for the same t.
    if (use_av && !pc->av_spline_builder.keys.empty())
        return pc->av_spline.sample(t);
    return pc->spline.sample(t);
}

} // namespace ci::heat_conduction_2d
