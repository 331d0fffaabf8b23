#include "Graph2DBoundaryGUIManagerInst.h"

#include "SnapInst.h"

#include "geometry/graph2D/algorithm/CoplanarBoundaryArches.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBaseImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyImpl.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryOperationResultImpl.h"

namespace ci::geometry
{

template class Graph2DBoundaryGUIManagerBase<double>;
template class Graph2DBoundaryMorphology<BoundaryGraph2D>;
template class Graph2DBoundaryGUIManager<BoundaryGraph2D>;
template class Graph2DBoundaryOperationResult<BoundaryGraph2D, BoundaryGUIManager>;

template void getCoplanarConnectedArches<BoundaryGraph2D>(const BoundaryGraph2D&, BoundaryGraph2D::arch_t*,
                                                          BoundaryGraph2D::arch_list_t&);

} // namespace ci::geometry
