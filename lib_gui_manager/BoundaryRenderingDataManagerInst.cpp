/*
 * Generates the member code of the boundary template.
 */
#include "BoundaryRenderingDataManagerInst.h"

#include "geometry/graph2D/gui_manager/BoundaryRenderingDataManagerImpl.h"

namespace ci::geometry
{

// Users of the header's extern declaration link against this.
template class BoundaryRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry
