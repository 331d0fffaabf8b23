/*
 * Gives the three bridge specialisations short names and declares them as extern templates, so
 * that a unit including this header uses them without instantiating their non-inline members
 * itself.
 */
#pragma once

// The bridges of the editing tabs over the program's graph types,
// instantiated once in GUIBridgesInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "wxTorviBoundaryPanel/TorviBoundaryBridge.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DClosedPathsBridge.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesBridge.h"

namespace Veltrin
{

using BoundaryBridge = TorviKastelworksWidgets::TorviBoundaryBridge<ci::geometry::BoundaryGraph2D>;
using LinesPrimitivesBridge =
    TorviKastelworksWidgets::TorviGraph2DPrimitivesBridge<ci::geometry::LinesGraph2D,
                                                          ci::geometry::AreasGraph2D>;
using ElementsClosedPathsBridge =
    TorviKastelworksWidgets::TorviGraph2DClosedPathsBridge<ci::geometry::LinesGraph2D,
                                                           ci::geometry::ElementsGraph2D>;

} // namespace Veltrin

namespace TorviKastelworksWidgets
{

// Each declaration here needs an explicit instantiation with the same arguments somewhere in the
// program. Without it, uses of the bridge's non-inline members stay unresolved at link time, so a
// changed graph type has to be changed in the alias, here and in the instantiation.
extern template class TorviBoundaryBridge<ci::geometry::BoundaryGraph2D>;
extern template class TorviGraph2DPrimitivesBridge<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
extern template class TorviGraph2DClosedPathsBridge<ci::geometry::LinesGraph2D,
                                                    ci::geometry::ElementsGraph2D>;

} // namespace TorviKastelworksWidgets
