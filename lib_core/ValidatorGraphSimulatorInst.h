#pragma once

// The 2D simulation driver, instantiated once in ValidatorGraphSimulatorInst.cpp.

#include "SimulationAnalisysInst.h"
#include "StepSimulatorsInst.h"
#include "ValidatorGraphInst.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

namespace ci::heat_conduction_2d
{

using ValidatorGraphSimulator2D = ValidatorGraphSimulator<double>;

extern template class ValidatorGraphSimulatorOptionsBase<double>;
extern template class ValidatorGraphSimulatorOptions<double>;
extern template class ValidatorGraphSimulator<double>;

} // namespace ci::heat_conduction_2d
