#pragma once

// Periodic (EN ISO 13786) results come back from the simulation scripts as
// plain dictionaries; the simulator node turns each into a DynamicLagResults
// object, the form that the results dialog, the reports and the project
// file know.

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

namespace ci::heat_conduction_2d
{

// Builds the results from a script's map: always four sub-results (Z11, Z12,
// Z21, Z22, keys prefixed "z_11_" ... "z_22_"). Values of any numeric type are
// taken as doubles; a key that is missing or holds no number leaves its field
// at the default. The four sample lists of a prefix are copied only when all
// four are present, each without the elements that are not numbers. Never
// throws for any content of the map.
boost::shared_ptr<DynamicLagResults> makeDynamicLagResults(const ParameterMap& map);

} // namespace ci::heat_conduction_2d
