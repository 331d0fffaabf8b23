#pragma once

// The construction-line editor over the lines graph (its groups followed by
// the areas graph), with its edit record and node mover, instantiated once in
// Graph2DGUIManagerInst.cpp.

#include "ConstructionRenderingDataManagerInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DGUIManagerBaseInst.h"
#include "Graph2DInst.h"
#include "Graph2DOperationResultInst.h"
#include "SnapInst.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"

namespace ci::geometry
{

using LinesGUIManager = Graph2DGUIManager<LinesGraph2D, AreasGraph2D>;
using LinesOperationResult = Graph2DOperationResult<LinesGraph2D, LinesGUIManager>;
using LinesMoveNodesGUIManager = Graph2DMoveNodesGUIManager<LinesGraph2D, LinesGUIManager>;

extern template class Graph2DGUIManager<LinesGraph2D, AreasGraph2D>;
extern template class Graph2DOperationResult<LinesGraph2D, LinesGUIManager>;
extern template class Graph2DMoveNodesGUIManager<LinesGraph2D, LinesGUIManager>;

} // namespace ci::geometry
