// Batch editing with the arch index deferred or the tables reserved, the node
// marks of eraseNodes and the copy without node groups: each must leave the
// graph as the plain edits and copies do.

#include "Graph2DConsistency.h"
#include "Graph2DInst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Node = Graph::node_t;
using Arch = Graph::arch_t;
using graph2d_test::checkGraphConsistency;

// A 6 x 6 lattice of nodes with arches to the right and upwards, and a few
// diagonals, so that boxes meet arches they do not contain.
void addLattice(Graph& graph)
{
    constexpr int side = 6;
    std::vector<Node*> nodes;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            nodes.push_back(graph.addNode(Vec(i, j), false, 0));
    const auto at = [&nodes](int i, int j) { return nodes[static_cast<std::size_t>(i * side + j)]; };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
        {
            if (i + 1 < side)
                graph.addArch(at(i, j), at(i + 1, j));
            if (j + 1 < side)
                graph.addArch(at(i, j), at(i, j + 1));
            if (i + 1 < side && j + 1 < side && (i + j) % 3 == 0)
                graph.addArch(at(i, j), at(i + 1, j + 1));
        }
}

// One edit, applied the same way to graphs with identical content.
using Edit = std::function<void(Graph&)>;

std::vector<std::pair<std::string, Edit>> edits()
{
    return {
        {"add a node and an arch",
         [](Graph& g) { g.addArch(g.getNodes()[3], g.addNode(Vec(2.5, 7.5), false, 0)); }},
        {"reconnect an arch", [](Graph& g)
         { g.reconnectArch(g.getArches()[5], g.getNodes()[0], g.getNodes()[20], false, nullptr); }},
        {"move two nodes",
         [](Graph& g)
         {
             g.getNodes()[7]->position = Vec(10.5, -3);
             g.getNodes()[8]->position = Vec(1.25, 1.75);
             g.relocateNodes(std::vector<Node*>{g.getNodes()[7], g.getNodes()[8]});
         }},
        {"erase arches and isolated nodes",
         [](Graph& g) {
             g.eraseArches({g.getArches()[1], g.getArches()[2], g.getArches()[30]}, true, nullptr);
         }},
        {"erase nodes with orphans",
         [](Graph& g) {
             g.eraseNodes({g.getNodes()[14], g.getNodes()[15], g.getNodes()[14]}, true, nullptr);
         }},
        {"invert an arch", [](Graph& g) { g.invertArch(g.getArches()[4]); }},
    };
}

const std::vector<std::pair<Vec, Vec>> kBoxes = {
    {Vec(-1, -1), Vec(20, 20)}, {Vec(0.5, 0.5), Vec(2.5, 1.5)}, {Vec(1.1, 1.1), Vec(1.9, 1.9)},
    {Vec(3, 3), Vec(3, 3)},     {Vec(8, -4), Vec(11, 0)},       {Vec(-5, -5), Vec(-4, -4)},
};

std::vector<int> sortedIds(const Graph::arch_list_t& arches)
{
    std::vector<int> result;
    for (const Arch* arch : arches)
        result.push_back(arch->getID());
    std::sort(result.begin(), result.end());
    return result;
}

// Every box query of kBoxes finds the same arches in both graphs.
void expectSameBoxQueries(const Graph& actual, const Graph& reference)
{
    for (const auto& [lo, hi] : kBoxes)
        for (const bool crossing : {false, true})
        {
            Graph::arch_list_t expected;
            Graph::arch_list_t found;
            reference.findArches(lo, hi, expected, crossing);
            actual.findArches(lo, hi, found, crossing);
            EXPECT_EQ(sortedIds(found), sortedIds(expected));
        }
}

// Node positions, arch ends and the arch sets in their walking order.
std::string describe(const Graph& graph)
{
    std::string text;
    for (const Node* node : graph.getNodes())
    {
        text += std::to_string(node->position.x) + "," + std::to_string(node->position.y) + " in";
        for (const Arch* arch : node->getInArches())
            text += " " + std::to_string(arch->getID());
        text += " out";
        for (const Arch* arch : node->getOutArches())
            text += " " + std::to_string(arch->getID());
        text += ";";
    }
    for (const Arch* arch : graph.getArches())
        text +=
            std::to_string(arch->getNode1()->getID()) + ">" + std::to_string(arch->getNode2()->getID()) + ";";
    return text;
}

// Applies every edit to both graphs; after each the batch-edited graph must
// hold what the plain one holds and answer the same box queries.
void expectSameEdits(Graph& batch, Graph& plain)
{
    for (const auto& [what, edit] : edits())
    {
        SCOPED_TRACE(what);
        edit(plain);
        edit(batch);
        EXPECT_EQ(describe(batch), describe(plain));
        EXPECT_EQ(checkGraphConsistency(batch), "");
        expectSameBoxQueries(batch, plain);
    }
}

TEST(Graph2DArchIndexDeferralTest, DeferredEditsAnswerQueriesAndEndInAFullIndex)
{
    Graph plain(Vec(1, 1), true, true);
    Graph deferred(Vec(1, 1), true, true);
    addLattice(plain);
    addLattice(deferred);
    deferred.deferArchIndex();
    ASSERT_TRUE(deferred.isArchIndexDeferred());
    expectSameEdits(deferred, plain);

    deferred.rebuildArchIndex();
    EXPECT_FALSE(deferred.isArchIndexDeferred());
    EXPECT_EQ(checkGraphConsistency(deferred), "");
    expectSameBoxQueries(deferred, plain);
}

TEST(Graph2DArchIndexDeferralTest, ReservedTablesChangeNoResult)
{
    Graph uninited;
    uninited.reserve(10, 10);
    EXPECT_TRUE(uninited.empty());

    for (const bool deferred : {false, true})
    {
        SCOPED_TRACE(deferred ? "arch index deferred" : "arch index kept");
        Graph plain(Vec(1, 1), true, true);
        Graph reserved(Vec(1, 1), true, true);
        if (deferred)
            reserved.deferArchIndex();
        reserved.reserve(40, 100);
        addLattice(plain);
        addLattice(reserved);
        // Snapping finds the reserved graph's nodes as it finds the plain one's.
        bool existed = false;
        EXPECT_EQ(reserved.addNode(Vec(2.01, 3), true, 0.1, &existed)->getID(),
                  plain.addNode(Vec(2.01, 3), true, 0.1)->getID());
        EXPECT_TRUE(existed);
        expectSameEdits(reserved, plain);
        reserved.rebuildArchIndex();
        EXPECT_EQ(checkGraphConsistency(reserved), "");
        expectSameBoxQueries(reserved, plain);
    }
}

TEST(Graph2DArchIndexDeferralTest, DeferralOutlastsClearingAndAssigningButNotCopying)
{
    Graph source(Vec(1, 1), true, true);
    addLattice(source);
    Graph graph(Vec(1, 1), true, true);
    graph.deferArchIndex();
    graph = source;
    EXPECT_TRUE(graph.isArchIndexDeferred());
    EXPECT_EQ(describe(graph), describe(source));
    EXPECT_EQ(checkGraphConsistency(graph), "");
    graph.clear();
    EXPECT_TRUE(graph.isArchIndexDeferred());
    addLattice(graph);
    graph.init(Vec(2, 2), true, true);
    EXPECT_TRUE(graph.isArchIndexDeferred());
    addLattice(graph);
    EXPECT_EQ(checkGraphConsistency(graph), "");

    const Graph copy(graph);
    EXPECT_FALSE(copy.isArchIndexDeferred());
    EXPECT_EQ(checkGraphConsistency(copy), "");
    graph.rebuildArchIndex();
    graph.rebuildArchIndex();
    EXPECT_EQ(checkGraphConsistency(graph), "");
}

TEST(Graph2DArchIndexDeferralTest, ErasedNodesCarryNoMarksIntoTheirReturn)
{
    // Erase a star's centre (listed twice, beside a detached node) with its
    // orphaned tips, bring it all back, and erase it again: the same nodes go.
    Graph graph(Vec(1, 1), true, true);
    Node* centre = graph.addNode(Vec(0, 0), false, 0);
    std::vector<Node*> tips;
    for (int i = 0; i < 4; ++i)
    {
        tips.push_back(graph.addNode(Vec(i % 2 == 0 ? 1 - i : 0, i % 2 == 1 ? 2 - i : 0), false, 0));
        graph.addArch(centre, tips.back());
    }
    Node* far = graph.addNode(Vec(5, 5), false, 0);
    graph.addArch(tips[0], far);
    Node* loose = graph.addNode(Vec(9, 9), false, 0);
    graph.eraseNodes({loose}, false, nullptr);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        Graph::node_list_t erased;
        graph.eraseNodes({centre, loose, centre}, true, &erased);
        const std::set<Node*> expected{centre, tips[1], tips[2], tips[3]};
        EXPECT_EQ(std::set<Node*>(erased.begin(), erased.end()), expected);
        EXPECT_EQ(erased.size(), expected.size());
        EXPECT_EQ(graph.getNodes().size(), 2u);
        EXPECT_EQ(graph.getArches().size(), 1u);
        EXPECT_EQ(checkGraphConsistency(graph), "");
        ASSERT_TRUE(graph.addSubgraph(erased));
        EXPECT_EQ(graph.getNodes().size(), 6u);
        EXPECT_EQ(graph.getArches().size(), 5u);
        EXPECT_EQ(checkGraphConsistency(graph), "");
    }
}

TEST(Graph2DArchIndexDeferralTest, CopyWithoutGroupsEqualsACopyWithItsGroupsCleared)
{
    Graph source(Vec(1, 1), true, true);
    addLattice(source);
    int id = -1;
    ASSERT_TRUE(source.getGroupsManager()->group({0, 1, 2, 6, 7}, Vec(0, 0), Vec(1, 2), id));
    source.getGroupsManager()->setAutoEraseEmptyGroups(!source.getGroupsManager()->getAutoEraseEmptyGroups());

    Graph expected(Vec(1, 1), true, true);
    expected = source;
    expected.manageGroups(false);
    expected.getGroupsManager()->clear();
    Graph graph(Vec(1, 1), true, true);
    addLattice(graph);
    graph.assignWithoutGroups(source);

    EXPECT_EQ(describe(graph), describe(expected));
    EXPECT_EQ(checkGraphConsistency(graph), "");
    EXPECT_FALSE(graph.isManagingGroups());
    EXPECT_TRUE(graph.getGroupsManager()->empty());
    EXPECT_EQ(graph.getGroupsManager()->getCurrentGroup(), graph.getGroupsManager()->getRootGroup());
    EXPECT_EQ(graph.getGroupsManager()->getAutoEraseEmptyGroups(),
              source.getGroupsManager()->getAutoEraseEmptyGroups());
    EXPECT_FALSE(source.getGroupsManager()->empty());

    // From an uninited graph: emptied, groups cleared and unmanaged as well.
    const Graph uninited;
    graph.assignWithoutGroups(uninited);
    EXPECT_TRUE(graph.empty());
    EXPECT_FALSE(graph.isManagingGroups());
    EXPECT_TRUE(graph.getGroupsManager()->empty());
}

} // namespace
