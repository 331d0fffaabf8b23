#include "StepSimulatorsInst.h"

#include "heat_conduction_2d/step_simulator/StepSimulatorImpl.h"

namespace ci::heat_conduction_2d
{

template class StepSimulator<ci::geometry::BoundaryGraph2D>;
template class LinearStepSimulator<ci::geometry::BoundaryGraph2D>;
template class QuadraticStepSimulator<ci::geometry::BoundaryGraph2D>;

VELTRIN_STEP_SIMULATOR_MEMBERS(, LinearStepSimulatorSolver<double>, 1)
VELTRIN_STEP_SIMULATOR_MEMBERS(, QuadraticStepSimulatorSolver<double>, 2)

} // namespace ci::heat_conduction_2d
