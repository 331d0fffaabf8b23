#include "UsedBoundariesAlgorithmValidatorInst.h"

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "heat_conduction_2d/algorithm_validator/UsedBoundariesAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include "any_serialization/AnySerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::heat_conduction_2d
{

template class UsedBoundariesAlgorithmValidator<ci::geometry::BoundaryGraph2D>;

template void BoundaryUsedBoundariesAlgorithmValidator::save(boost::archive::binary_oarchive&, unsigned int) const;
template void BoundaryUsedBoundariesAlgorithmValidator::load(boost::archive::binary_iarchive&, unsigned int);
template void BoundaryUsedBoundariesAlgorithmValidator::load(ci::serialization::CheckedBinaryIArchive&,
                                                             unsigned int);

} // namespace ci::heat_conduction_2d

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using UsedBoundariesCounter = boost_132::detail::sp_counted_base_impl<
    ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator*,
    boost::checked_deleter<ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(UsedBoundariesCounter, "__shared_ptr_used_boundaries_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(UsedBoundariesCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator)
