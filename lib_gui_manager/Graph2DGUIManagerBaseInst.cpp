#include "Graph2DGUIManagerBaseInst.h"

#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBaseImpl.h"

namespace ci::geometry
{

template class Graph2DGUIManagerBase<double>;

} // namespace ci::geometry
