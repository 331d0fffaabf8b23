#pragma once

// The 2D rendering-data manager over the boundary graph, instantiated once in
// SimulationRenderingDataManager.cpp and its two sibling sources.

#include "Graph2DBoundaryInst.h"
#include "SimulationRenderingDataManager.h"

namespace ci::heat_conduction_2d
{

using SimulationRenderingDataManager2D = SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>;

extern template class SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d
