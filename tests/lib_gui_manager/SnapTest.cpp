// Picking and snapping on small hand-built graphs: the closest node in the
// square search area, the closest arches with the walk that stops after the
// requested count, and `snap` in free and constrained mode. Expected points
// are worked out by hand from the geometry of each case (feet of
// perpendiculars, crossings and midpoints of axis-aligned lines).

#include "SnapInst.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace snap_test
{

using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Node = Lines::node_t;
using Arch = Lines::arch_t;
using Vec = Lines::vec2_t;

constexpr double t = 0.1;

Arch* addLine(Lines& graph, const Vec& a, const Vec& b)
{
    return graph.addArch(graph.addNode(a, false, 0), graph.addNode(b, false, 0));
}

std::vector<Arch*> listedArches(const Lines& graph, const Vec& p)
{
    Lines::arch_list_t listed;
    graph.findArches(Vec(p.x - t, p.y - t), Vec(p.x + t, p.y + t), listed, true);
    return std::vector<Arch*>(listed.begin(), listed.end());
}

std::vector<Arch*> closestArches(const Lines& graph, const Vec& p, int count)
{
    std::vector<Arch*> arches;
    ci::geometry::getClosestArches(graph, p, arches, count, t);
    return arches;
}

#define EXPECT_VEC_NEAR(actual, expected)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_NEAR((actual).x, (expected).x, 1e-12);                                                        \
        EXPECT_NEAR((actual).y, (expected).y, 1e-12);                                                        \
    } while (false)

TEST(GetClosestNodeTest, SearchesASquareAndKeepsTheFirstListedOnTies)
{
    Lines graph(Vec(4, 4), true, true);
    Node* corner = graph.addNode(Vec(0.9 * t, 0.9 * t), false, 0);
    graph.addNode(Vec(1.1 * t, -1.1 * t), false, 0); // outside the square

    Node* found = nullptr;
    ASSERT_TRUE(ci::geometry::getClosestNode(graph, Vec(0, 0), &found, t));
    EXPECT_EQ(found, corner) << "about 1.27 t away, inside the square";

    Node* untouched = corner;
    EXPECT_FALSE(ci::geometry::getClosestNode(graph, Vec(2, 2), &untouched, t));
    EXPECT_EQ(untouched, corner) << "no node: the output is left as it was";

    // Two nodes at the same distance: the graph's own listing decides.
    Lines tie(Vec(4, 4), true, true);
    tie.addNode(Vec(1.05, 1), false, 0);
    tie.addNode(Vec(0.95, 1), false, 0);
    tie.addNode(Vec(1, 1.07), false, 0); // farther
    Lines::node_list_t listed;
    tie.findNodes(Vec(1 - t, 1 - t), Vec(1 + t, 1 + t), listed, false);
    Node* firstOfPair = nullptr;
    for (Node* node : listed)
    {
        if (node->position.y == 1)
        {
            firstOfPair = node;
            break;
        }
    }
    for (int run = 0; run < 3; ++run)
    {
        ASSERT_TRUE(ci::geometry::getClosestNode(tie, Vec(1, 1), &found, t));
        EXPECT_EQ(found, firstOfPair);
    }
}

