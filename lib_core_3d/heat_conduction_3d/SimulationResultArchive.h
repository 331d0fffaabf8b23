#pragma once

// The archive instances and the export key of the 3D result, for the files
// that store it.

#include "heat_conduction_3d/SimulationResult.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
} // namespace ci::serialization

namespace ci::heat_conduction_3d
{
extern template void SimulationResult::serialize(boost::archive::binary_oarchive&, unsigned int);
extern template void SimulationResult::serialize(boost::archive::binary_iarchive&, unsigned int);
extern template void SimulationResult::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
} // namespace ci::heat_conduction_3d

BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_3d::SimulationResult, "ci_hc3d_simulation_result")
