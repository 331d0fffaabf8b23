// Drawing primitives of the construction-line editor on real lines graphs:
// what each one adds, its undo and redo with the selection, and the arc
// geometry and segment counts against values worked out by hand.

#include "LinesEditorSupport.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lines_editor_test;

namespace
{

constexpr double kTwoPiF = 6.2831854820251465;

std::vector<std::pair<double, double>> positions(const Lines& graph)
{
    return Drawing(graph).nodes;
}

// Every node of the graph lies at the radius from the centre.
void expectOnCircle(const Lines& graph, const Vec& centre, double radius)
{
    for (const Node* node : graph.getNodes())
    {
        const Vec d = node->position - centre;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), radius, 1e-9);
    }
}

TEST(LinesPrimitives, LineIsNotWeldedAndUndoRestoresTheSelection)
{
    auto editor = makeEditor(emptyLines());
    editor->addLine(Vec(0, 0), Vec(1, 0));
    editor->selectAll();
    editor->addLine(Vec(0, 0), Vec(0, 1));
    const Lines& graph = *editor->getGraph();
    ASSERT_EQ(graph.getNodes().size(), 4u);
    EXPECT_EQ(graph.getArches().size(), 2u);
    EXPECT_EQ(positions(graph)[0], positions(graph)[2]); // two nodes at (0, 0)
    EXPECT_TRUE(selectedIDs(*editor).empty());

    editor->undo();
    EXPECT_EQ(graph.getNodes().size(), 2u);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0, 1}));
    editor->redo();
    EXPECT_EQ(graph.getNodes().size(), 4u);
    EXPECT_EQ(graph.getArches().size(), 2u);
    EXPECT_TRUE(selectedIDs(*editor).empty());
    EXPECT_EQ(graphProblems(graph), "");
}

