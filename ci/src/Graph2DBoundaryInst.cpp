#include "Graph2DBoundaryInst.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph2D/Graph2DCyclicImpl.h"
#include "geometry/graph2D/Graph2DCyclicSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

#include "serialization/CheckedBinaryIArchive.h"

#include "Graph2DExportKeys.h"

#include <set>
#include <vector>

VELTRIN_GRAPH2D_CYCLIC_RECORD_VERSIONS(ci::geometry::BoundaryGraph2D)

namespace ci::geometry
{

template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                       ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>>;
template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                             ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                             ci::heat_conduction_2d::Material>;
template class Graph2DBoundary<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                               ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                               ci::heat_conduction_2d::Material>;
template BoundaryGraph2D& BoundaryGraph2D::operator=(const AreasGraph2D&);

void addBoundaryGraphValueType()
{
    using Ptr = boost::shared_ptr<BoundaryGraph2D>;
    ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<Ptr>("ci_boundary_graph_ptr_t");
    ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<Ptr>("ci_boundary_graph_ptr_t");
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::addSerializationType<Ptr>("ci_boundary_graph_ptr_t");
}

using BoundaryCyclicGraph2D = BoundaryGraph2D::cyclic_graph_t;
template void BoundaryCyclicGraph2D::eraseCycles(BoundaryCyclicGraph2D::cycle_t**, BoundaryCyclicGraph2D::cycle_t**);
template void BoundaryCyclicGraph2D::eraseCycles(std::vector<BoundaryCyclicGraph2D::cycle_t*>::iterator,
                                                 std::vector<BoundaryCyclicGraph2D::cycle_t*>::iterator);
template void BoundaryCyclicGraph2D::eraseCycles(BoundaryCyclicGraph2D::cycle_list_t::iterator,
                                                 BoundaryCyclicGraph2D::cycle_list_t::iterator);
template void BoundaryCyclicGraph2D::eraseCycles(BoundaryCyclicGraph2D::cycle_set_t::iterator,
                                                 BoundaryCyclicGraph2D::cycle_set_t::iterator);

} // namespace ci::geometry

BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryGraph2D)

namespace
{
// Records written with the shared-pointer layout of Boost 1.32 name their
// count record "__shared_ptr_" followed by the export key.
using BoundaryGraphSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::BoundaryGraph2D*,
                                            boost::checked_deleter<ci::geometry::BoundaryGraph2D>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(BoundaryGraphSharedCount132, "__shared_ptr_boundary_graph_t")
