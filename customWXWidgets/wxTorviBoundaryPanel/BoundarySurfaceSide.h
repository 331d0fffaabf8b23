#pragma once

// Which side of the section a boundary condition faces, for the surface
// resistance dialogs that the property editor opens on a condition without a
// calculation of its own: they open on the environment of that side.

#include "wxTorviISOSurfaceResistance/SurfaceSide.h"

#include "parameter/ParameterMap.h"

#include <vector>

namespace TorviKastelworksWidgets::boundary_dialogs
{

// The side of condition `id` among the section's `boundaries` (each with its
// "id", "type" and "flows" variant) under the section's `coupling`, decided as
// the section's U and psi values are:
// 1. its place in the main couple that the coupling names;
// 2. else its place in the other couples: internal in some and external in
//    none, or the other way round;
// 3. else its temperature among the conditions that are not adiabatic (their
//    "flows" air temperature, or temperature for a fixed-temperature
//    condition): inside among the hottest and outside among the coldest, as
//    the results pair two environments that no couple names.
// Unknown when none of these tells: it is in couples on both sides, its
// temperature lies between others or all are alike, or it is not listed.
SurfaceSide surfaceSide(int id, const ci::ParameterMap& coupling,
                        const std::vector<ci::ParameterMap>& boundaries);

} // namespace TorviKastelworksWidgets::boundary_dialogs
