// The editor generator on validator graphs built here: which editors it keeps
// and makes, and how the notifiers it installs reach editors and nodes. The
// editors of lines, elements, areas and boundaries are the real classes,
// seeded into the tables as counting subclasses so that the calls one
// validation makes can be counted.

#include "GUIManagersGenerator.h"

#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "LabelGUIManager.h"
#include "ProjectDataTestSupport.h"
#include "SimulationContext.h"
#include "SimulationResultGUIManager.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace editor_generator_test
{

using namespace Veltrin;
using ci::AlgorithmValidator;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using Graph = ci::heat_conduction_2d::ValidatorGraph<double>;
using Vec = ci::math::vec2<double>;
namespace geo = ci::geometry;

// Counts what the generator's notifiers call on an editor.
template <class Editor> class Counting : public Editor
{
public:
    using Editor::Editor;
    // The override is const like the one it replaces, which is why the redraw counter has to be
    // mutable. The call is passed on, so the editor under test still behaves like the real one.
    void invalidateRenderingData() const override
    {
        ++redraws;
        Editor::invalidateRenderingData();
    }
    void invalidateUI() override
    {
        ++refreshes;
        Editor::invalidateUI();
    }
    // Gives the tests the size of the editor's own notifier list. The "this->" is needed because
    // the base class depends on the template parameter and its members are not found by plain name
    // lookup.
    std::size_t graphNotifiers() const { return this->m_graphChangeNotifiers.size(); }

    mutable int redraws = 0;
    int refreshes = 0;
};

// Boundary editors announce edits through a separate list of geometry notifiers, so this class
// adds a count for that list to the inherited counters.
class CountingBoundary : public Counting<geo::BoundaryGUIManager>
{
public:
    using Counting<geo::BoundaryGUIManager>::Counting;
    std::size_t geometryNotifiers() const { return geometryChangeNotifiers.size(); }
};

// The smallest node that can be created: it asks for no steps, so validating it only changes its
// state and runs its notifiers.
struct PlainNode : AlgorithmValidator
{
    using AlgorithmValidator::AlgorithmValidator;
    int getRequiredSteps() const override { return 0; }
};

// The 2D graph with what a 3D project does to it: sections removed, and
// another section's areas set answering as a further areas set of a section.
class SectionsGraph : public Graph
{
public:
    using Graph::Graph;

    void addSection() { addLinearValidatorChain(SimulatorPtr()); }
    // Drops section `section` from the getters; its nodes live on, as when a
    // task still holds them.
    void eraseSection(int section)
    {
        // A generic lambda, because the vectors hold different element types and each needs an
        // iterator of its own.
        const auto at = [section](auto& v) { return v.begin() + section; };
        // The two nodes are stored before their vector entries go, otherwise erasing could destroy
        // them. All four vectors lose the same index, which keeps them parallel: after erasing
        // section 1 of 0, 1, 2, the old section 2 answers as section 1.
        kept.push_back(constructionLinesValidators[static_cast<std::size_t>(section)]);
        kept.push_back(globalParametersValidators[static_cast<std::size_t>(section)]);
        constructionLinesValidators.erase(at(constructionLinesValidators));
        globalParametersValidators.erase(at(globalParametersValidators));
        constructionAxes.erase(at(constructionAxes));
        dictionaryValidators.erase(at(dictionaryValidators));
    }
    // The areas set of section `from` becomes the next areas set of section `to`.
    void moveAreasSet(int from, int to)
    {
        // Makes the fill node depend on the lines of the new section as well. Both this and the
        // dictionary copy address the sections by index, so they must run before eraseSection()
        // shifts the indices. The two sections must differ, since `from` disappears; with `from` =
        // 1 and `to` = 0, section 0 ends up with two areas sets.
        AlgorithmValidator::connect(getPSLGConstructionLinesValidator(to), getPSLGFillValidator(from, 0));
        dictionaryValidators[static_cast<std::size_t>(to)].push_back(
            dictionaryValidators[static_cast<std::size_t>(from)][0]);
        eraseSection(from);
    }

    NodePtr getBoundaryValidator(int section, int areas, int boundary) const override
    {
        // The substitute node holds a graph of lines, which a boundary editor cannot use, so a
        // generation fails when it gets to a boundary set.
        if (brokenBoundary)
            return boost::make_shared<geo::Graph2DAlgorithmValidator>(
                "broken", boost::make_shared<geo::LinesGraph2D>());
        return Graph::getBoundaryValidator(section, areas, boundary);
    }

    bool brokenBoundary = false;
    std::vector<NodePtr> kept;
};

class SectionsProject : public ProjectData
{
public:
    SectionsProject()
        : ProjectData(boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(),
                      Settings(), ProjectDataSettings())
    {
        // The base constructor has already built a graph, and the replacement takes over its
        // tasks, simulation context and image library. It must therefore be complete before
        // m_validatorGraph is overwritten in the next statement.
        graph = boost::make_shared<SectionsGraph>(Vec(2, 2), m_validatorGraph->getTasks(),
                                                  m_validatorGraph->getSimulationContext(),
                                                  m_validatorGraph->getImageLibrary());
        m_validatorGraph = graph;
        // The context is shared with the former graph, so it has to be pointed at the new one
        // explicitly.
        getSimulationContext()->setValidatorGraph(m_validatorGraph);
    }
    // The same object as m_validatorGraph, kept under its derived type so that tests can reach the
    // section helpers and the brokenBoundary switch.
    boost::shared_ptr<SectionsGraph> graph;
};

// The node must be a Graph2DAlgorithmValidator, as the result of the inner cast is used without a
// check. A graph of another type than G gives a null pointer.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(node)->getGraph());
}

// Runs the notifiers of one validation of the node, and nothing of its steps.
void validateOnce(const NodePtr& node)
{
    node->invalidate();
    // The qualified call bypasses any override, so the simulator can be validated here without
    // solving anything.
    node->AlgorithmValidator::validate();
}

// Lines are indexed by section, elements by section and group, areas by section and areas set. The
// last three tables share the indices section, areas set and boundary set, so a label editor and
// its results editor sit at the same position.
struct Tables
{
    GUIManagersRow lines;
    GUIManagersTable elements;
    GUIManagersTable areas;
    GUIManagersTable3 boundary;
    GUIManagersTable3 simulation;
    LabelGUIManagersTable3 labels;

    // The tables are input and output at once: the editors found in them are candidates for reuse,
    // and the result is written back to the same tables.
    void generate(const boost::shared_ptr<ProjectData>& project, bool rebuild)
    {
        generateGUIManagers(project, {}, {}, lines, elements, areas, boundary, simulation, labels, rebuild);
    }
};

// Counting editors on the graphs of every section, in the tables' shapes.
struct Seeds
{
    // The same objects as in the tables, but under their counting type. These pointers also keep
    // the editors alive after a generation has dropped them from the tables, so that their
    // counters can still be read.
    std::vector<boost::shared_ptr<Counting<geo::LinesGUIManager>>> lines;
    std::vector<std::vector<boost::shared_ptr<Counting<geo::ElementsGUIManager>>>> elements;
    std::vector<std::vector<boost::shared_ptr<Counting<geo::AreasGUIManager>>>> areas;
    std::vector<std::vector<std::vector<boost::shared_ptr<CountingBoundary>>>> boundary;

