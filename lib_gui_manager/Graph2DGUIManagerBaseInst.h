#pragma once

// The editor interface over double, instantiated once in
// Graph2DGUIManagerBaseInst.cpp.

#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"

namespace ci::geometry
{

extern template class Graph2DGUIManagerBase<double>;

} // namespace ci::geometry
