#include "Graph2DAutoAdiabaticAlgorithmValidatorInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAutoAdiabaticAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class Graph2DAutoAdiabaticAlgorithmValidator<LinesGraph2D>;

template void LinesGraph2DAutoAdiabaticAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LinesGraph2DAutoAdiabaticAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LinesGraph2DAutoAdiabaticAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                                     unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using AutoAdiabaticCounter = boost_132::detail::sp_counted_base_impl<
    ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator*,
    boost::checked_deleter<ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(AutoAdiabaticCounter, "__shared_ptr_graph2D_auto_adiabatic_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(AutoAdiabaticCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator)
