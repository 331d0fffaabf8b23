#pragma once

// The closure search over the boundary graph, instantiated once in
// PathClosureSearchInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm/PathClosureSearch.h"

namespace ci::geometry
{

using BoundaryPathClosure = PathClosure<BoundaryGraph2D::node_t>;
using BoundaryPath = std::vector<BoundaryGraph2D::arch_t*>;

extern template void getPathClosures<BoundaryGraph2D>(const BoundaryGraph2D&, const BoundaryPath&, bool,
                                                      std::list<BoundaryPathClosure>&, double,
                                                      CyclicHolesISOAlgorithm, double, int);
extern template void removeInvalidClosures(std::list<BoundaryPathClosure>&, const BoundaryPath&,
                                           CyclicHolesISOAlgorithm, double, double);
extern template void removeUnnecessaryClosures(std::list<BoundaryPathClosure>&, const BoundaryPath&, double);

} // namespace ci::geometry
