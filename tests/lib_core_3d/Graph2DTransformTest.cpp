// Moving a cyclic graph by a placement matrix: hand-computed positions of a
// rotation by 90 degrees and a shift.

#include "Graph2DTransformInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>

namespace
{

using Vec = ci::math::vec2<double>;
using Matrix = ci::math::matrix4x4<double>;

// The corners start at (x0, y0) in either direction; the clockwise order is the one used for the
// hole.
std::list<Vec> square(double x0, double y0, double size, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x0 + size, y0), Vec(x0 + size, y0 + size), Vec(x0, y0 + size)};
    return {Vec(x0, y0), Vec(x0, y0 + size), Vec(x0 + size, y0 + size), Vec(x0 + size, y0)};
}

// A quarter turn about z, then a shift by (2, 1): (x, y) -> (2 - y, 1 + x).
Matrix quarterTurnAndShift()
{
    Matrix m;
    m.rotate_z(std::acos(0.0));
    // The shift is written into the matrix after the turn, so it is not itself rotated: (1, 0)
    // turns to (0, 1) and lands on (2, 2).
    m[12] = 2.0;
    m[13] = 1.0;
    return m;
}

// The same move in closed form, without the matrix, so that an error in the matrix code cannot
// cancel out in the comparison.
Vec expected(const Vec& p)
{
    return Vec(2.0 - p.y, 1.0 + p.x);
}

template <class Graph> void checkMovedHoledSquare()
{
    Graph graph(Vec(4, 4), true);
    auto* outer = graph.addCycle(square(0, 0, 1), nullptr);
    auto* hole = graph.addCycle(square(0.25, 0.25, 0.5, false), nullptr);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(hole, nullptr);
    graph.addSubcycles(outer, {hole});
    outer->setContainedPoints({Vec(0.1, 0.1), Vec(0.9, 0.5)});
    hole->setContainedPoints({Vec(0.5, 0.5)});

    // Copied before the move, which changes the graph in place; the copy supplies the old
    // positions.
    const Graph source(graph);
    ci::geometry::transform(graph, quarterTurnAndShift());

    ASSERT_EQ(graph.getNodes().size(), source.getNodes().size());
    for (std::size_t i = 0; i < graph.getNodes().size(); ++i)
    {
        // Nodes are paired by index, so the move must also keep their order.
        const Vec want = expected(source.getNodes()[i]->position);
        EXPECT_NEAR(graph.getNodes()[i]->position.x, want.x, 1e-12);
        EXPECT_NEAR(graph.getNodes()[i]->position.y, want.y, 1e-12);
    }
    ASSERT_EQ(graph.getCycles().size(), 2u);
    const auto* movedOuter = graph.getCycles()[outer->getID()];
    const auto* movedHole = graph.getCycles()[hole->getID()];
    EXPECT_EQ(movedOuter->getSubcycles().size(), 1u);
    EXPECT_EQ(movedHole->getParent(), movedOuter);
    // (0.9, 0.5) moves to (1.5, 1.9), between the hole's edge at y = 1.75 and the outer edge at y
    // = 2.
    for (const Vec& p : movedOuter->getContainedPoints())
        EXPECT_TRUE(movedOuter->containsCheckSubcycles(p, 0.0)) << p.x << ", " << p.y;
    EXPECT_NEAR(movedOuter->getContainedPoints().front().x, 1.9, 1e-12);
    EXPECT_NEAR(movedOuter->getContainedPoints().front().y, 1.1, 1e-12);
    EXPECT_TRUE(movedHole->contains(movedHole->getContainedPoints().front(), 0.0));

    // The indexes follow: a box around the moved square finds its arches.
    typename Graph::arch_list_t found;
    // The outer square now spans 1 to 2 on both axes, so the box encloses four outer and four hole
    // arches. At their old places only the two outer arches meeting at (1, 1) would reach into it.
    graph.findArches(Vec(0.9, 0.9), Vec(2.1, 2.1), found, false);
    EXPECT_EQ(found.size(), 8u);

    // A node shared with the moved graph would have x = 2 here.
    EXPECT_EQ(source.getNodes()[0]->position.x, 0.0) << "the copy's source is unchanged";
    EXPECT_EQ(source.getCycles()[outer->getID()]->getContainedPoints().front().x, 0.1);
}

TEST(Graph2DTransformTest, AreasGraphKeepsCyclesHolesAndContainedPoints)
{
    checkMovedHoledSquare<ci::geometry::AreasGraph2D>();
}

TEST(Graph2DTransformTest, BoundaryGraphKeepsCyclesHolesAndContainedPoints)
{
    checkMovedHoledSquare<ci::geometry::BoundaryGraph2D>();
}

} // namespace
