// Archive form of ci::AlgorithmValidator and the registration of its export keys.

#include "algorithm_validator/AlgorithmValidator.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"

#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci
{

template <class Archive> void AlgorithmValidator::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("name", name);
    ar& boost::serialization::make_nvp("valid", valid);
    ar& boost::serialization::make_nvp("inValidators", inValidators);
    ar& boost::serialization::make_nvp("outValidators", outValidators);
    ar& boost::serialization::make_nvp("inBindMap", inBindMap);
    ar& boost::serialization::make_nvp("outBindMap", outBindMap);
    dirty = false;
}

template void AlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void AlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void AlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci

BOOST_CLASS_EXPORT_IMPLEMENT(ci::AlgorithmValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::shared_count_132::AlgorithmValidatorCounter)
