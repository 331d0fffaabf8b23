#include "PSLGAlgorithmValidatorInst.h"

#include "Graph2DExportKeys.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidatorImpl.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidatorSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class PSLGAlgorithmValidator<LinesGraph2D, LinesGraph2D>;

template void LinesPSLGAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LinesPSLGAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LinesPSLGAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using LinesPSLGAlgorithmValidatorCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::LinesPSLGAlgorithmValidator*,
                                            boost::checked_deleter<ci::geometry::LinesPSLGAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(LinesPSLGAlgorithmValidatorCounter, "__shared_ptr_pslg_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(LinesPSLGAlgorithmValidatorCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::LinesPSLGAlgorithmValidator)
