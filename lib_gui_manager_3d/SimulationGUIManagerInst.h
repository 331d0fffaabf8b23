#pragma once

// The 3D results editor, its cache item and its rendering-data manager over double, instantiated
// once in their own sources.

#include "SimulationCacheItem3D.h"
#include "SimulationRenderingDataManager3D.h"
#include "SimulationResultGUIManager3D.h"

namespace ci::heat_conduction_3d
{

using SimulationRenderingDataManager3D = SimulationRenderingDataManager<double>;
using SimulationCacheItem3D = SimulationCacheItem<double>;
using SimulationResultGUIManager3D = SimulationResultGUIManager<double>;

} // namespace ci::heat_conduction_3d
