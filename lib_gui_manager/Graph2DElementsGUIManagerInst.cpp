#include "Graph2DElementsGUIManagerInst.h"

#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManagerImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManagerInputImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsOperationResultImpl.h"

namespace ci::geometry
{

template class Graph2DElementsGUIManager<LinesGraph2D, ElementsGraph2D>;
template class Graph2DCyclicOperationResult<ElementsGraph2D, ElementsGUIManager>;
template class Graph2DElementsOperationResult<ElementsGraph2D, ElementsGUIManager>;

} // namespace ci::geometry
