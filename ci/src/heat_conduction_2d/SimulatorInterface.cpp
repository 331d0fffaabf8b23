#include "heat_conduction_2d/SimulatorInterface.h"

namespace ci::heat_conduction_2d
{

const iid_t iid_simulator("{26F662A5-CC9D-4596-92AB-7306DBDD20D4}");

} // namespace ci::heat_conduction_2d
