// The first-generation quadtree: its shape, where elements are stored, the
// queries against a brute-force scan, and refused sizes.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Vertex = ConstructionLinesD::Vertex;
using Line = ConstructionLinesD::Line;

Vertex vertexAt(double x, double y)
{
    Vertex v;
    v.position = Point(x, y);
    v.referencePosition = v.position;
    return v;
}

Line lineBetween(Point a, Point b)
{
    Line line;
    line.init(a, b);
    return line;
}

// The node that holds index, searched over the whole tree.
template <class Tree> const Tree* holder(const Tree& node, int index)
{
    // Looks at the node's own entries first and then goes through the children depth first,
    // without using any geometry. It therefore also finds an entry that lies in a node its element
    // has since moved out of, which the relocation test depends on. A null result means that no
    // node holds the index.
    if (std::find(node.elements.begin(), node.elements.end(), index) != node.elements.end())
        return &node;
    for (const Tree* child : node.children)
        if (const Tree* found = holder(*child, index))
            return found;
    return nullptr;
}

// Counts the parent links up to the root, which has depth 0. It relies on correct parent pointers,
// and node must not be null.
template <class Tree> int depthOf(const Tree* node)
{
    int depth = 0;
    for (; node->parent; node = node->parent)
        ++depth;
    return depth;
}

TEST(QuadtreeTest, ShapeFollowsTheMinimumCellSize)
{
    struct Case
    {
        double side;
        double cellSize;
        // The size of the pool, which does not count the root: a tree that is a single leaf has 0.
        std::size_t nodes;
        double leafSide;
    };
    // A node is split while its side is at least twice the cell size. With cell 10 the sides go
    // 100, 50, 25, 12.5 and stop, as 12.5 is below 20. With cell 12.6 they stop at 25, which is
    // below 25.2, leaving 4 + 16 nodes.
    const Case cases[] = {
        {100, 10, 84, 12.5},                                           // 4 + 16 + 64
        {100, 12.5, 84, 12.5}, {100, 12.6, 20, 25}, {100, 60, 0, 100}, // under twice the cell size: one leaf
        {19.9, 10, 0, 19.9},
    };
    for (const Case& c : cases)
    {
        VertexTree tree(Point(0, 0), Point(c.side, c.side), c.cellSize, 1e-9);
        EXPECT_EQ(tree.poolSize(), c.nodes) << c.cellSize;
        const VertexTree* leaf = &tree;
        // Following the first child is enough here, since the branches all have the same depth.
        while (!leaf->isLeaf())
            leaf = leaf->children[0];
        EXPECT_DOUBLE_EQ(leaf->max.x - leaf->min.x, c.leafSide) << c.cellSize;
    }
    // A box narrow on one axis is not subdivided at all.
    EXPECT_EQ(VertexTree(Point(0, 0), Point(100, 15), 10, 1e-9).poolSize(), 0u);
}

// Counts the nodes that can be reached through the children, without the node itself, so that the
// result for a root compares directly with poolSize. A leaf gives 0.
template <class Tree> std::size_t nodesBelow(const Tree& node)
{
    std::size_t count = 0;
    for (const Tree* child : node.children)
        count += 1 + nodesBelow(*child);
    return count;
}

