#pragma once

// The 2D simulation result, instantiated for double in SimulationResultInst.cpp.

#include "heat_conduction_2d/simulation_result/SimulationResult.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace ci::heat_conduction_2d
{

extern template class SimulationResult<double>;
extern template void SimulationResult<double>::serialize(boost::archive::binary_oarchive&, unsigned int);
extern template void SimulationResult<double>::serialize(boost::archive::binary_iarchive&, unsigned int);
extern template void SimulationResult<double>::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// Registers boost::shared_ptr<SimulationResult<double>> with the value serializer under
// "ci_hc2d_simulation_result_ptr_t". Called once at start-up with the other value types.
void addSimulationResultValueType();

} // namespace ci::heat_conduction_2d

// The result is polymorphic and stored through a shared pointer: Boost needs its class name.
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulationResult<double>, "ci_hc2d_simulation_result")
