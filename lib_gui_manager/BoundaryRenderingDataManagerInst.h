#pragma once

// The drawing data of the Boundary tab over the boundary graph, instantiated
// once in BoundaryRenderingDataManagerInst.cpp.

#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/gui_manager/BoundaryRenderingDataManager.h"

namespace ci::geometry
{

using BoundaryRenderingData2D = BoundaryRenderingDataManager<BoundaryGraph2D>;

extern template class BoundaryRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry
