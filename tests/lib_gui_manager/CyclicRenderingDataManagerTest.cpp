// The region prisms and edge rectangles of the areas, elements and boundary
// graphs: the prism of a rectangle, holes of any direction and width, edge
// materials on either twin with their heights and colours, the dense storage
// under erasure, smooth walls, refused triangulations and the lazy rebuild.
// Expected values are worked out by hand from the drawn shapes.

#include "CyclicRenderingSupport.h"
#include "ProcessLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace cyclic_rendering_test
{

template <class G> using Manager = ci::geometry::CyclicRenderingDataManager<G>;

// Number of lines the rendering data wrote to the error log since `before`.
std::size_t logLinesSince(const std::string& before)
{
    const std::string now = errorLogText();
    const std::string added = now.substr(before.size());
    std::size_t lines = 0;
    for (std::size_t at = added.find("Drawing data"); at != std::string::npos;
         at = added.find("Drawing data", at + 1))
        ++lines;
    return lines;
}

// Every index of a region's data addresses its arrays, and the per-vertex
// arrays have one entry per position.
template <class Data> void expectConsistent(const Data& d)
{
    ASSERT_EQ(d.normals.size(), d.positions.size());
    ASSERT_EQ(d.textureCoordinates.size(), d.positions.size());
    ASSERT_EQ(d.indices.size() % 3, 0u);
    ASSERT_EQ(d.faceIndexCount % 3, 0);
    ASSERT_LE(static_cast<std::size_t>(2 * d.faceVertexCount), d.positions.size());
    for (const int i : d.indices)
        ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < d.positions.size()) << i;
}

// A 2 x 1 rectangle, counter-clockwise, with the region height `height`
// (ignored by the elements graph, whose regions are flat).
template <class G> void expectRectanglePrism(double height, double expectedHeight)
{
    SCOPED_TRACE(testing::Message() << typeid(G).name() << " height " << height);
    auto graph = emptyGraph<G>();
    auto* cycle = addRegion(*graph, {Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)});
    ASSERT_NE(cycle, nullptr);
    if constexpr (!std::is_same_v<G, Elements>)
        cycle->m_dThickness = height;
    Manager<G> manager(graph);
    const auto& all = manager.getCyclesData();
    ASSERT_EQ(all.size(), 1u);
    const auto& d = all[0];
    expectConsistent(d);
    const double h = expectedHeight;
    EXPECT_EQ(d.cycle, cycle);
    EXPECT_EQ(d.faceVertexCount, 4);
    EXPECT_EQ(d.faceIndexCount, 6);
    // 4 top, 4 bottom, 4 flat walls of 4; 2 top, 2 bottom and 4 x 2 wall triangles.
    ASSERT_EQ(d.positions.size(), 4u + 4u + 16u);
    ASSERT_EQ(d.indices.size(), 6u + 6u + 24u);

    // Faces: the top at h facing up, the bottom at 0 facing down, wound the other way.
    const std::vector<Vec> corners{Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)};
    for (int i = 0; i < 4; ++i)
    {
        const Vec3& top = d.positions[i];
        const Vec3& bottom = d.positions[4 + i];
        EXPECT_NE(std::find(corners.begin(), corners.end(), Vec(top.x, top.y)), corners.end());
        EXPECT_EQ(top.z, h);
        EXPECT_EQ(bottom, Vec3(top.x, top.y, 0.0));
        EXPECT_EQ(d.normals[i], Vec3(0, 0, 1));
        EXPECT_EQ(d.normals[4 + i], Vec3(0, 0, -1));
        EXPECT_EQ(d.textureCoordinates[i], Vec(top.x, top.y));
        EXPECT_EQ(d.textureCoordinates[4 + i], Vec(top.x, top.y));
    }
    double topArea = 0;
    for (int t = 0; t < 6; t += 3)
    {
        const double area = triangleArea(d.positions[d.indices[t]], d.positions[d.indices[t + 1]],
                                         d.positions[d.indices[t + 2]]);
        EXPECT_GT(area, 0) << "top triangles run counter-clockwise";
        topArea += area;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d.indices[6 + t + k], d.indices[t + 2 - k] + 4);
    }
    EXPECT_DOUBLE_EQ(topArea, 2.0);

    // Walls: one per arch in arch order, bottom and top at its start, then at its end.
    double along = 0;
    int wall = 0;
    for (const auto* arch : cycle->getArches())
    {
        const int b = 8 + 4 * wall;
        const Vec p1 = arch->getNode1()->position;
        const Vec p2 = arch->getNode2()->position;
        EXPECT_EQ(d.positions[b], Vec3(p1.x, p1.y, 0));
        EXPECT_EQ(d.positions[b + 1], Vec3(p1.x, p1.y, h));
        EXPECT_EQ(d.positions[b + 2], Vec3(p2.x, p2.y, 0));
        EXPECT_EQ(d.positions[b + 3], Vec3(p2.x, p2.y, h));
        const int expectedTriangles[] = {b, b + 2, b + 1, b + 1, b + 2, b + 3};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(d.indices[12 + 6 * wall + k], expectedTriangles[k]);
        // The outward normal of a side of a counter-clockwise outline; none without height.
        const Vec3 outward =
            h > 0 ? Vec3(p2.y - p1.y, p1.x - p2.x, 0) / std::hypot(p2.x - p1.x, p2.y - p1.y) : Vec3();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.normals[b + k], outward);
        EXPECT_EQ(d.textureCoordinates[b], Vec(along, 0));
        EXPECT_EQ(d.textureCoordinates[b + 1], Vec(along, h));
        along += std::hypot(p2.x - p1.x, p2.y - p1.y);
        EXPECT_EQ(d.textureCoordinates[b + 2], Vec(along, 0));
        EXPECT_EQ(d.textureCoordinates[b + 3], Vec(along, h));
        ++wall;
    }
    EXPECT_DOUBLE_EQ(along, 6.0);

    ASSERT_EQ(d.outline.size(), 5u);
    EXPECT_EQ(d.outline.front(), d.outline.back());
    EXPECT_EQ(std::vector<Vec>(d.outline.begin(), d.outline.end() - 1), polygonOf(*cycle));

    // Two triangles of equal area: the label sits in the first.
    const Vec3 first =
        (d.positions[d.indices[0]] + d.positions[d.indices[1]] + d.positions[d.indices[2]]) / 3.0;
    EXPECT_EQ(d.center, first);
    EXPECT_EQ(d.center.z, h);

    // The contained points are the two centroids: both inside, together balanced on the middle.
    const auto& contained = cycle->getContainedPoints();
    ASSERT_EQ(contained.size(), 2u);
    Vec sum(0, 0);
    for (const Vec& p : contained)
    {
        EXPECT_TRUE(insidePolygon(corners, p));
        sum = sum + p;
    }
    EXPECT_NEAR(sum.x / 2, 1.0, 1e-12);
    EXPECT_NEAR(sum.y / 2, 0.5, 1e-12);
}

TEST(CyclicRenderingDataManagerTest, RectangleIsAPrismOfItsThicknessInEveryGraph)
{
    for (const double h : {0.3, 0.0})
    {
        expectRectanglePrism<Areas>(h, h);
        expectRectanglePrism<Boundary>(h, h);
    }
    expectRectanglePrism<Elements>(0.3, 0.0);
}

TEST(CyclicRenderingDataManagerTest, ElementsHaveNoEdgeData)
{
    auto graph = emptyGraph<Elements>();
    auto* cycle = addRegion(*graph, {Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)});
    Manager<Elements> manager(graph);
    ASSERT_EQ(manager.getCyclesData().size(), 1u);
    EXPECT_TRUE(manager.getArchesData().empty());
    for (const auto* arch : cycle->getArches())
    {
        EXPECT_FALSE(manager.generateArchData(arch));
        EXPECT_EQ(manager.getArchThickness(arch), 0.0);
        EXPECT_EQ(manager.getArchWithProperties(arch), arch);
    }
    EXPECT_TRUE(manager.getArchesData().empty());
}

// A 10 x 10 area of thickness 0.2 with one hole (its own thickness 0.5 is not
// used: holes are walled at their area's height).
struct HoleCase
{
    const char* name;
    std::list<Vec> hole;
};

TEST(CyclicRenderingDataManagerTest, HoleIsCarvedAndWalledAtTheAreaThickness)
{
    const HoleCase cases[] = {
        {"square, clockwise", {Vec(4, 4), Vec(4, 6), Vec(6, 6), Vec(6, 4)}},
        {"square, counter-clockwise", {Vec(4, 4), Vec(6, 4), Vec(6, 6), Vec(4, 6)}},
        // Width 0.02 under a first offset of 0.3 (a tenth of its 3 m sides).
        {"sliver, clockwise", {Vec(2, 5), Vec(5, 5.01), Vec(8, 5), Vec(5, 4.99)}},
        {"sliver, counter-clockwise", {Vec(2, 5), Vec(5, 4.99), Vec(8, 5), Vec(5, 5.01)}},
        // Width 0.0002: thinner than every halved offset.
        {"hairline", {Vec(2, 5), Vec(5, 5.0001), Vec(8, 5), Vec(5, 4.9999)}},
    };
    for (const HoleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto graph = emptyGraph<Areas>();
        auto* hole = addRegion(*graph, c.hole);
        auto* area = addRegion(*graph, {Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
        ASSERT_TRUE(hole && area);
        graph->addSubcycles(area, {hole});
        area->m_dThickness = 0.2;
        hole->m_dThickness = 0.5;
        Manager<Areas> manager(graph);

        const auto& all = manager.getCyclesData();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(manager.findCycleData(hole), -1);
        const auto& d = all[0];
        expectConsistent(d);
        const std::vector<Vec> holePolygon(c.hole.begin(), c.hole.end());
        const std::vector<Vec> outer = polygonOf(*area);

        double covered = 0;
        for (int t = 0; t < d.faceIndexCount; t += 3)
        {
            const Vec3& a = d.positions[d.indices[t]];
            const Vec3& b = d.positions[d.indices[t + 1]];
            const Vec3& e = d.positions[d.indices[t + 2]];
            covered += triangleArea(a, b, e);
            const Vec centroid((a.x + b.x + e.x) / 3, (a.y + b.y + e.y) / 3);
            EXPECT_FALSE(insidePolygon(holePolygon, centroid)) << "triangle " << t / 3 << " fills the hole";
        }
        EXPECT_NEAR(covered, 100.0 - std::abs(signedArea(holePolygon)), 1e-9);

        const auto& contained = area->getContainedPoints();
        EXPECT_EQ(contained.size(), static_cast<std::size_t>(d.faceIndexCount / 3));
        for (const Vec& p : contained)
            EXPECT_TRUE(insidePolygon(outer, p) && !insidePolygon(holePolygon, p)) << p.x << ", " << p.y;

        // Walls around both outlines, all of the area's height.
        const std::size_t wallStart = 2 * static_cast<std::size_t>(d.faceVertexCount);
        EXPECT_EQ(d.positions.size() - wallStart, 8u * 4u);
        double highest = 0;
        for (std::size_t i = wallStart; i < d.positions.size(); ++i)
            highest = std::max(highest, d.positions[i].z);
        EXPECT_EQ(highest, 0.2);
        for (std::size_t i = wallStart + 16; i < d.positions.size(); i += 2)
        {
            EXPECT_EQ(d.positions[i].z, 0.0);
            EXPECT_EQ(d.positions[i + 1].z, 0.2);
            EXPECT_NE(
                std::find(holePolygon.begin(), holePolygon.end(), Vec(d.positions[i].x, d.positions[i].y)),
                holePolygon.end());
        }
    }
}

TEST(CyclicRenderingDataManagerTest, HoleRefreshesOnlyItsEdges)
{
    auto graph = emptyGraph<Areas>();
    auto* hole = addRegion(*graph, {Vec(4, 4), Vec(4, 6), Vec(6, 6), Vec(6, 4)});
    auto* area = addRegion(*graph, {Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
    graph->addSubcycles(area, {hole});
    area->m_dThickness = 0.2;
    Manager<Areas> manager(graph);
    const std::vector<Vec3> before = manager.getCyclesData()[0].positions;
    EXPECT_TRUE(manager.getArchesData().empty());

    hole->getArches().front()->material = edgeMaterial(0.0);
    EXPECT_TRUE(manager.generateCycleData(hole));
    EXPECT_EQ(manager.getCyclesData().size(), 1u);
    EXPECT_EQ(manager.getCyclesData()[0].positions, before)
        << "the area is rebuilt only through its own entry";
    ASSERT_EQ(manager.getArchesData().size(), 1u);
    EXPECT_EQ(manager.getArchesDataArches()[0], hole->getArches().front());
    // A hole's edge takes the larger of hole and area thickness.
    EXPECT_EQ(manager.getArchesData()[0].positions[2].z, 0.2);
}

TEST(CyclicRenderingDataManagerTest, EdgeMaterialGivesAClosedRectangleAndInterruptsTheWalls)
{
    auto graph = emptyGraph<Areas>();
    auto* area = addRegion(*graph, {Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)});
    area->m_dThickness = 0.3;
    auto* bottom = archFromTo(*area, Vec(0, 0), Vec(2, 0));
    ASSERT_NE(bottom, nullptr);
    bottom->material = edgeMaterial(0.0, {0.2f, 0.4f, 0.6f, 1.0f}, 0.5);
    Manager<Areas> manager(graph);

    const auto& edges = manager.getArchesData();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(manager.getArchesDataArches()[0], bottom);
    const auto& e = edges[0];
    const std::vector<Vec3> expected{Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 0.3), Vec3(0, 0, 0.3),
                                     Vec3(0, 0, 0)};
    EXPECT_EQ(e.positions, expected);
    EXPECT_EQ(e.normals, std::vector<Vec3>(5, Vec3(0, -1, 0)));
    const ci::math::vec4<float> colour(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_EQ(e.colors, std::vector<ci::math::vec4<float>>(5, colour));
    EXPECT_EQ(bottom->color, colour) << "the edge keeps the colour it is drawn in";

    // Three walls remain.
    const auto& d = manager.getCyclesData()[0];
    EXPECT_EQ(d.positions.size(), 8u + 3u * 4u);
    for (std::size_t i = 8; i < d.positions.size(); ++i)
        EXPECT_FALSE(d.positions[i].y == 0 && d.positions[i].x == 1) << "no wall along the material edge";
    for (std::size_t i = 8; i < d.positions.size(); ++i)
        EXPECT_NE(d.normals[i], Vec3(0, -1, 0));
}

// Two unit squares side by side and a 4 x 4 area with a 2 x 2 hole filled by an island.
struct EdgeSetup
{
    boost::shared_ptr<Areas> graph = emptyGraph<Areas>();
    Areas::Cycle* left = addRegion(*graph, {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    Areas::Cycle* right = addRegion(*graph, {Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)});
    Areas::Cycle* hole = addRegion(*graph, {Vec(4, 1), Vec(4, 3), Vec(6, 3), Vec(6, 1)});
    Areas::Cycle* frame = addRegion(*graph, {Vec(3, 0), Vec(7, 0), Vec(7, 4), Vec(3, 4)});
    Areas::Cycle* island = addRegion(*graph, {Vec(4, 1), Vec(6, 1), Vec(6, 3), Vec(4, 3)});
    Areas::Arch* leftShared = archFromTo(*left, Vec(1, 0), Vec(1, 1));
    Areas::Arch* rightShared = archFromTo(*right, Vec(1, 1), Vec(1, 0));
    Areas::Arch* holeArch = archFromTo(*hole, Vec(4, 1), Vec(4, 3));
    Areas::Arch* islandArch = archFromTo(*island, Vec(4, 3), Vec(4, 1));

    EdgeSetup()
    {
        graph->addSubcycles(frame, {hole});
        left->m_dThickness = 0.2;
        right->m_dThickness = 0.5;
        frame->m_dThickness = 0.3;
        hole->m_dThickness = 0.1;
        island->m_dThickness = 0.9;
    }
};

TEST(CyclicRenderingDataManagerTest, EdgeThicknessRules)
{
    struct Case
    {
        const char* name;
        std::function<const Areas::Arch*(EdgeSetup&)> arrange;
        double expected;
    };
    const Case cases[] = {
        {"own material thickness",
         [](EdgeSetup& s)
         {
             s.leftShared->material = edgeMaterial(0.05);
             return s.leftShared;
         },
         0.05},
        {"largest region along the edge",
         [](EdgeSetup& s)
         {
             s.leftShared->material = edgeMaterial(0.0);
             return s.leftShared;
         },
         0.5},
        {"hole thinner than its area",
         [](EdgeSetup& s)
         {
             s.holeArch->material = edgeMaterial(0.0);
             return s.holeArch;
         },
         0.3},
        {"hole thicker than its area",
         [](EdgeSetup& s)
         {
             s.hole->m_dThickness = 0.4;
             s.holeArch->material = edgeMaterial(0.0);
             return s.holeArch;
         },
         0.4},
        {"island in a hole: largest region along the edge",
         [](EdgeSetup& s)
         {
             s.islandArch->material = edgeMaterial(0.0);
             return s.islandArch;
         },
         0.9},
        {"edge of no region",
         [](EdgeSetup& s)
         {
             Areas::Arch* loose = s.graph->addArch(s.graph->addNode(Vec(9, 9), false, 0),
                                                   s.graph->addNode(Vec(9, 12), false, 0));
             loose->material = edgeMaterial(0.0);
             return loose;
         },
         0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EdgeSetup setup;
        const Areas::Arch* arch = c.arrange(setup);
        Manager<Areas> manager(setup.graph);
        EXPECT_EQ(manager.getArchThickness(arch), c.expected);
        manager.getCyclesData();
        EXPECT_TRUE(manager.generateArchData(arch));
        const int at = manager.findArchData(arch);
        ASSERT_GE(at, 0);
        EXPECT_EQ(manager.getArchesData()[static_cast<std::size_t>(at)].positions[2].z, c.expected);
    }
}

TEST(CyclicRenderingDataManagerTest, EdgeMaterialIsFoundOnEitherTwinAndDrawnOnce)
{
    EdgeSetup s;
    s.rightShared->material = edgeMaterial(0.0, {0, 0, 1, 1});
    Manager<Areas> manager(s.graph);
    ASSERT_EQ(manager.getArchesData().size(), 1u);
    EXPECT_EQ(manager.getArchesDataArches()[0], s.rightShared);
    EXPECT_EQ(manager.getArchWithProperties(s.leftShared), s.rightShared);
    EXPECT_EQ(manager.getArchWithProperties(s.rightShared), s.rightShared);
    // Both squares lose their wall along the shared edge.
    for (const auto* square : {s.left, s.right})
    {
        const auto& d = manager.getCyclesData()[static_cast<std::size_t>(manager.findCycleData(square))];
        EXPECT_EQ(d.positions.size() - 2 * static_cast<std::size_t>(d.faceVertexCount), 3u * 4u);
    }

    // Refreshed from the left twin it is still one rectangle, on the right twin.
    EXPECT_TRUE(manager.generateArchData(s.leftShared));
    ASSERT_EQ(manager.getArchesData().size(), 1u);
    EXPECT_EQ(manager.getArchesDataArches()[0], s.rightShared);

    // The material moves to the left twin: the edge keeps one rectangle.
    s.rightShared->material.reset();
    s.leftShared->material = edgeMaterial(0.0);
    EXPECT_TRUE(manager.generateArchData(s.leftShared));
    ASSERT_EQ(manager.getArchesData().size(), 1u);
    EXPECT_EQ(manager.getArchesDataArches()[0], s.leftShared);

    // Removed, and refreshed through the other twin: the rectangle goes.
    s.leftShared->material.reset();
    EXPECT_FALSE(manager.generateArchData(s.rightShared));
    EXPECT_TRUE(manager.getArchesData().empty());
    EXPECT_EQ(manager.findArchData(s.leftShared), -1);
}

TEST(CyclicRenderingDataManagerTest, ErasingMovesTheLastEntryIntoTheFreedSlot)
{
    auto graph = emptyGraph<Areas>();
    Areas::Cycle* cycles[3];
    for (int i = 0; i < 3; ++i)
    {
        const double x = 3.0 * i;
        cycles[i] = addRegion(*graph, {Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)});
        cycles[i]->getArches().front()->material = edgeMaterial(0.0);
    }
    Manager<Areas> manager(graph);
    ASSERT_EQ(manager.getCyclesData().size(), 3u);
    ASSERT_EQ(manager.getArchesData().size(), 3u);
    const auto thirdOutline = manager.getCyclesData()[2].outline;

    manager.eraseData(cycles[0]);
    ASSERT_EQ(manager.getCyclesData().size(), 2u);
    EXPECT_EQ(manager.findCycleData(cycles[0]), -1);
    EXPECT_EQ(manager.findCycleData(cycles[2]), 0);
    EXPECT_EQ(manager.findCycleData(cycles[1]), 1);
    EXPECT_EQ(manager.getCyclesData()[0].cycle, cycles[2]);
    EXPECT_EQ(manager.getCyclesData()[0].outline, thirdOutline);
    // Its material edge went with it; the last edge entry filled its slot.
    ASSERT_EQ(manager.getArchesData().size(), 2u);
    EXPECT_EQ(manager.findArchData(cycles[0]->getArches().front()), -1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(manager.findArchData(manager.getArchesDataArches()[static_cast<std::size_t>(i)]), i);

    // Erasing what has no entry changes nothing.
    manager.eraseData(cycles[0]);
    manager.eraseData(cycles[0]->getArches().front());
    EXPECT_EQ(manager.getCyclesData().size(), 2u);
    EXPECT_EQ(manager.getArchesData().size(), 2u);
}

// A regular polygon of `sides` arches and radius 1 around the origin.
std::list<Vec> regularPolygon(int sides, double radius = 1.0)
{
    std::list<Vec> points;
    for (int k = 0; k < sides; ++k)
    {
        const double angle = 2.0 * 3.141592653589793 * k / sides;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

TEST(CyclicRenderingDataManagerTest, SmoothOutlineSharesWallVerticesAndClosesOnItsFirst)
{
    auto graph = emptyGraph<Areas>();
    auto* circle = addRegion(*graph, regularPolygon(36));
    circle->m_dThickness = 0.1;
    Manager<Areas> manager(graph);
    const auto& d = manager.getCyclesData()[0];
    expectConsistent(d);
    const std::size_t wallStart = 2 * static_cast<std::size_t>(d.faceVertexCount);
    // Two vertices per arch; 36 walls of 2 triangles.
    ASSERT_EQ(d.positions.size() - wallStart, 72u);
    ASSERT_EQ(d.indices.size() - 2 * static_cast<std::size_t>(d.faceIndexCount), 36u * 6u);
    for (std::size_t i = wallStart; i < d.positions.size(); ++i)
    {
        // Radial normals: the average of the two sides' normals at each node.
        const Vec3 radial = normalised(Vec3(d.positions[i].x, d.positions[i].y, 0));
        EXPECT_NEAR(d.normals[i].x, radial.x, 1e-12);
        EXPECT_NEAR(d.normals[i].y, radial.y, 1e-12);
        EXPECT_EQ(d.normals[i].z, 0.0);
    }
    // The last wall ends on the first wall's start pair.
    const std::size_t lastWall = d.indices.size() - 6;
    EXPECT_EQ(d.indices[lastWall + 1], static_cast<int>(wallStart));
    EXPECT_EQ(d.indices[lastWall + 5], static_cast<int>(wallStart + 1));
}

// The regular 12-gon (30 degree turns, smooth) with a triangle outside each of
// the listed sides; the triangles' twins of those sides carry edge materials.
struct TwinMaterialPolygon
{
    boost::shared_ptr<Areas> graph = emptyGraph<Areas>();
    Areas::Cycle* polygon = nullptr;

    explicit TwinMaterialPolygon(const std::vector<int>& sides)
    {
        polygon = addRegion(*graph, regularPolygon(12, 2.0));
        polygon->m_dThickness = 0.25;
        std::vector<const Areas::Arch*> arches(polygon->getArches().begin(), polygon->getArches().end());
        for (const int side : sides)
        {
            const Vec a = arches[side]->getNode1()->position;
            const Vec b = arches[side]->getNode2()->position;
            const Vec outside = (a + b) * 0.75;
            auto* triangle = addRegion(*graph, {b, a, outside});
            archFromTo(*triangle, b, a)->material = edgeMaterial(0.0);
        }
    }
};

TEST(CyclicRenderingDataManagerTest, WallsReuseOnlyVerticesTheirOwnPathAppended)
{
    struct Case
    {
        const char* name;
        std::vector<int> sides;
        std::size_t wallVertices;
    };
    const Case cases[] = {
        // The first side is drawn by its twin: side 1 is flat (4 vertices),
        // 2 to 10 are smooth (2 each), 11 is flat (4).
        {"first side", {0}, 4 + 9 * 2 + 4},
        // Side 0 appends 4, 1 to 3 two each, 4 and 6 are flat (4 each), 7 to
        // 10 two each, and 11 closes on side 0's start pair.
        {"a middle side", {5}, 4 + 3 * 2 + 4 + 4 + 4 * 2},
        // Only side 11 is walled, flat on both ends.
        {"all but the last", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4},
        {"all but the first", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwinMaterialPolygon shape(c.sides);
        Manager<Areas> manager(shape.graph);
        const auto& d =
            manager.getCyclesData()[static_cast<std::size_t>(manager.findCycleData(shape.polygon))];
        expectConsistent(d);
        EXPECT_EQ(manager.getArchesData().size(), c.sides.size());
        const std::size_t wallStart = 2 * static_cast<std::size_t>(d.faceVertexCount);
        EXPECT_EQ(d.positions.size() - wallStart, c.wallVertices);
        EXPECT_EQ(d.indices.size() - 2 * static_cast<std::size_t>(d.faceIndexCount),
                  6 * (12 - c.sides.size()));
        for (std::size_t i = 2 * static_cast<std::size_t>(d.faceIndexCount); i < d.indices.size(); ++i)
            EXPECT_GE(d.indices[i], static_cast<int>(wallStart)) << "a wall uses a face vertex";
    }
}

TEST(CyclicRenderingDataManagerTest, RefusedTriangulationKeepsOutlineWallsAndSeedsAndLogsOnce)
{
    struct Case
    {
        const char* name;
        std::list<Vec> outline;
        std::list<Vec> hole; // empty for none
    };
    const Case cases[] = {
        {"self-crossing outline", {Vec(0, 0), Vec(2, 2), Vec(2, 0), Vec(0, 2)}, {}},
        {"hole without area",
         {Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)},
         {Vec(2, 2), Vec(4, 4), Vec(6, 6)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto graph = emptyGraph<Areas>();
        Areas::Cycle* hole = c.hole.empty() ? nullptr : addRegion(*graph, c.hole);
        auto* area = addRegion(*graph, c.outline);
        ASSERT_NE(area, nullptr);
        if (hole != nullptr)
            graph->addSubcycles(area, {hole});
        area->m_dThickness = 0.1;
        const std::list<Vec> seeds{Vec(0.5, 0.25)};
        area->setContainedPoints(seeds);

        Manager<Areas> manager(graph);
        const std::string before = errorLogText();
        const auto& d = manager.getCyclesData()[0];
        EXPECT_EQ(logLinesSince(before), 1u);
        expectConsistent(d);
        EXPECT_EQ(d.faceVertexCount, 0);
        EXPECT_EQ(d.faceIndexCount, 0);
        EXPECT_EQ(d.center, Vec3());
        EXPECT_EQ(d.outline.size(), area->getArches().size() + 1);
        const std::size_t walls = area->getArches().size() + (hole ? hole->getArches().size() : 0);
        EXPECT_EQ(d.positions.size(), 4 * walls);
        EXPECT_EQ(area->getContainedPoints(), seeds);

        // Reading again rebuilds nothing and logs nothing; a rebuild logs once more.
        manager.getCyclesData();
        manager.getArchesData();
        EXPECT_EQ(logLinesSince(before), 1u);
        manager.invalidate();
        manager.getCyclesData();
        EXPECT_EQ(logLinesSince(before), 2u);
        EXPECT_FALSE(manager.generateCycleData(area));
        EXPECT_EQ(logLinesSince(before), 3u);
    }
}

TEST(CyclicRenderingDataManagerTest, RebuildsOnlyWhenOutOfDate)
{
    auto graph = emptyGraph<Areas>();
    auto* area = addRegion(*graph, {Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)});
    Manager<Areas> manager(graph);
    EXPECT_TRUE(manager.isDirty());
    ASSERT_EQ(manager.getCyclesData().size(), 1u);
    EXPECT_FALSE(manager.isDirty());
    EXPECT_EQ(manager.getLinesPositions().size(), 8u);

    // An edit outside the manager shows only after invalidation.
    auto* second = addRegion(*graph, {Vec(5, 0), Vec(6, 0), Vec(6, 1), Vec(5, 1)});
    EXPECT_EQ(manager.getCyclesData().size(), 1u);
    manager.invalidate();
    EXPECT_EQ(manager.getCyclesData().size(), 2u);
    EXPECT_EQ(manager.getLinesPositions().size(), 16u);
    EXPECT_EQ(second->getContainedPoints().size(), 2u);

    // clear empties everything; the next read rebuilds it.
    manager.clear();
    EXPECT_TRUE(manager.isDirty());
    EXPECT_EQ(manager.getCyclesData().size(), 2u);
    EXPECT_GE(manager.findCycleData(area), 0);

    // Without a graph there is nothing to draw.
    Manager<Areas> unbound;
    EXPECT_TRUE(unbound.getCyclesData().empty());
    EXPECT_TRUE(unbound.getArchesData().empty());
    EXPECT_FALSE(unbound.isDirty());
}

// The merged top faces match the region entries, entry by entry, after every kind of change: the
// first read, a region built by itself, an erasure that moves the last entry, a rebuild. A region
// without faces gets an invalid, empty range; colours written by the drawing stay until a change.
TEST(CyclicRenderingDataManagerTest, MergedTopFacesFollowTheRegionData)
{
    auto graph = emptyGraph<Areas>();
    std::vector<Areas::Cycle*> cycles;
    for (int i = 0; i < 3; ++i)
    {
        const double x = 3.0 * i;
        cycles.push_back(addRegion(*graph, {Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)}));
        cycles.back()->m_dThickness = 0.25 * i;
    }
    Manager<Areas> manager(graph);
    using Colour = ci::math::vec4<float>;
    const Colour unset(-1.0f, -1.0f, -1.0f, -1.0f);

    const auto expectMerged = [&](const char* when)
    {
        SCOPED_TRACE(when);
        const auto& data = manager.getCyclesData();
        const auto& merged = manager.getMergedTopFaces();
        ASSERT_EQ(merged.ranges.size(), data.size());
        ASSERT_EQ(merged.colors.size(), merged.positions.size());
        std::size_t vertices = 0;
        for (std::size_t i = 0; i < data.size(); ++i)
        {
            const auto& d = data[i];
            const auto& range = merged.ranges[i];
            if (d.faceVertexCount == 0)
            {
                EXPECT_FALSE(range.valid);
                EXPECT_EQ(range.vertexCount + range.indexCount, 0u);
                continue;
            }
            ASSERT_TRUE(range.valid);
            ASSERT_EQ(range.vertexCount, static_cast<unsigned int>(d.faceVertexCount));
            ASSERT_EQ(range.indexCount, static_cast<unsigned int>(d.faceIndexCount));
            vertices += range.vertexCount;
            for (unsigned int v = 0; v < range.vertexCount; ++v)
            {
                const auto& p = merged.positions[range.firstVertex + v];
                EXPECT_EQ(p.x, float(d.positions[v].x));
                EXPECT_EQ(p.y, float(d.positions[v].y));
                EXPECT_EQ(p.z, float(d.positions[v].z));
            }
            for (unsigned int k = 0; k < range.indexCount; ++k)
                EXPECT_EQ(merged.indices[range.firstIndex + k], range.firstVertex + unsigned(d.indices[k]));
        }
        EXPECT_EQ(merged.positions.size(), vertices);
    };

    expectMerged("first read");
    EXPECT_EQ(manager.getMergedTopFaces().ranges.size(), 3u);
    EXPECT_EQ(manager.getMergedTopFaces().colors.front(), unset);

    // A redraw without a change finds the colours it wrote.
    const Colour red(1, 0, 0, 1);
    manager.getMergedTopFaces().colors.front() = red;
    EXPECT_EQ(manager.getMergedTopFaces().colors.front(), red);

    cycles.push_back(addRegion(*graph, {Vec(9, 0), Vec(11, 0), Vec(11, 2), Vec(9, 2)}));
    EXPECT_TRUE(manager.generateCycleData(cycles.back()));
    expectMerged("a region built by itself");
    EXPECT_EQ(manager.getMergedTopFaces().ranges.size(), 4u);
    EXPECT_EQ(manager.getMergedTopFaces().colors.front(), unset);

    manager.eraseData(cycles[0]);
    expectMerged("an erasure");
    EXPECT_EQ(manager.getMergedTopFaces().ranges.size(), 3u);

    // A self-crossing region has no faces.
    addRegion(*graph, {Vec(20, 0), Vec(22, 2), Vec(22, 0), Vec(20, 2)});
    manager.invalidate();
    expectMerged("a rebuild with a refused region");
    EXPECT_EQ(manager.getMergedTopFaces().ranges.size(), 5u);
}

} // namespace cyclic_rendering_test
