#include "ConstructionRenderingDataManagerInst.h"

#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManagerImpl.h"

namespace ci::geometry
{

template class ConstructionRenderingDataManager<LinesGraph2D>;
template class ConstructionRenderingDataManager<AreasGraph2D>;
template class ConstructionRenderingDataManager<ElementsGraph2D>;
template class ConstructionRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry

namespace ci::rendering
{

template void
getGraph2DLinesPositions<ci::geometry::LinesGraph2D>(const ci::geometry::LinesGraph2D&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&, bool);
template void
getGraph2DLinesPositions<ci::geometry::LinesGraph2D>(const ci::geometry::LinesGraph2D&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&);

} // namespace ci::rendering
