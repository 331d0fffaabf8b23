#include "PSLGBoundaryAlgorithmValidatorInst.h"

#include "CavityCyclesInst.h"
#include "Graph2DExportKeys.h"
#include "ScrewCavitiesInst.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class PSLGBoundaryAlgorithmValidator<AreasGraph2D, BoundaryGraph2D>;

template void BoundaryPSLGAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoundaryPSLGAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoundaryPSLGAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using BoundaryPSLGAlgorithmValidatorCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::BoundaryPSLGAlgorithmValidator*,
                                            boost::checked_deleter<ci::geometry::BoundaryPSLGAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(BoundaryPSLGAlgorithmValidatorCounter, "__shared_ptr_pslg_boundary_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryPSLGAlgorithmValidatorCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryPSLGAlgorithmValidator)
