#include "Graph2DOperationResultInst.h"

namespace ci::geometry
{

template class Graph2DOperationResultBase<LinesGraph2D>;
template class Graph2DOperationResultBase<AreasGraph2D>;
template class Graph2DOperationResultBase<ElementsGraph2D>;
template class Graph2DOperationResultBase<BoundaryGraph2D>;

} // namespace ci::geometry

namespace ci
{

template class UndoStack<ci::geometry::LinesOperationResultBase>;
template class UndoStack<ci::geometry::AreasOperationResultBase>;
template class UndoStack<ci::geometry::ElementsOperationResultBase>;
template class UndoStack<ci::geometry::BoundaryOperationResultBase>;

} // namespace ci
