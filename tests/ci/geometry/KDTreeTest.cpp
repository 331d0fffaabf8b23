/*
 * Checks the spatial tree through its own calls: where the root is placed, how it grows and is
 * fitted, how full leaves split, and what removal, relocation and searches return. Small trees
 * have boxes that can be worked out by hand, and a long random run is compared with a plain scan
 * of the points. checkTreeInvariants() walks a whole tree and returns an empty string when it is
 * consistent, so tests call it after edits. The tree refers to elements by address; growing
 * collections are therefore kept in a deque, whose push_back leaves existing elements in place.
 */
#include "KDTreeTestElements.h"
#include "geometry/KDTreeImpl.h"
#include "geometry/graph2D/Segment2D.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{

using KdVec2 = ci::math::vec2<double>;
using KdVec3 = ci::math::vec3<double>;

using KDTreeTestPoint = kdtree_test::Point;
using KDTreeTestSegment = kdtree_test::Segment;

struct KDTreeTestPoint3
{
    KdVec3 p;
};

// Borders are inclusive, so a point on the face between two cells is contained in both; which one
// stores it is the tree's decision.
bool kdtreeContained(const KDTreeTestPoint3& e, const KdVec3& min, const KdVec3& max)
{
    return min.x <= e.p.x && e.p.x <= max.x && min.y <= e.p.y && e.p.y <= max.y && min.z <= e.p.z &&
           e.p.z <= max.z;
}

// Returns a reference into the element, valid only as long as the element itself.
const KdVec3& kdtreePoint(const KDTreeTestPoint3& e)
{
    return e.p;
}

using PointTree = ci::geometry::KDTree<KDTreeTestPoint, KdVec2, 2>;
using SegmentTree = ci::geometry::KDTree<KDTreeTestSegment, KdVec2, 2>;
using PointTree3 = ci::geometry::KDTree<KDTreeTestPoint3, KdVec3, 3>;

// Checks every structural invariant of a tree; returns the first violation.
template <class Tree> std::string checkTreeInvariants(const Tree& tree)
{
    using Cell = typename Tree::Node;
    const Cell* root = tree.getRoot();
    // A tree without a root is valid as long as its element map is empty too, which is the state
    // after pruning away the last element.
    if (root == nullptr)
        return tree.getElementNodes().empty() ? "" : "elements without a root";
    if (root->parent != nullptr)
        return "root has a parent";
    std::size_t stored = 0;
    // An explicit stack keeps deep trees off the call stack. Coincident points alone can make a
    // chain of hundreds of cells.
    std::vector<const Cell*> pending{root};
    while (!pending.empty())
    {
        const Cell* cell = pending.back();
        pending.pop_back();
        // Adds the cell's own elements to the counts its children claim. Each child is checked in
        // its own turn, so comparing one level at a time proves the whole subtree. For example, 5
        // own elements and a child with 6 require a count of 11.
        int count = static_cast<int>(cell->elements.size());
        for (const auto& child : cell->children)
        {
            if (child->parent != cell)
                return "child with a wrong parent";
            count += child->elementCount;
            pending.push_back(child.get());
        }
        // A cell has either no children or the full set. The box comparison below relies on this
        // when it indexes children by box number.
        if (!cell->children.empty() && static_cast<int>(cell->children.size()) != tree.getChildCount())
            return "cell with a partial set of children";
        if (!cell->children.empty())
        {
            std::vector<std::pair<typename Tree::vector_type, typename Tree::vector_type>> boxes;
            // Recomputes the tiling from the parent's box and split point, so a child whose box no
            // longer fits its parent, for instance after the root has grown, is caught.
            Cell::computeChildrenExtents(cell->min, cell->max, cell->split, boxes);
            for (std::size_t i = 0; i < boxes.size(); ++i)
            {
                if (!(cell->children[i]->min == boxes[i].first) ||
                    !(cell->children[i]->max == boxes[i].second))
                    return "child box differs from the tiling of its parent";
            }
        }
        if (count != cell->elementCount)
            return "element count differs from the subtree's content";
        for (auto* e : cell->elements)
        {
            ++stored;
            // The map names one cell per element, so an element stored in two cells fails here for
            // at least one of them.
            auto found = tree.getElementNodes().find(e);
            if (found == tree.getElementNodes().end() || found->second != cell)
                return "element map does not name the storing cell";
            if (!kdtreeContained(*e, cell->min, cell->max))
                return "element outside its cell";
        }
    }
    // Each stored element was found in the map above. A differing total therefore means the map
    // still names an element that the walk never met.
    if (stored != tree.getElementNodes().size())
        return "element map holds elements no cell stores";
    return "";
}

