// Archive form of the simulation settings node and the registration of its export keys.

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidatorSharedCount.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/algorithm_validator/NodeArchiveLoad.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <tuple>

namespace ci::heat_conduction_2d
{

namespace
{
// Must equal the number given to BOOST_CLASS_VERSION in the header. If only that one were raised
// to 2, load() would refuse the archives that this program has just written, since 2 > 1.
constexpr unsigned int simulationSettingsClassVersion = 1;
} // namespace

template <class Archive>
void SimulationSettingsValidator::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << boost::serialization::make_nvp("parameter_map_validator",
                                         boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
}

template <class Archive> void SimulationSettingsValidator::load(Archive& ar, const unsigned int version)
{
    // Checked before anything is read, so a newer archive is refused with the node still
    // unchanged.
    if (version > simulationSettingsClassVersion)
        node_archive::throwObsolete();
    // std::tie passes references, so loadOrRestore gets the node's own members and not copies of
    // them.
    node_archive::loadOrRestore(std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap,
                                         parameter_map, descriptors),
                                [&] {
                                    // The map is read before initDescriptors() runs, because that
                                    // call fills in the keys still missing from the map.
                                    ar >> boost::serialization::make_nvp(
                                              "parameter_map_validator",
                                              boost::serialization::base_object<ParameterMapAlgorithmValidator>(
                                                  *this));
                                    // Descriptors of this program; keys an older project lacks get their defaults.
                                    initDescriptors();
                                });
}

// The templates are defined in this source file, so other sources can link only against the
// archive types listed here. A further archive type needs its own line.
template void SimulationSettingsValidator::save(boost::archive::binary_oarchive&, unsigned int) const;
template void SimulationSettingsValidator::load(boost::archive::binary_iarchive&, unsigned int);
template void SimulationSettingsValidator::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

// Export registers the classes with the archive types whose headers are included above, so those
// includes must stay.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulationSettingsValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulationSettingsValidatorSharedCount132)
