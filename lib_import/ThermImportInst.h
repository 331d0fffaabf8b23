#pragma once

// The THERM-XML import step over the section's lines, elements, areas and
// boundary graphs.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "geometry/graph2D/algorithm_validator/therm_import/ThermImportAlgorithmValidator.h"

namespace ci::geometry
{

using ThermImportAlgorithmValidator2D =
    ThermImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D, BoundaryGraph2D>;

extern template class ThermImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D,
                                                    BoundaryGraph2D>;

} // namespace ci::geometry
