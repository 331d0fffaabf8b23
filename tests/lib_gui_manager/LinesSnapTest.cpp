// Where a click of the construction-line editor lands: the anchor each tool
// measures from, the axis mode holding the pointer on a direction, the
// editor's own lines before the snap graphs, construction axes after the
// graph snap (not while axes are moved), the points the running tool placed,
// and the snap graphs' drawing data. Expected points follow from the
// axis-aligned geometry of each case by hand.

#include "LinesEditorSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lines_editor_test::lines_snap_test
{

constexpr double t = 0.1;
constexpr double kAngle = 0.20000000298023224; // the canvas's single-precision 0.2

struct Switches
{
    bool grid = false, vertices = true, lines = true, intersections = true, ortho = true;
};

struct Result
{
    bool snapped;
    Vec out;
    Vec marker;
    bool hit;
};

Result snapOf(const Editor& editor, const Vec& p, const Vec& grid = Vec(-100, -100), Switches s = Switches())
{
    Result r{false, p, p, true};
    const Vec gridPosition = grid == Vec(-100, -100) ? p : grid;
    r.snapped = editor.computeSnappedPosition(p, gridPosition, r.out, r.marker, t, kAngle, s.grid, s.vertices,
                                              s.lines, s.intersections, s.ortho, &r.hit);
    return r;
}

boost::shared_ptr<Lines> linesOf(const std::vector<std::pair<Vec, Vec>>& lines)
{
    auto graph = emptyLines();
    for (const auto& line : lines)
        ci::geometry::addLine(*graph, line.first, line.second, nullptr, nullptr, false, 0.0);
    return graph;
}

void expectNear(const Vec& actual, const Vec& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

TEST(LinesSnapTest, EachToolHoldsThePointerOnTheAxisFromItsAnchor)
{
    // One line from (0, 0) to (1, 1) and nothing near the pointer (2, 0.3).
    struct Case
    {
        std::string name;
        Mode mode;
        std::int32_t step;
        std::vector<Vec> points;
        std::vector<int> selected;
        bool constrained;
        Vec out;
    };
    const std::vector<Case> cases = {
        {"no tool", Editor::OperationIdle, 0, {}, {}, false, Vec(2, 0.3)},
        {"line before its first point", Editor::OperationLine, 0, {}, {}, false, Vec(2, 0.3)},
        {"line", Editor::OperationLine, 1, {Vec(0, 0.5)}, {}, true, Vec(2, 0.5)},
        {"strip: the last point",
         Editor::OperationLineStrip,
         1,
         {Vec(5, 5), Vec(0, -0.5)},
         {},
         true,
         Vec(2, -0.5)},
        {"rectangle", Editor::OperationRectangle, 1, {Vec(0, 0.25)}, {}, true, Vec(2, 0.25)},
        {"arches", Editor::OperationArches, 1, {Vec(0, 0.75)}, {}, true, Vec(2, 0.75)},
        {"dragging one end of one line: the other end",
         Editor::OperationDragNodes,
         1,
         {Vec(1, 1)},
         {1},
         true,
         Vec(2, 0)},
        {"dragging two nodes: the grab point",
         Editor::OperationDragNodes,
         1,
         {Vec(1, 1)},
         {0, 1},
         true,
         Vec(2, 1)},
        {"offset has no anchor", Editor::OperationOffset, 1, {Vec(0, 0.5)}, {}, false, Vec(2, 0.3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto editor = makeEditor(linesOf({{Vec(0, 0), Vec(1, 1)}}));
        editor->startOperation(c.mode);
        editor->setToolState(c.step, c.points, {});
        Lines::node_set_t nodes;
        for (int id : c.selected)
            nodes.insert(editor->getGraph()->getNodes()[static_cast<std::size_t>(id)]);
        editor->getNodeSelection().assign(nodes);
        editor->setAxisMode(Editor::AxisX);

        const Result r = snapOf(*editor, Vec(2, 0.3));
        EXPECT_EQ(r.snapped, c.constrained);
        expectNear(r.out, c.out, "snapped");
        expectNear(r.marker, Vec(2, 0.3), "the marker on the pointer");
    }
}

TEST(LinesSnapTest, HeldOnADirectionANodeGivesItsProjectionAndTheGridTheMarker)
{
    // The anchor (0, 0), the X axis mode: a node beside the ray is taken at
    // its projection, with the marker on the node; with nothing to snap to
    // and the grid on, the marker is the grid position.
    auto editor = makeEditor(linesOf({{Vec(1.02, 0.05), Vec(3, 2)}}));
    editor->startOperation(Editor::OperationLine);
    editor->setToolState(1, {Vec(0, 0)}, {});
    editor->setAxisMode(Editor::AxisX);

    Result r = snapOf(*editor, Vec(1.0, 0.03));
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(1.02, 0), "projection of the node");
    expectNear(r.marker, Vec(1.02, 0.05), "the node");

    Switches grid;
    grid.grid = true;
    r = snapOf(*editor, Vec(0.52, 0.33), Vec(0.5, 0.3), grid);
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(0.5, 0), "the grid position held on the axis");
    expectNear(r.marker, Vec(0.5, 0.3), "the grid position");
}

TEST(LinesSnapTest, OwnLinesFirstThenSnapGraphsWhoseNodesTakeOver)
{
    struct Case
    {
        std::string name;
        std::vector<std::pair<Vec, Vec>> own;
        std::vector<std::vector<std::pair<Vec, Vec>>> snapGraphs;
        Vec out;
    };
    const Vec p(1.02, 0.05);
    const std::vector<Case> cases = {
        {"own line's midpoint", {{Vec(0, 0), Vec(2, 0)}}, {}, Vec(1, 0)},
        {"a later node near the point found takes over",
         {{Vec(0, 0), Vec(2, 0)}},
         {{{Vec(1.03, 0.02), Vec(4, 4)}}},
         Vec(1.03, 0.02)},
        {"a later line does not", {{Vec(0, 0), Vec(2, 0)}}, {{{Vec(0, 0.04), Vec(2, 0.04)}}}, Vec(1, 0)},
        {"the last of two snap graphs with a node wins",
         {{Vec(0, 0), Vec(2, 0)}},
         {{{Vec(1.03, 0.02), Vec(4, 4)}}, {{Vec(1.02, -0.03), Vec(4, -4)}}},
         Vec(1.02, -0.03)},
        {"a snap graph's line when the own lines have nothing",
         {{Vec(5, 5), Vec(6, 5)}},
         {{{Vec(1.5, -1), Vec(1.5, 1)}}, {{Vec(0.5, 0.02), Vec(1.5, 0.02)}}},
         Vec(1.0, 0.02)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto editor = makeEditor(linesOf(c.own));
        for (const auto& lines : c.snapGraphs)
            editor->addSnapGraph(linesOf(lines));
        const Result r = snapOf(*editor, p);
        EXPECT_TRUE(r.snapped);
        expectNear(r.out, c.out, "snapped");
        expectNear(r.marker, c.out, "marker");
    }
}

TEST(LinesSnapTest, AConstrainedSnapSurvivesALaterGraphThatFindsNothing)
{
    // Held on X from (0, 0), the own drawing's node (1.02, 0.05) gives
    // (1.02, 0); a snap graph with nothing near must not turn it back into
    // the plain pointer position held on the axis.
    auto editor = makeEditor(linesOf({{Vec(1.02, 0.05), Vec(3, 2)}}));
    editor->addSnapGraph(linesOf({{Vec(10, 10), Vec(11, 10)}}));
    editor->startOperation(Editor::OperationLine);
    editor->setToolState(1, {Vec(0, 0)}, {});
    editor->setAxisMode(Editor::AxisX);

    for (bool grid : {false, true})
    {
        SCOPED_TRACE(grid);
        Switches s;
        s.grid = grid;
        const Result r = snapOf(*editor, Vec(1.0, 0.03), Vec(1.0, 0.0), s);
        EXPECT_TRUE(r.snapped);
        expectNear(r.out, Vec(1.02, 0), "projection of the node");
        expectNear(r.marker, Vec(1.02, 0.05), "the node");
    }
}

TEST(LinesSnapTest, AxesAfterTheGraphSnapButNotWhileMovingAxes)
{
    auto axes = boost::make_shared<Axes>();
    auto editor = makeEditor(linesOf({{Vec(0.5, 0.97), Vec(3, 3)}}), axes);
    editor->addHorizontalConstructionAxis(1.0);
    editor->addVerticalConstructionAxis(0.55);
    const Vec p(0.52, 0.95);

    Result r = snapOf(*editor, p);
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(0.55, 1.0), "the node moved onto both axes");

    editor->startOperation(Editor::OperationMoveAxes);
    r = snapOf(*editor, p);
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(0.5, 0.97), "the node alone");

    // With every switch off the axes still snap.
    editor->startOperation(Editor::OperationIdle);
    Switches off{false, false, false, false, false};
    r = snapOf(*editor, Vec(2, 1.04), Vec(-100, -100), off);
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(2, 1.0), "the axis");
}

TEST(LinesSnapTest, SnapToAxesTakesTheLowestAxisInTheWindow)
{
    auto axes = boost::make_shared<Axes>();
    auto editor = makeEditor(emptyLines(), axes);
    for (double y : {1.05, 1.0, 3.0})
        editor->addHorizontalConstructionAxis(y);
    editor->addVerticalConstructionAxis(-2.0);
    editor->addVerticalConstructionAxis(-2.08);

    struct Case
    {
        Vec in;
        bool hit;
        Vec out;
    };
    const std::vector<Case> cases = {
        {Vec(0, 1.04), true, Vec(0, 1.0)},    {Vec(0, 1.12), true, Vec(0, 1.05)},
        {Vec(0, 0.9), false, Vec(0, 0.9)},    {Vec(0, 0.91), true, Vec(0, 1.0)},
        {Vec(-2.01, 2), true, Vec(-2.08, 2)}, {Vec(-2.01, 1.0), true, Vec(-2.08, 1.0)},
        {Vec(7, 7), false, Vec(7, 7)},
    };
    for (const Case& c : cases)
    {
        Vec p = c.in;
        EXPECT_EQ(editor->snapToAxes(p, t), c.hit) << c.in.x << ", " << c.in.y;
        expectNear(p, c.out, "after the axis snap");
    }

    auto noAxes = makeEditor(emptyLines(), boost::shared_ptr<Axes>());
    Vec p(0, 1.0);
    EXPECT_FALSE(noAxes->snapToAxes(p, t));
}

