#pragma once

// The construction rendering data over the four graph documents (lines,
// areas, elements and boundary graphs), instantiated once in
// ConstructionRenderingDataManagerInst.cpp with the line-list conversions.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/Graph2DLinesPositions.h"

namespace ci::geometry
{

extern template class ConstructionRenderingDataManager<LinesGraph2D>;
extern template class ConstructionRenderingDataManager<AreasGraph2D>;
extern template class ConstructionRenderingDataManager<ElementsGraph2D>;
extern template class ConstructionRenderingDataManager<BoundaryGraph2D>;

} // namespace ci::geometry

namespace ci::rendering
{

extern template void
getGraph2DLinesPositions<ci::geometry::LinesGraph2D>(const ci::geometry::LinesGraph2D&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&, bool);
extern template void
getGraph2DLinesPositions<ci::geometry::LinesGraph2D>(const ci::geometry::LinesGraph2D&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&,
                                                     std::vector<ci::geometry::LinesGraph2D::vec2_t>&);

} // namespace ci::rendering
