// The convex hull of plane points against hand cases and a brute-force hull:
// a point is a corner when some line through it has every other point
// strictly on one side.

#include "geometry/Hull2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{

using P2 = ci::math::vec2<double>;

std::vector<P2> hullOf(const std::vector<P2>& points)
{
    std::vector<P2> hull;
    ci::geometry::hull2d(points, hull);
    return hull;
}

double crossOf(const P2& a, const P2& b, const P2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The closed hull from its edges: a -> b is a hull edge when every other
// point lies strictly left of it or strictly between a and b; the walk starts
// at the least point.
std::vector<P2> bruteForceHull(std::vector<P2> points)
{
    std::sort(points.begin(), points.end(), ci::geometry::point_less<double>);
    points.erase(std::unique(points.begin(), points.end(),
                             [](const P2& a, const P2& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    // Edges a -> b with every other point strictly left or on the segment.
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = 0; b < points.size(); ++b)
        {
            if (a == b)
                continue;
            bool hullEdge = true;
            for (std::size_t c = 0; c < points.size() && hullEdge; ++c)
            {
                if (c == a || c == b)
                    continue;
                const double s = crossOf(points[a], points[b], points[c]);
                if (s < 0.0)
                    hullEdge = false;
                else if (s == 0.0)
                {
                    // Collinear: it must lie strictly between a and b.
                    const double t = (points[c].x - points[a].x) * (points[b].x - points[a].x) +
                                     (points[c].y - points[a].y) * (points[b].y - points[a].y);
                    const double l = (points[b].x - points[a].x) * (points[b].x - points[a].x) +
                                     (points[b].y - points[a].y) * (points[b].y - points[a].y);
                    hullEdge = t > 0.0 && t < l;
                }
            }
            if (hullEdge)
                edges.emplace_back(a, b);
        }
    std::vector<P2> hull = {points.front()};
    if (points.size() == 1)
    {
        hull.push_back(points.front());
        return hull;
    }
    std::size_t at = 0;
    for (std::size_t step = 0; step <= points.size(); ++step)
    {
        const auto next =
            std::find_if(edges.begin(), edges.end(), [&](const auto& e) { return e.first == at; });
        if (next == edges.end())
            break;
        at = next->second;
        hull.push_back(points[at]);
        if (at == 0)
            break;
    }
    return hull;
}

void expectSame(const std::vector<P2>& a, const std::vector<P2>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y) << what << " at " << i;
}

TEST(Hull2DTest, HandCases)
{
    const std::vector<P2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    const std::vector<P2> closedSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    expectSame(hullOf(square), closedSquare, "square");
    std::vector<P2> withEdgePoint = square;
    withEdgePoint.push_back({0.5, 0});
    expectSame(hullOf(withEdgePoint), closedSquare, "point on an edge");
    expectSame(hullOf({{0, 0}, {0, 1}, {0, 2}}), {{0, 0}, {0, 2}, {0, 0}}, "vertical line");
    expectSame(hullOf({{2, 3}}), {{2, 3}, {2, 3}}, "one point");
    expectSame(hullOf({{2, 3}, {2, 3}}), {{2, 3}, {2, 3}}, "one point twice");
    EXPECT_TRUE(hullOf({}).empty());
    expectSame(hullOf({{0, 0}, {1, 1}, {2, 2}}), {{0, 0}, {2, 2}, {0, 0}}, "diagonal line");
    EXPECT_TRUE(ci::geometry::point_less<double>({0, 5}, {1, 0}));
    EXPECT_TRUE(ci::geometry::point_less<double>({1, 0}, {1, 2}));
    EXPECT_FALSE(ci::geometry::point_less<double>({1, 2}, {1, 2}));
}

TEST(Hull2DTest, AgreesWithBruteForce)
{
    std::mt19937 random(108);
    for (int round = 0; round < 300; ++round)
    {
        // Points on a coarse grid, so that ties, collinear runs and vertical
        // edges come up often.
        const int grid = 2 + round % 6;
        std::uniform_int_distribution<int> coordinate(0, grid);
        std::vector<P2> points(1 + random() % 12);
        for (P2& p : points)
            p = P2(coordinate(random), coordinate(random));
        const std::vector<P2> hull = hullOf(points);
        const std::vector<P2> expected = bruteForceHull(points);
        expectSame(hull, expected, ("round " + std::to_string(round)).c_str());
    }
}

} // namespace

// Screen pixels: the same hull over int points, counter-clockwise and closed,
// also for coordinates whose products overflow an int.
TEST(Hull2DTest, IntegerPixels)
{
    using P2i = ci::math::vec2<int>;
    struct Case
    {
        const char* name;
        std::vector<P2i> points;
        std::vector<P2i> hull;
    };
    const std::vector<Case> cases = {
        {"collinear, equal x", {{5, 7}, {5, 1}, {5, 4}}, {{5, 1}, {5, 7}, {5, 1}}},
        {"duplicates", {{0, 0}, {4, 0}, {4, 0}, {0, 3}, {0, 3}, {0, 0}}, {{0, 0}, {4, 0}, {0, 3}, {0, 0}}},
        {"square with inner and edge points",
         {{10, 10}, {0, 0}, {10, 0}, {5, 5}, {0, 10}, {5, 0}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"large pixels",
         {{-60000, -60000}, {60000, -60000}, {0, 60000}, {0, 0}},
         {{-60000, -60000}, {60000, -60000}, {0, 60000}, {-60000, -60000}}},
    };
    for (const Case& c : cases)
    {
        std::vector<P2i> hull;
        ci::geometry::hull2d(c.points, hull);
        ASSERT_EQ(hull.size(), c.hull.size()) << c.name;
        for (std::size_t i = 0; i < hull.size(); ++i)
        {
            EXPECT_EQ(hull[i].x, c.hull[i].x) << c.name << " corner " << i;
            EXPECT_EQ(hull[i].y, c.hull[i].y) << c.name << " corner " << i;
        }
    }
    EXPECT_TRUE(ci::geometry::point_less<int>({1, 9}, {2, 0}));
    EXPECT_FALSE(ci::geometry::point_less<int>({2, 0}, {2, 0}));
}
