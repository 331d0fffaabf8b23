// The construction-line editor on real lines graphs: operation modes and the
// axis selection they keep, clearing, the mesh preview, node selection,
// batches that make one undo step of many changes, and apply callbacks.

#include "LinesEditorSupport.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lines_editor_test
{

// Drives the construction-line editor over two unit squares and compares the graph, selection,
// axes and undo stack with what each call is expected to leave. Outside a batch, drawing a line,
// adding an axis and selecting by positions each push a record. While a batch is open nothing is
// pushed, and closing it leaves one record that covers both graph and selection. Undoing a batch
// replaces the node objects, so nodes are compared by ID and position instead of by pointer. Loops
// over many cases share one editor and clear it between rounds.
class Graph2DGUIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nodes 0 to 3 are (0, 0), (1, 0), (1, 1), (0, 1), and nodes 4 to 7 are (2, 0), (3, 0),
        // (3, 1), (2, 1). The IDs expected in the tests rest on this order.
        graph = squares(2);
        axes = boost::make_shared<Axes>();
        editor = makeEditor(graph, axes);
        editor->setMoveNodesCallbacks([this](const Vec&) { ++moved; }, [this] { ++selectionCallbacks; });
    }

    // One horizontal axis at y = 1 and one vertical at x = 3, both picked.
    void pickTwoAxes()
    {
        editor->addHorizontalConstructionAxis(1.0);
        editor->addVerticalConstructionAxis(3.0);
        // The point lies on the crossing of both axes, so one call picks the two of them. A failed
        // ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(editor->startOperationMoveAxes(Vec3(3.0, 1.0, 0.0), 0.1));
        // Clear keeps the section's axes, so later rounds of a loop find those of earlier rounds
        // still there. The picked index is expected to be 0 all the same.
        ASSERT_EQ(editor->getSelectedHAxis(), 0);
        ASSERT_EQ(editor->getSelectedVAxis(), 0);
    }

    boost::shared_ptr<Lines> graph;
    boost::shared_ptr<Axes> axes;
    boost::shared_ptr<ProbeEditor> editor;
    int moved = 0;
    // Tests set this back to 0 just before the call they examine, since their preparation may call
    // the callback too.
    int selectionCallbacks = 0;
};

TEST_F(Graph2DGUIManagerTest, StartingAnOperationResetsTheToolAndKeepsPickedAxesOnlyForMovingAxes)
{
    for (int mode = 0; mode <= 14; ++mode)
    {
        SCOPED_TRACE(mode);
        pickTwoAxes();
        // Fills the step and both position lists, so that the empty values checked after the start
        // are the work of startOperation.
        editor->setToolState(1, {Vec(1, 1)}, {Vec(0, 0), Vec(1, 1)});
        editor->setSelectionMode(Editor::SelectionAdd);
        int started = 0;
        editor->setOperationStartedCallback([&](Mode) { ++started; });

        editor->startOperation(static_cast<Mode>(mode));

        EXPECT_EQ(editor->getCurrentOperationMode(), mode);
        EXPECT_EQ(editor->getCurrentOperationStep(), 0);
        EXPECT_TRUE(editor->getOperationPositions().empty());
        EXPECT_TRUE(editor->getOperationGUIPositions().empty());
        EXPECT_TRUE(editor->getOperationGUILabels().empty());
        EXPECT_TRUE(editor->getOperationGUIStatusText().empty());
        EXPECT_EQ(editor->getSelectionMode(), Editor::SelectionReplace);
        // Index 0 is the first axis and -1 means none is picked. The pick survives a start only in
        // the mode that moves axes.
        const int expectedAxis = mode == Editor::OperationMoveAxes ? 0 : -1;
        EXPECT_EQ(editor->getSelectedHAxis(), expectedAxis);
        EXPECT_EQ(editor->getSelectedVAxis(), expectedAxis);
        // Modes 1 to 6 hold the mouse; idle and modes 7 to 14 do not.
        EXPECT_EQ(editor->needMouseCapture(), mode >= 1 && mode <= 6);
        EXPECT_EQ(started, 0) << "starting from outside never calls the operation-started callback";

        // The callback refers to a counter that ends with this round, so it is removed before the
        // editor is used again.
        editor->setOperationStartedCallback({});
        editor->clear();
    }
}

