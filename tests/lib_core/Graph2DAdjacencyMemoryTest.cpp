// The nodes' arch sets draw on memory the graph owns. Their iteration order,
// which many editors follow, must be that of plain standard sets given the
// same insertions and erasures; copies of the graph and node states taken
// for undo must stand on their own once the graph is gone.

#include "Graph2DConsistency.h"
#include "Graph2DInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Node = Graph::Node;
using Arch = Graph::Arch;
using StandardSet = std::unordered_set<Arch*, Graph::ElementHash>;

// A hub with many spokes in both directions, so that its sets rehash well
// past the small blocks the graph's memory pools, and rim arches between the
// spokes; `mirror` takes every set change as plain standard sets.
struct Wheel
{
    std::unique_ptr<Graph> graph = std::make_unique<Graph>(Vec(10, 10), true, true);
    Node* hub = nullptr;
    std::vector<Node*> spokes;
    std::map<const Node*, std::pair<StandardSet, StandardSet>> mirror; // in, out

    explicit Wheel(int count)
    {
        hub = graph->addNode(Vec(0, 0), false, 0);
        for (int k = 0; k < count; ++k)
        {
            const double a = 2 * M_PI * k / count;
            spokes.push_back(graph->addNode(Vec(3 * std::cos(a), 3 * std::sin(a)), false, 0));
        }
        for (int k = 0; k < count; ++k)
        {
            add(hub, spokes[k]);
            if (k % 3 == 0)
                add(spokes[k], hub);
            add(spokes[k], spokes[(k + 1) % count]);
        }
    }
    Arch* add(Node* from, Node* to)
    {
        Arch* arch = graph->addArch(from, to);
        mirror[from].second.insert(arch);
        mirror[to].first.insert(arch);
        return arch;
    }
    void erase(Arch* arch)
    {
        mirror[arch->getNode1()].second.erase(arch);
        mirror[arch->getNode2()].first.erase(arch);
        graph->eraseArches({arch}, false, nullptr);
    }
    void putBack(Arch* detached)
    {
        ASSERT_EQ(graph->addArch(detached), detached);
        mirror[detached->getNode1()].second.insert(detached);
        mirror[detached->getNode2()].first.insert(detached);
    }
    void invert(Arch* arch)
    {
        Node* start = arch->getNode1();
        Node* end = arch->getNode2();
        mirror[start].second.erase(arch);
        mirror[start].first.insert(arch);
        mirror[end].first.erase(arch);
        mirror[end].second.insert(arch);
        graph->invertArch(arch);
    }
};

template <class Set> std::vector<const Arch*> inOrder(const Set& set)
{
    return std::vector<const Arch*>(set.begin(), set.end());
}

TEST(Graph2DAdjacencyMemoryTest, ArchSetsIterateAsStandardSetsGivenTheSameEdits)
{
    Wheel wheel(400);
    auto& graph = *wheel.graph;
    // Erase every fifth arch, invert every seventh of the rest, then put back
    // half of the erased ones, so that the sets shrink, grow and reuse blocks.
    std::vector<Arch*> erased;
    const std::vector<Arch*> arches = graph.getArches();
    for (std::size_t i = 0; i < arches.size(); ++i)
    {
        if (i % 5 == 0)
        {
            wheel.erase(arches[i]);
            erased.push_back(arches[i]);
        }
        else if (i % 7 == 0)
            wheel.invert(arches[i]);
    }
    for (std::size_t i = 0; i < erased.size(); i += 2)
        wheel.putBack(erased[i]);
    for (int k = 0; k < 50; ++k)
        wheel.add(wheel.hub, wheel.spokes[static_cast<std::size_t>(k)]);

    ASSERT_EQ(graph2d_test::checkGraphConsistency(graph), "");
    ASSERT_GT(wheel.hub->getOutArches().bucket_count() * sizeof(void*),
              ci::geometry::SmallBlockResource::kMaxPooledBytes)
        << "the hub's bucket array should outgrow the small blocks";
    for (const Node* node : graph.getNodes())
    {
        const auto& [in, out] = wheel.mirror[node];
        ASSERT_EQ(inOrder(node->getInArches()), inOrder(in)) << "in-arches of node " << node->getID();
        ASSERT_EQ(inOrder(node->getOutArches()), inOrder(out)) << "out-arches of node " << node->getID();
        // A state taken for undo copies the order and writes it back unchanged.
        const Graph::NodeState state = Graph::getNodeState(*node);
        ASSERT_EQ(inOrder(state.outArches), inOrder(out));
        Graph::setNodeState(*const_cast<Node*>(node), state);
        ASSERT_EQ(inOrder(node->getOutArches()), inOrder(out));
        ASSERT_EQ(inOrder(node->getInArches()), inOrder(in));
    }
}

TEST(Graph2DAdjacencyMemoryTest, CopiesAndNodeStatesOutliveTheGraph)
{
    Wheel wheel(300);
    const auto ids = [](const Node* node)
    {
        std::set<int> result;
        for (const Arch* arch : node->getInArches())
            result.insert(-1 - arch->getID());
        for (const Arch* arch : node->getOutArches())
            result.insert(arch->getID());
        return result;
    };
    std::vector<std::set<int>> expected;
    for (const Node* node : wheel.graph->getNodes())
        expected.push_back(ids(node));
    const std::vector<const Arch*> hubOrder = inOrder(wheel.hub->getOutArches());
    std::pmr::memory_resource* const owned = wheel.hub->getOutArches().get_allocator().resource();
    ASSERT_NE(owned, std::pmr::get_default_resource());

    const Graph::NodeState state = Graph::getNodeState(*wheel.hub);
    EXPECT_EQ(state.outArches.get_allocator().resource(), std::pmr::get_default_resource());
    Graph copied(*wheel.graph);
    Graph assigned;
    assigned = *wheel.graph;
    // The graph has no move of its own: a move copies, and the source keeps
    // its memory and its drawing.
    Graph moved(std::move(*wheel.graph));
    Graph moveAssigned;
    moveAssigned = std::move(*wheel.graph);
    ASSERT_EQ(wheel.graph->getNodes().size(), expected.size());
    EXPECT_EQ(wheel.hub->getOutArches().get_allocator().resource(), owned);
    EXPECT_EQ(inOrder(wheel.hub->getOutArches()), hubOrder);
    for (const Graph* graph : {&copied, &assigned, &moved, &moveAssigned})
    {
        std::pmr::memory_resource* const own =
            graph->getNodes()[0]->getOutArches().get_allocator().resource();
        EXPECT_NE(own, owned);
        EXPECT_NE(own, std::pmr::get_default_resource());
    }
    EXPECT_NE(copied.getNodes()[0]->getOutArches().get_allocator().resource(),
              assigned.getNodes()[0]->getOutArches().get_allocator().resource());
    wheel.graph.reset();

    EXPECT_EQ(inOrder(state.outArches), hubOrder);
    for (Graph* graph : {&copied, &assigned, &moved, &moveAssigned})
    {
        ASSERT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(ids(graph->getNodes()[i]), expected[i]) << "node " << i;
        // Edits, a clear and a new drawing on the graph's own memory.
        Node* hub = graph->getNodes()[0];
        for (Node* spoke : std::vector<Node*>(graph->getNodes().begin() + 1, graph->getNodes().end()))
            graph->addArch(spoke, hub);
        graph->eraseArches(Graph::arch_list_t(hub->getInArches().begin(), hub->getInArches().end()), true,
                           nullptr);
        ASSERT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
        graph->clear();
        Node* a = graph->addNode(Vec(0, 0), false, 0);
        Node* b = graph->addNode(Vec(1, 0), false, 0);
        graph->addArch(a, b);
        ASSERT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
        EXPECT_EQ(a->getOutArches().size(), 1u);
    }
}

} // namespace
