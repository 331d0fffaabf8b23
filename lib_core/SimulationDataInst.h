#pragma once

// The simulation mesh over the boundary graph, instantiated once in SimulationDataInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace ci::heat_conduction_2d
{

using SimulationData2D = SimulationData<ci::geometry::BoundaryGraph2D>;

extern template class SimulationData<ci::geometry::BoundaryGraph2D>;
extern template void SimulationData2D::serialize(boost::archive::binary_oarchive&, unsigned int);
extern template void SimulationData2D::serialize(boost::archive::binary_iarchive&, unsigned int);
extern template void SimulationData2D::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// Registers boost::shared_ptr<SimulationData2D> with the value serializer under
// "ci_hc2d_simulation_data_ptr_t". Called once at start-up with the other value types.
void addSimulationDataValueType();

} // namespace ci::heat_conduction_2d

// The mesh is polymorphic and stored through a shared pointer: Boost needs its class name.
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulationData2D, "ci_hc2d_simulation_data")
