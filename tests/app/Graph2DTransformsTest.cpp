// The whole-graph moves on the elements and the areas graph alike: positions,
// contained points, winding and arch order, and the indexes afterwards
// (checked by the graph's consistency walk). Expected images are the
// rotation, scale and reflection formulas evaluated by hand.

#include "Graph2DCyclicConsistency.h"
#include "Graph2DTransformsInst.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>

#include <array>
#include <list>
#include <vector>

namespace graph_transforms_test
{

using Vec = ci::math::vec2<double>;

// The fixture is a template over the graph type, so each test below runs once per type listed in
// Graphs. Its base class is dependent, which is why the tests reach members through this->.
template <class G> class Graph2DTransformsTest : public ::testing::Test
{
protected:
    using Cycle = typename G::cycle_t;

    Graph2DTransformsTest()
    {
        // A unit square wound counter-clockwise with one seed inside, and a
        // triangle without seeds.
        square = graph.addCycle(std::list<Vec>{Vec(1, 1), Vec(2, 1), Vec(2, 2), Vec(1, 2)}, nullptr);
        // Also counter-clockwise, so both cycles start with a positive winding: 2 for the square
        // and 1 for the triangle.
        triangle = graph.addCycle(std::list<Vec>{Vec(3, 0), Vec(4, 0), Vec(3, 1)}, nullptr);
        // Two points at different x, so that their order can be checked as well as their places.
        square->setContainedPoints(std::list<Vec>{Vec(1.25, 1.5), Vec(1.75, 1.5)});
        triangle->setContainedPoints(std::list<Vec>{});
    }

    // Keeps the graph's node order. The comparisons go index by index, so they also require that a
    // move does not reorder nodes.
    std::vector<Vec> positions() const
    {
        std::vector<Vec> out;
        for (const auto* node : graph.getNodes())
            out.push_back(node->position);
        return out;
    }

    // Twice the signed area of the cycle's loop, walked along its arches.
    static double winding(const Cycle* cycle)
    {
        // Positive means counter-clockwise. The terms cancel properly only if each arch starts
        // where the previous one ends. For the untouched square they are -1, 2, 2 and -1, giving
        // 2.
        double area = 0;
        for (const auto* arch : cycle->getArches())
        {
            const Vec& a = arch->getNode1()->position;
            const Vec& b = arch->getNode2()->position;
            area += a.x * b.y - b.x * a.y;
        }
        return area;
    }

    // (arch id, first node id, second node id) along the cycle.
    static std::vector<std::array<int, 3>> loop(const Cycle* cycle)
    {
        // Ids instead of positions, so the result depends on the order and direction of the arches
        // and not on where the nodes lie.
        std::vector<std::array<int, 3>> out;
        for (const auto* arch : cycle->getArches())
            out.push_back({arch->getID(), arch->getNode1()->getID(), arch->getNode2()->getID()});
        return out;
    }

    static void expectNear(const std::vector<Vec>& actual, const std::vector<Vec>& expected)
    {
        // Guards the indexing below. A failure leaves only this helper, and the calling test goes
        // on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << i;
        }
    }

    static std::vector<Vec> seeds(const Cycle* cycle)
    {
        return {cycle->getContainedPoints().begin(), cycle->getContainedPoints().end()};
    }

    G graph{Vec(10, 10), true};
    Cycle* square = nullptr;
    Cycle* triangle = nullptr;
};

using Graphs = ::testing::Types<ci::geometry::ElementsGraph2D, ci::geometry::AreasGraph2D>;
TYPED_TEST_SUITE(Graph2DTransformsTest, Graphs);

TYPED_TEST(Graph2DTransformsTest, IdentitiesChangeNothing)
{
    const std::vector<Vec> before = this->positions();
    const auto loops = this->loop(this->square);
    // The centres lie away from the origin on purpose: a centre subtracted but not added back
    // would show even for an identity.
    ci::geometry::rotate(this->graph, 0.0, Vec(5, -3));
    ci::geometry::scale(this->graph, Vec(1, 1), Vec(-2, 7));
    ci::geometry::traslate(this->graph, Vec(0, 0));
    this->expectNear(this->positions(), before);
    this->expectNear(this->seeds(this->square), {Vec(1.25, 1.5), Vec(1.75, 1.5)});
    // A factor pair of (1, 1) must not be taken for a reflection, which would reverse the loops.
    EXPECT_EQ(this->loop(this->square), loops);
    EXPECT_EQ(graph2d_test::checkCyclicConsistency(this->graph), "");
}

TYPED_TEST(Graph2DTransformsTest, PointMapsReachNodesAndSeedsInOrder)
{
    // The three moves build on one another, so each expected pair starts from the one before.
    ci::geometry::traslate(this->graph, Vec(0.5, -1));
    this->expectNear(this->seeds(this->square), {Vec(1.75, 0.5), Vec(2.25, 0.5)});
    // 90 degrees about (1.5, 0.5): (x, y) -> (1.5 - (y - 0.5), 0.5 + (x - 1.5)).
    ci::geometry::rotate(this->graph, boost::math::constants::half_pi<double>(), Vec(1.5, 0.5));
    // rotate() takes radians, unlike the degrees of the section transform's parameters. The seed
    // (1.75, 0.5) goes to (1.5 - 0, 0.5 + 0.25).
    this->expectNear(this->seeds(this->square), {Vec(1.5, 0.75), Vec(1.5, 1.25)});
    ci::geometry::scale(this->graph, Vec(2, 3), Vec(1, 1));
    // About (1, 1), the y of 0.75 becomes 1 + 3 * (0.75 - 1) = 0.25.
    this->expectNear(this->seeds(this->square), {Vec(2, 0.25), Vec(2, 1.75)});
    EXPECT_TRUE(this->triangle->getContainedPoints().empty());
    EXPECT_GT(this->winding(this->square), 0) << "no reflection, no change of winding";
    EXPECT_EQ(graph2d_test::checkCyclicConsistency(this->graph), "");
}

TYPED_TEST(Graph2DTransformsTest, AMirrorReversesEveryLoopAndTwiceRestoresIt)
{
    const std::vector<Vec> before = this->positions();
    const auto squareLoop = this->loop(this->square);
    const auto triangleLoop = this->loop(this->triangle);

    // The vector is the direction of an axis through the origin: (0, 1) flips x, and (1, 0)
    // further down flips y.
    ci::geometry::mirror(this->graph, Vec(0, 1));
    std::vector<Vec> mirrored;
    for (const Vec& p : before)
        mirrored.push_back(Vec(-p.x, p.y));
    this->expectNear(this->positions(), mirrored);
    // The seeds are mapped but keep their order; only the arches are reversed.
    this->expectNear(this->seeds(this->square), {Vec(-1.25, 1.5), Vec(-1.75, 1.5)});
    for (const auto& [cycle, original] :
         {std::pair{this->square, squareLoop}, std::pair{this->triangle, triangleLoop}})
    {
        const auto now = this->loop(cycle);
        ASSERT_EQ(now.size(), original.size());
        for (std::size_t i = 0; i < now.size(); ++i)
        {
            // With arches a: A to B, b: B to C, c: C to A, the mirrored loop reads c: A to C, b: C
            // to B, a: B to A. The old last arch comes first, with its ends swapped.
            const auto& was = original[original.size() - 1 - i];
            EXPECT_EQ(now[i][0], was[0]) << "the arch list is reversed";
            EXPECT_EQ(now[i][1], was[2]) << "each arch runs the other way";
            EXPECT_EQ(now[i][2], was[1]);
        }
        // Mirrored points alone would give the triangle a winding of -1; reversing the loop brings
        // it back to 1.
        EXPECT_GT(this->winding(cycle), 0) << "the cycle keeps its winding";
    }
    EXPECT_EQ(graph2d_test::checkCyclicConsistency(this->graph), "");

    ci::geometry::mirror(this->graph, Vec(0, 1));
    this->expectNear(this->positions(), before);
    // Compared by id, so the second mirror has to restore the very same arch order and directions.
    EXPECT_EQ(this->loop(this->square), squareLoop);
    EXPECT_EQ(this->loop(this->triangle), triangleLoop);

    ci::geometry::mirror(this->graph, Vec(1, 0));
    this->expectNear(this->seeds(this->square), {Vec(1.25, -1.5), Vec(1.75, -1.5)});
    EXPECT_GT(this->winding(this->square), 0);
}

TYPED_TEST(Graph2DTransformsTest, AScaleThatReflectsKeepsTheWinding)
{
    // The factors apply one after another to the same graph. The first two pairs have a negative
    // product and reflect, so the loops must be reversed. (-1, -1) is a half turn and keeps the
    // winding by itself; reversing whenever some factor is negative would fail here.
    for (const Vec& factors : {Vec(-1, 1), Vec(1, -2), Vec(-1, -1)})
    {
        ci::geometry::scale(this->graph, factors, Vec(0, 0));
        EXPECT_GT(this->winding(this->square), 0) << factors.x << ", " << factors.y;
        EXPECT_GT(this->winding(this->triangle), 0);
        EXPECT_EQ(graph2d_test::checkCyclicConsistency(this->graph), "");
    }
}

TYPED_TEST(Graph2DTransformsTest, AnEmptyGraphStaysEmpty)
{
    // No nodes and no cycles: the mirror and the reflecting scale find no loop to reverse and must
    // not create anything.
    TypeParam empty(Vec(10, 10), true);
    ci::geometry::rotate(empty, 1.0, Vec(1, 1));
    ci::geometry::mirror(empty, Vec(1, 0));
    ci::geometry::scale(empty, Vec(-1, 2), Vec(0, 0));
    EXPECT_TRUE(empty.getNodes().empty());
    EXPECT_TRUE(empty.getCycles().empty());
}

} // namespace graph_transforms_test
