/*
 * Small hand-drawn line graphs are put through the planar clean-up operations, and what is left of
 * them is compared with literal results. The helpers build a graph from points and index pairs and
 * read it back as sorted positions, so storage order does not matter. A table covers the usual
 * shapes; the later tests deal with ties between nodes, with the graph that receives removed
 * paths, and with an empty graph. The operations change the graph in place, so a table case gets a
 * graph of its own.
 */
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"

#include "../lib_core/Graph2DConsistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Node = Graph::node_t;
using Arch = Graph::arch_t;

// Many offsets below are fractions of this value, but others are written out as 0.005 and have to
// change along with it.
constexpr double kTol = 0.01;

using Point = std::pair<double, double>;
using Segment = std::pair<Point, Point>;

Point pointOf(const Vec& v)
{
    return {v.x, v.y};
}

std::vector<Point> nodePositions(const Graph& graph)
{
    // Positions are compared as exact doubles, so an expected list has to be sorted by x, then y,
    // and use the same expression as the input, such as 0.5 * kTol.
    std::vector<Point> result;
    for (const Node* node : graph.getNodes())
        result.push_back(pointOf(node->position));
    std::sort(result.begin(), result.end());
    return result;
}

// Directed arches as (first node position, second node position).
std::vector<Segment> archEnds(const Graph& graph)
{
    // An arch and its reverse give different entries, which is how the case of two opposite arches
    // can tell which of them survived.
    std::vector<Segment> result;
    for (const Arch* arch : graph.getArches())
        result.emplace_back(pointOf(arch->getNode1()->position), pointOf(arch->getNode2()->position));
    std::sort(result.begin(), result.end());
    return result;
}

// Adds the nodes in the given order, then the arches between node indexes.
std::vector<Node*> build(Graph& graph, const std::vector<Point>& points,
                         const std::vector<std::pair<int, int>>& arches)
{
    // One pointer per point, in input order, so an index in arches names a point of the list.
    // Insertion order matters, as some cases depend on which node came first.
    std::vector<Node*> nodes;
    for (const Point& p : points)
        nodes.push_back(graph.addNode(Vec(p.first, p.second), false, 0));
    for (const auto& [from, to] : arches)
        graph.addArch(nodes[from], nodes[to]);
    return nodes;
}

// The graph to build, the operation to run and the state it must leave. The return value is
// compared too, which catches a wrong count even where the geometry comes out right.
struct GoldenCase
{
    std::string name;
    std::vector<Point> points;
    std::vector<std::pair<int, int>> arches;
    std::function<int(Graph&)> operation;
    int expectedResult;
    std::vector<Point> expectedNodes;
    std::vector<Segment> expectedArches;
    // Node sets also accepted where nodes tie and the keeper is the first the
    // spatial index returns.
    std::vector<Point> alsoAcceptedNodes = {};
    // Consulted only if alsoAcceptedNodes is filled, because the test chooses its comparison by
    // that list.
    std::vector<Point> alsoAcceptedNodes2 = {};
};

// Neighbours 0.009 apart lie within kTol = 0.01, while the ends of a row of three are 0.018 apart
// and do not. A row therefore joins differently depending on the node it is welded from.
const double t9 = 0.9 * kTol;

std::vector<GoldenCase> goldenCases()
{
    // The two arch welds differ only in the last flag; the short arch at a shared node is run both
    // ways and gives 1 without it, 0 with it.
    const auto nodeWeld = [](Graph& g) { return ci::geometry::weldNodes(g, kTol); };
    const auto archWeld = [](Graph& g) { return ci::geometry::weldArches(g, kTol, 1e-4, false); };
    const auto archWeldPreserve = [](Graph& g) { return ci::geometry::weldArches(g, kTol, 1e-4, true); };
    const auto intersect = [](Graph& g) { return ci::geometry::intersectArches(g, kTol); };
    const auto isolated = [](Graph& g) { return ci::geometry::removeIsolatedNodes(g); };
    // A bare nullptr has no graph type to deduce, hence the explicit template argument.
    const auto openPaths = [](Graph& g) { return ci::geometry::removeOpenPaths<Graph>(g, nullptr); };
    // Greater incident length: the node at 0.005 carries an arch of about 5 and the one at 0 an
    // arch of 10, so the origin stays. Overlap: 0 to 2 and 1 to 3 become 0 to 3; the node at 2
    // goes, while the one at 1 stays without an arch. T junction: the start (1, 0.005) is within
    // kTol of the long arch, which is split at (1, 0), and the two nodes remain apart.
    return {
        {"an arch between two welded nodes disappears",
         {{0, 0}, {t9, 0}, {0, 1}},
         {{0, 1}, {0, 2}},
         nodeWeld,
         1,
         {{0, 0}, {0, 1}},
         {{{0, 0}, {0, 1}}}},
        {"a row created from its end joins only the first two",
         {{0, 0}, {t9, 0}, {2 * t9, 0}},
         {},
         nodeWeld,
         1,
         {{0, 0}, {2 * t9, 0}},
         {},
         {{t9, 0}, {2 * t9, 0}}},
        {"a row created from its middle joins all three",
         {{t9, 0}, {0, 0}, {2 * t9, 0}},
         {},
         nodeWeld,
         2,
         {{t9, 0}},
         {},
         {{0, 0}},
         {{2 * t9, 0}}},
        {"the node with the greater incident length is kept",
         {{0.5 * kTol, 0}, {0, 0}, {0, 5}, {10, 0}},
         {{0, 2}, {1, 3}},
         nodeWeld,
         1,
         {{0, 0}, {0, 5}, {10, 0}},
         {{{0, 0}, {0, 5}}, {{0, 0}, {10, 0}}}},
        {"identical arches become one", {{0, 0}, {1, 0}}, {{0, 1}, {0, 1}}, archWeld, 1, {{0, 0}, {1, 0}},
         {{{0, 0}, {1, 0}}}},
        {"opposite arches on the same nodes become the later one", {{0, 0}, {1, 0}}, {{0, 1}, {1, 0}}, archWeld, 1,
         {{0, 0}, {1, 0}}, {{{1, 0}, {0, 0}}}},
        {"overlapping collinear arches become one covering both",
         {{0, 0}, {2, 0}, {1, 0}, {3, 0}},
         {{0, 1}, {2, 3}},
         archWeld,
         1,
         {{0, 0}, {1, 0}, {3, 0}},
         {{{0, 0}, {3, 0}}}},
        {"a short arch along a long one from a shared node goes",
         {{0, 0}, {1, 0}, {0.2, 0.005}},
         {{0, 1}, {0, 2}},
         archWeld,
         1,
         {{0, 0}, {1, 0}},
         {{{0, 0}, {1, 0}}}},
        {"preserve keeps arches sharing a node",
         {{0, 0}, {1, 0}, {0.2, 0.005}},
         {{0, 1}, {0, 2}},
         archWeldPreserve,
         0,
         {{0, 0}, {0.2, 0.005}, {1, 0}},
         {{{0, 0}, {0.2, 0.005}}, {{0, 0}, {1, 0}}}},
        {"an isolated arch shorter than the tolerance goes", {{0, 0}, {0.5 * kTol, 0}}, {{0, 1}}, archWeld, 1, {},
         {}},
        {"a short skewed candidate is welded without a direction test",
         {{0, 0}, {1, 0}, {0.5, 0}, {0.505, 0.005}},
         {{0, 1}, {2, 3}},
         archWeld,
         1,
         {{0, 0}, {1, 0}},
         {{{0, 0}, {1, 0}}}},
        {"arches crossing in their middles are split",
         {{0, 0}, {2, 0}, {1, -1}, {1, 1}},
         {{0, 1}, {2, 3}},
         intersect,
         2,
         {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, 0}},
         {{{0, 0}, {1, 0}}, {{1, -1}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 0}, {2, 0}}}},
        {"a T junction splits only the crossed arch",
         {{0, 0}, {2, 0}, {1, 0.5 * kTol}, {1, 1}},
         {{0, 1}, {2, 3}},
         intersect,
         1,
         {{0, 0}, {1, 0}, {1, 0.5 * kTol}, {1, 1}, {2, 0}},
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{1, 0.5 * kTol}, {1, 1}}}},
        {"arches meeting at an obtuse shared node stay",
         {{0, 0}, {1, 0}, {-1, 0.5}},
         {{0, 1}, {0, 2}},
         intersect,
         0,
         {{-1, 0.5}, {0, 0}, {1, 0}},
         {{{0, 0}, {-1, 0.5}}, {{0, 0}, {1, 0}}}},
        {"no isolated node when every node has an arch", {{0, 0}, {1, 0}}, {{0, 1}}, isolated, 0, {{0, 0}, {1, 0}},
         {{{0, 0}, {1, 0}}}},
        {"isolated nodes go", {{0, 0}, {1, 0}, {5, 5}, {6, 6}}, {{0, 1}}, isolated, 2, {{0, 0}, {1, 0}},
         {{{0, 0}, {1, 0}}}},
        {"a closed square keeps everything",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
         openPaths,
         0,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {{{0, 0}, {1, 0}}, {{0, 1}, {0, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}}},
    };
}

TEST(PlanarCleanupTest, GoldenCases)
{
    for (const GoldenCase& c : goldenCases())
    {
        SCOPED_TRACE(c.name);
        Graph graph(Vec(1, 1), true, true);
        // The node pointers are not kept, as the operation may remove some of the nodes.
        build(graph, c.points, c.arches);
        EXPECT_EQ(c.operation(graph), c.expectedResult);
        const std::vector<Point> nodes = nodePositions(graph);
        if (c.alsoAcceptedNodes.empty())
            EXPECT_EQ(nodes, c.expectedNodes);
        else
            EXPECT_TRUE(nodes == c.expectedNodes || nodes == c.alsoAcceptedNodes || nodes == c.alsoAcceptedNodes2);
        EXPECT_EQ(archEnds(graph), c.expectedArches);
        // Matching positions do not prove that the links between nodes and arches are intact, so
        // that is checked separately.
        EXPECT_EQ(graph2d_test::checkGraphConsistency(graph), "");
    }
}

// On equal incident lengths the keeper is the node of lowest id, whatever
// order the node index lists the box in (that order follows the index's hash
// sets and its insertion history).
TEST(PlanarCleanupTest, EqualIncidentLengthsKeepTheNodeOfLowestID)
{
    for (const bool originFirst : {true, false})
    {
        SCOPED_TRACE(originFirst);
        const Point origin{0, 0}, beside{0.5 * kTol, 0};
        Graph graph(Vec(1, 1), true, true);
        const Point first = originFirst ? origin : beside;
        const Point second = originFirst ? beside : origin;
        // The two nodes 0.005 apart carry one arch of length 1 each, so the lengths tie exactly.
        // Running both insertion orders gives id 0 to the origin once and to its neighbour once,
        // which rules out a choice by position.
        build(graph, {first, second, {first.first, 1}, {second.first, -1}}, {{0, 2}, {1, 3}});
        EXPECT_EQ(ci::geometry::weldNodes(graph, kTol), 1);
        ASSERT_EQ(graph.getNodes().size(), 3u);
        // Both arches now start at the keeper, node 0 as inserted.
        EXPECT_EQ(graph.getArches()[0]->getNode1(), graph.getArches()[1]->getNode1());
        // The kept node must not move towards the one it absorbs.
        EXPECT_EQ(pointOf(graph.getArches()[0]->getNode1()->position), first);
        EXPECT_EQ(graph.getArches()[0]->getNode1()->getID(), 0);
    }
}

TEST(PlanarCleanupTest, OpenPathsGoIntoTheResidualAsPolylinesFromTheirFreeEnd)
{
    struct Case
    {
        std::string name;
        std::vector<Point> points;
        std::vector<std::pair<int, int>> arches;
        // Counts removed arches, not paths: the tail of two arches gives 2 although it forms one
        // polyline.
        int expectedResult;
        std::vector<Point> remainingNodes;
        std::vector<std::vector<Point>> residualPolylines;
    };
    // The tail ends at the corner (1, 1), which stays in the square and is also copied as the last
    // point of the polyline.
    const std::vector<Case> cases{
        {"a square with a tail at one corner",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}, {3, 2}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 5}},
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {{{3, 2}, {2, 2}, {1, 1}}}},
        {"a lone segment", {{0, 0}, {1, 0}}, {{0, 1}}, 1, {}, {{{0, 0}, {1, 0}}}},
        {"a star whose centre drops to degree 1 goes in two passes",
         {{0, 0}, {1, 0}, {-1, 0}},
         {{0, 1}, {2, 0}},
         2,
         {},
         {{{1, 0}, {0, 0}, {-1, 0}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Graph graph(Vec(1, 1), true, true);
        Graph residual(Vec(1, 1), true, true);
        build(graph, c.points, c.arches);
        EXPECT_EQ(ci::geometry::removeOpenPaths(graph, &residual), c.expectedResult);
        EXPECT_EQ(nodePositions(graph), c.remainingNodes);
        // Each polyline is a run of new nodes, in path order, joined i -> i+1.
        std::vector<std::vector<Point>> polylines;
        // A node without incoming arches starts a polyline. The walk then takes the first outgoing
        // arch until there is none, so it relies on the residual having no branches or loops.
        for (const Node* node : residual.getNodes())
        {
            if (!node->getInArches().empty())
                continue;
            std::vector<Point> line{pointOf(node->position)};
            for (const Node* n = node; !n->getOutArches().empty();)
            {
                n = (*n->getOutArches().begin())->getNode2();
                line.push_back(pointOf(n->position));
            }
            polylines.push_back(line);
        }
        EXPECT_EQ(polylines, c.residualPolylines);
        EXPECT_EQ(graph2d_test::checkGraphConsistency(graph), "");
        EXPECT_EQ(graph2d_test::checkGraphConsistency(residual), "");
    }
}

TEST(PlanarCleanupTest, EmptyGraphYieldsZeroEverywhere)
{
    // One graph goes through the operations in turn, so each must also leave it usable for the
    // next.
    Graph graph(Vec(1, 1), true, true);
    EXPECT_EQ(ci::geometry::weldNodes(graph, kTol), 0);
    EXPECT_EQ(ci::geometry::weldArches(graph, kTol, 1e-4, false), 0);
    EXPECT_EQ(ci::geometry::intersectArches(graph, kTol), 0);
    EXPECT_EQ(ci::geometry::removeIsolatedNodes(graph), 0);
    EXPECT_EQ(ci::geometry::removeOpenPaths<Graph>(graph, nullptr), 0);
}

} // namespace
