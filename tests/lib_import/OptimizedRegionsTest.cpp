// The regions that optimised first-generation lines enclose, against the
// regions the current planar clean-up step leaves on the same drawing.

#include "FirstGenerationInst.h"
#include "PlanarCleanUpRun.h"
#include "geometry/graph2D/algorithm/FloodFill.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <random>
#include <vector>

namespace
{

using Document = ci::heat_conduction_2d::first_generation::ConstructionLinesD;
using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Segments = std::vector<std::array<double, 4>>;

// Overlapping axis-parallel rectangles with corners on a 0.1 m grid, so that
// the centre of every grid cell lies inside a region, never on a line.
Segments randomRectangles(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> corner(0, 40);
    Segments segments;
    for (int i = 0; i < count; ++i)
    {
        int x0 = corner(random);
        int x1 = corner(random);
        int y0 = corner(random);
        int y1 = corner(random);
        if (x0 == x1 || y0 == y1)
        {
            --i;
            continue;
        }
        const double a = 0.1 * std::min(x0, x1);
        const double b = 0.1 * std::max(x0, x1);
        const double c = 0.1 * std::min(y0, y1);
        const double d = 0.1 * std::max(y0, y1);
        segments.push_back({a, c, b, c});
        segments.push_back({b, c, b, d});
        segments.push_back({b, d, a, d});
        segments.push_back({a, d, a, c});
    }
    return segments;
}

boost::shared_ptr<Graph> cleanedUp(const Segments& segments)
{
    ci::test::PlanarCleanUpRun run(segments);
    EXPECT_TRUE(run.outputNode->validate());
    return run.output;
}

// The optimised lines as a graph of the current model, one node per vertex.
boost::shared_ptr<Graph> optimized(const Segments& segments)
{
    Document source;
    for (const auto& s : segments)
        EXPECT_EQ(source.addLine(s[0], s[1], s[2], s[3]), 1);
    Document target;
    bool regenerated = false;
    EXPECT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    std::vector<Graph::Node*> nodes;
    for (const Document::Vertex& vertex : target.vertices)
        nodes.push_back(graph->addNode(Vec(vertex.position.x, vertex.position.y), false, 0));
    for (const Document::Line& line : target.lines)
        graph->addArch(nodes[static_cast<std::size_t>(line.vertex1)],
                       nodes[static_cast<std::size_t>(line.vertex2)]);
    return graph;
}

double signedArea(const std::list<Vec>& loop)
{
    double twice = 0;
    for (auto p = loop.begin(); p != loop.end(); ++p)
    {
        auto q = std::next(p) == loop.end() ? loop.begin() : std::next(p);
        twice += p->x * q->y - q->x * p->y;
    }
    return twice / 2;
}

// The net area of the region around the point, -1 when it lies in none.
double regionArea(const Graph& graph, const Vec& point)
{
    std::list<Vec> loop;
    std::list<std::list<Vec>> holes;
    if (!ci::geometry::getFloodFill(graph, point, loop, holes))
        return -1;
    double area = signedArea(loop);
    for (const auto& hole : holes)
        area += signedArea(hole);
    return area;
}

TEST(OptimizedRegionsTest, RandomRectanglesEncloseTheRegionsOfTheCleanUpStep)
{
    std::mt19937 random(126);
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        const Segments segments = randomRectangles(random, 2 + round);
        const auto ours = optimized(segments);
        const auto current = cleanedUp(segments);
        int inside = 0;
        for (int i = 0; i < 40; i += 3)
            for (int j = 0; j < 40; j += 3)
            {
                const Vec point(0.1 * i + 0.05, 0.1 * j + 0.05);
                const double expected = regionArea(*current, point);
                inside += expected > 0;
                EXPECT_NEAR(regionArea(*ours, point), expected, 1e-9) << point.x << ", " << point.y;
            }
        EXPECT_GT(inside, 0);
    }
}

} // namespace
