#include "Graph2DMergeAlgorithmValidatorInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class Graph2DMergeAlgorithmValidator<LinesGraph2D, ElementsGraph2D, LinesGraph2D>;

template void LinesGraph2DMergeAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LinesGraph2DMergeAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LinesGraph2DMergeAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using MergeCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::LinesGraph2DMergeAlgorithmValidator*,
                                            boost::checked_deleter<ci::geometry::LinesGraph2DMergeAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(MergeCounter, "__shared_ptr_graph2D_merge_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(MergeCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::LinesGraph2DMergeAlgorithmValidator)
