#pragma once

// The 2D simulation analysis over the boundary graph, instantiated once in SimulationAnalisysInst.cpp.

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace ci::heat_conduction_2d
{

using SimulationAnalysis2D = SimulationAnalysis<ci::geometry::BoundaryGraph2D>;

extern template class SimulationAnalysis<ci::geometry::BoundaryGraph2D>;
extern template double
SimulationAnalysisBase<double>::getTemperatureForSurfaceResistance(const boost::shared_ptr<BoundarySolver>&,
                                                                   int, const ci::math::vec3<double>&) const;
extern template void SimulationAnalysis2D::serialize(boost::archive::binary_oarchive&, unsigned int);
extern template void SimulationAnalysis2D::serialize(boost::archive::binary_iarchive&, unsigned int);
extern template void SimulationAnalysis2D::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// Registers boost::shared_ptr<SimulationAnalysis2D> with the value serializer under
// "ci_hc2d_simulation_analysis_ptr_t". Called once at start-up with the other value types.
void addSimulationAnalysisValueType();

} // namespace ci::heat_conduction_2d

// The analysis is polymorphic and stored through a shared pointer: Boost needs its class name.
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulationAnalysis2D, "ci_hc2d_simulation_analysis")
