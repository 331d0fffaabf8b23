// Edit records of the lines graph, applied through an editor's undo stack on
// real graphs: what undo and redo put back (the very node and arch objects,
// positions, arch links, identifiers, groups, validators, axes, selection),
// what they call, and what they refuse.

#include "RecordingLinesEditor.h"

#include "../lib_core/Graph2DArchiveTestSupport.h"
#include "../lib_core/Graph2DConsistency.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultImpl.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace gui_manager_test
{

using Root = ci::geometry::Graph2DOperationResultRoot;
using Record = RecordingLinesEditor::Record;
using GroupsManager = ci::geometry::Graph2DGroupsManager;

// Nodes 0..n-1 at the given positions, joined in a closed ring of arches i -> i+1.
boost::shared_ptr<Lines> ring(const std::vector<Vec>& corners)
{
    auto graph = boost::make_shared<Lines>(Vec(16, 16), true, true);
    std::vector<Node*> nodes;
    for (const Vec& p : corners)
        nodes.push_back(graph->addNode(p, false, 0));
    // The modulo closes the ring: with four nodes the last arch runs 3 -> 0. An empty corner list
    // leaves the loop body unentered, so there is no division by zero and the graph stays empty.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        graph->addArch(nodes[i], nodes[(i + 1) % nodes.size()]);
    return graph;
}

// The default drawing of the fixture: nodes 0..3 at the corners in the order listed, with four
// arches 0->1, 1->2, 2->3 and 3->0. Tests rely on these numbers, for example node 2 being at (10,
// 10).
boost::shared_ptr<Lines> square()
{
    return ring({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
}

// Positions in node-table order, so an index in the result is also the identifier of the node
// while the graph is consistent.
std::vector<Vec> nodePositions(const Lines& graph)
{
    std::vector<Vec> positions;
    for (const Node* node : graph.getNodes())
        positions.push_back(node->position);
    return positions;
}

// Each arch as the positions of its two ends, in arch-table order.
std::vector<std::pair<Vec, Vec>> archEnds(const Lines& graph)
{
    std::vector<std::pair<Vec, Vec>> ends;
    for (const Arch* arch : graph.getArches())
        ends.emplace_back(arch->getNode1()->position, arch->getNode2()->position);
    return ends;
}

// Kinds of the direct children only, in their present order. A nested batch shows up as one entry,
// so its own children need a second call.
std::vector<int> kindsOf(const Root& batch)
{
    std::vector<int> kinds;
    for (const auto& child : batch.getChildren())
        kinds.push_back(child->getOperationType());
    return kinds;
}

// Each test starts with a fresh square, an editor working on it and a zero counter. The helpers
// change the graph first and push the matching record afterwards, because pushing only stores a
// record; the change itself is applied by undo and redo.
class Graph2DOperationResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph = square();
        editor = boost::make_shared<RecordingLinesEditor>(graph, 40);
        // The counter is tied to this editor object. A test that replaces the editor with a new
        // one no longer counts cleared selections unless it installs the callback again.
        editor->m_selectionCleared = [this] { ++selectionCleared; };
    }

    // Draws a line from (20, 0) to (30, 0) as a drawing tool does: one batch
    // of a selection child (the selection is cleared first) and an add child.
    boost::shared_ptr<Record> drawLine()
    {
        auto batch = editor->makeRecord(Root::OperationBatch);
        auto selection = editor->makeRecord(Root::OperationSelectionForward);
        // The identifiers have to be read before the selection is cleared on the next line,
        // otherwise undo would have an empty selection to restore.
        selection->m_oldSelection = editor->selectedIDs();
        editor->clearNodeSelection(true);
        // The selection child goes in first. Undo runs the children backwards, so the new nodes
        // are erased before the old selection is put back; in the opposite order the erasure would
        // empty the restored selection again.
        batch->addChild(selection);
        Node* a = graph->addNode(Vec(20, 0), false, 0);
        Node* b = graph->addNode(Vec(30, 0), false, 0);
        auto add = editor->makeRecord(Root::OperationAdd);
        add->m_nodes = {a, b};
        add->m_arches = {graph->addArch(a, b)};
        batch->addChild(add);
        editor->push(batch);
        return add;
    }

    // Moves the node by d as the node mover does.
    void moveNode(Node* node, const Vec& d)
    {
        auto move = editor->makeRecord(Root::OperationUpdateForward);
        move->m_nodes = {node};
        // The old state is taken before the position changes and the new one after it. Swapping
        // these steps would make undo and redo write the same position.
        move->m_oldNodes = {Lines::getNodeState(*node)};
        node->position += d;
        move->m_newNodes = {Lines::getNodeState(*node)};
        // The position was written straight into the node, so the graph has to be told afterwards
        // to bring whatever depends on it, such as the closest-node lookup, in line with the new
        // place.
        graph->relocateNodes(Lines::node_list_t{node});
        editor->push(move);
    }

    // Erases the node with its arches as the line eraser does.
    void eraseNode(Node* node)
    {
        auto erase = editor->makeRecord(Root::OperationErase);
        // Arches are collected while the node is still linked in the graph. For node 1 of the
        // square these are 0->1 from the incoming list and 1->2 from the outgoing one, and undo
        // needs both to close the ring again.
        erase->m_arches.insert(erase->m_arches.end(), node->getInArches().begin(), node->getInArches().end());
        erase->m_arches.insert(erase->m_arches.end(), node->getOutArches().begin(),
                               node->getOutArches().end());
        erase->m_nodes = {node};
        graph->eraseNodes(Lines::node_list_t{node}, false, nullptr);
        editor->push(erase);
    }

    // Held by the fixture as well as handed to the editor, so a test can still examine the graph
    // after the editor is gone.
    boost::shared_ptr<Lines> graph;
    boost::shared_ptr<RecordingLinesEditor> editor;
    int selectionCleared = 0;
};

TEST_F(Graph2DOperationResultTest, UndoOfABatchErasesAndRestoresTheSelectionRedoAddsTheSameObjects)
{
    editor->select({0, 1});
    const auto add = drawLine();
    Node* a = add->m_nodes.front();
    Node* b = add->m_nodes.back();
    Arch* line = add->m_arches.front();
    // Four corners plus the two ends of the drawn line.
    ASSERT_EQ(graph->getNodes().size(), 6u);

    editor->undo();
    EXPECT_EQ(graph->getNodes().size(), 4u);
    EXPECT_EQ(graph->getArches().size(), 4u);
    // The raw pointers are still used after the undo: the record keeps the removed objects, which
    // redo later puts back instead of creating new ones.
    EXPECT_FALSE(graph->hasNode(a));
    EXPECT_FALSE(graph->hasArch(line));
    EXPECT_EQ(editor->selectedIDs(), (std::vector<int>{0, 1}));
    EXPECT_EQ(editor->m_selectedPositions.size(), 2u);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");

    // Drawing and undoing may already have called the callback, so the count restarts here to
    // measure the redo alone.
    selectionCleared = 0;
    editor->redo();
    EXPECT_TRUE(editor->selectedIDs().empty());
    EXPECT_TRUE(editor->m_selectedPositions.empty());
    EXPECT_EQ(selectionCleared, 1); // by the add child, not by the selection child
    ASSERT_EQ(graph->getNodes().size(), 6u);
    // The corners occupy slots 0..3, so the nodes come back at 4 and 5 in the order of m_nodes.
    // Comparing pointers proves that they are the same objects, not equal copies.
    EXPECT_EQ(graph->getNodes()[4], a);
    EXPECT_EQ(graph->getNodes()[5], b);
    ASSERT_EQ(graph->getArches().size(), 5u);
    EXPECT_EQ(graph->getArches()[4], line);
    EXPECT_EQ(line->getNode1(), a);
    EXPECT_EQ(line->getNode2(), b);
    // The tiny radius finds a node only if the lookup index was updated along with the node table.
    EXPECT_EQ(graph->findClosestNode(Vec(30, 0), 1e-9), b);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
}

TEST_F(Graph2DOperationResultTest, UndoOfAnAddEmptiesTheSelectionAndTellsTheSelectionCallback)
{
    Node* a = graph->addNode(Vec(20, 0), false, 0);
    auto add = editor->makeRecord(Root::OperationAdd);
    add->m_nodes = {a};
    editor->push(add);
    // Identifier 4 is the node about to be removed and 0 is a corner that survives. Undo is
    // expected to drop both, not just the vanished one.
    editor->select({0, 4});

    editor->undo();
    EXPECT_FALSE(graph->hasNode(a));
    EXPECT_TRUE(editor->m_selected.empty());
    EXPECT_TRUE(editor->m_selectedPositions.empty());
    EXPECT_EQ(selectionCleared, 1);
    // Only a lower bound: the number of change notifications per undo is not fixed by this test.
    EXPECT_GE(editor->m_graphChanges, 1);
}

TEST_F(Graph2DOperationResultTest, UndoOfAMoveRestoresPositionsAndArchLinksAndKeepsTheSelection)
{
    Node* moved = graph->getNodes()[2];
    // These are copies of the lists, so the later comparison also catches arches that were dropped
    // and linked again in another order.
    const auto inBefore = moved->getInArches();
    const auto outBefore = moved->getOutArches();
    moveNode(moved, Vec(5, 3));
    // Selecting after the move shows that undoing a node-state record leaves an unrelated
    // selection alone, in contrast to undoing an add.
    editor->select({0});

    editor->undo();
    EXPECT_EQ(moved->position, Vec(10, 10));
    EXPECT_EQ(moved->getInArches(), inBefore);
    EXPECT_EQ(moved->getOutArches(), outBefore);
    EXPECT_EQ(graph->findClosestNode(Vec(10, 10), 1e-9), moved);
    EXPECT_EQ(editor->selectedIDs(), (std::vector<int>{0}));
    EXPECT_EQ(selectionCleared, 0);
    // Arch geometry and the indexes follow the restored position.
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");

    editor->redo();
    EXPECT_EQ(moved->position, Vec(15, 13));
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
}

// Identifiers belong to the node table: erasing renumbers the survivors and
// undoing an erasure appends the node at the end, so a node-state record must
// not write back the identifier it stored.
TEST_F(Graph2DOperationResultTest, UndoingAMoveAfterAnErasureKeepsIdentifiersEqualToTablePositions)
{
    graph = ring({Vec(0, 0), Vec(10, 0), Vec(20, 0), Vec(20, 10), Vec(0, 10)});
    editor = boost::make_shared<RecordingLinesEditor>(graph, 40);
    const std::vector<Vec> before = nodePositions(*graph);
    std::vector<std::pair<Vec, Vec>> endsBefore = archEnds(*graph);

    moveNode(graph->getNodes()[4], Vec(0, 5));
    // The last node fills the gap, so the moved node goes from identifier 4 to 1. Undoing the
    // erasure then appends the node at (10, 0) as 4. If undoing the move wrote back the stored 4,
    // two nodes would carry that identifier and none would carry 1.
    eraseNode(graph->getNodes()[1]);
    ASSERT_EQ(graph->getNodes()[1]->position, Vec(0, 15)); // the moved node took identifier 1
    editor->undo();
    editor->undo();

    const auto& nodes = graph->getNodes();
    ASSERT_EQ(nodes.size(), 5u);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i]->getID(), static_cast<int>(i));
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");

    // The same drawing as before the two operations (identifiers may differ).
    std::vector<Vec> after = nodePositions(*graph);
    const auto byXY = [](const Vec& l, const Vec& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); };
    std::vector<Vec> sortedBefore = before;
    // The table now reads (0,0), (0,10), (20,0), (20,10), (10,0) instead of the original order, so
    // both lists are sorted before they are compared.
    std::sort(sortedBefore.begin(), sortedBefore.end(), byXY);
    std::sort(after.begin(), after.end(), byXY);
    EXPECT_EQ(after, sortedBefore);
    std::vector<std::pair<Vec, Vec>> endsAfter = archEnds(*graph);
    // Orders by the first end and then by the second. The ends of an arch are not swapped, so an
    // arch restored in the wrong direction would still be reported.
    const auto byEnds = [&byXY](const std::pair<Vec, Vec>& l, const std::pair<Vec, Vec>& r)
    { return byXY(l.first, r.first) || (l.first == r.first && byXY(l.second, r.second)); };
    std::sort(endsBefore.begin(), endsBefore.end(), byEnds);
    std::sort(endsAfter.begin(), endsAfter.end(), byEnds);
    EXPECT_EQ(endsAfter, endsBefore);

    // An archive written now reads back as the same graph.
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    const auto reloaded =
        boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(graph2d_test::saveGraph(graph)));
    // The cast gives null if the archive yields another graph type, and the checks below
    // dereference the result.
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*reloaded), "");
    // No sorting here: the archive has to keep the table order exactly, since identifiers are
    // table positions.
    EXPECT_EQ(nodePositions(*reloaded), nodePositions(*graph));
    EXPECT_EQ(archEnds(*reloaded), archEnds(*graph));

    // And the history still replays cleanly.
    editor->redo();
    editor->redo();
    EXPECT_EQ(graph->getNodes().size(), 4u);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
}