// Exact comparison is fine here: the expected coordinates are multiples of a quarter, which
// doubles represent without rounding.
bool sameBox(const KdVec2& min, const KdVec2& max, double x0, double y0, double x1, double y1)
{
    return min.x == x0 && min.y == y0 && max.x == x1 && max.y == y1;
}

TEST(KDTreeTest, FirstElementPlacesTheRootOnTheStartGrid)
{
    struct Case
    {
        double startSize;
        KdVec2 point;
        double x0, y0, x1, y1;
    };
    // Root = the grid cell of half size holding the point, widened to the
    // start size around that cell's centre; the lower/left cell wins ties.
    const Case cases[] = {
        {1, {0.3, 0.3}, -0.25, -0.25, 0.75, 0.75}, // cell [0, 0.5]^2
        {2, {0.3, 0.4}, -0.5, -0.5, 1.5, 1.5},     // cell [0, 1]^2
        {2, {0, 0}, -1.5, -1.5, 0.5, 0.5},         // cell [-1, 0]^2 wins the tie at the corner
        {2, {-7.9, 7.9}, -8.5, 6.5, -6.5, 8.5},    // corner cells of the grid
    };
    // Worked through for the last case: start size 2 gives grid cells of size 1, and (-7.9, 7.9)
    // falls in [-8, -7] x [7, 8]. Its centre is (-7.5, 7.5), and going 1 each way gives [-8.5,
    // -6.5] x [6.5, 8.5].
    for (const Case& c : cases)
    {
        PointTree tree(4, 10, 0, KdVec2(c.startSize, c.startSize));
        KDTreeTestPoint e{c.point};
        ASSERT_EQ(tree.addElement(&e), 1);
        const auto* root = tree.getRoot();
        EXPECT_TRUE(sameBox(root->min, root->max, c.x0, c.y0, c.x1, c.y1))
            << "point (" << c.point.x << ", " << c.point.y << "): root [" << root->min.x << ", "
            << root->min.y << "] - [" << root->max.x << ", " << root->max.y << "]";
    }
}

TEST(KDTreeTest, FarFirstElementGrowsTheRootThenFitsIt)
{
    // Start size 2, node at (100, 0): root [-1, 1]^2 grows seven times to
    // [-85, 171]^2, the node goes to child 1 = [43, 171] x [-85, 43], which
    // then becomes the root.
    PointTree tree(4, 10, 5, KdVec2(2, 2));
    // The root doubles towards the upper and the lower side in turn. Per axis it runs through [-1,
    // 3], [-5, 3], [-5, 11], [-21, 11], [-21, 43] and [-85, 43] to [-85, 171], the first range
    // that reaches 100.
    KDTreeTestPoint e{{100, 0}};
    ASSERT_EQ(tree.addElement(&e), 1);
    EXPECT_TRUE(sameBox(tree.getRoot()->min, tree.getRoot()->max, 43, -85, 171, 43));

    // Start size 1, node at (10, 0): [-0.5, 0.5]^2 grows through [-0.5, 1.5]^2,
    // [-2.5, 1.5]^2, [-2.5, 5.5]^2, [-10.5, 5.5]^2 to [-10.5, 21.5]^2 and is
    // fitted to the child [5.5, 21.5] x [-10.5, 5.5].
    PointTree small(4, 10, 0, KdVec2(1, 1));
    // This tree has prune depth 0 and the one above has 5, so fitting the root to its occupied
    // child does not depend on pruning.
    KDTreeTestPoint f{{10, 0}};
    ASSERT_EQ(small.addElement(&f), 1);
    EXPECT_TRUE(sameBox(small.getRoot()->min, small.getRoot()->max, 5.5, -10.5, 21.5, 5.5));
}

TEST(KDTreeTest, ElementBeyondEightDoublingsIsRefusedAndALaterCallGrowsFurther)
{
    PointTree tree(4, 10, 5, KdVec2(2, 2));
    KDTreeTestPoint e{{200, 0}};
    // Seven doublings reach [-85, 171] and the eighth extends the lower side to -341, so x = 200
    // is still outside and the call gives up with 175.
    EXPECT_EQ(tree.addElement(&e), 175);
    ASSERT_NE(tree.getRoot(), nullptr);
    // The refused call leaves the enlarged root behind, without elements. The searches and the
    // next addition have to cope with that state.
    EXPECT_TRUE(sameBox(tree.getRoot()->min, tree.getRoot()->max, -341, -341, 171, 171));
    EXPECT_EQ(tree.getRoot()->elementCount, 0);
    EXPECT_FALSE(tree.contains(&e));
    std::list<KDTreeTestPoint*> found;
    tree.findElements(tree.getRoot(), KdVec2(-1000, -1000), KdVec2(1000, 1000), found);
    EXPECT_TRUE(found.empty());

    // Growth resumes from the kept root. One more doubling adds 512 on the upper side, giving
    // [-341, 683], and the root is then fitted to child 1, which starts at the split value 171 in
    // x and ends there in y.
    EXPECT_EQ(tree.addElement(&e), 1);
    EXPECT_TRUE(sameBox(tree.getRoot()->min, tree.getRoot()->max, 171, -341, 683, 171));
    EXPECT_EQ(checkTreeInvariants(tree), "");
}

TEST(KDTreeTest, FullLeafSplitsKeepingAtMostFivePerChild)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    // Ten points spread over the four quadrants of the root [-0.25, 0.75]^2
    // (centre 0.25), plus one more.
    std::deque<KDTreeTestPoint> points;
    // Around the centre 0.25 these points fall 3, 2, 1 and 4 into children 0 to 3, so no quadrant
    // exceeds the five that may move down.
    const double xs[] = {0.3, 0.0, 0.1, 0.5, 0.6, 0.05, 0.7, 0.4, 0.2, 0.65};
    const double ys[] = {0.3, 0.0, 0.6, 0.1, 0.7, 0.05, 0.2, 0.5, 0.15, 0.65};
    for (int i = 0; i < 10; ++i)
    {
        points.push_back({{xs[i], ys[i]}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    // Ten elements still fit in one leaf; the eleventh, added next, causes the split.
    ASSERT_TRUE(tree.getRoot()->isLeaf());
    points.push_back({{0.1, 0.1}});
    ASSERT_EQ(tree.addElement(&points.back()), 1);

    const auto* root = tree.getRoot();
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->elementCount, 11);
    int inChildren = 0;
    for (const auto& child : root->children)
    {
        EXPECT_LE(child->elementCount, 6); // at most five moved down, plus the new one
        inChildren += child->elementCount;
    }
    // The root's own elements are part of the sum, because whatever exceeds five for one child
    // stays in the split cell.
    EXPECT_EQ(inChildren + static_cast<int>(root->elements.size()), 11);
    // The new point lies in child 0 ([-0.25, 0.25]^2) only.
    EXPECT_EQ(tree.getElementNodes().at(&points.back()), root->child(0));
    EXPECT_EQ(checkTreeInvariants(tree), "");
}

TEST(KDTreeTest, CoincidentPointsSplitDownFiveAtATime)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    std::deque<KDTreeTestPoint> points;
    for (int i = 0; i < 11; ++i)
    {
        points.push_back({{0.1, 0.1}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    const auto* root = tree.getRoot();
    // The eleventh point splits the full leaf of ten: five move to child 0, five stay in the root,
    // and the new point follows into child 0, making six there.
    EXPECT_EQ(root->elements.size(), 5u);
    EXPECT_EQ(root->child(0)->elements.size(), 6u);
    EXPECT_EQ(root->elementCount, 11);

    // Many more coincident points only deepen the chain; nothing breaks.
    for (int i = 0; i < 2000; ++i)
    {
        points.push_back({{0.1, 0.1}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    // At five points per level, 2011 coincident points make a chain of about 400 cells. Halving a
    // box of size 1 that often goes far below the spacing of doubles near 0.1, so the tree must
    // also stand boxes that can shrink no further.
    EXPECT_EQ(checkTreeInvariants(tree), "");
    KDTreeTestPoint* hit = nullptr;
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(0.1, 0.1), 0, &hit), 1);
}

TEST(KDTreeTest, PointOnASplitLineGoesToTheLowerChild)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    std::deque<KDTreeTestPoint> points;
    // Ten points with x from 0.3 to 0.39 fill the root as a leaf, all to the right of 0.25. The
    // point on the line is the eleventh and forces the split.
    for (int i = 0; i < 10; ++i)
    {
        points.push_back({{0.3 + 0.01 * i, 0.6}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    // Root [-0.25, 0.75] x [0.25, 1.25] splits at (0.25, 0.75): x = 0.25 is the vertical line.
    KDTreeTestPoint onLine{{0.25, 1.0}};
    ASSERT_EQ(tree.addElement(&onLine), 1);
    // In a child's number, bit 0 stands for the upper half in x and bit 1 for the upper half in y.
    // Here x ties and goes low while y = 1.0 is above 0.75, which gives 2.
    EXPECT_EQ(tree.getElementNodes().at(&onLine), tree.getRoot()->child(2)); // upper left, not upper right
}

TEST(KDTreeTest, ArchCrossingTheSplitLinesStaysInTheSplitCell)
{
    SegmentTree tree(4, 10, 0, KdVec2(1, 1));
    std::deque<KDTreeTestSegment> segments;
    // Ten short segments fill the leaf, so that adding the crossing one splits it.
    for (int i = 0; i < 10; ++i)
    {
        KDTreeTestSegment e;
        e.s.init(KdVec2(0.01 * i, 0.01), KdVec2(0.01 * i + 0.05, 0.02));
        segments.push_back(e);
        ASSERT_EQ(tree.addElement(&segments.back()), 1);
    }
    KDTreeTestSegment crossing;
    crossing.s.init(KdVec2(0.1, 0.1), KdVec2(0.4, 0.4));
    ASSERT_EQ(tree.addElement(&crossing), 1);
    // No child box contains both ends, so the segment has to stay in the parent even though the
    // parent now has children.
    EXPECT_EQ(tree.getElementNodes().at(&crossing), tree.getRoot());
    EXPECT_EQ(checkTreeInvariants(tree), "");

    std::list<KDTreeTestSegment*> touching;
    // Both ends of the crossing segment lie outside this box, so it is found only because it
    // passes through. The other segments stay at y = 0.02 or below and do not touch the box.
    tree.findSemiContainedElements(tree.getRoot(), KdVec2(0.2, 0.2), KdVec2(0.3, 0.3), touching);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching.front(), &crossing);
}

TEST(KDTreeTest, DuplicateAdditionAndRemovalAreReported)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    KDTreeTestPoint e{{0.2, 0.2}};
    KDTreeTestPoint other{{0.3, 0.3}};
    EXPECT_EQ(tree.addElement(&e), 1);
    // Adding the same address again is refused with its own status, and the count below must stay
    // at 1.
    EXPECT_EQ(tree.addElement(&e), 4097);
    EXPECT_EQ(tree.getRoot()->elementCount, 1);
    // An element that was never added cannot be relocated; the call reports this instead of adding
    // it.
    EXPECT_EQ(tree.relocateElement(&other), 167);
    EXPECT_EQ(tree.removeElement(&e), 1);
    EXPECT_EQ(tree.removeElement(&e), 4096);
}

TEST(KDTreeTest, PruningDecidesWhetherAnEmptiedTreeKeepsItsRoot)
{
    for (int pruneDepth : {0, 5})
    {
        PointTree tree(4, 10, pruneDepth, KdVec2(1, 1));
        std::deque<KDTreeTestPoint> points;
        // Thirty points exceed the leaf capacity of ten, so the root is split before the removals
        // begin. That is why it must still have children when nothing is pruned.
        for (int i = 0; i < 30; ++i)
        {
            points.push_back({{0.02 * i, 0.03 * i}});
            ASSERT_EQ(tree.addElement(&points.back()), 1);
        }
        for (auto& p : points)
            ASSERT_EQ(tree.removeElement(&p), 1);
        if (pruneDepth == 0)
        {
            ASSERT_NE(tree.getRoot(), nullptr);
            EXPECT_EQ(tree.getRoot()->elementCount, 0);
            EXPECT_FALSE(tree.getRoot()->isLeaf());
        }
        else
        {
            // With a prune depth of 5 the last removal takes the root away as well, so callers
            // must expect a null root after emptying such a tree.
            EXPECT_EQ(tree.getRoot(), nullptr);
        }
        EXPECT_EQ(checkTreeInvariants(tree), "");
    }
}

TEST(KDTreeTest, RelocationStaysInTheLeafOrReaddsBeyondTheRoot)
{
    PointTree tree(4, 10, 5, KdVec2(1, 1));
    std::deque<KDTreeTestPoint> points;
    for (int i = 0; i < 25; ++i)
    {
        points.push_back({{0.03 * i, 0.02 * i}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    KDTreeTestPoint& mover = points[3];
    // The cell is noted before the point moves, to show afterwards that a small move leaves it in
    // the same cell.
    auto* cell = tree.getElementNodes().at(&mover);
    // The caller changes the coordinates first and reports the move afterwards. Until
    // relocateElement() runs, the tree still files the point under its old cell.
    mover.p.x += 1e-6;
    // Confirms the premise of the next check: staying in the same cell can be expected only while
    // the point is still inside that cell's box.
    ASSERT_TRUE(kdtreeContained(mover, cell->min, cell->max));
    EXPECT_EQ(tree.relocateElement(&mover), 1);
    EXPECT_EQ(tree.getElementNodes().at(&mover), cell);

    // This position is far outside the root, so the tree has to grow before it can store the point
    // again.
    mover.p = KdVec2(40, -3);
    EXPECT_EQ(tree.relocateElement(&mover), 1);
    EXPECT_TRUE(kdtreeContained(mover, tree.getRoot()->min, tree.getRoot()->max));
    EXPECT_EQ(checkTreeInvariants(tree), "");
    KDTreeTestPoint* hit = nullptr;
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(40, -3), 0, &hit), 1);
    EXPECT_EQ(hit, &mover);
}

TEST(KDTreeTest, PointSearchUsesASquareWindow)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    KDTreeTestPoint e{{0.59, 0.59}};
    ASSERT_EQ(tree.addElement(&e), 1);
    KDTreeTestPoint* hit = nullptr;
    // 0.09 away on both axes: outside the circle of radius 0.1, inside the square.
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(0.5, 0.5), 0.1, &hit), 1);
    EXPECT_EQ(hit, &e);
    // Reset so that the next check can tell that a failed search leaves the pointer untouched.
    hit = nullptr;
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(0.5, 0.5), 0.08, &hit), 4096);
    EXPECT_EQ(hit, nullptr);
    // Tolerance 0 means equal coordinates: the exact position is found, while an offset of 1e-10
    // in y already misses.
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(0.59, 0.59), 0, &hit), 1);
    EXPECT_EQ(tree.findElement(tree.getRoot(), KdVec2(0.59, 0.5900000001), 0, &hit), 4096);
}

TEST(KDTreeTest, BoxTouchingACellAlongAnEdgeStillSearchesIt)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    std::deque<KDTreeTestPoint> points;
    // Eleven points split the root before the border point arrives. Their y values end at 0.4,
    // below the search box used later, so only the border point can be found.
    for (int i = 0; i < 11; ++i)
    {
        points.push_back({{0.3 + 0.02 * i, 0.3 + 0.01 * i}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    // Root [-0.25, 0.75]^2, split at 0.25. A point on the border x = 0.25 is
    // stored in child 2 (left); a box to the right of the border touches that
    // child only along its edge.
    KDTreeTestPoint border{{0.25, 0.5}};
    ASSERT_EQ(tree.addElement(&border), 1);
    ASSERT_EQ(tree.getElementNodes().at(&border), tree.getRoot()->child(2));
    std::list<KDTreeTestPoint*> found;
    // The box starts at x = 0.25, exactly where child 2 ends. A strict overlap test between box
    // and cell would skip that child and lose the point.
    tree.findElements(tree.getRoot(), KdVec2(0.25, 0.45), KdVec2(0.5, 0.55), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), &border);
}

TEST(KDTreeTest, NodesExtentsCoverTheOccupiedCells)
{
    PointTree tree(4, 10, 0, KdVec2(1, 1));
    std::deque<KDTreeTestPoint> points;
    for (int i = 0; i < 40; ++i)
    {
        points.push_back({{0.011 * i, 0.007 * i}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    // The inverted start values give way to the first cell visited. If no cell were visited, they
    // would remain and the containment checks would fail.
    KdVec2 min(1e300, 1e300);
    KdVec2 max(-1e300, -1e300);
    tree.getNodesExtents(tree.getRoot(), min, max);
    for (const auto& p : points)
        EXPECT_TRUE(kdtreeContained(p, min, max));
    EXPECT_TRUE(min.x >= tree.getRoot()->min.x && max.x <= tree.getRoot()->max.x);
}

// Random insertions, moves and removals, compared after every phase with a
// brute-force scan; the structural invariants are checked as well.
TEST(KDTreeTest, RandomEditsAgreeWithABruteForceScan)
{
    // Runs the same kind of edits without and with pruning, since emptied cells are kept in one
    // case and removed in the other.
    for (int pruneDepth : {0, 5})
    {
        std::mt19937 rng(1234 + pruneDepth);
        std::uniform_real_distribution<double> coord(-50, 50);
        std::uniform_real_distribution<double> nearCoord(-0.5, 0.5);
        PointTree tree(4, 10, pruneDepth, KdVec2(1, 1));
        std::deque<KDTreeTestPoint> storage(3000);
        std::vector<bool> inTree(storage.size(), false);
        for (int step = 0; step < 20000; ++step)
        {
            // A slot outside the tree is added whatever the action; one inside is removed in a
            // third of the cases and moved otherwise. Additions and removals balance at a share p
            // with 1 - p = p / 3, so about three quarters of the slots are filled.
            const std::size_t i = rng() % storage.size();
            KDTreeTestPoint& e = storage[i];
            const int action = static_cast<int>(rng() % 3);
            if (!inTree[i])
            {
                // A quarter of the additions land in a unit square around the origin, which makes
                // cells there crowded and deep, while the rest spread over the whole range.
                e.p = (rng() % 4 == 0) ? KdVec2(nearCoord(rng), nearCoord(rng))
                                       : KdVec2(coord(rng), coord(rng));
                ASSERT_EQ(tree.addElement(&e), 1);
                inTree[i] = true;
            }
            else if (action == 0)
            {
                ASSERT_EQ(tree.removeElement(&e), 1);
                inTree[i] = false;
            }
            else
            {
                // Action 1 shifts the point by at most 0.5 per axis, which often keeps it in or
                // near its cell; action 2 sends it anywhere.
                e.p = action == 1 ? KdVec2(e.p.x + nearCoord(rng), e.p.y + nearCoord(rng))
                                  : KdVec2(coord(rng), coord(rng));
                ASSERT_EQ(tree.relocateElement(&e), 1);
            }
            // Each check walks the entire tree, so it runs only at every 2500th step.
            if (step % 2500 == 0)
            {
                ASSERT_EQ(checkTreeInvariants(tree), "") << "step " << step;
            }
        }
        ASSERT_EQ(checkTreeInvariants(tree), "");

        for (int q = 0; q < 200; ++q)
        {
            const KdVec2 a(coord(rng), coord(rng));
            const KdVec2 b(coord(rng), coord(rng));
            // The two random corners come in any order, so they are sorted per axis into a proper
            // box.
            const KdVec2 min(std::min(a.x, b.x), std::min(a.y, b.y));
            const KdVec2 max(std::max(a.x, b.x), std::max(a.y, b.y));
            std::list<KDTreeTestPoint*> found;
            // With pruning, an emptied tree has no root to search from; the result is then simply
            // empty.
            if (tree.getRoot() != nullptr)
                tree.findElements(tree.getRoot(), min, max, found);
            std::set<const KDTreeTestPoint*> expected;
            for (std::size_t i = 0; i < storage.size(); ++i)
            {
                if (inTree[i] && kdtreeContained(storage[i], min, max))
                    expected.insert(&storage[i]);
            }
            // The sizes are compared first because a set would hide an element that the search
            // returned twice.
            ASSERT_EQ(found.size(), expected.size());
            ASSERT_EQ(std::set<const KDTreeTestPoint*>(found.begin(), found.end()), expected);

            const double tolerance = 2.0;
            KDTreeTestPoint* hit = nullptr;
            // findElement() may return any point in the window and need not return the nearest.
            // The test therefore checks that it succeeds exactly when some point lies within
            // reach, and that the returned one does.
            const int result =
                tree.getRoot() != nullptr ? tree.findElement(tree.getRoot(), a, tolerance, &hit) : 4096;
            bool anyWithin = false;
            for (std::size_t i = 0; i < storage.size(); ++i)
            {
                if (inTree[i] && std::abs(storage[i].p.x - a.x) <= tolerance &&
                    std::abs(storage[i].p.y - a.y) <= tolerance)
                    anyWithin = true;
            }
            ASSERT_EQ(result == 1, anyWithin);
            if (result == 1)
            {
                ASSERT_LE(std::abs(hit->p.x - a.x), tolerance);
                ASSERT_LE(std::abs(hit->p.y - a.y), tolerance);
            }
        }

        // A cleared tree hands its memory back and indexes anew.
        tree.clear();
        ASSERT_TRUE(tree.empty());
        std::size_t added = 0;
        // Takes every second slot, 1500 in all, whether or not it was in the tree before clearing.
        // An element left in the map would make its new addition fail as a duplicate.
        for (std::size_t i = 0; i < storage.size(); i += 2)
        {
            ASSERT_EQ(tree.addElement(&storage[i]), 1);
            ++added;
        }
        ASSERT_EQ(checkTreeInvariants(tree), "");
        std::list<KDTreeTestPoint*> all;
        tree.findElements(tree.getRoot(), KdVec2(-1e9, -1e9), KdVec2(1e9, 1e9), all);
        ASSERT_EQ(all.size(), added);
    }
}

TEST(KDTreeTest, OctreeIndexesPointsInSpace)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> coord(-20, 20);
    PointTree3 tree(8, 6, 5, KdVec3(1, 1, 1));
    std::deque<KDTreeTestPoint3> points;
    for (int i = 0; i < 500; ++i)
    {
        points.push_back({{coord(rng), coord(rng), coord(rng)}});
        ASSERT_EQ(tree.addElement(&points.back()), 1);
    }
    ASSERT_EQ(checkTreeInvariants(tree), "");
    // Accepts zero or eight children, as a root may be a leaf, but no partial set.
    EXPECT_EQ(tree.getRoot()->children.size() % 8, 0u);
    std::list<KDTreeTestPoint3*> found;
    const KdVec3 min(-5, -5, -5);
    const KdVec3 max(5, 5, 5);
    tree.findElements(tree.getRoot(), min, max, found);
    // Counts with the same inclusive test that the tree uses for containment, so points on the
    // border of the box are treated alike.
    const auto expected =
        std::count_if(points.begin(), points.end(),
                      [&](const KDTreeTestPoint3& p) { return kdtreeContained(p, min, max); });
    EXPECT_EQ(static_cast<long>(found.size()), expected);
    KDTreeTestPoint3* hit = nullptr;
    EXPECT_EQ(tree.findElement(tree.getRoot(), points[17].p, 0, &hit), 1);
    EXPECT_EQ(hit, &points[17]);
    // The prune depth of 5 lets the removals take the cells away too, down to the root.
    for (auto& p : points)
        ASSERT_EQ(tree.removeElement(&p), 1);
    EXPECT_EQ(tree.getRoot(), nullptr);
}

TEST(KDTreeTest, ChildBoxesFollowTheAxisBits)
{
    std::vector<std::pair<KdVec2, KdVec2>> boxes;
    // The split point (1, 0.5) is deliberately not the centre (2, 1), so boxes cut at the centre
    // would fail. Child 1, with only the x bit set, gets x from 1 to 4 and y from 0 to 0.5.
    PointTree::Node::computeChildrenExtents(KdVec2(0, 0), KdVec2(4, 2), KdVec2(1, 0.5), boxes);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(sameBox(boxes[0].first, boxes[0].second, 0, 0, 1, 0.5));
    EXPECT_TRUE(sameBox(boxes[1].first, boxes[1].second, 1, 0, 4, 0.5));
    EXPECT_TRUE(sameBox(boxes[2].first, boxes[2].second, 0, 0.5, 1, 2));
    EXPECT_TRUE(sameBox(boxes[3].first, boxes[3].second, 1, 0.5, 4, 2));
}

} // namespace
