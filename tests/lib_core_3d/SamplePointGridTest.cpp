// The flat point grid of the boundary copy answers the same point sets as the
// point octree that holds every point.

#include "Vec3KDTreeInst.h"

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/SamplePointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{

using ci::geometry::SampleOctree;
using ci::geometry::SamplePoint;
using ci::geometry::SamplePointGrid;
using Vec3 = ci::math::vec3<double>;

std::multiset<std::pair<int, double>> asSet(const std::list<SamplePoint*>& found)
{
    std::multiset<std::pair<int, double>> out;
    for (const SamplePoint* p : found)
        out.emplace(p->value, p->position.x + 3 * p->position.y + 7 * p->position.z);
    return out;
}

// Points on a coarse lattice (many on cell borders and coincident), with one
// axis flat in some sets, queried by random boxes whose corners often fall on
// lattice values.
TEST(SamplePointGridTest, AnswersThePointsOfTheClosedBoxAsTheOctreeDoes)
{
    std::mt19937 random(119);
    for (const bool flat : {false, true})
    {
        std::uniform_int_distribution<int> lattice(0, 40);
        std::vector<SamplePoint> points(3000);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            points[i].position = {lattice(random) * 0.25, lattice(random) * 0.25,
                                  flat ? 2.0 : lattice(random) * 0.25};
            points[i].value = static_cast<int>(i);
        }
        SampleOctree octree(8, 16, 0, Vec3(10.0, 10.0, 10.0));
        std::vector<SamplePoint> copies = points;
        for (SamplePoint& p : copies)
            ASSERT_EQ(octree.addElement(&p), SampleOctree::kSuccess);
        const SamplePointGrid grid(points);

        for (int q = 0; q < 500; ++q)
        {
            Vec3 a(lattice(random) * 0.25, lattice(random) * 0.25, lattice(random) * 0.25);
            Vec3 b = a + Vec3(lattice(random) * 0.1, lattice(random) * 0.1, lattice(random) * 0.1);
            if (q % 2 == 0)
                a.z = b.z = 2.0;
            std::list<SamplePoint*> fromGrid;
            std::list<SamplePoint*> fromOctree;
            grid.findElements(a, b, fromGrid);
            octree.findElements(octree.getRoot(), a, b, fromOctree);
            ASSERT_EQ(asSet(fromGrid), asSet(fromOctree)) << "query " << q;
        }
    }
}

TEST(SamplePointGridTest, BoxesBeyondThePointsAndWithoutNumbersAnswerLikeTheComparisons)
{
    std::vector<SamplePoint> points(2);
    points[0].position = {0.0, 0.0, 0.0};
    points[1].position = {1.0, 1.0, 1.0};
    points[1].value = 1;
    const SamplePointGrid grid(points);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        Vec3 min;
        Vec3 max;
        std::size_t expected;
    } cases[] = {
        {{-inf, -inf, -inf}, {inf, inf, inf}, 2},
        {{-5, -5, -5}, {-1, -1, -1}, 0},
        {{2, 2, 2}, {3, 3, 3}, 0},
        {{1, 1, 1}, {1, 1, 1}, 1},
        {{nan, 0, 0}, {2, 2, 2}, 0},
        {{0, 0, 0}, {nan, 2, 2}, 0},
        {{0.5, 0.5, 0.5}, {0.2, 2, 2}, 0},
    };
    for (const auto& c : cases)
    {
        std::list<SamplePoint*> found;
        grid.findElements(c.min, c.max, found);
        EXPECT_EQ(found.size(), c.expected);
    }
    std::list<SamplePoint*> none;
    SamplePointGrid(std::vector<SamplePoint>()).findElements({-inf, -inf, -inf}, {inf, inf, inf}, none);
    EXPECT_TRUE(none.empty());
}

} // namespace
