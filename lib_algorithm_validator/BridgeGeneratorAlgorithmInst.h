#pragma once

// The thermal-bridge installation step over the section's lines, elements,
// areas and boundary graphs.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "bridge_generator_validator_def.h"

namespace Veltrin
{

using BridgeGeneratorAlgorithmValidator2D =
    BridgeGeneratorAlgorithmValidator<ci::geometry::LinesGraph2D, ci::geometry::ElementsGraph2D,
                                      ci::geometry::AreasGraph2D, ci::geometry::BoundaryGraph2D>;

extern template class BridgeGeneratorAlgorithmValidator<
    ci::geometry::LinesGraph2D, ci::geometry::ElementsGraph2D, ci::geometry::AreasGraph2D,
    ci::geometry::BoundaryGraph2D>;

} // namespace Veltrin
