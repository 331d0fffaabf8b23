#pragma once

// The base of the boundary editors over double, the boundary morphology and
// the boundary assignment editor over the boundary graph with its edit
// record, instantiated once in Graph2DBoundaryGUIManagerInst.cpp.

#include "BoundaryRenderingDataManagerInst.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DGUIManagerBaseInst.h"
#include "Graph2DOperationResultInst.h"

#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphology.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryOperationResult.h"

namespace ci::geometry
{

using BoundaryMorphology2D = Graph2DBoundaryMorphology<BoundaryGraph2D>;
using BoundaryGUIManager = Graph2DBoundaryGUIManager<BoundaryGraph2D>;
using BoundaryEditorOperationResult = Graph2DBoundaryOperationResult<BoundaryGraph2D, BoundaryGUIManager>;

extern template class Graph2DBoundaryGUIManagerBase<double>;
extern template class Graph2DBoundaryMorphology<BoundaryGraph2D>;
extern template class Graph2DBoundaryGUIManager<BoundaryGraph2D>;
extern template class Graph2DBoundaryOperationResult<BoundaryGraph2D, BoundaryGUIManager>;

} // namespace ci::geometry
