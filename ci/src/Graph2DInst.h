#pragma once

// The lines graph (construction lines): the planar graph store over plain
// segments, instantiated once in Graph2DInst.cpp.

#include "geometry/graph2D/Graph2D.h"
#include "geometry/graph2D/Segment2D.h"
#include "heat_conduction_2d/BaseVertex.h"
#include "math/vec2.h"

namespace ci::geometry
{

using LinesGraph2D = Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                             Segment2D<double, ci::math::vec2<double>>>;

extern template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                              Segment2D<double, ci::math::vec2<double>>>;

} // namespace ci::geometry
