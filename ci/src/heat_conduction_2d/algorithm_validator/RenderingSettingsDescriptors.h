#pragma once

// The descriptor table of the rendering settings: six tabbed groups (general,
// areas, temperature, flow, isotherms with its sequence and custom isotherms,
// condensation and mould), with names and choice texts translated in the
// language active at the call.

#include "parameter/Descriptors.h"

namespace ci::heat_conduction_2d::rendering_settings
{

DescriptorList buildDescriptors();

// The "labels_font" choice: twelve fonts, "regular" by default.
ParameterMap labelsFontDescriptor();

} // namespace ci::heat_conduction_2d::rendering_settings
