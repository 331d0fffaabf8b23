#pragma once

// The merge and planar clean-up steps over the boundary graph, and the overlay
// of two section graphs built on them, instantiated once in
// BoundaryGraphMergeInst.cpp. The steps live only inside the overlay's private
// chain and are never stored, so they have no export key.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/MergePslg.h"

namespace ci::geometry
{

extern template class Graph2DMergeAlgorithmValidator<BoundaryGraph2D, BoundaryGraph2D, BoundaryGraph2D>;
extern template class PSLGAlgorithmValidator<BoundaryGraph2D, BoundaryGraph2D>;
extern template bool mergePslg(const boost::shared_ptr<BoundaryGraph2D>&,
                               const boost::shared_ptr<BoundaryGraph2D>&, boost::shared_ptr<BoundaryGraph2D>&,
                               double, double, bool);

} // namespace ci::geometry
