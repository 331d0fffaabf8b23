/*
 * Emits the matrix transform for the areas and boundary graphs, which modifies the passed graph in
 * place.
 */
#include "Graph2DTransformInst.h"

namespace ci::geometry
{

template void transform(AreasGraph2D&, const ci::math::matrix4x4<double>&);
template void transform(BoundaryGraph2D&, const ci::math::matrix4x4<double>&);

} // namespace ci::geometry
