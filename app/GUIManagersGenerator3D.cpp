/*
 * Builds the editors of the 3D model on the steps of its validator graph, without reusing earlier
 * ones. Each generator first fetches and checks the steps it needs, then constructs its editor,
 * connects the notifiers and assigns the caller's pointer last. The two extrusion editors hang on
 * the same step, so whether a function sets or adds its notifier decides which of them is still
 * refreshed.
 */
#include "GUIManagersGenerator3D.h"

#include "LabelGUIManager.h"
#include "ProjectData.h"
#include "SimulationGUIManagerInst.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <stdexcept>
#include <string>

namespace Veltrin
{

namespace
{

using Graph3D = ci::heat_conduction_3d::ValidatorGraph<double>;
using ResultsManager3D = ci::heat_conduction_3d::SimulationResultGUIManager<double>;

constexpr int editorUndoDepth3D = 40;

// The returned reference does not keep the graph alive; it relies on `project` holding the graph,
// and the callers keep their own pointer to the project for the whole call. A null project throws
// like a project with another kind of graph.
const Graph3D& graph3DOf(const boost::shared_ptr<ProjectData>& project)
{
    const auto graph = project ? boost::dynamic_pointer_cast<Graph3D>(project->getValidatorGraph())
                               : boost::shared_ptr<Graph3D>();
    if (!graph)
        throw std::invalid_argument("3D editor generation: the project has no 3D validator graph");
    return *graph;
}

// Null and a step of another kind throw alike, so callers dereference the result without a test.
template <class N>
boost::shared_ptr<N> stepAs(const boost::shared_ptr<ci::AlgorithmValidator>& node, const char* what)
{
    const auto typed = boost::dynamic_pointer_cast<N>(node);
    if (!typed)
        throw std::invalid_argument(std::string("3D editor generation: the ") + what +
                                    " step is missing or of another kind");
    return typed;
}

// A notifier that calls `action` on the editor while it lives: it neither
// keeps a released editor alive nor reaches one that was destroyed while its
// step lives on (a step held by a running task, or one left without editors).
template <class Editor, class Action>
boost::function<void()> editorNotifier(const boost::shared_ptr<Editor>& editor, Action action)
{
    return [editorRef = boost::weak_ptr<Editor>(editor), action]
    {
        // The lock keeps the editor alive until the action has returned, even if its last owner
        // releases it meanwhile.
        if (const auto locked = editorRef.lock())
            action(*locked);
    };
}

boost::shared_ptr<ci::geometry::GraphExtrusionValidator> extrusionStepOf(const Graph3D& graph)
{
    const auto step = graph.getExtrusionValidator();
    // Checking the stack here as well lets both extrusion editors pass getGraphExtrusionInput() on
    // without testing it.
    if (!step || !step->getGraphExtrusionInput())
        throw std::invalid_argument("3D editor generation: the extrusion step is missing or has no stack");
    return step;
}

} // namespace

void generateGUIManagers3D(boost::shared_ptr<ProjectData> project,
                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                           boost::shared_ptr<ReportTagFactory> reportTagFactory,
                           GUIManager3DPtr& resultsManager, boost::shared_ptr<LabelGUIManager>& labelManager)
{
    const Graph3D& graph = graph3DOf(project);
    // Both steps are checked before anything is constructed or any notifier is touched, so a
    // missing step leaves the editors in use connected as they were.
    const auto simulator =
        stepAs<ci::heat_conduction_2d::SimulatorValidator>(graph.getSimulatorValidator(), "3D simulator");
    const auto dictionary =
        stepAs<ci::DictionaryAlgorithmValidator>(graph.get3DDictionaryValidator(), "3D dictionary");

    const auto results = boost::make_shared<ResultsManager3D>(unitsManager, simulator, dictionary);
    const auto labels = boost::make_shared<LabelGUIManager>(
        unitsManager, reportTagFactory, results, results->getDictionary(),
        boost::shared_ptr<ci::geometry::Graph2DBase>(), editorUndoDepth3D);
    // Replacing first drops the notifiers of the editors released below.
    simulator->setValidationNotifier(
        editorNotifier(results, [](ResultsManager3D& editor) { editor.invalidateRenderingData(); }));
    // Has to be added: setting it would remove the results notifier installed just before.
    simulator->addValidationNotifier(
        editorNotifier(labels, [](LabelGUIManager& editor) { editor.invalidateLabels(); }));
    // Assigned only when both editors exist and are connected, so the caller never gets a results
    // editor without its label editor.
    resultsManager = results;
    labelManager = labels;
}

void generateGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                   boost::shared_ptr<ci::UnitsManager> unitsManager, GUIManager3DPtr& manager)
{
    using Editor = ci::geometry::GraphExtrusionGUIManager;
    const auto step = extrusionStepOf(graph3DOf(project));
    const auto editor =
        boost::make_shared<Editor>(unitsManager, step->getGraphExtrusionInput(), step, editorUndoDepth3D);
    // Added so that the notifier of the section-element editor on the same step survives. If this
    // function is called again on its own, the earlier notifier stays in the list and does nothing
    // once its editor is gone.
    step->addValidationNotifier(editorNotifier(editor, [](Editor& e) { e.invalidateUI(); }));
    manager = editor;
}

void generateElementsGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                                           GUIManager3DPtr& manager)
{
    using Editor = ci::geometry::ElementsGraphExtrusionGUIManager;
    const auto step = extrusionStepOf(graph3DOf(project));
    const auto editor =
        boost::make_shared<Editor>(unitsManager, step->getGraphExtrusionInput(), step, editorUndoDepth3D);
    // Removes the stack editor's notifier as well. Called after generateGraphExtrusionManager, it
    // would leave that editor without a refresh when the step recomputes.
    step->setValidationNotifier(editorNotifier(editor, [](Editor& e) { e.invalidateUI(); }));
    manager = editor;
}

void generateBoundaryGraphExtrusionManager(boost::shared_ptr<ProjectData> project,
                                           boost::shared_ptr<ci::UnitsManager> unitsManager,
                                           GUIManager3DPtr& manager)
{
    using Editor = ci::geometry::BoundaryGraphExtrusionGUIManager;
    using ci::heat_conduction_2d::Boundary;
    const Graph3D& graph = graph3DOf(project);
    const auto copyStep = stepAs<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        graph.getBoundaryCopyExtrusionValidator(), "boundary copy");
    // The indices are section, areas set and boundary set, so the boundary conditions come from
    // the first of each.
    const auto dictionary = stepAs<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(0, 0, 0),
                                                                     "first section's dictionary");
    // The base class is enough, as only invalidate() is called on the simulator; the cast serves
    // as a null check.
    const auto simulator = stepAs<ci::AlgorithmValidator>(graph.getSimulatorValidator(), "3D simulator");

    ci::ParameterMap defaultBoundary;
    Boundary::makeDefault(defaultBoundary);
    // The editor works on the mesh held by the boundary copy step, which is why that step's
    // notifier below has to refresh it.
    const auto editor = boost::make_shared<Editor>(
        unitsManager, copyStep->mesh, dictionary, defaultBoundary, Boundary::getParamDescriptors(),
        Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors(), editorUndoDepth3D);
    copyStep->setValidationNotifier(editorNotifier(editor, [](Editor& e) { e.invalidateUI(); }));
    // Any assignment edited on the mesh makes the 3D simulation out of date.
    editor->addGeometryChangeNotifier(
        [simulatorRef = boost::weak_ptr<ci::AlgorithmValidator>(simulator)]
        {
            // Only the simulator is captured: the editor itself stores this callback, so it needs
            // no reference to the editor. The weak reference keeps the editor from prolonging the
            // simulator's life.
            if (const auto step = simulatorRef.lock())
                step->invalidate();
        });
    manager = editor;
}

} // namespace Veltrin
