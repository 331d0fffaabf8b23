#pragma once

// The Glaser result map of a section element: the verdict, the record, the
// summary of the interfaces between layers and either the four month-by-point
// tables of the monthly method or the chart of the drying method, as the
// panels and reports show them through the Glaser descriptors.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{

// `materials` are the profile entries of the cut; `dryingLayer` the drying
// index of the cut (-1 for the monthly method); `monthly` selects the monthly
// method ("montly_13788"), else the drying one. A record marked
// "invalid_input" gives the map without rows, tables or curve.
ParameterMap getGlaserResultMap(const boost::shared_ptr<SectionElementResultsInputGlaser13788>& record,
                                const std::vector<Material>& materials, int dryingLayer, bool monthly);

} // namespace ci::heat_conduction_2d