    Seeds(const Graph& g, Tables& tables)
    {
        using ci::heat_conduction_2d::Boundary;
        // Empties all six tables. The simulation and label tables stay empty here, so the first
        // generation has to make those editors itself.
        tables = Tables();
        for (int i = 0; i < g.getNumConstructionLinesValidators(); ++i)
        {
            // Each editor is built on the very graph its node holds, not on a copy; a generation
            // without the rebuild flag then keeps these editors.
            const auto linesGraph = graphOf<geo::LinesGraph2D>(g.getConstructionLinesValidator(i));
            lines.push_back(boost::make_shared<Counting<geo::LinesGUIManager>>(
                nullptr, linesGraph, g.getConstructionAxes(i), geo::LinesGUIManager::sync_validators_t(), 40,
                120, 0.0001, true));
            tables.lines.push_back(lines.back());
            elements.emplace_back();
            tables.elements.emplace_back();
            for (int k = 0; k < g.getNumElementsGroupValidators(i); ++k)
            {
                // An elements editor takes the graph of the construction lines besides that of its
                // own group, and all groups of a section share the same lines.
                elements.back().push_back(boost::make_shared<Counting<geo::ElementsGUIManager>>(
                    nullptr, linesGraph, graphOf<geo::ElementsGraph2D>(g.getElementsGroupValidator(i, k)),
                    40));
                tables.elements.back().push_back(elements.back().back());
            }
            areas.emplace_back();
            tables.areas.emplace_back();
            boundary.emplace_back();
            tables.boundary.emplace_back();
            for (int j = 0; j < g.getNumAreasValidators(i); ++j)
            {
                // The lines given to an areas editor are those of the section's PSLG node, not the
                // construction lines the lines editor works on.
                areas.back().push_back(boost::make_shared<Counting<geo::AreasGUIManager>>(
                    nullptr, graphOf<geo::LinesGraph2D>(g.getPSLGConstructionLinesValidator(i)),
                    graphOf<geo::AreasGraph2D>(g.getAreasValidator(i, j)),
                    boost::dynamic_pointer_cast<geo::AreasGroupsCyclesSyncValidator>(
                        g.getGroupsCyclesSyncValidator(i, j)),
                    40));
                tables.areas.back().push_back(areas.back().back());
                boundary.back().emplace_back();
                tables.boundary.back().emplace_back();
                for (int b = 0; b < g.getNumBoundaryValidators(i, j); ++b)
                {
                    ci::ParameterMap defaults;
                    Boundary::makeDefault(defaults);
                    // Unlike the other editors, a boundary editor is given the validator node
                    // itself and the dictionary of its set, so both casts have to succeed for it
                    // to be usable.
                    boundary.back().back().push_back(boost::make_shared<CountingBoundary>(
                        nullptr,
                        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(
                            g.getBoundaryValidator(i, j, b)),
                        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                            g.getDictionaryValidator(i, j, b)),
                        defaults, Boundary::getParamDescriptors(), Boundary::getCouplingParamDescriptors(),
                        Boundary::getGroupingParamDescriptors(), 40));
                    tables.boundary.back().back().push_back(boundary.back().back().back());
                }
            }
        }
    }
};

// A label node filed in the boundary set's dictionary, valid to start with.
NodePtr fileLabel(const Graph& g, int section, int areas, int boundary)
{
    const auto node = boost::make_shared<PlainNode>("label");
    boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        g.getDictionaryValidator(section, areas, boundary))
        ->connect(node, "labels");
    // Validated after it has been connected, so that a label found invalid later was invalidated
    // by something the test did.
    node->AlgorithmValidator::validate();
    return node;
}

class GUIManagersGeneratorTest : public ::testing::Test
{
protected:
    // Members are constructed in this order and destroyed in reverse: the resource folder exists
    // before the project and outlives it, and the graph reference needs a constructed project.
    test::ScopedResourceFolder resources;
    boost::shared_ptr<SectionsProject> project = boost::make_shared<SectionsProject>();
    SectionsGraph& graph = *project->graph;
    Tables tables;
};

TEST_F(GUIManagersGeneratorTest, AProjectWithoutSectionsGivesSixEmptyTables)
{
    graph.clear(true);
    tables.generate(project, true);
    // Makes sure the tables are filled before the second half, so that empty tables there show
    // that old rows are removed and not merely that none were added.
    ASSERT_EQ(tables.lines.size(), 1u) << "a section to start with";

    graph.clear(false);
    tables.generate(project, false);
    EXPECT_TRUE(tables.lines.empty());
    EXPECT_TRUE(tables.elements.empty());
    EXPECT_TRUE(tables.areas.empty());
    EXPECT_TRUE(tables.boundary.empty());
    EXPECT_TRUE(tables.simulation.empty());
    EXPECT_TRUE(tables.labels.empty());
}

TEST_F(GUIManagersGeneratorTest, RepeatedGenerationsKeepTheEditorsAndOneCopyOfEachNotifier)
{
    graph.clear(true);
    graph.addElementsGroup(0);
    ASSERT_EQ(graph.getNumElementsGroupValidators(0), 2);
    Seeds seeds(graph, tables);
    const NodePtr label = fileLabel(graph, 0, 0, 0);

    // Owning the earlier editors keeps their addresses in use. Otherwise a new editor could be
    // allocated where a released one had been, and comparing pointers would report a reuse that
    // did not happen. The tenth generation is compared with 2 * 9 = 18 earlier editors.
    std::vector<boost::shared_ptr<void>> earlierResults;
    for (int generation = 0; generation < 10; ++generation)
    {
        tables.generate(project, false);
        ASSERT_EQ(tables.simulation.at(0).at(0).size(), 1u);
        for (const auto& earlier : earlierResults)
        {
            EXPECT_NE(earlier, tables.simulation[0][0][0]);
            EXPECT_NE(earlier, tables.labels[0][0][0]);
        }
        earlierResults.push_back(tables.simulation[0][0][0]);
        earlierResults.push_back(tables.labels[0][0][0]);
    }
    // Comparing rows compares pointers, so equality means the same editor objects in the same
    // order, not editors with equal contents.
    EXPECT_EQ(tables.lines, GUIManagersRow(seeds.lines.begin(), seeds.lines.end()));
    EXPECT_EQ(tables.elements[0], GUIManagersRow(seeds.elements[0].begin(), seeds.elements[0].end()));
    EXPECT_EQ(tables.areas[0], GUIManagersRow(seeds.areas[0].begin(), seeds.areas[0].end()));
    EXPECT_EQ(tables.boundary[0][0][0], seeds.boundary[0][0][0]);
    EXPECT_EQ(tables.labels[0][0][0]->getSimulationManager(), tables.simulation[0][0][0]);
    EXPECT_EQ(tables.labels[0][0][0]->getDictionary(), graph.getDictionaryValidator(0, 0, 0));

    // Every node valid and every count at zero before the calls counted below.
    for (const NodePtr& node : {graph.getConstructionLinesValidator(0), graph.getElementsGroupValidator(0, 0),
                                graph.getElementsGroupValidator(0, 1), graph.getPSLGFillValidator(0, 0),
                                graph.getPSLGBoundaryValidator(0, 0, 0), graph.getBoundaryValidator(0, 0, 0),
                                NodePtr(graph.getSimulatorValidator(0))})
        node->AlgorithmValidator::validate();
    label->AlgorithmValidator::validate();
    // The generations may have caused redraws and refreshes of their own, which must not be
    // counted below.
    for (const auto& editor : seeds.elements[0])
        editor->redraws = 0;
    seeds.areas[0][0]->refreshes = 0;
    seeds.boundary[0][0][0]->refreshes = 0;

    auto& linesEditor = *seeds.lines[0];
    auto& elements = seeds.elements[0];
    auto& areasEditor = *seeds.areas[0][0];
    auto& boundaryEditor = *seeds.boundary[0][0][0];
    const NodePtr linesNode = graph.getConstructionLinesValidator(0);

    // Editors: the lines editor invalidates its node and redraws both
    // elements editors, once each.
    EXPECT_EQ(linesEditor.graphNotifiers(), 3u);
    linesEditor.invalidateGraph();
    EXPECT_FALSE(linesNode->isValid());
    for (const auto& editor : elements)
        EXPECT_EQ(editor->redraws, 1);
    for (int g = 0; g < 2; ++g)
    {
        const NodePtr groupNode = graph.getElementsGroupValidator(0, g);
        // The dirty flag is cleared first, so that finding it set afterwards is the work of the
        // edit.
        groupNode->makeDirty(false);
        EXPECT_EQ(elements[g]->graphNotifiers(), 2u);
        elements[g]->invalidateGraph();
        EXPECT_FALSE(groupNode->isValid()) << "an elements edit invalidates its group";
        EXPECT_TRUE(groupNode->isDirty());
    }
    EXPECT_EQ(areasEditor.graphNotifiers(), 1u);
    const NodePtr fillNode = graph.getPSLGFillValidator(0, 0);
    areasEditor.invalidateGraph();
    EXPECT_FALSE(fillNode->isValid());
    EXPECT_EQ(boundaryEditor.geometryNotifiers(), 1u);
    const NodePtr boundaryNode = graph.getBoundaryValidator(0, 0, 0);
    boundaryEditor.notifyGeometryChange();
    EXPECT_FALSE(boundaryNode->isValid());

    // Nodes: one validation, one call per editor.
    validateOnce(linesNode);
    // One redraw from the edit above plus one from this validation. If each of the ten generations
    // had left a copy of its notifiers, the counts would be 10 above and 20 here.
    for (const auto& editor : elements)
        EXPECT_EQ(editor->redraws, 2) << "every elements editor is told when the lines recompute";
    validateOnce(fillNode);
    EXPECT_EQ(areasEditor.refreshes, 1);
    validateOnce(graph.getPSLGBoundaryValidator(0, 0, 0));
    EXPECT_EQ(boundaryEditor.refreshes, 1);
    const NodePtr simulator = graph.getSimulatorValidator(0);
    EXPECT_EQ(simulator->getNumValidationNotifiers(), 2u) << "the results and the label editor";
    EXPECT_EQ(linesNode->getNumValidationNotifiers(), 2u);
    // The label was validated just before the counted calls, so it can be invalid now only if the
    // label editor's notifier ran.
    validateOnce(simulator);
    EXPECT_FALSE(label->isValid()) << "the label editor invalidates its labels";
}

