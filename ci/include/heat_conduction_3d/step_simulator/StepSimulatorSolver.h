#pragma once

#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"
#include "heat_conduction_2d/step_simulator/solver_position_function.h"

#include "base/mat.h"
#include "fem/element.h"
#include "fem/energy_norm.h"
#include "fem/error_estimator.h"
#include "fem/heat_conduction.h"
#include "fem/steady_symmetric.h"
#include "fem/tetrahedron.h"
#include "fem/transient_symmetric_implicit.h"
#include "fem/triangle.h"

#include <boost/variant.hpp>

namespace ci::heat_conduction_3d
{

// The finite-element types of one 3D model order: tetrahedra for the domain,
// triangles in space for the boundary, their quadrature rules, the property
// functions, the element types and the element-group variants. The linear
// model uses 4-node tetrahedra and 3-node triangles with one-point rules, the
// quadratic model 10-node tetrahedra and 6-node triangles with the
// second-order rules. The conductivity is given along the global axes.
template <class T, template <class, class, class> class TetrahedronShape,
          template <class, class, class> class TriangleShape, class TetrahedronIntegrator,
          class TriangleIntegrator>
struct StepSimulatorSolverTypes
{
    using float_t = T;
    using point_t = sim::mat<T, 3, 1>;
    using lambda_t = sim::mat<T, 3, 1>;
    using value_t = sim::mat<T, 1, 1>;

    using tetrahedron_shape_t = TetrahedronShape<T, point_t, value_t>;
    using triangle_shape_t = TriangleShape<T, point_t, value_t>;
    using tetrahedron_integrator_t = TetrahedronIntegrator;
    using triangle_integrator_t = TriangleIntegrator;

    using conduction_function_t =
        ci::heat_conduction_2d::solver_position_function<tetrahedron_shape_t, lambda_t>;
    using storage_function_t = ci::heat_conduction_2d::solver_position_function<tetrahedron_shape_t, T>;
    using h_function_t = ci::heat_conduction_2d::solver_position_function<triangle_shape_t, T>;
    using Ta_function_t = ci::heat_conduction_2d::solver_position_function<triangle_shape_t, T>;

    using conduction_t =
        sim::fem::heat_conduction::conduction_domain_contribution<tetrahedron_shape_t, conduction_function_t>;
    using storage_t =
        sim::fem::heat_conduction::storage_domain_contribution<tetrahedron_shape_t, storage_function_t>;
    using generation_t =
        sim::fem::heat_conduction::generation_domain_contribution<tetrahedron_shape_t,
                                                                  sim::fem::constant_function<T>>;
    using convection_t =
        sim::fem::heat_conduction::convection_boundary_contribution<triangle_shape_t, h_function_t,
                                                                    Ta_function_t>;
    using flow_t = sim::fem::heat_conduction::flow_boundary_contribution<triangle_shape_t,
                                                                         sim::fem::constant_function<T>>;

    // Conduction and storage.
    using domain_element1_t =
        sim::fem::domain_element<tetrahedron_shape_t, conduction_t, storage_t,
                                 sim::fem::empty_domain_contribution<tetrahedron_shape_t, 3>>;
    // Conduction, storage and generation.
    using domain_element2_t =
        sim::fem::domain_element<tetrahedron_shape_t, conduction_t, storage_t, generation_t>;
    // Imposed flow (adiabatic with a zero flow).
    using boundary_element1_t = sim::fem::boundary_element<triangle_shape_t, flow_t>;
    // Convection.
    using boundary_element2_t = sim::fem::boundary_element<triangle_shape_t, convection_t>;

    using domain_group1_t = sim::fem::element_group<domain_element1_t, TetrahedronIntegrator>;
    using domain_group2_t = sim::fem::element_group<domain_element2_t, TetrahedronIntegrator>;
    using boundary_group1_t = sim::fem::element_group<boundary_element1_t, TriangleIntegrator>;
    using boundary_group2_t = sim::fem::element_group<boundary_element2_t, TriangleIntegrator>;

    using domain_group_variant_t = boost::variant<domain_group1_t, domain_group2_t>;
    using boundary_group_variant_t = boost::variant<boundary_group1_t, boundary_group2_t>;
};

template <class T>
struct LinearStepSimulatorSolver
    : StepSimulatorSolverTypes<T, sim::fem::tetrahedron::linear_shape, sim::fem::triangle::linear_shape,
                               sim::fem::tetrahedron::first_order_integrator_t,
                               sim::fem::triangle::first_order_integrator_t>
{
};

template <class T>
struct QuadraticStepSimulatorSolver
    : StepSimulatorSolverTypes<T, sim::fem::tetrahedron::quadratic_shape, sim::fem::triangle::quadratic_shape,
                               sim::fem::tetrahedron::second_order_integrator_t,
                               sim::fem::triangle::second_order_integrator_t>
{
};

// The steady and transient solvers over the element groups of one model order:
// the 2D aliases serve any traits.
template <class Traits> using steady_solver_t = ci::heat_conduction_2d::steady_solver_t<Traits>;
template <class Traits> using transient_solver_t = ci::heat_conduction_2d::transient_solver_t<Traits>;

// The Zienkiewicz-Zhu estimator of one model order: smoothed gradients of
// degree 1 over 4-node tetrahedra, of degree 2 over 10-node ones.
template <class Traits>
using error_estimator_t = sim::fem::error_estimator::zz<
    double, typename Traits::point_t, typename Traits::value_t, typename Traits::domain_group_variant_t,
    sim::fem::heat_conduction::energy_norm_evaluator<double, typename Traits::point_t>,
    sim::fem::heat_conduction::error_energy_norm_evaluator<double, typename Traits::point_t>,
    Traits::tetrahedron_shape_t::node_count == 4 ? 1 : 2>;

} // namespace ci::heat_conduction_3d
