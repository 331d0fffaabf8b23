/*
 * Compiles the merge, planar clean-up and section overlay templates for BoundaryGraph2D here,
 * where the Impl headers supply their bodies; units that see the matching extern declarations link
 * to this copy instead of building their own.
 */
#include "BoundaryGraphMergeInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidatorImpl.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidatorImpl.h"
#include "geometry/graph_extrusion/algorithm_validator/MergePslgImpl.h"

namespace ci::geometry
{

template class Graph2DMergeAlgorithmValidator<BoundaryGraph2D, BoundaryGraph2D, BoundaryGraph2D>;
template class PSLGAlgorithmValidator<BoundaryGraph2D, BoundaryGraph2D>;
template bool mergePslg(const boost::shared_ptr<BoundaryGraph2D>&, const boost::shared_ptr<BoundaryGraph2D>&,
                        boost::shared_ptr<BoundaryGraph2D>&, double, double, bool);

} // namespace ci::geometry
