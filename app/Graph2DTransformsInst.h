/*
 * Declares the graph functions that transformGraph calls for elements and areas, and keeps
 * including sources from compiling their own copies.
 */
#pragma once

// The whole-graph moves of the section transform, instantiated once in
// Graph2DTransformsInst.cpp for the elements and the areas graph.

#include "Graph2DCyclicInst.h"
#include "geometry/graph2D/Graph2DTransform.h"

namespace ci::geometry
{

// An extern template suppresses implicit instantiation, so each declaration from here on needs its
// explicit counterpart in the .cpp file. A further graph type or a changed signature has to be
// entered in both places.
extern template void traslate<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&);
extern template void rotate<ElementsGraph2D>(ElementsGraph2D&, double, const ci::math::vec2<double>&);
extern template void scale<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&,
                                            const ci::math::vec2<double>&);
extern template void mirror<ElementsGraph2D>(ElementsGraph2D&, const ci::math::vec2<double>&);
extern template void traslate<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&);
extern template void rotate<AreasGraph2D>(AreasGraph2D&, double, const ci::math::vec2<double>&);
extern template void scale<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&,
                                         const ci::math::vec2<double>&);
extern template void mirror<AreasGraph2D>(AreasGraph2D&, const ci::math::vec2<double>&);

} // namespace ci::geometry
