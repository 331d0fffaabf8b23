// The short cuts of the hit index: the grid that starts a search below the upper buckets must answer as
// the cell walk does for points on and beside every grid line; a tree whose elements no longer lie in
// their cells (or have no finite box) gets no index, so its searches keep walking the cells; and the
// prefetching search hands every candidate to its prefetch before testing any of a bucket's.

#include "geometry/KDTreeImpl.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <random>
#include <set>
#include <vector>

namespace
{

using ShortcutVec = ci::math::vec2<double>;

// A right triangle with its corners stored; its hit test accepts points strictly inside the triangle
// grown by the tolerance on every side of its box, which stays within the tolerance of its box.
struct ShortcutTriangle
{
    ShortcutVec c[3];

    bool hit(const ShortcutVec& p, double tolerance) const
    {
        ShortcutVec lo = c[0], hi = c[0];
        for (const ShortcutVec& q : c)
        {
            lo.x = std::min(lo.x, q.x);
            lo.y = std::min(lo.y, q.y);
            hi.x = std::max(hi.x, q.x);
            hi.y = std::max(hi.y, q.y);
        }
        return lo.x - tolerance < p.x && p.x < hi.x + tolerance && lo.y - tolerance < p.y &&
               p.y < hi.y + tolerance && (p.x - lo.x) + (p.y - lo.y) < (hi.x - lo.x) + 2 * tolerance;
    }
};

bool kdtreeContained(const ShortcutTriangle& t, const ShortcutVec& min, const ShortcutVec& max)
{
    for (const ShortcutVec& q : t.c)
        if (!(q.x >= min.x && q.x <= max.x && q.y >= min.y && q.y <= max.y))
            return false;
    return true;
}

void kdtreeBounds(const ShortcutTriangle& t, ShortcutVec& min, ShortcutVec& max)
{
    min = max = t.c[0];
    for (const ShortcutVec& q : t.c)
    {
        min.x = std::min(min.x, q.x);
        min.y = std::min(min.y, q.y);
        max.x = std::max(max.x, q.x);
        max.y = std::max(max.y, q.y);
    }
}

using ShortcutTree = ci::geometry::KDTree<ShortcutTriangle, ShortcutVec, 2>;

// Many small triangles over [0, 8]², dense enough for buckets eight levels deep, and a few long ones.
std::vector<ShortcutTriangle> denseTriangles()
{
    std::mt19937 random(29);
    std::uniform_real_distribution<double> where(0.0, 7.95);
    std::uniform_real_distribution<double> size(0.005, 0.04);
    std::vector<ShortcutTriangle> triangles;
    for (int i = 0; i < 20000; ++i)
    {
        const ShortcutVec a(where(random), where(random));
        const double s = size(random);
        triangles.push_back({{a, a + ShortcutVec(s, 0), a + ShortcutVec(0, s)}});
    }
    for (int i = 0; i < 20; ++i)
    {
        const ShortcutVec a(where(random) / 2, where(random) / 2);
        triangles.push_back({{a, a + ShortcutVec(4, 0), a + ShortcutVec(0, 0.5)}});
    }
    return triangles;
}

// What the cell walk answers at each point (the tree must have no index).
std::vector<std::vector<ShortcutTriangle*>> walk(const ShortcutTree& tree,
                                                 const std::vector<ShortcutVec>& points, double tolerance)
{
    std::vector<std::vector<ShortcutTriangle*>> answers;
    for (const ShortcutVec& p : points)
    {
        std::list<ShortcutTriangle*> found;
        tree.findHits(
            tree.getRoot(), p, tolerance, [&](const ShortcutTriangle& t) { return t.hit(p, tolerance); },
            found);
        answers.emplace_back(found.begin(), found.end());
    }
    return answers;
}

// Whether t is one of the elements the tree was given (an unused slot of the index offered as an
// element is not).
bool isElement(const std::vector<ShortcutTriangle>& elements, const ShortcutTriangle& t)
{
    const std::less<const ShortcutTriangle*> before;
    return !before(&t, elements.data()) && before(&t, elements.data() + elements.size());
}

// What the index answers at p (the tree must have its index).
std::vector<ShortcutTriangle*> indexedHits(const ShortcutTree& tree,
                                           const std::vector<ShortcutTriangle>& elements,
                                           const ShortcutVec& p, double tolerance)
{
    std::list<ShortcutTriangle*> found;
    tree.findHits(
        tree.getRoot(), p, tolerance,
        [&](const ShortcutTriangle& t)
        {
            EXPECT_TRUE(isElement(elements, t));
            return isElement(elements, t) && t.hit(p, tolerance);
        },
        found);
    return {found.begin(), found.end()};
}

TEST(KDTreeHitIndexShortcutTest, PointsOnAndBesideTheGridLinesFindWhatTheWalkFinds)
{
    std::vector<ShortcutTriangle> triangles = denseTriangles();
    ShortcutTree tree(4, 6, 0, ShortcutVec(16, 16));
    for (auto& t : triangles)
        ASSERT_EQ(tree.addElement(&t), ShortcutTree::kSuccess);
    tree.buildHitIndex();
    ASSERT_TRUE(tree.hasHitIndex());

    // The grid lines are the dyadic lines of the root cell, down to 2^8 cells a side.
    const ShortcutVec lo = tree.getRoot()->min, hi = tree.getRoot()->max;
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const double tolerance : {0.0, 1e-5, 1e-3})
    {
        std::vector<ShortcutVec> points;
        for (int level = 1; level <= 8; ++level)
            for (int line = 1; line < (1 << level); line += 2)
            {
                const double fx = lo.x + (hi.x - lo.x) * line / (1 << level);
                const double fy = lo.y + (hi.y - lo.y) * line / (1 << level);
                for (const double d : {0.0, 0.999 * tolerance, 1.001 * tolerance, -0.999 * tolerance,
                                       -1.001 * tolerance, 1e-12, -1e-12})
                {
                    points.emplace_back(fx + d, lo.y + (hi.y - lo.y) * unit(random));
                    points.emplace_back(lo.x + (hi.x - lo.x) * unit(random), fy + d);
                    points.emplace_back(fx + d, fy - d);
                }
            }
        tree.dropHitIndex();
        const auto walked = walk(tree, points, tolerance);
        tree.buildHitIndex();
        ASSERT_TRUE(tree.hasHitIndex());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const ShortcutVec& p = points[i];
            ASSERT_EQ(indexedHits(tree, triangles, p, tolerance), walked[i])
                << "at " << p.x << ", " << p.y << " with tolerance " << tolerance;
        }
    }
}

