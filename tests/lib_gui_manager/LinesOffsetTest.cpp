// Offsetting construction lines: the mitred parallel copy against points
// worked out by hand, and the offset as one undo step on a real graph.

#include "LinesEditorSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lines_editor_test;

namespace
{

// Compares point by point in index order, so a result with the right points in another order
// fails. The label in the message tells which table case broke.
void expectPoints(const std::vector<Vec>& actual, const std::vector<Vec>& expected, const char* what)
{
    // The fatal assertion leaves only this helper, not the calling test. It must precede the loop,
    // which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << what << " point " << i;
    }
}

TEST(LinesOffset, GeneratedOffsetTable)
{
    auto editor = makeEditor(emptyLines());
    const double r2 = std::sqrt(2.0);
    const struct
    {
        const char* name;
        std::vector<Vec> points;
        // A flat list of index pairs, one pair for each line: {0, 1, 1, 2} is two lines sharing
        // point 1. The order within a pair gives a direction, and with it a left side.
        std::vector<int> indices;
        // Signed: positive moves to the left of the chain's direction, negative to the right. The
        // square runs counterclockwise, so its left is the inside and -0.2 makes it larger.
        double distance;
        // One point for each input point, in input order. In "polyline", y = 0 heading right
        // shifts up to y = 0.1 and x = 1 heading up shifts left to x = 0.9, so the shared corner
        // lands on their crossing (0.9, 0.1). In "turning back" the two shifted lines are parallel
        // and have no crossing, so the middle point is expected to stay put while the ends move to
        // opposite sides.
        std::vector<Vec> expected;
    } cases[] = {
        {"polyline", {Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {0, 1, 1, 2}, 0.1,
         {Vec(0, 0.1), Vec(0.9, 0.1), Vec(0.9, 1)}},
        {"polyline, middle pair first", {Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {1, 2, 0, 1}, 0.1,
         {Vec(0, 0.1), Vec(0.9, 0.1), Vec(0.9, 1)}},
        {"square outwards", {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, {0, 1, 1, 2, 2, 3, 3, 0}, -0.2,
         {Vec(-0.2, -0.2), Vec(1.2, -0.2), Vec(1.2, 1.2), Vec(-0.2, 1.2)}},
        {"square inwards", {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, {0, 1, 1, 2, 2, 3, 3, 0}, 0.2,
         {Vec(0.2, 0.2), Vec(0.8, 0.2), Vec(0.8, 0.8), Vec(0.2, 0.8)}},
        // Three lines drawn apart, merged into one path. The chain starts
        // from the first pair and grows backwards: it runs (1,1) -> (1,0) ->
        // (0,0) -> (0,1), whose left is the outside of the U.
        {"U as one chain", {Vec(0, 1), Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {1, 0, 1, 2, 2, 3}, 0.1,
         {Vec(-0.1, 1), Vec(-0.1, -0.1), Vec(1.1, -0.1), Vec(1.1, 1)}},
        // T: the bar (0,0)-(2,0) through (1,0), the stem (1,0)-(1,-1). The
        // junction is the joint of the bar's chain and the start of the stem's.
        {"T junction", {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(1, -1)}, {0, 1, 1, 2, 1, 3}, 0.1,
         {Vec(0, 0.1), Vec(1.1, 0.1), Vec(2, 0.1), Vec(1.1, -1)}},
        {"zero distance", {Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {0, 1, 1, 2}, 0,
         {Vec(0, 0), Vec(1, 0), Vec(1, 1)}},
        {"turning back", {Vec(0, 0), Vec(1, 0), Vec(0, 0)}, {0, 1, 1, 2}, 0.1,
         {Vec(0, 0.1), Vec(1, 0), Vec(0, -0.1)}},
    };
    for (const auto& c : cases)
    {
        std::vector<Vec> points;
        std::vector<int> indices;
        editor->generateOffset(c.points, c.indices, c.distance, points, indices);
        expectPoints(points, c.expected, c.name);
        // The copy keeps the connectivity of the input: pairs are neither reordered nor flipped,
        // even when the chain was walked from a middle pair.
        EXPECT_EQ(indices, c.indices) << c.name;
    }
    // Corners of the square move d * sqrt(2) along the bisector.
    std::vector<Vec> points;
    std::vector<int> indices;
    editor->generateOffset({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, {0, 1, 1, 2, 2, 3, 3, 0}, -0.3, points,
                           indices);
    // Corner (0, 0) goes to (-0.3, -0.3), at a distance of about 0.424. The length alone doesn't
    // show the direction; the outward case in the table covers that.
    EXPECT_NEAR(std::hypot(points[0].x, points[0].y), 0.3 * r2, 1e-12);
}

TEST(LinesOffset, ComputeOffsetSide)
{
    auto editor = makeEditor(emptyLines());
    editor->offsetLines({Vec(0, 0), Vec(1, 0)}, {0, 1});
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationOffset);
    // The picked point supplies the line whose left side decides the sign below.
    editor->setPickedMeshPoint(0);
    EXPECT_EQ(editor->computeOffset(Vec(0, 0), Vec(0, 0), 0.1), 0);
    // Above the line is its left: positive; below, negative.
    EXPECT_NEAR(editor->computeOffset(Vec(0, 0), Vec(0, 0.5), 0.1), 0.5, 1e-12);
    EXPECT_NEAR(editor->computeOffset(Vec(0, 0), Vec(0, -0.5), 0.1), -0.5, 1e-12);
    // With -1 there is no picked point to take a side from, so the same downward drag now gives
    // its plain length, +0.5.
    editor->setPickedMeshPoint(-1);
    EXPECT_NEAR(editor->computeOffset(Vec(0, 0), Vec(0, -0.5), 0.1), 0.5, 1e-12);
}

TEST(LinesOffset, ReplacingAndKeepingAreOneStepEach)
{
    for (const bool keep : {false, true})
    {
        auto editor = makeEditor(emptyLines());
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {0, 1, 1, 2}, true);
        auto& groups = *editor->getGraph()->getGroupsManager();
        int id = -1;
        // Grouping matters for the undo stack size checked below, and the id is compared again
        // after undo, so a failure here ends the test.
        ASSERT_TRUE(groups.group({0, 1, 2}, Vec(0, 0), Vec(1, 1), id));
        editor->setKeepOriginalGeometryCallback([keep]() { return keep; });
        std::vector<Vec> points;
        std::vector<int> indices;
        editor->getSelectedMesh(points, indices, true);
        // Taken right before the offset, so that steps left by the setup don't count towards it.
        const std::size_t depth = editor->getUndoStack().getStack().size();
        editor->offsetLinesImmediate(points, indices, 0.1);
        const Lines& graph = *editor->getGraph();
        EXPECT_EQ(graph.getNodes().size(), keep ? 6u : 3u);
        EXPECT_EQ(graph.getArches().size(), keep ? 4u : 2u);
        // The copy is the selection.
        std::vector<Vec> selected;
        for (const Node* node : editor->getNodeSelection().getSelectedNodes())
            selected.push_back(node->position);
        // Sorted on both sides, because the order of nodes in the selection is not part of what is
        // tested.
        EXPECT_EQ(sorted(selected), sorted({Vec(0, 0.1), Vec(0.9, 0.1), Vec(0.9, 1)}));
        // Erasing the grouped lines drops the history; keeping them does not.
        EXPECT_EQ(editor->getUndoStack().getStack().size(), keep ? depth + 1 : 1u);

        editor->undo();
        std::vector<Vec> restored;
        for (const Node* node : graph.getNodes())
            restored.push_back(node->position);
        EXPECT_EQ(sorted(restored), sorted({Vec(0, 0), Vec(1, 0), Vec(1, 1)}));
        EXPECT_EQ(graph.getArches().size(), 2u);
        // Undo has to bring back the same node ids, not just the same positions, since the group
        // lookup that follows goes by id.
        EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0, 1, 2}));
        for (int node = 0; node < 3; ++node)
            EXPECT_EQ(groups.getGroupByNode(node), id);
        EXPECT_EQ(graphProblems(graph), "");
        editor->redo();
        EXPECT_EQ(graph.getNodes().size(), keep ? 6u : 3u);
        EXPECT_EQ(graphProblems(graph), "");
    }
}

TEST(LinesOffset, NothingPushedInsideABatch)
{
    auto editor = makeEditor(emptyLines());
    editor->addMeshImmediate({Vec(0, 0), Vec(1, 0)}, {0, 1}, true);
    editor->beginBatchUndo();
    editor->offsetLinesImmediate({Vec(0, 0), Vec(1, 0)}, {0, 1}, 0.5);
    // Empty even though a mesh was added before the batch, so neither that add nor the offset has
    // left a step at this point.
    EXPECT_TRUE(editor->getUndoStack().getStack().empty());
    editor->endBatchUndo();
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
    editor->undo();
    // One undo takes back the whole offset: the nodes are at y = 0 again, with none left at y =
    // 0.5.
    EXPECT_EQ(Drawing(*editor->getGraph()).nodes, (std::vector<std::pair<double, double>>{{0, 0}, {1, 0}}));
}

} // namespace
