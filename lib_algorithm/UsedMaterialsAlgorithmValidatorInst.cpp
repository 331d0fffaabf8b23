/*
 * Compiles the used-materials step for the areas graph, and the collector of used materials for
 * the areas and boundary graphs, so that units including the header link to this one copy. The
 * step's save and load bodies are instantiated per archive type beside the class. The export lines
 * then register the step and its shared-pointer count record with Boost.Serialization, which lets
 * both be found by key when an archive is read.
 */
#include "UsedMaterialsAlgorithmValidatorInst.h"

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include "any_serialization/AnySerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::heat_conduction_2d
{

template class UsedMaterialsAlgorithmValidator<ci::geometry::AreasGraph2D>;

// Instantiating the class does not instantiate its member templates, so each archive type needs
// its own line here.
template void AreasUsedMaterialsAlgorithmValidator::save(boost::archive::binary_oarchive&, unsigned int) const;
template void AreasUsedMaterialsAlgorithmValidator::load(boost::archive::binary_iarchive&, unsigned int);
template void AreasUsedMaterialsAlgorithmValidator::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

template void getUsedMaterials<ci::geometry::AreasGraph2D>(
    const ci::geometry::AreasGraph2D&, std::vector<ParameterMap>&, std::set<Material>&, std::vector<ParameterMap>&,
    std::vector<ParameterMap>&, const boost::shared_ptr<ci::image::ImageLibrary>&, Material::FlowDirection, bool);
template void getUsedMaterials<ci::geometry::BoundaryGraph2D>(
    const ci::geometry::BoundaryGraph2D&, std::vector<ParameterMap>&, std::set<Material>&,
    std::vector<ParameterMap>&, std::vector<ParameterMap>&, const boost::shared_ptr<ci::image::ImageLibrary>&,
    Material::FlowDirection, bool);

} // namespace ci::heat_conduction_2d

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using UsedMaterialsCounter = boost_132::detail::sp_counted_base_impl<
    ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator*,
    boost::checked_deleter<ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator>>;
} // namespace

// The key has to match the text in stored archives exactly; under another key those records are
// not found.
BOOST_CLASS_EXPORT_KEY2(UsedMaterialsCounter, "__shared_ptr_used_materials_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(UsedMaterialsCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator)
