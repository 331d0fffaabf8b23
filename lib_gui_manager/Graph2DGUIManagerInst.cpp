#include "Graph2DGUIManagerInst.h"

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerImpl.h"

namespace ci::geometry
{

template class Graph2DGUIManager<LinesGraph2D, AreasGraph2D>;
template class Graph2DOperationResult<LinesGraph2D, LinesGUIManager>;
template class Graph2DMoveNodesGUIManager<LinesGraph2D, LinesGUIManager>;

} // namespace ci::geometry
