#pragma once

// The steady and transient finite-element solvers of the two 2D model orders,
// instantiated once in FemSolversInst.cpp.

#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"

#define VELTRIN_FEM_SOLVERS(prefix, traits)                                                                  \
    prefix template class sim::fem::solver::steady_symmetric<double, traits::point_t, traits::value_t,       \
                                                             traits::domain_group_variant_t,                 \
                                                             traits::boundary_group_variant_t>;              \
    prefix template class sim::fem::solver::transient_symmetric_implicit<                                    \
        double, traits::point_t, traits::value_t, traits::domain_group_variant_t,                            \
        traits::boundary_group_variant_t>;

VELTRIN_FEM_SOLVERS(extern, ci::heat_conduction_2d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS(extern, ci::heat_conduction_2d::QuadraticStepSimulatorSolver<double>)
