#pragma once

// The section-element editor over the lines graph and the elements graph,
// with its edit record and the cyclic record it builds on, instantiated once
// in Graph2DElementsGUIManagerInst.cpp.

#include "Graph2DCyclicGUIManagerInst.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManager.h"

namespace ci::geometry
{

using ElementsGUIManager = Graph2DElementsGUIManager<LinesGraph2D, ElementsGraph2D>;
using ElementsSectionCyclicOperationResult =
    Graph2DCyclicOperationResult<ElementsGraph2D, ElementsGUIManager>;
using ElementsOperationResult = Graph2DElementsOperationResult<ElementsGraph2D, ElementsGUIManager>;

extern template class Graph2DElementsGUIManager<LinesGraph2D, ElementsGraph2D>;
extern template class Graph2DCyclicOperationResult<ElementsGraph2D, ElementsGUIManager>;
extern template class Graph2DElementsOperationResult<ElementsGraph2D, ElementsGUIManager>;

} // namespace ci::geometry
