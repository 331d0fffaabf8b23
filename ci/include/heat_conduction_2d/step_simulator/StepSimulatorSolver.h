#pragma once

#include "heat_conduction_2d/step_simulator/solver_position_function.h"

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

// The finite-element types of one model order: shapes, quadrature rules,
// property functions, element types and element-group variants. The linear
// model uses 3-node triangles and 2-node segments with one-point rules, the
// quadratic model 6-node triangles and 3-node segments with the second-order
// rules.
template <class T, template <class, class, class> class TriangleShape,
          template <class, class, class> class SegmentShape, class TriangleIntegrator,
          class SegmentIntegrator>
struct StepSimulatorSolverTypes
{
    using float_t = T;
    using point_t = sim::mat<T, 2, 1>;
    using lambda_t = sim::mat<T, 2, 1>;
    using value_t = sim::mat<T, 1, 1>;

    using triangle_shape_t = TriangleShape<T, point_t, value_t>;
    using segment_shape_t = SegmentShape<T, point_t, value_t>;
    using triangle_integrator_t = TriangleIntegrator;
    using segment_integrator_t = SegmentIntegrator;

    using conduction_function_t = solver_position_function<triangle_shape_t, lambda_t>;
    using storage_function_t = solver_position_function<triangle_shape_t, T>;
    using h_function_t = solver_position_function<segment_shape_t, T>;
    using Ta_function_t = solver_position_function<segment_shape_t, T>;

    using conduction_t =
        sim::fem::heat_conduction::conduction_domain_contribution<triangle_shape_t, conduction_function_t>;
    using storage_t =
        sim::fem::heat_conduction::storage_domain_contribution<triangle_shape_t, storage_function_t>;
    using generation_t =
        sim::fem::heat_conduction::generation_domain_contribution<triangle_shape_t,
                                                                  sim::fem::constant_function<T>>;
    using convection_t =
        sim::fem::heat_conduction::convection_boundary_contribution<segment_shape_t, h_function_t,
                                                                    Ta_function_t>;
    using flow_t = sim::fem::heat_conduction::flow_boundary_contribution<segment_shape_t,
                                                                         sim::fem::constant_function<T>>;

    // Conduction and storage.
    using domain_element1_t =
        sim::fem::domain_element<triangle_shape_t, conduction_t, storage_t,
                                 sim::fem::empty_domain_contribution<triangle_shape_t, 3>>;
    // Conduction, generation and storage.
    using domain_element2_t =
        sim::fem::domain_element<triangle_shape_t, conduction_t, generation_t, storage_t>;
    // Imposed flow.
    using boundary_element1_t = sim::fem::boundary_element<segment_shape_t, flow_t>;
    // Convection.
    using boundary_element2_t = sim::fem::boundary_element<segment_shape_t, convection_t>;

    using domain_group1_t = sim::fem::element_group<domain_element1_t, TriangleIntegrator>;
    using domain_group2_t = sim::fem::element_group<domain_element2_t, TriangleIntegrator>;
    using boundary_group1_t = sim::fem::element_group<boundary_element1_t, SegmentIntegrator>;
    using boundary_group2_t = sim::fem::element_group<boundary_element2_t, SegmentIntegrator>;

    using domain_group_variant_t = boost::variant<domain_group1_t, domain_group2_t>;
    using boundary_group_variant_t = boost::variant<boundary_group1_t, boundary_group2_t>;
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
