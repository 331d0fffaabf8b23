#pragma once

// Cavities at screws over the boundary graph, instantiated once in
// ScrewCavitiesInst.cpp.

#include "CavityCyclesInst.h"
#include "geometry/graph2D/algorithm/ScrewCavities.h"

namespace ci::geometry
{

using BoundaryCycleSet = CycleSet<BoundaryGraph2D>;

extern template void adaptCavitiesToScrews<BoundaryGraph2D>(BoundaryGraph2D&, double, const BoundaryMaterial&, double,
                                                            const BoundaryMaterial&, double, const BoundaryCycleSet&,
                                                            CyclicHolesISOAlgorithm, std::list<PathClosureSimple>&);

} // namespace ci::geometry
