#include "ValidatorGraphSimulatorInst.h"

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorImpl.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorOutputs.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorPreApply.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorQueries.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSpecialElements.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSteps.h"

namespace ci::heat_conduction_2d
{

template class ValidatorGraphSimulatorOptionsBase<double>;
template class ValidatorGraphSimulatorOptions<double>;
template class ValidatorGraphSimulator<double>;

} // namespace ci::heat_conduction_2d
