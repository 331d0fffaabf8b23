// Triangles of boundary-graph regions through the triangulator: the input record built from arches, the
// corners mapped back to graph nodes, hole carving and the freeing of records.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm/Triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <set>
#include <utility>
#include <vector>

namespace graph_triangulation_test
{

using Graph = ci::geometry::BoundaryGraph2D;
using Vec = Graph::vec2_t;
using ArchIt = Graph::arch_list_t::const_iterator;
using HoleList = std::list<std::pair<ArchIt, ArchIt>>;

// A 1 m square (counter-clockwise) with a 0.5 m square hole (clockwise) in its middle.
struct SquareWithHole
{
    Graph graph{Vec(2, 2), false};
    Graph::Cycle* outer = nullptr;
    Graph::Cycle* hole = nullptr;

    SquareWithHole()
    {
        // The hole is added first, so that the node ids do not follow the outer chain's order.
        hole = graph.addCycle({Vec(0.25, 0.25), Vec(0.25, 0.75), Vec(0.75, 0.75), Vec(0.75, 0.25)}, nullptr);
        outer = graph.addCycle({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr);
        graph.addSubcycles(outer, {hole});
    }

    HoleList holes() const { return {{hole->getArches().begin(), hole->getArches().end()}}; }
};

double signedArea(const std::vector<Vec>& p, const int* c)
{
    return 0.5 * ((p[c[1]].x - p[c[0]].x) * (p[c[2]].y - p[c[0]].y) - (p[c[1]].y - p[c[0]].y) * (p[c[2]].x - p[c[0]].x));
}

std::vector<Vec> nodePositions(const Graph& graph)
{
    std::vector<Vec> positions(graph.getNodes().size());
    for (const auto* node : graph.getNodes())
        positions[node->getID()] = node->position;
    return positions;
}

TEST(GraphTriangulationTest, InputRecordOfASquareWithAHole)
{
    SquareWithHole s;
    Triangle::triangulateio in{};
    ci::geometry::fillTriangleInput<Graph>(in, s.outer->getArches().begin(), s.outer->getArches().end(), s.holes());
    ASSERT_EQ(in.numberofpoints, 8);
    ASSERT_EQ(in.numberofsegments, 8);
    EXPECT_EQ(in.segmentmarkerlist, nullptr);
    // Points in the order first met along the outer chain, then the hole; markers are node id + 1.
    std::set<int> markers;
    for (int p = 0; p < 8; ++p)
    {
        const auto* node = s.graph.getNodes()[in.pointmarkerlist[p] - 1];
        EXPECT_EQ(in.pointlist[2 * p], node->position.x);
        EXPECT_EQ(in.pointlist[2 * p + 1], node->position.y);
        markers.insert(in.pointmarkerlist[p]);
    }
    EXPECT_EQ(markers.size(), 8u);
    const auto* firstArch = s.outer->getArches().front();
    EXPECT_EQ(in.pointmarkerlist[0], firstArch->getNode1()->getID() + 1);
    EXPECT_EQ(in.segmentlist[0], 0);
    EXPECT_EQ(in.segmentlist[1], 1);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(std::abs(in.pointlist[2 * p] - 0.5) == 0.5 && std::abs(in.pointlist[2 * p + 1] - 0.5) == 0.5);
    // One hole point, a tenth of the shortest arch (0.5 m) inside the middle of a hole arch.
    ASSERT_EQ(in.numberofholes, 1);
    const double x = in.holelist[0];
    const double y = in.holelist[1];
    EXPECT_TRUE(x > 0.25 && x < 0.75 && y > 0.25 && y < 0.75);
    const double fromMiddle = std::min({std::abs(x - 0.25), std::abs(x - 0.75), std::abs(y - 0.25), std::abs(y - 0.75)});
    EXPECT_NEAR(fromMiddle, 0.05, 1e-15);
    EXPECT_TRUE(std::abs(x - 0.5) < 1e-15 || std::abs(y - 0.5) < 1e-15);

    // The output record borrows the input's hole list: freed without it, the list is still the input's.
    Triangle::triangulateio out{};
    ASSERT_TRUE(Triangle::triangulate("zQp", &in, &out, nullptr));
    ASSERT_EQ(out.holelist, in.holelist);
    ci::geometry::deleteTriangleIO(out, false);
    EXPECT_EQ(out.holelist, nullptr);
    EXPECT_EQ(out.trianglelist, nullptr);
    EXPECT_EQ(in.holelist[0], x);
    ci::geometry::deleteTriangleIO(in, true);
    EXPECT_EQ(in.holelist, nullptr);
    EXPECT_EQ(in.pointlist, nullptr);
}

TEST(GraphTriangulationTest, CornersAreGraphNodesCounterClockwiseOrReversed)
{
    SquareWithHole s;
    const std::vector<Vec> nodes = nodePositions(s.graph);
    for (const bool reverse : {false, true})
    {
        std::vector<Vec> positions{Vec(9, 9)};
        std::vector<int> indices{42};
        ASSERT_TRUE(ci::geometry::triangulate<Graph>(s.outer->getArches().begin(), s.outer->getArches().end(),
                                                     s.holes(), positions, indices, reverse, true, false, ""));
        EXPECT_TRUE(positions.empty());
        ASSERT_EQ(indices.front(), 42) << "the index list is appended to";
        ASSERT_EQ((indices.size() - 1) % 3, 0u);
        // A ring of 8 nodes and no added point: 8 triangles covering 0.75 m², none inside the hole.
        EXPECT_EQ(indices.size() - 1, 24u);
        double area = 0.0;
        for (std::size_t t = 1; t < indices.size(); t += 3)
        {
            const double a = signedArea(nodes, &indices[t]);
            EXPECT_EQ(a < 0.0, reverse) << "triangle " << t / 3;
            area += std::abs(a);
            const double cx = (nodes[indices[t]].x + nodes[indices[t + 1]].x + nodes[indices[t + 2]].x) / 3.0;
            const double cy = (nodes[indices[t]].y + nodes[indices[t + 1]].y + nodes[indices[t + 2]].y) / 3.0;
            EXPECT_FALSE(cx > 0.25 && cx < 0.75 && cy > 0.25 && cy < 0.75) << "triangle " << t / 3 << " in the hole";
        }
        EXPECT_NEAR(area, 0.75, 1e-12);
    }
}

TEST(GraphTriangulationTest, QualityMeshWithoutMarkersListsItsPoints)
{
    SquareWithHole s;
    std::vector<Vec> positions;
    std::vector<int> indices;
    ASSERT_TRUE(ci::geometry::triangulate<Graph>(s.outer->getArches().begin(), s.outer->getArches().end(), s.holes(),
                                                 positions, indices, false, false, true, "a0.01"));
    ASSERT_GT(positions.size(), 8u);
    double area = 0.0;
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        ASSERT_LT(*std::max_element(&indices[t], &indices[t] + 3), static_cast<int>(positions.size()));
        const double a = signedArea(positions, &indices[t]);
        EXPECT_GT(a, 0.0);
        EXPECT_LE(a, 0.01 + 1e-15);
        area += a;
    }
    EXPECT_NEAR(area, 0.75, 1e-12);

    // Points the triangulator adds are no graph nodes: with markers such a mesh cannot be given.
    std::vector<int> untouched{1, 2, 3};
    EXPECT_FALSE(ci::geometry::triangulate<Graph>(s.outer->getArches().begin(), s.outer->getArches().end(),
                                                  s.holes(), positions, untouched, false, true, true, "a0.01"));
    EXPECT_EQ(untouched, (std::vector<int>{1, 2, 3}));
}

TEST(GraphTriangulationTest, RefusedSwitchesLeaveTheIndexListAlone)
{
    SquareWithHole s;
    std::vector<Vec> positions;
    std::vector<int> indices{7};
    EXPECT_FALSE(ci::geometry::triangulate<Graph>(s.outer->getArches().begin(), s.outer->getArches().end(),
                                                  s.holes(), positions, indices, false, true, false, "V"));
    EXPECT_EQ(indices, std::vector<int>{7});
}

// The hole point lies inside the hole whichever way its chain runs; a chain folded onto a line has no
// inside, and the record reports that the hole is not carved.
TEST(GraphTriangulationTest, HolePointInsideAHoleOfEitherDirection)
{
    struct Case
    {
        const char* name;
        std::list<Vec> hole;
        bool carved;
    };
    const Case cases[] = {
        {"clockwise", {Vec(0.25, 0.25), Vec(0.25, 0.75), Vec(0.75, 0.75), Vec(0.75, 0.25)}, true},
        {"counter-clockwise", {Vec(0.25, 0.25), Vec(0.75, 0.25), Vec(0.75, 0.75), Vec(0.25, 0.75)}, true},
        {"counter-clockwise sliver", {Vec(0.2, 0.5), Vec(0.5, 0.4999), Vec(0.8, 0.5), Vec(0.5, 0.5001)}, true},
        {"folded onto a line", {Vec(0.2, 0.2), Vec(0.5, 0.5), Vec(0.8, 0.8)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Graph graph{Vec(2, 2), false};
        Graph::Cycle* hole = graph.addCycle(c.hole, nullptr);
        Graph::Cycle* outer = graph.addCycle({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr);
        graph.addSubcycles(outer, {hole});
        const HoleList holes{{hole->getArches().begin(), hole->getArches().end()}};
        Triangle::triangulateio in{};
        EXPECT_EQ(ci::geometry::fillTriangleInput<Graph>(in, outer->getArches().begin(), outer->getArches().end(),
                                                         holes),
                  c.carved);
        ASSERT_EQ(in.numberofholes, c.carved ? 1 : 0);
        if (c.carved)
        {
            // Even-odd crossing count over the hole's corners.
            const std::vector<Vec> corners(c.hole.begin(), c.hole.end());
            const Vec p(in.holelist[0], in.holelist[1]);
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
                if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
                    p.x < (corners[j].x - corners[i].x) * (p.y - corners[i].y) / (corners[j].y - corners[i].y) +
                              corners[i].x)
                    inside = !inside;
            EXPECT_TRUE(inside) << p.x << ", " << p.y;
        }
        ci::geometry::deleteTriangleIO(in, true);
    }
}

} // namespace graph_triangulation_test
