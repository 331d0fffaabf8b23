#include "heat_conduction_2d/BoundaryDictionaryKeys.h"

namespace ci::heat_conduction_2d
{

const char* const boundariesDictionaryGroup = "boundaries";
const char* const algorithmParametersDictionaryGroup = "algorithm_parameters";
const char* const boundaryCouplingKey = "boundary_coupling";
const char* const boundaryGroupingKey = "boundary_grouping";
const char* const boundaryTimingKey = "boundary_timing";
const char* const boundaryIncreasedResistanceKey = "boundary_increased_resistance";

std::string boundaryDictionaryKey(int id)
{
    return "boundary" + std::to_string(id);
}

} // namespace ci::heat_conduction_2d
