#include "CyclicRenderingDataManagerInst.h"

#include "geometry/graph2D/gui_manager/CyclicRenderingDataManagerImpl.h"

namespace ci::geometry
{

template class CyclicRenderingDataManager<AreasGraph2D>;
template class CyclicRenderingDataManager<ElementsGraph2D>;
template class CyclicRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry
