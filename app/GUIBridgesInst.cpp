/*
 * Emits the member code of the three editing-tab bridges for the program's graph types. The
 * `_def.h` headers included here supply the template bodies, and units that see the extern
 * declarations link to these instances.
 */
#include "GUIBridgesInst.h"

#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "UsedBoundariesAlgorithmValidatorInst.h"
#include "wxTorviBoundaryPanel/torvi_boundary_bridge_solvers_def.h"
#include "wxTorviGraph2DPrimitivesPanel/torvi_graph2D_closed_paths_bridge_def.h"
#include "wxTorviGraph2DPrimitivesPanel/torvi_graph2D_primitives_bridge_def.h"

namespace TorviKastelworksWidgets
{

template class TorviBoundaryBridge<ci::geometry::BoundaryGraph2D>;
template class TorviGraph2DPrimitivesBridge<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
template class TorviGraph2DClosedPathsBridge<ci::geometry::LinesGraph2D, ci::geometry::ElementsGraph2D>;

} // namespace TorviKastelworksWidgets
