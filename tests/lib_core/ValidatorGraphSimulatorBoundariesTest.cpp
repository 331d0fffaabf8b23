// The two boundary tests that a run hands its boundary solver: which boundaries take part in the run,
// and which touch each other.

#include "ValidatorGraphSimulatorTestSupport.h"

#include "heat_conduction_2d/ConnectedBoundaries.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace validator_graph_simulator_test
{
namespace
{

// A driver whose boundary caches belong to one "run" until reset.
class BoundaryDriver : public Driver
{
public:
    using Driver::Driver;
    void newRun()
    {
        ParameterMap output;
        preSimulate(output, hc::SimulatorProgressFunction());
    }
};

// Sets the boundary of the arch from a to b (either direction).
void mark(BoundaryGraph& graph, Vec a, Vec b, int boundary)
{
    for (auto* arch : graph.getArches())
        if ((arch->v1 == a && arch->v2 == b) || (arch->v1 == b && arch->v2 == a))
        {
            arch->boundaryID = boundary;
            return;
        }
    ADD_FAILURE() << "no arch between the points";
}

// Two unit squares 1 mm apart. The left square: left edge 0, bottom edge 1 (both end at the corner
// (0, 0)), right edge 4. The right square: left edge 3, facing edge 4 across the gap, right edge 2.
boost::shared_ptr<BoundaryGraph> twoSquares()
{
    auto graph = simulation_mesh_fixtures::newGraph();
    const auto m = simulation_mesh_fixtures::material(hc::Material::Standard);
    simulation_mesh_fixtures::region(*graph, simulation_mesh_fixtures::rect(0, 0, 1, 1), m);
    simulation_mesh_fixtures::region(*graph, simulation_mesh_fixtures::rect(1.001, 0, 2, 1), m);
    mark(*graph, Vec(0, 0), Vec(0, 1), 0);
    mark(*graph, Vec(0, 0), Vec(1, 0), 1);
    mark(*graph, Vec(1, 0), Vec(1, 1), 4);
    mark(*graph, Vec(1.001, 0), Vec(1.001, 1), 3);
    mark(*graph, Vec(2, 0), Vec(2, 1), 2);
    return graph;
}

TEST(ValidatorGraphSimulatorBoundariesTest, BoundariesMeetingAtANodeAreConnectedBothWays)
{
    BoundaryDriver driver(noCountries());
    const auto graph = twoSquares();
    struct Pair
    {
        int a, b;
        bool connected;
    };
    const std::vector<Pair> pairs = {
        {0, 1, true},   {1, 0, true},   {1, 4, true},   {4, 1, true},   {0, 4, false}, // across the square
        {4, 3, false},  {3, 4, false},                                                 // near, no common node
        {2, 3, false},  {0, 0, true},   {2, 2, true},   {-1, -1, true}, {99, 99, true},
        {-1, 0, false}, {-1, 3, false}, {0, -1, false}, {99, 0, false}, {0, 99, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(driver.connectedBoundaries(graph, p.a, p.b), p.connected) << p.a << ", " << p.b;
}

TEST(ValidatorGraphSimulatorBoundariesTest, UsedBoundariesAreThoseOfTheArchesAndNone)
{
    BoundaryDriver driver(noCountries());
    const auto graph = twoSquares();
    for (const int id : {-1, 0, 1, 2, 3, 4})
        EXPECT_TRUE(driver.usedBoundary(graph, id)) << id;
    for (const int id : {5, 99, -2})
        EXPECT_FALSE(driver.usedBoundary(graph, id)) << id;

    driver.newRun();
    const auto empty = simulation_mesh_fixtures::newGraph();
    EXPECT_TRUE(driver.usedBoundary(empty, -1));
    EXPECT_FALSE(driver.usedBoundary(empty, 0));
}

TEST(ValidatorGraphSimulatorBoundariesTest, CachesAnswerForTheirRunAndAreRebuiltForTheNext)
{
    BoundaryDriver driver(noCountries());
    const auto graph = twoSquares();
    const auto empty = simulation_mesh_fixtures::newGraph();
    ASSERT_TRUE(driver.usedBoundary(graph, 2));
    ASSERT_TRUE(driver.connectedBoundaries(graph, 0, 1));
    // Later calls of the same run answer from the first graph.
    EXPECT_TRUE(driver.usedBoundary(empty, 2));
    EXPECT_TRUE(driver.connectedBoundaries(empty, 0, 1));

    driver.newRun();
    EXPECT_FALSE(driver.usedBoundary(empty, 2));
    EXPECT_FALSE(driver.connectedBoundaries(empty, 0, 1));

    driver.clear();
    EXPECT_TRUE(driver.usedBoundary(graph, 2));
    EXPECT_TRUE(driver.connectedBoundaries(graph, 0, 1));
}

TEST(ValidatorGraphSimulatorBoundariesTest, AnExcludedBoundaryTakesNoPart)
{
    const auto graph = twoSquares();
    std::vector<std::set<int>> all;
    hc::connectedBoundaries(*graph, std::vector<bool>(), all);
    ASSERT_GT(all.size(), 4u);
    EXPECT_EQ(all[1], (std::set<int>{0, 4}));

    std::vector<std::set<int>> out{{7}};
    hc::connectedBoundaries(*graph, std::vector<bool>{false, true}, out);
    ASSERT_GT(out.size(), 4u);
    EXPECT_TRUE(out[1].empty());
    for (std::size_t id = 0; id < out.size(); ++id)
        EXPECT_EQ(out[id].count(1), 0u) << id;
    EXPECT_TRUE(out[0].empty()) << "boundary 0 touched only boundary 1";
    EXPECT_TRUE(out[4].empty()) << "boundary 4 touched only boundary 1";
    EXPECT_TRUE(out[3].empty());
}

} // namespace
} // namespace validator_graph_simulator_test