TEST(LinesSnapTest, ThePointsOfTheRunningToolAndNothingAtAll)
{
    auto editor = makeEditor(linesOf({{Vec(5, 5), Vec(6, 5)}}));
    editor->startOperation(Editor::OperationLineStrip);
    editor->setToolState(1, {Vec(0, 0), Vec(1, 1), Vec(2, 0)}, {});

    Result r = snapOf(*editor, Vec(1.03, 1.02));
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(1, 1), "the strip's second point");
    expectNear(r.marker, Vec(1, 1), "marker");

    editor->setAxisMode(Editor::AxisX);
    r = snapOf(*editor, Vec(1.03, 1.02));
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(1.03, 0), "held on X from the last point, not the placed point");

    // No anchor, no axis, every switch off: the pointer, false.
    editor->startOperation(Editor::OperationIdle);
    editor->setAxisMode(Editor::AxisFree);
    Switches off{false, false, false, false, false};
    r = snapOf(*editor, Vec(5.02, 5.01), Vec(-100, -100), off);
    EXPECT_FALSE(r.snapped);
    expectNear(r.out, Vec(5.02, 5.01), "the pointer");
    expectNear(r.marker, Vec(5.02, 5.01), "the pointer");
    EXPECT_FALSE(r.hit);
}

TEST(LinesSnapTest, ThePerpendicularFootFromTheAnchorSetsTheHitFlag)
{
    auto editor = makeEditor(linesOf({{Vec(1, -1), Vec(1, 3)}}));
    editor->startOperation(Editor::OperationLine);
    editor->setToolState(1, {Vec(0, 0.05)}, {});
    const Result r = snapOf(*editor, Vec(0.98, 0.06));
    EXPECT_TRUE(r.snapped);
    expectNear(r.out, Vec(1, 0.05), "the foot");
    EXPECT_TRUE(r.hit);

    Switches noOrtho;
    noOrtho.ortho = false;
    const Result line = snapOf(*editor, Vec(0.98, 0.06), Vec(-100, -100), noOrtho);
    expectNear(line.out, Vec(1, 0.06), "the line under the pointer");
    EXPECT_FALSE(line.hit);
}

TEST(LinesSnapTest, SnapGraphsAndTheirDrawingDataStayInStep)
{
    auto editor = makeEditor(emptyLines());
    auto a = squares(1);
    auto b = squares(2);
    editor->addSnapGraph(a);
    editor->addSnapGraph(boost::shared_ptr<Lines>());
    editor->addSnapGraph(b);
    ASSERT_EQ(editor->getSnapGraphs().size(), 2u) << "a null graph is ignored";
    ASSERT_EQ(editor->getSnapRenderingDataManagers().size(), 2u);
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[0].getGraph(), a);
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[1].getGraph(), b);
    EXPECT_TRUE(editor->getSnapRenderingDataManagers()[1].isDirty());
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[1].getLinesPositions().size(), 16u);

    // A clear drops the drawing data only; the next graph added brings it
    // back for every listed graph.
    editor->clear();
    ASSERT_TRUE(editor->getSnapRenderingDataManagers().empty());
    auto c = squares(1);
    editor->addSnapGraph(c);
    ASSERT_EQ(editor->getSnapRenderingDataManagers().size(), 3u);
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[0].getGraph(), a);
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[1].getGraph(), b);
    EXPECT_EQ(editor->getSnapRenderingDataManagers()[2].getGraph(), c);

    const boost::weak_ptr<Lines> weak = c;
    c.reset();
    EXPECT_FALSE(weak.expired()) << "a listed snap graph stays alive";
    editor->clearSnapGraphs();
    EXPECT_TRUE(editor->getSnapGraphs().empty());
    EXPECT_TRUE(editor->getSnapRenderingDataManagers().empty());
    EXPECT_TRUE(weak.expired()) << "and is released with the list";
}

} // namespace lines_editor_test::lines_snap_test