TEST(GetClosestArchesTest, AcceptsArchesAbreastOfThePositionAndStopsAtTheCount)
{
    const Vec p(1, 0);
    // Three horizontal lines within t of p: only the first two accepted in
    // the graph's order count, even when the third is the nearest. The
    // drawing is made twice: the second time the line the graph lists last
    // gets the smallest distance.
    const auto drawThree = [](Lines& graph, const std::vector<double>& ys)
    {
        std::vector<Arch*> arches;
        for (double y : ys)
            arches.push_back(addLine(graph, Vec(0, y), Vec(2, y)));
        return arches;
    };
    std::vector<double> ys = {0.06, -0.03, 0.01};
    {
        Lines probe(Vec(4, 4), true, true);
        const std::vector<Arch*> made = drawThree(probe, ys);
        const std::vector<Arch*> listed = listedArches(probe, p);
        ASSERT_EQ(listed.size(), 3u);
        const auto last = std::find(made.begin(), made.end(), listed.back()) - made.begin();
        std::swap(ys[static_cast<std::size_t>(last)], ys[2]);
    }
    Lines three(Vec(4, 4), true, true);
    drawThree(three, ys);
    const std::vector<Arch*> listed = listedArches(three, p);
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_EQ(listed.back()->v1.y, 0.01) << "the graph lists the same drawing in the same order";
    std::vector<Arch*> firstTwo(listed.begin(), listed.begin() + 2);
    std::sort(firstTwo.begin(), firstTwo.end(),
              [&](const Arch* a, const Arch* b) { return std::abs(a->v1.y) < std::abs(b->v1.y); });
    EXPECT_EQ(closestArches(three, p, 2), firstTwo);
    const std::vector<Arch*> all = closestArches(three, p, 5);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front()->v1.y, 0.01) << "nearest first";
    EXPECT_EQ(all.back()->v1.y, 0.06);
    EXPECT_TRUE(closestArches(three, p, 0).empty());

    // Projection onto the arch, ends included; the line's distance decides,
    // strictly below t.
    struct Case
    {
        std::string name;
        Vec a, b;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"beyond the end", Vec(1.02, 0.05), Vec(3, 0.05), false},
        {"abreast of the end", Vec(1, 0.05), Vec(3, 0.05), true},
        {"at t", Vec(0, t), Vec(2, t), false},
        {"just inside t", Vec(0, 0.0999), Vec(2, 0.0999), true},
        {"slanted", Vec(0.95, -1), Vec(1.05, 1), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lines graph(Vec(4, 4), true, true);
        addLine(graph, c.a, c.b);
        EXPECT_EQ(closestArches(graph, p, 2).size(), c.accepted ? 1u : 0u);
    }
}

TEST(GetClosestArchesTest, AnArchAtTheDistanceOfAnAcceptedOneReplacesIt)
{
    const Vec p(1, 0);
    Lines graph(Vec(4, 4), true, true);
    addLine(graph, Vec(0, 0.05), Vec(2, 0.05));
    addLine(graph, Vec(0, -0.05), Vec(2, -0.05));
    addLine(graph, Vec(0, 0.08), Vec(2, 0.08));
    const std::vector<Arch*> listed = listedArches(graph, p);
    ASSERT_EQ(listed.size(), 3u);
    // The two at 0.05 share one entry: when both come before the arch at
    // 0.08, the later one holds it and the count of two is reached only
    // with the arch at 0.08; otherwise the walk stops before the second.
    std::vector<Arch*> atHalf;
    for (Arch* arch : listed)
        if (std::abs(arch->v1.y) == 0.05)
            atHalf.push_back(arch);
    Arch* farther =
        *std::find_if(listed.begin(), listed.end(), [](const Arch* a) { return a->v1.y == 0.08; });
    const bool fartherLast = listed.back() == farther;
    EXPECT_EQ(closestArches(graph, p, 2),
              (std::vector<Arch*>{fartherLast ? atHalf.back() : atHalf.front(), farther}));
}

struct SnapCase
{
    std::string name;
    std::function<void(Lines&)> draw;
    Vec position;
    Vec origin;
    Vec reference; // the grid position
    bool vertices, lines, intersections, perpendicular, align;
    bool snapped;
    Vec out;
    bool hit;
};

TEST(SnapTest, FreeModeTakesNodeThenCrossingThenPerpendicularThenLine)
{
    const auto horizontal = [](Lines& g) { addLine(g, Vec(0, 0), Vec(2, 0)); };
    // Crosses the horizontal at (1.05, 0), near its midpoint (1, 0).
    const auto cross = [](Lines& g)
    {
        addLine(g, Vec(0, 0), Vec(2, 0));
        addLine(g, Vec(1.05, -1), Vec(1.05, 3));
    };
    const auto vertical = [](Lines& g) { addLine(g, Vec(0.5, -1), Vec(0.5, 1)); };
    // Its midpoint (1, 1) is out of reach.
    const auto farVertical = [](Lines& g) { addLine(g, Vec(1, -1), Vec(1, 3)); };
    const Vec none(0, 0);
    const Vec p1(1.03, 0.01);
    const bool on = true, off = false;

    const std::vector<SnapCase> cases = {
        {"node over line", horizontal, Vec(0.03, 0.02), none, Vec(0.03, 0.02), on, on, on, on, off, true,
         Vec(0, 0), false},
        {"crossing over line and midpoint", cross, p1, none, p1, on, on, on, on, off, true, Vec(1.05, 0),
         false},
        {"without crossings the nearest line's midpoint", cross, p1, none, p1, on, on, off, off, off, true,
         Vec(1, 0), false},
        {"a crossing needs the switch only", cross, p1, none, p1, off, off, on, off, off, true, Vec(1.05, 0),
         false},
        {"midpoint within t", horizontal, Vec(1.08, 0.03), none, Vec(1.08, 0.03), on, on, on, on, off, true,
         Vec(1, 0), false},
        {"foot on the line", horizontal, Vec(1.5, 0.05), none, Vec(1.5, 0.05), on, on, on, on, off, true,
         Vec(1.5, 0), false},
        {"vertical line aligned to the grid", vertical, Vec(0.52, 0.33), none, Vec(0.5, 0.3), on, on, on, off,
         on, true, Vec(0.5, 0.3), false},
        {"vertical line without alignment", vertical, Vec(0.52, 0.33), none, Vec(0.5, 0.3), on, on, on, off,
         off, true, Vec(0.5, 0.33), false},
        {"horizontal line aligned to the grid", horizontal, Vec(1.33, 0.02), none, Vec(1.3, 0), on, on, on,
         off, on, true, Vec(1.3, 0), false},
        {"perpendicular foot from the anchor", farVertical, Vec(0.98, 0.06), Vec(0, 0.05), Vec(0.98, 0.06),
         on, on, on, on, off, true, Vec(1, 0.05), true},
        {"deviation beyond the angle: the line", farVertical, Vec(0.98, 0.06), Vec(0, 0.8), Vec(0.98, 0.06),
         on, on, on, on, off, true, Vec(1, 0.06), false},
        {"nothing in reach", horizontal, Vec(1, 0.5), none, Vec(1, 0.5), on, on, on, on, on, false,
         Vec(1, 0.5), false},
        {"every switch off", horizontal, Vec(0.03, 0.02), none, Vec(0.03, 0.02), off, off, off, off, off,
         false, Vec(0.03, 0.02), false},
    };
    for (const SnapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lines graph(Vec(4, 4), true, true);
        c.draw(graph);
        Vec direction;
        double distance = 0;
        if (c.origin != none)
        {
            const Vec v = c.position - c.origin;
            distance = std::sqrt(v.dot(v));
            direction = v / distance;
        }
        Vec out(-7, -7);
        Vec marker(-9, -9);
        bool hit = !c.hit;
        const bool snapped = ci::geometry::snap(graph, c.position, c.origin, c.reference, direction, distance,
                                                out, t, 0.2, c.align, c.vertices, c.lines, c.intersections,
                                                c.perpendicular, false, &hit, &marker);
        EXPECT_EQ(snapped, c.snapped);
        EXPECT_VEC_NEAR(out, c.out);
        EXPECT_VEC_NEAR(marker, c.out);
        EXPECT_EQ(hit, c.hit);
    }
}

TEST(SnapTest, ConstrainedModeHoldsTheResultOnTheRay)
{
    struct Case
    {
        std::string name;
        std::function<void(Lines&)> draw;
        Vec position;
        Vec direction;
        double distance;
        bool snapped;
        Vec out;
        bool markerWritten;
        Vec marker;
    };
    const Vec origin(0, 0);
    const std::vector<Case> cases = {
        {"a node projected onto the ray, the marker on the node",
         [](Lines& g) { addLine(g, Vec(1.02, 0.05), Vec(3, 2)); }, Vec(1.0, 0.03), Vec(1, 0), 1.0, true,
         Vec(1.02, 0), true, Vec(1.02, 0.05)},
        {"a line crossing the probe", [](Lines& g) { addLine(g, Vec(1, -1), Vec(1, 3)); }, Vec(0.98, 0.02),
         Vec(1, 0), 0.98, true, Vec(1, 0), false, Vec()},
        {"a crossing near the line's midpoint gives the midpoint",
         [](Lines& g) { addLine(g, Vec(1, -0.9), Vec(1, 1.1)); }, Vec(0.98, 0.05), Vec(1, 0), 0.98, true,
         Vec(1, 0.1), false, Vec()},
        {"nothing: origin + L d", [](Lines& g) { addLine(g, Vec(10, 10), Vec(11, 10)); }, Vec(3.1, 3.9),
         Vec(0.6, 0.8), 5.0, false, Vec(3, 4), true, Vec(3, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lines graph(Vec(4, 4), true, true);
        c.draw(graph);
        Vec out;
        const Vec sentinel(-9, -9);
        Vec marker = sentinel;
        bool hit = true;
        EXPECT_EQ(ci::geometry::snap(graph, c.position, origin, c.position, c.direction, c.distance, out, t,
                                     0.2, true, true, true, true, true, true, &hit, &marker),
                  c.snapped);
        EXPECT_VEC_NEAR(out, c.out);
        EXPECT_VEC_NEAR(marker, c.markerWritten ? c.marker : sentinel);
        EXPECT_FALSE(hit);
    }
}

TEST(SnapTest, WorksOnTheAreasGraphAndWithoutOptionalOutputs)
{
    Areas graph(Vec(4, 4), true);
    auto* a = graph.addNode(Vec(0, 0), false, 0);
    auto* b = graph.addNode(Vec(2, 0), false, 0);
    graph.addArch(a, b);
    Vec out;
    EXPECT_TRUE(ci::geometry::snap(graph, Vec(1.5, 0.04), Vec(), Vec(), Vec(), 0.0, out, t, 0.2, false, true,
                                   true, true, false, false, nullptr, nullptr));
    EXPECT_VEC_NEAR(out, Vec(1.5, 0));
    EXPECT_TRUE(ci::geometry::snap(graph, Vec(1.95, 0.04), Vec(), Vec(), Vec(), 0.0, out, t, 0.2, false, true,
                                   true, true, false, false, nullptr, nullptr));
    EXPECT_VEC_NEAR(out, Vec(2, 0));
}

TEST(GetConnectedArchesTest, WalksBreadthFirstThroughAcceptedArches)
{
    // A chain a-b-c-d and a spur at b; the predicate refuses the spur.
    Lines graph(Vec(4, 4), true, true);
    Node* n[5];
    const Vec positions[] = {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(3, 0), Vec(1, 1)};
    for (int i = 0; i < 5; ++i)
        n[i] = graph.addNode(positions[i], false, 0);
    Arch* ab = graph.addArch(n[0], n[1]);
    Arch* cb = graph.addArch(n[2], n[1]);
    Arch* cd = graph.addArch(n[2], n[3]);
    Arch* spur = graph.addArch(n[1], n[4]);

    int calls = 0;
    const ci::geometry::ConnectedArchPredicate<Lines> noSpur = [&](const Arch* from, const Arch* candidate)
    {
        ++calls;
        EXPECT_EQ(from, ab) << "always called with the arch the walk began at";
        return candidate != spur;
    };
    std::vector<Arch*> arches;
    ci::geometry::getConnectedArches<Lines>(noSpur, ab, arches);
    EXPECT_EQ(arches, (std::vector<Arch*>{ab, cb, cd}));
    EXPECT_GT(calls, 0);

    arches.clear();
    ci::geometry::getConnectedArches<Lines>([](const Arch*, const Arch*) { return false; }, cd, arches);
    EXPECT_EQ(arches, (std::vector<Arch*>{cd})) << "a predicate refusing everything leaves the start alone";

    EXPECT_THROW(ci::geometry::getConnectedArches<Lines>({}, ab, arches), boost::bad_function_call);
}

#undef EXPECT_VEC_NEAR

} // namespace snap_test
