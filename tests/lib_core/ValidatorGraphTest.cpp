// Building a 2D project's validator graph: the counts after clearing, the
// node every getter reaches, elements groups, the shared merged-lines graph,
// dirty tracking and the simulator node each section feeds.

#include "ValidatorGraphTestSupport.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <gtest/gtest.h>

#include <functional>

namespace validator_graph_test
{

// Clears the same graph twice, since clear(true) must replace what is there. A clear that appended
// would still pass the first round, but the second would count 2 sections.
TEST(ValidatorGraphTest, ClearWithSectionBuildsOneSection)
{
    const Project project;
    const auto graph = project.graph(false);
    for (int round = 0; round < 2; ++round)
    {
        graph->clear(true);
        EXPECT_EQ(graph->getNumGlobalParametersValidators(), 1);
        EXPECT_EQ(graph->getNumConstructionLinesValidators(), 1);
        // Index 1 lies past the only section, and the getter answers with an empty pointer instead
        // of failing. The dictionary getter is held to the same rule below.
        EXPECT_TRUE(graph->getConstructionAxes(0));
        EXPECT_FALSE(graph->getConstructionAxes(1));
        EXPECT_TRUE(as<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0)));
        EXPECT_FALSE(graph->getDictionaryValidator(0, 0, 1));
        EXPECT_EQ(graph->getNumElementsGroupValidators(0), 1);
        EXPECT_EQ(graph->getElementsGroupsValidators().size(), 1u);
        EXPECT_EQ(graph->getNumAreasValidators(0), 1);
        EXPECT_EQ(graph->getNumBoundaryValidators(0, 0), 1);
    }
}

// Clearing without a section must empty the wiring but keep what the project handed over: tasks,
// context, start size and image library. The simulator node itself is replaced, so the kept tasks
// have to reach the new one.
TEST(ValidatorGraphTest, ClearWithoutSectionKeepsTasksForANewSimulator)
{
    const Project project;
    const auto graph = project.graph();
    // Holding the old node keeps it alive, so the new node cannot be given its address and the
    // inequality below really means a different object.
    const auto before = graph->getSimulatorValidator();
    graph->clear(false);
    EXPECT_EQ(graph->getNumConstructionLinesValidators(), 0);
    EXPECT_EQ(graph->getNumGlobalParametersValidators(), 0);
    EXPECT_FALSE(graph->getConstructionAxes(0));
    EXPECT_TRUE(graph->getElementsGroupsValidators().empty());
    EXPECT_EQ(graph->getNumElementsGroupValidators(0), 0);
    ASSERT_TRUE(graph->getSimulatorValidator());
    EXPECT_NE(graph->getSimulatorValidator(), before);
    // The 2 is the x of Project's start size {2, 3}, which no later call sets again.
    EXPECT_EQ(graph->getStartSize().x, 2);
    EXPECT_EQ(graph->getImageLibrary(), project.images);

    // The new node runs the kept tasks with the kept context.
    graph->addLinearValidatorChain(nullptr);
    // Validation succeeds because RecordingTask returns true, and it notes the context on the way.
    // Exactly one entry below means the task was neither lost nor doubled when the node was
    // replaced.
    ASSERT_TRUE(graph->getSimulatorValidator()->validate());
    ASSERT_EQ(project.task->contexts.size(), 1u);
    EXPECT_EQ(project.task->contexts[0], project.context);
}

// A getter that walks one step too few or too many still returns a node, so a null check alone
// would miss it. Comparing the node's name with the row's name catches such a walk.
TEST(ValidatorGraphTest, EveryGetterReachesItsNode)
{
    const Project project;
    const auto graph = project.graph();
    const ValidatorGraph2D& g = *graph;
    struct Row
    {
        const char* name;
        std::function<NodePtr()> get;
    };
    // The rows store calls instead of nodes, so each getter runs inside the loop, where the trace
    // names the row that failed.
    const Row rows[] = {
        {"global_parameters", [&] { return g.getGlobalParametersValidator(0); }},
        {"construction_lines", [&] { return g.getConstructionLinesValidator(0); }},
        {"dictionary", [&] { return g.getDictionaryValidator(0, 0, 0); }},
        {"merge", [&] { return g.getMergeConstructionLinesValidator(0); }},
        {"merged_construction_lines", [&] { return g.getMergedConstructionLinesValidator(0); }},
        {"pslg", [&] { return g.getPSLGValidator(0); }},
        {"pslg_construction_lines", [&] { return g.getPSLGConstructionLinesValidator(0); }},
        {"pslg_residual", [&] { return g.getPSLGResidualValidator(0); }},
        {"pslg_fill", [&] { return g.getPSLGFillValidator(0, 0); }},
        {"groups_cycles_sync", [&] { return g.getGroupsCyclesSyncValidator(0, 0); }},
        {"areas", [&] { return g.getAreasValidator(0, 0); }},
        {"used_materials", [&] { return g.getUsedMaterialsValidator(0, 0); }},
        {"pslg_boundary", [&] { return g.getPSLGBoundaryValidator(0, 0, 0); }},
        {"boundary", [&] { return g.getBoundaryValidator(0, 0, 0); }},
        {"increased_resistance_boundary", [&] { return g.getIncreasedResistanceBoundaryValidator(0, 0, 0); }},
        {"elements_group", [&] { return g.getElementsGroupValidator(0, 0); }},
        {"simulation", [&] { return NodePtr(g.getSimulatorValidator(0)); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const NodePtr node = row.get();
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getName(), row.name);
    }

    const auto dictionary = dictionaryOf(g);
    // The key a node is filed under and the node's own name are separate and often differ:
    // "boundary_increased_resistance" leads to a node called "increased_resistance_parameters".
    // Both are pinned here, the first by the lookup and the second by the comparison.
    const std::pair<const char*, const char*> slots[] = {
        {"pslg_boundary", "pslg_boundary_parameters"},
        {"boundary_increased_resistance", "increased_resistance_parameters"},
        {"boundary_coupling", "boundary_coupling"},
        {"boundary_grouping", "boundary_grouping"},
        {"boundary_timing", "boundary_timing"},
        {"simulation", "simulation_parameters"}};
    for (const auto& [subKey, name] : slots)
    {
        // The dictionary hands out weak pointers, so the entry has to be locked before use. An
        // empty result means that nothing living is filed there.
        const NodePtr node = dictionary->getValidator("algorithm_parameters", subKey).lock();
        ASSERT_TRUE(node) << subKey;
        EXPECT_EQ(node->getName(), name);
    }
    ASSERT_TRUE(dictionary->getValidator("settings", "rendering").lock());
    EXPECT_EQ(dictionary->getValidator("settings", "rendering").lock()->getName(), "rendering_settings");
}

// Indices outside the graph must give an empty pointer, or 0 for a count. With one elements group,
// 1 is just past the end and -1 just before the start; section 3 does not exist at all.
TEST(ValidatorGraphTest, AWalkThatCannotStepGivesNothing)
{
    const Project project;
    const auto graph = project.graph();
    EXPECT_FALSE(graph->getElementsGroupValidator(0, 1));
    EXPECT_FALSE(graph->getElementsGroupValidator(0, -1));
    EXPECT_FALSE(graph->getPSLGFillValidator(0, 1));
    EXPECT_FALSE(graph->getAreasValidator(0, 1));
    EXPECT_FALSE(graph->getBoundaryValidator(0, 0, 2));
    EXPECT_FALSE(graph->getMergeConstructionLinesValidator(1));
    EXPECT_EQ(graph->getNumAreasValidators(3), 0);

    // The increased-resistance step loses its output: the walk stops there
    // instead of handing back the step itself.
    const NodePtr boundary = graph->getBoundaryValidator(0, 0, 0);
    // The step is reached through the name its output is bound to, not through its position among
    // the outputs of the boundary node.
    const NodePtr increased = boundary->getOutValidator("increased_resistance_validator");
    const NodePtr increasedBoundary = graph->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    // Only the edge is removed. The local pointers keep both nodes alive, so the empty result
    // below comes from the broken path and not from a destroyed node.
    AlgorithmValidator::disconnect(increased, increasedBoundary);
    EXPECT_FALSE(graph->getIncreasedResistanceBoundaryValidator(0, 0, 0));
}

// Follows the group count, the group order and the merge node's inputs through two additions and
// three erasures, the last of them with an index that does not exist.
TEST(ValidatorGraphTest, GroupsAreAddedLastAndErasedByPosition)
{
    const Project project;
    const auto graph = project.graph();
    const NodePtr first = graph->getElementsGroupValidator(0, 0);
    graph->addElementsGroup(0);
    ASSERT_EQ(graph->getNumElementsGroupValidators(0), 2);
    const NodePtr second = graph->getElementsGroupValidator(0, 1);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    const NodePtr merge = graph->getMergeConstructionLinesValidator(0);
    // Inputs are held weakly, hence the lock. Being last matters because the groups are found by
    // position: the new one must become index 1 and leave the first at 0.
    EXPECT_EQ(merge->getInValidators().back().lock(), second) << "the new group is the last merge input";
    EXPECT_EQ(graph->getElementsGroupsValidators().size(), 2u);

    graph->addElementsGroup(0);
    const NodePtr third = graph->getElementsGroupValidator(0, 2);
    // Erasing a later group leaves the merge node's other inputs alone.
    graph->eraseElementsGroup(0, 2);
    EXPECT_EQ(graph->getNumElementsGroupValidators(0), 2);
    // The parameters input is looked up by its bind name, so this would fail if erasing a group
    // dropped or shifted the names of the remaining inputs.
    EXPECT_TRUE(ci::getParentValidator(merge, "parameters")) << "the global parameters stay wired";
    // The erased group is still held here, so its missing link to the merge node can be asked for
    // directly.
    EXPECT_FALSE(AlgorithmValidator::connected(third, merge));

    // Erasing position 0 moves the later group down: the node that was index 1 now answers to
    // index 0, and the collection of groups no longer holds the first.
    graph->eraseElementsGroup(0, 0);
    EXPECT_EQ(graph->getNumElementsGroupValidators(0), 1);
    EXPECT_EQ(graph->getElementsGroupValidator(0, 0), second);
    EXPECT_EQ(graph->getElementsGroupsValidators().size(), 1u);
    EXPECT_EQ(graph->getElementsGroupsValidators().count(first), 0u);
    EXPECT_FALSE(AlgorithmValidator::connected(first, merge));
    // Input 0 is still the construction lines node, so removing the first group did not take the
    // input in front of it.
    EXPECT_EQ(merge->getInValidators()[0].lock(), graph->getConstructionLinesValidator(0));

    // With one group left, index 5 matches nothing and the call must change nothing.
    graph->eraseElementsGroup(0, 5);
    EXPECT_EQ(graph->getNumElementsGroupValidators(0), 1);
}

TEST(ValidatorGraphTest, ANewGroupIsASectionElementsGroup)
{
    const Project project;
    const auto graph = project.graph();
    graph->addElementsGroup(0);
    // Group 0 comes from clearing with a section and group 1 from addElementsGroup; both ways must
    // give the same element description.
    for (int k = 0; k < 2; ++k)
    {
        const ParameterMap& parameters = groupParameters(*graph, 0, k);
        const ParameterMap* element = ci::pparam("element", parameters);
        ASSERT_NE(element, nullptr);
        std::string kind;
        ASSERT_TRUE(ci::get_param("__descriptor_name__", *element, kind));
        EXPECT_EQ(kind, "__bridge_section_elements__");
        EXPECT_FALSE(ci::has_param("auto_generate", *element));
        // A size of 1 means the descriptor name is the only entry, so any default value added to
        // new groups would show up here.
        EXPECT_EQ(element->size(), 1u);
    }
}

TEST(ValidatorGraphTest, MergedAndAutoAdiabaticLinesShareOneGraph)
{
    const Project project;
    const auto graph = project.graph();
    const auto merged =
        as<ci::geometry::Graph2DAlgorithmValidator>(graph->getMergedConstructionLinesValidator(0));
    // The automatic lines have no getter used here, so they are reached as the first input of the
    // PSLG node; the name check below confirms that the right input was taken.
    const auto autoLines =
        as<ci::geometry::Graph2DAlgorithmValidator>(graph->getPSLGValidator(0)->getInValidators()[0].lock());
    ASSERT_TRUE(merged);
    ASSERT_TRUE(autoLines);
    EXPECT_EQ(autoLines->getName(), "auto_adiabatic_construction_lines");
    // This compares pointers, so two separate graphs with equal content would fail.
    EXPECT_EQ(merged->getGraph(), autoLines->getGraph());

    const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(merged->getGraph());
    ASSERT_TRUE(lines);
    // A line drawn through one node must be seen through the other: one line from (0, 0) to (1, 0)
    // gives one arch in the graph of the automatic lines.
    ci::geometry::addLine(*lines, Vec(0, 0), Vec(1, 0), nullptr, nullptr, true, 1e-9);
    EXPECT_EQ(
        boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(autoLines->getGraph())->getArches().size(),
        1u);
}

TEST(ValidatorGraphTest, SimulatorIndexIsIgnoredAndTheNameStays)
{
    const Project project;
    const auto graph = project.graph();
    // There is no section 5, yet the same node comes back, since the sections of this graph share
    // one simulator.
    EXPECT_EQ(graph->getSimulatorValidator(5), graph->getSimulatorValidator());
    std::wstring name = L"kept";
    // The string goes in filled and must come out untouched, so a caller's own default name
    // survives the call.
    graph->getSectionName(0, name);
    EXPECT_EQ(name, L"kept");
}

TEST(ValidatorGraphTest, EditsAndDirtyAxesMakeTheGraphDirty)
{
    const Project project;
    const auto graph = project.graph();
    EXPECT_TRUE(graph->isDirty()) << "a new section is unsaved";
    graph->makeUndirty();
    EXPECT_FALSE(graph->isDirty());

    struct Edit
    {
        const char* what;
        std::function<void(ValidatorGraph2D&)> apply;
    };
    const Edit edits[] = {
        {"construction lines", [](ValidatorGraph2D& g) { g.getConstructionLinesValidator(0)->invalidate(); }},
        {"a step downstream", [](ValidatorGraph2D& g) { g.getAreasValidator(0, 0)->invalidate(); }},
        {"global parameters", [](ValidatorGraph2D& g) { g.getGlobalParametersValidator(0)->invalidate(); }},
        {"an elements group", [](ValidatorGraph2D& g) { g.getElementsGroupValidator(0, 0)->invalidate(); }},
        {"a boundary condition",
         [](ValidatorGraph2D& g)
         {
             // Filing a new node is the whole edit; nothing is invalidated by hand, so connecting
             // alone must mark the graph dirty.
             dictionaryOf(g)->connect(
                 boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList()),
                 "boundaries", "0");
         }},
        {"the rendering settings",
         [](ValidatorGraph2D& g) { slot(g, "settings", "rendering")->invalidate(); }},
        {"construction axes", [](ValidatorGraph2D& g) { g.getConstructionAxes(0)->setDirty(true); }},
    };
    // Each edit has to start from a clean graph, or dirt left by the one before would make it
    // pass. The makeUndirty call above prepares the first round, and the one inside the loop
    // prepares the next.
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        edit.apply(*graph);
        EXPECT_TRUE(graph->isDirty());
        graph->makeUndirty();
        EXPECT_FALSE(graph->isDirty());
        // The axes carry a dirty flag of their own, which makeUndirty has to clear as well.
        EXPECT_FALSE(graph->getConstructionAxes(0)->isDirty());
    }
}

TEST(ValidatorGraphTest, ASectionFeedsTheSimulatorItIsGiven)
{
    const Project project;
    const auto graph = project.graph();
    const auto own = graph->getSimulatorValidator();
    // The name gives no way to tell this node from the graph's own simulator, so the checks below
    // go by the connections.
    const auto other = boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulation");
    graph->addLinearValidatorChain(other);
    // Section 0 came with the graph, so the added one is section 1, the index used by the getters
    // below.
    ASSERT_EQ(graph->getNumConstructionLinesValidators(), 2);

    const NodePtr global = graph->getGlobalParametersValidator(1);
    const NodePtr increasedBoundary = graph->getIncreasedResistanceBoundaryValidator(1, 0, 0);
    const auto dictionary = as<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(1, 0, 0));
    ASSERT_TRUE(dictionary);
    // Each source must feed the given simulator and not the graph's own; checking only the first
    // would let a doubly wired section pass.
    for (const NodePtr& source :
         {global, increasedBoundary,
          dictionary->getValidator("algorithm_parameters", "boundary_coupling").lock(),
          dictionary->getValidator("algorithm_parameters", "boundary_grouping").lock(),
          dictionary->getValidator("algorithm_parameters", "boundary_timing").lock()})
    {
        ASSERT_TRUE(source);
        SCOPED_TRACE(source->getName());
        EXPECT_TRUE(AlgorithmValidator::connected(source, other));
        EXPECT_FALSE(AlgorithmValidator::connected(source, own));
    }
    EXPECT_TRUE(AlgorithmValidator::connected(graph->getGlobalParametersValidator(0), own));
    // Five inputs match the five sources checked above, so nothing else feeds this simulator.
    // Section 0 stays wired to the graph's own node.
    EXPECT_EQ(other->getInValidators().size(), 5u);
}

} // namespace validator_graph_test
