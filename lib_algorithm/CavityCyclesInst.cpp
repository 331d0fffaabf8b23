/*
 * Holds the compiled copies of the boundary-path and cavity-cycle function templates for
 * BoundaryGraph2D, which code including the paired header links to.
 */
#include "CavityCyclesInst.h"

namespace ci::geometry
{

// Each instantiation here answers an extern declaration in the header with the same signature;
// dropping one here alone leaves its callers with an unresolved symbol at link time.
template void getBoundaryPaths<BoundaryGraph2D>(const BoundaryGraph2D&, BoundaryPathList<BoundaryGraph2D>&);
template void preserveBoundary<BoundaryGraph2D>(const BoundaryGraph2D&, BoundaryGraph2D&, double, bool);
template void generateArchesClosureMap<BoundaryGraph2D>(std::list<BoundaryPathClosure>&, const BoundaryPath&,
                                                        BoundaryClosureArchMap&);
template void cutClosureArches<BoundaryGraph2D>(BoundaryGraph2D&, const BoundaryPath&, BoundaryClosureArchMap&);
template void generateClosureCycles<BoundaryGraph2D>(BoundaryGraph2D&, std::list<BoundaryPathClosure>&,
                                                     BoundaryCycleVector&, const std::vector<BoundaryMaterial>&);
template void generateInternalCycles<BoundaryGraph2D>(BoundaryGraph2D&, const BoundaryPath&,
                                                      const std::list<BoundaryPathClosure>&, BoundaryCycleVector&,
                                                      const BoundaryMaterial&);

} // namespace ci::geometry
