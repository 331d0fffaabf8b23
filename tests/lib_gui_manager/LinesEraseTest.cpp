// Erasing, splitting and joining construction lines on real lines graphs,
// with undo and redo, the selection, and node groups across the
// renumbering that erasing nodes causes.

#include "LinesEditorSupport.h"

#include "../lib_core/Graph2DArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>

using namespace lines_editor_test;

namespace
{

using P = std::pair<double, double>;

const Node* nodeAt(const Lines& graph, const Vec& p)
{
    return graph.findClosestNode(p, 1e-9);
}

void select(Editor& editor, const std::vector<Vec>& at)
{
    editor.selectNone();
    std::vector<Node*> nodes;
    for (const Vec& p : at)
        nodes.push_back(const_cast<Node*>(nodeAt(*editor.getGraph(), p)));
    editor.addNodesToSelection(nodes);
}

std::vector<P> selectedPositions(const Editor& editor)
{
    std::vector<P> out;
    for (const Node* node : editor.getNodeSelection().getSelectedNodes())
        out.emplace_back(node->position.x, node->position.y);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<P, P>> sortedArches(const Lines& graph)
{
    auto arches = Drawing(graph).arches;
    std::sort(arches.begin(), arches.end());
    return arches;
}

TEST(LinesErase, EraseLineTable)
{
    {
        auto editor = makeEditor(emptyLines());
        editor->addLine(Vec(0, 0), Vec(1, 0));
        EXPECT_FALSE(editor->eraseLines(Vec(0.5, 0.5), 0.1, true));
        EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
        ASSERT_TRUE(editor->eraseLines(Vec(0.5, 0.05), 0.1, true));
        EXPECT_TRUE(editor->getGraph()->getNodes().empty());
        EXPECT_TRUE(editor->getGraph()->getArches().empty());
        editor->undo();
        EXPECT_EQ(editor->getGraph()->getArches().size(), 1u);
        editor->redo();
        EXPECT_TRUE(editor->getGraph()->getNodes().empty());
    }
    {
        auto editor = makeEditor(emptyLines());
        editor->addRect(Vec(0, 0), Vec(2, 1));
        const Drawing before(*editor->getGraph());
        select(*editor, {Vec(0, 0), Vec(2, 1)});
        ASSERT_TRUE(editor->eraseLines(Vec(1, 0), 0.1, true));
        EXPECT_EQ(editor->getGraph()->getNodes().size(), 4u);
        EXPECT_EQ(editor->getGraph()->getArches().size(), 3u);
        EXPECT_TRUE(selectedPositions(*editor).empty());
        editor->undo();
        EXPECT_EQ(Drawing(*editor->getGraph()).nodes, before.nodes);
        EXPECT_EQ(sortedArches(*editor->getGraph()).size(), 4u);
        EXPECT_EQ(selectedPositions(*editor), (std::vector<P>{{0, 0}, {2, 1}}));
        EXPECT_EQ(graphProblems(*editor->getGraph()), "");
    }
    {
        // Not recorded: the selection still goes, the history stays.
        auto editor = makeEditor(emptyLines());
        editor->addLine(Vec(0, 0), Vec(1, 0));
        editor->addLine(Vec(0, 1), Vec(1, 1));
        editor->selectAll();
        ASSERT_TRUE(editor->eraseLines(Vec(0.5, 1), 0.00001, false));
        EXPECT_TRUE(selectedPositions(*editor).empty());
        EXPECT_EQ(editor->getUndoStack().getStack().size(), 2u);
    }
}

TEST(LinesErase, SplitTable)
{
    const struct
    {
        double at;
        bool splits;
    } cases[] = {{0.05, false}, {0.95, false}, {0.5, true}, {0.3, true}};
    for (const auto& c : cases)
    {
        auto editor = makeEditor(emptyLines());
        editor->addLine(Vec(0, 0), Vec(1, 0));
        editor->selectAll();
        EXPECT_EQ(editor->cutLines(Vec(c.at, 0.02), 0.1), c.splits) << c.at;
        const Lines& graph = *editor->getGraph();
        if (!c.splits)
        {
            EXPECT_EQ(graph.getArches().size(), 1u);
            EXPECT_EQ(selectedIDs(*editor).size(), 2u); // nothing changed
            continue;
        }
        // Directions kept: old start -> new node -> old end.
        EXPECT_EQ(sortedArches(graph), (std::vector<std::pair<P, P>>{{{0, 0}, {c.at, 0}}, {{c.at, 0}, {1, 0}}}));
        EXPECT_EQ(graph.getNodes().size(), 3u);
        editor->undo();
        EXPECT_EQ(sortedArches(graph), (std::vector<std::pair<P, P>>{{{0, 0}, {1, 0}}}));
        EXPECT_EQ(graph.getNodes().size(), 2u);
        EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{0, 1}));
        editor->redo();
        EXPECT_EQ(graph.getArches().size(), 2u);
        EXPECT_EQ(graphProblems(graph), "");
    }
}

