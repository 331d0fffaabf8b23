#pragma once

// The wall-floor junction of the triangulation benchmark drawn into a section's validator graph as
// the editors do: lines, filled regions and boundary conditions.

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include <boost/shared_ptr.hpp>

namespace bench_common
{

// Draws the junction into section 0 of `graph`: its regions filled with plaster, hollow masonry,
// insulation, render, concrete, impact insulation, a membrane and screed, its air cells as
// unventilated EN ISO 6946 cavities; an internal (20 °C, Rsi 0.13) and an external (0 °C, Rse 0.04)
// environment and adiabatic cuts. False when a step of the editors fails.
bool drawWallFloorJunction(const ci::heat_conduction_2d::ValidatorGraph<double>& graph);

// The junction's boundary graph as the section's increased-resistance step leaves it, copied so
// that it outlives the section's pipeline. Ends the program when a step fails.
boost::shared_ptr<ci::geometry::BoundaryGraph2D> junctionBoundaryGraph();

} // namespace bench_common
