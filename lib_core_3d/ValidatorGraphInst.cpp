/*
 * Emits the code of the validator graph and its simulator for `double`, which the matching header
 * declares extern. The Impl, serialization and archive headers come first because an explicit
 * instantiation needs the template bodies visible.
 */
#include "ValidatorGraphInst.h"

#include "heat_conduction_3d/algorithm_validator/UsedMaterialsAlgorithmValidatorArchive.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraphImpl.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraphSerialization.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulatorImpl.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulatorOutputs.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulatorSectionElements.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulatorSteps.h"

#include "serialization/CheckedBinaryIArchive.h"

namespace ci::heat_conduction_3d
{

template class ValidatorGraph<double>;
// Instantiating the class leaves out its member templates, so save and load are instantiated
// separately for each archive type.
template void ValidatorGraph3D::save(boost::archive::binary_oarchive&, unsigned int) const;
template void ValidatorGraph3D::load(boost::archive::binary_iarchive&, unsigned int);
template void ValidatorGraph3D::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template class ValidatorGraphSimulator<double>;

} // namespace ci::heat_conduction_3d
