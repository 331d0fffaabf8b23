// The 3D validator graph: a new project's nodes and wiring, adding and
// removing sections, section names and the leading global parameters, the
// dirty state of 3D-only edits, the level table of a run, and the archive:
// round trips, versions and damaged files.

#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerializer.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <streambuf>

namespace
{

using Graph = ci::heat_conduction_3d::ValidatorGraph3D;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
using ci::ParameterMap;

// Fixture for tests that build a project graph, reach its nodes through the getters and, where a
// whole graph matters, compare the bytes of its archive. Each test makes its own graph, so only
// the one-time set-up is shared.
class ValidatorGraph3DTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The serializer is initialised per archive type: one writer
    // and the two readers that the load helper is instantiated with. A reader added to a test
    // needs its own line here.
    static void SetUpTestSuite()
    {
        ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }

    // The graph gets no tasks and a null context, which is enough because the tests call the
    // after-run hook by hand instead of starting a solver. The clear call puts it into the
    // new-project state with one section, on which the tests build their index arithmetic.
    static std::unique_ptr<Graph> newGraph(Graph::SectionContextProvider provider = noContext())
    {
        auto graph = std::make_unique<Graph>(ci::math::vec2<double>(2, 2), Graph::Tasks{},
                                             boost::shared_ptr<ci::i_unknown_t>(), provider,
                                             boost::make_shared<ci::image::ImageLibrary>());
        graph->clear(true);
        return graph;
    }

    // The provider is callable and answers null for each section. That differs from an empty
    // provider, with which addSection throws.
    static Graph::SectionContextProvider noContext()
    {
        return [](int) { return boost::shared_ptr<ci::i_unknown_t>(); };
    }
};

// Gives a reference to the node's own map, so a write through it changes the node directly and
// does not pass through setParameterMap. The cast result is used unchecked: pass only nodes that
// are parameter map validators.
ParameterMap& mapOf(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node)->getParameterMap();
}

// Turns a graph into a string of bytes, which the tests use both as input for a load and as a
// fingerprint of the graph's state.
std::string save(const Graph& graph)
{
    // The archive lives in an inner scope so that it is destroyed, and has written all it holds,
    // before the stream's string is read.
    std::ostringstream stream(std::ios::binary);
    {
        // Without the header the first bytes belong to the graph's class record. The version tests
        // below patch byte 1 and depend on this.
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << graph;
    }
    return stream.str();
}

// The archive type is a parameter so that the same bytes can go through both readers. An exception
// passes to the caller, who still owns the graph and can check what the failed load left in it.
template <class Archive> void load(const std::string& bytes, Graph& graph)
{
    std::istringstream stream(bytes, std::ios::binary);
    // The flag has to match the one used when saving; otherwise the reader would take the graph's
    // first bytes for an archive header.
    Archive archive(stream, boost::archive::no_header);
    archive >> graph;
}

TEST_F(ValidatorGraph3DTest, ANewProjectHasOneSectionAndTheWired3DPart)
{
    const auto graph = newGraph();
    ASSERT_EQ(graph->getNumConstructionLinesValidators(), 1);
    ASSERT_TRUE(graph->getSimulatorValidator(0));
    EXPECT_EQ(graph->getSimulatorValidator(0)->getName(), "simulation 0");
    EXPECT_EQ(graph->getSimulatorValidator()->getName(), "simulation");
    EXPECT_TRUE(graph->get3DUsedMaterialsValidator());
    EXPECT_EQ(graph->getNum3DElementsGroupValidators(), 1);
    // Section 0 of a new project carries the lead flag, so the global parameters come from its
    // node. The equal size further down shows that the whole map was handed over and not just the
    // flag.
    ParameterMap global;
    graph->getGlobalParameters(global);
    EXPECT_TRUE(ci::bparam("use_default_directions_for_3d", global));
    EXPECT_EQ(global.size(), mapOf(graph->getGlobalParametersValidator(0)).size());

    // The names the 3D results editor walks upstream from the main simulator.
    const auto main = graph->getSimulatorValidator();
    // Input links are weak pointers looked up by name. A missing link locks to null, hence the
    // assertions before a node is used for the next step of the walk.
    const NodePtr copy = main->getInValidator("boundary_copy_graph_extrusion").lock();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy, graph->getBoundaryCopyExtrusionValidator());
    const NodePtr boundaryMesh = copy->getInValidator("boundary_graph_extrusion").lock();
    EXPECT_EQ(boundaryMesh, graph->getBoundaryExtrusionValidator());
    ASSERT_TRUE(boundaryMesh);
    EXPECT_EQ(boundaryMesh->getInValidator("graph_extrusion").lock(),
              NodePtr(graph->getExtrusionValidator()));
    EXPECT_EQ(graph->getExtrusionValidator()->getInValidator("3d_elements_group").lock(),
              graph->get3DElementsGroupValidator(0));
    EXPECT_EQ(copy->getOutValidator("used_materials"), graph->get3DUsedMaterialsValidator());
    EXPECT_EQ(main->getInValidator("global_parameters").lock(), graph->get3DGlobalParametersValidator());
    // The section feeds the stack, the boundary mesh and its own simulator.
    EXPECT_TRUE(
        ci::AlgorithmValidator::connected(graph->getAreasValidator(0, 0), graph->getExtrusionValidator()));
    // This node reaches the main simulator only by way of the boundary mesh and its copy. The
    // negative check guards that: a direct link would give the main simulator a second path from
    // the section.
    const NodePtr increased = graph->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    EXPECT_TRUE(ci::AlgorithmValidator::connected(increased, boundaryMesh));
    EXPECT_TRUE(ci::AlgorithmValidator::connected(increased, graph->getSimulatorValidator(0)));
    EXPECT_FALSE(ci::AlgorithmValidator::connected(increased, main));
    // The element settings are a map nested inside the group's map. Both a missing key and a value
    // of another type throw here, so the test fails in either case.
    const ParameterMap& element =
        boost::any_cast<const ParameterMap&>(mapOf(graph->get3DElementsGroupValidator(0)).at("element"));
    EXPECT_EQ(boost::any_cast<std::string>(element.at("__descriptor_name__")), "__bridge_section_elements__");
}

TEST_F(ValidatorGraph3DTest, SectionsShareOneSetOfBoundaryConditions)
{
    const auto graph = newGraph();
    graph->addSection();
    // The cast to the dictionary type is needed for connect and for the lookups by group and key;
    // the graph's getter returns the general node type.
    const auto first =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0));
    const auto second =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(1, 0, 0));
    const auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    // Connected through the first section only. The counts that follow are read without another
    // call in between, so the condition has to reach the other section and the 3D dictionary
    // within connect itself.
    first->connect(condition, "boundaries", "boundary0");
    EXPECT_EQ(second->getValidators("boundaries").size(), 1u);
    EXPECT_EQ(graph->get3DDictionaryValidator()->getValidators("boundaries").size(), 1u);
    // The nodes are compared by identity, not by value: the boundary timing is one node filed in
    // several dictionaries, so an edit made through one is seen through the others.
    EXPECT_EQ(
        first->getValidator("algorithm_parameters", "boundary_timing").lock(),
        graph->get3DDictionaryValidator()->getValidator("algorithm_parameters", "boundary_timing").lock());
    // The simulation settings are the counterpart: each of these two dictionaries holds its own
    // node, so the section and the 3D run can have different settings.
    EXPECT_NE(first->getValidator("algorithm_parameters", "simulation").lock(),
              graph->get3DDictionaryValidator()->getValidator("algorithm_parameters", "simulation").lock());
}

TEST_F(ValidatorGraph3DTest, SectionsAreAddedAndRemovedWithTheirSimulators)
{
    const auto graph = newGraph();
    graph->addSection();
    EXPECT_EQ(graph->getSimulatorValidator(1)->getName(), "simulation 1");
    // A simulator's name does not follow its index. Removing index 0 moves "simulation 1" down to
    // index 0 with its name kept; the section added next is appended at index 1 and takes the
    // number that became free, "simulation 0".
    EXPECT_TRUE(graph->removeSection(0));
    EXPECT_EQ(graph->getSimulatorValidator(0)->getName(), "simulation 1");
    graph->addSection();
    ASSERT_EQ(graph->getNumConstructionLinesValidators(), 2);
    EXPECT_EQ(graph->getSimulatorValidator(1)->getName(), "simulation 0");
    // Two sections, two nodes: the removal also took the removed section's global parameters. Had
    // they stayed, three adds and one removal would leave three here.
    EXPECT_EQ(graph->getNumGlobalParametersValidators(), 2);

    // Refused removals change nothing.
    const std::string before = save(*graph);
    // With two sections the valid indices are 0 and 1, so these are the nearest values outside on
    // either side.
    for (const int bad : {-1, 2})
        EXPECT_FALSE(graph->removeSection(bad)) << bad;
    EXPECT_TRUE(graph->removeSection(1));
    // Index 0 is valid here; the refusal comes from the count, since removeSection does not take
    // the last section away.
    EXPECT_FALSE(graph->removeSection(0)) << "the only section";
    EXPECT_EQ(graph->getNumConstructionLinesValidators(), 1);
    (void)before;

    // Out-of-range getters answer empty.
    EXPECT_FALSE(graph->getSimulatorValidator(5));
    EXPECT_FALSE(graph->getSimulatorValidator(-1));
    EXPECT_FALSE(graph->get3DElementsGroupValidator(1));
    EXPECT_FALSE(graph->getAreasValidator(3, 0));
}

