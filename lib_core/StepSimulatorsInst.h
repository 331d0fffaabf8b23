#pragma once

// The linear and quadratic 2D step simulators over the boundary graph, instantiated once in
// StepSimulatorsInst.cpp.

#include "FemSolversInst.h"
#include "SimulationAnalisysInst.h"
#include "heat_conduction_2d/step_simulator/StepSimulator.h"

namespace ci::heat_conduction_2d
{

using StepSimulator2D = StepSimulator<ci::geometry::BoundaryGraph2D>;
using LinearStepSimulator2D = LinearStepSimulator<ci::geometry::BoundaryGraph2D>;
using QuadraticStepSimulator2D = QuadraticStepSimulator<ci::geometry::BoundaryGraph2D>;

extern template class StepSimulator<ci::geometry::BoundaryGraph2D>;
extern template class LinearStepSimulator<ci::geometry::BoundaryGraph2D>;
extern template class QuadraticStepSimulator<ci::geometry::BoundaryGraph2D>;

#define VELTRIN_STEP_SIMULATOR_MEMBERS(prefix, traits, order)                                                \
    prefix template bool StepSimulator2D::simulate<traits, order>(const StepSimulator2D::input_t&,           \
                                                                  StepSimulator2D::output_t&);               \
    prefix template void StepSimulator2D::addTriangleDomain<traits>(                                         \
        unsigned, const boost::shared_ptr<StepSimulator2D::mesh_t>&, bool,                                   \
        const StepSimulator2D::point_list_t&, const StepSimulator2D::node_map_t&,                            \
        const StepSimulator2D::extra_nodes_t&, std::vector<traits::domain_element1_t>&);                     \
    prefix template traits::lambda_t StepSimulator2D::getTriangleConductivity<traits>(                       \
        int, int, const traits::conduction_function_t::domain_type&);                                        \
    prefix template traits::float_t StepSimulator2D::getTriangleStorage<traits>(                             \
        int, int, const traits::storage_function_t::domain_type&);                                           \
    prefix template double StepSimulator2D::getTemperature<traits>(                                          \
        int, const traits::triangle_shape_t::domain_type&);                                                  \
    prefix template traits::float_t StepSimulator2D::getBoundaryH<traits>(                                   \
        int, const traits::h_function_t::domain_type&);                                                      \
    prefix template traits::float_t StepSimulator2D::getBoundaryTa<traits>(                                  \
        int, const traits::Ta_function_t::domain_type&);                                                     \
    prefix template void StepSimulator2D::solveCavity<traits>(                                               \
        int, const StepSimulator2D::input_t&, const SimulationDataCycle&,                                    \
        const boost::shared_ptr<StepSimulator2D::mesh_t>&, const StepSimulator2D::extra_nodes_t&,            \
        unsigned long, std::vector<double>&);

VELTRIN_STEP_SIMULATOR_MEMBERS(extern, LinearStepSimulatorSolver<double>, 1)
VELTRIN_STEP_SIMULATOR_MEMBERS(extern, QuadraticStepSimulatorSolver<double>, 2)

} // namespace ci::heat_conduction_2d
