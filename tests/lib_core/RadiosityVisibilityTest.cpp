// Mutual visibility of radiosity surfaces: lines of sight through the boundary graph, views of the
// open surroundings, the cache and its filling on worker threads.

#include "SimulationMeshFixtures.h"

#include "ProcessLog.h"
#include "geometry/graph2D/algorithm/ArchIntersectsGraph.h"
#include "heat_conduction_2d/simulation_analysis_util/RadiosityVisibilityFunctor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace radiosity_visibility_test
{

using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Functor = hc::RadiosityVisibilityFunctor<Graph>;
using Surface = Functor::surface_t;
using Arch = Graph::arch_t;

// Builds small graphs of rectangles and one wedge, places surfaces on their arches and checks the
// value the functor gives for a pair of them: 0 for hidden, 1 for seen, a fraction for a partly
// hidden view of the surroundings. A surface is an arch with a point on it; a null arch stands for
// the open surroundings. The flag after the surfaces is true for a closed system, and a thread
// count and a thread starter may follow the heat transmission. Values are either computed by
// workers during construction or pair by pair when first asked for.
Material radiosityCavity()
{
    Material m = material(Material::Cavity, L"cavity");
    m.m_cavityType = Material::Cavity10077Radiosity;
    m.m_cavityHeatTransmission = Material::ConvectionRadiation;
    return m;
}

// The arch of the region running from a to b.
const Arch* archOf(const Graph::Cycle* cycle, Vec a, Vec b)
{
    // Both ends are compared exactly and in running order, which works because the tests repeat
    // the literals of the outline. The outer outline runs counterclockwise, so the left wall of
    // the cavity is (0, 1) to (0, 0), not the reverse.
    for (const Arch* arch : cycle->getArches())
        if (arch->v1 == a && arch->v2 == b)
            return arch;
    // This failure does not end the test; the caller goes on with a null arch.
    ADD_FAILURE() << "no arch (" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")";
    return nullptr;
}

// A radiative cavity 3 × 1 with a hole holding an island of the given material and outline.
struct CavityWithIsland
{
    // Declared first, so that the graph exists before the constructor body adds regions to it, and
    // held here for as long as the pointers below are used.
    boost::shared_ptr<Graph> graph = newGraph();
    Graph::Cycle* cavity = nullptr;
    Graph::Cycle* island = nullptr;
    const Arch* left = nullptr;
    const Arch* right = nullptr;

    CavityWithIsland(const std::list<Vec>& islandOutline, const Material& islandMaterial)
    {
        // The hole has the corners of the island in reverse order, so it runs clockwise where the
        // island runs counterclockwise.
        std::list<Vec> holeOutline(islandOutline.rbegin(), islandOutline.rend());
        Graph::Cycle* hole = region(*graph, holeOutline, radiosityCavity());
        island = region(*graph, islandOutline, islandMaterial);
        cavity = region(*graph, rect(0, 0, 3, 1), radiosityCavity());
        graph->addSubcycles(cavity, {hole});
        left = archOf(cavity, Vec(0, 1), Vec(0, 0));
        right = archOf(cavity, Vec(3, 0), Vec(3, 1));
    }

    double leftSeesRight() const
    {
        // Both points lie at half height, so the line of sight is y = 0.5 from x = 0 to x = 3 and
        // an island blocks it only if it reaches across that height.
        const Functor f(*graph, {Surface(left, Vec(0, 0.5)), Surface(right, Vec(3, 0.5))}, true,
                        Material::ConvectionRadiation);
        return f(0, 1);
    }
};

TEST(RadiosityVisibilityTest, SolidsBlockSightWhileNodesAndTransparentRegionsDoNot)
{
    struct Case
    {
        const char* name;
        std::list<Vec> island;
        Material material;
        double expected;
    };
    // The first block spans y = 0.2 to 0.8 and cuts the line at 0.5. The second starts at 0.6 and
    // stays above it. The wedge has its tip at exactly (1.5, 0.5): meeting the line in a single
    // node must not count as an obstacle.
    const Case cases[] = {
        {"a solid block across the line", rect(1.4, 0.2, 1.6, 0.8), material(Material::Standard), 0.0},
        {"a solid block beside the line", rect(1.4, 0.6, 1.6, 0.8), material(Material::Standard), 1.0},
        {"a solid wedge whose tip touches the line",
         {Vec(1.3, 0.2), Vec(1.7, 0.2), Vec(1.5, 0.5)},
         material(Material::Standard),
         1.0},
    };
    for (const Case& c : cases)
    {
        CavityWithIsland model(c.island, c.material);
        // Checked before the functor is built, since a surface with a null arch would mean the
        // surroundings instead of a wall.
        ASSERT_NE(model.left, nullptr);
        EXPECT_EQ(model.leftSeesRight(), c.expected) << c.name;
    }
}

TEST(RadiosityVisibilityTest, AnArchBetweenTwoPartsOfOneCavityLetsSightThrough)
{
    auto graph = newGraph();
    Graph::Cycle* a = region(*graph, rect(0, 0, 1.5, 1), radiosityCavity());
    Graph::Cycle* b = region(*graph, rect(1.5, 0, 3, 1), radiosityCavity());
    // The line y = 0.5 crosses the shared wall at (1.5, 0.5), away from its end nodes, so the
    // result depends on the wall itself and not on the rule for touched nodes.
    const Functor f(*graph,
                    {Surface(archOf(a, Vec(0, 1), Vec(0, 0)), Vec(0, 0.5)),
                     Surface(archOf(b, Vec(3, 0), Vec(3, 1)), Vec(3, 0.5))},
                    true, Material::ConvectionRadiation);
    EXPECT_EQ(f(0, 1), 1.0);

    // The same wall between a cavity and a solid blocks it.
    auto solidGraph = newGraph();
    Graph::Cycle* c = region(*solidGraph, rect(0, 0, 1.5, 1), radiosityCavity());
    region(*solidGraph, rect(1.5, 0, 3, 1), material(Material::Standard));
    Graph::Cycle* d = region(*solidGraph, rect(3, 0, 4, 1), radiosityCavity());
    // Here the line crosses two walls between cavity and solid, at x = 1.5 and x = 3.
    const Functor g(*solidGraph,
                    {Surface(archOf(c, Vec(0, 1), Vec(0, 0)), Vec(0, 0.5)),
                     Surface(archOf(d, Vec(4, 0), Vec(4, 1)), Vec(4, 0.5))},
                    true, Material::ConvectionRadiation);
    EXPECT_EQ(g(0, 1), 0.0);
}

TEST(RadiosityVisibilityTest, WhichArchesLetSightThrough)
{
    auto graph = newGraph();
    Graph::Cycle* cavity = region(*graph, rect(0, 0, 1, 1), radiosityCavity());
    Graph::Cycle* cavity2 = region(*graph, rect(1, 0, 2, 1), radiosityCavity());
    Graph::Cycle* solid = region(*graph, rect(0, 1, 1, 2), material(Material::Standard));
    Graph::Cycle* glass = region(*graph, rect(2, 0, 3, 1), material(Material::Transparent));
    Graph::Cycle* glass2 = region(*graph, rect(3, 0, 4, 1), material(Material::Transparent));
    // The false argument gives a clockwise outline, which is why the left side of this hole is
    // looked up below from (2.4, 2.4) up to (2.4, 2.6).
    Graph::Cycle* hole = region(*graph, rect(2.4, 2.4, 2.6, 2.6, false), material(Material::Standard));
    Graph::Cycle* framed = region(*graph, rect(2, 2, 3, 3), material(Material::Transparent));
    graph->addSubcycles(framed, {hole});
    // No surfaces are needed, because only the classification of single arches is asked for.
    const Functor f(*graph, {}, true, Material::ConvectionRadiation);
    struct Case
    {
        const char* name;
        const Arch* arch;
        bool through;
    };
    // What lies on both sides decides. Equal kinds of see-through region on both sides let sight
    // pass, but a cavity against glass does not. The outline of glass with nothing beyond passes,
    // while that of a solid blocks. The hole's arch passes although the hole itself was given a
    // solid material.
    const Case cases[] = {
        {"between two radiative cavities", archOf(cavity, Vec(1, 0), Vec(1, 1)), true},
        {"between a cavity and a solid", archOf(cavity, Vec(1, 1), Vec(0, 1)), false},
        {"between a cavity and glass", archOf(cavity2, Vec(2, 0), Vec(2, 1)), false},
        {"between two glass regions", archOf(glass, Vec(3, 0), Vec(3, 1)), true},
        {"on the outline of glass", archOf(glass, Vec(2, 0), Vec(3, 0)), true},
        {"of a hole in glass", archOf(hole, Vec(2.4, 2.4), Vec(2.4, 2.6)), true},
        {"on the outline of a solid", archOf(solid, Vec(0, 2), Vec(0, 1)), false},
    };
    (void)glass2;
    for (const Case& c : cases)
        EXPECT_EQ(f.skipIntersectionArch(c.arch), c.through) << c.name;
}

TEST(RadiosityVisibilityTest, OpenSurroundingsCountTheFreeRaysOfFifty)
{
    auto graph = newGraph();
    Graph::Cycle* block = region(*graph, rect(-0.05, -1, 0.05, 0), material(Material::Standard));
    const Arch* top = archOf(block, Vec(0.05, 0), Vec(-0.05, 0));
    ASSERT_NE(top, nullptr);
    // Surface 0 is the middle of the block's top and surface 1 the surroundings. The block lies
    // wholly below the top, so at first no ray is stopped and the share is 1 in either order.
    const std::vector<Surface> surfaces = {Surface(top, Vec(0, 0)), Surface(nullptr, Vec(0, 0))};
    EXPECT_EQ(Functor(*graph, surfaces, false, Material::ConvectionRadiation)(0, 1), 1.0);
    EXPECT_EQ(Functor(*graph, surfaces, false, Material::ConvectionRadiation)(1, 0), 1.0);
    EXPECT_EQ(Functor(*graph, surfaces, true, Material::ConvectionRadiation)(0, 1), 0.0) << "a closed system";

    // The top arch runs towards -x: ray k leaves along (-sin θ, cos θ) with sin θ = (k + 0.5)/25 - 1.
    // A wall at x = -0.1 stops, within 0.5 m, exactly the rays with sin θ > 0.2: k = 30 .. 49.
    region(*graph, rect(-0.2, 0.001, -0.1, 1), material(Material::Standard));
    // Ray 29 has sin θ = 0.18 and gets only to x = -0.09 within 0.5 m; ray 30 has 0.22 and would
    // get to -0.11. The flattest ray, 49, meets the wall at a height of about 0.02, still above
    // its foot at 0.001. So 20 rays are stopped and 30 of 50 remain, 0.6.
    EXPECT_DOUBLE_EQ(Functor(*graph, surfaces, false, Material::ConvectionRadiation)(0, 1), 0.6);
}

TEST(RadiosityVisibilityTest, QueryBoxesOfSlantedRays)
{
    // The box around a ray close to an axis is thin, while that around a diagonal one is mostly
    // empty, so the number of parts is largest at the middle values and falls to 1 towards 0 and
    // 1. The sign makes no difference.
    EXPECT_EQ(ci::geometry::archQueryParts(0.7), 4);
    EXPECT_EQ(ci::geometry::archQueryParts(-0.7), 4);
    EXPECT_EQ(ci::geometry::archQueryParts(0.9), 2);
    EXPECT_EQ(ci::geometry::archQueryParts(0.3), 2);
    EXPECT_EQ(ci::geometry::archQueryParts(1.0), 1);
    EXPECT_EQ(ci::geometry::archQueryParts(0.1), 1);
}

TEST(RadiosityVisibilityTest, RowRangesShareThePairsOut)
{
    // 14 surfaces make 14 * 13 = 182 ordered pairs. An empty result means that no workers are
    // used.
    EXPECT_TRUE(Functor::rowRanges(14, 4).empty()) << "182 ordered pairs are too few";
    EXPECT_TRUE(Functor::rowRanges(100, 1).empty()) << "one hardware thread";

    const auto ranges = Functor::rowRanges(100, 8);
    ASSERT_EQ(ranges.size(), 8u);
    // Ranges are half open. Row i holds the pairs with j > i, 99 - i of them, so rows 0 to 4 give
    // 485, short of 550, and row 5 adds the 94 that pass it.
    EXPECT_EQ(ranges.front(), Functor::row_range_t(0, 6)) << "99 + 98 + ... + 94 = 579 pairs reach 550";
    int pairs = 0;
    for (int row = ranges.front().first; row < ranges.front().second; ++row)
        pairs += 100 - 1 - row;
    EXPECT_EQ(pairs, 579);
    // With the first range starting at 0 and the last ending at 100, this shows that every row
    // belongs to exactly one range: no pair is left out and no two workers share a row.
    for (std::size_t t = 1; t < ranges.size(); ++t)
        EXPECT_EQ(ranges[t].first, ranges[t - 1].second);
    EXPECT_EQ(ranges.back().second, 100);
}

TEST(RadiosityVisibilityTest, PairsAreCachedForBothOrders)
{
    CavityWithIsland model(rect(1.4, 0.2, 1.6, 0.8), material(Material::Standard));
    const Functor f(*model.graph,
                    {Surface(model.left, Vec(0, 0.5)), Surface(model.right, Vec(3, 0.5)),
                     Surface(model.left, Vec(0, 0.9))},
                    true, Material::ConvectionRadiation, 8);
    // Eight threads are allowed, but three surfaces make too few pairs, so nothing is computed
    // ahead and the counter below follows each request.
    EXPECT_TRUE(f.getRowRanges().empty());
    // A surface does not see itself; this is answered without a computation.
    EXPECT_EQ(f(1, 1), 0.0);
    EXPECT_EQ(f.lazyComputations(), 0u);
    EXPECT_EQ(f(0, 1), 0.0);
    EXPECT_EQ(f.lazyComputations(), 1u);
    EXPECT_EQ(f(1, 0), 0.0);
    EXPECT_EQ(f.lazyComputations(), 1u) << "the mirror pair comes from the cache";
    EXPECT_EQ(f(2, 0), 1.0) << "two points of one wall";
    EXPECT_EQ(f.lazyComputations(), 2u);
}

// Surfaces along the floor and the ceiling of the cavity, and the surroundings.
std::vector<Surface> manySurfaces(const CavityWithIsland& model, int perWall)
{
    const Arch* floor = archOf(model.cavity, Vec(0, 0), Vec(3, 0));
    const Arch* ceiling = archOf(model.cavity, Vec(3, 1), Vec(0, 1));
    std::vector<Surface> s;
    for (int k = 0; k < perWall; ++k)
    {
        // Midpoints of equal strips: with 40 per wall each is 0.075 wide and the first point is at
        // 0.0375. Floor surfaces get the even indices 2k, ceiling surfaces the odd ones 2k + 1.
        const double x = 3.0 * (k + 0.5) / perWall;
        s.emplace_back(floor, Vec(x, 0));
        s.emplace_back(ceiling, Vec(x, 1));
    }
    // The surroundings come last, at index 2 * perWall, so 40 per wall make 81 surfaces.
    s.emplace_back(nullptr, Vec(0, 0));
    return s;
}

std::vector<double> allPairs(const Functor& f)
{
    std::vector<double> values;
    // Reads the diagonal and both orders of each pair, so a mirror entry that was not filled would
    // show up.
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t j = 0; j < f.size(); ++j)
            values.push_back(f(int(i), int(j)));
    return values;
}

TEST(RadiosityVisibilityTest, OneAndEightThreadsGiveTheSameTable)
{
    CavityWithIsland model(rect(1.4, 0.2, 1.6, 0.8), material(Material::Standard));
    const auto surfaces = manySurfaces(model, 40);
    const Functor serial(*model.graph, surfaces, false, Material::ConvectionRadiation, 1);
    const Functor threaded(*model.graph, surfaces, false, Material::ConvectionRadiation, 8);
    EXPECT_TRUE(serial.getRowRanges().empty());
    EXPECT_EQ(threaded.getRowRanges().size(), 8u);
    const auto a = allPairs(serial), b = allPairs(threaded);
    EXPECT_EQ(a, b);
    // Must follow the reads in allPairs, since a missing pair is counted only when it is asked
    // for.
    EXPECT_EQ(threaded.lazyComputations(), 0u) << "every pair was precomputed";
    // The island hides part of the ceiling from each floor surface, the surroundings see half.
    EXPECT_EQ(threaded(0, 1), 1.0);
    // Index 40 is the floor at k = 20, x = 3 * 20.5 / 40 = 1.5375, and 41 the ceiling right above;
    // the island spans x = 1.4 to 1.6 between them.
    EXPECT_EQ(threaded(40, 41), 0.0) << "floor and ceiling above the island";
}

TEST(RadiosityVisibilityTest, AWorkerThatCannotStartIsLoggedAndTheTableStillComplete)
{
    CavityWithIsland model(rect(1.4, 0.2, 1.6, 0.8), material(Material::Standard));
    const auto surfaces = manySurfaces(model, 40);
    const Functor reference(*model.graph, surfaces, false, Material::ConvectionRadiation, 1);
    struct Case
    {
        const char* name;
        int failingStart; // 1-based
        bool allLazy;
    };
    // If the first start fails, no worker runs and the pairs are left to be computed on request.
    // If the third fails, two workers are already running and take over all the rows, so nothing
    // is left.
    const Case cases[] = {{"the first worker", 1, true}, {"the third worker", 3, false}};
    for (const Case& k : cases)
    {
        int started = 0;
        const Functor::thread_starter_t failing = [&started, &k](const boost::function<void()>& body)
        {
            // The failing attempt is counted too, so the counter ends at failingStart unless
            // another start is tried. The exception is the one boost::thread itself throws when it
            // cannot create a thread.
            if (++started == k.failingStart)
                throw boost::thread_resource_error(11, "boost::thread_resource_error");
            return std::make_unique<boost::thread>(body);
        };
        const Functor partial(*model.graph, surfaces, false, Material::ConvectionRadiation, 8, failing);
        EXPECT_TRUE(partial.threadStartFailed()) << k.name;
        EXPECT_EQ(started, k.failingStart) << k.name << ": no worker is started after the failure";
        EXPECT_NE(errorLogText().find("could not be started"), std::string::npos);
        // Reading all pairs has to come before the check of the counter, which would otherwise
        // still be 0 in the first case as well.
        EXPECT_EQ(allPairs(partial), allPairs(reference)) << k.name;
        EXPECT_EQ(partial.lazyComputations() > 0, k.allLazy)
            << k.name << ": the running workers take the rows of those that never started";
    }
}

} // namespace radiosity_visibility_test
