#include "Graph2DCyclicInst.h"

#include "geometry/graph2D/Graph2DCyclicImpl.h"
#include "geometry/graph2D/Graph2DCyclicSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>

#include "serialization/CheckedBinaryIArchive.h"

#include "Graph2DExportKeys.h"

#include <set>
#include <vector>

VELTRIN_GRAPH2D_CYCLIC_RECORD_VERSIONS(ci::geometry::AreasGraph2D)
VELTRIN_GRAPH2D_CYCLIC_RECORD_VERSIONS(ci::geometry::ElementsGraph2D)

namespace ci::geometry
{

template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                       ci::heat_conduction_2d::AreaSegment<double, ci::math::vec2<double>>>;
template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                       ci::heat_conduction_2d::ElementSegment<double, ci::math::vec2<double>>>;
template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                             ci::heat_conduction_2d::AreaSegment<double, ci::math::vec2<double>>,
                             ci::heat_conduction_2d::Material>;
template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                             ci::heat_conduction_2d::ElementSegment<double, ci::math::vec2<double>>,
                             ci::heat_conduction_2d::Element>;

// The range forms of eraseCycles that callers use.
#define VELTRIN_INSTANTIATE_ERASE_CYCLES(GRAPH)                                                                \
    template void GRAPH::eraseCycles(GRAPH::cycle_t**, GRAPH::cycle_t**);                                      \
    template void GRAPH::eraseCycles(std::vector<GRAPH::cycle_t*>::iterator, std::vector<GRAPH::cycle_t*>::iterator); \
    template void GRAPH::eraseCycles(GRAPH::cycle_list_t::iterator, GRAPH::cycle_list_t::iterator);            \
    template void GRAPH::eraseCycles(GRAPH::cycle_set_t::iterator, GRAPH::cycle_set_t::iterator);

VELTRIN_INSTANTIATE_ERASE_CYCLES(AreasGraph2D)
VELTRIN_INSTANTIATE_ERASE_CYCLES(ElementsGraph2D)

#undef VELTRIN_INSTANTIATE_ERASE_CYCLES

} // namespace ci::geometry

BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::AreasGraph2D)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::ElementsGraph2D)

namespace
{
// Records written with the shared-pointer layout of Boost 1.32 name their
// count record "__shared_ptr_" followed by the export key.
using AreasGraphSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::AreasGraph2D*,
                                            boost::checked_deleter<ci::geometry::AreasGraph2D>>;
using ElementsGraphSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::ElementsGraph2D*,
                                            boost::checked_deleter<ci::geometry::ElementsGraph2D>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(AreasGraphSharedCount132, "__shared_ptr_areas_graph_t")
BOOST_CLASS_EXPORT_GUID(ElementsGraphSharedCount132, "__shared_ptr_elements_graph_t")
