// The node mover on two hosts: the construction-line editor (move tool in
// modes 1 and 2, lines graph) and a cyclic editor host (modes 6 and 7, areas
// graph). The same script runs on both: picking, dragging with the 200 ms
// rule on a clock the test sets, rubber bands with each selection mode,
// double-clicks into node groups, the drag preview, and the undo steps each
// of these leaves.
//
// The drawing: two unit squares, nodes 0-3 the corners (0, 0), (1, 0),
// (1, 1), (0, 1) of the first, nodes 4-7 those of the second at x = 2, each
// square's arches running corner to corner: 0->1, 1->2, 2->3, 3->0.

#include "CyclicMoveHost.h"
#include "LinesEditorSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace move_nodes_test
{

using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Clock = ci::geometry::ManualEditorClock;
using namespace std::chrono_literals;

constexpr double t = 0.1;

template <class Graph> boost::shared_ptr<Graph> twoSquares(boost::shared_ptr<Graph> graph)
{
    for (int k = 0; k < 2; ++k)
    {
        const double x = 2.0 * k;
        const Vec corners[] = {Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)};
        typename Graph::node_t* nodes[4];
        for (int i = 0; i < 4; ++i)
            nodes[i] = graph->addNode(corners[i], false, 0);
        for (int i = 0; i < 4; ++i)
            graph->addArch(nodes[i], nodes[(i + 1) % 4]);
    }
    return graph;
}

struct LinesHost
{
    using Graph = ci::geometry::LinesGraph2D;
    using Host = lines_editor_test::ProbeEditor;
    static constexpr int kMove = 1;

    static boost::shared_ptr<Graph> makeGraph()
    {
        return twoSquares(boost::make_shared<Graph>(Vec(16, 16), true, true));
    }
    static boost::shared_ptr<Host> makeHost(const boost::shared_ptr<Graph>& graph)
    {
        auto host = lines_editor_test::makeEditor(graph);
        host->startOperation(Host::OperationMoveNodes);
        return host;
    }
    static std::size_t steps(const Host& host) { return host.getUndoStack().getPosition(); }
};

struct CyclicHost
{
    using Graph = ci::geometry::AreasGraph2D;
    using Host = gui_manager_test::CyclicMoveHost;
    static constexpr int kMove = 6;

    // Cyclic graphs manage no node groups unless told; these do, so that the
    // same script enters groups on both hosts.
    static boost::shared_ptr<Graph> makeGraph()
    {
        auto graph = boost::make_shared<Graph>(Vec(16, 16), true);
        graph->manageGroups(true);
        return twoSquares(graph);
    }
    static boost::shared_ptr<Host> makeHost(const boost::shared_ptr<Graph>& graph)
    {
        return boost::make_shared<Host>(graph, 40);
    }
    static std::size_t steps(const Host& host) { return host.getUndoStack().getPosition(); }
};