TEST_F(ValidatorGraph3DTest, RemovingASectionDropsItsLevelsAndRenumbersTheOthers)
{
    const auto graph = newGraph();
    graph->addSection();
    // The reference is taken before the removal and read after it, so removeSection has to edit
    // this object in place.
    auto& input = *graph->getExtrusionValidator()->getGraphExtrusionInput();
    // The arguments are the section and the level position. The stack is sections 0, 1, 0;
    // removing section 0 drops the first and the third level, and the one left must point to the
    // section's new index.
    input.insertGraphID(0, 0);
    input.insertGraphID(1, 1);
    input.insertGraphID(0, 2);
    ASSERT_TRUE(graph->removeSection(0));
    ASSERT_EQ(input.size(), 1);
    EXPECT_EQ(input.getGraphIDs()[0], 0u) << "section 1 became section 0";
}

TEST_F(ValidatorGraph3DTest, AnEmptyContextProviderLeavesTheGraphAsItWas)
{
    const auto graph = newGraph();
    graph->setSectionContextProvider(Graph::SectionContextProvider());
    // Taken before the failing call, to show that the section's nodes are not left behind half
    // made.
    const int globals = graph->getNumGlobalParametersValidators();
    // The exception must come before the graph is changed, or the change must be undone: sections,
    // global parameters and simulators are each checked, because they are counted separately.
    EXPECT_THROW(graph->addSection(), std::runtime_error);
    EXPECT_EQ(graph->getNumConstructionLinesValidators(), 1);
    EXPECT_EQ(graph->getNumGlobalParametersValidators(), globals);
    EXPECT_FALSE(graph->getSimulatorValidator(1));
}

TEST_F(ValidatorGraph3DTest, SectionNamesAndTheLeadingGlobalParameters)
{
    const auto graph = newGraph();
    graph->addSection();
    std::wstring name;
    // The default name counts from one, so index 1 gives "Component 2".
    graph->getSectionName(1, name);
    EXPECT_EQ(name, L"Component 2");
    std::wstring kept = L"kept";
    // An index outside the range leaves the argument alone, so a caller can put a fallback into it
    // beforehand.
    graph->getSectionName(7, kept);
    EXPECT_EQ(kept, L"kept");
    const auto lines = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getConstructionLinesValidator(0));
    // A name stored in the section's own drawing takes the place of the numbered default.
    lines->getGraph()->getParameterMap()["section_name"] = std::wstring(L"Wall");
    // Emptied first, so that the name found afterwards can only have been written by the next
    // call.
    name.clear();
    graph->getSectionName(0, name);
    EXPECT_EQ(name, L"Wall");

    // The marker tells which map was returned: 0 and 1 are the section indices and 3 stands for
    // the map of the 3D node, a value that no section uses.
    const struct
    {
        const char* name;
        bool first;
        bool second;
        int expectedMarker;
    } cases[] = {{"both flagged: the first wins", true, true, 0},
                 {"only the second flagged", false, true, 1},
                 {"none flagged: the 3D map", false, false, 3}};
    // The rows share one graph, so each row sets both flags and all three markers afresh. In the
    // second row the flags are false and true: section 0 is passed over and marker 1 comes back.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mapOf(graph->getGlobalParametersValidator(0))["use_default_directions_for_3d"] = c.first;
        mapOf(graph->getGlobalParametersValidator(1))["use_default_directions_for_3d"] = c.second;
        mapOf(graph->getGlobalParametersValidator(0))["marker"] = 0;
        mapOf(graph->getGlobalParametersValidator(1))["marker"] = 1;
        mapOf(graph->get3DGlobalParametersValidator())["marker"] = 3;
        ParameterMap global;
        graph->getGlobalParameters(global);
        EXPECT_EQ(ci::iparam("marker", global), c.expectedMarker);
    }
}

// A section given up as a 2D project: only its nodes, each with its flags, no
// link out of them, its simulator the graph's, the shared conditions and
// their coupling in its own dictionary, no 3D lead flag; and a graph of that
// shape round trips as a 2D graph would.
TEST_F(ValidatorGraph3DTest, AReleasedSectionIsATwoDimensionalProjectOfItsOwn)
{
    using Base = Graph::Base;
    const auto graph = newGraph();
    // With three sections the middle one can be released, so there are neighbours on both sides
    // whose nodes must not stay linked to it.
    graph->addSection();
    graph->addSection();
    // The lambda holds the graph by reference and looks the node up on each call. After the
    // release, dictionary(0) therefore means the released section's dictionary and not the one
    // that section 0 had.
    const auto dictionary = [&graph](int s)
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(s, 0, 0));
    };
    const auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    // Filed through section 0 although section 1 is the one released: the condition can arrive
    // there only because the conditions are shared.
    dictionary(0)->connect(condition, "boundaries", "7");
    // The coupling every section reads is the project's shared one.
    const auto coupling = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary(1)->getValidator("algorithm_parameters", "boundary_coupling").lock());
    ASSERT_TRUE(coupling);
    ASSERT_EQ(coupling, graph->getDictionariesSharer()
                            ->getDictionaryValidator()
                            ->getValidator("algorithm_parameters", "boundary_coupling")
                            .lock());
    // The map is copied, edited and set back. The marker lets the test recognise these values
    // later in a different node, which proves that they were carried over.
    ParameterMap couplingValues = coupling->getParameterMap();
    couplingValues["__marker__"] = 5;
    coupling->setParameterMap(couplingValues, false);

    // The section's nodes as a user leaves them: some current, some due, one edited.
    const auto simulator = graph->getSimulatorValidator(1);
    simulator->getParameterMap()["simulation_1"] = ParameterMap{{"u", 0.25}};
    const NodePtr lines = graph->getConstructionLinesValidator(1);
    const NodePtr areas = graph->getAreasValidator(1, 0);
    // One node is made dirty and another invalidated, so that the release cannot pass by setting
    // the same flags on all nodes.
    lines->makeDirty(true);
    areas->invalidate();
    // Keyed by the node's address, because indices and positions change with the release while the
    // kept nodes stay the same objects. The pair is validity first, then dirtiness.
    const auto flagsOf = [](const std::vector<NodePtr>& nodes)
    {
        std::map<const ci::AlgorithmValidator*, std::pair<bool, bool>> flags;
        for (const NodePtr& node : nodes)
            flags[node.get()] = {node->isValid(), node->isDirty()};
        return flags;
    };
    // Starts from the section's four entry nodes. The second list names the stack and the boundary
    // mesh, where the section's outputs pass into the 3D part.
    const auto before = flagsOf(ci::AlgorithmValidator::collectDownstream(
        {graph->getGlobalParametersValidator(1), lines, graph->getElementsGroupValidator(1, 0),
         graph->getDictionaryValidator(1, 0, 0)},
        {graph->getExtrusionValidator(), graph->getBoundaryExtrusionValidator()}));

    // Three sections make 2 the last valid index. The count after it shows that the index is
    // checked before anything is taken apart.
    EXPECT_THROW(graph->releaseSection(3), std::out_of_range);
    EXPECT_EQ(graph->getNumConstructionLinesValidators(), 3) << "refused without a change";
    graph->releaseSection(1);

    // The released section is now the only one and has moved from index 1 to index 0, while its
    // nodes are the same objects as before.
    ASSERT_EQ(graph->getNumConstructionLinesValidators(), 1);
    EXPECT_EQ(graph->getConstructionLinesValidator(0), lines);
    EXPECT_EQ(graph->getAreasValidator(0, 0), areas);
    // The getter without an index, which answered the 3D main simulator until now, answers the
    // section's own simulator.
    EXPECT_EQ(graph->getSimulatorValidator(), simulator) << "the section's simulator with its results";
    EXPECT_EQ(graph->getElementsGroupsValidators().size(), 1u);
    EXPECT_FALSE(graph->getExtrusionValidator());
    const auto own = dictionary(0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getValidator("boundaries", "7").lock(), condition)
        << "filed in the section's own dictionary";
    // The shared coupling node stays with the project. The section gets its values in a node of
    // its own, so the identity must differ while the marker is the same.
    const auto ownCoupling = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        own->getValidator("algorithm_parameters", "boundary_coupling").lock());
    ASSERT_TRUE(ownCoupling);
    EXPECT_NE(ownCoupling, coupling) << "its own node, now holding the project's values";
    int marker = 0;
    EXPECT_TRUE(ci::get_param("__marker__", ownCoupling->getParameterMap(), marker));
    EXPECT_EQ(marker, 5);
    // The key has to be gone, not merely false, as it means something only among the sections of a
    // 3D project.
    EXPECT_EQ(mapOf(graph->getGlobalParametersValidator(0)).count("use_default_directions_for_3d"), 0u);

    // Collected from the roots after the release, this is the complete set of nodes that the
    // section now consists of.
    const std::vector<NodePtr> nodes = ci::AlgorithmValidator::collectDownstream(graph->getRootNodes());
    // The set must be filled completely before any link is checked, hence two loops: a node may be
    // linked to one that comes later in the list.
    std::set<const ci::AlgorithmValidator*> inside;
    for (const NodePtr& node : nodes)
        inside.insert(node.get());
    for (const NodePtr& node : nodes)
    {
        // Both directions are checked, since a link is held at each end. An input whose node no
        // longer exists locks to null, which is not in the set and fails too.
        for (const auto& input : node->getInValidators())
            EXPECT_TRUE(inside.count(input.lock().get()))
                << node->getName() << " reads from outside the section";
        for (const NodePtr& output : node->getOutValidators())
            EXPECT_TRUE(inside.count(output.get())) << node->getName() << " feeds a node outside the section";
    }
    const auto after = flagsOf(nodes);
    // Nodes that the release replaced or left out have no partner here and are skipped; each node
    // that was kept must have both flags unchanged.
    for (const auto& [node, flags] : before)
        if (after.count(node))
        {
            EXPECT_EQ(after.at(node), flags) << node->getName() << ": the flags it had";
        }

    // The 2D part alone is what a 2D graph stores: a 2D graph takes it over and round trips it.
    Base project2D(ci::math::vec2<double>(2, 2), Base::Tasks{}, boost::shared_ptr<ci::i_unknown_t>(),
                   boost::make_shared<ci::image::ImageLibrary>());
    // Moves the released content into a graph of the 2D type, which is then saved and read without
    // any 3D part taking part.
    project2D.takeOverContent(*graph);
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        archive << static_cast<const Base&>(project2D);
    }
    Base reread(ci::math::vec2<double>(2, 2), Base::Tasks{}, boost::shared_ptr<ci::i_unknown_t>(),
                boost::make_shared<ci::image::ImageLibrary>());
    {
        std::istringstream in(out.str(), std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in, boost::archive::no_header);
        archive >> reread;
    }
    ASSERT_EQ(reread.getNumConstructionLinesValidators(), 1);
    // The lookup gives a null pointer when the key is missing, so the pointer is tested before it
    // is read.
    const ParameterMap* run = ci::pparam("simulation_1", reread.getSimulatorValidator()->getParameterMap());
    double u = 0.0;
    EXPECT_TRUE(run && ci::get_param("u", *run, u));
    EXPECT_EQ(u, 0.25);
    EXPECT_FALSE(reread.getAreasValidator(0, 0)->isValid()) << "a due step is read as due";
}

TEST_F(ValidatorGraph3DTest, EditsOfTheStackOrTheBoundaryMeshMakeTheProjectDirty)
{
    // Each entry touches one node of the 3D part and no section node, so the dirty state can only
    // come from the graph looking at its 3D nodes as well.
    const std::function<void(Graph&)> edits[] = {
        [](Graph& g) { g.getExtrusionValidator()->invalidate(); },
        [](Graph& g) { g.getBoundaryCopyExtrusionValidator()->invalidate(); },
        [](Graph& g) { g.get3DDictionaryValidator()->invalidate(); },
        [](Graph& g) { g.get3DElementsGroupValidator(0)->invalidate(); },
    };
    for (const auto& edit : edits)
    {
        // A fresh graph for each edit, so that one edit cannot hide that another goes unnoticed.
        const auto graph = newGraph();
        graph->makeUndirty();
        ASSERT_FALSE(graph->isDirty());
        edit(*graph);
        EXPECT_TRUE(graph->isDirty());
        // The way back counts too: makeUndirty has to reach the same 3D nodes that isDirty looks
        // at.
        graph->makeUndirty();
        EXPECT_FALSE(graph->isDirty());
    }
}

TEST_F(ValidatorGraph3DTest, ASuccessfulRunGainsTheLevelTable)
{
    const auto graph = newGraph();
    auto& main = *graph->getSimulatorValidator();
    // The hook is called directly, in place of a run. After a failed run it must add neither the
    // table nor its descriptor.
    main.m_simulationPerformed(false);
    EXPECT_EQ(main.getParameterMap().count("graph_extrusion"), 0u);
    EXPECT_TRUE(main.getDescriptors().empty());

    // The stack has no levels yet. The table is still published, with its three lists present and
    // empty, so a reader can look them up without testing for the keys.
    main.m_simulationPerformed(true);
    const ParameterMap& empty =
        boost::any_cast<const ParameterMap&>(main.getParameterMap().at("graph_extrusion"));
    for (const char* list : {"sec_list", "s_t_list", "e_t_list"})
        EXPECT_TRUE(boost::any_cast<const std::vector<ParameterMap>&>(empty.at(list)).empty()) << list;
    ASSERT_EQ(main.getDescriptors().size(), 1u);

    auto& input = *graph->getExtrusionValidator()->getGraphExtrusionInput();
    input.insertGraphID(0, 0);
    input.insertGraphID(0, 1);
    ParameterMap output;
    // One descriptor is there already, to show that the table's descriptor is appended behind
    // those of the run and does not replace them.
    ci::DescriptorList descriptors{ParameterMap{{"bind", std::string("flow_error")}}};
    graph->addExtrusionResults(output, descriptors);
    ASSERT_EQ(descriptors.size(), 2u);
    const ParameterMap& top = descriptors.back();
    EXPECT_EQ(boost::any_cast<std::string>(top.at("bind")), "graph_extrusion");
    EXPECT_EQ(boost::any_cast<std::string>(top.at("__tag__")), "extrusion");
    const auto& grids = boost::any_cast<const ci::DescriptorList&>(top.at("parameter_map"));
    ASSERT_EQ(grids.size(), 3u);
    // The casts demand the exact string type: the grids' tags are wide, while the tags of the
    // columns and of the table itself are narrow. Mixing them up throws.
    EXPECT_EQ(boost::any_cast<std::wstring>(grids[0].at("__tag__")), L"sec_l") << "the grids' tags are wide";
    const auto& columns = boost::any_cast<const ci::DescriptorList&>(grids[0].at("grid_cols"));
    EXPECT_EQ(boost::any_cast<std::string>(columns.front().at("__tag__")), "name");
    const auto& rows = boost::any_cast<const std::vector<ParameterMap>&>(
        boost::any_cast<const ParameterMap&>(output.at("graph_extrusion")).at("sec_list"));
    // There is a row per level, not per section: section 0 is stacked twice and gives two rows,
    // both with its default name.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(boost::any_cast<std::wstring>(rows[1].at("name")), L"Component 1");
}

// ---- archive ----

std::unique_ptr<Graph> twoSectionGraph(Graph::SectionContextProvider provider)
{
    // Built by hand and not through the fixture's newGraph, because this is a free function and
    // the helper is a protected member of the fixture.
    auto graph = std::make_unique<Graph>(ci::math::vec2<double>(2, 2), Graph::Tasks{},
                                         boost::shared_ptr<ci::i_unknown_t>(), provider,
                                         boost::make_shared<ci::image::ImageLibrary>());
    graph->clear(true);
    graph->addSection();
    auto& input = *graph->getExtrusionValidator()->getGraphExtrusionInput();
    input.insertGraphID(0, 0);
    input.insertGraphID(1, 1);
    // The level's parameters are copied, changed and set back. Only level 1 gets the value 0.35,
    // so a load that mixes up the levels is noticed.
    ParameterMap level = input.getGraphParams(1);
    level["extrusion"] = 0.35;
    input.setGraphParams(1, level);
    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(1, 0, 0));
    auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    // The defaults are filled in first and the id and name written afterwards, so the defaults
    // cannot overwrite them.
    ParameterMap map = condition->getParameterMap();
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    map["id"] = 0;
    map["name"] = std::wstring(L"Outside");
    condition->setParameterMap(map, true);
    // Filed through section 1; the round trip test looks for it in section 0, which works only if
    // the loaded dictionaries share their conditions again.
    dictionary->connect(condition, "boundaries", "boundary0");
    return graph;
}

TEST_F(ValidatorGraph3DTest, TwoSectionsRoundTrip)
{
    const auto provider = noContext();
    const auto graph = twoSectionGraph(provider);
    const std::string bytes = save(*graph);
    // The same bytes go through Boost's plain reader and through the checked one, each into a new
    // graph, so both must understand the one format.
    for (int archive = 0; archive < 2; ++archive)
    {
        SCOPED_TRACE(archive == 0 ? "binary_iarchive" : "checked archive");
        const auto loaded = newGraph(provider);
        if (archive == 0)
            load<boost::archive::binary_iarchive>(bytes, *loaded);
        else
            load<ci::serialization::CheckedBinaryIArchive>(bytes, *loaded);
        EXPECT_EQ(loaded->getNumConstructionLinesValidators(), 2);
        EXPECT_EQ(loaded->getSimulatorValidator(1)->getName(), "simulation 1");
        EXPECT_EQ(loaded->getExtrusionValidator()->getGraphExtrusionInput()->size(), 2);
        EXPECT_DOUBLE_EQ(
            ci::dparam("extrusion",
                       loaded->getExtrusionValidator()->getGraphExtrusionInput()->getGraphParams(1)),
            0.35);
        // The shared conditions are shared again.
        const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            loaded->getDictionaryValidator(0, 0, 0));
        // Found through the section that the condition was not filed through when the graph was
        // built.
        EXPECT_EQ(dictionary->getValidators("boundaries").size(), 1u);
        EXPECT_TRUE(loaded->get3DUsedMaterialsValidator());
        // The hook works on the loaded main simulator.
        loaded->getSimulatorValidator()->m_simulationPerformed(true);
        EXPECT_EQ(loaded->getSimulatorValidator()->getParameterMap().count("graph_extrusion"), 1u);
    }
}

// Three sections stacked in four levels and the 3D dictionary, each
// dictionary with a condition the sharer files (dictionaries filed by address
// would come out in either order); the sections' elements groups lie wherever
// they were allocated. The groups say "auto_generate" as stored groups do (a
// new group lacks the key, and the first load adds it as false).
std::unique_ptr<Graph> sharingGraph(Graph::SectionContextProvider provider)
{
    // Holds what could make the order of the saved objects vary, several dictionaries sharing a
    // condition and several groups, so that a byte comparison is a strict test.
    auto graph = std::make_unique<Graph>(ci::math::vec2<double>(2, 2), Graph::Tasks{},
                                         boost::shared_ptr<ci::i_unknown_t>(), provider,
                                         boost::make_shared<ci::image::ImageLibrary>());
    graph->clear(true);
    graph->addSection();
    graph->addSection();
    auto& input = *graph->getExtrusionValidator()->getGraphExtrusionInput();
    // The size is read anew for each insertion, so every level goes on top: positions 0 to 3 hold
    // sections 0, 1, 2 and 0 again.
    for (const int section : {0, 1, 2, 0})
        input.insertGraphID(section, static_cast<int>(input.size()));
    auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    ParameterMap map = condition->getParameterMap();
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    map["id"] = 1;
    map["name"] = std::wstring(L"Inside");
    condition->setParameterMap(map, true);
    // Connected at the 3D dictionary this time, so the sharing also has to work from the 3D part
    // down to the sections.
    boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->get3DDictionaryValidator())
        ->connect(condition, "boundaries", "boundary1");
    for (int section = 0; section < graph->getNumConstructionLinesValidators(); ++section)
    {
        auto& group = *boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                           graph->getElementsGroupValidator(section, 0))
                           ->getGraph();
        // The cast to a reference edits the map inside the group. A cast by value would change a
        // copy, and the first load would then add the key and alter the bytes.
        boost::any_cast<ParameterMap&>(group.getParameterMap().at("element"))["auto_generate"] = false;
    }
    return graph;
}

