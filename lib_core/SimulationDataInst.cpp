/*
 * Compiles the simulation mesh over the boundary graph once for the whole program, and registers
 * it with the value serializer and with Boost's class export.
 */
#include "SimulationDataInst.h"

// First: the shared-pointer loaders must see the Boost 1.32 compatibility header.
#include "serialization/shared_ptr.h"

#include "any_serialization/AnySerializer.h"
#include "SimulationAnalisysInst.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataImpl.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataRefine.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataSerialization.h"

#include "serialization/CheckedBinaryIArchive.h"

namespace ci::heat_conduction_2d
{

template class SimulationData<ci::geometry::BoundaryGraph2D>;
// serialize is a member template, which the class instantiation above leaves out; a further
// archive type needs its own line here and in the header.
template void SimulationData2D::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationData2D::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationData2D::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

void addSimulationDataValueType()
{
    using Ptr = boost::shared_ptr<SimulationData2D>;
    // One name serves the output archive and both input archives, so that what is written can be
    // found again on loading.
    ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<Ptr>("ci_hc2d_simulation_data_ptr_t");
    ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<Ptr>("ci_hc2d_simulation_data_ptr_t");
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::addSerializationType<Ptr>(
        "ci_hc2d_simulation_data_ptr_t");
}

} // namespace ci::heat_conduction_2d

// Belongs in a single source file, as a second one would define the same export twice.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulationData2D)
