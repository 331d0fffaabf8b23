// Edge cases of the segment intersection and the point-in-path test that the
// section cut, the special elements and the merger rely on: the order of the
// end-point contacts, the missing tolerance along a segment, signed
// tolerances and the side of the interior.

#include "geometry/graph2D/Segment2D.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace segment2d_edge_cases_test
{

using V = ci::math::vec2<double>;
using Seg = ci::geometry::Segment2D<double, V>;

TEST(Segment2DEdgeCasesTest, EndPointContactsInTheirOrder)
{
    const double tol = 1e-9;
    struct Case
    {
        const char* what;
        Seg s1, s2;
        double t1, t2;
        V point;
    };
    const std::vector<Case> cases{
        {"second starts on the first's end", Seg(V(0, 0), V(2, 0)), Seg(V(2, 0), V(2, 2)), 2.0, 0.0, V(2, 0)},
        {"second ends on the first's end", Seg(V(0, 0), V(2, 0)), Seg(V(2, 2), V(2, 0)), 2.0, 2.0, V(2, 0)},
        {"first starts on the second", Seg(V(0, 1), V(0, 2)), Seg(V(-1, 1), V(1, 1)), 0.0, 1.0, V(0, 1)},
        {"first ends on the second", Seg(V(0, 2), V(0, 1)), Seg(V(-1, 1), V(1, 1)), 1.0, 1.0, V(0, 1)},
    };
    for (const Case& c : cases)
    {
        V p;
        double t1 = -1, t2 = -1;
        ASSERT_TRUE(Seg::intersect(c.s1, c.s2, p, t1, t2, tol)) << c.what;
        EXPECT_NEAR(t1, c.t1, 1e-12) << c.what;
        EXPECT_NEAR(t2, c.t2, 1e-12) << c.what;
        EXPECT_NEAR(p.x, c.point.x, 1e-12) << c.what;
        EXPECT_NEAR(p.y, c.point.y, 1e-12) << c.what;
        EXPECT_FALSE(Seg::intersect(c.s1, c.s2, p, t1, t2, 0.0)) << c.what << ": touching needs a tolerance";
    }
}

TEST(Segment2DEdgeCasesTest, NoToleranceAlongTheSegment)
{
    // The second segment starts on the first one's line, half a tolerance
    // beyond its end: inside the box test, but no contact.
    const double tol = 1e-6;
    V p;
    double t1 = 0, t2 = 0;
    EXPECT_FALSE(Seg::intersect(Seg(V(0, 0), V(2, 0)), Seg(V(2 + tol / 2, 0), V(3, 1)), p, t1, t2, tol));
}

TEST(Segment2DEdgeCasesTest, SignedToleranceAndInteriorSide)
{
    const std::vector<Seg> square{Seg(V(0, 0), V(1, 0)), Seg(V(1, 0), V(1, 1)), Seg(V(1, 1), V(0, 1)),
                                  Seg(V(0, 1), V(0, 0))};
    struct Case
    {
        V point;
        double tolerance;
        bool interiorOnLeft;
        bool inside;
    };
    const std::vector<Case> cases{
        {V(0.5, 0.5), 0.0, true, true},    {V(1.5, 0.5), 0.0, true, false},
        {V(0.95, 0.5), -0.1, true, false}, {V(1.05, 0.5), 0.1, true, true},
        {V(1.5, 0.5), 0.0, false, true},   {V(0.5, 0.5), 0.0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seg::contains(square.begin(), square.end(), c.point, c.tolerance, c.interiorOnLeft), c.inside)
            << c.point.x << ", " << c.point.y << " tolerance " << c.tolerance << " left " << c.interiorOnLeft;

    // L shape: the notch is outside; a point nearest to the reflex vertex inside.
    const std::vector<V> corners{V(0, 0), V(2, 0), V(2, 1), V(1, 1), V(1, 2), V(0, 2)};
    std::vector<Seg> l;
    for (std::size_t i = 0; i < corners.size(); ++i)
        l.emplace_back(corners[i], corners[(i + 1) % corners.size()]);
    EXPECT_FALSE(Seg::contains(l.begin(), l.end(), V(1.2, 1.2), 0.0, true));
    EXPECT_TRUE(Seg::contains(l.begin(), l.end(), V(0.8, 0.8), 0.0, true));
}

} // namespace segment2d_edge_cases_test
