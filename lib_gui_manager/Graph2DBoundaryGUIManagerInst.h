#pragma once

// The base of the boundary editors over double and the boundary morphology
// over the boundary graph, instantiated once in
// Graph2DBoundaryGUIManagerInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "Graph2DGUIManagerBaseInst.h"

#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphology.h"

namespace ci::geometry
{

using BoundaryMorphology2D = Graph2DBoundaryMorphology<BoundaryGraph2D>;

extern template class Graph2DBoundaryGUIManagerBase<double>;
extern template class Graph2DBoundaryMorphology<BoundaryGraph2D>;

} // namespace ci::geometry
