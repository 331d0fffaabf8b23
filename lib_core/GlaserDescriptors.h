#pragma once

// The descriptors of the output group that a section element's Glaser
// analysis publishes: one builder per Glaser type, each appending exactly one
// group descriptor to the element's output descriptors.

#include "parameter/ParameterMap.h"

#include <vector>

namespace ci::heat_conduction_2d
{

// "montly_13788": bind "13788_glaser_analysis".
void addMonthlyGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors);
// "drying_13788": bind "13788_drying_glaser_analysis".
void addDryingGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors);
// "simulation": bind "simulation_glaser_analysis".
void addGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors);

} // namespace ci::heat_conduction_2d
