/*
 * Keeps a boundary's list of property entries at its fixed length and turns stored curve builders
 * into usable curves. The constructor and the loading of a stored list both go through
 * normalizeEntries, so an index below propertyCount is valid afterwards. buildCurves works on a
 * single property record and has to run again whenever its builders change.
 */
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ci::heat_conduction_2d
{

BoundarySolverPrecomputation::BoundarySolverPrecomputation()
{
    normalizeEntries();
}

BoundarySolverPrecomputation::~BoundarySolverPrecomputation() = default;

void BoundarySolverPrecomputation::normalizeEntries()
{
    // Entries below kept stay untouched, even if their pointer is null: a list of 5 gets new
    // records at indices 5 to 7, a list of 10 is cut to 8.
    const std::size_t kept = std::min(properties_precomputation.size(), propertyCount);
    properties_precomputation.resize(propertyCount);
    for (std::size_t i = kept; i < propertyCount; ++i)
        properties_precomputation[i].first = boost::make_shared<BoundarySolverPropertyPrecomputation>();
}

namespace
{
// buildCurve leaves the curve alone for a builder without keys; a record
// loaded over an older one must not keep the older curve.
void rebuild(BoundarySolverPropertyPrecomputation::CurveBuilder& builder,
             BoundarySolverPropertyPrecomputation::Curve& curve)
{
    if (builder.keys.empty())
        curve = BoundarySolverPropertyPrecomputation::Curve();
    else
        builder.buildCurve(curve);
}
} // namespace

void BoundarySolverPropertyPrecomputation::buildCurves()
{
    rebuild(spline_builder, spline);
    rebuild(av_spline_builder, av_spline);
    rebuild(pos_f_spline_builders.first, pos_fx_spline);
    rebuild(pos_f_spline_builders.second, pos_fy_spline);
    rebuild(pos_fz_spline_builder, pos_fz_spline);
    rebuild(factor_spline_builder, factor_spline);
}

} // namespace ci::heat_conduction_2d
