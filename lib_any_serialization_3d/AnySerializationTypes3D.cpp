#include "AnySerializationTypes3D.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/SimulationAnalysisArchive.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResultArchive.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <string>

namespace Veltrin
{

namespace
{

// Each name goes first into the output registry, then into the input registries.
template <class T> void addValueType(const std::string& name)
{
    ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<T>(name);
    ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<T>(name);
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::addSerializationType<T>(name);
}

} // namespace

void addAnySerializationTypes3D()
{
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<boost::archive::binary_iarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();

    addValueType<boost::shared_ptr<ci::heat_conduction_3d::SimulationData>>("ci_hc3d_simulation_data_ptr_t");
    addValueType<boost::shared_ptr<ci::heat_conduction_3d::SimulationAnalysis>>(
        "ci_hc3d_simulation_analysis_ptr_t");
    addValueType<boost::shared_ptr<ci::heat_conduction_3d::SimulationResult>>(
        "ci_hc3d_simulation_result_ptr_t");
    addValueType<ci::heat_conduction_3d::SectionElementList>("ci_hc3d_section_elements_vec_t");
}

} // namespace Veltrin
