/*
 * Declares the steady and implicit transient symmetric solvers and the zz error estimator as
 * extern templates for the linear and the quadratic traits. Code that includes this header does
 * not instantiate their member functions implicitly, apart from inlining, and links against the
 * explicit instantiations instead.
 */
#pragma once

// The finite-element solvers and the error estimator of the two 3D model orders
// and the 3D step simulators, instantiated once in StepSimulators3DInst.cpp.

#include "heat_conduction_3d/step_simulator/StepSimulator.h"
#include "heat_conduction_3d/step_simulator/StepSimulatorSolver.h"

// `prefix` lands before each `template class`: `extern` gives declarations, an empty argument
// definitions from the same list. The estimator's last argument follows from the shape: 4 nodes
// per tetrahedron give 1, any other count 2.
#define VELTRIN_FEM_SOLVERS_3D(prefix, traits)                                                               \
    prefix template class sim::fem::solver::steady_symmetric<double, traits::point_t, traits::value_t,       \
                                                             traits::domain_group_variant_t,                 \
                                                             traits::boundary_group_variant_t>;              \
    prefix template class sim::fem::solver::transient_symmetric_implicit<                                    \
        double, traits::point_t, traits::value_t, traits::domain_group_variant_t,                            \
        traits::boundary_group_variant_t>;                                                                   \
    prefix template class sim::fem::error_estimator::zz<                                                     \
        double, traits::point_t, traits::value_t, traits::domain_group_variant_t,                            \
        sim::fem::heat_conduction::energy_norm_evaluator<double, traits::point_t>,                           \
        sim::fem::heat_conduction::error_energy_norm_evaluator<double, traits::point_t>,                     \
        traits::tetrahedron_shape_t::node_count == 4 ? 1 : 2>;

VELTRIN_FEM_SOLVERS_3D(extern, ci::heat_conduction_3d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS_3D(extern, ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>)
