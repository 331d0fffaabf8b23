#pragma once

// The cyclic editor over the lines graph and the areas graph (the area
// editor of the Areas tab) and over the lines graph and the elements graph
// (the base of the section-element editor), with their edit records and node
// movers, instantiated once in Graph2DCyclicGUIManagerInst.cpp.

#include "ConstructionRenderingDataManagerInst.h"
#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DGUIManagerBaseInst.h"
#include "Graph2DInst.h"
#include "Graph2DOperationResultInst.h"
#include "SnapInst.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"

namespace ci::geometry
{

using AreasGUIManager = Graph2DCyclicGUIManager<LinesGraph2D, AreasGraph2D>;
using AreasCyclicOperationResult = Graph2DCyclicOperationResult<AreasGraph2D, AreasGUIManager>;
using AreasEditorOperationResult = Graph2DOperationResult<AreasGraph2D, AreasGUIManager>;
using AreasMoveNodesGUIManager = Graph2DMoveNodesGUIManager<AreasGraph2D, AreasGUIManager>;

using ElementsCyclicGUIManager = Graph2DCyclicGUIManager<LinesGraph2D, ElementsGraph2D>;
using ElementsCyclicOperationResult = Graph2DCyclicOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
using ElementsEditorOperationResult = Graph2DOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
using ElementsMoveNodesGUIManager = Graph2DMoveNodesGUIManager<ElementsGraph2D, ElementsCyclicGUIManager>;

extern template class Graph2DCyclicGUIManager<LinesGraph2D, AreasGraph2D>;
extern template class Graph2DCyclicOperationResult<AreasGraph2D, AreasGUIManager>;
extern template class Graph2DOperationResult<AreasGraph2D, AreasGUIManager>;
extern template class Graph2DMoveNodesGUIManager<AreasGraph2D, AreasGUIManager>;

extern template class Graph2DCyclicGUIManager<LinesGraph2D, ElementsGraph2D>;
extern template class Graph2DCyclicOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
extern template class Graph2DOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
extern template class Graph2DMoveNodesGUIManager<ElementsGraph2D, ElementsCyclicGUIManager>;

} // namespace ci::geometry
