#pragma once

// The matrix transform of the areas and boundary graphs, instantiated once in
// Graph2DTransformInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/Graph2DTransform.h"

namespace ci::geometry
{

extern template void transform(AreasGraph2D&, const ci::math::matrix4x4<double>&);
extern template void transform(BoundaryGraph2D&, const ci::math::matrix4x4<double>&);

} // namespace ci::geometry
