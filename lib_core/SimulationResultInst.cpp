#include "SimulationResultInst.h"

// First: the shared-pointer loaders must see the Boost 1.32 compatibility header.
#include "serialization/shared_ptr.h"

#include "any_serialization/AnySerializer.h"
#include "heat_conduction_2d/simulation_result/SimulationResultSerialization.h"
#include "heat_conduction_2d/simulation_result/simulation_result_def/SimulationResultImpl.h"
#include "serialization/shared_ptr.h"

#include "serialization/CheckedBinaryIArchive.h"

namespace ci::heat_conduction_2d
{

template class SimulationResult<double>;
template void SimulationResult<double>::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationResult<double>::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationResult<double>::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

void addSimulationResultValueType()
{
    using Ptr = boost::shared_ptr<SimulationResult<double>>;
    ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<Ptr>("ci_hc2d_simulation_result_ptr_t");
    ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<Ptr>("ci_hc2d_simulation_result_ptr_t");
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::addSerializationType<Ptr>(
        "ci_hc2d_simulation_result_ptr_t");
}

} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulationResult<double>)