TEST(KDTreeHitIndexShortcutTest, ElementsOutsideTheirCellsOrWithoutAFiniteBoxLeaveTheSearchesToTheWalk)
{
    for (const bool notANumber : {false, true})
    {
        std::vector<ShortcutTriangle> triangles = denseTriangles();
        ShortcutTree tree(4, 6, 0, ShortcutVec(16, 16));
        for (auto& t : triangles)
            tree.addElement(&t);
        // Moved without telling the tree: the walk still finds it through its old cell's reach only.
        ShortcutTriangle& moved = triangles[123];
        const ShortcutVec shift = notANumber ? ShortcutVec(std::nan(""), 0) : ShortcutVec(0.5, 0.5);
        for (ShortcutVec& q : moved.c)
            q = q + shift;
        tree.buildHitIndex();
        EXPECT_FALSE(tree.hasHitIndex());
        const ShortcutVec p = moved.c[0] + ShortcutVec(1e-4, 1e-4);
        std::list<ShortcutTriangle*> found;
        tree.findHits(
            tree.getRoot(), p, 0.0, [&](const ShortcutTriangle& t) { return t.hit(p, 0.0); }, found);
        EXPECT_EQ(std::vector<ShortcutTriangle*>(found.begin(), found.end()), walk(tree, {p}, 0.0).front());
    }
}

TEST(KDTreeHitIndexShortcutTest, ATreeSpanningHugeCoordinatesOffersOnlyRealElements)
{
    // One element far out (as a damaged file's position puts it) makes the search window unbounded:
    // the unused lanes of the index's blocks must still never be offered.
    std::vector<ShortcutTriangle> triangles;
    // Six and one: the last block of a bucket has an unused lane.
    for (int i = 0; i < 6; ++i)
    {
        const ShortcutVec a(0.1 * i, 0.05 * i);
        triangles.push_back({{a, a + ShortcutVec(0.3, 0), a + ShortcutVec(0, 0.3)}});
    }
    triangles.push_back({{ShortcutVec(1e300, 1e300), ShortcutVec(2e300, 1e300), ShortcutVec(1e300, 2e300)}});
    ShortcutTree tree(4, 6, 0, ShortcutVec(8e300, 8e300));
    for (auto& t : triangles)
        ASSERT_EQ(tree.addElement(&t), ShortcutTree::kSuccess);
    std::vector<ShortcutVec> points;
    for (double x = -0.5; x < 1.5; x += 0.37)
        for (double y = -0.5; y < 1.5; y += 0.41)
            points.emplace_back(x, y);
    const auto walked = walk(tree, points, 1e-4);
    tree.buildHitIndex();
    ASSERT_TRUE(tree.hasHitIndex());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const ShortcutVec& p = points[i];
        EXPECT_EQ(indexedHits(tree, triangles, p, 1e-4), walked[i]) << "at " << p.x << ", " << p.y;
        ShortcutTriangle* first = nullptr;
        tree.findHit(
            tree.getRoot(), p, 1e-4,
            [&](const ShortcutTriangle& t) { return isElement(triangles, t) && t.hit(p, 1e-4); },
            [&](const ShortcutTriangle& t) { EXPECT_TRUE(isElement(triangles, t)); }, &first);
        EXPECT_EQ(first, walked[i].empty() ? nullptr : walked[i].front());
    }
}

TEST(KDTreeHitIndexShortcutTest, ThePrefetchingSearchAsksForEveryCandidateBeforeItsTestAndAnswersTheSame)
{
    std::vector<ShortcutTriangle> triangles = denseTriangles();
    ShortcutTree tree(4, 6, 0, ShortcutVec(16, 16));
    for (auto& t : triangles)
        tree.addElement(&t);
    tree.buildHitIndex();
    ASSERT_TRUE(tree.hasHitIndex());
    std::mt19937 random(37);
    std::uniform_real_distribution<double> where(-0.1, 8.1);
    for (int i = 0; i < 5000; ++i)
    {
        const ShortcutVec p(where(random), where(random));
        const double tolerance = i % 2 == 0 ? 1e-5 : 0.0;
        std::set<const ShortcutTriangle*> asked;
        bool testedUnasked = false;
        ShortcutTriangle* first = nullptr;
        const int status = tree.findHit(
            tree.getRoot(), p, tolerance,
            [&](const ShortcutTriangle& t)
            {
                testedUnasked = testedUnasked || asked.count(&t) == 0;
                return t.hit(p, tolerance);
            },
            [&](const ShortcutTriangle& t) { asked.insert(&t); }, &first);
        EXPECT_FALSE(testedUnasked) << "at " << p.x << ", " << p.y;
        ShortcutTriangle* plain = nullptr;
        EXPECT_EQ(tree.findHit(
                      tree.getRoot(), p, tolerance,
                      [&](const ShortcutTriangle& t) { return t.hit(p, tolerance); }, &plain),
                  status);
        EXPECT_EQ(first, plain);
    }
}

} // namespace
