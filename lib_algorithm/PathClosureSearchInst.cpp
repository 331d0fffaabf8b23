#include "PathClosureSearchInst.h"

namespace ci::geometry
{

template void getPathClosures<BoundaryGraph2D>(const BoundaryGraph2D&, const BoundaryPath&, bool,
                                               std::list<BoundaryPathClosure>&, double, CyclicHolesISOAlgorithm,
                                               double, int);
template void removeInvalidClosures(std::list<BoundaryPathClosure>&, const BoundaryPath&, CyclicHolesISOAlgorithm,
                                    double, double);
template void removeUnnecessaryClosures(std::list<BoundaryPathClosure>&, const BoundaryPath&, double);

} // namespace ci::geometry
