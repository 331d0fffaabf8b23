// The graph's batch insertion (addBatch) and its index rebuilds load the node
// and arch indexes in bulk: the queries must answer as on a graph that took
// the same nodes and arches one by one, in the same order.

#include "Graph2DArchiveTestSupport.h"
#include "Graph2DConsistency.h"
#include "Graph2DInst.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pool/object_pool.hpp>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;

struct BatchIndexInput
{
    std::vector<Vec> positions;
    std::vector<std::pair<int, int>> arches;
};

// Chords of curves in a row, scattered lines, coincident nodes and nodes on
// the split lines of the start cell, numbered from `first` on.
BatchIndexInput batchIndexDrawing(int first)
{
    BatchIndexInput b;
    const auto node = [&](const Vec& p)
    {
        b.positions.push_back(p);
        return first + static_cast<int>(b.positions.size()) - 1;
    };
    for (int c = 0; c < 6; ++c)
    {
        const Vec centre(3.0 * c - 7, 0.5 * c);
        const int n = 40 + 20 * c;
        const int start = node(Vec(centre.x + 1, centre.y));
        int previous = start;
        for (int k = 1; k < n; ++k)
        {
            const double a = 2 * M_PI * k / n;
            const int next = node(Vec(centre.x + std::cos(a), centre.y + std::sin(a)));
            b.arches.emplace_back(previous, next);
            previous = next;
        }
        b.arches.emplace_back(previous, start);
    }
    std::mt19937 rng(129);
    std::uniform_real_distribution<double> at(-40, 40);
    for (int k = 0; k < 400; ++k)
    {
        const int p = node(Vec(at(rng), at(rng)));
        const int q = node(Vec(at(rng), at(rng)));
        b.arches.emplace_back(p, q);
    }
    for (int k = 0; k < 25; ++k)
        b.arches.emplace_back(node(Vec(0.5, 0.5)), node(Vec(0.5, 0.5)));
    for (int i = -4; i <= 4; ++i)
        b.arches.emplace_back(node(Vec(i / 4.0, -1)), node(Vec(i / 4.0, 1)));
    return b;
}

void expectBatchIndexSameQueries(const Graph& got, const Graph& expected)
{
    std::vector<std::pair<Vec, Vec>> windows{{Vec(-1e6, -1e6), Vec(1e6, 1e6)}};
    for (const auto* node : expected.getNodes())
        if (node->getID() % 5 == 0)
            for (double h : {0.0, 0.05, 1.0})
                windows.emplace_back(node->position - Vec(h, h), node->position + Vec(h, h));
    for (const auto& [min, max] : windows)
    {
        Graph::node_list_t nodesGot;
        Graph::node_list_t nodesExpected;
        got.findNodes(min, max, nodesGot, false);
        expected.findNodes(min, max, nodesExpected, false);
        std::vector<int> idsGot;
        std::vector<int> idsExpected;
        for (const auto* n : nodesGot)
            idsGot.push_back(n->getID());
        for (const auto* n : nodesExpected)
            idsExpected.push_back(n->getID());
        ASSERT_EQ(idsGot, idsExpected);
        for (bool crossing : {false, true})
        {
            Graph::arch_list_t archesGot;
            Graph::arch_list_t archesExpected;
            got.findArches(min, max, archesGot, crossing);
            expected.findArches(min, max, archesExpected, crossing);
            idsGot.clear();
            idsExpected.clear();
            for (const auto* a : archesGot)
                idsGot.push_back(a->getID());
            for (const auto* a : archesExpected)
                idsExpected.push_back(a->getID());
            ASSERT_EQ(idsGot, idsExpected);
        }
        const Vec centre = (min + max) / 2.0;
        const auto* closestGot = got.findClosestNode(centre, 0.1);
        const auto* closestExpected = expected.findClosestNode(centre, 0.1);
        ASSERT_EQ(closestGot == nullptr, closestExpected == nullptr);
        if (closestGot != nullptr)
        {
            ASSERT_EQ(closestGot->getID(), closestExpected->getID());
        }
    }
}

// A graph holding a few lines, one of them erased again (the index has
// pruned a cell and renumbered), as a section holds lines before an import.
boost::shared_ptr<Graph> batchIndexBaseWithLines()
{
    auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    Graph::Node* previous = graph->addNode(Vec(-50, -50), false, 0);
    for (int k = 1; k < 30; ++k)
    {
        Graph::Node* next = graph->addNode(Vec(-50 + 0.7 * k, -50 + 0.1 * k * k), false, 0);
        graph->addArch(previous, next);
        previous = next;
    }
    graph->eraseNodes({graph->getNodes()[7]}, false, nullptr);
    return graph;
}

TEST(Graph2DBatchIndexTest, BatchAnswersQueriesAsNodesAndArchesAddedOneByOne)
{
    for (bool startEmpty : {true, false})
        for (bool deferred : {false, true})
        {
            SCOPED_TRACE(std::string(startEmpty ? "empty graph" : "graph with lines") +
                         (deferred ? ", arch index deferred and rebuilt" : ", arch index live"));
            const auto base =
                startEmpty ? boost::make_shared<Graph>(Vec(1, 1), true, true) : batchIndexBaseWithLines();
            const BatchIndexInput batch = batchIndexDrawing(static_cast<int>(base->getNodes().size()));

            // One by one: the nodes first, then the arches, as the batch takes them.
            auto expected = boost::make_shared<Graph>(*base);
            for (const Vec& p : batch.positions)
                ASSERT_NE(expected->addNode(p, false, 0), nullptr);
            for (const auto& [from, to] : batch.arches)
                ASSERT_NE(expected->addArch(expected->getNodes()[from], expected->getNodes()[to]), nullptr);

            auto got = boost::make_shared<Graph>(*base);
            if (deferred)
                got->deferArchIndex();
            ASSERT_TRUE(got->addBatch(batch.positions, batch.arches, {}));
            got->rebuildArchIndex();

            EXPECT_EQ(graph2d_test::checkGraphConsistency(*got), "");
            EXPECT_EQ(graph2d_test::saveGraph(got), graph2d_test::saveGraph(expected));
            expectBatchIndexSameQueries(*got, *expected);

            // A move of every node rebuilds both indexes in bulk on both graphs.
            for (Graph* graph : {got.get(), expected.get()})
            {
                for (auto* node : graph->getNodes())
                    node->position += Vec(0.125, -0.25);
                ASSERT_TRUE(graph->relocateNodes(graph->getNodes()));
            }
            expectBatchIndexSameQueries(*got, *expected);
        }
}

TEST(Graph2DBatchIndexTest, EmptyBatchChangesNothing)
{
    const auto graph = batchIndexBaseWithLines();
    const std::string before = graph2d_test::saveGraph(graph);
    ASSERT_TRUE(graph->addBatch({}, {}, {}));
    EXPECT_EQ(graph2d_test::saveGraph(graph), before);
    EXPECT_EQ(graph->getNodeQuadtree()->size(), graph->getNodes().size());
}

} // namespace

namespace
{

// The graph's object pools, seen from a derived graph.
struct PoolProbe : Graph
{
    using Graph::Graph;
    std::pair<std::size_t, std::size_t> nextSizes() const
    {
        return {nodePool->get_next_size(), archPool->get_next_size()};
    }
};

// A batch takes its nodes and arches from one block each, and afterwards the
// pools grow as they did before it: a pool doubles its block after each one,
// so a next size left at the batch's would make the next single node or arch
// cost a block twice the batch.
TEST(Graph2DBatchIndexTest, ABatchLeavesThePoolsGrowingAsBefore)
{
    PoolProbe graph(Vec(10, 10), true, true);
    const auto before = graph.nextSizes();
    std::vector<Vec> positions;
    std::vector<std::pair<int, int>> arches;
    for (int k = 0; k < 20000; ++k)
    {
        positions.emplace_back(0.01 * (k % 200), 0.01 * (k / 200));
        if (k % 2 == 1)
            arches.emplace_back(k - 1, k);
    }
    ASSERT_GT(positions.size(), before.first);
    ASSERT_GT(arches.size(), before.second);
    ASSERT_TRUE(graph.addBatch(positions, arches, {}));
    EXPECT_EQ(graph.getNodes().size(), positions.size());
    EXPECT_EQ(graph.nextSizes(), before);
}

} // namespace
