// Caps and interfaces of the boundary mesh: region triangulation with node
// ids as corners, the overlay of two sections, and triangulator refusals
// reaching the step.

#include "Archive3DTestSupport.h"
#include "BoundaryGraphMergeInst.h"
#include "BoundaryMeshTestSupport.h"
#include "MeshInst.h"

#include "ProcessLog.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{

using namespace ci::test3d;
using ci::geometry::BoundaryGraphExtrusionValidator;

double signedArea(const std::vector<Vec2>& p, const std::vector<int>& t, std::size_t j)
{
    const Vec2& a = p[static_cast<std::size_t>(t[3 * j])];
    const Vec2& b = p[static_cast<std::size_t>(t[3 * j + 1])];
    const Vec2& c = p[static_cast<std::size_t>(t[3 * j + 2])];
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// One plane's triangulation: three point indices per triangle, and one owner per triangle. The
// owners are untyped pointers to the graph's own cycles, so the graph has to outlive the cap for
// them to mean anything.
struct Cap
{
    std::vector<Vec2> points;
    std::vector<int> triangles;
    std::vector<void*> owners;
};

// Uses EXPECT because the ASSERT macros need a function returning void; after a failure the caller
// still gets whatever the step had filled in. The step is connected to nothing here, as the
// triangulation takes all its input from the arguments.
Cap capOf(const boost::shared_ptr<BoundaryGraph>& graph, bool counterClockwise)
{
    Cap cap;
    const BoundaryGraphExtrusionValidator step;
    std::string why;
    EXPECT_TRUE(
        step.generateTriangulation(graph, cap.points, cap.triangles, cap.owners, counterClockwise, &why))
        << why;
    return cap;
}

TEST(BoundaryGraphTriangulationTest, ARectangleGivesTwoTrianglesOfItsCycleInTheAskedTurn)
{
    // A new graph for each turn, so the second result cannot depend on the first.
    for (const bool counterClockwise : {true, false})
    {
        const auto graph = rectangleSection();
        const Cap cap = capOf(graph, counterClockwise);
        ASSERT_EQ(cap.points.size(), 4u);
        // Point i must be node i, without reordering: triangle corners are meant as node ids.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(cap.points[i], graph->getNodes()[i]->position);
        // A polygon of n corners without holes splits into n - 2 triangles, here 2, which makes 6
        // indices.
        ASSERT_EQ(cap.triangles.size(), 6u);
        ASSERT_EQ(cap.owners.size(), 2u);
        double area = 0.0;
        for (std::size_t j = 0; j < 2; ++j)
        {
            EXPECT_EQ(cap.owners[j], graph->getCycles().front());
            const double a = signedArea(cap.points, cap.triangles, j);
            // The turn is checked per triangle. The sum below takes absolute values, so it is 1 x
            // 0.5 = 0.5 for both turns and would not show a single flipped triangle.
            EXPECT_EQ(a > 0, counterClockwise);
            area += std::abs(a);
        }
        EXPECT_DOUBLE_EQ(area, 0.5);
    }
}

TEST(BoundaryGraphTriangulationTest, AHoleIsLeftOutAndALooseNodeIsListed)
{
    const auto graph = holedSection();
    // The node lies outside the square and on no arch. It makes the ninth point after the 4 outer
    // and 4 hole corners, and it must be listed although no triangle uses it, or the ids would
    // stop matching the point indices.
    BoundaryGraph::Node* loose = graph->addNode(Vec2(3, 3), false, 0);
    ASSERT_NE(loose, nullptr);
    const Cap cap = capOf(graph, true);
    ASSERT_EQ(cap.points.size(), 9u);
    EXPECT_EQ(cap.points[static_cast<std::size_t>(loose->getID())], Vec2(3, 3));
    // With n corners in total and h holes there are n + 2h - 2 triangles: 8 + 2 - 2 = 8.
    ASSERT_EQ(cap.triangles.size(), 3u * 8);
    // The section adds the hole's cycle before the outer one, so the owner is found by its role
    // and not by its position in the list.
    const BoundaryGraph::Cycle* outer = nullptr;
    for (const auto* cycle : graph->getCycles())
        if (!cycle->isSubcycle())
            outer = cycle;
    double area = 0.0;
    for (std::size_t j = 0; j < 8; ++j)
    {
        EXPECT_EQ(cap.owners[j], outer);
        // Added with its sign, since counter-clockwise was asked for: a flipped triangle would
        // pull the sum below 1 - 0.25 = 0.75.
        area += signedArea(cap.points, cap.triangles, j);
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(cap.triangles[3 * j + static_cast<std::size_t>(k)], loose->getID());
    }
    EXPECT_DOUBLE_EQ(area, 0.75);
}

TEST(BoundaryGraphTriangulationTest, AnInterfaceCoversHolesAndGraphsWithoutCyclesGiveNoTriangles)
{
    const BoundaryGraphExtrusionValidator step;
    std::vector<Vec2> points;
    std::vector<int> triangles;
    // This variant returns no owners, as a triangle over the hole would have no area's cycle to
    // point to.
    ASSERT_TRUE(step.generateFullTriangulation(holedSection(), points, triangles, true));
    double area = 0.0;
    for (std::size_t j = 0; j < triangles.size() / 3; ++j)
        area += signedArea(points, triangles, j);
    EXPECT_DOUBLE_EQ(area, 1.0) << "the hole is covered too";

    // A graph with a node but no cycle is a success, not a refusal: the point comes back and the
    // two other lists stay empty.
    const auto empty = newGraph();
    empty->addNode(Vec2(1, 1), false, 0);
    const Cap cap = capOf(empty, true);
    EXPECT_EQ(cap.points.size(), 1u);
    EXPECT_TRUE(cap.triangles.empty());
    EXPECT_TRUE(cap.owners.empty());
}

boost::shared_ptr<BoundaryGraph> overlay(const boost::shared_ptr<BoundaryGraph>& a,
                                         const boost::shared_ptr<BoundaryGraph>& b)
{
    boost::shared_ptr<BoundaryGraph> merged;
    EXPECT_TRUE(ci::geometry::mergePslg(a, b, merged, 2.0000000000000002e-7, 1e-4, true));
    return merged;
}

// Coordinates are compared exactly, without tolerance. That works because the values looked up,
// such as 0.5 and 1, have exact binary forms.
std::set<std::pair<double, double>> nodeSet(const BoundaryGraph& graph)
{
    std::set<std::pair<double, double>> nodes;
    for (const auto* node : graph.getNodes())
        nodes.emplace(node->position.x, node->position.y);
    return nodes;
}

// Arches as unordered end-point pairs; duplicates show as a smaller set.
std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> archSet(const BoundaryGraph& graph)
{
    std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> arches;
    for (const auto* arch : graph.getArches())
    {
        std::pair<double, double> a(arch->v1.x, arch->v1.y);
        std::pair<double, double> b(arch->v2.x, arch->v2.y);
        // Pairs compare by x, then by y, so an arch from (1, 0) to (0, 0) gets the same key as one
        // from (0, 0) to (1, 0).
        arches.emplace(std::min(a, b), std::max(a, b));
    }
    return arches;
}

TEST(BoundaryGraphTriangulationTest, OverlaysWeldSplitAndKeepWhatTheyShould)
{
    using P = std::pair<double, double>;
    {
        SCOPED_TRACE("two identical sections");
        // Two rectangles sharing one side have 4 + 4 - 2 = 6 nodes and 4 + 4 - 1 = 7 arches.
        // Laying the section over itself must add nothing to either.
        const auto merged = overlay(twoAreaSection(), twoAreaSection());
        EXPECT_EQ(merged->getNodes().size(), 6u);
        EXPECT_EQ(merged->getArches().size(), 7u);
        EXPECT_EQ(archSet(*merged).size(), 7u);
    }
    {
        SCOPED_TRACE("a node of one section on an arch of the other");
        // The upper area's left corners fall on the lower one's long sides and split both: 4 half
        // sides, 2 short sides and the new line at x = 0.5 make 7 arches.
        const auto lower = rectangleSection();
        auto upper = newGraph();
        addArea(*upper, rectangle(0.5, 0, 1, 0.5), L"B");
        const auto merged = overlay(lower, upper);
        EXPECT_EQ(nodeSet(*merged), (std::set<P>{{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {0.5, 0.5}, {0, 0.5}}));
        EXPECT_EQ(archSet(*merged).count({{0, 0}, {0.5, 0}}), 1u);
        EXPECT_EQ(archSet(*merged).count({{0, 0}, {1, 0}}), 0u) << "split at the node";
        EXPECT_EQ(merged->getArches().size(), 7u);
    }
    {
        SCOPED_TRACE("crossing arches");
        auto a = newGraph();
        addArea(*a, rectangle(0, 0, 1, 1), L"A");
        auto b = newGraph();
        addArea(*b, rectangle(0.5, 0.5, 1.5, 1.5), L"B");
        // 8 corners and the 2 points where the sides cross. Neither input has a node there, so the
        // overlay must create both.
        const auto nodes = nodeSet(*overlay(a, b));
        EXPECT_EQ(nodes.size(), 10u);
        EXPECT_EQ(nodes.count({1, 0.5}), 1u);
        EXPECT_EQ(nodes.count({0.5, 1}), 1u);
    }
    {
        SCOPED_TRACE("nearly collinear arches meeting at a node");
        auto a = newGraph();
        addArea(*a, rectangle(0, 0, 1, 1), L"A");
        auto b = newGraph();
        addArea(*b, {Vec2(1, 0), Vec2(2, 1e-7), Vec2(2, 1), Vec2(1, 1)}, L"B");
        // The second bottom side rises by just 1e-7 over 1 m. Node (1, 0) must survive with an
        // arch on either side, not be bridged by one long arch from (0, 0). The count is again 4 +
        // 4 - 1 = 7.
        const auto merged = overlay(a, b);
        const auto arches = archSet(*merged);
        EXPECT_EQ(arches.count({{0, 0}, {1, 0}}), 1u);
        EXPECT_EQ(arches.count({{1, 0}, {2, 1e-7}}), 1u);
        EXPECT_EQ(merged->getArches().size(), 7u) << "the shared side x = 1 once";
    }
    {
        SCOPED_TRACE("two empty sections");
        const auto merged = overlay(newGraph(), newGraph());
        // Nothing to overlay still yields a graph, not a null pointer.
        ASSERT_TRUE(merged);
        EXPECT_TRUE(merged->empty());
    }
}

TEST(BoundaryGraphTriangulationTest, SectionsWithoutAreasGiveAnEmptyMesh)
{
    BoundaryMeshPipeline pipeline({newGraph(), newGraph()});
    pipeline.setStack({{0, 0.1}, {1, 0.1}});
    // Having no area is valid input and gives success with an empty mesh, unlike an area that
    // cannot be triangulated, which fails the step further down.
    EXPECT_TRUE(pipeline.extrusion->validate());
    EXPECT_TRUE(pipeline.extrusion->mesh->triangles.empty());
    EXPECT_TRUE(pipeline.extrusion->mesh->volumes.empty());
}

// The rectangle's nodes moved after it was built: onto one line (no area to
// triangulate) or into a bow-tie (the crossing needs a point of its own).
boost::shared_ptr<BoundaryGraph> distortedRectangle(const std::vector<Vec2>& corners)
{
    auto graph = rectangleSection();
    // The rectangle has four nodes, so at most four corners may be given. The cycle keeps its node
    // order, which is what makes the second set of corners below cross itself, at (0.5, 0.25).
    for (std::size_t i = 0; i < corners.size(); ++i)
        graph->getNodes()[i]->position = corners[i];
    graph->relocateNodes(graph->getNodes());
    return graph;
}

TEST(BoundaryGraphTriangulationTest, APlaneTheTriangulatorRefusesFailsTheStepAndIsLogged)
{
    const struct
    {
        const char* name;
        std::vector<Vec2> corners;
        // The level, counted from 0, that gets the distorted section. The log counts planes from 0
        // but levels from 1, so two levels have planes 0 to 2.
        int section;
        const char* plane;
    } cases[] = {
        {"collinear cap at the bottom",
         {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0)},
         0,
         "plane 0 (bottom of level 1)"},
        {"bow-tie cap on top",
         {Vec2(0, 0), Vec2(1, 0.5), Vec2(1, 0), Vec2(0, 0.5)},
         1,
         "plane 2 (top of level 2)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoundaryMeshPipeline pipeline({rectangleSection(), distortedRectangle(c.corners)});
        pipeline.setStack({{0, 0.1}, {0, 0.1}});
        // The first run uses the sound section on both levels, which gives the step a real mesh
        // that the failing run could lose.
        ASSERT_TRUE(pipeline.extrusion->validate());
        const std::string before = saveRecord(*pipeline.extrusion->mesh);

        pipeline.setStack(c.section == 0 ? std::vector<StackEntry>{{1, 0.1}, {0, 0.1}}
                                         : std::vector<StackEntry>{{0, 0.1}, {1, 0.1}});
        // The log text keeps growing, so its length before the run marks where the new entries
        // start.
        const std::string logBefore = calculationLogText();
        EXPECT_FALSE(pipeline.extrusion->validate());
        // The refusal is reported through the return value and the log; the step's own message
        // stays empty.
        EXPECT_TRUE(pipeline.extrusion->errorMessage.empty());
        EXPECT_TRUE(saveRecord(*pipeline.extrusion->mesh) == before) << "the mesh is unchanged";
        const std::string added = calculationLogText().substr(logBefore.size());
        // One line break means one entry: the refusal must not be logged again on its way up
        // through the step.
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        EXPECT_NE(added.find(c.plane), std::string::npos) << added;
    }
}

} // namespace
