#include "PSLGFillAlgorithmValidatorInst.h"

#include "Graph2DExportKeys.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidatorImpl.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidatorSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class PSLGFillAlgorithmValidator<LinesGraph2D, AreasGraph2D>;

template void AreasPSLGFillAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void AreasPSLGFillAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void AreasPSLGFillAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

template AreasGraph2D::cycle_t* floodFill(const LinesGraph2D&, AreasGraph2D&, const AreasGraph2D::vec2_t&,
                                          const AreasGraph2D::base_cycle_t&,
                                          const boost::function1<void, AreasGraph2D::cycle_set_t&>&);
template ElementsGraph2D::cycle_t* floodFill(const LinesGraph2D&, ElementsGraph2D&, const ElementsGraph2D::vec2_t&,
                                             const ElementsGraph2D::base_cycle_t&,
                                             const boost::function1<void, ElementsGraph2D::cycle_set_t&>&);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using AreasPSLGFillAlgorithmValidatorCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::AreasPSLGFillAlgorithmValidator*,
                                            boost::checked_deleter<ci::geometry::AreasPSLGFillAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(AreasPSLGFillAlgorithmValidatorCounter, "__shared_ptr_pslg_fill_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(AreasPSLGFillAlgorithmValidatorCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::AreasPSLGFillAlgorithmValidator)