TEST(LinesPrimitives, RectangleCornersAndSidesInOrder)
{
    auto editor = makeEditor(emptyLines());
    editor->addRect(Vec(0, 0), 2, 1);
    const Drawing drawing(*editor->getGraph());
    using P = std::pair<double, double>;
    EXPECT_EQ(drawing.nodes, (std::vector<P>{{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    ASSERT_EQ(drawing.arches.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(drawing.arches[i].first, drawing.nodes[i]);
        EXPECT_EQ(drawing.arches[i].second, drawing.nodes[(i + 1) % 4]);
    }
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
    editor->undo();
    EXPECT_TRUE(editor->getGraph()->getNodes().empty());
}

TEST(LinesPrimitives, CircleNodeAndArchCounts)
{
    const struct
    {
        double radius;
        std::size_t nodes;
    } cases[] = {{1, 121}, {0.3, 121}, {0.6, 121}, {1.2, 121}, {0.0001, 7}};
    for (const auto& c : cases)
    {
        auto editor = makeEditor(emptyLines());
        editor->addCircle(Vec(3, -2), c.radius);
        const Lines& graph = *editor->getGraph();
        EXPECT_EQ(graph.getNodes().size(), c.nodes) << "r = " << c.radius;
        EXPECT_EQ(graph.getArches().size(), c.nodes - 1) << "r = " << c.radius;
        expectOnCircle(graph, Vec(3, -2), c.radius);
        // The ring closes on a node of its own at the first one's position.
        const Vec gap = graph.getNodes().back()->position - graph.getNodes().front()->position;
        EXPECT_LT(std::abs(gap.x) + std::abs(gap.y), 1e-6 * c.radius);
    }
}

TEST(LinesPrimitives, SegmentCounts)
{
    auto editor = makeEditor(emptyLines());
    // Every full circle from the radius at which 2 pi r / 120 reaches the
    // minimal length gets 120 segments, including the radii whose quotient
    // falls just below an integer.
    for (double r = 0.00192; r < 5000; r *= 1.37)
        EXPECT_EQ(editor->computeArchNumSegments(0, kTwoPiF, r), 120) << "r = " << r;
    for (const double r : {0.3, 0.6, 1.2, 2.4, 4.8, 9.6, 0.15})
        EXPECT_EQ(editor->computeArchNumSegments(0, kTwoPiF, r), 120) << "r = " << r;
    EXPECT_EQ(editor->computeArchNumSegments(0, kTwoPiF, 0.001), 62);
    EXPECT_EQ(editor->computeArchNumSegments(0, kTwoPiF, 0.0001), 6);
    for (double r = 1e-6; r < 1e4; r *= 3.1)
    {
        EXPECT_LE(editor->computeArchNumSegments(1, 1 + kTwoPiF / 4, r), 30) << "r = " << r;
        EXPECT_GE(editor->computeArchNumSegments(1, 1 + kTwoPiF / 4, r), 2) << "r = " << r;
        EXPECT_EQ(editor->computeArchNumSegments(0, 0.1, r), 2) << "r = " << r;
        EXPECT_EQ(editor->computeArchNumSegments(-0.05, 0.05, r), 2) << "r = " << r;
    }
    EXPECT_EQ(editor->computeArchNumSegments(0, kTwoPiF / 4, 1), 30);
    // No span: no division of 0 by 0.
    EXPECT_EQ(editor->computeArchNumSegments(0.5, 0.5, 1), 2);
}

TEST(LinesPrimitives, ChordArcsAroundTheFootOfTheThirdPoint)
{
    const double radius = std::sqrt(26.0);
    {
        auto editor = makeEditor(emptyLines());
        editor->addArch(Vec(0, 0), Vec(2, 0), Vec(1, 5), true);
        const Lines& graph = *editor->getGraph();
        ASSERT_GE(graph.getNodes().size(), 3u);
        expectOnCircle(graph, Vec(1, 5), radius);
        EXPECT_NEAR(graph.getNodes().front()->position.x, 0, 1e-9);
        EXPECT_NEAR(graph.getNodes().back()->position.x, 2, 1e-9);
        // The short way, below the axis: no node lower than the circle's
        // point under the chord.
        for (const Node* node : graph.getNodes())
        {
            EXPECT_LE(node->position.y, 1e-9);
            EXPECT_GE(node->position.y, 5 - radius - 1e-9);
        }
        EXPECT_EQ(graph.getArches().size(), graph.getNodes().size() - 1);
    }
    {
        auto editor = makeEditor(emptyLines());
        editor->addArch(Vec(0, 0), Vec(2, 0), Vec(1, -5), true);
        const Lines& graph = *editor->getGraph();
        expectOnCircle(graph, Vec(1, -5), radius);
        // The end angle gains the single-precision 2 pi: the end is off by
        // its rounding, times the radius.
        EXPECT_NEAR(graph.getNodes().front()->position.y, 0, 1e-9);
        EXPECT_NEAR(graph.getNodes().back()->position.y, 0, 1e-6);
        // The long way round reaches the bottom of the circle.
        double lowest = 0;
        for (const Node* node : graph.getNodes())
            lowest = std::min(lowest, node->position.y);
        EXPECT_NEAR(lowest, -5 - radius, 1e-2);
    }
}

TEST(LinesPrimitives, CentreArcTakesTheShorterWay)
{
    auto editor = makeEditor(emptyLines());
    // The third point 270 degrees round from the second: the quarter from
    // the third point to the second.
    editor->addArch(Vec(0, 0), Vec(1, 0), Vec(0, -1), false);
    const Lines& graph = *editor->getGraph();
    ASSERT_EQ(graph.getNodes().size(), 31u);
    expectOnCircle(graph, Vec(0, 0), 1);
    EXPECT_NEAR(graph.getNodes().front()->position.y, -1, 1e-6);
    EXPECT_NEAR(graph.getNodes().back()->position.x, 1, 1e-6);
    for (const Node* node : graph.getNodes())
    {
        EXPECT_GE(node->position.x, -1e-6);
        EXPECT_LE(node->position.y, 1e-6);
    }
}

TEST(LinesPrimitives, ArcsWithoutGeometryAddNothingButAStep)
{
    auto editor = makeEditor(emptyLines());
    editor->addLine(Vec(5, 5), Vec(6, 5));
    editor->selectAll();
    editor->addArch(Vec(0, 0), Vec(2, 0), 0.5); // radius below half the chord
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 2u);
    EXPECT_TRUE(selectedIDs(*editor).empty());
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 2u);
    editor->addArch(Vec(1, 1), Vec(1, 1), Vec(3, 3), true); // no span
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 2u);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 3u);
    editor->undo();
    editor->undo();
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0, 1}));

    Vec centre(7, 7);
    EXPECT_FALSE(editor->computeArch(Vec(0, 0), Vec(2, 0), 0.5, centre));
    EXPECT_EQ(centre.x, 7);
    ASSERT_TRUE(editor->computeArch(Vec(0, 0), Vec(2, 0), 1, centre));
    EXPECT_NEAR(centre.x, 1, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
    // The radius arc runs round a centre on the right of a -> b: the major arc.
    editor->addArch(Vec(0, 0), Vec(2, 0), std::sqrt(2.0));
    // Centre (1, -1): the arc runs from 135 degrees round through the
    // bottom of the circle to 45 degrees and stays below the chord.
    double highest = -10;
    double lowest = 10;
    const auto& nodes = editor->getGraph()->getNodes();
    ASSERT_GT(nodes.size(), 3u);
    for (std::size_t i = 2; i < nodes.size(); ++i) // after the line at y = 5
    {
        highest = std::max(highest, nodes[i]->position.y);
        lowest = std::min(lowest, nodes[i]->position.y);
    }
    EXPECT_NEAR(highest, 0, 1e-6);
    EXPECT_NEAR(lowest, -1 - std::sqrt(2.0), 1e-3);
}

