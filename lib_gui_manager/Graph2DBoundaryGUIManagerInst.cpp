#include "Graph2DBoundaryGUIManagerInst.h"

#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBaseImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyImpl.h"

namespace ci::geometry
{

template class Graph2DBoundaryGUIManagerBase<double>;
template class Graph2DBoundaryMorphology<BoundaryGraph2D>;

} // namespace ci::geometry