// Cell sizes a hair off the halved sides, over boxes that do not start at
// zero: the midpoints of the children round, and every branch must still
// stop at the depth the pool was sized for (a damaged file once made one
// branch go a level deeper and write past the pool).
TEST(QuadtreeTest, EveryBranchStopsAtTheSizedDepth)
{
    std::mt19937 random(126127u);
    std::uniform_real_distribution<double> corner(-10, 10);
    std::uniform_real_distribution<double> side(1e-3, 50);
    std::uniform_int_distribution<int> halvings(1, 6);
    std::uniform_int_distribution<int> ulps(-2, 2);
    for (int i = 0; i < 1000; ++i)
    {
        const Point lo(corner(random), corner(random));
        const double s = side(random);
        // Every second box is slightly shorter in y, so that the two axes do not meet the size
        // limit in the same way.
        const Point hi(lo.x + s, lo.y + s * (i % 2 ? 1.0 : 0.999999));
        // Dividing by a power of two puts the cell size right at a halved side, where rounding
        // decides about one more level. The side is taken from the rounded corners, not from s.
        double cell = (hi.x - lo.x) / std::ldexp(1.0, halvings(random));
        // Moves the cell size by up to two neighbouring doubles, up for a positive count and down
        // for a negative one; the counter runs towards zero.
        for (int u = ulps(random); u != 0; u += u > 0 ? -1 : 1)
            cell = std::nextafter(cell, u > 0 ? 1e300 : 0.0);
        const VertexTree tree(lo, hi, cell, 1e-9);
        ASSERT_EQ(nodesBelow(tree), tree.poolSize()) << i;
        // A copy has nodes of its own, so its shape is checked against its pool as well.
        const VertexTree copy(tree);
        ASSERT_EQ(nodesBelow(copy), copy.poolSize()) << i;
    }
}

TEST(QuadtreeTest, ChildrenSplitAtTheCentreInOrder)
{
    // Side 4 and cell 1 give two levels, 2 and 1, so the first child has children too, which the
    // last check needs.
    VertexTree tree(Point(0, 0), Point(4, 4), 1, 1e-9);
    ASSERT_EQ(tree.children.size(), 4u);
    // The order is lower left, upper left, lower right, upper right: y changes first, then x.
    const Point expectedMin[4] = {Point(0, 0), Point(0, 2), Point(2, 0), Point(2, 2)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(tree.children[i]->min.x, expectedMin[i].x);
        EXPECT_EQ(tree.children[i]->min.y, expectedMin[i].y);
        EXPECT_EQ(tree.children[i]->parent, &tree);
    }
    // Depth first: the first child's children follow it in the pool.
    EXPECT_EQ(tree.children[0]->children[0], tree.children[0] + 1);
}

TEST(QuadtreeTest, RefusedSizesGiveOneEmptyLeafAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        // Only the upper corner varies; the lower one is (0, 0) in each case.
        Point max;
        double cellSize;
        double epsilon;
    };
    const Case cases[] = {
        {"zero cell", Point(10, 10), 0, 1e-9},     {"negative cell", Point(10, 10), -1, 1e-9},
        {"NaN cell", Point(10, 10), nan, 1e-9},    {"infinite cell", Point(10, 10), inf, 1e-9},
        {"zero epsilon", Point(10, 10), 1, 0},     {"NaN epsilon", Point(10, 10), 1, nan},
        {"infinite box", Point(inf, 10), 1, 1e-9}, {"NaN box", Point(nan, nan), 1, 1e-9},
        {"inverted box", Point(-10, 10), 1, 1e-9},
    };
    for (const Case& c : cases)
    {
        // The constructor has no status to return, so a refused size shows only as a root without
        // children and without a pool.
        VertexTree tree(Point(0, 0), c.max, c.cellSize, c.epsilon);
        EXPECT_EQ(tree.poolSize(), 0u) << c.what;
        EXPECT_TRUE(tree.isLeaf()) << c.what;
        EXPECT_TRUE(tree.elements.empty()) << c.what;
    }
    VertexTree nanTree(Point(0, 0), Point(nan, nan), 1, 1e-9);
    // Comparisons with NaN are false, so no vertex counts as inside such a box and filling the
    // tree reports 175.
    EXPECT_EQ(nanTree.init({vertexAt(1, 1)}), 175);
}

TEST(QuadtreeTest, DepthIsCappedForTinyCells)
{
    VertexTree tree(Point(0, 0), Point(1e6, 1e6), 1e-6, 1e-9);
    // The sum 4 + 16 + ... + 65536 over eight levels. Without the cap, halving from 1e6 down to
    // 1e-6 would take 39 levels.
    EXPECT_EQ(tree.poolSize(), 87380u);
    const std::vector<Vertex> vertices = {vertexAt(1e-7, 1e-7), vertexAt(999999.9, 3)};
    ASSERT_EQ(tree.init(vertices), 1);
    const VertexTree* node = holder(tree, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(depthOf(node), VertexTree::maxDepth);
    std::vector<int> found;
    // The query box is far smaller than a leaf, whose side is 1e6 / 256 = 3906.25, so the result
    // depends on testing the vertex itself and not only the node.
    tree.findElements(Point(0, 0), Point(1e-6, 1e-6), found, vertices);
    EXPECT_EQ(found, std::vector<int>{0});
}

TEST(QuadtreeTest, VerticesAreStoredHalfOpen)
{
    VertexTree tree(Point(0, 0), Point(100, 100), 10, 1e-9);
    // On the centre lines: right and up.
    const std::vector<Vertex> vertices = {vertexAt(50, 10), vertexAt(10, 50), vertexAt(0, 0)};
    ASSERT_EQ(tree.init(vertices), 1);
    // The root splits at 50, and a vertex exactly on that line belongs to the half that starts
    // there.
    EXPECT_EQ(holder(tree, 0)->min.x, 50);
    EXPECT_EQ(holder(tree, 1)->min.y, 50);
    EXPECT_TRUE(holder(tree, 2)->isLeaf());
    EXPECT_EQ(holder(tree, 2)->min.x, 0);

    // The upper edge is outside; the ones before it stay inserted.
    const std::vector<Vertex> withUpperEdge = {vertexAt(5, 5), vertexAt(100, 5), vertexAt(6, 6)};
    // The vertex at x = 100 makes init fail and stop. Index 2 was stored by the first init, so its
    // absence below also shows that init empties the tree before it fills it.
    EXPECT_EQ(tree.init(withUpperEdge), 175);
    EXPECT_NE(holder(tree, 0), nullptr);
    EXPECT_EQ(holder(tree, 1), nullptr);
    EXPECT_EQ(holder(tree, 2), nullptr);
}

TEST(QuadtreeTest, LinesStayWhereTheyFitWhole)
{
    LineTree tree(Point(0, 0), Point(100, 100), 10, 1e-9);
    // The first line crosses the centre, the second fits into a smallest cell, the third joins two
    // corners of the box, and the fourth leaves the box at y = 101. The bad line comes last so
    // that the others are already stored when init fails.
    const std::vector<Line> lines = {
        lineBetween(Point(40, 40), Point(60, 60)), lineBetween(Point(1, 1), Point(2, 2)),
        lineBetween(Point(0, 0), Point(100, 100)), lineBetween(Point(0, 0), Point(100, 101))};
    EXPECT_EQ(tree.init(lines), 175);
    EXPECT_EQ(holder(tree, 0), &tree);
    // Three halvings, 50, 25 and 12.5, are as deep as this tree goes.
    EXPECT_EQ(depthOf(holder(tree, 1)), 3);
    EXPECT_EQ(holder(tree, 2), &tree) << "the closed box holds a diagonal";
}

TEST(QuadtreeTest, FindElementsIsHalfOpen)
{
    VertexTree tree(Point(0, 0), Point(100, 100), 10, 1e-9);
    const double t = 0.5;
    const Point p(30, 30);
    // The query box runs from 29.5 to 30.5 on both axes: the first vertex lies on its lower corner
    // and counts, the second on its upper x edge and does not. These values are exact in binary,
    // so rounding plays no part.
    const std::vector<Vertex> vertices = {vertexAt(p.x - t, p.y - t), vertexAt(p.x + t, p.y),
                                          vertexAt(p.x, p.y)};
    ASSERT_EQ(tree.init(vertices), 1);
    std::vector<int> found;
    tree.findElements(Point(p.x - t, p.y - t), Point(p.x + t, p.y + t), found, vertices);
    // The order of the results follows the tree, not the indices, so they are sorted before
    // comparing.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{0, 2}));
}

TEST(QuadtreeTest, RelocateAndRemoveFollowTheGeometry)
{
    LineTree tree(Point(0, 0), Point(100, 100), 10, 1e-9);
    std::vector<Line> lines = {lineBetween(Point(1, 1), Point(2, 2)),
                               lineBetween(Point(60, 60), Point(61, 61))};
    ASSERT_EQ(tree.init(lines), 1);
    const LineTree* before = holder(tree, 0);
    EXPECT_EQ(tree.relocateElement(0, lines), 1);
    EXPECT_EQ(holder(tree, 0), before) << "an unmoved line stays";

    // Moved across the centre. From the root the search follows the new
    // geometry, misses the stored entry and leaves it; from the node that
    // holds it, the entry climbs to the root.
    LineTree* leaf0 = tree.smallestContaining(lines[0], nullptr);
    // The node has to be looked up before the line changes, because smallestContaining goes by the
    // geometry it is given.
    ASSERT_EQ(leaf0, before);
    // The line now crosses x = 50, so no child holds it whole and the root is its proper place.
    lines[0].init(Point(1, 1), Point(70, 2));
    // A result of 1 does not prove that the entry moved: here it stays in its old leaf, as the
    // next check shows.
    EXPECT_EQ(tree.relocateElement(0, lines), 1);
    EXPECT_EQ(holder(tree, 0), before);
    EXPECT_EQ(leaf0->relocateElement(0, lines), 1);
    EXPECT_EQ(holder(tree, 0), &tree);
    // Back into one quarter: it goes down again.
    lines[0].init(Point(1, 1), Point(2, 2));
    // Starting at the root works this time, because the root itself holds the entry.
    EXPECT_EQ(tree.relocateElement(0, lines), 1);
    EXPECT_EQ(holder(tree, 0), before);

    // Out of the root altogether.
    LineTree* leaf = tree.smallestContaining(lines[1], nullptr);
    lines[1].init(Point(60, 60), Point(160, 61));
    // No node contains the line any more, so the call reports 4096 and the entry is taken out, not
    // left in the old leaf.
    EXPECT_EQ(leaf->relocateElement(1, lines), 4096);
    EXPECT_EQ(holder(tree, 1), nullptr);

    EXPECT_EQ(tree.removeElement(0, lines), 1);
    EXPECT_EQ(holder(tree, 0), nullptr);
    EXPECT_EQ(tree.removeElement(0, lines), 4096);
    EXPECT_EQ(tree.removeElement(7, lines), 4096) << "an index past the lines";
}

TEST(QuadtreeTest, FindElementOnLeafReportsTheLeaf)
{
    const double eps = 1.0 / 1024; // exact, so that both bounds are exact
    VertexTree tree(Point(0, 0), Point(100, 100), 10, eps);
    std::vector<Vertex> vertices;
    ASSERT_EQ(tree.init(vertices), 1);
    // A marker value that shows whether a search without a hit leaves the index alone.
    int index = -7;
    VertexTree* node = nullptr;
    EXPECT_EQ(tree.findElementOnLeaf(30, 30, index, vertices, &node), 4096);
    EXPECT_EQ(index, -7);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isLeaf());
    // The leaf around 30 spans 25 to 37.5.
    EXPECT_LE(node->min.x, 30);
    EXPECT_GE(node->max.x, 30);

    vertices = {vertexAt(30, 30)};
    ASSERT_EQ(tree.init(vertices), 1);
    // Both offsets of 0.0005 are below the epsilon of 1/1024, about 0.00098.
    EXPECT_EQ(tree.findElementOnLeaf(30.0005, 29.9995, index, vertices, &node), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(node, holder(tree, 0));
    // Half-open: the vertex lies in [x - epsilon, x + epsilon).
    EXPECT_EQ(tree.findElementOnLeaf(30 + eps, 30, index, vertices, nullptr), 1);
    // The successful calls set the index to 0, so the marker is put back before the next miss.
    index = -7;
    // The window is now [30 - 2 eps, 30), and its open upper end leaves out the vertex at 30.
    EXPECT_EQ(tree.findElementOnLeaf(30 - eps, 30, index, vertices, nullptr), 4096);
    EXPECT_EQ(index, -7);

    // Outside every child's widened box: the out node is left alone.
    VertexTree* untouched = nullptr;
    EXPECT_EQ(tree.findElementOnLeaf(200, 30, index, vertices, &untouched), 4096);
    EXPECT_EQ(untouched, nullptr);
    // A single-leaf tree always names its root.
    VertexTree single(Point(0, 0), Point(1, 1), 10, eps);
    EXPECT_EQ(single.findElementOnLeaf(200, 30, index, vertices, &untouched), 4096);
    EXPECT_EQ(untouched, &single);
}

TEST(QuadtreeTest, RandomQueriesAgreeWithABruteForceScan)
{
    std::mt19937 random(126);
    // The upper limit is exclusive, so no vertex falls on the open upper edge of the tree, and
    // init can be expected to succeed.
    std::uniform_real_distribution<double> coordinate(0, 64);
    VertexTree vertexTree(Point(0, 0), Point(64, 64), 1, 1e-9);
    LineTree lineTree(Point(0, 0), Point(64, 64), 1, 1e-9);
    std::vector<Vertex> vertices;
    std::vector<Line> lines;
    for (int i = 0; i < 400; ++i)
    {
        vertices.push_back(vertexAt(coordinate(random), coordinate(random)));
        const Point a(coordinate(random), coordinate(random));
        // Adds an offset from -4 up to 4 to the first end, which keeps the lines short so that
        // many fit into deep nodes. The clamp may put an end at exactly 64, which is allowed
        // because lines are tested against the closed box.
        const Point b(std::clamp(a.x + coordinate(random) / 8 - 4, 0.0, 64.0),
                      std::clamp(a.y + coordinate(random) / 8 - 4, 0.0, 64.0));
        lines.push_back(lineBetween(a, b));
    }
    ASSERT_EQ(vertexTree.init(vertices), 1);
    ASSERT_EQ(lineTree.init(lines), 1);
    for (int q = 0; q < 200; ++q)
    {
        const Point lo(coordinate(random), coordinate(random));
        // The box is up to 16 wide and high, so it may reach beyond the tree's own box.
        const Point hi(lo.x + coordinate(random) / 4, lo.y + coordinate(random) / 4);
        std::vector<int> found;
        vertexTree.findElements(lo, hi, found, vertices);
        std::vector<int> expected;
        for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
        {
            const Point& p = vertices[static_cast<std::size_t>(i)].position;
            if (lo.x <= p.x && p.x < hi.x && lo.y <= p.y && p.y < hi.y)
                expected.push_back(i);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);

        found.clear();
        // The expected list uses the line's own semiContained test, so this compares which nodes
        // the tree visits, not the geometric test itself.
        lineTree.findSemiContainedElements(lo, hi, found, lines);
        expected.clear();
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<std::size_t>(i)].semiContained(lo, hi))
                expected.push_back(i);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

TEST(QuadtreeTest, CopiesAndMovesKeepTheirOwnNodes)
{
    VertexTree tree(Point(0, 0), Point(100, 100), 10, 1e-9);
    const std::vector<Vertex> vertices = {vertexAt(1, 1), vertexAt(99, 99)};
    ASSERT_EQ(tree.init(vertices), 1);
    VertexTree copy(tree);
    // Empties the original so that a copy still sharing its nodes or entries would lose them here.
    tree.clear();
    ASSERT_NE(holder(copy, 1), nullptr);
    // The last leaf along x starts at 100 - 12.5.
    EXPECT_EQ(holder(copy, 1)->min.x, 87.5);
    VertexTree moved(std::move(copy));
    // The root is the object itself and gets a new address by the move, so the parent pointers of
    // its children have to be set again. Relocation climbs along them.
    EXPECT_EQ(moved.children[0]->parent, &moved);
    std::vector<int> found;
    moved.findElements(Point(0, 0), Point(100, 100), found, vertices);
    EXPECT_EQ(found.size(), 2u);
}

} // namespace
