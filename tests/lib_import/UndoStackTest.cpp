// The undo history of the first-generation documents: undo, redo, the
// bounded depth and what a snapshot restores.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;

std::size_t lineCount(const ConstructionLinesD& document)
{
    return document.lines.size();
}

TEST(UndoStackTest, UndoWithoutHistoryDoesNothing)
{
    ConstructionLinesD document;
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    document.modified = false;
    ConstructionLinesUndoStack stack(&document, 5);
    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(lineCount(document), 1u);
    EXPECT_FALSE(document.modified);
    EXPECT_TRUE(stack.states.empty());
}

TEST(UndoStackTest, UndoRightAfterAPushShowsTheSameState)
{
    ConstructionLinesD document;
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    ConstructionLinesUndoStack stack(&document, 5);
    stack.pushUndo();
    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(stack.states.size(), 2u);
    EXPECT_TRUE(stack.snapshotTaken);
    EXPECT_EQ(lineCount(document), 1u);
    EXPECT_EQ(document.vertices.size(), 2u);
}

TEST(UndoStackTest, TwoChangesUndoneAndRedone)
{
    ConstructionLinesD document;
    ConstructionLinesUndoStack stack(&document, 10);
    stack.pushUndo();
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    stack.pushUndo();
    ASSERT_EQ(document.addLine(1, 0, 1, 1), 1);
    document.optimizationID = 3;

    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(lineCount(document), 1u);
    EXPECT_EQ(document.optimizationID, -1);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(lineCount(document), 0u);
    EXPECT_EQ(stack.undo(), 1) << "nothing older";
    EXPECT_EQ(lineCount(document), 0u);

    EXPECT_EQ(stack.redo(), 1);
    EXPECT_EQ(lineCount(document), 1u);
    EXPECT_EQ(stack.redo(), 1);
    EXPECT_EQ(lineCount(document), 2u);
    EXPECT_EQ(document.vertices[1].lineIds, (std::vector<int>{0, 1}));
    // The restored vertex tree finds the restored vertices.
    int index = -1;
    EXPECT_EQ(document.vertexTree.findElementOnLeaf(1, 1, index, document.vertices, nullptr), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(stack.redo(), 1);
    EXPECT_EQ(lineCount(document), 2u);
    EXPECT_EQ(stack.current, std::prev(stack.states.end()));
}

TEST(UndoStackTest, PushAfterUndoDropsTheRedoHistory)
{
    ConstructionLinesD document;
    ConstructionLinesUndoStack stack(&document, 10);
    stack.pushUndo();
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    stack.undo();
    ASSERT_EQ(stack.states.size(), 2u);
    stack.pushUndo();
    ASSERT_EQ(document.addLine(5, 5, 6, 6), 1);
    EXPECT_FALSE(stack.snapshotTaken);
    // From the state shown onwards everything went, the live-state snapshot
    // with it; the push took the shown state afresh.
    EXPECT_EQ(stack.states.size(), 1u);
    EXPECT_EQ(stack.redo(), 1);
    ASSERT_EQ(lineCount(document), 1u);
    EXPECT_EQ(document.lines[0].v1.x, 5.0);
    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(lineCount(document), 0u);
    EXPECT_EQ(stack.redo(), 1);
    ASSERT_EQ(lineCount(document), 1u);
    EXPECT_EQ(document.lines[0].v1.x, 5.0);
}

TEST(UndoStackTest, DepthBoundsTheHistory)
{
    struct Case
    {
        int depth;
        std::size_t kept;
        std::size_t oldestLines;
    };
    const Case cases[] = {{3, 3, 2}, {0, 1, 4}, {-4, 1, 4}, {1, 1, 4}};
    for (const Case& c : cases)
    {
        ConstructionLinesD document;
        ConstructionLinesUndoStack stack(&document, c.depth);
        for (int i = 0; i < 5; ++i)
        {
            stack.pushUndo();
            ASSERT_EQ(document.addLine(i, 0, i, 1), 1);
        }
        EXPECT_EQ(stack.states.size(), c.kept) << c.depth;
        EXPECT_EQ(stack.states.front().lines.size(), c.oldestLines) << c.depth;
    }
}

TEST(UndoStackTest, ClearForgetsEverything)
{
    ConstructionLinesD document;
    ConstructionLinesUndoStack stack(&document, 4);
    stack.pushUndo();
    stack.undo();
    stack.clear();
    EXPECT_TRUE(stack.states.empty());
    EXPECT_EQ(stack.current, stack.states.end());
    EXPECT_FALSE(stack.snapshotTaken);
}

TEST(UndoStackTest, AreasSnapshotRestoresItsMembersOnly)
{
    AreasD document;
    AreasD::Vertex v;
    v.position = Point(3, 4);
    document.vertices = {v};
    document.areas.resize(2);
    document.sectionLines.resize(1);
    document.flowDirection = Point(1, 0);
    document.option = 2;
    document.settingValues = {1, 2, 3, 4, 5, 6, 7};
    AreasUndoStack stack(&document, 3);
    stack.pushUndo();

    document.vertices.clear();
    document.areas.clear();
    document.sectionLines.clear();
    document.flowDirection = Point(-1, 0);
    document.settingValues = {10, 20, 30, 40, 50, 60, 70};
    document.areas2.resize(4);
    document.textLabels.resize(2);
    document.boundaryConditions.resize(3);

    EXPECT_EQ(stack.undo(), 1);
    EXPECT_EQ(document.vertices.size(), 1u);
    EXPECT_EQ(document.areas.size(), 2u);
    EXPECT_EQ(document.sectionLines.size(), 1u);
    EXPECT_EQ(document.flowDirection.x, 1.0);
    EXPECT_EQ(document.option, 2);
    EXPECT_EQ(document.settingValues, (std::array<double, 7>{1, 2, 3, 4, 50, 60, 70}));
    EXPECT_TRUE(document.areas2.empty());
    EXPECT_TRUE(document.textLabels.empty());
    EXPECT_EQ(document.boundaryConditions.size(), 3u);
    EXPECT_TRUE(document.modified);
    std::vector<int> found;
    document.vertexTree.findElements(Point(0, 0), Point(10, 10), found, document.vertices);
    EXPECT_EQ(found, std::vector<int>{0});
}

TEST(UndoStackTest, RefusedRestoreLeavesTheDocumentUnmodified)
{
    ConstructionLinesSimpleVersionD snapshot;
    ConstructionLinesD::Vertex v;
    v.position = Point(std::numeric_limits<double>::infinity(), 0);
    snapshot.vertices = {v};
    ConstructionLinesD document;
    document.modified = true;
    EXPECT_EQ(snapshot.toFullVersion(document), 175);
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(document.vertices.size(), 1u);
}

} // namespace
