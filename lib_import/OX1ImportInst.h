#pragma once

// The OX1 import step over the section's lines, areas and boundary graphs.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "geometry/graph2D/algorithm_validator/ox1_import_def/OX1ImportAlgorithmValidator.h"

namespace ci::geometry
{

using OX1ImportAlgorithmValidator2D =
    OX1ImportAlgorithmValidator<LinesGraph2D, AreasGraph2D, BoundaryGraph2D>;

extern template class OX1ImportAlgorithmValidator<LinesGraph2D, AreasGraph2D, BoundaryGraph2D>;
extern template int importOX1(std::FILE*, OX1ImportAlgorithmValidator2D&);

} // namespace ci::geometry
