#pragma once

// Picking and snapping over the lines, areas, elements and boundary graphs,
// and the connected-arch walk of the cyclic editors, instantiated once in
// SnapInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm/Closest.h"
#include "geometry/graph2D/algorithm/ConnectedArches.h"
#include "geometry/graph2D/gui_manager/Snap.h"

#include <vector>

// The same five functions for one graph type; `EXTERN` is `extern` in this
// header and empty in SnapInst.cpp.
#define VELTRIN_SNAP_INSTANCES(EXTERN, G)                                                                    \
    EXTERN template bool getClosestNode<G>(const G&, const G::vec2_t&, G::node_t**, G::value_type);          \
    EXTERN template void getClosestArches<G>(const G&, const G::vec2_t&, std::vector<G::arch_t*>&, int,      \
                                             G::value_type);                                                 \
    EXTERN template bool snap<G>(const G&, const G::vec2_t&, const G::vec2_t&, const G::vec2_t&,             \
                                 const G::vec2_t&, G::value_type, G::vec2_t&, G::value_type, G::value_type,  \
                                 bool, bool, bool, bool, bool, bool, bool*, G::vec2_t*);                     \
    EXTERN template void getConnectedArches<G>(const ConnectedArchPredicate<G>&, G::arch_t*,                 \
                                               std::vector<G::arch_t*>&);

namespace ci::geometry
{

VELTRIN_SNAP_INSTANCES(extern, LinesGraph2D)
VELTRIN_SNAP_INSTANCES(extern, AreasGraph2D)
VELTRIN_SNAP_INSTANCES(extern, ElementsGraph2D)
VELTRIN_SNAP_INSTANCES(extern, BoundaryGraph2D)

} // namespace ci::geometry
