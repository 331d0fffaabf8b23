/*
 * Holds the one compiled copy of the move, turn, scale and mirror functions for the elements and
 * areas graphs. Each line here answers an extern declaration in the header with the same
 * signature; if one were missing, transformGraph would fail to link.
 */
#include "Graph2DTransformsInst.h"

namespace ci::geometry
{

template void traslate<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&);
template void rotate<ElementsGraph2D>(ElementsGraph2D&, double, const ci::math::vec2<double>&);
template void scale<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&,
                                     const ci::math::vec2<double>&);
template void mirror<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&);
template void traslate<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&);
template void rotate<AreasGraph2D>(AreasGraph2D&, double, const ci::math::vec2<double>&);
template void scale<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&,
                                  const ci::math::vec2<double>&);
template void mirror<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&);

} // namespace ci::geometry
