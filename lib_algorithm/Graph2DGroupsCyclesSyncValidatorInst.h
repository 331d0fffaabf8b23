#pragma once

// The groups and cycles sync node over the lines graph and the areas graph
// (the pipeline's node), and over the lines graph and the elements graph
// (known only to archives), instantiated once in
// Graph2DGroupsCyclesSyncValidatorInst.cpp.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using AreasGroupsCyclesSyncValidator = Graph2DGroupsCyclesSyncValidator<LinesGraph2D, AreasGraph2D>;
using ElementsGroupsCyclesSyncValidator = Graph2DGroupsCyclesSyncValidator<LinesGraph2D, ElementsGraph2D>;
using AreasGroupCycleBind = GroupCycleBind<LinesGraph2D, AreasGraph2D>;
using ElementsGroupCycleBind = GroupCycleBind<LinesGraph2D, ElementsGraph2D>;

extern template class Graph2DGroupsCyclesSyncValidator<LinesGraph2D, AreasGraph2D>;
extern template class Graph2DGroupsCyclesSyncValidator<LinesGraph2D, ElementsGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::AreasGroupsCyclesSyncValidator, 1)
BOOST_CLASS_VERSION(ci::geometry::ElementsGroupsCyclesSyncValidator, 1)
BOOST_CLASS_VERSION(ci::geometry::AreasGroupCycleBind, 3)
BOOST_CLASS_VERSION(ci::geometry::ElementsGroupCycleBind, 3)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::AreasGroupsCyclesSyncValidator, "graph2D_cyclic_groups_cycles_sync_validator_t")
BOOST_CLASS_EXPORT_KEY2(ci::geometry::ElementsGroupsCyclesSyncValidator,
                        "graph2D_elements_groups_cycles_sync_validator_t")
