#pragma once

#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"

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

// The finite-element types of one 3D model order: the shared recipe over
// tetrahedra for the domain and triangles in space for the boundary. The linear
// model uses 4-node tetrahedra and 3-node triangles with one-point rules, the
// quadratic model 10-node tetrahedra and 6-node triangles with the
// second-order rules. The conductivity is given along the global axes.
template <class T, template <class, class, class> class TetrahedronShape,
          template <class, class, class> class TriangleShape, class TetrahedronIntegrator,
          class TriangleIntegrator>
struct StepSimulatorSolverTypes
    : ci::heat_conduction_2d::StepSimulatorElementRecipe<
          T, 3, TetrahedronShape<T, sim::mat<T, 3, 1>, sim::mat<T, 1, 1>>,
          TriangleShape<T, sim::mat<T, 3, 1>, sim::mat<T, 1, 1>>, TetrahedronIntegrator, TriangleIntegrator, true>
{
    using tetrahedron_shape_t = TetrahedronShape<T, sim::mat<T, 3, 1>, sim::mat<T, 1, 1>>;
    using triangle_shape_t = TriangleShape<T, sim::mat<T, 3, 1>, sim::mat<T, 1, 1>>;
    using tetrahedron_integrator_t = TetrahedronIntegrator;
    using triangle_integrator_t = TriangleIntegrator;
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
