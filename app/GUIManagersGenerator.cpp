/*
 * Builds the editors of a 2D project by walking its validator graph and installs the callbacks
 * between editors and nodes. A Generation reads the caller's old tables by reference and fills new
 * ones of its own: each section gets its lines editor, then its elements groups, then its areas
 * sets, and each areas set descends to its boundary sets. Lines, elements, areas and boundary
 * editors are searched by the identity of their main graph before a new one is made. Callbacks of
 * an earlier generation are cleared or replaced before new ones go in, and the finished tables are
 * swapped in at the end.
 */
#include "GUIManagersGenerator.h"

#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "LabelGUIManager.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "ProjectData.h"
#include "SimulationResultGUIManager.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <cassert>
#include <set>
#include <stdexcept>
#include <string>

namespace Veltrin
{

namespace
{

using ci::AlgorithmValidator;
using ci::geometry::AreasGUIManager;
using ci::geometry::BoundaryGUIManager;
using ci::geometry::ElementsGUIManager;
using ci::geometry::Graph2DBase;
using ci::geometry::LinesGUIManager;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using ResultsManager = ci::heat_conduction_2d::SimulationResultGUIManager;

constexpr int undoDepth = 40;
constexpr int arcSegmentsPerTurn = 120;
constexpr double minimalArcSegmentLength = 0.0001;

// The graph held by a graph node, as the graph class the editor needs.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node, const char* what)
{
    // A null node, a node of another kind, a node without a graph and a graph of another class all
    // end as a null `graph`, because the cast passes null through. The single test below therefore
    // covers every case, and callers use the result untested. G may be const, as for the planar
    // and residual lines.
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    const auto graph = holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
    if (!graph)
        throw std::invalid_argument(std::string("editor generation: the ") + what +
                                    " node is missing or holds no graph of its kind");
    return graph;
}

// Checked downcast of a node: null and a wrong kind throw alike, and `what` names the node in the
// message. With N = AlgorithmValidator the cast can fail only on null, so the call is then a plain
// null check.
template <class N> boost::shared_ptr<N> nodeAs(const NodePtr& node, const char* what)
{
    const auto typed = boost::dynamic_pointer_cast<N>(node);
    if (!typed)
        throw std::invalid_argument(std::string("editor generation: the ") + what +
                                    " node is missing or of another kind");
    return typed;
}

// A call of `action(target, other)` that holds both weakly and does nothing
// once either is gone: a callback must neither keep a released editor alive
// nor reach one that was destroyed while its node lives on (a node held by a
// running task, or one left without editors).
template <class Target, class Other, class Action>
boost::function<void()> weakCall(const boost::shared_ptr<Target>& target,
                                 const boost::shared_ptr<Other>& other, Action action)
{
    return [targetRef = boost::weak_ptr<Target>(target), otherRef = boost::weak_ptr<Other>(other), action]
    {
        // Both locks are held until the action returns, so neither object can be destroyed in the
        // middle of the call when its last outside owner lets go.
        const auto lockedTarget = targetRef.lock();
        const auto lockedOther = otherRef.lock();
        if (lockedTarget && lockedOther)
            action(*lockedTarget, *lockedOther);
    };
}

// The fill material that areas editors start with: yellow, of the default
// thickness, named in the current language.
ci::heat_conduction_2d::Material defaultFillMaterial()
{
    ci::heat_conduction_2d::Material material;
    // Translated at the moment of the call, so the name follows the language in force when the
    // generation starts.
    material.m_strName = ci::Translation::getTranslation(L"Material");
    material.m_color = ci::math::vec4<float>(1.0f, 1.0f, 0.0f, 1.0f);
    material.m_dThickness = ci::heat_conduction_2d::Material::m_dDefaultThickness;
    return material;
}

// The first editor of the row whose main graph is `graph`. Each table holds
// editors of one class; an entry of another class is never taken for one.
template <class T>
boost::shared_ptr<T> searchForManager(const GUIManagersRow& row, const boost::shared_ptr<Graph2DBase>& graph)
{
    for (const GUIManagerPtr& entry : row)
    {
        const auto editor = boost::dynamic_pointer_cast<T>(entry);
        // Null entries are allowed and skipped. Where asserts are disabled, an entry of another
        // class is skipped as well, since the cast gave null.
        assert((editor || !entry) && "an editor table holds editors of one class");
        // Compares addresses, not contents: a graph that was replaced by an equal copy counts as a
        // new graph and gets a new editor. Both sides are brought to Graph2DBase first, as the
        // editor's main graph is of a derived class.
        if (editor && static_cast<const Graph2DBase*>(editor->getMainGraph().get()) == graph.get())
            return editor;
    }
    return {};
}

// Left undefined on purpose of the specialisations below: createManager compiles only for an
// editor class that has one, and each `create` may take its own argument list after the units
// manager.
template <class T> struct ManagerFactory;

template <> struct ManagerFactory<ElementsGUIManager>
{
    static boost::shared_ptr<ElementsGUIManager>
    create(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
           const boost::shared_ptr<const ci::geometry::LinesGraph2D>& linesGraph,
           const boost::shared_ptr<ci::geometry::ElementsGraph2D>& elementsGraph)
    {
        return boost::make_shared<ElementsGUIManager>(unitsManager, linesGraph, elementsGraph, undoDepth);
    }
};

template <> struct ManagerFactory<BoundaryGUIManager>
{
    // Takes the boundary node where the elements factory takes a graph. The key that createManager
    // searches with and this node must belong together, because the search goes by the one and the
    // construction by the other.
    static boost::shared_ptr<BoundaryGUIManager>
    create(const boost::shared_ptr<ci::UnitsManager>& unitsManager, const NodePtr& boundaryNode,
           const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    {
        using ci::heat_conduction_2d::Boundary;
        ci::ParameterMap defaultBoundary;
        Boundary::makeDefault(defaultBoundary);
        return boost::make_shared<BoundaryGUIManager>(
            unitsManager, nodeAs<ci::geometry::Graph2DAlgorithmValidator>(boundaryNode, "boundary"),
            dictionary, defaultBoundary, Boundary::getParamDescriptors(),
            Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors(), undoDepth);
    }
};

// The editor of `row` on `key`, else a new one made from `args`.
template <class T, class... Args>
boost::shared_ptr<T> createManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                   const GUIManagersRow& row, const boost::shared_ptr<Graph2DBase>& key,
                                   const Args&... args)
{
    // `args` matter only when the search fails; an editor that is found stays with the objects it
    // was constructed from.
    if (auto found = searchForManager<T>(row, key))
        return found;
    return ManagerFactory<T>::create(unitsManager, args...);
}

// Row `index` of an old table, or an empty row when the table is too short, as after a rebuild or
// when the project gained a section. With two rows, index 1 gives the second and index 2 the empty
// one, in which every search fails and so leads to a new editor. Only the upper bound is tested:
// callers pass loop indices that start at 0.
template <class Row> const Row& rowAt(const std::vector<Row>& table, int index)
{
    // Static, so that the returned reference stays valid after the call.
    static const Row empty; // never written
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : empty;
}

// One generation: the new tables and what it needs on the way.
class Generation
{
public:
    Generation(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
               const boost::shared_ptr<ReportTagFactory>& reportTagFactory, const GUIManagersRow& oldLines,
               const GUIManagersTable& oldElements, const GUIManagersTable& oldAreas,
               const GUIManagersTable3& oldBoundary)
        : m_unitsManager(unitsManager), m_reportTagFactory(reportTagFactory), m_oldLines(oldLines),
          m_oldElements(oldElements), m_oldAreas(oldAreas), m_oldBoundary(oldBoundary)
    {
    }

    // To be called for sections 0, 1, 2 and so on without a gap: each call appends one entry to
    // each of the six tables, and the position of that entry is its section number.
    void addSection(const ProjectData::ValidatorGraph2D& graph, int section);

    GUIManagersRow lines;
    GUIManagersTable elements;
    GUIManagersTable areas;
    GUIManagersTable3 boundary;
    GUIManagersTable3 simulation;
    LabelGUIManagersTable3 labels;

private:
    boost::shared_ptr<LinesGUIManager> linesManager(const ProjectData::ValidatorGraph2D& graph, int section,
                                                    const NodePtr& linesNode);
    void addElementsGroups(const ProjectData::ValidatorGraph2D& graph, int section, const NodePtr& linesNode,
                           const boost::shared_ptr<LinesGUIManager>& linesEditor);
    void addAreasSet(const ProjectData::ValidatorGraph2D& graph, int section, int areasSet,
                     const boost::shared_ptr<const ci::geometry::LinesGraph2D>& pslgGraph,
                     const boost::shared_ptr<const ci::geometry::LinesGraph2D>& residualGraph,
                     const NodePtr& simulator);
    void addBoundarySet(const ProjectData::ValidatorGraph2D& graph, int section, int areasSet,
                        int boundarySet, const NodePtr& simulator);

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    // References to the caller's own tables, which must stay alive and unchanged until the last
    // addSection has returned. The swap in generateGUIManagers comes only after that.
    const GUIManagersRow& m_oldLines;
    const GUIManagersTable& m_oldElements;
    const GUIManagersTable& m_oldAreas;
    const GUIManagersTable3& m_oldBoundary;
    // Made once per generation and given to kept areas editors as well as new ones, so a kept
    // editor also takes up the material name in the current language.
    const ci::heat_conduction_2d::Material m_fillMaterial = defaultFillMaterial();
    // Simulator nodes whose notifiers this generation already cleared (2D
    // sections share one).
    std::set<const AlgorithmValidator*> m_clearedSimulators;
};

// The callbacks installed below on nodes (validation notifiers, the fill
// post-processor) run on the thread that validates the node, a task thread
// included. They touch no GL, no window and no state shared between editors,
// and take no lock: while a task runs, nothing on the GUI thread reads or
// writes an editor (the canvas draws nothing of the project and passes no
// event to an editor, and the main window disables Undo, Redo and the tools).

void Generation::addSection(const ProjectData::ValidatorGraph2D& graph, int section)
{
    const NodePtr linesNode = graph.getConstructionLinesValidator(section);
    const NodePtr simulator = graph.getSimulatorValidator(section);
    // The result is dropped on purpose: this call only throws on a null simulator, before the
    // lines below dereference it.
    nodeAs<AlgorithmValidator>(simulator, "simulator");
    // `second` is true only the first time a simulator is seen. If sections 0 and 1 share one,
    // clearing it again for section 1 would drop the notifiers that the results and label editors
    // of section 0 have just added.
    if (m_clearedSimulators.insert(simulator.get()).second)
        simulator->clearValidationNotifiers();

    // Has to come before linesNode is dereferenced below, since linesManager throws when the node
    // is null or holds no lines graph.
    const auto linesEditor = linesManager(graph, section, linesNode);
    lines.push_back(linesEditor);

    // Every elements editor of the section is told when the lines recompute.
    linesNode->clearValidationNotifiers();
    // Appends callbacks to the lines node and to the lines editor, so both must have been cleared
    // by now: the node just above, the editor in linesManager.
    addElementsGroups(graph, section, linesNode, linesEditor);

    // Looked up once and shared by all areas sets of the section. A missing node throws here even
    // when the section has no areas set.
    const auto pslgGraph = graphOf<const ci::geometry::LinesGraph2D>(
        graph.getPSLGConstructionLinesValidator(section), "planar lines");
    const auto residualGraph =
        graphOf<const ci::geometry::LinesGraph2D>(graph.getPSLGResidualValidator(section), "residual lines");
    // Opens this section's row in the four tables that the areas sets fill. addAreasSet and
    // addBoundarySet append through back(), which is undefined on an empty vector. A section
    // without areas sets keeps its empty rows, so the rows after it still sit at their section
    // number.
    areas.emplace_back();
    boundary.emplace_back();
    simulation.emplace_back();
    labels.emplace_back();
    for (int j = 0; j < graph.getNumAreasValidators(section); ++j)
        addAreasSet(graph, section, j, pslgGraph, residualGraph, simulator);
}

// Finds or makes the lines editor of the section and, in both cases, resets its change notifiers
// to the single one that invalidates the lines node. addElementsGroups later appends one more for
// each elements group.
boost::shared_ptr<LinesGUIManager> Generation::linesManager(const ProjectData::ValidatorGraph2D& graph,
                                                            int section, const NodePtr& linesNode)
{
    const auto linesGraph = graphOf<ci::geometry::LinesGraph2D>(linesNode, "construction lines");
    auto editor = searchForManager<LinesGUIManager>(m_oldLines, linesGraph);
    if (!editor)
    {
        // One sync node for each areas set, in set order. A missing one throws before the editor
        // is constructed.
        LinesGUIManager::sync_validators_t syncNodes;
        for (int j = 0; j < graph.getNumAreasValidators(section); ++j)
            syncNodes.push_back(nodeAs<ci::geometry::AreasGroupsCyclesSyncValidator>(
                graph.getGroupsCyclesSyncValidator(section, j), "groups and cycles sync"));
        editor = boost::make_shared<LinesGUIManager>(m_unitsManager, linesGraph,
                                                     graph.getConstructionAxes(section), syncNodes, undoDepth,
                                                     arcSegmentsPerTurn, minimalArcSegmentLength, true);
    }
    // On a kept editor this removes the callbacks of the previous generation, including the
    // redraws of its elements editors. Otherwise each generation would add another round of calls
    // to every edit.
    editor->clearGraphChangeNotifiers();
    editor->addGraphChangeNotifier(
        weakCall(editor, linesNode, [](LinesGUIManager&, AlgorithmValidator& node) { node.invalidate(); }));
    return editor;
}

// Makes the section's elements editors in group order. Each is redrawn from two sides when lines
// change: at once by an edit in the lines editor, and again when the lines node has been
// validated.
void Generation::addElementsGroups(const ProjectData::ValidatorGraph2D& graph, int section,
                                   const NodePtr& linesNode,
                                   const boost::shared_ptr<LinesGUIManager>& linesEditor)
{
    const GUIManagersRow& oldRow = rowAt(m_oldElements, section);
    const boost::shared_ptr<const ci::geometry::LinesGraph2D> linesGraph = linesEditor->getMainGraph();
    GUIManagersRow row;
    for (int g = 0; g < graph.getNumElementsGroupValidators(section); ++g)
    {
        const NodePtr groupNode = graph.getElementsGroupValidator(section, g);
        const auto elementsGraph = graphOf<ci::geometry::ElementsGraph2D>(groupNode, "elements group");
        // The elements graph is passed twice: first as the key of the search, then as the last
        // constructor argument of a new editor.
        const auto editor = createManager<ElementsGUIManager>(m_unitsManager, oldRow, elementsGraph,
                                                              linesGraph, elementsGraph);
        editor->clearGraphChangeNotifiers();
        editor->addGraphChangeNotifier(weakCall(
            editor, groupNode, [](ElementsGUIManager&, AlgorithmValidator& node) { node.invalidate(); }));
        // Besides invalidate(), an edit of elements also calls makeDirty(true) on the group node;
        // the lines, areas and boundary editors call invalidate() alone.
        editor->addGraphChangeNotifier(weakCall(
            editor, groupNode, [](ElementsGUIManager&, AlgorithmValidator& node) { node.makeDirty(true); }));
        row.push_back(editor);

        // The second parameter is generic because the same lambda serves a LinesGUIManager and an
        // AlgorithmValidator below. It is unused, and is there so that weakCall also checks that
        // the other object still lives.
        const auto redraw = [](ElementsGUIManager& elementsEditor, const auto&)
        { elementsEditor.invalidateRenderingData(); };
        // This callback is stored in the very editor it refers to. A strong reference would make
        // the lines editor own itself through its notifier list, and it would never be released.
        linesEditor->addGraphChangeNotifier(weakCall(editor, linesEditor, redraw));
        linesNode->addValidationNotifier(weakCall(editor, linesNode, redraw));
    }
    // Pushed even when there are no groups, so that the elements table keeps one row for each
    // section.
    elements.push_back(std::move(row));
}

void Generation::addAreasSet(const ProjectData::ValidatorGraph2D& graph, int section, int areasSet,
                             const boost::shared_ptr<const ci::geometry::LinesGraph2D>& pslgGraph,
                             const boost::shared_ptr<const ci::geometry::LinesGraph2D>& residualGraph,
                             const NodePtr& simulator)
{
    const auto areasGraph =
        graphOf<ci::geometry::AreasGraph2D>(graph.getAreasValidator(section, areasSet), "areas");
    const auto fillNode = nodeAs<ci::geometry::AreasPSLGFillAlgorithmValidator>(
        graph.getPSLGFillValidator(section, areasSet), "region fill");
    // Searches all areas editors of the section's old row, so an editor is found again even if its
    // set now has another index within the section.
    auto editor = searchForManager<AreasGUIManager>(rowAt(m_oldAreas, section), areasGraph);
    if (!editor)
    {
        const auto syncNode = nodeAs<ci::geometry::AreasGroupsCyclesSyncValidator>(
            graph.getGroupsCyclesSyncValidator(section, areasSet), "groups and cycles sync");
        editor =
            boost::make_shared<AreasGUIManager>(m_unitsManager, pslgGraph, areasGraph, syncNode, undoDepth);
    }
    // Only the material for the next fill: an area being modified keeps its own.
    editor->setCurrentCycleProperties(m_fillMaterial, false);
    // A kept editor normally has its background already; the test stops each further generation
    // from adding the residual lines once more.
    if (editor->getBackgroundGraphs().empty())
        editor->addBackgroundGraph(residualGraph);
    areas.back().push_back(editor);

    // Set and not added: one fill node serves one areas set, so replacing the notifier also
    // removes the one left by an earlier generation.
    fillNode->setValidationNotifier(weakCall(
        editor, fillNode, [](AreasGUIManager& areasEditor, const auto&) { areasEditor.invalidateUI(); }));
    editor->clearGraphChangeNotifiers();
    // An areas edit invalidates the region fill node, not the node that holds the areas graph; the
    // lines, elements and boundary editors invalidate the node that holds their own graph.
    editor->addGraphChangeNotifier(
        weakCall(editor, fillNode, [](AreasGUIManager&, AlgorithmValidator& node) { node.invalidate(); }));
    // Written out by hand because weakCall makes callbacks without arguments and this one receives
    // the cycle. The editor is locked, as it has to outlive the call made on it; the node is not
    // used, so asking whether it has expired is enough.
    fillNode->setCyclesPostProcessor(
        [editorRef = boost::weak_ptr<AreasGUIManager>(editor),
         nodeRef = boost::weak_ptr<AlgorithmValidator>(fillNode)](AreasGUIManager::cycle_t* cycle)
        {
            const auto areasEditor = editorRef.lock();
            if (areasEditor && !nodeRef.expired())
                areasEditor->generateCycleRenderingData(cycle);
        });

    // Opens the row of this areas set one level deeper, for addBoundarySet to append to through
    // back().back(). The areas table has no such level, as it holds one editor for each set.
    boundary.back().emplace_back();
    simulation.back().emplace_back();
    labels.back().emplace_back();
    for (int k = 0; k < graph.getNumBoundaryValidators(section, areasSet); ++k)
        addBoundarySet(graph, section, areasSet, k, simulator);
}

// Makes the three editors of one boundary set around a common dictionary node. Two boundary nodes
// take part: an edit invalidates the one that holds the boundary graph, while the editor is
// refreshed when the planar one has been validated.
void Generation::addBoundarySet(const ProjectData::ValidatorGraph2D& graph, int section, int areasSet,
                                int boundarySet, const NodePtr& simulator)
{
    const NodePtr boundaryNode = graph.getBoundaryValidator(section, areasSet, boundarySet);
    const NodePtr pslgBoundaryNode = nodeAs<AlgorithmValidator>(
        graph.getPSLGBoundaryValidator(section, areasSet, boundarySet), "planar boundary");
    const auto dictionary = nodeAs<ci::DictionaryAlgorithmValidator>(
        graph.getDictionaryValidator(section, areasSet, boundarySet), "dictionary");
    // The lookups nest: a section missing from the old table gives an empty table, and that in
    // turn gives an empty row.
    const GUIManagersRow& oldRow = rowAt(rowAt(m_oldBoundary, section), areasSet);
    // Graph2DBase is enough for the key, since the search compares base addresses. graphOf runs
    // even if an old editor is found, so a null boundary node throws here, before it is used
    // below.
    const auto editor = createManager<BoundaryGUIManager>(
        m_unitsManager, oldRow, graphOf<Graph2DBase>(boundaryNode, "boundary"), boundaryNode, dictionary);
    boundary.back().back().push_back(editor);

    pslgBoundaryNode->setValidationNotifier(weakCall(editor, pslgBoundaryNode,
                                                     [](BoundaryGUIManager& boundaryEditor, const auto&)
                                                     { boundaryEditor.invalidateUI(); }));
    // The boundary editor reports its edits through geometry notifiers, where the lines, elements
    // and areas editors use graph notifiers.
    editor->clearGeometryChangeNotifiers();
    editor->addGeometryChangeNotifier(weakCall(
        editor, boundaryNode, [](BoundaryGUIManager&, AlgorithmValidator& node) { node.invalidate(); }));

    const auto results = boost::make_shared<ResultsManager>(
        m_unitsManager, nodeAs<ci::heat_conduction_2d::SimulatorValidator>(simulator, "simulator"),
        dictionary);
    // Added and not set, because one simulator serves many boundary sets. Two sections that share
    // it, each with one areas set of three boundary sets, give 2 x 3 = 6 results notifiers and as
    // many for labels, 12 in all; setting would leave only the last.
    simulator->addValidationNotifier(weakCall(results, simulator,
                                              [](ResultsManager& resultsEditor, const auto&)
                                              { resultsEditor.invalidateRenderingData(); }));
    simulation.back().back().push_back(results);

    // Comes after the results editor because it is constructed over it. As both are new in each
    // generation, a label editor never refers to the results editor of an earlier one.
    const auto labelEditor = boost::make_shared<LabelGUIManager>(
        m_unitsManager, m_reportTagFactory, results, dictionary, boost::shared_ptr<Graph2DBase>(), undoDepth);
    simulator->addValidationNotifier(weakCall(labelEditor, simulator,
                                              [](LabelGUIManager& labelsEditor, const auto&)
                                              { labelsEditor.invalidateLabels(); }));
    labels.back().back().push_back(labelEditor);
}

} // namespace

void generateGUIManagers(const boost::shared_ptr<ProjectData>& project,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                         const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                         GUIManagersRow& linesManagers, GUIManagersTable& elementsManagers,
                         GUIManagersTable& areasManagers, GUIManagersTable3& boundaryManagers,
                         GUIManagersTable3& simulationManagers, LabelGUIManagersTable3& labelManagers,
                         bool rebuild)
{
    // With empty old tables every search fails, which is all that makes the editors new. The
    // results and label tables are not searched, but are cleared too, so a failed rebuild leaves
    // no old editor in any table.
    if (rebuild)
    {
        linesManagers.clear();
        elementsManagers.clear();
        areasManagers.clear();
        boundaryManagers.clear();
        simulationManagers.clear();
        labelManagers.clear();
    }
    const ProjectData::ValidatorGraph2D& graph = *project->getValidatorGraph();
    Generation generation(unitsManager, reportTagFactory, linesManagers, elementsManagers, areasManagers,
                          boundaryManagers);
    for (int i = 0; i < graph.getNumConstructionLinesValidators(); ++i)
        generation.addSection(graph, i);

    // Swapping vectors does not throw, so the six tables change together. The old rows move into
    // `generation` and are released when it goes out of scope; kept editors survive that, because
    // the new tables hold them as well.
    linesManagers.swap(generation.lines);
    elementsManagers.swap(generation.elements);
    areasManagers.swap(generation.areas);
    boundaryManagers.swap(generation.boundary);
    simulationManagers.swap(generation.simulation);
    labelManagers.swap(generation.labels);
}

} // namespace Veltrin
