#pragma once

// The descriptors of the simulation settings tabs, built with the labels of
// the language in force.

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <string>

namespace ci::heat_conduction_2d::simulation_settings
{

// The four quality levels, "low" to "very_high".
ChoiceList precisionChoices();

// The Basic variant of "simulation_settings", with `defaultQuality` as the
// default of "quality".
ParameterMap basicTab(const std::string& defaultQuality);
// The Advanced variant of "simulation_settings".
ParameterMap advancedTab();
// "flows": options of the steady results.
ParameterMap steadyTab();
// "transient": options of a dynamic simulation and its results.
ParameterMap dynamicTab();
// The 3D meshing options appended to the Advanced tab by the 3D layout.
DescriptorList advanced3DOptions();

} // namespace ci::heat_conduction_2d::simulation_settings