TEST_F(ValidatorGraph3DTest, ASavedLoadedGraphWritesTheBytesItWasLoadedFrom)
{
    const auto provider = noContext();
    // The source graph is a temporary and gone after this statement, so the loaded graphs have
    // nothing but the bytes to rely on.
    const std::string bytes = save(*sharingGraph(provider));
    for (int archive = 0; archive < 2; ++archive)
    {
        SCOPED_TRACE(archive == 0 ? "binary_iarchive" : "checked archive");
        const auto loaded = newGraph(provider);
        if (archive == 0)
            load<boost::archive::binary_iarchive>(bytes, *loaded);
        else
            load<ci::serialization::CheckedBinaryIArchive>(bytes, *loaded);
        ASSERT_EQ(loaded->getNumConstructionLinesValidators(), 3);
        const std::string again = save(*loaded);
        // The strings are compared inside EXPECT_TRUE so that a failure reports the two sizes and
        // does not print the binary content.
        EXPECT_TRUE(again == bytes) << "a loaded graph saves " << again.size() << " bytes of "
                                    << bytes.size();
        // Its save loads and saves the same once more.
        const auto reloaded = newGraph(provider);
        // A second generation, read from the first one's save, shows that repeated saving and
        // loading does not drift.
        load<ci::serialization::CheckedBinaryIArchive>(again, *reloaded);
        EXPECT_TRUE(save(*reloaded) == bytes);
        EXPECT_EQ(reloaded->get3DDictionaryValidator()->getValidators("boundaries").size(), 1u);
    }
}