TEST(LinesPrimitives, FreeMeshRefusesInvalidInput)
{
    auto graph = emptyLines();
    Lines::node_list_t nodes;
    EXPECT_FALSE(ci::geometry::addMesh(*graph, {Vec(0, 0), Vec(1, 0)}, {0, 1, 1}, &nodes, nullptr, false, 0.0));
    EXPECT_FALSE(ci::geometry::addMesh(*graph, {Vec(0, 0)}, {0, 0}, &nodes, nullptr, false, 0.0));
    EXPECT_FALSE(ci::geometry::addMesh(*graph, {Vec(0, 0), Vec(1, 0)}, {0, 2}, &nodes, nullptr, false, 0.0));
    ci::geometry::addLineStrip(*graph, {Vec(0, 0)}, &nodes, nullptr, false, 0.0);
    EXPECT_TRUE(graph->getNodes().empty());
    EXPECT_TRUE(nodes.empty());

    Lines::arch_list_t arches;
    ci::geometry::addLineStrip(*graph, {Vec(0, 0), Vec(1, 0), Vec(1, 1)}, &nodes, &arches, false, 0.0);
    EXPECT_EQ(nodes.size(), 3u);
    ASSERT_EQ(arches.size(), 2u);
    EXPECT_EQ(arches.front()->getNode2(), arches.back()->getNode1());
    EXPECT_EQ(graphProblems(*graph), "");
}

TEST(LinesPrimitives, SelectedMeshAndItsMerge)
{
    auto editor = makeEditor(emptyLines());
    editor->addRect(Vec(0, 0), Vec(2, 1));
    editor->selectAll();
    std::vector<Vec> points;
    std::vector<int> indices;
    editor->getSelectedMesh(points, indices, false);
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(indices.size(), 8u);

    auto lines = makeEditor(emptyLines());
    lines->addLine(Vec(0, 0), Vec(1, 0));
    lines->addLine(Vec(1, 0), Vec(1, 1));
    lines->selectAll();
    points.clear();
    indices.clear();
    lines->getSelectedMesh(points, indices, true);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 2}));
    points.clear();
    indices.clear();
    lines->getSelectedMesh(points, indices, false);
    EXPECT_EQ(points.size(), 4u);
}

TEST(LinesPrimitives, HitTestStopsAtTheEnds)
{
    const ci::geometry::Segment2D<double, Vec> segment(Vec(0, 0), Vec(1, 0));
    EXPECT_FALSE(segment.hitTest(Vec(1.1, 0), 0.5));
    EXPECT_FALSE(segment.hitTest(Vec(-0.1, 0), 0.5));
    EXPECT_TRUE(segment.hitTest(Vec(0.5, 0.3), 0.5));
    EXPECT_FALSE(segment.hitTest(Vec(0.5, 0.6), 0.5));
}

TEST(LinesPrimitives, MeshImmediateSelectsTheNewNodesInOneStep)
{
    auto editor = makeEditor(emptyLines());
    editor->addLine(Vec(5, 5), Vec(6, 5));
    editor->selectAll();
    editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {0, 1, 1, 2}, true);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 2u);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{2, 3, 4}));
    editor->undo();
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 2u);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0, 1}));
    editor->redo();
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 5u);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(graphProblems(*editor->getGraph()), "");
}

TEST(LinesPrimitives, LineStripFromCollectedPoints)
{
    auto editor = makeEditor(emptyLines());
    editor->startOperation(Editor::OperationLineStrip);
    editor->addLineStripPoint(Vec(0, 0));
    editor->addLineStripPoint(Vec(1, 0));
    editor->addLineStripPoint(Vec(1, 1));
    EXPECT_EQ(editor->getCurrentOperationStep(), 1);
    EXPECT_EQ(editor->getOperationPositions().size(), 3u);
    const auto& preview = editor->getOperationGUIPositions();
    ASSERT_EQ(preview.size() % 2, 0u);
    EXPECT_EQ(preview.back().x, 1);
    EXPECT_EQ(preview.back().y, 1);
    editor->addLineStrip();
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 3u);
    EXPECT_EQ(editor->getGraph()->getArches().size(), 2u);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLineStrip);
    EXPECT_EQ(editor->getCurrentOperationStep(), 0);
}

} // namespace