TEST_F(GUIManagersGeneratorTest, TheRebuildFlagMakesEveryEditorNew)
{
    graph.clear(true);
    Seeds seeds(graph, tables);
    // Installs notifiers that point at the seeded editors, so the rebuild that follows has
    // something to replace.
    tables.generate(project, false);
    tables.generate(project, true);
    EXPECT_NE(tables.lines[0], seeds.lines[0]);
    EXPECT_NE(tables.elements[0][0], seeds.elements[0][0]);
    EXPECT_NE(tables.areas[0][0], seeds.areas[0][0]);
    EXPECT_NE(tables.boundary[0][0][0], seeds.boundary[0][0][0]);

    validateOnce(graph.getConstructionLinesValidator(0));
    validateOnce(graph.getPSLGFillValidator(0, 0));
    validateOnce(graph.getPSLGBoundaryValidator(0, 0, 0));
    // The seeds are still alive, so a notifier left over from the first generation would reach
    // them and be counted; zero is not just the effect of a released editor being skipped.
    EXPECT_EQ(seeds.elements[0][0]->redraws, 0) << "the nodes tell only the new editors";
    EXPECT_EQ(seeds.areas[0][0]->refreshes, 0);
    EXPECT_EQ(seeds.boundary[0][0][0]->refreshes, 0);
}

TEST_F(GUIManagersGeneratorTest, AfterAMiddleSectionIsRemovedOnlyTheLinesEditorsAreFoundAgain)
{
    graph.clear(true);
    graph.addSection();
    graph.addSection();
    tables.generate(project, true);
    // Copies the pointers and so keeps all old editors alive, which makes the comparisons below
    // reliable even for editors the generator has dropped.
    const Tables before = tables;

    // Sections 0, 1, 2 become 0, 1, where the new section 1 is the former section 2.
    graph.eraseSection(1);
    tables.generate(project, false);
    ASSERT_EQ(tables.lines.size(), 2u);
    EXPECT_EQ(tables.lines[0], before.lines[0]);
    EXPECT_EQ(tables.lines[1], before.lines[2]) << "the whole lines table is searched";
    EXPECT_EQ(tables.elements[0], before.elements[0]);
    EXPECT_EQ(tables.areas[0], before.areas[0]);
    EXPECT_EQ(tables.boundary[0], before.boundary[0]);
    // Neither the editor formerly at this position nor the one that belonged to the moved section
    // may be used: the first has the wrong graph, and the second is now at another index than the
    // one looked at.
    for (const auto& old : {before.elements[1][0], before.elements[2][0]})
        EXPECT_NE(tables.elements[1][0], old);
    EXPECT_NE(tables.areas[1][0], before.areas[2][0]);
    EXPECT_NE(tables.boundary[1][0][0], before.boundary[2][0][0]);
}

