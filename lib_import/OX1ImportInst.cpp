/*
 * Compiles the OX1 import for the section's graphs, together with the templates that read a
 * first-generation project.
 */
#include "OX1ImportInst.h"

#include "FirstGenerationInst.h"
#include "geometry/graph2D/algorithm_validator/ox1_import_def/OX1ImportAlgorithmValidatorImpl.h"

namespace ci::geometry
{

template class OX1ImportAlgorithmValidator<LinesGraph2D, AreasGraph2D, BoundaryGraph2D>;
template int importOX1(std::FILE*, OX1ImportAlgorithmValidator2D&);
// Instantiating the class does not instantiate its member templates, so the two generators are
// named with their project type.
template bool
OX1ImportAlgorithmValidator2D::generateLines(const ci::heat_conduction_2d::first_generation::ProjectDataD&);
template void
OX1ImportAlgorithmValidator2D::generateAreas(const ci::heat_conduction_2d::first_generation::ProjectDataD&);

} // namespace ci::geometry
