// The bucket grids behind the clean-up operations' box queries, checked
// against a scan of every element: the arch grid after small and large moves
// of nodes (filed again or not), with arches left out by id (also in its form
// for queries from several threads), and at the rounding of its stored boxes,
// and the node grid's test for another node.

#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm/ArchGrid.h"
#include "geometry/graph2D/algorithm/NodeGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Node = Graph::node_t;
using Arch = Graph::arch_t;

std::vector<Arch*> scanArches(const Graph& graph, const Vec& min, const Vec& max)
{
    std::vector<Arch*> result;
    for (Arch* arch : graph.getArches())
        if (arch->semiContained(min, max))
            result.push_back(arch);
    return result;
}

// Random strokes, some of them axis-parallel, some collapsed to a point, and
// a few far outside the rest.
void drawStrokes(Graph& graph, std::mt19937& random, int count)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < count; ++i)
    {
        const Vec a(unit(random), unit(random));
        Vec b(a.x + 0.2 * (unit(random) - 0.5), a.y + 0.2 * (unit(random) - 0.5));
        if (i % 7 == 0)
            b.y = a.y;
        if (i % 11 == 0)
            b = a;
        if (i % 29 == 0)
            b = Vec(a.x + 40, a.y - 25);
        graph.addArch(graph.addNode(a, false, 0), graph.addNode(b, false, 0));
    }
}

TEST(CleanupGridsTest, ArchGridFindsWhatAScanFindsAfterMoves)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const double reach : {1e-3, 0.05})
    {
        Graph graph(Vec(1, 1), true, true);
        drawStrokes(graph, random, 300);
        ci::geometry::ArchGrid<Graph> grid(graph, reach);
        std::vector<Arch*> found;
        std::vector<std::pair<std::uint32_t, Arch*>> entries;
        for (int round = 0; round < 400; ++round)
        {
            // Moves below the reach (kept in place), about the reach, and far
            // away, past the first extents.
            Node* node = graph.getNodes()[random() % graph.getNodes().size()];
            const double scale = round % 3 == 0 ? 0.9 * reach : (round % 3 == 1 ? 1.5 * reach : 3.0);
            node->position = node->position + Vec(scale * (unit(random) - 0.5), scale * (unit(random) - 0.5));
            graph.relocateNodes(std::vector<Node*>{node});
            for (Arch* arch : node->getInArches())
                grid.refile(arch);
            for (Arch* arch : node->getOutArches())
                grid.refile(arch);

            const Vec corner(4 * unit(random) - 1.5, 4 * unit(random) - 1.5);
            const double size = round % 2 == 0 ? reach : 0.3 * unit(random);
            const Vec min(corner.x - size, corner.y - size);
            const Vec max(corner.x + size, corner.y + size);
            grid.find(min, max, found);
            ASSERT_EQ(found, scanArches(graph, min, max)) << "reach " << reach << ", round " << round;
            // Leaving arches out by id finds exactly the others.
            const auto odd = [](std::size_t id) { return id % 2 == 1; };
            std::vector<Arch*> even = scanArches(graph, min, max);
            even.erase(std::remove_if(even.begin(), even.end(),
                                      [&odd](const Arch* arch)
                                      { return odd(static_cast<std::size_t>(arch->getID())); }),
                       even.end());
            grid.find(min, max, found, odd);
            ASSERT_EQ(found, even) << "reach " << reach << ", round " << round;
            // The form for several threads gives the same answers.
            grid.findConcurrent(min, max, found, entries, [](std::size_t) { return false; });
            ASSERT_EQ(found, scanArches(graph, min, max)) << "reach " << reach << ", round " << round;
            grid.findConcurrent(min, max, found, entries, odd);
            ASSERT_EQ(found, even) << "reach " << reach << ", round " << round;
            // Every arch finds itself in its own box.
            const Arch* arch = graph.getArches()[random() % graph.getArches().size()];
            const Vec own(std::min(arch->v1.x, arch->v2.x), std::min(arch->v1.y, arch->v2.y));
            const Vec ownMax(std::max(arch->v1.x, arch->v2.x), std::max(arch->v1.y, arch->v2.y));
            grid.find(own, ownMax, found);
            EXPECT_EQ(found, scanArches(graph, own, ownMax));
        }
    }
}

