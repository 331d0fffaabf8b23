#pragma once

// The five editors of the whole 3D model, built on the steps of a 3D
// project's validator graph: the 3D results and label editors, the editor of
// the level stack, the 3D section-element editor and the 3D boundary editor.
// Each function builds a fresh editor, stores it in the caller's pointer
// (which releases the previous one) and connects it to the steps it shows:
// a step that recomputes drops the editor's cached drawing data.
//
// Call order on a rebuild: generateGUIManagers3D for the results and labels;
// generateElementsGraphExtrusionManager before generateGraphExtrusionManager
// (the first replaces the extrusion step's notifiers, the second appends to
// them); then generateBoundaryGraphExtrusionManager.
//
// GUI thread only. The notifiers installed on the steps run on the thread
// that validates the step, a task thread included; each holds its editor
// weakly and does nothing once the editor is gone. That is safe because
// nothing on the GUI thread touches an editor while a task runs.
//
// Each throws std::invalid_argument, leaving the caller's pointers as they
// were, when the project's graph is not a 3D graph or lacks a step.

#include <boost/shared_ptr.hpp>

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

using GUIManager3DPtr = boost::shared_ptr<ci::geometry::Graph2DGUIManagerBase<double>>;

// The 3D results editor (on the simulator step and the 3D dictionary) and
// the 3D label editor over it. Afterwards the simulator step has exactly two
// notifiers: the results editor's, then the label editor's.
void generateGUIManagers3D(boost::shared_ptr<ProjectData> project,
                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                           boost::shared_ptr<ReportTagFactory> reportTagFactory,
                           GUIManager3DPtr& resultsManager, boost::shared_ptr<LabelGUIManager>& labelManager);

// The editor of the level stack; appends its notifier to the extrusion step.
void generateGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                   boost::shared_ptr<ci::UnitsManager> unitsManager,
                                   GUIManager3DPtr& manager);

// The 3D section-element editor; its notifier replaces all of the extrusion step's.
void generateElementsGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                                           GUIManager3DPtr& manager);

// The 3D boundary editor on the boundary mesh and the shared boundary
// conditions; its notifier replaces the boundary-copy step's, and an
// assignment it changes invalidates the 3D simulator step.
void generateBoundaryGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                                           GUIManager3DPtr& manager);

} // namespace Veltrin
