#pragma once

#include "heat_conduction_2d/step_simulator/StepSimulatorElementRecipe.h"

#include "base/mat.h"
#include "fem/element.h"
#include "fem/heat_conduction.h"
#include "fem/segment.h"
#include "fem/steady_symmetric.h"
#include "fem/transient_symmetric_implicit.h"
#include "fem/triangle.h"

#include <boost/variant.hpp>

namespace ci::heat_conduction_2d
{

// The finite-element types of one 2D model order: the shared recipe over
// triangles for the domain and segments for the boundary. The linear
// model uses 3-node triangles and 2-node segments with one-point rules, the
// quadratic model 6-node triangles and 3-node segments with the second-order
// rules.
template <class T, template <class, class, class> class TriangleShape,
          template <class, class, class> class SegmentShape, class TriangleIntegrator,
          class SegmentIntegrator>
struct StepSimulatorSolverTypes
    : StepSimulatorElementRecipe<T, 2, TriangleShape<T, sim::mat<T, 2, 1>, sim::mat<T, 1, 1>>,
                                 SegmentShape<T, sim::mat<T, 2, 1>, sim::mat<T, 1, 1>>, TriangleIntegrator,
                                 SegmentIntegrator, false>
{
    using triangle_shape_t = TriangleShape<T, sim::mat<T, 2, 1>, sim::mat<T, 1, 1>>;
    using segment_shape_t = SegmentShape<T, sim::mat<T, 2, 1>, sim::mat<T, 1, 1>>;
    using triangle_integrator_t = TriangleIntegrator;
    using segment_integrator_t = SegmentIntegrator;
};

template <class T>
struct LinearStepSimulatorSolver
    : StepSimulatorSolverTypes<T, sim::fem::triangle::linear_shape, sim::fem::segment::linear_shape,
                               sim::fem::triangle::first_order_integrator_t,
                               sim::fem::segment::first_order_integrator_t>
{
};

template <class T>
struct QuadraticStepSimulatorSolver
    : StepSimulatorSolverTypes<T, sim::fem::triangle::quadratic_shape, sim::fem::segment::quadratic_shape,
                               sim::fem::triangle::second_order_integrator_t,
                               sim::fem::segment::second_order_integrator_t>
{
};

// The steady and transient solvers over the element groups of one model order.
template <class Traits>
using steady_solver_t =
    sim::fem::solver::steady_symmetric<double, typename Traits::point_t, typename Traits::value_t,
                                       typename Traits::domain_group_variant_t,
                                       typename Traits::boundary_group_variant_t>;

template <class Traits>
using transient_solver_t =
    sim::fem::solver::transient_symmetric_implicit<double, typename Traits::point_t, typename Traits::value_t,
                                                   typename Traits::domain_group_variant_t,
                                                   typename Traits::boundary_group_variant_t>;

} // namespace ci::heat_conduction_2d
