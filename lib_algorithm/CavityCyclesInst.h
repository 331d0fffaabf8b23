/*
 * Gives short names to the boundary graph's arch map, cycle list and material, and declares the
 * function templates that work on them as extern. Code that includes it can call them without
 * compiling their bodies again.
 */
#pragma once

// The boundary-path services and the cavity regions over the boundary graph,
// instantiated once in CavityCyclesInst.cpp.

#include "PathClosureSearchInst.h"
#include "geometry/graph2D/algorithm/CavityCycles.h"
#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/TransferBoundary.h"

namespace ci::geometry
{

using BoundaryClosureArchMap = ClosureArchMap<BoundaryGraph2D>;
using BoundaryCycleVector = std::vector<BoundaryGraph2D::cycle_t*>;
using BoundaryMaterial = ci::heat_conduction_2d::Material;

// A new function needs a line here and a matching one in the source file.
extern template void getBoundaryPaths<BoundaryGraph2D>(const BoundaryGraph2D&, BoundaryPathList<BoundaryGraph2D>&);
extern template void preserveBoundary<BoundaryGraph2D>(const BoundaryGraph2D&, BoundaryGraph2D&, double, bool);
extern template void generateArchesClosureMap<BoundaryGraph2D>(std::list<BoundaryPathClosure>&, const BoundaryPath&,
                                                               BoundaryClosureArchMap&);
extern template void cutClosureArches<BoundaryGraph2D>(BoundaryGraph2D&, const BoundaryPath&, BoundaryClosureArchMap&);
// Takes the closures as a modifiable list and a vector of materials, whereas
// generateInternalCycles reads the closures only and takes a single material; both receive the
// cycle vector by modifiable reference.
extern template void generateClosureCycles<BoundaryGraph2D>(BoundaryGraph2D&, std::list<BoundaryPathClosure>&,
                                                            BoundaryCycleVector&, const std::vector<BoundaryMaterial>&);
extern template void generateInternalCycles<BoundaryGraph2D>(BoundaryGraph2D&, const BoundaryPath&,
                                                             const std::list<BoundaryPathClosure>&,
                                                             BoundaryCycleVector&, const BoundaryMaterial&);

} // namespace ci::geometry
