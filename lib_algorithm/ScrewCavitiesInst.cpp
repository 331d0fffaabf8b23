#include "ScrewCavitiesInst.h"

namespace ci::geometry
{

template void adaptCavitiesToScrews<BoundaryGraph2D>(BoundaryGraph2D&, double, const BoundaryMaterial&, double,
                                                     const BoundaryMaterial&, double, const BoundaryCycleSet&,
                                                     CyclicHolesISOAlgorithm, std::list<PathClosureSimple>&);

} // namespace ci::geometry