template <class Kind> class MoveNodesTest : public ::testing::Test
{
protected:
    using Graph = typename Kind::Graph;
    using Host = typename Kind::Host;
    using Node = typename Graph::node_t;

    void SetUp() override
    {
        graph = Kind::makeGraph();
        host = Kind::makeHost(graph);
        clock = boost::make_shared<Clock>();
        host->setClock(clock);
    }

    Node* node(int id) const { return graph->getNodes().at(static_cast<std::size_t>(id)); }
    Vec at(int id) const { return node(id)->position; }
    std::vector<int> selected() const
    {
        std::vector<int> ids = host->getNodeSelection().getSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Selects without an undo step, as selectAll and the records do.
    void preselect(const std::vector<int>& ids)
    {
        typename Graph::node_set_t nodes;
        for (int id : ids)
            nodes.insert(node(id));
        host->getNodeSelection().assign(nodes);
    }
    std::size_t steps() const { return Kind::steps(*host); }
    int mode() const { return static_cast<int>(host->getCurrentOperationMode()); }
    int step() const { return static_cast<int>(host->getCurrentOperationStep()); }

    // A press, a motion and a release `held` later.
    void drag(const Vec& from, const Vec& to, std::chrono::milliseconds held)
    {
        ASSERT_TRUE(host->OnMouseLeftDown(Vec3(from.x, from.y, 0), t));
        ASSERT_TRUE(host->OnMouseMotion(Vec3(to.x, to.y, 0), true, false, t));
        clock->advance(held);
        ASSERT_TRUE(host->OnMouseLeftUp(Vec3(to.x, to.y, 0), t));
    }
    bool doubleClick(const Vec& p) { return host->OnMouseLeftDClick(Vec3(p.x, p.y, 0), t); }

    boost::shared_ptr<Graph> graph;
    boost::shared_ptr<Host> host;
    boost::shared_ptr<Clock> clock;
};

using Hosts = ::testing::Types<LinesHost, CyclicHost>;
class HostNames
{
public:
    template <class Kind> static std::string GetName(int)
    {
        return std::is_same_v<Kind, LinesHost> ? "LinesEditor" : "CyclicEditor";
    }
};
TYPED_TEST_SUITE(MoveNodesTest, Hosts, HostNames);

// Segments as sorted pairs of sorted end points (rounded to 1e-9), for
// comparing previews whose order follows hash sets.
std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>>
segments(const std::vector<Vec>& points)
{
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> out;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    {
        const auto rounded = [](double v) { return std::round(v * 1e9) / 1e9; };
        std::pair<double, double> a(rounded(points[i].x), rounded(points[i].y));
        std::pair<double, double> b(rounded(points[i + 1].x), rounded(points[i + 1].y));
        if (b < a)
            std::swap(a, b);
        out.emplace_back(a, b);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TYPED_TEST(MoveNodesTest, DraggingASelectedNodeMovesTheSelectionSoTheNodeLandsOnTheRelease)
{
    const int M = TypeParam::kMove;
    this->preselect({0, 1, 2});
    // Grabbed a little off node 1: the displacement is measured from the node.
    this->drag(Vec(1.03, 0.02), Vec(1.5, 0.5), 300ms);

    EXPECT_EQ(this->at(1), Vec(1.5, 0.5));
    EXPECT_EQ(this->at(0), Vec(0.5, 0.5));
    EXPECT_EQ(this->at(2), Vec(1.5, 1.5));
    EXPECT_EQ(this->at(3), Vec(0, 1)) << "not selected";
    EXPECT_EQ(this->selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lines_editor_test::sorted(this->host->getNodeSelection().getSelectedNodesPositions()),
              lines_editor_test::sorted({Vec(0.5, 0.5), Vec(1.5, 0.5), Vec(1.5, 1.5)}));
    EXPECT_EQ(this->steps(), 1u) << "the move alone: the grabbed node was selected already";
    EXPECT_EQ(this->mode(), M);
    EXPECT_EQ(this->step(), 0);
    EXPECT_TRUE(this->host->getOperationGUIPositions().empty());

    typename TestFixture::Graph::node_list_t found;
    this->graph->findNodes(Vec(1.45, 0.45), Vec(1.55, 0.55), found, false);
    EXPECT_EQ(found.size(), 1u) << "the spatial index follows the move";

    this->host->undo();
    EXPECT_EQ(this->at(1), Vec(1, 0));
    EXPECT_EQ(this->at(0), Vec(0, 0));
    this->host->redo();
    EXPECT_EQ(this->at(1), Vec(1.5, 0.5));
}

TYPED_TEST(MoveNodesTest, AClickSelectsAsOneStepAndMovesNothing)
{
    const int M = TypeParam::kMove;
    this->preselect({4});
    ASSERT_TRUE(this->host->OnMouseLeftDown(Vec3(1, 1, 0), t));
    EXPECT_EQ(this->mode(), M + 1);
    EXPECT_EQ(this->step(), 1);
    this->clock->advance(199ms);
    ASSERT_TRUE(this->host->OnMouseLeftUp(Vec3(1.5, 1.5, 0), t));

    EXPECT_EQ(this->at(2), Vec(1, 1));
    EXPECT_EQ(this->selected(), (std::vector<int>{2}));
    EXPECT_EQ(this->steps(), 1u);
    EXPECT_EQ(this->mode(), M);
    EXPECT_EQ(this->step(), 0);

    this->host->undo();
    EXPECT_EQ(this->selected(), (std::vector<int>{4})) << "undo gives back the selection before";
}

TYPED_TEST(MoveNodesTest, RubberBandsCombineBySelectionModeAndAreNotUndoSteps)
{
    using Mode = ci::geometry::Graph2DGUIManagerBase<double>::SelectionMode;
    struct Case
    {
        std::string name;
        std::vector<int> before;
        Mode mode;
        Vec from, to;
        std::vector<int> after;
    };
    // The band around the second square; a band is grown by t on each side.
    const Vec a(1.8, -0.2), b(3.2, 1.2);
    const std::vector<Case> cases = {
        {"replace", {0, 1}, Mode::SelectionReplace, a, b, {4, 5, 6, 7}},
        {"Ctrl adds", {0}, Mode::SelectionAdd, a, b, {0, 4, 5, 6, 7}},
        {"Alt removes", {0, 1, 4, 5}, Mode::SelectionRemove, a, b, {0, 1}},
        {"empty space clears", {0, 1}, Mode::SelectionReplace, Vec(5, 5), Vec(6, 6), {}},
        {"Ctrl on empty space keeps", {0, 1}, Mode::SelectionAdd, Vec(5, 5), Vec(6, 6), {0, 1}},
        {"Ctrl on a node starts a band there", {0}, Mode::SelectionAdd, Vec(1, 1), Vec(1, 1), {0, 2}},
        {"dragged up and left", {}, Mode::SelectionReplace, b, a, {4, 5, 6, 7}},
    };
    const int M = TypeParam::kMove;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->SetUp();
        this->preselect(c.before);
        this->host->setSelectionMode(c.mode);
        ASSERT_TRUE(this->host->OnMouseLeftDown(Vec3(c.from.x, c.from.y, 0), t));
        EXPECT_EQ(this->mode(), M) << "a band, never a drag";
        EXPECT_EQ(this->step(), 1);
        ASSERT_TRUE(this->host->OnMouseMotion(Vec3(c.to.x, c.to.y, 0), true, false, t));
        const std::vector<Vec>& band = this->host->getOperationGUIPositions();
        EXPECT_EQ(band, (std::vector<Vec>{c.from, Vec(c.to.x, c.from.y), Vec(c.to.x, c.from.y), c.to, c.to,
                                          Vec(c.from.x, c.to.y), Vec(c.from.x, c.to.y), c.from}));
        this->clock->advance(500ms);
        ASSERT_TRUE(this->host->OnMouseLeftUp(Vec3(c.to.x, c.to.y, 0), t));
        EXPECT_EQ(this->selected(), c.after);
        EXPECT_EQ(this->steps(), 0u);
        EXPECT_EQ(this->step(), 0);
        EXPECT_TRUE(this->host->getOperationGUIPositions().empty());
        EXPECT_TRUE(this->host->getOperationPositions().empty());
        EXPECT_EQ(this->at(0), Vec(0, 0)) << "nothing moves";
    }
}

TYPED_TEST(MoveNodesTest, TheDragPreviewDrawsEachArchOnceShiftedAtSelectedEnds)
{
    this->preselect({0, 1});
    ASSERT_TRUE(this->host->OnMouseLeftDown(Vec3(1, 0, 0), t));
    ASSERT_TRUE(this->host->OnMouseMotion(Vec3(1.1, 0.1, 0), true, false, t));

    // 0->1 both selected (once, both ends shifted); 3->0 and 1->2 to the
    // fixed ends.
    EXPECT_EQ(segments(this->host->getOperationGUIPositions()),
              segments({Vec(0.1, 0.1), Vec(1.1, 0.1), Vec(0.1, 0.1), Vec(0, 1), Vec(1.1, 0.1), Vec(1, 1)}));
    EXPECT_EQ(this->at(0), Vec(0, 0)) << "the graph waits for the release";
    EXPECT_EQ(this->steps(), 0u);
}

TYPED_TEST(MoveNodesTest, ADoubleClickSelectsTheConnectedNodesOrEntersTheGroup)
{
    const auto& groups = this->graph->getGroupsManager();
    int id = -1;
    ASSERT_TRUE(groups->group({4, 5, 6, 7}, Vec(2, 0), Vec(3, 1), id));
    const auto root = groups->getCurrentGroup();

    // A node of the current group: its connected nodes in that group, no step.
    ASSERT_TRUE(this->doubleClick(Vec(0.02, 0.98)));
    EXPECT_EQ(this->selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(this->steps(), 0u);

    // A node of the child group: the group is entered as one step that undo
    // leaves; the selection stays.
    ASSERT_TRUE(this->doubleClick(Vec(3, 1)));
    EXPECT_EQ(groups->getCurrentGroup()->getID(), id);
    EXPECT_EQ(this->selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(this->steps(), 1u);

    // Inside it, the connected nodes of the group.
    ASSERT_TRUE(this->doubleClick(Vec(3, 1)));
    EXPECT_EQ(this->selected(), (std::vector<int>{4, 5, 6, 7}));

    this->host->undo();
    EXPECT_EQ(groups->getCurrentGroup()->getID(), root->getID());
    this->host->redo();
    EXPECT_EQ(groups->getCurrentGroup()->getID(), id);

    EXPECT_FALSE(this->doubleClick(Vec(5, 5))) << "nothing under the pointer";
}

TYPED_TEST(MoveNodesTest, OnAGraphWithoutGroupsADoubleClickSelectsTheConnectedNodes)
{
    int id = -1;
    ASSERT_TRUE(this->graph->getGroupsManager()->group({4, 5, 6, 7}, Vec(2, 0), Vec(3, 1), id));
    this->graph->manageGroups(false);

    ASSERT_TRUE(this->doubleClick(Vec(3, 1)));
    EXPECT_EQ(this->selected(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(this->graph->getGroupsManager()->getCurrentGroup(),
              this->graph->getGroupsManager()->getRootGroup())
        << "no group is entered";
    EXPECT_EQ(this->steps(), 0u);
}

TYPED_TEST(MoveNodesTest, AZeroDragAndAMoveOfNothingEachLeaveOneStep)
{
    this->preselect({0});
    this->drag(Vec(0, 0), Vec(0, 0), 250ms);
    EXPECT_EQ(this->steps(), 1u);
    EXPECT_EQ(this->at(0), Vec(0, 0));

    this->preselect({});
    this->host->moveSelectedNodes(Vec(1, 1));
    EXPECT_EQ(this->steps(), 2u);
    EXPECT_EQ(this->at(0), Vec(0, 0));
    this->host->undo();
    this->host->undo();
    EXPECT_EQ(this->at(0), Vec(0, 0));
}

TYPED_TEST(MoveNodesTest, AMoveTheIndexRefusesLeavesTheNodesAndARecordThatSaysSo)
{
    this->preselect({0, 1});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Vec& d : {Vec(nan, 0), Vec(1e301, 0)})
    {
        this->host->moveSelectedNodes(d);
        EXPECT_EQ(this->at(0), Vec(0, 0));
        EXPECT_EQ(this->at(1), Vec(1, 0));
        this->host->undo();
        this->host->redo();
        EXPECT_EQ(this->at(0), Vec(0, 0)) << "redo puts the nodes where the graph kept them";
        EXPECT_EQ(this->at(1), Vec(1, 0));
    }
}

TYPED_TEST(MoveNodesTest, HandlersOutsideTheMoveToolDoNothing)
{
    // A release or motion with no press, and presses in the drag mode's
    // later steps, are not the mover's.
    EXPECT_FALSE(this->host->OnMouseLeftUp(Vec3(0, 0, 0), t));
    EXPECT_FALSE(this->host->OnMouseMotion(Vec3(0, 0, 0), false, false, t));
    ASSERT_TRUE(this->host->OnMouseLeftDown(Vec3(0, 0, 0), t));
    EXPECT_FALSE(this->host->OnMouseLeftDown(Vec3(0, 0, 0), t)) << "a drag is under way";
    EXPECT_FALSE(this->doubleClick(Vec(0, 0)));
}

// The construction-line editor's own rules around the mover.
using lines_editor_test::Editor;
using lines_editor_test::emptyLines;
using lines_editor_test::makeEditor;
using lines_editor_test::Mode;
using lines_editor_test::selectedIDs;

TEST(LinesMoveNodesTest, NothingIsPushedWhileABatchIsOpenAndTheCallbacksFollow)
{
    auto graph = twoSquares(emptyLines());
    auto editor = makeEditor(graph);
    auto clock = boost::make_shared<Clock>();
    editor->setClock(clock);
    std::vector<Vec> shifts;
    int selections = 0;
    editor->setMoveNodesCallbacks([&](const Vec& d) { shifts.push_back(d); }, [&] { ++selections; });
    editor->startOperation(Editor::OperationMoveNodes);

    editor->beginBatchUndo();
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(1, 0, 0), t));
    EXPECT_EQ(selections, 1) << "the node joined the selection";
    clock->advance(300ms);
    ASSERT_TRUE(editor->OnMouseLeftUp(Vec3(1, 2, 0), t));
    EXPECT_EQ(shifts, (std::vector<Vec>{Vec(0, 2)}));
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 0u) << "the batch covers the changes";
    editor->endBatchUndo();
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);

    editor->undo();
    EXPECT_EQ(graph->getNodes()[1]->position, Vec(1, 0));
    EXPECT_TRUE(selectedIDs(*editor).empty());
}

TEST(LinesMoveNodesTest, OtherToolsKeepTheirEventsFromTheMover)
{
    auto graph = twoSquares(emptyLines());
    auto editor = makeEditor(graph);
    for (const Mode mode : {Editor::OperationLine, Editor::OperationMoveAxes, Editor::OperationCutLine})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        editor->startOperation(mode);
        editor->OnMouseLeftDown(Vec3(1, 0, 0), t);
        EXPECT_FALSE(editor->OnMouseLeftDClick(Vec3(1, 0, 0), t));
        EXPECT_TRUE(selectedIDs(*editor).empty());
        EXPECT_EQ(editor->getCurrentOperationMode(), mode);
    }
    editor->startOperation(Editor::OperationMoveNodes);
    EXPECT_TRUE(editor->OnMouseLeftDown(Vec3(1, 0, 0), t));
    EXPECT_EQ(selectedIDs(*editor), (std::vector<int>{1}));
}

} // namespace move_nodes_test
