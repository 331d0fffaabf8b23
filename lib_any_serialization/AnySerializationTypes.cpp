#include "AnySerializationTypes.h"

#include "Graph2DBoundaryInst.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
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

void addAnySerializationTypes()
{
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<boost::archive::binary_iarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();

    // In the order of the table of names; the names of types that do not exist
    // yet are registered by the code that adds those types:
    ci::geometry::addBoundaryGraphValueType(); // "ci_boundary_graph_ptr_t"
    addValueType<boost::weak_ptr<ci::DictionaryAlgorithmValidator>>("dictionary_algorithm_validator_w_ptr");
    addValueType<ci::heat_conduction_2d::SectionElementList>("hc2d_section_element_ptr_vec");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInput>>(
        "hc2d_section_element_results_input_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788>>(
        "hc2d_section_element_results_input_glaser_13788_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation>>(
        "hc2d_section_element_results_input_glaser_simulation_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputSample>>(
        "hc2d_section_element_results_input_sample_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>>(
        "hc2d_dynamic_lag_results_ptr");
    addValueType<std::vector<ci::heat_conduction_2d::Material>>("ci_hc2d_material_vector");
    ci::heat_conduction_2d::addSimulationDataValueType(); // "ci_hc2d_simulation_data_ptr_t"
    ci::heat_conduction_2d::addSimulationAnalysisValueType(); // "ci_hc2d_simulation_analysis_ptr_t"
    ci::heat_conduction_2d::addSimulationResultValueType(); // "ci_hc2d_simulation_result_ptr_t"
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>>("ci_hc2d_15099_glazing_sys_ptr_t");
    // Older files spell these "reults"; saving writes the names above, which sort first.
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInput>>(
        "hc2d_section_element_reults_input_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788>>(
        "hc2d_section_element_reults_input_glaser_13788_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation>>(
        "hc2d_section_element_reults_input_glaser_simulation_ptr");
    addValueType<boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputSample>>(
        "hc2d_section_element_reults_input_sample_ptr");
}

} // namespace Veltrin