// A groups record restores the validators only when the editor holds as many
// as the record copied; the groups are restored either way.
TEST_F(Graph2DOperationResultTest, GroupsRecordRestoresGroupsAndValidatorsWhenTheCountsMatch)
{
    struct Case
    {
        const char* name;
        int editorValidators;
        bool validatorsRestored;
    };
    // The record below always copies one validator. With one in the editor the counts match and it
    // is restored; with two they differ and the validators are left as they are.
    for (const Case& c : {Case{"same count", 1, true}, Case{"other count", 2, false}})
    {
        SCOPED_TRACE(c.name);
        graph = square();
        std::vector<boost::shared_ptr<Sync>> validators;
        for (int i = 0; i < c.editorValidators; ++i)
            validators.push_back(boost::make_shared<Sync>());
        editor = boost::make_shared<RecordingLinesEditor>(graph, 40, validators);
        // A reference to the manager inside the graph. The checks after undo and redo go through
        // it, so the groups must be restored into this same object.
        GroupsManager& groups = *graph->getGroupsManager();
        Sync& sync = *validators.front();

        auto record = editor->makeRecord(Root::OperationUpdateForward);
        // The old side is copied before the group and its bind are made, the new side after both.
        // Sharing the live objects instead of copying them would leave nothing to go back to.
        record->m_oldGroupsManager = boost::make_shared<GroupsManager>(groups);
        record->m_oldValidators = {boost::make_shared<Sync>(sync)};
        record->m_oldSelection = {0, 1};
        int id = -1;
        ASSERT_TRUE(groups.group({0, 1}, Vec(0, 0), Vec(10, 0), id));
        ci::geometry::AreasGroupCycleBind bind;
        bind.group_id = id;
        bind.cycle_id = 7;
        sync.addBind(bind);
        record->m_newGroupsManager = boost::make_shared<GroupsManager>(groups);
        record->m_newValidators = {boost::make_shared<Sync>(sync)};
        editor->push(record);

        editor->undo();
        EXPECT_TRUE(groups.empty());
        // With matching counts the bind is gone after undo. With two validators it remains,
        // although the group it names has been removed.
        EXPECT_EQ(sync.isGroupBinded(id), !c.validatorsRestored);
        EXPECT_TRUE(sync.checkConsistency());
        EXPECT_EQ(editor->selectedIDs(), (std::vector<int>{0, 1})); // joined, not replaced

        editor->redo();
        ASSERT_EQ(groups.getRootGroup()->getChildren().size(), 1u);
        EXPECT_EQ(groups.getRootGroup()->getChildren().front()->getNodes(), (std::set<int>{0, 1}));
        // True in both cases for different reasons: with one validator redo brings the bind back,
        // with two it was never taken away.
        EXPECT_TRUE(sync.isGroupBinded(id));
    }
}

TEST_F(Graph2DOperationResultTest, AxesRecordRestoresTheAxesAndMarksThemModified)
{
    auto axes = boost::make_shared<Axes>();
    editor =
        boost::make_shared<RecordingLinesEditor>(graph, 40, std::vector<boost::shared_ptr<Sync>>{}, axes);
    auto record = editor->makeRecord(Root::OperationUpdateForward);
    record->m_oldAxes = boost::make_shared<Axes>(*axes);
    // The same axis goes into the vector and the map under the identical key 2.5, since the two
    // have to agree for the axes to be consistent.
    axes->h_axis_vec = {2.5};
    axes->h_axis_map[2.5] = {0};
    record->m_newAxes = boost::make_shared<Axes>(*axes);
    editor->push(record);
    // Clearing the flag after the push makes sure that the dirty state seen below comes from the
    // undo and not from the edit.
    axes->setDirty(false); // the project was saved with the axis

    editor->undo();
    EXPECT_TRUE(axes->h_axis_vec.empty());
    EXPECT_TRUE(axes->h_axis_map.empty());
    EXPECT_TRUE(axes->isDirty());
    editor->redo();
    EXPECT_EQ(axes->h_axis_vec, (std::vector<double>{2.5}));
    EXPECT_TRUE(axes->isConsistent());
}

TEST_F(Graph2DOperationResultTest, GraphCopyRecordReplacesTheGraphAndDropsSelectedNodesOfTheOldStorage)
{
    auto record = editor->makeRecord(Root::OperationUpdateForward);
    record->m_oldGraph = boost::make_shared<Lines>(*graph);
    // Adds the diagonal 0->2 between the two copies, so the old graph has four arches and the new
    // one five.
    graph->addArch(graph->getNodes()[0], graph->getNodes()[2]);
    record->m_newGraph = boost::make_shared<Lines>(*graph);
    editor->push(record);
    editor->select({0, 2});

    editor->undo();
    EXPECT_EQ(graph->getArches().size(), 4u);
    // Nodes 0 and 2 exist in the restored graph too, but as other objects. The selection is
    // therefore emptied rather than carried over by identifier.
    EXPECT_TRUE(editor->m_selected.empty());
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
    editor->redo();
    EXPECT_EQ(graph->getArches().size(), 5u);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
}

TEST_F(Graph2DOperationResultTest, ApplyCallbackGetsTheKindTheRecordIsAppliedIn)
{
    std::vector<int> kinds;
    auto batch = editor->makeRecord(Root::OperationBatch);
    auto update = editor->makeRecord(Root::OperationUpdateForward);
    update->setApplyCallback([&kinds](Root::OperationType kind) { kinds.push_back(kind); });
    batch->addChild(editor->makeRecord(Root::OperationSelectionForward));
    batch->addChild(update);
    editor->push(batch);

    editor->undo();
    editor->redo();
    // Exactly two entries, so neither the push nor the selection sibling called the callback. The
    // backward kind comes first because the record is already inverted when undo applies it.
    EXPECT_EQ(kinds, (std::vector<int>{Root::OperationUpdateBackward, Root::OperationUpdateForward}));

    // Removing the callback also ends the record's use of the local vector, which dies before the
    // editor and its history do.
    update->removeApplyCallback();
    editor->undo();
    EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(Graph2DOperationResultTest, InvertingABatchTwiceRestoresItsOrderAndKinds)
{
    auto inner = editor->makeRecord(Root::OperationBatch);
    inner->addChild(editor->makeRecord(Root::OperationErase));
    inner->addChild(editor->makeRecord(Root::OperationUpdateBackward));
    auto batch = editor->makeRecord(Root::OperationBatch);
    batch->addChild(editor->makeRecord(Root::OperationSelectionForward));
    batch->addChild(editor->makeRecord(Root::OperationAdd));
    batch->addChild(inner);
    // Addresses of the children, kept to check at the end that inverting moves the same records
    // around instead of rebuilding them.
    const std::vector<const Root*> order = {batch->getChildren().begin()->get(),
                                            std::next(batch->getChildren().begin())->get(), inner.get()};

    batch->invert();
    // The order is reversed and each kind flipped: selection 4, add 0, batch 6 becomes batch 6,
    // erase 1, backward selection 5. A batch stays a batch.
    EXPECT_EQ(kindsOf(*batch), (std::vector<int>{6, 1, 5}));
    // Inversion reaches into the nested batch: erase 1, backward update 3 turns into forward
    // update 2, add 0.
    EXPECT_EQ(kindsOf(*inner), (std::vector<int>{2, 0}));
    batch->invert();
    EXPECT_EQ(kindsOf(*batch), (std::vector<int>{4, 0, 6}));
    EXPECT_EQ(kindsOf(*inner), (std::vector<int>{1, 3}));
    std::vector<const Root*> again;
    for (const auto& child : batch->getChildren())
        again.push_back(child.get());
    EXPECT_EQ(again, order);
}

TEST_F(Graph2DOperationResultTest, RecordOfADestroyedEditorThrowsAndChangesNothing)
{
    // A history of its own, so that the record outlives the editor it was made by.
    ci::UndoStack<ci::geometry::LinesOperationResultBase> history(40);
    Node* removed = graph->getNodes()[3];
    {
        auto erase = editor->makeRecord(Root::OperationErase);
        erase->m_nodes = {removed};
        graph->eraseNodes(Lines::node_list_t{removed}, false, nullptr);
        history.push(erase);
    }
    const auto record = history.getStack().back();
    // Releases the fixture's hold on the editor. The expected exception is the one thrown when a
    // shared pointer is made from an expired weak pointer.
    editor.reset();

    EXPECT_THROW(history.undo(false), boost::bad_weak_ptr);
    EXPECT_FALSE(graph->hasNode(removed));
    EXPECT_EQ(graph->getNodes().size(), 3u);
    // The failed undo must leave the record on the undo side. Had it moved to the redo side or
    // stayed inverted, the history would no longer match the unchanged graph.
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(record->getOperationType(), Root::OperationErase); // still in its forward form
}

} // namespace gui_manager_test
