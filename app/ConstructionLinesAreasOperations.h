#pragma once

// Work done from the materials of the filled areas of one section and areas
// set: the names of the materials in use, closed paths of an elements group
// copied from the outlines of the areas of chosen materials, and the
// construction-line vertices on those outlines selected. Material names are
// compared exactly. GUI thread only: the editors are changed.

#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
template <class T> class ValidatorGraph;
}

namespace Veltrin
{

using ValidatorGraphPtr = boost::shared_ptr<ci::heat_conduction_2d::ValidatorGraph<double>>;

// Appends the name of every material in use, in the used-materials order
// (two different materials of one name give the name twice); validates the
// used-materials node first. Nothing without the node.
void getAreasMaterialNames(const ValidatorGraphPtr& graph, int section, int areas,
                           std::vector<std::wstring>& names);

// The outline of every area of a named material of (section, areas), in
// the areas graph's cycle order, as the areas graph holds it now (not
// validated): one point per arch, its start, so a curved outline keeps only
// the start points of its arches.
std::vector<std::vector<ci::math::vec2<double>>> getAreasOutlines(const ValidatorGraphPtr& graph, int section,
                                                                  int areas,
                                                                  const std::vector<std::wstring>& names);

// Adds to `editor` one closed path per area of a named material, in the
// areas graph's cycle order, each through the editor's own closed-path entry
// (one undo step; a path the editor refuses is left out). Returns how many paths were added; nothing
// without an editor or an areas graph.
int importClosedPathsFromAreas(const ValidatorGraphPtr& graph, int section, int areas,
                               const boost::shared_ptr<ci::geometry::ElementsGUIManager>& editor,
                               const std::vector<std::wstring>& names);

// Selects in `editor` the nodes within 1e-4 of the outline points of the
// areas of a named material, as one undoable selection step.
void selectVerticesFromAreas(const ValidatorGraphPtr& graph, int section, int areas,
                             const boost::shared_ptr<ci::geometry::LinesGUIManager>& editor,
                             const std::vector<std::wstring>& names);

} // namespace Veltrin
