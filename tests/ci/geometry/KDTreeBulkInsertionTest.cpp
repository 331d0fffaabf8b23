// The bulk insertion of the spatial index against insertion one element at a
// time: the same cells holding the same elements in the same order, so every
// query answers alike, in the same order.

#include "KDTreeTestElements.h"
#include "geometry/KDTreeImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace
{

using BulkVec = kdtree_test::Vec2;
using BulkPoint = kdtree_test::Point;
using BulkSegment = kdtree_test::Segment;

using BulkPointTree = ci::geometry::KDTree<BulkPoint, BulkVec, 2>;
using BulkSegmentTree = ci::geometry::KDTree<BulkSegment, BulkVec, 2>;

// The first difference between two trees over the same elements (cell boxes,
// split points, counts, each cell's elements in iteration order, the element
// map), or "".
template <class Tree> std::string bulkFirstDifference(const Tree& a, const Tree& b)
{
    using Cell = typename Tree::Node;
    // Past these three checks both roots are set, so the walk may dereference either tree's cells.
    if ((a.getRoot() == nullptr) != (b.getRoot() == nullptr))
        return "one tree has a root, the other none";
    if (a.size() != b.size())
        return "different element counts";
    if (a.getRoot() == nullptr)
        return "";
    // The two trees are walked in lockstep on an explicit stack. A pair of children is pushed only
    // after both parents have shown the same child count, so child(i) exists on both sides.
    std::vector<std::pair<const Cell*, const Cell*>> pending{{a.getRoot(), b.getRoot()}};
    while (!pending.empty())
    {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!(x->min == y->min) || !(x->max == y->max))
            return "different cell boxes";
        // A leaf's split point is not compared. Where x is a leaf and y has children, the child
        // count below reports it.
        if (!x->isLeaf() && !(x->split == y->split))
            return "different split points";
        if (x->elementCount != y->elementCount || x->children.size() != y->children.size())
            return "different counts or children";
        // This compares element pointers, not positions, so both trees must have been filled from
        // the same element objects. Passing both end iterators makes a difference in length count
        // as a difference too.
        if (!std::equal(x->elements.begin(), x->elements.end(), y->elements.begin(), y->elements.end()))
            return "a cell holds other elements or lists them in another order";
        // The lookup goes into b's map alone, which is why callers pass the bulk-built tree
        // second. The lists of x and y are already known to match, so y's elements are covered as
        // well.
        for (auto* e : x->elements)
            if (b.getElementNodes().at(e) != y)
                return "the element map names another cell";
        for (std::size_t i = 0; i < x->children.size(); ++i)
            pending.emplace_back(x->child(i), y->child(i));
    }
    return "";
}

// Box and point queries over a window around every element and over the
// whole tree, compared result by result in order.
template <class Tree, class E>
void expectBulkSameAnswers(const Tree& a, const Tree& b, const std::deque<E>& elements,
                           const std::function<BulkVec(const E&)>& at)
{
    // Without a root there is nothing to hand to the queries below, so an empty pair ends here.
    if (a.getRoot() == nullptr)
    {
        EXPECT_EQ(b.getRoot(), nullptr);
        return;
    }
    std::vector<std::pair<BulkVec, BulkVec>> windows{{BulkVec(-1e9, -1e9), BulkVec(1e9, 1e9)}};
    // Every seventh element is sampled: 3000 points give 429 centres with three windows each, 1287
    // windows besides the one over the whole tree.
    for (std::size_t i = 0; i < elements.size(); i += 7)
    {
        const BulkVec c = at(elements[i]);
        // A half-width of 0 shrinks the window to the element's own position, so both of its
        // bounds touch the element.
        for (double h : {0.0, 0.01, 0.3})
            windows.emplace_back(BulkVec(c.x - h, c.y - h), BulkVec(c.x + h, c.y + h));
    }
    for (const auto& [min, max] : windows)
    {
        std::list<E*> fromA;
        std::list<E*> fromB;
        a.findElements(a.getRoot(), min, max, fromA);
        b.findElements(b.getRoot(), min, max, fromB);
        // List equality covers order as well as content. A failed ASSERT leaves this helper but
        // not the calling test.
        ASSERT_EQ(fromA, fromB);
        // The branch not taken is never instantiated, so each element type needs to support just
        // its own queries.
        if constexpr (std::is_same_v<E, BulkSegment>)
        {
            fromA.clear();
            fromB.clear();
            a.findSemiContainedElements(a.getRoot(), min, max, fromA);
            b.findSemiContainedElements(b.getRoot(), min, max, fromB);
            ASSERT_EQ(fromA, fromB);
        }
        else
        {
            // Both hits start as null, so a miss in both trees compares equal.
            E* hitA = nullptr;
            E* hitB = nullptr;
            const BulkVec centre((min.x + max.x) / 2, (min.y + max.y) / 2);
            ASSERT_EQ(a.findElement(a.getRoot(), centre, 0.05, &hitA),
                      b.findElement(b.getRoot(), centre, 0.05, &hitB));
            ASSERT_EQ(hitA, hitB);
        }
    }
    // The boxes start inside out, with min above max, so that any real extent widens them. Both
    // trees get the same start values.
    BulkVec minA(1e300, 1e300), maxA(-1e300, -1e300), minB = minA, maxB = maxA;
    a.getNodesExtents(a.getRoot(), minA, maxA);
    b.getNodesExtents(b.getRoot(), minB, maxB);
    EXPECT_TRUE(minA == minB && maxA == maxB);
}