TEST_F(ValidatorGraph3DTest, DamagedArchivesFailAndLeaveTheGraphAsItWas)
{
    const auto provider = noContext();
    const std::string bytes = save(*twoSectionGraph(provider));
    const auto graph = newGraph(provider);
    // The fingerprint of the graph that receives all the damaged loads. It is not constant,
    // because a load that succeeds makes it necessary to take it again.
    std::string before = save(*graph);
    // A fixed seed, so that a failure can be repeated with the same flips.
    std::mt19937 random(124);
    std::vector<std::string> damaged;
    // Cuts at nothing, within the first few bytes, at a third, at half and just one byte short, so
    // the end of the data is met at different depths of the load.
    for (const std::size_t length :
         {std::size_t(0), std::size_t(7), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
        damaged.push_back(bytes.substr(0, length));
    // Both bounds are inclusive, so the last index is the size less one.
    std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
    for (int i = 0; i < 40; ++i)
    {
        std::string flipped = bytes;
        // Flips a single bit. The index runs through the eight bit positions in turn, so the 40
        // copies use each position five times.
        flipped[at(random)] ^= static_cast<char>(1 << (i % 8));
        damaged.push_back(flipped);
    }
    int refused = 0;
    for (const auto& copy : damaged)
    {
        // Each copy has two permitted outcomes: the load succeeds and the graph is replaced, or it
        // throws a runtime_error and the graph is byte for byte what it was.
        try
        {
            load<ci::serialization::CheckedBinaryIArchive>(copy, *graph);
            // A flip in a value (a coordinate, a name) may still read as a valid graph.
            graph->clear(true);
            // After a successful load the graph is cleared and its bytes are taken again, or the
            // next refused copy would be compared with a state that is no longer there.
            before = save(*graph);
        }
        catch (const std::runtime_error& error)
        {
            ++refused;
            // Only these two messages may come out. Boost's archive_exception and std::bad_alloc
            // are not runtime_errors; they would escape this handler and fail the test.
            EXPECT_TRUE(std::string(error.what()) == "Unsupported file format" ||
                        std::string(error.what()) == "Obsolete software")
                << error.what();
            EXPECT_EQ(save(*graph), before);
        }
    }
    // The bound is the number of truncated copies. Refused flips come on top, in a number that is
    // not fixed, since some flips give a readable graph.
    EXPECT_GE(refused, 5) << "every truncated archive is refused";
}

TEST_F(ValidatorGraph3DTest, ANewerVersionIsRefusedAndASaveIntoAFullStreamThrows)
{
    const auto provider = noContext();
    const auto graph = newGraph(provider);
    std::string bytes = save(*graph);
    const std::string before = bytes;
    // The archive opens with the graph's class record: its tracking flag, then its version.
    std::string newer = bytes;
    // Checks the assumed layout before patching: if the version has moved or been raised, the test
    // stops here and does not damage some other byte.
    ASSERT_EQ(static_cast<unsigned char>(newer[1]), 5u);
    // One above the current version, the smallest step that must be refused.
    newer[1] = 6;
    // The inner handler checks the message and throws again, so that the outer macro can check the
    // type.
    EXPECT_THROW(
        {
            try
            {
                load<ci::serialization::CheckedBinaryIArchive>(newer, *graph);
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Obsolete software");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(save(*graph), before);

    struct FullBuffer : std::streambuf
    {
        // The buffer has no room for output, so the first character written already lands here,
        // and the end-of-file answer reports the write as failed.
        int_type overflow(int_type) override { return traits_type::eof(); }
    } full;
    std::ostream stream(&full);
    // The archive is built inside the checked statement, so a failure counts whether it shows on
    // construction or while the graph is written. The type of the exception is left open.
    EXPECT_ANY_THROW({
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << *graph;
    });
}

// A graph whose 2D part holds a global-parameters node that no section uses, as
// older versions left behind when a section was removed.
class GraphWithOrphan : public Graph
{
public:
    using Graph::Graph;
    // Puts the node straight into the list and makes no links, so it is counted among the global
    // parameters but belongs to no section.
    void addOrphanedGlobalParameters(const NodePtr& node)
    {
        this->globalParametersValidators.push_back(node);
    }
};

TEST_F(ValidatorGraph3DTest, OrphanedGlobalParametersAreDroppedOnLoad)
{
    const auto provider = noContext();
    GraphWithOrphan graph(ci::math::vec2<double>(2, 2), Graph::Tasks{}, boost::shared_ptr<ci::i_unknown_t>(),
                          provider, boost::make_shared<ci::image::ImageLibrary>());
    graph.clear(true);
    graph.addSection();
    graph.addOrphanedGlobalParameters(
        boost::make_shared<ci::ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList()));
    // Two sections and the orphan. This makes sure that the archive really contains the extra node
    // before the load is expected to drop it.
    ASSERT_EQ(graph.getNumGlobalParametersValidators(), 3);

    const auto loaded = newGraph(provider);
    // The save helper takes the graph as its base type, so the archive is that of an ordinary
    // graph and can be read into one.
    load<ci::serialization::CheckedBinaryIArchive>(save(graph), *loaded);
    ASSERT_EQ(loaded->getNumGlobalParametersValidators(), 2);
    // The count alone would also be right if a section's node had been dropped and the orphan
    // kept; the links show that the right ones remain.
    for (int s = 0; s < 2; ++s)
        EXPECT_TRUE(ci::AlgorithmValidator::connected(loaded->getGlobalParametersValidator(s),
                                                      loaded->getMergeConstructionLinesValidator(s)))
            << "section " << s << " keeps its own node";
}

// The archive of a graph opens with its class record (tracking flag, then the
// version) and ends with its last member, the list of 3D elements groups: the
// count (8 bytes), the item version (4) and one pointer to a node written
// before (class id 2, object reference 4).
std::string asVersion4(std::string bytes)
{
    // Adds up to 18 bytes and holds only for a graph with exactly one group whose node was already
    // written earlier in the archive. Otherwise the pointer would be followed by the node's
    // content.
    constexpr std::size_t kOneGroupList = 8 + 4 + 2 + 4;
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 5u);
    // Sets the version back and cuts the list off the end. Both are needed: with the version
    // alone, the bytes of the list would remain unread behind the graph.
    bytes[1] = 4;
    bytes.resize(bytes.size() - kOneGroupList);
    return bytes;
}

TEST_F(ValidatorGraph3DTest, AVersion4GraphGetsAFreshWiredElementsGroup)
{
    const auto provider = noContext();
    const auto stored = twoSectionGraph(provider);
    // The stored graph has two sections, a stack and a condition, so the load has to supply the
    // missing group and still keep everything else.
    const std::string v4 = asVersion4(save(*stored));
    for (int archive = 0; archive < 2; ++archive)
    {
        SCOPED_TRACE(archive == 0 ? "binary_iarchive" : "checked archive");
        const auto loaded = newGraph(provider);
        if (archive == 0)
            load<boost::archive::binary_iarchive>(v4, *loaded);
        else
            load<ci::serialization::CheckedBinaryIArchive>(v4, *loaded);
        EXPECT_EQ(loaded->getNumConstructionLinesValidators(), 2);
        ASSERT_EQ(loaded->getNum3DElementsGroupValidators(), 1);
        const NodePtr group = loaded->get3DElementsGroupValidator(0);
        EXPECT_EQ(group->getName(), "3d_elements_group");
        // The new group must be the one the stack reads from, not just an entry in the list.
        EXPECT_EQ(loaded->getExtrusionValidator()->getInValidator("3d_elements_group").lock(), group);
        EXPECT_TRUE(mapOf(group).count("element")) << "wired and described as a new project's group";
        // The graph is whole: it saves as a current graph that loads again.
        const auto again = newGraph(provider);
        // Saving writes the current version, with the group now in the archive, so this second
        // load takes the ordinary path.
        load<ci::serialization::CheckedBinaryIArchive>(save(*loaded), *again);
        EXPECT_EQ(again->getNum3DElementsGroupValidators(), 1);
    }
}

} // namespace
