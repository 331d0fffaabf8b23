#pragma once

// The steady and transient finite-element solvers of the two 2D model orders,
// instantiated once in FemSolversInst.cpp.

#include "fem/steady_symmetric.h"
#include "fem/transient_symmetric_implicit.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"

namespace ci::heat_conduction_2d
{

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

#define VELTRIN_FEM_SOLVERS(prefix, traits)                                                                        \
    prefix template class sim::fem::solver::steady_symmetric<double, traits::point_t, traits::value_t,             \
                                                             traits::domain_group_variant_t,                       \
                                                             traits::boundary_group_variant_t>;                    \
    prefix template class sim::fem::solver::transient_symmetric_implicit<                                          \
        double, traits::point_t, traits::value_t, traits::domain_group_variant_t, traits::boundary_group_variant_t>;

VELTRIN_FEM_SOLVERS(extern, ci::heat_conduction_2d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS(extern, ci::heat_conduction_2d::QuadraticStepSimulatorSolver<double>)
