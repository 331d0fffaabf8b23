/*
 * Names the `double` forms of the validator graph and its simulator and suppresses their implicit
 * instantiation, so that including code links against one compiled copy.
 */
#pragma once

// The 3D validator graph and the 3D simulation driver, instantiated once in
// ValidatorGraphInst.cpp.

#include "StepSimulators3DInst.h"
#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

namespace ci::heat_conduction_3d
{

using ValidatorGraph3D = ValidatorGraph<double>;
using ValidatorGraphSimulator3D = ValidatorGraphSimulator<double>;

extern template class ValidatorGraph<double>;
// Member templates are not covered by the class declaration above; an archive type added here
// needs its definition in the .cpp too.
extern template void ValidatorGraph3D::save(boost::archive::binary_oarchive&, unsigned int) const;
extern template void ValidatorGraph3D::load(boost::archive::binary_iarchive&, unsigned int);
extern template void ValidatorGraph3D::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);
extern template class ValidatorGraphSimulator<double>;

} // namespace ci::heat_conduction_3d
