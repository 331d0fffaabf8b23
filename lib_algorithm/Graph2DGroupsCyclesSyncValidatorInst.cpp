#include "Graph2DGroupsCyclesSyncValidatorInst.h"

#include "Graph2DExportKeys.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidatorImpl.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidatorSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class Graph2DGroupsCyclesSyncValidator<LinesGraph2D, AreasGraph2D>;
template class Graph2DGroupsCyclesSyncValidator<LinesGraph2D, ElementsGraph2D>;

template void AreasGroupsCyclesSyncValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void AreasGroupsCyclesSyncValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void AreasGroupsCyclesSyncValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void ElementsGroupsCyclesSyncValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ElementsGroupsCyclesSyncValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ElementsGroupsCyclesSyncValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

template void AreasGroupCycleBind::serialize(boost::archive::binary_oarchive&, unsigned int);
template void AreasGroupCycleBind::serialize(boost::archive::binary_iarchive&, unsigned int);
template void AreasGroupCycleBind::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void ElementsGroupCycleBind::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ElementsGroupCycleBind::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ElementsGroupCycleBind::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using AreasSyncCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::AreasGroupsCyclesSyncValidator*,
                                            boost::checked_deleter<ci::geometry::AreasGroupsCyclesSyncValidator>>;
using ElementsSyncCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::ElementsGroupsCyclesSyncValidator*,
                                            boost::checked_deleter<ci::geometry::ElementsGroupsCyclesSyncValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(AreasSyncCounter, "__shared_ptr_graph2D_cyclic_groups_cycles_sync_validator_t")
BOOST_CLASS_EXPORT_KEY2(ElementsSyncCounter, "__shared_ptr_graph2D_elements_groups_cycles_sync_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(AreasSyncCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ElementsSyncCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::AreasGroupsCyclesSyncValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::ElementsGroupsCyclesSyncValidator)
