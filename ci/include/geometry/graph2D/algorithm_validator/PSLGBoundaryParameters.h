#pragma once

// The parameter table of boundary detection: the cavity-detection standard as
// a group of alternatives sharing the bind "cavity_detection", each with its
// own sub-parameters, and the switch "anisotropic_gas".
//
// The table exists once per process. It is built on first use (thread-safe)
// and edited in place by the start-up layouts, which run on the GUI thread
// before any task reads it; afterwards it is read-only.

#include "parameter/ParameterMap.h"

namespace ci::geometry
{

struct PSLGBoundaryParameters
{
    static DescriptorList& getParameterDescriptors();

    static ParameterMap getUnventilatedCavityMaterialColorDescriptor();
    static ParameterMap getSlightlyVentilatedCavityMaterialColorDescriptor();
    static ParameterMap getCavityMaterialThicknessDescriptor();
    static ParameterMap getUse2012RsbSlightlyDescriptor();
    static ParameterMap getCavityHeatTransmissionTypeDescriptor();

    // Start-up layouts; applyStartupLayouts runs the three in their order once.
    static void iso15099Features(bool enable);
    static void version3DLayout();
    static void ostrelRev2017Layout();
    static void applyStartupLayouts();
    static bool ostrelRev2017LayoutApplied();
};

} // namespace ci::geometry