TEST_F(GUIManagersGeneratorTest, AreasEditorsGetOneBackgroundGraphAndTheDefaultFillMaterial)
{
    graph.clear(true);
    graph.addSection();
    Seeds seeds(graph, tables);
    const auto ownBackground = boost::make_shared<const geo::LinesGraph2D>(Vec(1, 1), true, true);
    seeds.areas[0][0]->addBackgroundGraph(ownBackground);
    ci::heat_conduction_2d::Material red;
    red.m_color = ci::math::vec4<float>(1, 0, 0, 1);
    // Red differs from the expected yellow default, so the check at the end shows that the
    // generator sets the material on a reused editor too.
    seeds.areas[0][0]->setCurrentCycleProperties(red, false);
    tables.areas[1].clear(); // section 1 gets a new areas editor

    tables.generate(project, false);
    const auto reused = boost::dynamic_pointer_cast<geo::AreasGUIManager>(tables.areas[0][0]);
    const auto created = boost::dynamic_pointer_cast<geo::AreasGUIManager>(tables.areas[1][0]);
    ASSERT_EQ(reused, seeds.areas[0][0]);
    ASSERT_TRUE(created);
    // A reused editor that already has a background keeps it and gets no second one. Only the new
    // editor receives the residual lines of its section.
    ASSERT_EQ(reused->getBackgroundGraphs().size(), 1u);
    EXPECT_EQ(reused->getBackgroundGraphs().front(), ownBackground);
    ASSERT_EQ(created->getBackgroundGraphs().size(), 1u);
    EXPECT_EQ(created->getBackgroundGraphs().front(),
              graphOf<geo::LinesGraph2D>(graph.getPSLGResidualValidator(1)));

    for (const auto& editor : {reused, created})
    {
        const ci::heat_conduction_2d::Material& fill = editor->getCurrentCycleProperties();
        EXPECT_EQ(fill.m_strName, L"Material");
        EXPECT_EQ(fill.m_color, ci::math::vec4<float>(1, 1, 0, 1));
        EXPECT_DOUBLE_EQ(fill.m_dThickness, 0.3);
    }
}

TEST_F(GUIManagersGeneratorTest, AReusedEditorModifyingAnAreaKeepsItsMaterialAndUndoHistory)
{
    graph.clear(true);
    Seeds seeds(graph, tables);
    auto& editor = *seeds.areas[0][0];
    const ci::math::vec4<float> blue(0, 0, 1, 1);
    geo::AreasGUIManager::cycle_t* area =
        graphOf<geo::AreasGraph2D>(graph.getAreasValidator(0, 0))
            ->addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0), Vec(1, 1)}, nullptr);
    ASSERT_TRUE(area);
    // Coloured directly in the graph and not through the editor, so no undo step exists yet and
    // one found later must come from a generation.
    area->m_color = blue;
    editor.startOperation(geo::AreasGUIManager::OperationModify);
    editor.setModifyingCycle(area);
    ASSERT_FALSE(editor.canUndo());

    // Each generation gives the editor the default fill material while an area is being modified.
    // If that were applied to the area as well, it would turn yellow and leave an undo step.
    tables.generate(project, false);
    tables.generate(project, false);
    EXPECT_EQ(area->m_color, blue);
    EXPECT_FALSE(editor.canUndo());
    // The default did arrive as the editor's current material, so the area stayed blue although
    // the material was set.
    EXPECT_EQ(editor.getCurrentCycleProperties().m_color, ci::math::vec4<float>(1, 1, 0, 1));
}