// The name labels failures of the case. The function appends its points to the deque it is given,
// and their order there is the order of insertion.
struct BulkPointCase
{
    const char* name;
    std::function<void(std::deque<BulkPoint>&)> make;
};

// Points on a circle in order, as the chords of a curve arrive.
void bulkCurve(std::deque<BulkPoint>& out, double cx, double cy, double r, int n)
{
    // The angle stops one step short of a full turn, so the first point is not repeated: n = 4
    // gives 0, 90, 180 and 270 degrees.
    for (int k = 0; k < n; ++k)
    {
        const double a = 2 * M_PI * k / n;
        out.push_back({BulkVec(cx + r * std::cos(a), cy + r * std::sin(a))});
    }
}

const std::vector<BulkPointCase>& bulkPointCases()
{
    static const std::vector<BulkPointCase> cases{
        {"an empty batch", [](std::deque<BulkPoint>&) {}},
        {"one point", [](std::deque<BulkPoint>& out) { out.push_back({BulkVec(0.1, 0.2)}); }},
        {"scattered points",
         [](std::deque<BulkPoint>& out)
         {
             // The fixed seed repeats the same points on each run with a given standard library.
             // Both trees index the same objects, so the exact values need not match across
             // platforms.
             std::mt19937 rng(129);
             std::uniform_real_distribution<double> at(-30, 30);
             for (int k = 0; k < 3000; ++k)
                 out.push_back({BulkVec(at(rng), at(rng))});
         }},
        {"curves in a row, far apart (the root grows on the way)",
         [](std::deque<BulkPoint>& out)
         {
             bulkCurve(out, 0, 0, 0.4, 126);
             bulkCurve(out, 3, -2, 1.5, 300);
             bulkCurve(out, -400, 250, 20, 500);
             // The last curve returns to the first one's area after the far one: 64 points within
             // 0.001 of one spot.
             bulkCurve(out, 0.01, 0.02, 0.001, 64);
         }},
        {"coincident points and repeated runs",
         [](std::deque<BulkPoint>& out)
         {
             // These are 40 distinct elements at one position, which no split point can part.
             for (int k = 0; k < 40; ++k)
                 out.push_back({BulkVec(0.25, 0.25)});
             for (int run = 0; run < 3; ++run)
                 bulkCurve(out, 0.25, 0.25, 0.1, 50);
             for (int k = 0; k < 40; ++k)
                 out.push_back({BulkVec(-1, 2)});
         }},
        {"points on cell bounds (a lattice on the split lines)",
         [](std::deque<BulkPoint>& out)
         {
             // Sixteenths are exact in binary, so the 33 by 33 points from -1 to 1 carry no
             // rounding.
             for (int i = -16; i <= 16; ++i)
                 for (int j = -16; j <= 16; ++j)
                     out.push_back({BulkVec(i / 16.0, j / 16.0)});
             // The second lattice is twice as wide and runs through x first. Its 17 by 17 inner
             // points coincide with points of the first.
             for (int i = -16; i <= 16; ++i)
                 for (int j = -16; j <= 16; ++j)
                     out.push_back({BulkVec(j / 8.0, i / 8.0)});
         }},
    };
    return cases;
}

TEST(KDTreeBulkInsertionTest, BuildsTheTreeOfInsertionOneByOneOnEveryCase)
{
    for (const BulkPointCase& c : bulkPointCases())
    {
        SCOPED_TRACE(c.name);
        // The trees are given pointers into this deque, so it is declared before them and outlives
        // them.
        std::deque<BulkPoint> points;
        c.make(points);
        std::vector<BulkPoint*> batch;
        for (BulkPoint& p : points)
            batch.push_back(&p);
        for (int pruneDepth : {0, 5})
        {
            BulkPointTree single(4, 10, pruneDepth, BulkVec(1, 1));
            for (BulkPoint* p : batch)
            {
                int result = single.addElement(p);
                // An addition that reports kCannotGrow is repeated up to 300 times, matching the
                // limit of 300 given to the bulk insertion.
                for (int round = 0; result == BulkPointTree::kCannotGrow && round < 300; ++round)
                    result = single.addElement(p);
                ASSERT_EQ(result, BulkPointTree::kSuccess);
            }
            BulkPointTree bulk(4, 10, pruneDepth, BulkVec(1, 1));
            // The result counts the elements added from the front of the range. For the empty
            // batch it must be 0.
            ASSERT_EQ(bulk.addElements(batch.data(), batch.data() + batch.size(), 300), batch.size());
            ASSERT_EQ(bulkFirstDifference(single, bulk), "");
            // The template arguments are spelled out because a lambda cannot be deduced as a
            // std::function.
            expectBulkSameAnswers<BulkPointTree, BulkPoint>(single, bulk, points,
                                                            [](const BulkPoint& p) { return p.p; });
        }
    }
}

TEST(KDTreeBulkInsertionTest, ContinuesATreeThatWasEditedAsInsertionOneByOneWould)
{
    // A batch after single insertions, removals (which prune cells) and
    // relocations, then a second batch right after the first.
    std::deque<BulkPoint> points;
    bulkCurve(points, 0, 0, 2, 400);
    bulkCurve(points, 0.5, 0.5, 0.05, 100);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(-3, 3);
    for (int k = 0; k < 500; ++k)
        points.push_back({BulkVec(at(rng), at(rng))});
    std::vector<BulkPoint*> all;
    for (BulkPoint& p : points)
        all.push_back(&p);
    // Both constants are indices into the 1000 points: 0 to 299 go in singly, 300 to 699 form the
    // first batch, and 700 to 999 the second.
    const std::size_t firstBatch = 300;
    const std::size_t secondBatch = 700;

    BulkPointTree single(4, 10, 5, BulkVec(1, 1));
    BulkPointTree bulk(4, 10, 5, BulkVec(1, 1));
    for (std::size_t i = 0; i < firstBatch; ++i)
    {
        ASSERT_EQ(single.addElement(all[i]), 1);
        ASSERT_EQ(bulk.addElement(all[i]), 1);
    }
    // Removes 100 of the 300 elements, those at indices 0, 3, up to 297.
    for (std::size_t i = 0; i < firstBatch; i += 3)
    {
        ASSERT_EQ(single.removeElement(all[i]), 1);
        ASSERT_EQ(bulk.removeElement(all[i]), 1);
    }
    for (std::size_t i = 1; i < firstBatch; i += 5)
    {
        // Multiples of 3 were removed above, so index 6, for one, is no longer there to relocate.
        // 40 elements remain to be moved.
        if (i % 3 == 0)
            continue;
        // Both trees share the element, so it moves once and each tree is told straight
        // afterwards, before any other operation.
        all[i]->p = BulkVec(all[i]->p.x + 0.3, all[i]->p.y - 0.2);
        ASSERT_EQ(single.relocateElement(all[i]), 1);
        ASSERT_EQ(bulk.relocateElement(all[i]), 1);
    }
    for (std::size_t i = firstBatch; i < all.size(); ++i)
        ASSERT_EQ(single.addElement(all[i]), 1);
    // The expected result is the size of this batch, 400, not of the tree. The argument 300 is the
    // limit on growth rounds and has nothing to do with firstBatch.
    ASSERT_EQ(bulk.addElements(all.data() + firstBatch, all.data() + secondBatch, 300),
              secondBatch - firstBatch);
    ASSERT_EQ(bulk.addElements(all.data() + secondBatch, all.data() + all.size(), 300),
              all.size() - secondBatch);
    ASSERT_EQ(bulkFirstDifference(single, bulk), "");
    expectBulkSameAnswers<BulkPointTree, BulkPoint>(single, bulk, points,
                                                    [](const BulkPoint& p) { return p.p; });
}

TEST(KDTreeBulkInsertionTest, IndexesSegmentsAsInsertionOneByOne)
{
    // Chords of curves (consecutive, touching), segments crossing the split
    // lines of the start cell, and the same segment several times.
    std::deque<BulkSegment> segments;
    const auto chords = [&](double cx, double cy, double r, int n)
    {
        for (int k = 0; k < n; ++k)
        {
            // The end of one chord and the start of the next come from the same expression, so
            // they are identical doubles. The last chord closes the ring up to rounding.
            const double a = 2 * M_PI * k / n;
            const double b = 2 * M_PI * (k + 1) / n;
            BulkSegment s;
            s.s.init(BulkVec(cx + r * std::cos(a), cy + r * std::sin(a)),
                     BulkVec(cx + r * std::cos(b), cy + r * std::sin(b)));
            segments.push_back(s);
        }
    };
    chords(0, 0, 0.45, 126);
    chords(2, 1, 0.7, 200);
    for (int k = -8; k <= 8; ++k)
    {
        BulkSegment s;
        s.s.init(BulkVec(k / 8.0, -1), BulkVec(k / 8.0, 1));
        // Two copies at different addresses are two elements with equal geometry, unlike one
        // pointer given twice.
        segments.push_back(s);
        segments.push_back(s);
    }
    chords(-20, 15, 3, 300);
    std::vector<BulkSegment*> batch;
    for (BulkSegment& s : segments)
        batch.push_back(&s);

    BulkSegmentTree single(4, 10, 5, BulkVec(1, 1));
    for (BulkSegment* s : batch)
    {
        int result = single.addElement(s);
        for (int round = 0; result == BulkSegmentTree::kCannotGrow && round < 300; ++round)
            result = single.addElement(s);
        ASSERT_EQ(result, BulkSegmentTree::kSuccess);
    }
    BulkSegmentTree bulk(4, 10, 5, BulkVec(1, 1));
    ASSERT_EQ(bulk.addElements(batch.data(), batch.data() + batch.size(), 300), batch.size());
    ASSERT_EQ(bulkFirstDifference(single, bulk), "");
    expectBulkSameAnswers<BulkSegmentTree, BulkSegment>(single, bulk, segments,
                                                        [](const BulkSegment& s) { return s.s.v1; });
}

TEST(KDTreeBulkInsertionTest, StopsAtTheFirstElementItCannotAdd)
{
    std::deque<BulkPoint> points{{BulkVec(0, 0)}, {BulkVec(0.1, 0)}, {BulkVec(1e6, 1e6)}, {BulkVec(0.2, 0)}};
    // The first point stands in slots 0 and 2, so the insertion stops after two elements and the
    // last pointer is not reached.
    std::vector<BulkPoint*> batch{&points[0], &points[1], &points[0], &points[3]};
    BulkPointTree tree(4, 10, 5, BulkVec(1, 1));
    // The same element twice: the second is refused and the rest is not added.
    EXPECT_EQ(tree.addElements(batch.data(), batch.data() + batch.size(), 300), 2u);
    EXPECT_EQ(tree.size(), 2u);
    // An element beyond the doublings allowed: refused without more rounds,
    // taken with them.
    batch = {&points[2], &points[3]};
    // The far point comes first, so its refusal also keeps out the near point behind it, and the
    // count is 0.
    EXPECT_EQ(tree.addElements(batch.data(), batch.data() + batch.size(), 0), 0u);
    EXPECT_FALSE(tree.contains(&points[2]));
    // The refused call must leave the tree usable. About 20 doublings take a span of 1 past 1e6,
    // well within 300.
    EXPECT_EQ(tree.addElements(batch.data(), batch.data() + batch.size(), 300), 2u);
    EXPECT_TRUE(tree.contains(&points[2]) && tree.contains(&points[3]));
}

} // namespace
