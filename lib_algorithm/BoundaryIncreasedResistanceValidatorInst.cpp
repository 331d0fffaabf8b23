/*
 * Compiles the step for the boundary graph once, with its serialization for three archive types,
 * and registers it with Boost's export mechanism. Users of the paired header link to this copy,
 * because its extern template declaration keeps them from instantiating the class implicitly.
 */
#include "BoundaryIncreasedResistanceValidatorInst.h"

#include "Graph2DExportKeys.h"
#include "PathClosureSearchInst.h"
#include "geometry/graph2D/algorithm_validator/BoundaryIncreasedResistanceValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class BoundaryIncreasedResistanceValidator<BoundaryGraph2D>;

// Instantiating the class does not instantiate its member templates, so serialize is listed once
// for each archive type.
template void BoundaryIncreasedResistanceStep::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoundaryIncreasedResistanceStep::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoundaryIncreasedResistanceStep::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using BoundaryIncreasedResistanceStepCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::BoundaryIncreasedResistanceStep*,
                                            boost::checked_deleter<ci::geometry::BoundaryIncreasedResistanceStep>>;
} // namespace

// This key is written into archives: changing the string would leave existing ones that name it
// unreadable. The step's own key is declared in the header.
BOOST_CLASS_EXPORT_KEY2(BoundaryIncreasedResistanceStepCounter,
                        "__shared_ptr_boundary_increased_resistance_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryIncreasedResistanceStepCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryIncreasedResistanceStep)
