/*
 * Compiles the PX1 import for the section's graphs, so includers of the header need not.
 */
#include "PX1ImportInst.h"

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidatorImpl.h"

namespace ci::geometry
{

template class PX1ImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D, BoundaryGraph2D>;

} // namespace ci::geometry
