/*
 * Compiles the simulation analysis over the boundary graph once, so that other sources link to
 * these instances instead of building the templates again. It also ties the class to serialization
 * in two ways: as a value type held by shared pointer and as an exported polymorphic class.
 */
#include "SimulationAnalisysInst.h"

// First: the shared-pointer loaders must see the Boost 1.32 compatibility header.
#include "serialization/shared_ptr.h"

#include "any_serialization/AnySerializer.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisCavities.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisImpl.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisRadiative.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisSerialization.h"

#include "serialization/CheckedBinaryIArchive.h"

namespace ci::heat_conduction_2d
{

// Instantiating the class does not instantiate its member templates, so serialize follows
// separately for each archive type.
template class SimulationAnalysis<ci::geometry::BoundaryGraph2D>;
template double
SimulationAnalysisBase<double>::getTemperatureForSurfaceResistance(const boost::shared_ptr<BoundarySolver>&,
                                                                   int, const ci::math::vec3<double>&) const;
template void SimulationAnalysis2D::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationAnalysis2D::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationAnalysis2D::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void analyseQuadraticTriangleT<double, ci::math::vec2<double>>(
    double, double, double, const ci::math::vec2<double>&, const ci::math::vec2<double>&,
    const ci::math::vec2<double>&, const double*, const double*, const double*, const ci::math::vec2<double>&,
    double&, ci::math::vec2<double>&, double&, ci::math::vec2<double>&, double&);

// The writer and both readers must use the same name, because it identifies the type in stored
// data. Changing it in one place breaks reading, and changing it everywhere loses existing files.
void addSimulationAnalysisValueType()
{
    using Ptr = boost::shared_ptr<SimulationAnalysis2D>;
    ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<Ptr>(
        "ci_hc2d_simulation_analysis_ptr_t");
    ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<Ptr>(
        "ci_hc2d_simulation_analysis_ptr_t");
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::addSerializationType<Ptr>(
        "ci_hc2d_simulation_analysis_ptr_t");
}

} // namespace ci::heat_conduction_2d

// Completes the BOOST_CLASS_EXPORT_KEY2 of the header. It must stay outside the namespaces, since
// the macro opens namespaces of its own.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulationAnalysis2D)
