// The hit index of the spatial tree: findHit and findHits answer exactly what the cell walk answers,
// in the same order, for points on and near cell borders, for elements spanning many cells and for
// tolerances from none to coarse; any change to the tree drops the index.

#include "geometry/KDTreeImpl.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <random>
#include <vector>

namespace
{

using HitVec = ci::math::vec2<double>;

// A triangle element with a tolerant hit test: strictly inside the triangle whose corners are moved
// away from the centroid by the tolerance, so hits reach up to the tolerance beyond the corners' box.
struct HitIndexTestTriangle
{
    HitVec c[3];

    // Takes the sign of the cross product of each moved edge with the point. A point exactly on an
    // edge gives zero and is no hit, so with tolerance 0 a triangle is not hit at its own corners.
    bool hit(const HitVec& p, double tolerance) const
    {
        const HitVec g = (c[0] + c[1] + c[2]) * (1.0 / 3);
        HitVec w[3];
        for (int k = 0; k < 3; ++k)
        {
            const HitVec d = c[k] - g;
            const double length = std::sqrt(d.dot(d));
            // The length check avoids a division by zero when a corner coincides with the
            // centroid. Zero, negative and NaN tolerances fail the first comparison and leave the
            // corner where it is.
            w[k] = tolerance > 0 && length > 0 ? c[k] + d * (tolerance / length) : c[k];
        }
        double s[3];
        for (int k = 0; k < 3; ++k)
            s[k] = (w[(k + 1) % 3] - w[k]).cross(p - w[k]);
        // Both sign patterns count, because mixedTriangles() can produce triangles of either
        // winding.
        return (s[0] > 0 && s[1] > 0 && s[2] > 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0);
    }
};

// Testing the three corners is enough because a box is convex. Its borders count as inside.
bool kdtreeContained(const HitIndexTestTriangle& t, const HitVec& min, const HitVec& max)
{
    for (const HitVec& q : t.c)
        if (q.x < min.x || q.x > max.x || q.y < min.y || q.y > max.y)
            return false;
    return true;
}

// Starting from the first corner avoids sentinel values. The box covers the bare corners, without
// the tolerance by which hit() can reach past them.
void kdtreeBounds(const HitIndexTestTriangle& t, HitVec& min, HitVec& max)
{
    min = max = t.c[0];
    for (const HitVec& q : t.c)
    {
        min.x = std::min(min.x, q.x);
        min.y = std::min(min.y, q.y);
        max.x = std::max(max.x, q.x);
        max.y = std::max(max.y, q.y);
    }
}

using HitTree = ci::geometry::KDTree<HitIndexTestTriangle, HitVec, 2>;

// Small triangles scattered over [0, 8]², long thin ones spanning most of it (they stay in the upper
// cells) and a fan around one shared corner.
std::vector<HitIndexTestTriangle> mixedTriangles()
{
    // The fixed seed gives the same triangles on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> where(0.0, 8.0);
    std::uniform_real_distribution<double> offset(-0.3, 0.3);
    std::vector<HitIndexTestTriangle> triangles;
    for (int i = 0; i < 600; ++i)
    {
        const HitVec a(where(random), where(random));
        // The second corner lies 0.05 to 0.35 to the right of a and the third 0.05 to 0.35 above
        // it, so neither leg shrinks to nothing. Near the rim a triangle can stick out of the
        // square.
        triangles.push_back({{a, a + HitVec(0.05 + std::abs(offset(random)), offset(random)),
                              a + HitVec(offset(random), 0.05 + std::abs(offset(random)))}});
    }
    for (int i = 0; i < 40; ++i)
    {
        const HitVec a(where(random), where(random));
        const HitVec b(where(random), where(random));
        triangles.push_back({{a, b, b + HitVec(0.01, -0.02)}});
    }
    const HitVec hub(4.0, 4.0);
    for (int k = 0; k < 16; ++k)
    {
        // Sixteen sectors of 22.5 degrees close the circle. One sector's a1 is computed exactly as
        // the next one's a0, so neighbours share an edge without a gap.
        const double a0 = k * M_PI / 8, a1 = (k + 1) * M_PI / 8;
        triangles.push_back({{hub, hub + HitVec(3 * std::cos(a0), 3 * std::sin(a0)),
                              hub + HitVec(3 * std::cos(a1), 3 * std::sin(a1))}});
    }
    return triangles;
}

// Query points: random ones, every cell's corners, split point and border midpoints, each also moved
// by a little less and a little more than the tolerance, and every triangle corner.
std::vector<HitVec> probePoints(const HitTree& tree, const std::vector<HitIndexTestTriangle>& triangles,
                                double tolerance)
{
    std::vector<HitVec> points;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> where(-0.5, 8.5);
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(where(random), where(random));
    // Visits the cells with an explicit stack. The root is dereferenced without a check, so the
    // tree must hold at least one element.
    std::vector<const HitTree::Node*> cells{tree.getRoot()};
    while (!cells.empty())
    {
        const HitTree::Node* cell = cells.back();
        cells.pop_back();
        const HitVec centre = (cell->min + cell->max) * 0.5;
        for (const HitVec& q :
             {cell->min, cell->max, HitVec(cell->min.x, cell->max.y), HitVec(cell->max.x, cell->min.y),
              HitVec(cell->min.x, centre.y), HitVec(centre.x, cell->max.y), cell->split})
            for (const double d :
                 {0.0, 0.999 * tolerance, 1.001 * tolerance, -0.999 * tolerance, -1.001 * tolerance})
            {
                // Shifts one axis at a time. With tolerance 0.01 and a border at x = 4, the probes
                // land at 4.00999 and 4.01001, just within and just beyond reach of that border.
                points.emplace_back(q.x + d, q.y);
                points.emplace_back(q.x, q.y + d);
            }
        for (const auto& c : cell->children)
            cells.push_back(c.get());
    }
    for (const auto& t : triangles)
        for (const HitVec& q : t.c)
            points.push_back(q);
    return points;
}

TEST(KDTreeHitIndexTest, AnswersAsTheCellWalkInTheSameOrder)
{
    // The tree keeps the addresses of these elements, so the vector must not grow once they have
    // been added.
    std::vector<HitIndexTestTriangle> triangles = mixedTriangles();
    HitTree tree(4, 6, 0, HitVec(16, 16));
    for (auto& t : triangles)
        ASSERT_EQ(tree.addElement(&t), HitTree::kSuccess);
    std::size_t hitsSeen = 0, multipleHits = 0;
    for (const double tolerance : {0.0, 1e-9, 1e-5, 1e-2, 0.25})
    {
        const std::vector<HitVec> points = probePoints(tree, triangles, tolerance);
        std::vector<std::list<HitIndexTestTriangle*>> walked(points.size());
        std::vector<HitIndexTestTriangle*> firstWalked(points.size(), nullptr);
        // From the second tolerance on, the index of the previous round is still there. Without
        // this call the reference answers would come from the index and it would be compared with
        // itself.
        tree.dropHitIndex();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto hit = [&](const HitIndexTestTriangle& t) { return t.hit(points[i], tolerance); };
            tree.findHits(tree.getRoot(), points[i], tolerance, hit, walked[i]);
            tree.findHit(tree.getRoot(), points[i], tolerance, hit, &firstWalked[i]);
        }
        tree.buildHitIndex();
        ASSERT_TRUE(tree.hasHitIndex());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto hit = [&](const HitIndexTestTriangle& t) { return t.hit(points[i], tolerance); };
            std::list<HitIndexTestTriangle*> indexed;
            tree.findHits(tree.getRoot(), points[i], tolerance, hit, indexed);
            // Compares addresses in sequence, so the same hits in another order fail too.
            ASSERT_EQ(indexed, walked[i])
                << "point " << points[i].x << " " << points[i].y << " tolerance " << tolerance;
            HitIndexTestTriangle* first = nullptr;
            const int status = tree.findHit(tree.getRoot(), points[i], tolerance, hit, &first);
            // The expected status comes from the findHits list, which also ties the two searches
            // together: findHit must succeed exactly when that list is not empty.
            EXPECT_EQ(status, walked[i].empty() ? HitTree::kNotFound : HitTree::kSuccess);
            EXPECT_EQ(first, firstWalked[i]);
            hitsSeen += walked[i].size();
            multipleHits += walked[i].size() > 1 ? 1 : 0;
        }
    }
    // The probes met the cases that matter: hits, and points in several triangles at once.
    EXPECT_GT(hitsSeen, 1000u);
    EXPECT_GT(multipleHits, 100u);
}

TEST(KDTreeHitIndexTest, ChangesDropTheIndexAndTheWalkStillAnswers)
{
    std::vector<HitIndexTestTriangle> triangles = mixedTriangles();
    HitTree tree(4, 6, 0, HitVec(16, 16));
    for (std::size_t i = 0; i + 1 < triangles.size(); ++i)
        tree.addElement(&triangles[i]);
    tree.buildHitIndex();
    ASSERT_TRUE(tree.hasHitIndex());

    // The centroid lies strictly inside the last triangle, so hit() accepts it even with tolerance
    // 0.
    const HitVec p = triangles.back().c[0] * (1.0 / 3) + triangles.back().c[1] * (1.0 / 3) +
                     triangles.back().c[2] * (1.0 / 3);
    const auto hit = [&](const HitIndexTestTriangle& t) { return t.hit(p, 0.0); };
    tree.addElement(&triangles.back());
    EXPECT_FALSE(tree.hasHitIndex());
    std::list<HitIndexTestTriangle*> found;
    tree.findHits(tree.getRoot(), p, 0.0, hit, found);
    EXPECT_NE(std::find(found.begin(), found.end(), &triangles.back()), found.end())
        << "the new triangle is found";

    // The index is built again so that the next check shows the removal dropping it; after the
    // addition above it was already gone.
    tree.buildHitIndex();
    tree.removeElement(&triangles.back());
    EXPECT_FALSE(tree.hasHitIndex());
    found.clear();
    tree.findHits(tree.getRoot(), p, 0.0, hit, found);
    EXPECT_EQ(std::find(found.begin(), found.end(), &triangles.back()), found.end())
        << "the removed one is not";

    tree.buildHitIndex();
    tree.clear();
    EXPECT_FALSE(tree.hasHitIndex());
    tree.buildHitIndex();
    EXPECT_FALSE(tree.hasHitIndex()) << "an empty tree has nothing to index";
}

TEST(KDTreeHitIndexTest, ToleranceWithoutUseOrWiderThanTheTreeTakesTheWalk)
{
    std::vector<HitIndexTestTriangle> triangles = mixedTriangles();
    HitTree tree(4, 6, 0, HitVec(16, 16));
    for (auto& t : triangles)
        tree.addElement(&t);
    tree.buildHitIndex();
    // The negative and NaN values make hit() test the plain triangle, while 100 far exceeds the
    // start size of 16. The point (-3, 2) lies left of all triangles, so just the large tolerance
    // can reach it.
    for (const double tolerance : {-1e-3, std::nan(""), 100.0})
        for (const HitVec& p : {HitVec(4, 4), HitVec(1.5, 6.25), HitVec(-3, 2)})
        {
            const auto hit = [&](const HitIndexTestTriangle& t) { return t.hit(p, tolerance); };
            std::list<HitIndexTestTriangle*> indexed;
            tree.findHits(tree.getRoot(), p, tolerance, hit, indexed);
            // Dropping the index forces the walk for the reference list. The rebuild after it lets
            // the next point start with an index again.
            tree.dropHitIndex();
            std::list<HitIndexTestTriangle*> walked;
            tree.findHits(tree.getRoot(), p, tolerance, hit, walked);
            tree.buildHitIndex();
            EXPECT_EQ(indexed, walked) << "tolerance " << tolerance;
        }
}

} // namespace
