#include "Graph2DCyclicGUIManagerInst.h"

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManagerFillImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManagerGroupsImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManagerInputImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManagerImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicOperationResultImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DMoveNodesGUIManagerImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultImpl.h"

namespace ci::geometry
{

template class Graph2DCyclicGUIManager<LinesGraph2D, AreasGraph2D>;
template class Graph2DCyclicOperationResult<AreasGraph2D, AreasGUIManager>;
template class Graph2DOperationResult<AreasGraph2D, AreasGUIManager>;
template class Graph2DMoveNodesGUIManager<AreasGraph2D, AreasGUIManager>;

template class Graph2DCyclicGUIManager<LinesGraph2D, ElementsGraph2D>;
template class Graph2DCyclicOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
template class Graph2DOperationResult<ElementsGraph2D, ElementsCyclicGUIManager>;
template class Graph2DMoveNodesGUIManager<ElementsGraph2D, ElementsCyclicGUIManager>;

} // namespace ci::geometry
