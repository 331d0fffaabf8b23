// The merge of another project into a section, as its task thread drives the
// construction-line editor: one batch in which all nodes are selected, the
// other section's lines are added and the selection is inverted, so that the
// merged lines end up selected as one undo step. The test's own thread stays
// off the editor until the task has ended, as the canvas does while a task
// runs; the ThreadSanitizer build checks that nothing else is shared.

#include "LinesEditorSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace lines_editor_test
{

TEST(Graph2DGUIManagerMergeTest, AMergeOnTheTaskThreadLeavesOneStepWithTheMergedLinesSelected)
{
    auto graph = squares(2);
    const auto editor = makeEditor(graph);
    editor->selectByPositions({Vec(0, 0)}, 0.0001);
    const Drawing before(*graph);
    const std::vector<std::pair<Vec, Vec>> merged = {
        {Vec(10, 0), Vec(11, 0)}, {Vec(11, 0), Vec(11, 1)}, {Vec(0, 0), Vec(5, 5)}};
    int moves = 0;
    int selectionChanges = 0;

    std::thread task(
        [&]
        {
            editor->beginBatchUndo();
            editor->selectAll();
            // The merge adds the lines to the graph without records of its own
            // (the batch covers them) and without touching the selection.
            for (const auto& line : merged)
                ci::geometry::addLine(*editor->getGraph(), line.first, line.second, nullptr, nullptr, false,
                                      0.0);
            editor->invalidateGraph();
            editor->invalidateRenderingData();
            editor->selectInvert();
            editor->endBatchUndo();
            editor->setMoveNodesCallbacks([&](const Vec&) { ++moves; }, [&] { ++selectionChanges; });
        });
    task.join();

    ASSERT_EQ(editor->getUndoStack().getStack().size(), 1u);
    EXPECT_EQ(sorted(editor->getSelectedNodesPositions()),
              sorted({Vec(10, 0), Vec(11, 0), Vec(11, 0), Vec(11, 1), Vec(0, 0), Vec(5, 5)}));
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(graphProblems(*graph), "");

    // What the main window does next: bind the apply callback to the batch's
    // graph copy, then undo and redo the merge.
    std::vector<int> applied;
    editor->removeOperationResultsApplyCallbacks();
    editor->setOperationResultApplyCallback([&](Root::OperationType kind) { applied.push_back(kind); },
                                            Root::OperationUpdateForward);
    const Drawing after(*graph);
    editor->undo();
    EXPECT_TRUE(Drawing(*graph) == before);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0}));
    editor->redo();
    EXPECT_TRUE(Drawing(*graph) == after);
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(applied, (std::vector<int>{Root::OperationUpdateBackward, Root::OperationUpdateForward}));
    EXPECT_EQ(moves, 0);
}

} // namespace lines_editor_test
