#pragma once

// Small curve fixtures for the property-solver tests.

#include "../../numeric/LinearCurve.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <boost/make_shared.hpp>

#include <initializer_list>
#include <utility>

namespace boundary_solver_test
{

using Builder = ci::heat_conduction_2d::BoundarySolverPropertyPrecomputation::CurveBuilder;
using PropertyPrecomputation = ci::heat_conduction_2d::BoundarySolverPropertyPrecomputation;

// Straight segments through the given (time, value) points.
using ci::test::linearCurve;

// A flat curve of one key.
inline Builder constantCurve(double value)
{
    return linearCurve({{0.0, value}});
}

inline boost::shared_ptr<PropertyPrecomputation> precomputationWith(const Builder& spline = Builder(),
                                                                    const Builder& factor = Builder())
{
    auto pc = boost::make_shared<PropertyPrecomputation>();
    pc->spline_builder = spline;
    pc->factor_spline_builder = factor;
    pc->buildCurves();
    return pc;
}

} // namespace boundary_solver_test
