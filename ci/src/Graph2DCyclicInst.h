#pragma once

// The areas graph (regions filled with materials) and the elements graph
// (closed paths of special elements), instantiated once in Graph2DCyclicInst.cpp.

#include "geometry/graph2D/Graph2DCyclic.h"
#include "heat_conduction_2d/AreaSegment.h"
#include "heat_conduction_2d/BaseVertex.h"
#include "heat_conduction_2d/Element.h"
#include "heat_conduction_2d/ElementSegment.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"

namespace ci::geometry
{

using AreasGraph2D = Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                   ci::heat_conduction_2d::AreaSegment<double, ci::math::vec2<double>>,
                                   ci::heat_conduction_2d::Material>;
using ElementsGraph2D = Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                      ci::heat_conduction_2d::ElementSegment<double, ci::math::vec2<double>>,
                                      ci::heat_conduction_2d::Element>;

extern template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                              ci::heat_conduction_2d::AreaSegment<double, ci::math::vec2<double>>>;
extern template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                              ci::heat_conduction_2d::ElementSegment<double, ci::math::vec2<double>>>;
extern template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::AreaSegment<double, ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::Material>;
extern template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::ElementSegment<double, ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::Element>;

} // namespace ci::geometry
