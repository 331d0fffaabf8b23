// The error estimate of a step for the boundary-graph mesh, with the linear and the quadratic solver
// types of the step simulators.
#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/step_simulator/ErrorEstimateImpl.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"

namespace ci::heat_conduction_2d
{

#define VELTRIN_ERROR_ESTIMATE(traits)                                                                       \
    template void estimateError<ci::geometry::BoundaryGraph2D, traits>(                                      \
        const SimulationData<ci::geometry::BoundaryGraph2D>&, const std::vector<double>&,                    \
        const std::vector<double>&, const std::vector<traits::domain_group_variant_t>&,                      \
        const std::vector<std::pair<int, int>>&, double, std::vector<double>&, std::vector<double>&, double, \
        double, int, const ci::math::vec2<double>&);

VELTRIN_ERROR_ESTIMATE(LinearStepSimulatorSolver<double>)
VELTRIN_ERROR_ESTIMATE(QuadraticStepSimulatorSolver<double>)

#undef VELTRIN_ERROR_ESTIMATE

} // namespace ci::heat_conduction_2d
