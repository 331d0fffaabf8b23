#pragma once

// The 2D cache item over the boundary graph, instantiated once in SimulationCacheItem.cpp.

#include "Graph2DBoundaryInst.h"
#include "SimulationCacheItem.h"

namespace ci::heat_conduction_2d
{

using SimulationCacheItem2D = SimulationCacheItem<ci::geometry::BoundaryGraph2D>;

extern template class SimulationCacheItem<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d
