#include "Graph2DInst.h"

#include "geometry/graph2D/Graph2DImpl.h"
#include "geometry/graph2D/Graph2DSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

#include "serialization/CheckedBinaryIArchive.h"

#include "Graph2DExportKeys.h"

VELTRIN_GRAPH2D_RECORD_VERSIONS(ci::geometry::LinesGraph2D)

namespace ci::geometry
{

template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                       Segment2D<double, ci::math::vec2<double>>>;

} // namespace ci::geometry

BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::LinesGraph2D)

namespace
{
// Records written with the shared-pointer layout of Boost 1.32 name their
// count record "__shared_ptr_" followed by the export key.
using LinesGraphSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::LinesGraph2D*,
                                            boost::checked_deleter<ci::geometry::LinesGraph2D>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(LinesGraphSharedCount132, "__shared_ptr_lines_graph_t")
