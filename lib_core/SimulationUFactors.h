#pragma once

// U factors of the user's U-factor surfaces after a 2D run: the heat flow through the mesh segments
// on each surface's arches, divided by the temperature difference of the run's two environment-air
// temperatures (the coupling coefficient L2D) and by the surface's reference length (U). Surfaces
// of one group also get a combined U.
//
// The surfaces are the parameter maps of the global parameter "u_factors" / "u_factors" (every key
// but "__descriptor_name__", in the order of their numbers). An arch belongs to the surface whose id
// its boundary condition's "u_factor_surface" names, else its segment material's; a surface's id is
// its stored "id", or its key's number less one when it has none (Boundary::getUFactorSurfaces).

#include "Graph2DBoundaryInst.h"
#include "parameter/ParameterMap.h"

#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class G> class SimulationData;
template <class G> class SimulationAnalysis;

// The surface entries of the global parameters in the order of their numbers, each with its "id"
// set. Entries that are no parameter maps are not surfaces.
std::vector<ParameterMap> readUFactorSurfaces(const ParameterMap& globalParameters);

// The position in `surfaces` of the surface that arch `arch` of the graph belongs to; -1 for none.
int getUFactorSurface(const ci::geometry::BoundaryGraph2D& graph, int arch, const BoundarySolver& solver,
                      const std::vector<ParameterMap>& surfaces);

// Writes "u_factors" into `output` (replacing it) and appends the "U-factors" popup to `descriptors`,
// unless the run has not exactly two distinct temperatures among its used environment-air
// boundaries: then nothing is written at all. The boundary solver is the mesh's.
void computeUFactors(const ci::geometry::BoundaryGraph2D& graph,
                     const SimulationData<ci::geometry::BoundaryGraph2D>& mesh,
                     const SimulationAnalysis<ci::geometry::BoundaryGraph2D>& analysis,
                     const ParameterMap& globalParameters, ParameterMap& output, DescriptorList& descriptors);

} // namespace ci::heat_conduction_2d
