#pragma once

// The boundary graph, instantiated once in Graph2DBoundaryInst.cpp.

#include "Graph2DCyclicInst.h"
#include "geometry/graph2D/Graph2DBoundary.h"
#include "heat_conduction_2d/BoundarySegment.h"

namespace ci::geometry
{

using BoundaryGraph2D = Graph2DBoundary<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                        ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                                        ci::heat_conduction_2d::Material>;

extern template class Graph2D<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                              ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>>;
extern template class Graph2DCyclic<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                                    ci::heat_conduction_2d::Material>;
extern template class Graph2DBoundary<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                      ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                                      ci::heat_conduction_2d::Material>;

// Registers boost::shared_ptr<BoundaryGraph2D> with the value serializer under
// "ci_boundary_graph_ptr_t" (parameter maps hold boundary graphs by pointer).
// Called once at start-up with the other value types, before any archive exists.
void addBoundaryGraphValueType();

// Assignment from the areas graph.
extern template Graph2DBoundary<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                                ci::heat_conduction_2d::Material>&
BoundaryGraph2D::operator=(const AreasGraph2D&);

} // namespace ci::geometry
