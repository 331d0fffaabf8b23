#pragma once

// The archive instances and the export key of the 3D analysis, for the files
// that store it.

#include "heat_conduction_3d/SimulationAnalysis.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
} // namespace ci::serialization

namespace ci::heat_conduction_3d
{
extern template void SimulationAnalysis::serialize(boost::archive::binary_oarchive&, unsigned int);
extern template void SimulationAnalysis::serialize(boost::archive::binary_iarchive&, unsigned int);
extern template void SimulationAnalysis::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
} // namespace ci::heat_conduction_3d

BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_3d::SimulationAnalysis, "ci_hc3d_simulation_analysis")