TEST_F(Graph2DGUIManagerTest, StoppingAndClearingDropThePickedAxesEvenInMoveAxesMode)
{
    const std::vector<std::pair<std::string, std::function<void(Editor&)>>> ends = {
        {"stopOperations", [](Editor& e) { e.stopOperations(); }},
        {"clear", [](Editor& e) { e.clear(); }},
    };
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.first);
        pickTwoAxes();
        // Starting this mode keeps the picked axes, so when they are gone afterwards it was the
        // tested call that dropped them.
        editor->startOperation(Editor::OperationMoveAxes);
        editor->setToolState(1, {Vec(3, 1)}, {Vec(3, 1), Vec(4, 1)});
        end.second(*editor);
        EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
        EXPECT_EQ(editor->getCurrentOperationStep(), 0);
        EXPECT_EQ(editor->getSelectedHAxis(), -1);
        EXPECT_EQ(editor->getSelectedVAxis(), -1);
        EXPECT_TRUE(editor->getOperationPositions().empty());
        EXPECT_TRUE(editor->getOperationGUIPositions().empty());
        EXPECT_FALSE(editor->needMouseCapture());
    }
}

TEST_F(Graph2DGUIManagerTest, ClearEmptiesHistorySelectionToolStateSnapDataAndMesh)
{
    auto snapGraph = squares(1);
    editor->addSnapGraph(snapGraph);
    editor->addHorizontalConstructionAxis(2.0);
    // Gives clear both a selection and an undo step to remove.
    editor->selectByPositions({Vec(0, 0)}, 0.0001);
    editor->addMesh({Vec(0, 0), Vec(1, 0)}, {0, 1});
    editor->setToolState(0, {Vec(1, 1)}, {});
    // These checks show that the history, snap data and lines are there beforehand; without them
    // the empty results below would prove nothing.
    ASSERT_TRUE(editor->canUndo());
    ASSERT_EQ(editor->getSnapRenderingDataManagers().size(), 1u);
    ASSERT_FALSE(editor->getRenderingDataManager().getLinesPositions().empty());
    // The selection by positions above has already called the callback, so the count starts again
    // for clear alone.
    selectionCallbacks = 0;

    editor->clear();

    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->canRedo());
    EXPECT_TRUE(editor->getNodeSelection().empty());
    EXPECT_TRUE(editor->getSelectedNodesPositions().empty());
    EXPECT_EQ(selectionCallbacks, 1);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
    EXPECT_TRUE(editor->getOperationPositions().empty());
    EXPECT_TRUE(editor->getOperationGUILabels().empty());
    EXPECT_TRUE(editor->getMeshPoints().empty());
    EXPECT_TRUE(editor->getMeshIndices().empty());
    EXPECT_TRUE(editor->getSnapRenderingDataManagers().empty()) << "the snap drawing data goes";
    EXPECT_EQ(editor->getSnapGraphs().size(), 1u) << "the snap graphs stay";
    EXPECT_TRUE(editor->getRenderingDataManager().isDirty());
    // Two squares with four edges each and two end points for each edge make 16 positions.
    EXPECT_EQ(editor->getRenderingDataManager().getLinesPositions().size(), 16u)
        << "rebuilt on the next read";
    EXPECT_EQ(axes->h_axis_vec, (std::vector<double>{2.0}))
        << "the section's axes are not the editor's to clear";

    selectionCallbacks = 0;
    editor->clear();
    EXPECT_EQ(selectionCallbacks, 1) << "called even with nothing selected";
}

TEST_F(Graph2DGUIManagerTest, MeshPlacementPreviewsTheMeshAtTheLastPointerPosition)
{
    // The second pair names a point that does not exist and is left out.
    editor->addMesh({Vec(0, 0), Vec(1, 0), Vec(1, 2)}, {0, 1, 1, 7, 1, 2});
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationPlaceMesh);
    // Each mesh point is shifted by the pointer's x and y: (1, 2) becomes (11, 22). The z value
    // plays no part.
    editor->OnMouseMotion(Vec3(10, 20, 0.5), false, false, 0.1);

    const std::vector<Vec> expected = {Vec(10, 20), Vec(11, 20), Vec(11, 20), Vec(11, 22)};
    EXPECT_EQ(editor->getOperationGUIPositions(), expected);
    EXPECT_EQ(editor->getOperationGUIPositions(), expected) << "a second read adds nothing";

    editor->offsetLines({Vec(0, 0), Vec(1, 0)}, {0, 1});
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationOffset);
    EXPECT_TRUE(editor->getOperationGUIPositions().empty()) << "only mode 7 previews the mesh by itself";
    // The new index pair has replaced those of the placed mesh.
    EXPECT_EQ(editor->getMeshIndices(), (std::vector<int>{0, 1}));
}

TEST_F(Graph2DGUIManagerTest, SelectAllNoneAndInvertRecordNothingAndCallNoCallback)
{
    const int nodes = static_cast<int>(graph->getNodes().size());
    std::vector<int> all(static_cast<std::size_t>(nodes));
    // IDs follow the order of the node list, so the full selection is simply 0 up to the count
    // less one.
    for (int i = 0; i < nodes; ++i)
        all[static_cast<std::size_t>(i)] = i;

    editor->selectInvert();
    EXPECT_EQ(selectedIDs(*editor), all) << "inverting nothing selects all";
    editor->selectInvert();
    EXPECT_TRUE(selectedIDs(*editor).empty()) << "inverting all selects nothing";

    editor->selectByPositions({Vec(0, 0), Vec(1, 1)}, 0.0001);
    // The selection by positions left an undo step. Dropping it here lets the canUndo check at the
    // end speak for the calls that follow.
    editor->clearUndoStack();
    editor->selectInvert();
    // (0, 0) and (1, 1) are nodes 0 and 2, so inverting leaves the other six.
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(sorted(editor->getSelectedNodesPositions()),
              sorted({Vec(1, 0), Vec(0, 1), Vec(2, 0), Vec(3, 0), Vec(3, 1), Vec(2, 1)}));

    editor->selectAll();
    EXPECT_EQ(selectedIDs(*editor), all);
    EXPECT_EQ(editor->getSelectedNodesPositions().size(), all.size());
    editor->selectNone();
    EXPECT_TRUE(selectedIDs(*editor).empty());
    EXPECT_TRUE(editor->getSelectedNodesPositions().empty());

    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(selectionCallbacks, 1) << "only the selection by positions called it";
}

TEST_F(Graph2DGUIManagerTest, SelectionByPositionsIsOneUndoStepOrNothing)
{
    struct Case
    {
        const char* name;
        std::vector<int> before;
        Editor::SelectionMode mode;
        std::vector<Vec> positions;
        std::vector<int> after; // empty with recorded false: nothing changes
        bool recorded;
    };
    // The tolerance works on each coordinate separately. An offset of 0.00009 in both x and y is
    // about 0.000127 away in a straight line, more than 0.0001, and still finds the node. An
    // offset of 0.0002 in x alone does not.
    const std::vector<Case> cases = {
        {"a node just inside the square", {}, Editor::SelectionReplace, {Vec(1.00009, 0.99991)}, {2}, true},
        {"corner of the square (up to t times root 2)",
         {},
         Editor::SelectionReplace,
         {Vec(2.00009, 1.00009)},
         {7},
         true},
        {"just outside", {1}, Editor::SelectionReplace, {Vec(1.0002, 1)}, {1}, false},
        {"no positions", {1}, Editor::SelectionReplace, {}, {1}, false},
        {"replace", {0, 1}, Editor::SelectionReplace, {Vec(3, 0), Vec(3, 1)}, {5, 6}, true},
        {"add", {0}, Editor::SelectionAdd, {Vec(3, 0)}, {0, 5}, true},
        {"remove", {0, 1}, Editor::SelectionRemove, {Vec(0, 0)}, {1}, true},
        {"a node near two positions", {}, Editor::SelectionReplace, {Vec(0, 0), Vec(0.00005, 0)}, {0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the selection and the history, so that the stack size below counts this row
        // only.
        editor->clear();
        std::vector<Node*> before;
        for (int id : c.before)
            before.push_back(graph->getNodes()[static_cast<std::size_t>(id)]);
        // Selects without a record. Otherwise the rows that expect an empty stack would fail.
        editor->addNodesToSelection(before);
        // Set after clear, because clear puts the mode back to SelectionReplace.
        editor->setSelectionMode(c.mode);
        selectionCallbacks = 0;

        editor->selectByPositions(c.positions, 0.0001);

        EXPECT_EQ(selectedIDs(*editor), c.after);
        EXPECT_EQ(editor->getUndoStack().getStack().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(selectionCallbacks, c.recorded ? 1 : 0);
        // The positions are kept beside the IDs and have to stay the same in number. A node close
        // to two of the given positions is counted once in both.
        EXPECT_EQ(editor->getSelectedNodesPositions().size(), c.after.size());
        // Rows without a record have nothing to undo.
        if (!c.recorded)
            continue;
        editor->undo();
        EXPECT_EQ(selectedIDs(*editor), c.before);
        editor->redo();
        EXPECT_EQ(selectedIDs(*editor), c.after);
    }
}

TEST_F(Graph2DGUIManagerTest, ABatchIsOneUndoStepThatRestoresGraphAndSelection)
{
    editor->addHorizontalConstructionAxis(5.0); // history before the batch
    editor->selectByPositions({Vec(0, 0), Vec(1, 0)}, 0.0001);
    // Holds a comparable copy of the drawing, which stays usable after undo has replaced the
    // nodes.
    const Drawing start(*graph);
    const std::vector<int> startSelection = selectedIDs(*editor);
    ASSERT_EQ(startSelection, (std::vector<int>{0, 1}));

    editor->beginBatchUndo();
    EXPECT_TRUE(editor->batchingUndo());
    EXPECT_FALSE(editor->canUndo()) << "the history before the batch is dropped";
    drawLine(*editor, Vec(5, 5), Vec(6, 5));
    drawLine(*editor, Vec(6, 5), Vec(6, 6));
    // Not recorded by itself even outside a batch; the closing of the batch has to catch whatever
    // selection is current by then.
    editor->selectAll();
    drawLine(*editor, Vec(7, 7), Vec(8, 8));
    editor->selectByPositions({Vec(5, 5), Vec(8, 8)}, 0.0001);
    editor->addVerticalConstructionAxis(4.0);
    EXPECT_TRUE(editor->getUndoStack().getStack().empty()) << "nothing is pushed while the batch is open";
    editor->endBatchUndo();
    EXPECT_FALSE(editor->batchingUndo());

    const Drawing end(*graph);
    const std::vector<int> endSelection = selectedIDs(*editor);
    // Each drawn line brings two nodes of its own, also where lines meet: 8 plus 3 times 2 is 14,
    // with (6, 5) present twice.
    ASSERT_EQ(end.nodes.size(), 14u);
    ASSERT_EQ(endSelection.size(), 2u);
    ASSERT_EQ(editor->getUndoStack().getStack().size(), 1u);
    const auto& batch = *editor->getUndoStack().getStack().front();
    std::vector<int> kinds;
    for (const auto& child : batch.getChildren())
        kinds.push_back(child->getOperationType());
    EXPECT_EQ(batch.getOperationType(), Root::OperationBatch);
    // The graph copy, of kind 2, sits between two records of one other kind. In both directions
    // the selection has to be made on the nodes that the graph copy has just put in place, as the
    // checks after undo and redo require.
    EXPECT_EQ(kinds, (std::vector<int>{4, 2, 4}));

    editor->undo();
    EXPECT_TRUE(Drawing(*graph) == start);
    EXPECT_EQ(graphProblems(*graph), "");
    EXPECT_EQ(selectedIDs(*editor), startSelection);
    EXPECT_EQ(sorted(editor->getSelectedNodesPositions()), sorted({Vec(0, 0), Vec(1, 0)}));
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(axes->v_axis_vec, (std::vector<double>{4.0})) << "a batch restores the lines graph only";

    editor->redo();
    EXPECT_TRUE(Drawing(*graph) == end);
    EXPECT_EQ(graphProblems(*graph), "");
    EXPECT_EQ(selectedIDs(*editor), endSelection);
    EXPECT_EQ(sorted(editor->getSelectedNodesPositions()), sorted({Vec(5, 5), Vec(8, 8)}));
    // The drawing data was built for the nodes that redo has replaced, so it must be marked for
    // rebuilding.
    EXPECT_TRUE(editor->getRenderingDataManager().isDirty());
}

// Undoing a batch gives the graph new node objects: the records made after the
// batch point at the old ones and must never be applied again.
TEST_F(Graph2DGUIManagerTest, RecordsAfterABatchAreGoneOnceItIsUndone)
{
    editor->beginBatchUndo();
    drawLine(*editor, Vec(5, 5), Vec(6, 5));
    editor->endBatchUndo();
    const Drawing afterBatch(*graph);

    drawLine(*editor, Vec(9, 9), Vec(9, 10));
    editor->selectByPositions({Vec(9, 9)}, 0.0001);
    editor->addHorizontalConstructionAxis(1.0);
    // The batch, the line, the selection and the axis are one record each.
    ASSERT_EQ(editor->getUndoStack().getStack().size(), 4u);

    editor->undo(); // the axis
    editor->undo(); // the selection
    editor->undo(); // the line
    EXPECT_TRUE(Drawing(*graph) == afterBatch);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 4u) << "redoable until the batch is undone";
    editor->undo(); // the batch
    // The three later records are dropped and the batch alone remains, ready to be redone.
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
    EXPECT_TRUE(editor->canRedo());

    editor->redo();
    EXPECT_TRUE(Drawing(*graph) == afterBatch);
    EXPECT_FALSE(editor->canRedo());
    for (int i = 0; i < 3; ++i)
        editor->redo(); // nothing left to redo: touches nothing
    EXPECT_TRUE(Drawing(*graph) == afterBatch);
    EXPECT_EQ(graphProblems(*graph), "");

    // The history goes on from the redone batch.
    drawLine(*editor, Vec(12, 12), Vec(13, 12));
    editor->undo();
    EXPECT_TRUE(Drawing(*graph) == afterBatch);
    editor->undo();
    // Back to the eight nodes of the two squares, so the redone batch can be undone a second time.
    EXPECT_EQ(graph->getNodes().size(), 8u);
    EXPECT_EQ(graphProblems(*graph), "");
}

TEST_F(Graph2DGUIManagerTest, BatchCallsOutOfPairAreIgnored)
{
    editor->endBatchUndo();
    EXPECT_FALSE(editor->canUndo()) << "closing without an open batch does nothing";

    const Drawing start(*graph);
    editor->beginBatchUndo();
    drawLine(*editor, Vec(5, 5), Vec(6, 5));
    editor->beginBatchUndo(); // a second opening keeps the first
    drawLine(*editor, Vec(7, 5), Vec(8, 5));
    // Two closings for two openings must still end in one step, not two.
    editor->endBatchUndo();
    editor->endBatchUndo();
    ASSERT_EQ(editor->getUndoStack().getStack().size(), 1u);
    editor->undo();
    EXPECT_TRUE(Drawing(*graph) == start) << "the one step goes back to the first opening";
}

TEST_F(Graph2DGUIManagerTest, TheApplyCallbackOfKindTwoLandsOnTheGraphCopyOfTheBatch)
{
    editor->beginBatchUndo();
    drawLine(*editor, Vec(5, 5), Vec(6, 5));
    editor->endBatchUndo();
    std::vector<int> applied;
    // The search for the most recent record of this kind looks inside batches as well, and here
    // finds the middle child.
    editor->setOperationResultApplyCallback([&](Root::OperationType kind) { applied.push_back(kind); },
                                            Root::OperationUpdateForward);

    const auto& batch = *editor->getUndoStack().getStack().back();
    std::vector<bool> withCallback;
    for (const auto& child : batch.getChildren())
        withCallback.push_back(static_cast<bool>(child->getApplyCallback()));
    EXPECT_EQ(withCallback, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(batch.getApplyCallback());

    editor->undo();
    editor->redo();
    // The callback is told the direction: undo reports the backward kind and redo the forward one,
    // though it was bound through the forward kind alone.
    EXPECT_EQ(applied, (std::vector<int>{Root::OperationUpdateBackward, Root::OperationUpdateForward}));

    // A more recent record of the kind itself takes it instead.
    editor->addHorizontalConstructionAxis(1.0);
    int newer = 0;
    editor->setOperationResultApplyCallback([&](Root::OperationType) { ++newer; },
                                            Root::OperationUpdateForward);
    // The axis record is itself of this kind and is newer than the batch, so it is the one that
    // receives the callback.
    EXPECT_TRUE(static_cast<bool>(editor->getUndoStack().getStack().back()->getApplyCallback()));
    editor->undo();
    EXPECT_EQ(newer, 1);
    // Puts the axis back, so that the two undos further down reach both the axis record and the
    // batch.
    editor->redo();

    editor->removeOperationResultsApplyCallbacks();
    for (const auto& record : editor->getUndoStack().getStack())
    {
        // Removal has to go one level down too, because the callback of a batch sits on a child.
        EXPECT_FALSE(record->getApplyCallback());
        for (const auto& child : record->getChildren())
            EXPECT_FALSE(child->getApplyCallback());
    }
    applied.clear();
    editor->undo();
    editor->undo();
    EXPECT_TRUE(applied.empty());

    // No record of the kind: nothing changes.
    editor->clearUndoStack();
    drawLine(*editor, Vec(5, 5), Vec(6, 5));
    editor->setOperationResultApplyCallback([&](Root::OperationType) {}, Root::OperationUpdateForward);
    // A drawn line makes a record of a different kind. The callback is then dropped, not attached
    // to the nearest record.
    EXPECT_FALSE(editor->getUndoStack().getStack().back()->getApplyCallback());
    for (const auto& child : editor->getUndoStack().getStack().back()->getChildren())
        EXPECT_FALSE(child->getApplyCallback());
}

TEST_F(Graph2DGUIManagerTest, WithoutUndoDepthNothingCanBeUndone)
{
    // The editor made while a section of a 3D project is saved.
    auto saving = makeEditor(graph, boost::shared_ptr<Axes>(), 0);
    drawLine(*saving, Vec(5, 5), Vec(6, 5));
    saving->selectByPositions({Vec(0, 0)}, 0.0001);
    // A batch can be opened and closed at depth 0 too; it just leaves no step behind.
    saving->beginBatchUndo();
    drawLine(*saving, Vec(7, 5), Vec(8, 5));
    saving->endBatchUndo();
    EXPECT_FALSE(saving->canUndo());
    saving->undo();
    // Eight nodes plus two for each of the two lines: the edits stand, and undo had nothing to
    // take back.
    EXPECT_EQ(graph->getNodes().size(), 12u);
}

TEST_F(Graph2DGUIManagerTest, AnEditorNotOwnedBySharedPointerRefusesToRecord)
{
    // Lives on the stack without an owning shared pointer, which is what makes recording throw.
    ProbeEditor unowned(boost::shared_ptr<ci::UnitsManager>(), graph, axes, Editor::sync_validators_t(), 40,
                        120, 0.0001, true);
    EXPECT_THROW(unowned.addHorizontalConstructionAxis(1.0), boost::bad_weak_ptr);
    EXPECT_TRUE(axes->h_axis_vec.empty()) << "refused before anything changed";
    EXPECT_THROW(unowned.beginBatchUndo(), boost::bad_weak_ptr);
    // The exception comes before the batch is marked as open, so later edits are not held back for
    // a batch that could never be closed.
    EXPECT_FALSE(unowned.batchingUndo());
}

TEST(Graph2DGUIManagerConstructionTest, DropsGroupMembersThatAreNotNodes)
{
    auto graph = squares(1);
    auto& groups = *graph->getGroupsManager();
    int id = -1;
    ASSERT_TRUE(groups.group({0, 1}, Vec(0, 0), Vec(1, 0), id));
    // addNode puts the node into the current group, so the new group has to be made current first
    // and left again afterwards.
    groups.makeGroupCurrent(id);
    groups.addNode(9); // a member with no node behind it
    groups.makeParentGroupCurrent();
    ASSERT_EQ(groups.getGroupByNode(9), id);
    // The construction alone does the clean-up: node 9 is in the group just before this line and
    // out of it just after, while node 0 keeps its place.
    const auto editor = makeEditor(graph);
    EXPECT_EQ(groups.getGroupByNode(9), -1);
    EXPECT_EQ(groups.getGroupByNode(0), id);
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationIdle);
    // The value -1 stands for nothing picked, for axes and mesh points alike.
    EXPECT_EQ(editor->getSelectedHAxis(), -1);
    EXPECT_EQ(editor->getPickedMeshPoint(), -1);
    EXPECT_TRUE(editor->getRenderingDataManager().isDirty());
}

} // namespace lines_editor_test
