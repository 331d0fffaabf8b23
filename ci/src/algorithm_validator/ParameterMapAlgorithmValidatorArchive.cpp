// Archive form of ci::ParameterMapAlgorithmValidator and the registration of its export keys.

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include "any_serialization/AnySerialization.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>

namespace ci
{

// Versions 0 and 1 share one layout, the base part followed by the map. Binary archives store no
// names, so both branches must keep that same order.
template <class Archive>
void ParameterMapAlgorithmValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        ParameterMapAlgorithmValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ar >> make_nvp("parameter_map", loaded.parameter_map);
        // All reading is done by now. The map is swapped last, and a swap does not throw, so an
        // exception from any earlier step leaves this object's map as it was.
        takeOverStoredPart(loaded);
        parameter_map.swap(loaded.parameter_map);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("parameter_map", parameter_map);
    }
}

// The template's body is in this source file, so another archive type needs its own instantiation
// here before other sources can link against it.
template void ParameterMapAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ParameterMapAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ParameterMapAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci

// Ties the class to its export key, which lets Boost store and read it through a base class
// pointer.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::ParameterMapAlgorithmValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::shared_count_132::ParameterMapAlgorithmValidatorCounter)
