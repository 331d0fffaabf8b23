// The step instantiations come first: their export keys must be seen before
// the graph's archive code names the step classes.
#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "Graph2DAutoAdiabaticAlgorithmValidatorInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "PSLGBoundaryAlgorithmValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "UsedMaterialsAlgorithmValidatorInst.h"

#include "ValidatorGraphInst.h"

#include "heat_conduction_2d/validator_graph_def/ValidatorGraphImpl.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraphSerialization.h"

#include "any_serialization/AnySerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

namespace ci::heat_conduction_2d
{

template class ValidatorGraph<double>;

template void ValidatorGraph2D::save(boost::archive::binary_oarchive&, unsigned int) const;
template void ValidatorGraph2D::load(boost::archive::binary_iarchive&, unsigned int);
template void ValidatorGraph2D::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d
