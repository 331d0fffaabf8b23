// Archive form of the rendering settings node and the registration of its export keys.

#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidatorSharedCount.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/algorithm_validator/NodeArchiveLoad.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <tuple>

namespace ci::heat_conduction_2d
{

namespace
{
// Has to be raised together with the BOOST_CLASS_VERSION in the header. If only that one grew,
// load would refuse the records that this same program writes.
constexpr unsigned int renderingSettingsClassVersion = 1;
} // namespace

// A binary archive stores no member names, so the order of the writes is the format, and load must
// read in the same order.
template <class Archive>
void RenderingSettingsValidator::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << boost::serialization::make_nvp("parameter_map_validator",
                                         boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
    ar << boost::serialization::make_nvp("descriptors", descriptors);
    // Done last, so a write that throws leaves the earlier start-up copy in place.
    m_startupParameterMap = parameter_map;
}

template <class Archive> void RenderingSettingsValidator::load(Archive& ar, const unsigned int version)
{
    // Checked before anything is read, so a newer record leaves the node untouched.
    if (version > renderingSettingsClassVersion)
        node_archive::throwObsolete();
    // Ties the base members as well as its own. A member that the lambda changes but this list
    // lacks would keep a half-read value after a failure.
    node_archive::loadOrRestore(std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap,
                                         parameter_map, descriptors, m_startupParameterMap, m_b3DLayout),
                                [&] {
                                    ar >> boost::serialization::make_nvp(
                                              "parameter_map_validator",
                                              boost::serialization::base_object<ParameterMapAlgorithmValidator>(
                                                  *this));
                                    // Read although initDescriptors replaces it below, because the
                                    // stored table has to be consumed from the archive.
                                    ar >> boost::serialization::make_nvp("descriptors", descriptors);
                                    // The start-up copy is the file's settings, before the
                                    // settings added since it was written get their defaults.
                                    m_startupParameterMap = parameter_map;
                                    // The table rebuilt next is the 2D one; clearing the flag lets
                                    // layout3D adapt it again.
                                    m_b3DLayout = false;
                                    initDescriptors();
                                });
}

// The template bodies are visible only in this source file, so each archive type used elsewhere
// needs its instantiation here.
template void RenderingSettingsValidator::save(boost::archive::binary_oarchive&, unsigned int) const;
template void RenderingSettingsValidator::load(boost::archive::binary_iarchive&, unsigned int);
template void RenderingSettingsValidator::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

// Completes the export key declared in the header, so the node can be saved and loaded through a
// base pointer. Boost registers it for the archive types whose headers are included above.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::RenderingSettingsValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::RenderingSettingsValidatorSharedCount132)