// The grid keeps each arch's box in single precision: boxes that touch an
// arch only at an end point, at coordinates no float holds exactly and beyond
// the float range, find what the exact test finds, with no reach to hide the
// rounding.
TEST(CleanupGridsTest, ArchGridFindsArchesTouchedAtTheirEndsWithoutReach)
{
    const double big = 1e39; // beyond the float range
    const double third = 1.0 / 3.0;
    const std::vector<std::pair<Vec, Vec>> strokes{
        {Vec(0.1, 0.1), Vec(0.3, 0.1)},         {Vec(third, 0.7), Vec(third, 0.9)},
        {Vec(0.7, third), Vec(0.9, 0.2)},       {Vec(-0.1, -0.3), Vec(-0.1, -0.3)},
        {Vec(big, 0.5), Vec(big, 0.6)},         {Vec(-big, -big), Vec(-0.2, 0.4)},
        {Vec(3.4e38, 0.25), Vec(3.5e38, 0.25)}, {Vec(1e-300, 2e-300), Vec(0.6, 1e-300)}};
    for (const double reach : {0.0, 1e-12})
    {
        Graph graph(Vec(1, 1), true, true);
        for (const auto& [a, b] : strokes)
            graph.addArch(graph.addNode(a, false, 0), graph.addNode(b, false, 0));
        ci::geometry::ArchGrid<Graph> grid(graph, reach);
        std::vector<Arch*> found;
        for (const Arch* arch : graph.getArches())
            for (const Vec& end : {arch->v1, arch->v2})
            {
                // Boxes with a corner or a side on the end point, on each side of it.
                for (const Vec& step :
                     {Vec(0.05, 0.05), Vec(-0.05, -0.05), Vec(0.05, -0.05), Vec(-0.05, 0.05)})
                {
                    const Vec other = end + step;
                    const Vec min(std::min(end.x, other.x), std::min(end.y, other.y));
                    const Vec max(std::max(end.x, other.x), std::max(end.y, other.y));
                    grid.find(min, max, found);
                    EXPECT_EQ(found, scanArches(graph, min, max))
                        << "reach " << reach << ", arch " << arch->getID();
                }
            }
    }
}

TEST(CleanupGridsTest, NodeGridSeesAnotherNodeExactlyWhenAScanDoes)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Graph graph(Vec(1, 1), true, true);
    const double tol = 0.01;
    for (int i = 0; i < 400; ++i)
    {
        // Clusters around lattice points, nodes exactly one tolerance apart,
        // and coincident nodes.
        const Vec base(0.1 * (i % 10), 0.1 * ((i / 10) % 10));
        Vec p = base + Vec(2 * tol * (unit(random) - 0.5), 2 * tol * (unit(random) - 0.5));
        if (i % 13 == 0)
            p = base + Vec(tol, 0);
        if (i % 17 == 0)
            p = base;
        graph.addNode(p, false, 0);
    }
    const std::vector<Node*>& nodes = graph.getNodes();
    const ci::geometry::NodeGrid<Graph> grid(nodes, tol);
    const auto skipOdd = [](const Node* node) { return node->getID() % 2 == 1; };
    for (const Node* n : nodes)
    {
        const Vec min(n->position.x - tol, n->position.y - tol);
        const Vec max(n->position.x + tol, n->position.y + tol);
        bool expected = false;
        for (const Node* m : nodes)
            expected =
                expected || (m != n && !skipOdd(m) && min.x <= m->position.x && m->position.x <= max.x &&
                             min.y <= m->position.y && m->position.y <= max.y);
        EXPECT_EQ(grid.anyOther(min, max, n, skipOdd), expected) << "node " << n->getID();
    }
    EXPECT_FALSE(ci::geometry::NodeGrid<Graph>({}, tol).anyOther(Vec(0, 0), Vec(1, 1), nullptr, skipOdd));
}

} // namespace
