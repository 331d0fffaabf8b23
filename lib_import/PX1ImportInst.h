#pragma once

// The PX1 import step over the section's lines, elements, areas and boundary
// graphs.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidator.h"

namespace ci::geometry
{

using PX1ImportAlgorithmValidator2D =
    PX1ImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D, BoundaryGraph2D>;

extern template class PX1ImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D,
                                                  BoundaryGraph2D>;

} // namespace ci::geometry
