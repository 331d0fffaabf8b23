#pragma once

// The record base and the undo stack of each graph document (lines, areas,
// elements and boundary graphs), instantiated once in
// Graph2DOperationResultInst.cpp. The records proper are templates over
// their editor as well and are instantiated with it.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DGUIManagerBaseInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultBase.h"
#include "undo_stack/UndoStack.h"

namespace ci::geometry
{

extern template class Graph2DOperationResultBase<LinesGraph2D>;
extern template class Graph2DOperationResultBase<AreasGraph2D>;
extern template class Graph2DOperationResultBase<ElementsGraph2D>;
extern template class Graph2DOperationResultBase<BoundaryGraph2D>;

using LinesOperationResultBase = Graph2DOperationResultBase<LinesGraph2D>;
using AreasOperationResultBase = Graph2DOperationResultBase<AreasGraph2D>;
using ElementsOperationResultBase = Graph2DOperationResultBase<ElementsGraph2D>;
using BoundaryOperationResultBase = Graph2DOperationResultBase<BoundaryGraph2D>;

} // namespace ci::geometry

namespace ci
{

extern template class UndoStack<ci::geometry::LinesOperationResultBase>;
extern template class UndoStack<ci::geometry::AreasOperationResultBase>;
extern template class UndoStack<ci::geometry::ElementsOperationResultBase>;
extern template class UndoStack<ci::geometry::BoundaryOperationResultBase>;

} // namespace ci
