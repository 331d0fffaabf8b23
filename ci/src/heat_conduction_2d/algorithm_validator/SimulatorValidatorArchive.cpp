// Archive form of the simulator node and the registration of its export key.

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"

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
// Kept equal to the BOOST_CLASS_VERSION of the node: an archive of version 3 is refused, one of
// version 2 loads as it is.
constexpr unsigned int simulatorClassVersion = 2;
} // namespace

template <class Archive> void SimulatorValidator::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // The base is written first and the descriptors second. They are stored here because the tasks
    // produce them, so loading has no code to rebuild them from.
    ar << make_nvp("validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
    // Spelled so in every stored project.
    ar << make_nvp("decriptors", descriptors);
}

// Versions 0 and 1 are invalidated after the read and not before, since reading the base
// overwrites the node's flags.
template <class Archive> void SimulatorValidator::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > simulatorClassVersion)
        node_archive::throwObsolete();
    node_archive::loadOrRestore(std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap,
                                         parameter_map, descriptors),
                                [&] {
                                    ar >> make_nvp("validator",
                                                   boost::serialization::base_object<ParameterMapAlgorithmValidator>(
                                                       *this));
                                    // A binary archive does not store the member names, so the
                                    // order of the reads must repeat that of save().
                                    ar >> make_nvp("decriptors", descriptors);
                                });
    // Outputs stored by older versions are computed again.
    if (version < 2)
        invalidate();
}

// These lines create the code for the supported archives: one for writing, two for reading. The
// template bodies are not visible to other source files.
template void SimulatorValidator::save(boost::archive::binary_oarchive&, unsigned int) const;
template void SimulatorValidator::load(boost::archive::binary_iarchive&, unsigned int);
template void SimulatorValidator::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

// Lets the node be saved and loaded through a base pointer under its export key.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SimulatorValidator)
