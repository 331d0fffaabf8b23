// The section stack's drawing data: one entry per section placed by its
// level's matrices, and snapping to its vertices and triangle sides checked
// against brute force over the same data.

#include "GraphExtrusionStack.h"

#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace
{

using namespace extrusion_test;
using Data = ci::geometry::GraphExtrusionRenderingDataManager;
using Segment = ci::geometry::GraphExtrusionRenderingDataSegment3D;

boost::shared_ptr<Data> dataOf(const Stack& stack, bool boundary = false)
{
    const auto step = stack.step;
    return boost::make_shared<Data>([step](Data::graphs_t& graphs) { step->getGraphs(graphs); }, stack.input,
                                    boundary);
}

double distance(const Vec3& a, const Vec3& b)
{
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Every drawn vertex and every triangle side of the entries, in order.
struct Drawn
{
    std::vector<Vec3> points;
    std::vector<std::pair<Vec3, Vec3>> sides;
};

template <class Layer> void collect(Layer& layer, Drawn& out)
{
    for (const auto& cycle : layer.getCyclesData())
    {
        out.points.insert(out.points.end(), cycle.positions.begin(), cycle.positions.end());
        for (std::size_t t = 0; t + 2 < cycle.indices.size(); t += 3)
        {
            const auto& p = cycle.positions;
            const auto a = static_cast<std::size_t>(cycle.indices[t]);
            const auto b = static_cast<std::size_t>(cycle.indices[t + 1]);
            const auto c = static_cast<std::size_t>(cycle.indices[t + 2]);
            out.sides.emplace_back(p[a], p[b]);
            out.sides.emplace_back(p[b], p[c]);
            out.sides.emplace_back(p[c], p[a]);
        }
    }
}

Drawn drawnOf(const Data& data)
{
    Drawn out;
    for (const auto& level : data.getLayers())
    {
        if (level.areas)
            collect(*level.areas, out);
        if (level.boundary)
            collect(*level.boundary, out);
    }
    return out;
}

// The distance from p to the segment (not the line), for the brute force.
double segmentDistance(const Vec3& p, const Vec3& a, const Vec3& b)
{
    const Vec3 ab = b - a;
    const double length2 = ab.dot(ab);
    double t = length2 > 0 ? (p - a).dot(ab) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return distance(p, a + ab * t);
}

TEST(GraphExtrusionRenderingDataTest, AnEmptyStackLeavesTheEmptyBox)
{
    const Stack stack;
    const auto data = dataOf(stack);
    Vec3 min;
    Vec3 max;
    data->getExtents(min, max);
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(min, Vec3(big, big, big));
    EXPECT_EQ(max, Vec3(-big, -big, -big));
    EXPECT_TRUE(data->getLayers().empty());
    Vec3 found;
    EXPECT_FALSE(data->findVertex(Vec3(), 1.0, found));
    EXPECT_FALSE(data->findSegment(Vec3(), 1.0, found));
}

TEST(GraphExtrusionRenderingDataTest, VisibilityFollowsTheSectionMapAndIsTrueBeyondTheStack)
{
    Stack stack = squareStack(2);
    ci::ParameterMap hidden = stack.input->getGraphParams(1);
    hidden["visible"] = false;
    stack.input->setGraphParams(1, hidden);
    const auto data = dataOf(stack);
    EXPECT_TRUE(data->isRenderingDataVisible(0));
    EXPECT_FALSE(data->isRenderingDataVisible(1));
    EXPECT_TRUE(data->isRenderingDataVisible(2));
    EXPECT_TRUE(data->isRenderingDataVisible(-1));
}

TEST(GraphExtrusionRenderingDataTest, SectionsArePlacedOnTopOfEachOtherWithTheirExtents)
{
    const Stack stack = squareStack(2);
    const auto data = dataOf(stack);
    Vec3 min;
    Vec3 max;
    data->getExtents(min, max);
    EXPECT_EQ(min, Vec3(0, 0, 0));
    EXPECT_EQ(max, Vec3(2, 2, 2));
    ASSERT_EQ(data->getLayers().size(), 2u);
    // Section 1 (the 2 m square) lies between z = 1 and z = 2.
    auto& level = *data->getLayers()[1].areas;
    for (const auto& cycle : level.getCyclesData())
        for (const Vec3& p : cycle.positions)
        {
            EXPECT_GE(p.z, 1.0 - 1e-12);
            EXPECT_LE(p.z, 2.0 + 1e-12);
        }
    const auto& matrices = data->getGraphExtrusion()->getTransformations();
    ASSERT_EQ(matrices.size(), 4u);
    EXPECT_DOUBLE_EQ(matrices[2][14], 1.0) << "bottom of section 1";
    EXPECT_DOUBLE_EQ(matrices[3][14], 2.0) << "top of section 1";
}

TEST(GraphExtrusionRenderingDataTest, ASectionWithoutDataKeepsItsEntrySoLaterEntriesStayInPlace)
{
    Stack stack;
    stack.addGraph(squareGraph<Areas>(0, 0, 1));
    stack.addGraph(boost::make_shared<Areas>(Vec(64, 64), true));
    stack.addGraph(squareGraph<Areas>(5, 5, 1));
    for (int i = 0; i < 3; ++i)
        stack.addSection(i);
    const auto data = dataOf(stack);
    data->generate();
    const auto& levels = data->getLayers();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0].hasData());
    EXPECT_FALSE(levels[1].hasData());
    ASSERT_TRUE(levels[2].hasData());
    Vec3 min;
    Vec3 max;
    data->getExtents(min, max);
    EXPECT_EQ(max, Vec3(6, 6, 3)) << "section 2 on top, at its own place";
    // Entry 2 is the square at (5, 5), not the square of section 0.
    Vec3 found;
    EXPECT_TRUE(data->findVertex(Vec3(5, 5, 2), 1e-9, found));
}

TEST(GraphExtrusionRenderingDataTest, EveryTriangleSideAndEveryVertexIsRecordedOncePerUse)
{
    const Stack stack = squareStack(1);
    const auto data = dataOf(stack);
    data->generate();
    const Drawn drawn = drawnOf(*data);
    ASSERT_FALSE(drawn.sides.empty());
    EXPECT_EQ(data->getSegmentCount(), drawn.sides.size());
    EXPECT_EQ(data->getPointCount(), drawn.points.size());

    // The top face's diagonal belongs to both of its triangles.
    int diagonals = 0;
    int corners = 0;
    for (const auto& side : drawn.sides)
    {
        const bool d1 = (side.first == Vec3(0, 0, 1) && side.second == Vec3(1, 1, 1)) ||
                        (side.first == Vec3(1, 1, 1) && side.second == Vec3(0, 0, 1));
        const bool d2 = (side.first == Vec3(1, 0, 1) && side.second == Vec3(0, 1, 1)) ||
                        (side.first == Vec3(0, 1, 1) && side.second == Vec3(1, 0, 1));
        diagonals += d1 || d2;
    }
    for (const Vec3& p : drawn.points)
        corners += p == Vec3(0, 0, 1);
    EXPECT_EQ(diagonals, 2);
    EXPECT_GE(corners, 2) << "the top face and the walls each keep the corner";
}

TEST(GraphExtrusionRenderingDataTest, VertexSnappingUsesTheToleranceCube)
{
    const Stack stack = squareStack(1);
    const auto data = dataOf(stack);
    data->generate();
    Vec3 found(9, 9, 9);
    EXPECT_TRUE(data->findVertex(Vec3(1, 1, 1), 0.0, found));
    EXPECT_EQ(found, Vec3(1, 1, 1));
    found = Vec3(9, 9, 9);
    EXPECT_FALSE(data->findVertex(Vec3(1, 1, 1 + 1e-9), 0.0, found));
    EXPECT_EQ(found, Vec3(9, 9, 9)) << "left as it was";
    // A corner of the cube is accepted, farther than the tolerance itself.
    EXPECT_TRUE(data->findVertex(Vec3(1.09, 1.09, 1.09), 0.1, found));
    EXPECT_EQ(found, Vec3(1, 1, 1));
    // The nearest of two in reach.
    EXPECT_TRUE(data->findVertex(Vec3(0.7, 1, 1), 0.5, found));
    EXPECT_EQ(found, Vec3(1, 1, 1));
}

TEST(GraphExtrusionRenderingDataTest, SegmentSnappingGivesTheFootOfThePerpendicular)
{
    const Stack stack = squareStack(1);
    const auto data = dataOf(stack);
    data->generate();
    Vec3 found;
    ASSERT_TRUE(data->findSegment(Vec3(0.3, -0.02, 0.01), 0.05, found));
    EXPECT_NEAR(found.x, 0.3, 1e-12);
    EXPECT_NEAR(found.y, 0.0, 1e-12);
    EXPECT_NEAR(found.z, 0.0, 1e-12);
    // Beyond the end of every side: nothing.
    EXPECT_FALSE(data->findSegment(Vec3(-0.2, -0.2, 0.0), 0.05, found));
}

TEST(GraphExtrusionRenderingDataTest, SegmentHitTests)
{
    const Segment point(Vec3(1, 1, 1), Vec3(1, 1, 1));
    EXPECT_TRUE(point.hitTest(Vec3(1.05, 0.95, 1.1), 0.1)) << "a zero-length segment hits in its box";
    EXPECT_TRUE(point.hitTest(Vec3(1.1, 1.1, 0.9), 0.1));
    EXPECT_FALSE(point.hitTest(Vec3(1.2, 1, 1), 0.1));

    const Segment side(Vec3(0, 0, 0), Vec3(2, 0, 0));
    const struct
    {
        Vec3 p;
        bool hit;
    } cases[] = {
        {Vec3(1, 0.05, 0), true},   {Vec3(1, 0.1, 0), true},     {Vec3(1, 0.11, 0), false},
        {Vec3(-0.05, 0, 0), false}, {Vec3(2.05, 0.0, 0), false}, {Vec3(0, 0.05, 0.05), true},
        {Vec3(1, 0, 0.2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(side.hitTest(c.p, 0.1), c.hit) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(GraphExtrusionRenderingDataTest, NothingIsFoundAfterClearUntilTheNextGeneration)
{
    const Stack stack = squareStack(1);
    const auto data = dataOf(stack);
    Vec3 min;
    Vec3 max;
    data->getExtents(min, max);
    data->clear();
    Vec3 found;
    EXPECT_TRUE(data->isDirty());
    EXPECT_TRUE(data->getLayers().empty());
    EXPECT_FALSE(data->findVertex(Vec3(1, 1, 1), 0.1, found));
    EXPECT_FALSE(data->findSegment(Vec3(0.5, 0, 0), 0.1, found));
    Vec3 min2;
    Vec3 max2;
    data->getExtents(min2, max2);
    EXPECT_EQ(min2, min);
    EXPECT_EQ(max2, max);
    EXPECT_TRUE(data->findVertex(Vec3(1, 1, 1), 0.1, found));
}

TEST(GraphExtrusionRenderingDataTest, SnappingAgreesWithBruteForce)
{
    Stack stack;
    // Three sections, one of them rotated and shifted in its plane.
    for (int i = 0; i < 3; ++i)
    {
        stack.addGraph(squareGraph<Areas>(0.1 * i, 0, 1.0 + 0.5 * i));
        stack.addSection(i, 0.5 + 0.25 * i);
    }
    ci::ParameterMap placed = stack.input->getGraphParams(1);
    placed["s_tx"] = 0.3;
    placed["s_gamma"] = 30.0;
    stack.input->setGraphParams(1, placed);
    const auto data = dataOf(stack);
    data->generate();
    const Drawn drawn = drawnOf(*data);

    std::mt19937 random(20261230);
    std::uniform_real_distribution<double> coordinate(-0.5, 2.5);
    std::uniform_real_distribution<double> reach(0.0, 0.2);
    int vertexHits = 0;
    int segmentHits = 0;
    for (int q = 0; q < 10000; ++q)
    {
        const Vec3 p(coordinate(random), coordinate(random), coordinate(random) * 0.8);
        const double tolerance = reach(random);

        double bestVertex = -1.0;
        for (const Vec3& v : drawn.points)
            if (std::abs(v.x - p.x) <= tolerance && std::abs(v.y - p.y) <= tolerance &&
                std::abs(v.z - p.z) <= tolerance && (bestVertex < 0 || distance(v, p) < bestVertex))
                bestVertex = distance(v, p);
        Vec3 vertex;
        const bool vertexFound = data->findVertex(p, tolerance, vertex);
        ASSERT_EQ(vertexFound, bestVertex >= 0) << q;
        if (vertexFound)
        {
            ++vertexHits;
            EXPECT_NEAR(distance(vertex, p), bestVertex, 1e-12) << q;
        }

        double bestSide = -1.0;
        for (const auto& side : drawn.sides)
            if (Segment(side.first, side.second).hitTest(p, tolerance))
            {
                const double d = segmentDistance(p, side.first, side.second);
                if (bestSide < 0 || d < bestSide)
                    bestSide = d;
            }
        Vec3 foot;
        const bool sideFound = data->findSegment(p, tolerance, foot);
        ASSERT_EQ(sideFound, bestSide >= 0) << q;
        if (sideFound)
        {
            ++segmentHits;
            EXPECT_NEAR(distance(foot, p), bestSide, 1e-9) << q;
        }
    }
    EXPECT_GT(vertexHits, 50);
    EXPECT_GT(segmentHits, 500);
}

TEST(GraphExtrusionRenderingDataTest, TheBoundaryVariantPlacesBoundaryGraphs)
{
    const Stack stack = squareStack<Boundary>(2);
    const auto areas = dataOf(stack, false);
    const auto boundary = dataOf(stack, true);
    boundary->generate();
    areas->generate();
    ASSERT_EQ(boundary->getLayers().size(), 2u);
    EXPECT_TRUE(boundary->getLayers()[1].boundary);
    EXPECT_FALSE(boundary->getLayers()[1].areas);
    EXPECT_TRUE(boundary->usesBoundaryGraphs());
    Vec3 found;
    EXPECT_TRUE(boundary->findVertex(Vec3(2, 2, 2), 1e-9, found));
    // Boundary graphs are not areas graphs: the areas variant draws nothing of them.
    ASSERT_EQ(areas->getLayers().size(), 2u);
    EXPECT_FALSE(areas->getLayers()[0].hasData());
}

TEST(GraphExtrusionRenderingDataTest, AnEmptyGraphSourceThrowsAfterReleasingTheOldData)
{
    const Stack stack = squareStack(1);
    Data data(Data::get_graphs_t(), stack.input, false);
    EXPECT_THROW(data.generate(), boost::bad_function_call);
    EXPECT_FALSE(data.isDirty());
    EXPECT_TRUE(data.getLayers().empty());
}

} // namespace