TEST_F(GUIManagersGeneratorTest, EveryResultsAndLabelEditorIsToldAndReleasedOnesAreSkippedOnATaskThread)
{
    graph.clear(true);
    graph.addSection();
    // Turns two sections with one areas set each into one section with two, so a single simulator
    // has two boundary sets to report to.
    graph.moveAreasSet(1, 0);
    ASSERT_EQ(graph.getNumConstructionLinesValidators(), 1);
    ASSERT_EQ(graph.getNumAreasValidators(0), 2);
    tables.generate(project, true);
    ASSERT_EQ(tables.labels.at(0).size(), 2u);
    ASSERT_EQ(tables.lines.size(), 1u);
    EXPECT_EQ(boost::dynamic_pointer_cast<geo::LinesGUIManager>(tables.lines[0])->getSyncValidators().size(),
              2u);

    const NodePtr simulator = graph.getSimulatorValidator(0);
    // Two areas sets with one boundary set each, and a results and a label editor for both: 2 * 2
    // = 4.
    EXPECT_EQ(simulator->getNumValidationNotifiers(), 4u);
    const NodePtr first = fileLabel(graph, 0, 0, 0);
    const NodePtr second = fileLabel(graph, 0, 1, 0);
    validateOnce(simulator);
    EXPECT_FALSE(first->isValid());
    EXPECT_FALSE(second->isValid()) << "the labels of every boundary set are refreshed";

    // Both labels start valid again, so the outcome of the second validation can be told apart
    // from that of the first.
    first->AlgorithmValidator::validate();
    second->AlgorithmValidator::validate();
    const boost::weak_ptr<LabelGUIManager> released = tables.labels[0][1][0];
    const boost::weak_ptr<geo::Graph2DGUIManagerBase<double>> releasedResults = tables.simulation[0][1][0];
    tables.labels[0][1][0].reset();
    tables.simulation[0][1][0].reset();
    // The table entries were the last owners. If a notifier held an editor strongly, it would
    // still be alive here.
    ASSERT_TRUE(released.expired());
    ASSERT_TRUE(releasedResults.expired());
    simulator->invalidate();
    // The simulator is captured by reference, so the thread is joined before the labels are read;
    // this also orders its writes before the checks.
    std::thread task([&simulator] { simulator->AlgorithmValidator::validate(); });
    task.join();
    EXPECT_FALSE(first->isValid());
    EXPECT_TRUE(second->isValid()) << "a released label editor is skipped";
}

TEST_F(GUIManagersGeneratorTest, AFailedGenerationLeavesTheTablesAsTheyWere)
{
    graph.clear(true);
    tables.generate(project, true);
    const Tables before = tables;

    // Set only after a good generation, so there are complete tables that a failing one could
    // damage.
    graph.brokenBoundary = true;
    EXPECT_THROW(tables.generate(project, false), std::invalid_argument);
    EXPECT_EQ(tables.lines, before.lines);
    EXPECT_EQ(tables.elements, before.elements);
    EXPECT_EQ(tables.areas, before.areas);
    EXPECT_EQ(tables.boundary, before.boundary);
    // A successful generation replaces the results and label editors even without the rebuild
    // flag, so finding the old ones here shows that nothing was stored before the exception.
    EXPECT_EQ(tables.simulation, before.simulation);
    EXPECT_EQ(tables.labels, before.labels);
}

TEST_F(GUIManagersGeneratorTest, AnEditorOfAnotherClassIsNotTakenForTheOneLookedFor)
{
#ifndef NDEBUG
    // GTEST_SKIP returns from the test, so the code below it runs only where NDEBUG is defined.
    GTEST_SKIP() << "a table of mixed classes is asserted against in debug builds";
#endif
    graph.clear(true);
    tables.generate(project, true);
    const GUIManagerPtr linesEditor = tables.lines[0];
    // The lines editor now stands in the areas table as well, so a search that accepted an entry
    // without checking its class would return it as the areas editor.
    tables.areas[0][0] = linesEditor;
    tables.generate(project, false);
    EXPECT_TRUE(boost::dynamic_pointer_cast<geo::AreasGUIManager>(tables.areas[0][0]));
    // The misplaced entry must not disturb the lines table, where the same editor is still the
    // right one.
    EXPECT_EQ(tables.lines[0], linesEditor);
}

} // namespace editor_generator_test
