/*
 * Compiles the THERM-XML import for the section's graphs; the Impl header supplies the member
 * bodies.
 */
#include "ThermImportInst.h"

#include "Graph2DBoundaryGUIManagerInst.h"

#include "geometry/graph2D/algorithm_validator/therm_import/ThermImportAlgorithmValidatorImpl.h"

namespace ci::geometry
{

template class ThermImportAlgorithmValidator<LinesGraph2D, ElementsGraph2D, AreasGraph2D, BoundaryGraph2D>;

} // namespace ci::geometry
