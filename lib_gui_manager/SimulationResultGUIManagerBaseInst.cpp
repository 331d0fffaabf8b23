// The results editor base over double.

#include "SimulationResultCacheImpl.h"
#include "SimulationResultGUIManagerBaseImpl.h"
#include "SimulationResultSampleTextImpl.h"
#include "SimulationResultSettingsImpl.h"

namespace ci::heat_conduction_2d
{

template class SimulationResultGUIManagerBase<double>;

} // namespace ci::heat_conduction_2d