TEST(LinesErase, JoinTable)
{
    {
        // Through node of a straight strip: one line (2, 0) -> (0, 0).
        auto editor = makeEditor(emptyLines());
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(2, 0)}, {0, 1, 1, 2}, false);
        editor->setSelectionMode(Editor::SelectionAdd);
        ASSERT_TRUE(editor->cutLines(Vec(1.02, 0.01), 0.1));
        const Lines& graph = *editor->getGraph();
        EXPECT_EQ(sortedArches(graph), (std::vector<std::pair<P, P>>{{{2, 0}, {0, 0}}}));
        EXPECT_EQ(graph.getNodes().size(), 3u);
        EXPECT_TRUE(nodeAt(graph, Vec(1, 0))->isolated());
        editor->undo();
        EXPECT_EQ(sortedArches(graph), (std::vector<std::pair<P, P>>{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}));
        editor->redo();
        EXPECT_EQ(graph.getArches().size(), 1u);
        EXPECT_EQ(graphProblems(graph), "");
    }
    {
        // A right-angle bend is not joined.
        auto editor = makeEditor(emptyLines());
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {0, 1, 1, 2}, false);
        editor->setSelectionMode(Editor::SelectionAdd);
        EXPECT_FALSE(editor->cutLines(Vec(1, 0), 0.1));
        EXPECT_EQ(editor->getGraph()->getArches().size(), 2u);
    }
    {
        // Two separately drawn collinear lines whose touching ends are in reach.
        auto editor = makeEditor(emptyLines());
        editor->addLine(Vec(0, 0), Vec(1, 0));
        editor->addLine(Vec(1.01, 0), Vec(2, 0));
        editor->setSelectionMode(Editor::SelectionAdd);
        ASSERT_TRUE(editor->cutLines(Vec(1.005, 0), 0.1));
        const Lines& graph = *editor->getGraph();
        ASSERT_EQ(graph.getArches().size(), 1u);
        const auto line = sortedArches(graph).front();
        EXPECT_EQ(std::min(line.first, line.second), P(0, 0));
        EXPECT_EQ(std::max(line.first, line.second), P(2, 0));
        EXPECT_TRUE(nodeAt(graph, Vec(1, 0))->isolated());
        EXPECT_TRUE(nodeAt(graph, Vec(1.01, 0))->isolated());
        editor->undo();
        EXPECT_EQ(graph.getArches().size(), 2u);
    }
    {
        // A join never makes a line from a node to itself.
        auto editor = makeEditor(emptyLines());
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0)}, {0, 1, 1, 0}, false);
        editor->setSelectionMode(Editor::SelectionAdd);
        EXPECT_FALSE(editor->cutLines(Vec(1, 0), 0.1));
    }
}

TEST(LinesErase, CanModifyNodes)
{
    auto editor = makeEditor(emptyLines());
    EXPECT_FALSE(editor->canModifyNodes());
    editor->getGraph()->addNode(Vec(1, 1), false, 0);
    EXPECT_TRUE(editor->canModifyNodes());
}

TEST(LinesErase, EraseSelectedNodesIsOneStep)
{
    auto editor = makeEditor(emptyLines());
    editor->addRect(Vec(0, 0), Vec(2, 1));
    editor->addLine(Vec(5, 0), Vec(6, 0));
    select(*editor, {Vec(0, 0)});
    ASSERT_TRUE(editor->eraseSelectedNodes());
    const Lines& graph = *editor->getGraph();
    EXPECT_EQ(graph.getNodes().size(), 5u);
    EXPECT_EQ(graph.getArches().size(), 3u);
    EXPECT_TRUE(selectedIDs(*editor).empty());
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 3u); // no groups: history kept
    editor->undo();
    EXPECT_EQ(graph.getNodes().size(), 6u);
    EXPECT_EQ(graph.getArches().size(), 5u);
    editor->redo();
    EXPECT_EQ(graph.getNodes().size(), 5u);
    EXPECT_EQ(graphProblems(graph), "");
    editor->selectNone();
    EXPECT_FALSE(editor->eraseSelectedNodes());
}

// Three groups whose nodes the erase of the line at y = 0 renumbers: the
// last two nodes (one of group B, one of group C) take the freed ids.
struct GroupedDrawing
{
    boost::shared_ptr<ProbeEditor> editor = makeEditor(emptyLines());

