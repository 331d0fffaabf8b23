#pragma once

// The region and edge rendering data over the areas, elements and boundary
// graphs, instantiated once in CyclicRenderingDataManagerInst.cpp.

#include "ConstructionRenderingDataManagerInst.h"
#include "geometry/graph2D/gui_manager/CyclicRenderingDataManager.h"

namespace ci::geometry
{

extern template class CyclicRenderingDataManager<AreasGraph2D>;
extern template class CyclicRenderingDataManager<ElementsGraph2D>;
extern template class CyclicRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry
