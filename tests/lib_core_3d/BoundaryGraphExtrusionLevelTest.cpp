// One level of the boundary mesh, driven through the level operations with
// plane data made by hand or by the triangulation: walls zipped along each
// arch, their owners, plane usage and the geometry error.

#include "BoundaryMeshTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace ci::test3d;
using ci::geometry::BoundaryGraphExtrusionValidator;
using ci::geometry::GraphExtrusion;
using Triple = std::vector<int>;

struct PlaneData
{
    std::vector<Vec2> positions;
    std::vector<int> triangles;
    BoundaryGraphExtrusionValidator::PlaneUsage usage;
};

// A cap of the graph; its area is above the plane (bottom) or below it (top).
PlaneData capPlane(const BoundaryGraphExtrusionValidator& step, const boost::shared_ptr<BoundaryGraph>& graph,
                   bool bottom)
{
    PlaneData plane;
    std::vector<void*> owners;
    EXPECT_TRUE(step.generateTriangulation(graph, plane.positions, plane.triangles, owners, true));
    for (void* owner : owners)
        plane.usage.emplace_back(bottom ? nullptr : owner, bottom ? owner : nullptr);
    return plane;
}

// Levels of depth 1 stacked on the xy plane, all over `graph`.
boost::shared_ptr<GraphExtrusion> record(const boost::shared_ptr<BoundaryGraph>& graph, int levels)
{
    std::vector<boost::shared_ptr<ci::geometry::Graph2DBase>> graphs(static_cast<std::size_t>(levels), graph);
    std::vector<GraphExtrusion::Matrix> matrices;
    for (int i = 0; i < levels; ++i)
        for (const int z : {i, i + 1})
        {
            GraphExtrusion::Matrix m;
            m[14] = z;
            matrices.push_back(m);
        }
    const auto extrusion = boost::make_shared<GraphExtrusion>();
    extrusion->init(graphs, matrices);
    return extrusion;
}

struct LevelOutput
{
    std::vector<Vec3> positions;
    std::vector<int> triangles;
    std::vector<void*> owners;
    bool result = false;

    Triple triangle(std::size_t j) const
    {
        return {triangles[3 * j], triangles[3 * j + 1], triangles[3 * j + 2]};
    }
    std::size_t count() const { return owners.size(); }
};

LevelOutput generate(const BoundaryGraphExtrusionValidator& step,
                     const boost::shared_ptr<GraphExtrusion>& extrusion, int index, const PlaneData& bottom,
                     const PlaneData& top)
{
    LevelOutput out;
    out.result =
        step.generateLevel(extrusion, index, bottom.positions, bottom.triangles, bottom.usage, top.positions,
                           top.triangles, top.usage, out.positions, out.triangles, out.owners);
    return out;
}

BoundaryGraph::Cycle* area(const BoundaryGraph& graph, std::size_t k)
{
    std::vector<BoundaryGraph::Cycle*> areas;
    for (auto* cycle : graph.getCycles())
        if (!cycle->isSubcycle())
            areas.push_back(cycle);
    return areas.at(k);
}

TEST(BoundaryGraphExtrusionLevelTest, ARectangleSideGivesTwoWallTrianglesStartingAtTheTopStart)
{
    const BoundaryGraphExtrusionValidator step;
    const auto graph = rectangleSection();
    const LevelOutput out =
        generate(step, record(graph, 1), 0, capPlane(step, graph, true), capPlane(step, graph, false));
    ASSERT_TRUE(out.result);
    ASSERT_EQ(out.positions.size(), 8u);
    // Two bottom and two top triangles, then two per side in arch order.
    ASSERT_EQ(out.count(), 4u + 8u);
    for (std::size_t a = 0; a < 4; ++a)
    {
        const auto* arch = graph->getArches()[a];
        const int s = arch->getNode1()->getID();
        const int e = arch->getNode2()->getID();
        EXPECT_EQ(out.triangle(4 + 2 * a), (Triple{4 + s, s, e})) << "arch " << a;
        EXPECT_EQ(out.triangle(5 + 2 * a), (Triple{4 + s, e, 4 + e})) << "arch " << a;
    }
    for (void* owner : out.owners)
        EXPECT_EQ(owner, graph->getCycles().front());
}

TEST(BoundaryGraphExtrusionLevelTest, ASplitArchZipsThreeWallTriangles)
{
    const BoundaryGraphExtrusionValidator step;
    const auto graph = rectangleSection();
    void* owner = graph->getCycles().front();
    // The bottom plane has an extra point at the middle of the first side.
    PlaneData bottom;
    for (const auto* node : graph->getNodes())
        bottom.positions.push_back(node->position);
    bottom.positions.push_back(Vec2(0.5, 0));
    bottom.triangles = {0, 4, 3, 4, 1, 2, 4, 2, 3};
    bottom.usage.assign(3, {nullptr, owner});
    const LevelOutput out = generate(step, record(graph, 1), 0, bottom, capPlane(step, graph, false));
    ASSERT_TRUE(out.result);
    const int top = 5;
    ASSERT_EQ(graph->getArches()[0]->getNode1()->getID(), 0);
    ASSERT_EQ(graph->getArches()[0]->getNode2()->getID(), 1);
    const std::vector<Triple> expected{{top + 0, 0, 4}, {top + 0, 4, top + 1}, {top + 1, 4, 1}};
    const std::size_t firstWall = 3 + 2;
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(out.triangle(firstWall + k), expected[k]) << k;
}

TEST(BoundaryGraphExtrusionLevelTest, WallOwnersFollowTheCyclesAlongEachArch)
{
    const BoundaryGraphExtrusionValidator step;
    {
        SCOPED_TRACE("two areas: the shared side twice, reversed, once per area");
        const auto graph = twoAreaSection();
        const LevelOutput out =
            generate(step, record(graph, 1), 0, capPlane(step, graph, true), capPlane(step, graph, false));
        ASSERT_TRUE(out.result);
        // Walls: 6 outer sides and the shared side twice, two triangles each.
        const std::size_t caps = 8;
        ASSERT_EQ(out.count(), caps + 2 * 6 + 2 * 2);
        std::map<std::vector<int>, std::vector<std::size_t>> byNodes;
        for (std::size_t j = caps; j < out.count(); ++j)
        {
            Triple key = out.triangle(j);
            std::sort(key.begin(), key.end());
            byNodes[key].push_back(j);
        }
        int pairs = 0;
        for (const auto& entry : byNodes)
        {
            if (entry.second.size() != 2)
                continue;
            ++pairs;
            Triple reversed = out.triangle(entry.second[1]);
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(out.triangle(entry.second[0]), reversed);
            EXPECT_NE(out.owners[entry.second[0]], out.owners[entry.second[1]]);
        }
        EXPECT_EQ(pairs, 2);
    }
    {
        SCOPED_TRACE("a hole gives its walls to the area around it");
        const auto graph = holedSection();
        const LevelOutput out =
            generate(step, record(graph, 1), 0, capPlane(step, graph, true), capPlane(step, graph, false));
        ASSERT_TRUE(out.result);
        ASSERT_EQ(out.count(), 16u + 16u);
        for (void* owner : out.owners)
            EXPECT_EQ(owner, area(*graph, 0));
    }
}

TEST(BoundaryGraphExtrusionLevelTest, PlaneUsageOwnsInterfaceTrianglesOnceOrDropsThem)
{
    const BoundaryGraphExtrusionValidator step;
    const auto lower = rectangleSection();
    auto upper = newGraph();
    addArea(*upper, rectangle(0, 0, 0.5, 0.5), L"B");
    // Plane points by hand: the rectangle split at x = 0.5, and a triangle
    // outside both sections.
    const std::vector<Vec2> positions{Vec2(0, 0),   Vec2(0.5, 0), Vec2(1, 0), Vec2(1, 0.5), Vec2(0.5, 0.5),
                                      Vec2(0, 0.5), Vec2(2, 0),   Vec2(3, 0), Vec2(2, 1)};
    const std::vector<int> triangles{0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 6, 7, 8};
    BoundaryGraphExtrusionValidator::PlaneUsage usage;
    step.computeGraphsUsage(lower, upper, positions, triangles, usage);
    using Pair = std::pair<void*, void*>;
    void* a = area(*lower, 0);
    void* b = area(*upper, 0);
    EXPECT_EQ(usage, (BoundaryGraphExtrusionValidator::PlaneUsage{Pair(a, b), Pair(a, b), Pair(a, nullptr),
                                                                  Pair(a, nullptr), Pair(nullptr, nullptr)}));

    // As the bottom plane of the upper of two levels: a triangle in both areas
    // is emitted twice, one in the lower area once, the outside one not at all.
    const auto extrusion = record(upper, 2);
    BoundaryGraphExtrusionValidator::ArchRecords records;
    std::vector<Vec3> outPositions;
    std::vector<int> outTriangles;
    std::vector<void*> outOwners;
    step.generateLevelHorizontal(extrusion, 1, positions, triangles, usage, true, records, outPositions,
                                 outTriangles, outOwners);
    EXPECT_EQ(outPositions.size(), positions.size()) << "unused plane points are emitted too";
    EXPECT_EQ(outOwners, (std::vector<void*>{a, b, a, b, a, a}));
    EXPECT_EQ(outTriangles.size(), 18u);
    EXPECT_EQ((Triple{outTriangles[0], outTriangles[1], outTriangles[2]}), (Triple{0, 1, 4}));
    EXPECT_EQ((Triple{outTriangles[3], outTriangles[4], outTriangles[5]}), (Triple{4, 1, 0}));
    for (const Vec3& p : outPositions)
        EXPECT_EQ(p.z, 1.0) << "placed by the level's bottom matrix";
}

TEST(BoundaryGraphExtrusionLevelTest, ALostTopArchNamesTheLevelAndTheArchEnds)
{
    const BoundaryGraphExtrusionValidator step;
    const auto graph = rectangleSection();
    // The top plane of the second level only has the triangle (0, 1, 2): the
    // sides 2 -> 3 and 3 -> 0 have no top points.
    PlaneData top;
    for (const auto* node : graph->getNodes())
        top.positions.push_back(node->position);
    top.triangles = {0, 1, 2};
    top.usage = {{graph->getCycles().front(), nullptr}};
    const LevelOutput out = generate(step, record(graph, 2), 1, capPlane(step, graph, true), top);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(step.errorMessage, "Error in 3D structure at level 2 around positions:\n"
                                 "x = 0.0000m y = 0.5000m\nx = 0.0000m y = 0.0000m\n"
                                 "Please fix geometry in order to continue.");
    // The sides that were found on both planes still have their walls.
    EXPECT_EQ(out.count(), 2u + 1u + 2u * 2u);
}

} // namespace