    GroupedDrawing()
    {
        editor->addLine(Vec(0, 0), Vec(1, 0)); // 0, 1: group A
        editor->addLine(Vec(0, 2), Vec(1, 2)); // 2, 3: group B
        editor->addLine(Vec(0, 4), Vec(1, 4)); // 4, 5: group C
        editor->addLine(Vec(3, 2), Vec(3, 4)); // 6 in B, 7 in C
        editor->addLine(Vec(9, 9), Vec(9, 8)); // 8, 9: no group
        auto& groups = *editor->getGraph()->getGroupsManager();
        int id = -1;
        EXPECT_TRUE(groups.group({0, 1}, Vec(0, 0), Vec(1, 0), id));
        EXPECT_TRUE(groups.group({2, 3, 6}, Vec(0, 2), Vec(3, 2), id));
        EXPECT_TRUE(groups.group({4, 5, 7}, Vec(0, 4), Vec(3, 4), id));
    }

    std::map<P, int> groupByPosition() const
    {
        std::map<P, int> out;
        const Lines& graph = *editor->getGraph();
        for (const Node* node : graph.getNodes())
            out[{node->position.x, node->position.y}] = graph.getGroupsManager()->getGroupByNode(node->getID());
        return out;
    }
};

TEST(LinesErase, GroupsSurviveTheUndoOfEveryErase)
{
    const std::vector<std::pair<const char*, std::function<void(GroupedDrawing&)>>> erases = {
        {"eraseLines", [](GroupedDrawing& d) { EXPECT_TRUE(d.editor->eraseLines(Vec(0.5, 0), 0.1, true)); }},
        {"eraseSelectedNodes",
         [](GroupedDrawing& d)
         {
             select(*d.editor, {Vec(0, 0)});
             EXPECT_TRUE(d.editor->eraseSelectedNodes());
         }},
        {"eraseSelectedLines",
         [](GroupedDrawing& d)
         {
             select(*d.editor, {Vec(0, 0), Vec(1, 0)});
             d.editor->recordOperation(d.editor->eraseSelectedLines());
         }},
    };
    for (const auto& [name, erase] : erases)
    {
        GroupedDrawing drawing;
        const auto groupsBefore = drawing.groupByPosition();
        ASSERT_EQ(drawing.editor->getUndoStack().getStack().size(), 5u);
        erase(drawing);
        const Lines& graph = *drawing.editor->getGraph();
        EXPECT_EQ(graph.getNodes().size(), 8u) << name;
        EXPECT_EQ(drawing.editor->getUndoStack().getStack().size(), 1u) << name;
        drawing.editor->undo();
        EXPECT_FALSE(drawing.editor->canUndo()) << name;
        EXPECT_EQ(drawing.groupByPosition(), groupsBefore) << name;
        EXPECT_EQ(graphProblems(graph), "") << name;

        // What is saved holds the same groups.
        auto copy = boost::make_shared<Lines>(graph);
        const auto loaded = boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(graph2d_test::saveGraph(copy)));
        ASSERT_TRUE(loaded) << name;
        for (const Node* node : graph.getNodes())
            EXPECT_EQ(loaded->getGroupsManager()->getGroupByNode(node->getID()),
                      graph.getGroupsManager()->getGroupByNode(node->getID()))
                << name;

        drawing.editor->redo();
        EXPECT_EQ(graph.getNodes().size(), 8u) << name;
        EXPECT_EQ(graphProblems(graph), "") << name;
    }
}

TEST(LinesErase, SelectionComesBackToTheSameNodesAfterRenumbering)
{
    GroupedDrawing drawing;
    select(*drawing.editor, {Vec(3, 2), Vec(3, 4)}); // nodes 6 and 7, renumbered by the erase
    ASSERT_TRUE(drawing.editor->eraseLines(Vec(0.5, 0), 0.1, true));
    drawing.editor->undo();
    EXPECT_EQ(selectedPositions(*drawing.editor), (std::vector<P>{{3, 2}, {3, 4}}));
}

TEST(LinesErase, EraseThatTakesNoNodeKeepsTheHistory)
{
    GroupedDrawing drawing;
    drawing.editor->addRect(Vec(10, 0), Vec(12, 1));
    const std::size_t depth = drawing.editor->getUndoStack().getStack().size();
    ASSERT_TRUE(drawing.editor->eraseLines(Vec(11, 0), 0.1, true));
    EXPECT_EQ(drawing.editor->getUndoStack().getStack().size(), depth + 1);
}

} // namespace
