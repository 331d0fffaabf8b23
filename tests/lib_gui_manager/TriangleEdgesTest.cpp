// The edge list of a triangle list: each edge once whatever the triangles' orientation, lower index
// first; degenerate and out-of-range edges left out.

#include "TriangleEdges.h"

#include <gtest/gtest.h>

#include <vector>

namespace triangle_edges_test
{
namespace
{

using Indices = std::vector<unsigned int>;

TEST(TriangleEdgesTest, EachEdgeOnceLowerIndexFirst)
{
    const struct
    {
        const char* what;
        Indices corners;
        std::size_t vertices;
        Indices edges;
    } cases[] = {
        {"no triangles", {}, 4, {}},
        {"one triangle", {2, 0, 1}, 3, {0, 1, 0, 2, 1, 2}},
        {"two sharing an edge, opposite orientation", {0, 1, 2, 2, 1, 3}, 4, {0, 1, 0, 2, 1, 2, 1, 3, 2, 3}},
        {"two sharing an edge, same orientation", {0, 1, 2, 1, 2, 3}, 4, {0, 1, 0, 2, 1, 2, 1, 3, 2, 3}},
        {"the same triangle twice", {0, 1, 2, 0, 1, 2}, 3, {0, 1, 0, 2, 1, 2}},
        {"a degenerate triangle", {0, 0, 1}, 2, {0, 1}},
        {"an end out of range", {0, 1, 5}, 3, {0, 1}},
        {"an incomplete last triangle", {0, 1, 2, 0, 1}, 3, {0, 1, 0, 2, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ci::heat_conduction_2d::uniqueTriangleEdges(c.corners, c.vertices), c.edges);
    }
}

// A fan of n triangles around a centre (vertex 0) closing on itself: n spokes and n rim edges.
TEST(TriangleEdgesTest, ClosedFanHasTwiceAsManyEdgesAsTriangles)
{
    const unsigned int n = 7;
    Indices corners;
    for (unsigned int k = 0; k < n; ++k)
        corners.insert(corners.end(), {0, 1 + k, 1 + (k + 1) % n});
    const Indices edges = ci::heat_conduction_2d::uniqueTriangleEdges(corners, n + 1);
    EXPECT_EQ(edges.size(), 2u * 2u * n);
}

} // namespace
} // namespace triangle_edges_test
