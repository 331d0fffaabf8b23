/*
 * Gathers the materials of the extruded 3D mesh's volumes into this node's parameter map and makes
 * the node storable in archives. validate checks the inputs, takes the mesh from the bound
 * extrusion node, rebuilds the list under the current settings and ends in the parameter map
 * base's own validate. Saving and loading hand the node to helpers shared with the 2D code.
 */
#include "serialization/shared_ptr.h"

#include "heat_conduction_3d/algorithm_validator/UsedMaterialsAlgorithmValidatorArchive.h"

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_2d/UsedMaterial.h"
#include "heat_conduction_2d/algorithm_validator/ParameterMapNodeArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/checked_delete.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/serialization/split_member.hpp>

#include <tuple>
#include <vector>

namespace ci::heat_conduction_3d
{

UsedMaterialsAlgorithmValidator::UsedMaterialsAlgorithmValidator() = default;

UsedMaterialsAlgorithmValidator::UsedMaterialsAlgorithmValidator(const std::string& nodeName)
    : UsedMaterialsAlgorithmValidatorBase(nodeName)
{
}

UsedMaterialsAlgorithmValidator::~UsedMaterialsAlgorithmValidator() = default;

// Returns false when the inputs do not validate or no settings callback is set, and throws when
// the extrusion node or its mesh is missing. The previous materials are cleared only after these
// checks.
bool UsedMaterialsAlgorithmValidator::validate()
{
    if (!validateInputs(false))
        return false;
    if (!settings_provider)
        return false;
    // Constructing a shared pointer from an empty or expired reference raises
    // boost::bad_weak_ptr, which tells the caller the input is missing.
    const boost::shared_ptr<AlgorithmValidator> input(getInValidator("boundary_copy_graph_extrusion"));
    // The cast gives null for a node of another type, so one test covers a wrong input and an
    // absent mesh.
    const auto copy = boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(input);
    if (!copy || !copy->mesh)
        throw Error(1);

    // Both are emptied so that a repeated validation does not mix in entries from the last run.
    parameter_map.clear();
    m_usedMaterials.clear();
    ParameterMap settings;
    settings_provider(settings);
    const ci::heat_conduction_2d::Material::FlowDirection flowDirection =
        getCavitiesDefaultFlowDirection(settings);

    // getUsedMaterial takes all three lists, but only the materials are stored; the plots and
    // their descriptors end with this call.
    std::vector<ParameterMap> materials;
    std::vector<ParameterMap> plots;
    std::vector<ParameterMap> plotDescriptors;
    // The lists and m_usedMaterials are passed on from volume to volume. A mesh without volumes
    // still yields an empty "materials" entry.
    for (const auto& volume : copy->mesh->volumes)
        ci::heat_conduction_2d::getUsedMaterial(volume.data, materials, m_usedMaterials, plots,
                                                plotDescriptors, m_imageLibrary, flowDirection, true);
    parameter_map["materials"] = std::move(materials);
    return ParameterMapAlgorithmValidator::validate();
}

template <class Archive>
void UsedMaterialsAlgorithmValidator::save(Archive& ar, unsigned int /*version*/) const
{
    ci::heat_conduction_2d::node_archive::saveParameterMapNode(ar, *this);
}

template <class Archive> void UsedMaterialsAlgorithmValidator::load(Archive& ar, unsigned int version)
{
    // std::tie passes references, giving the helper access to the members themselves. A tuple has
    // no names, so the order tells it which member is which.
    ci::heat_conduction_2d::node_archive::loadParameterMapNode(
        ar, version, *this,
        std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap, parameter_map));
}

template <class Archive> void UsedMaterialsAlgorithmValidator::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void UsedMaterialsAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void UsedMaterialsAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void UsedMaterialsAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                         unsigned int);

} // namespace ci::heat_conduction_3d

namespace
{
using UsedMaterials3DSharedCount132 = boost_132::detail::sp_counted_base_impl<
    ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator*,
    boost::checked_deleter<ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator>>;
} // namespace

// The type's comma would split the macro's arguments, hence the alias. The string identifies the
// class in stored files and must stay unchanged.
BOOST_CLASS_EXPORT_KEY2(UsedMaterials3DSharedCount132,
                        "__shared_ptr_ci_hc3d_used_materials_algorithm_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(UsedMaterials3DSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator)
