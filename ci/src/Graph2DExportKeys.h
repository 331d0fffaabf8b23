#pragma once

// Export keys of the graph documents. Every translation unit that archives
// one of these graphs must see its key (include this header), so that all of
// them agree on how the type is registered.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include <boost/serialization/export.hpp>

BOOST_CLASS_EXPORT_KEY2(ci::geometry::LinesGraph2D, "lines_graph_t")
BOOST_CLASS_EXPORT_KEY2(ci::geometry::AreasGraph2D, "areas_graph_t")
BOOST_CLASS_EXPORT_KEY2(ci::geometry::ElementsGraph2D, "elements_graph_t")
BOOST_CLASS_EXPORT_KEY2(ci::geometry::BoundaryGraph2D, "boundary_graph_t")
