#pragma once

// The editors of a project: one construction-lines editor per section, one
// section-elements editor per elements group, one areas editor per areas set,
// and per boundary set a boundary-condition editor, a simulation-results
// editor and a label editor, wired both ways to the validator nodes: an edit
// invalidates the node that holds or produces the edited graph, and a node
// that recomputes refreshes the editors that show its output.
//
// GUI thread only. The callbacks installed on nodes run on whichever thread
// validates the node; they hold their editors and nodes weakly and do nothing
// once either is gone.

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class UnitsManager;
}
namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace Veltrin
{

class LabelGUIManager;
class ProjectData;
class ReportTagFactory;

using GUIManagerPtr = boost::shared_ptr<ci::geometry::Graph2DGUIManagerBase<double>>;
using GUIManagersRow = std::vector<GUIManagerPtr>;
using GUIManagersTable = std::vector<GUIManagersRow>;
using GUIManagersTable3 = std::vector<GUIManagersTable>;
using LabelGUIManagersTable3 = std::vector<std::vector<std::vector<boost::shared_ptr<LabelGUIManager>>>>;

// Fills the six tables (shapes [section], [section][group], [section][areas
// set] and three times [section][areas set][boundary set]) with the editors
// of `project`. With `rebuild` every editor is new; without it the lines,
// elements, areas and boundary editors whose graph is unchanged are kept
// (lines editors searched in the whole table, the others at the same section
// and areas set); results and label editors are always new. The tables are
// replaced only once every editor exists: an exception leaves them as they
// were (empty with `rebuild`).
void generateGUIManagers(const boost::shared_ptr<ProjectData>& project,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                         const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                         GUIManagersRow& linesManagers, GUIManagersTable& elementsManagers,
                         GUIManagersTable& areasManagers, GUIManagersTable3& boundaryManagers,
                         GUIManagersTable3& simulationManagers, LabelGUIManagersTable3& labelManagers,
                         bool rebuild);

} // namespace Veltrin
