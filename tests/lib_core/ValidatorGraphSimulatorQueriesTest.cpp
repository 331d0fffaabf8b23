// The driver's script information queries: what a simulation script learns of
// the project (sections, elements groups, fills, boundary nodes, boundary
// conditions and settings), and that indices which address nothing, as a
// project's script may pass them, answer empty instead of reading outside the
// graph.

#include "ValidatorGraphSimulatorInst.h"
#include "ValidatorGraphTestSupport.h"

#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidator.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace validator_graph_simulator_queries_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::ValidatorGraph2D;
using validator_graph_test::as;
using validator_graph_test::NodePtr;
using Driver = ci::heat_conduction_2d::ValidatorGraphSimulator<double>;
using Maps = std::vector<ParameterMap>;
using Vec = ci::math::vec2<double>;

// A project's graph (owned as the project owns it) and its driver.
struct QueriedProject
{
    // A cleared graph already holds one section, so the loop starts at 1 and adds only the missing
    // ones: QueriedProject(2) adds one chain and ends with two sections.
    explicit QueriedProject(int sections = 1)
    {
        graph->clear(true);
        for (int s = 1; s < sections; ++s)
            graph->addLinearValidatorChain(ValidatorGraph2D::SimulatorPtr());
        // The driver does not keep the graph alive. The graph member here is what holds it, and
        // the last test resets that member to see the driver's calls throw.
        driver->setValidatorGraph(graph);
    }

    // Returns a reference to the node's live map, not a copy, so a tag written through it is what
    // the driver reads in its next query.
    ParameterMap& graphMap(const NodePtr& node) const
    {
        return as<ci::geometry::Graph2DAlgorithmValidator>(node)->getGraph()->getParameterMap();
    }

    // The address 0, 0, 0 is the first boundary of the first fill of the first section, the same
    // address the tests then pass to the driver's queries.
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary() const
    {
        return as<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0));
    }

    // The pointer from lock() is gone when this returns. The reference stays valid because the
    // dictionary goes on owning the node, so do not keep it past a disconnect of that node.
    ParameterMap& settingsMap(const char* name) const
    {
        return as<ci::ParameterMapAlgorithmValidator>(
                   dictionary()->getValidator("algorithm_parameters", name).lock())
            ->getParameterMap();
    }

    // A boundary condition filed as the boundary panel files it, under its own name.
    void addCondition(const std::string& name, int id, const std::wstring& label) const
    {
        // The id goes into the node's map while the name becomes the key in the dictionary. The
        // two can therefore disagree, which the tests on ordering by id make use of.
        auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
        node->setParameterMap({{"id", id}, {"name", label}}, false);
        dictionary()->connect(node, "boundaries", name);
    }

    validator_graph_test::Project project;
    // Must stay declared after project: members are initialised in declaration order, and this
    // initialiser reads the project's task, context and images.
    boost::shared_ptr<ValidatorGraph2D> graph = boost::make_shared<ValidatorGraph2D>(
        Vec(2, 3), ValidatorGraph2D::Tasks{project.task}, project.context, project.images);
    // The country list is empty, as none of the queries tested here needs climate data.
    boost::shared_ptr<Driver> driver =
        boost::make_shared<Driver>(boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
};

std::wstring labelOf(const ParameterMap& map)
{
    std::wstring label;
    ci::get_param("name", map, label);
    return label;
}

TEST(ValidatorGraphSimulatorQueriesTest, EachSectionGivesItsGeometryMapInSectionOrder)
{
    const QueriedProject p(2);
    ASSERT_EQ(p.graph->getNumConstructionLinesValidators(), 2);
    // The tags are 10 and 11, so a list in the wrong order shows up as a wrong number and not
    // merely as a missing key.
    for (int s = 0; s < 2; ++s)
        p.graphMap(p.graph->getConstructionLinesValidator(s))["section_tag"] = s + 10;

    // The list starts with one stale entry. Two results without the stale key show that the query
    // replaces the list's content; appending would give three entries.
    Maps geometries{ParameterMap{{"stale", 1}}};
    p.driver->getGeometryInfo(geometries);
    ASSERT_EQ(geometries.size(), 2u);
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ(ci::iparam("section_tag", geometries[std::size_t(s)]), s + 10);
        // Both sections feed the graph's one node, named exactly "simulation".
        EXPECT_EQ(geometries[std::size_t(s)].count("simulator_name"), 0u);
        EXPECT_EQ(geometries[std::size_t(s)].count("stale"), 0u);
    }
}

TEST(ValidatorGraphSimulatorQueriesTest, ASimulatorNodeWithASuffixNamesItsSection)
{
    const QueriedProject p(2);
    // Only the second section's boundary gets the extra nodes, so the first section must still
    // come back without a simulator name.
    const NodePtr boundary = p.graph->getIncreasedResistanceBoundaryValidator(1, 0, 0);
    // Three near matches: the word with a suffix, one letter short of it, and the exact word. Only
    // the first may be reported; the short one also tries a name that ends before the comparison
    // does.
    for (const char* name : {"simulation 1", "simulatio", "simulation"})
        ci::AlgorithmValidator::connect(
            boundary, boost::make_shared<ci::ParameterMapAlgorithmValidator>(name, ci::DescriptorList()),
            "graph", "graph");
    Maps geometries;
    p.driver->getGeometryInfo(geometries);
    ASSERT_EQ(geometries.size(), 2u);
    EXPECT_EQ(geometries[0].count("simulator_name"), 0u);
    std::string name;
    ASSERT_TRUE(ci::get_param("simulator_name", geometries[1], name));
    EXPECT_EQ(name, "simulation 1");
}

TEST(ValidatorGraphSimulatorQueriesTest, ElementsGroupsGiveTheirMapsAndRegionCounts)
{
    const QueriedProject p;
    // Erasing index 0 until none is left works however many groups the graph starts with, and
    // gives the query a section without groups.
    while (p.graph->getNumElementsGroupValidators(0) > 0)
        p.graph->eraseElementsGroup(0, 0);
    // One entry is put in beforehand, so an empty result proves that the query cleared the list.
    Maps groups{ParameterMap()};
    p.driver->getSpecialElementsInfo(0, groups);
    EXPECT_TRUE(groups.empty());

    p.graph->addElementsGroup(0);
    ASSERT_EQ(p.graph->getNumElementsGroupValidators(0), 1);
    using ElementsGraph = ci::heat_conduction_2d::ValidatorGraphTypes<double>::ElementsGraph;
    // The cast reaches the typed graph, whose addCycle builds the regions to be counted. The map
    // tagged below belongs to this same graph object.
    const auto elements = boost::dynamic_pointer_cast<ElementsGraph>(
        as<ci::geometry::Graph2DAlgorithmValidator>(p.graph->getElementsGroupValidator(0, 0))->getGraph());
    ASSERT_TRUE(elements);
    for (int k = 0; k < 3; ++k)
    {
        // Unit squares start at x = 0, 2 and 4, leaving a gap of 1 between neighbours. They share
        // no edge or corner, so three calls give exactly three cycles.
        const double x = 2.0 * k;
        ASSERT_NE(
            elements->addCycle(std::list<Vec>{Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)}, nullptr),
            nullptr);
    }
    elements->getParameterMap()["group_tag"] = 7;

    p.driver->getSpecialElementsInfo(0, groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(ci::iparam("num_cycles", groups[0]), 3);
    EXPECT_EQ(ci::iparam("group_tag", groups[0]), 7);
    EXPECT_EQ(elements->getParameterMap().count("num_cycles"), 0u) << "the group's own map is not written";
}

TEST(ValidatorGraphSimulatorQueriesTest, FillsAndBoundaryNodesGiveCopiesOfTheirGraphMaps)
{
    const QueriedProject p;
    // Both tags are written into the graph's own maps before the queries, so finding them in the
    // answers shows which nodes were read.
    p.graphMap(p.graph->getAreasValidator(0, 0))["fill_tag"] = 3;
    p.graphMap(p.graph->getBoundaryValidator(0, 0, 0))["boundary_tag"] = 4;

    Maps fills;
    p.driver->getFillInfo(0, fills);
    ASSERT_EQ(fills.size(), std::size_t(p.graph->getNumAreasValidators(0)));
    EXPECT_EQ(ci::iparam("fill_tag", fills[0]), 3);

    Maps boundaries;
    p.driver->getBoundaryInfo(0, 0, boundaries);
    ASSERT_EQ(boundaries.size(), std::size_t(p.graph->getNumBoundaryValidators(0, 0)));
    EXPECT_EQ(ci::iparam("boundary_tag", boundaries[0]), 4);

    // Changing the returned map must leave the graph at 4. If the driver handed out shared maps, a
    // script could alter the project by editing its answer.
    boundaries[0]["boundary_tag"] = 5;
    EXPECT_EQ(ci::iparam("boundary_tag", p.graphMap(p.graph->getBoundaryValidator(0, 0, 0))), 4);
}

TEST(ValidatorGraphSimulatorQueriesTest, BoundaryConditionsComeBackByIdWhateverTheirNames)
{
    const QueriedProject p;
    // Drops whatever conditions the project came with, so that the size of the answer is exactly
    // the number added below.
    p.dictionary()->disconnect("boundaries");
    // The names sort as a, b, c, which would give one, two, zero. Placing by id gives zero, one,
    // two, so the expected order can only come from the ids.
    p.addCondition("c", 0, L"zero");
    p.addCondition("a", 1, L"one");
    p.addCondition("b", 2, L"two");

    Maps conditions;
    p.driver->getBoundaryConditions(0, 0, 0, conditions);
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(labelOf(conditions[0]), L"zero");
    EXPECT_EQ(labelOf(conditions[1]), L"one");
    EXPECT_EQ(labelOf(conditions[2]), L"two");

    // The second form reads the same dictionary node.
    Maps direct;
    // This form takes the dictionary itself instead of an address, so no index is looked up.
    p.driver->getBoundaryConditions(p.dictionary(), direct);
    EXPECT_EQ(direct.size(), 3u);
    EXPECT_EQ(labelOf(direct[2]), L"two");
}

TEST(ValidatorGraphSimulatorQueriesTest, AnIdBeyondTheListIsLeftOutAndItsPlaceStaysEmpty)
{
    const QueriedProject p;
    p.dictionary()->disconnect("boundaries");
    p.addCondition("boundary0", 0, L"zero");
    // Four conditions make a list of four places, 0 to 3. Ids 5 and -1 fall outside it, so those
    // conditions are dropped, and places 1 and 3, which no id claims, hold empty maps.
    p.addCondition("boundary1", 5, L"five");
    p.addCondition("boundary2", 2, L"two");
    p.addCondition("boundary3", -1, L"negative");

    Maps conditions;
    p.driver->getBoundaryConditions(0, 0, 0, conditions);
    ASSERT_EQ(conditions.size(), 4u);
    EXPECT_EQ(labelOf(conditions[0]), L"zero");
    EXPECT_TRUE(conditions[1].empty());
    EXPECT_EQ(labelOf(conditions[2]), L"two");
    EXPECT_TRUE(conditions[3].empty());
}

TEST(ValidatorGraphSimulatorQueriesTest, PslgBoundaryDescriptorsAreAddedToTheOtherKeys)
{
    const QueriedProject p;
    // This settings name is the exception among those tested: it adds its key to the map it is
    // given, so the entry put in here must survive.
    ParameterMap settings{{"kept", 1}};
    p.driver->getSettings(0, 0, 0, "pslg_boundary_descriptors", settings);
    EXPECT_EQ(ci::iparam("kept", settings), 1);
    // The map holds a pointer to the descriptor list, not the list itself, so the value must be
    // read as this pointer type.
    const ci::DescriptorList* descriptors = nullptr;
    ASSERT_TRUE(ci::get_param("descriptors", settings, descriptors));
    EXPECT_EQ(
        descriptors->size(),
        ci::heat_conduction_2d::ValidatorGraphTypes<double>::PSLGBoundary::getParameterDescriptors().size());
    EXPECT_FALSE(descriptors->empty());
}

TEST(ValidatorGraphSimulatorQueriesTest, NamedSettingsReplaceTheWholeMap)
{
    const QueriedProject p;
    // The tags mark the two live nodes, so each answer can be traced to the node it was copied
    // from.
    p.settingsMap("simulation")["settings_tag"] = 8;
    p.settingsMap("boundary_timing")["timing_tag"] = 9;

    ParameterMap simulation{{"stale", 1}};
    p.driver->getSimulationSettings(0, 0, 0, simulation);
    ParameterMap named;
    p.driver->getSettings(0, 0, 0, "simulation", named);
    EXPECT_EQ(simulation.count("stale"), 0u);
    EXPECT_EQ(ci::iparam("settings_tag", simulation), 8);
    EXPECT_EQ(simulation.size(), named.size());
    // Comparing sizes as well as the tag shows that the whole node was copied, without listing its
    // keys.
    EXPECT_EQ(simulation.size(), p.settingsMap("simulation").size());
    EXPECT_TRUE(simulation.count("simulation_settings"));

    ParameterMap timing{{"stale", 1}};
    p.driver->getBoundaryTiming(0, 0, 0, timing);
    EXPECT_EQ(timing.count("stale"), 0u);
    EXPECT_EQ(ci::iparam("timing_tag", timing), 9);

    // These names carry no tag. Their answers are compared by size with the dictionary node of the
    // same name.
    for (const char* name :
         {"pslg_boundary", "boundary_increased_resistance", "boundary_coupling", "boundary_grouping"})
    {
        ParameterMap settings;
        p.driver->getSettings(0, 0, 0, name, settings);
        EXPECT_EQ(settings.size(), p.settingsMap(name).size()) << name;
    }
}

// Every query with indices that address nothing answers an empty list or map.
TEST(ValidatorGraphSimulatorQueriesTest, IndicesThatAddressNothingAnswerEmpty)
{
    const QueriedProject p;
    // One script address. Queries that take fewer indices use only the leading members.
    struct Address
    {
        int section, fill, boundary;
    };
    // The project has one section, one fill and one boundary, so 0, 0, 0 is the only valid
    // address. Each row breaks a single index, by one step or by an extreme value of int, so each
    // bound is tested alone.
    const std::vector<Address> addresses{{-1, 0, 0}, {1, 0, 0},      {INT_MAX, 0, 0}, {INT_MIN, 0, 0},
                                         {0, -1, 0}, {0, 1, 0},      {0, INT_MAX, 0}, {0, 0, -1},
                                         {0, 0, 1},  {0, 0, INT_MAX}};
    const Maps stale{ParameterMap{{"stale", 1}}};
    const ParameterMap staleMap{{"stale", 1}};
    for (const auto& a : addresses)
    {
        SCOPED_TRACE(std::to_string(a.section) + ", " + std::to_string(a.fill) + ", " +
                     std::to_string(a.boundary));
        // A query can only be wrong about the indices it receives. For 0, 1, 0 the section queries
        // must still give entries, while the boundary query must come back empty.
        const bool badSection = a.section != 0;
        const bool badFill = badSection || a.fill != 0;

        Maps list = stale;
        p.driver->getSpecialElementsInfo(a.section, list);
        EXPECT_EQ(list.empty(), badSection);
        list = stale;
        p.driver->getFillInfo(a.section, list);
        EXPECT_EQ(list.empty(), badSection);
        list = stale;
        p.driver->getBoundaryInfo(a.section, a.fill, list);
        EXPECT_EQ(list.empty(), badFill);
        list = stale;
        // This query takes all three indices, and every row has one bad index, so the answer is
        // empty each time.
        p.driver->getBoundaryConditions(a.section, a.fill, a.boundary, list);
        EXPECT_TRUE(list.empty());

        // The callables capture the address by reference, which holds because they are called
        // within the same pass of the loop. The third is the query that otherwise adds to its map;
        // a bad address must empty the map there too.
        for (const std::function<void(ParameterMap&)>& query :
             std::vector<std::function<void(ParameterMap&)>>{
                 [&](ParameterMap& m) { p.driver->getSimulationSettings(a.section, a.fill, a.boundary, m); },
                 [&](ParameterMap& m)
                 { p.driver->getSettings(a.section, a.fill, a.boundary, "simulation", m); },
                 [&](ParameterMap& m)
                 { p.driver->getSettings(a.section, a.fill, a.boundary, "pslg_boundary_descriptors", m); },
                 [&](ParameterMap& m) { p.driver->getBoundaryTiming(a.section, a.fill, a.boundary, m); }})
        {
            // Each query gets its own copy with the stale key, so one query's clearing cannot hide
            // another's failure to clear.
            ParameterMap map = staleMap;
            query(map);
            EXPECT_TRUE(map.empty());
        }
    }
}

TEST(ValidatorGraphSimulatorQueriesTest, AnExpiredGraphOrAnUnknownSettingsNameRaisesBadWeakPtr)
{
    QueriedProject p;
    ParameterMap settings;
    // The graph is still alive here, so the exception comes from the settings name, which has no
    // node in the dictionary.
    EXPECT_THROW(p.driver->getSettings(0, 0, 0, "no_such_settings", settings), boost::bad_weak_ptr);

    // Releases the project's hold on the graph. The driver is left with an expired reference, and
    // each query must throw rather than answer an empty list.
    p.graph.reset();
    Maps list;
    EXPECT_THROW(p.driver->getGeometryInfo(list), boost::bad_weak_ptr);
    EXPECT_THROW(p.driver->getFillInfo(0, list), boost::bad_weak_ptr);
    EXPECT_THROW(p.driver->getSimulationSettings(0, 0, 0, settings), boost::bad_weak_ptr);
}

} // namespace validator_graph_simulator_queries_test
