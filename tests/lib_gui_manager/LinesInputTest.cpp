// The construction-line editor driven as the canvas drives it: scripts of
// timestamped presses, motions, releases, double-clicks and keys, with the
// modifier keys the canvas turns into selection and axis modes, on a clock
// the script sets. Each tool's state machine is a table of scripts; each case
// checks what every event answered, then the mode and step, the graph, the
// undo history, the preview and the labels. The texts the canvas shows while
// the pointer moves, the keys, and a whole session undone and redone follow.
//
// Lengths are shown without a units manager: the value with two decimals and
// "mm". The pick tolerance is 0.1 world units throughout.

#include "EditorInputScript.h"
#include "LinesEditorSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace lines_input_test
{

using namespace lines_editor_test;
using namespace editor_input_test;
using Clock = ci::geometry::ManualEditorClock;
using Label = Editor::label_t;

// Scripts count on this radius: a press at (1.05, 1) lands on the point (1, 1), since 0.05 is
// inside it, while a press at (4, 1) is a new point. Changing it turns refusals into accepted
// clicks and back, because many events lie 0.02 to 0.05 off their target.
constexpr double t = 0.1;
// Two pi rounded to single precision, about 1.7e-7 above the double value. The last point of the
// circle preview is compared with the cosine of this angle.
constexpr double kTwoPiF = 6.2831854820251465;

// Short names keep each scripted event on one row of the tables. An ignored answer does not mean
// that nothing changed: a motion while a mesh is being placed answers I, yet the preview moves.
// Zero is expected where a point falls within the tolerance of the one before it, and where a
// strip would end with a single point.
const Answer H = Answer::handled();
const Answer I = Answer::ignored();
const Answer Zero = Answer::refused(Editor::OperationError::ZeroDimensions);

// One editor with its drawing, its axes and a player that feeds it events. Members are initialised
// in the order they are declared, and the player is built from the editor and the clock, so it has
// to stay declared after both.
struct Fixture
{
    // The null units manager gives the plain "mm" texts. The value 120 agrees with the segment
    // counts the arc cases expect: 120 for a full circle, 30 for a quarter turn. idleMove decides
    // whether a press in idle mode away from the axes enters the move tool.
    explicit Fixture(const boost::shared_ptr<Lines>& lines = emptyLines(), bool idleMove = true)
        : graph(lines), axes(boost::make_shared<Axes>()),
          editor(boost::make_shared<ProbeEditor>(boost::shared_ptr<ci::UnitsManager>(), lines, axes,
                                                 Editor::sync_validators_t(), 40, 120, 0.0001, idleMove)),
          clock(boost::make_shared<Clock>()), player(*editor, clock, t)
    {
        // The editor must read the very clock the player sets from the event timestamps. The 200
        // ms delays in the scripts are then measured in script time, not in the time the test
        // takes to run.
        editor->setClock(clock);
        // The callback holds a pointer to this fixture, so the fixture must stay where it was
        // built while the editor can still call it. Modes a test starts itself through
        // startOperation do not show up in the list; it collects changes the editor makes on its
        // own, such as going idle after the last line is erased.
        editor->setOperationStartedCallback([this](Mode mode) { started.push_back(static_cast<int>(mode)); });
        // These corners bound the preview of a dragged axis: a horizontal axis at y = 2 is drawn
        // from (-10, 2) to (20, 2).
        editor->setScreenExtremities(Vec(-10, -10), Vec(20, 20));
    }

    // Plain integers let the tables state modes and steps as numbers, and a failed comparison
    // prints them readably.
    int mode() const { return static_cast<int>(editor->getCurrentOperationMode()); }
    int step() const { return static_cast<int>(editor->getCurrentOperationStep()); }
    // Uses the position in the stack, not its size: a step that was undone stays in the stack for
    // redo, so the two can differ.
    std::size_t undoSteps() const { return editor->getUndoStack().getPosition(); }
    std::vector<std::wstring> labelTexts() const
    {
        std::vector<std::wstring> texts;
        for (const Label& label : editor->getOperationGUILabels())
            texts.push_back(label.second);
        return texts;
    }

    // Graph and axes are shared with the editor, so a check reads the result directly after an
    // event instead of asking the editor for it.
    boost::shared_ptr<Lines> graph;
    boost::shared_ptr<Axes> axes;
    boost::shared_ptr<ProbeEditor> editor;
    boost::shared_ptr<Clock> clock;
    ScriptPlayer player;
    std::vector<int> started; // modes the operation-started callback heard of
};

// Events are played in table order and carry their own time in milliseconds, the first argument of
// press, move and release. Times have to rise within a script, since the delays are differences
// between them.
struct Step
{
    Event event;
    Answer answer;
};

// The state a script leaves.
struct End
{
    // Cases fill these fields by position. In {3, 0, 2, 1, 1, 0, 0} the line tool (3) is back at
    // step 0 with two nodes, one arch and one undo step, and with no preview points or labels
    // left. Preview points come in pairs, two per segment, so the outline of a rectangle counts 8.
    // Mode 1 is the move tool at rest or with a rubber band, mode 2 the same tool while nodes are
    // being dragged.
    int mode;
    int step;
    std::size_t nodes;
    std::size_t arches;
    std::size_t undoSteps;
    std::size_t previewPoints;
    std::size_t labels;
};

// Cases are written as positional aggregates, so the order of the fields matters. A case that
// gives a starting drawing but has nothing extra to check must pass nullptr for check, which makes
// an empty function that run skips. The lines function is called without such a test and must not
// be empty.
struct ToolCase
{
    const char* name;
    Mode mode; // started before the script, as the Lines panel does
    std::vector<Step> steps;
    End end;
    std::function<void(Fixture&)> check = {};                     // optional
    std::function<boost::shared_ptr<Lines>()> lines = emptyLines; // the drawing to start from
    std::function<void(Fixture&)> setup = {};                     // optional, after the mode started
};

// Builds a new fixture for the case, starts the tool, applies the setup, plays the script and then
// compares the end state. Nothing carries over from one case to the next, so cases can be
// reordered or removed freely.
void run(const ToolCase& c)
{
    SCOPED_TRACE(c.name);
    Fixture f(c.lines());
    f.editor->startOperation(c.mode);
    if (c.setup)
        c.setup(f);
    // EXPECT rather than ASSERT lets the script run to its end after a wrong answer, so the final
    // state is reported as well. The event index in the message counts from 0.
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(f.player.play(c.steps[i].event), c.steps[i].answer) << "event " << i;
    EXPECT_EQ(f.mode(), c.end.mode);
    EXPECT_EQ(f.step(), c.end.step);
    EXPECT_EQ(f.graph->getNodes().size(), c.end.nodes);
    EXPECT_EQ(f.graph->getArches().size(), c.end.arches);
    EXPECT_EQ(f.undoSteps(), c.end.undoSteps);
    EXPECT_EQ(f.editor->getOperationGUIPositions().size(), c.end.previewPoints);
    EXPECT_EQ(f.editor->getOperationGUILabels().size(), c.end.labels);
    EXPECT_EQ(graphProblems(*f.graph), "");
    // This has to come after the comparisons above: several checks undo steps or play further
    // events, which would change the counts the case states.
    if (c.check)
        c.check(f);
}

using P = std::pair<double, double>;

// Gives the nodes as number pairs that compare exactly and in order. A rectangle drawn from (0, 0)
// to (3, 2) must therefore list (0, 0), (3, 0), (3, 2), (0, 2), not just the same corners in some
// order.
std::vector<P> nodesOf(const Fixture& f)
{
    return Drawing(*f.graph).nodes;
}

// Compares the distance of each node from the centre with the radius, within 1e-9 for rounding. An
// empty graph would pass, so the cases that use it also fix the number of nodes in their end
// state.
void expectOnCircle(const Lines& graph, const Vec& centre, double radius)
{
    for (const Node* node : graph.getNodes())
    {
        const Vec d = node->position - centre;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), radius, 1e-9);
    }
}

// One line from (0, 0) to (4, 0).
boost::shared_ptr<Lines> oneLine()
{
    // The line goes straight into the graph, before an editor exists. It leaves no undo step, and
    // a case starting from it still counts its own steps from zero.
    auto graph = emptyLines();
    ci::geometry::addLine(*graph, Vec(0, 0), Vec(4, 0), nullptr, nullptr, false, 0.0);
    return graph;
}

// The first press sets the start point, and the line is made by a release at least 200 ms after
// that press. A drag released at 150 ms is ignored and the tool waits. The second click's press at
// 400 ms is ignored too, and its release at 450 ms makes the line. A release at exactly 200 ms
// already counts, which fixes the comparison as "at least".
TEST(LinesInputTest, LineTool)
{
    const std::vector<ToolCase> cases = {
        {"a drag released within 200 ms makes nothing; the next click's release, timed from the first "
         "press, makes the line to where it is released",
         Editor::OperationLine,
         {{press(0, 0, 0), H},
          {move(60, 2, 0), H},
          {release(150, 2, 0), I},
          {move(300, 3, 1), H},
          {press(400, 3, 1), I},
          {release(450, 3, 1), H}},
         {3, 0, 2, 1, 1, 0, 0},
         [](Fixture& f) {
             EXPECT_EQ(nodesOf(f), (std::vector<P>{{0, 0}, {3, 1}}));
         }},
        {"a drag held exactly 200 ms makes the line",
         Editor::OperationLine,
         {{press(0, 0, 0), H}, {move(100, 0, 2), H}, {release(200, 0, 2), H}},
         {3, 0, 2, 1, 1, 0, 0}},
        {"the second point on the first is refused and the first point stays; a release there waits",
         Editor::OperationLine,
         {{press(0, 1, 1), H},
          {release(50, 1, 1), I},
          {press(300, 1.05, 1), Zero},
          {release(350, 1.05, 1), I}},
         {3, 1, 0, 0, 0, 0, 0},
         [](Fixture& f)
         {
             // The end state was compared with the graph still empty: the start point lives in the
             // operation's positions and becomes a node when the line is made. The check can
             // therefore carry on with the same unfinished line.
             EXPECT_EQ(f.editor->getOperationPositions(), (std::vector<Vec>{Vec(1, 1)}));
             // The refused press did not restart the delay.
             EXPECT_EQ(f.player.play(press(360, 4, 1)), I);
             // At 370 ms this is 370 ms after the first press but 70 ms after the refused one. It
             // would be ignored if the delay were counted from the refused press.
             EXPECT_EQ(f.player.play(release(370, 4, 1)), H);
             EXPECT_EQ(nodesOf(f), (std::vector<P>{{1, 1}, {4, 1}}));
         }},
        {"lines follow one another, each its own undo step",
         Editor::OperationLine,
         {{press(0, 0, 0), H}, {release(250, 1, 0), H}, {press(500, 0, 1), H}, {release(750, 1, 1), H}},
         {3, 0, 4, 2, 2, 0, 0}},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// In this tool the press adds a point and its release is ignored. The graph stays empty while the
// strip is open; the closing event writes all points at once.
TEST(LinesInputTest, LineStripTool)
{
    // Leaves the strip open at step 1 with the points (0, 0), (2, 0) and (2, 2). The last event is
    // at 650 ms, so the tails that follow start at 700 ms.
    const std::vector<Step> threePoints = {
        {press(0, 0, 0), H},     {release(50, 0, 0), I}, {move(200, 2, 0), H},   {press(300, 2, 0), H},
        {release(350, 2, 0), I}, {press(600, 2, 2), H},  {release(650, 2, 2), I}};
    // Copies the shared opening before appending, so each case owns its full script and
    // threePoints stays as it is for the next one.
    const auto ending = [&](std::vector<Step> tail)
    {
        std::vector<Step> steps = threePoints;
        steps.insert(steps.end(), tail.begin(), tail.end());
        return steps;
    };
    // The three nodes and two arches form one undo step: a single undo has to empty the graph, not
    // take off the last segment.
    const auto strip = [](Fixture& f)
    {
        EXPECT_EQ(nodesOf(f), (std::vector<P>{{0, 0}, {2, 0}, {2, 2}}));
        f.editor->undo();
        EXPECT_TRUE(f.graph->getNodes().empty());
    };
    // With the pointer at (3, 3), two fixed segments and the moving one make 3 x 2 = 6 preview
    // points, and the moving one carries the single label. The place of the closing event adds no
    // point: a right release at (5, 5) still gives the three nodes. With one point, closing is
    // refused even at (3, 3), and the strip stays open at step 1.
    const std::vector<ToolCase> cases = {
        {"the points so far stay in the preview, the last segment follows the pointer",
         Editor::OperationLineStrip,
         ending({{move(700, 3, 3), H}}),
         {4, 1, 0, 0, 0, 6, 1},
         [](Fixture& f)
         {
             const std::vector<Vec> preview = f.editor->getOperationGUIPositions();
             EXPECT_EQ(preview.back(), Vec(3, 3));
             EXPECT_EQ(preview.front(), Vec(0, 0));
         }},
        {"a double-click ends the strip; the tool waits for the next",
         Editor::OperationLineStrip,
         ending({{doubleClick(700, 2, 2), H}}),
         {4, 0, 3, 2, 1, 0, 0},
         strip},
        {"a right release ends it too; the right press is not the editor's",
         Editor::OperationLineStrip,
         ending({{rightPress(700, 5, 5), I}, {rightRelease(750, 5, 5), H}}),
         {4, 0, 3, 2, 1, 0, 0},
         strip},
        {"a point on the last one is refused",
         Editor::OperationLineStrip,
         ending({{press(700, 2.05, 2), Zero}}),
         {4, 1, 0, 0, 0, 6, 1}},
        {"a strip of one point is refused, wherever the closing click",
         Editor::OperationLineStrip,
         {{press(0, 0, 0), H},
          {doubleClick(100, 0, 0), Zero},
          {doubleClick(200, 3, 3), Zero},
          {rightRelease(300, 3, 3), Zero}},
         {4, 1, 0, 0, 0, 2, 0}},
        {"double-clicks and right releases with no strip begun are not handled",
         Editor::OperationLineStrip,
         {{doubleClick(0, 1, 1), I}, {rightRelease(100, 1, 1), I}},
         {4, 0, 0, 0, 0, 0, 0}},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// A rectangle comes either from one drag or from two steps, a side first and its depth after. The
// second press chooses: if it lies within the tolerance of the first corner in one direction, it
// fixes a side and the tool goes to step 2.
TEST(LinesInputTest, RectangleTool)
{
    // Makes a check from the expected corners. The inner function copies them, because it runs
    // long after the call that built it has returned.
    const auto corners = [](std::vector<P> expected)
    { return [expected](Fixture& f) { EXPECT_EQ(nodesOf(f), expected); }; };
    // A second click at (3, 0.02) is 0.02 off in y, so it fixes a horizontal side of length 3. The
    // later click at (2.5, 2) then gives just the height 2; its x is dropped and the corner is (3,
    // 2). The release at 350 ms is ignored, as a height of 0.02 is within the tolerance. In the
    // vertical case x and y swap roles: a click at (4, 1.5) gives width 4 and the side keeps its
    // length 2.
    const std::vector<ToolCase> cases = {
        {"by drag",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {move(100, 3, 2), H}, {release(300, 3, 2), H}},
         {5, 0, 4, 4, 1, 0, 0},
         corners({{0, 0}, {3, 0}, {3, 2}, {0, 2}})},
        {"a drag released too soon waits for the next click's release",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {release(100, 3, 2), I}, {press(400, 3, 2), I}, {release(450, 3, 2), H}},
         {5, 0, 4, 4, 1, 0, 0}},
        {"in two steps with a horizontal first side: the third click's y gives the height",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H},
          {release(50, 0, 0), I},
          {press(300, 3, 0.02), H},
          {release(350, 3, 0.02), I},
          {move(400, 2.5, 2), H},
          {press(600, 2.5, 2), I},
          {release(650, 2.5, 2), H}},
         {5, 0, 4, 4, 1, 0, 0},
         corners({{0, 0}, {3, 0}, {3, 2}, {0, 2}})},
        {"in two steps with a vertical first side: the third click's x gives the width",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H},
          {release(50, 0, 0), I},
          {press(300, 0.03, 2), H},
          {release(310, 0.03, 2), I},
          {press(320, 4, 1.5), I},
          {release(330, 4, 1.5), H}},
         {5, 0, 4, 4, 1, 0, 0},
         corners({{0, 0}, {4, 0}, {4, 2}, {0, 2}})},
        {"while the side waits, the preview keeps the side's length",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {press(300, 3, 0.02), H}, {move(400, 7, 2), H}},
         {5, 2, 0, 0, 0, 8, 4},
         [](Fixture& f)
         {
             // Positions 0 and 1 are the ends of the first side, and position 4 starts the third.
             // With the pointer at (7, 2) both x values stay 3, the length fixed by the second
             // click, and the 0.02 by which that click was off is gone from y.
             EXPECT_EQ(f.editor->getOperationGUIPositions()[1], Vec(3, 0)) << "first side to (s.x, y0)";
             EXPECT_EQ(f.editor->getOperationGUIPositions()[4], Vec(3, 2));
         }},
        {"a second corner on the first is refused and the tool keeps its corner",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {press(300, 0.05, -0.05), Zero}},
         {5, 1, 0, 0, 0, 0, 0},
         [](Fixture& f) { EXPECT_EQ(f.editor->getOperationPositions(), (std::vector<Vec>{Vec(0, 0)})); }},
        {"in step 2 a click on the side's end is refused",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {press(300, 3, 0), H}, {press(600, 3.05, 0), Zero}},
         {5, 2, 0, 0, 0, 0, 0}},
        {"in step 2 a release without height waits",
         Editor::OperationRectangle,
         {{press(0, 0, 0), H}, {press(300, 3, 0), H}, {press(600, 1, 0.05), I}, {release(650, 1, 0.05), I}},
         {5, 2, 0, 0, 0, 0, 0}},
    };
    // The last two cases differ in where the step 2 click falls. At (3.05, 0) it hits the end of
    // the side and is refused with an error; at (1, 0.05) it is elsewhere along the side without
    // enough height and is merely ignored. Both leave the tool at step 2 with its side.
    for (const ToolCase& c : cases)
        run(c);
}

// Ctrl at the first press makes that point the centre; without it the first two points are the
// ends of a chord. Ctrl at the second press makes a full circle around the first point either way.
// The press that creates the item leaves the tool at step 5, and the next release, which is
// answered as handled, brings it back to step 0.
TEST(LinesInputTest, ArchesTool)
{
    // A quarter turn takes 120 / 4 = 30 segments and so 31 nodes. A full circle has 120 segments
    // and 121 nodes: it is stored like an open chain, whose end is a node of its own and not the
    // first node again.
    const std::vector<ToolCase> cases = {
        {"by chord: the third click places the centre on the bisector; the release returns to step 0",
         Editor::OperationArches,
         {{press(0, 0, 0), H},
          {release(50, 0, 0), I},
          {press(300, 2, 0), H},
          {release(350, 2, 0), I},
          {move(500, 1, 1), H},
          {press(600, 1, 1), H},
          {release(650, 1, 1), H}},
         {6, 0, 31, 30, 1, 0, 0},
         [](Fixture& f)
         {
             // Centre (1, 1), radius sqrt 2, a quarter turn from (0, 0) to (2, 0).
             expectOnCircle(*f.graph, Vec(1, 1), std::sqrt(2.0));
             EXPECT_NEAR(f.graph->getNodes().front()->position.x, 0, 1e-9);
             EXPECT_NEAR(f.graph->getNodes().back()->position.x, 2, 1e-9);
         }},
        {"by centre with Ctrl at the first click",
         Editor::OperationArches,
         {{press(0, 0, 0, Ctrl), H},
          {release(50, 0, 0), I},
          {press(300, 1, 0), H},
          {press(600, 0, 3), H},
          {release(650, 0, 3), H}},
         {6, 0, 31, 30, 1, 0, 0},
         [](Fixture& f)
         {
             // The third click at (0, 3) gives the direction, not the distance. The radius stays
             // 1, from the second click, so the arc ends at (0, 1).
             expectOnCircle(*f.graph, Vec(0, 0), 1);
             EXPECT_NEAR(f.graph->getNodes().back()->position.y, 1, 1e-9);
         }},
        {"a circle with Ctrl at the second click, whatever was held at the first",
         Editor::OperationArches,
         {{press(0, 1, 1, Alt), H}, {press(300, 1, 3, Ctrl), H}, {release(350, 1, 3, Ctrl), H}},
         {6, 0, 121, 120, 1, 0, 0},
         [](Fixture& f)
         {
             expectOnCircle(*f.graph, Vec(1, 1), 2);
             // The polygon starts at angle zero, to the right of the centre, although the radius
             // was clicked above it at (1, 3).
             EXPECT_EQ(f.graph->getNodes().front()->position, Vec(3, 1));
         }},
        {"the creating click leaves step 5 until its release; the next press starts a new arc",
         Editor::OperationArches,
         {{press(0, 0, 0, Ctrl), H},
          {press(300, 1, 0, Ctrl), H},
          {press(310, 5, 5), I},
          {release(320, 5, 5), H},
          {release(330, 5, 5), I},
          {press(600, 5, 5), H}},
         {6, 1, 121, 120, 1, 0, 0}},
        {"the second point on the first is refused at step 1",
         Editor::OperationArches,
         {{press(0, 0, 0), H}, {press(300, 0, 0.05), Zero}},
         {6, 1, 0, 0, 0, 0, 0}},
        {"the second point on the first is refused at step 3 too, also with Ctrl",
         Editor::OperationArches,
         {{press(0, 0, 0, Ctrl), H}, {press(300, 0.05, 0, Ctrl), Zero}},
         {6, 3, 0, 0, 0, 0, 0}},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// A mesh is handed over as points plus indices, two indices per line. Both tools show it as a
// preview that follows the pointer, and their motions are answered as ignored.
TEST(LinesInputTest, MeshPlacingAndOffsetting)
{
    const std::vector<Vec> bar = {Vec(0, 0), Vec(1, 0)};
    const std::vector<ToolCase> cases = {
        {"each press places another selected copy of the mesh",
         Editor::OperationPlaceMesh,
         {{move(0, 5, 5), I}, {press(10, 5, 5), H}, {release(20, 5, 5), I}, {press(40, 10, 0), H}},
         {7, 0, 4, 2, 2, 2, 0},
         [](Fixture& f)
         {
             // The mesh point (0, 0) lands on the pointer, so a press at (5, 5) puts the other end
             // at (6, 5). The preview's two points remain after the press, ready for a further
             // copy, and each copy is an undo step of its own.
             EXPECT_EQ(nodesOf(f), (std::vector<P>{{5, 5}, {6, 5}, {10, 0}, {11, 0}}));
             EXPECT_EQ(selectedIDs(*f.editor), (std::vector<int>{2, 3})) << "the last copy";
         },
         emptyLines,
         [bar](Fixture& f) {
             f.editor->addMesh(bar, {0, 1});
         }},
        {"the preview follows the pointer",
         Editor::OperationPlaceMesh,
         {{move(0, 5, 5), I}, {move(10, 7, 2), I}},
         {7, 0, 0, 0, 0, 2, 0},
         [](Fixture& f) {
             EXPECT_EQ(f.editor->getOperationGUIPositions(), (std::vector<Vec>{Vec(7, 2), Vec(8, 2)}));
         },
         emptyLines,
         [bar](Fixture& f) {
             f.editor->addMesh(bar, {0, 1});
         }},
        {"offset: a press off the mesh picks nothing; a press on a mesh point picks it, the preview "
         "follows, the next press offsets and goes idle",
         Editor::OperationOffset,
         {{press(0, 2, 2), I}, {press(100, 4, 0.02), H}, {move(200, 4, 1), I}, {press(300, 4, 1), H}},
         {0, 0, 2, 1, 1, 0, 0},
         [](Fixture& f)
         {
             // The pick at (4, 0.02) is within the tolerance of the mesh point (4, 0). The second
             // press at (4, 1) lies one unit above the line, which sets both the side and the
             // distance. Removing the original and adding the new line are one step, so the single
             // undo below brings back the line at y = 0.
             EXPECT_EQ(nodesOf(f), (std::vector<P>{{0, 1}, {4, 1}})) << "the offset replaced the line";
             EXPECT_EQ(f.started, (std::vector<int>{0}));
             f.editor->undo();
             EXPECT_EQ(nodesOf(f), (std::vector<P>{{0, 0}, {4, 0}}));
         },
         oneLine,
         [](Fixture& f)
         {
             f.editor->selectAll();
             std::vector<Vec> points;
             std::vector<int> indices;
             // Fills both vectors with the selection in the form offsetLines takes. The next case
             // passes the same kind of data by hand, without selecting anything.
             f.editor->getSelectedMesh(points, indices, true);
             f.editor->offsetLines(points, indices);
         }},
        {"offset to the other side follows the pointer",
         Editor::OperationOffset,
         {{press(0, 0, 0), H}, {move(100, 0, -0.5), I}},
         {8, 1, 2, 1, 0, 2, 0},
         [](Fixture& f) {
             // The side comes from the pointer: half a unit below the line gives y = -0.5 at both
             // ends.
             EXPECT_EQ(f.editor->getOperationGUIPositions(), (std::vector<Vec>{Vec(0, -0.5), Vec(4, -0.5)}));
         },
         oneLine,
         [](Fixture& f) {
             f.editor->offsetLines({Vec(0, 0), Vec(4, 0)}, {0, 1});
         }},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// The starting square has its corners at (0, 0), (1, 0), (1, 1) and (0, 1), and the presses hit
// the middles of its sides. Erasing one side leaves 4 nodes, as both its ends still belong to
// other lines; after the fourth no node is left. Presses 10 ms apart all count, so this tool has
// no delay.
TEST(LinesInputTest, ErasingAndCutting)
{
    const std::vector<ToolCase> cases = {
        {"each press erases the line under it; with the last line gone the tool goes idle",
         Editor::OperationRemoveLine,
         {{press(0, 5, 5), I},
          {press(10, 0.5, 0.02), H},
          {press(20, 1, 0.5), H},
          {press(30, 0.5, 1), H},
          {press(40, 0.02, 0.5), H}},
         {0, 0, 0, 0, 4, 0, 0},
         [](Fixture& f) { EXPECT_EQ(f.started, (std::vector<int>{0})); },
         [] { return squares(1); }},
        {"while lines are left the tool stays",
         Editor::OperationRemoveLine,
         {{press(0, 0.5, 0), H}},
         {9, 0, 4, 3, 1, 0, 0},
         nullptr,
         [] { return squares(1); }},
        {"a press splits the line under it; with Ctrl a press joins the two lines meeting there",
         Editor::OperationCutLine,
         {{press(0, 1, 0.02), H},
          {release(50, 1, 0.02), I},
          {press(300, 1, 0, Ctrl), H},
          {press(600, 8, 8), I}},
         {10, 0, 3, 1, 2, 0, 0},
         [](Fixture& f)
         {
             // The split at x = 1 added node 2 after the two ends of the line, giving 3 nodes and
             // 2 arches. The join puts back one arch from end to end but does not remove node 2,
             // hence 3 nodes with 1 arch in the end state.
             EXPECT_TRUE(f.graph->getNodes()[2]->isolated()) << "the join keeps the node it passed";
             f.editor->undo();
             EXPECT_EQ(f.graph->getArches().size(), 2u) << "the split";
             EXPECT_EQ(f.graph->getNodes().size(), 3u);
         },
         oneLine},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// An axis is picked by its distance from the press in one coordinate, whatever the other one is.
// At (2.05, 1.45) both axes are 0.05 away and both go; at (5, 1.5) the horizontal one alone is
// near.
TEST(LinesInputTest, ConstructionAxes)
{
    const auto addBoth = [](Fixture& f)
    {
        f.editor->addHorizontalConstructionAxis(1.5);
        f.editor->addVerticalConstructionAxis(2);
        // Adding axes through the editor records undo steps. They are cleared so that the end
        // state counts the script's steps alone.
        f.editor->clearUndoStack();
    };
    const std::vector<ToolCase> cases = {
        {"new horizontal axes at each press's y",
         Editor::OperationNewHorizontalAxis,
         {{press(0, 3, 1.5), H}, {press(300, 3, 2.5), H}},
         {11, 0, 0, 0, 2, 0, 0},
         [](Fixture& f) {
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.5, 2.5}));
         }},
        {"new vertical axes at each press's x",
         Editor::OperationNewVerticalAxis,
         {{press(0, 2, 9), H}},
         {12, 0, 0, 0, 1, 0, 0},
         [](Fixture& f) { EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{2})); }},
        {"a click near the crossing removes both axes in one step; with none left the tool goes idle",
         Editor::OperationRemoveAxis,
         {{press(0, 2.05, 1.45), H}},
         {0, 0, 0, 0, 1, 0, 0},
         [](Fixture& f)
         {
             EXPECT_TRUE(f.axes->h_axis_vec.empty());
             EXPECT_TRUE(f.axes->v_axis_vec.empty());
             EXPECT_EQ(f.started, (std::vector<int>{0}));
             f.editor->undo();
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.5}));
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{2}));
         },
         emptyLines,
         addBoth},
        {"a click away from the axes removes nothing and keeps the tool",
         Editor::OperationRemoveAxis,
         {{press(0, 5, 5), I}, {press(10, 5, 1.5), H}},
         {13, 0, 0, 0, 1, 0, 0},
         [](Fixture& f) { EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{2})); },
         emptyLines,
         addBoth},
        {"with no axis at all, a click goes idle",
         Editor::OperationRemoveAxis,
         {{press(0, 5, 5), I}},
         {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// The axis moves either by a drag whose release comes after the delay or by a second press after
// it. A release at 50 ms or a second press at 100 ms is too early, and the move stays open. After
// the second press has moved the axis, its release has nothing left to do and is ignored.
TEST(LinesInputTest, MovingAxes)
{
    const auto addAxis = [](Fixture& f)
    {
        f.editor->addHorizontalConstructionAxis(1);
        f.editor->clearUndoStack();
    };
    // Expects a single axis at exactly y. The axis takes the pointer's own position and not the
    // distance dragged: grabbed at 1.02 and released at 3 it lies at 3, where adding the drag of
    // 1.98 to 1 would give 2.98.
    const auto at = [](double y)
    { return [y](Fixture& f) { EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{y})); }; };
    const std::vector<ToolCase> cases = {
        {"by drag: the preview spans the screen at the pointer; the release moves the axis",
         Editor::OperationMoveAxes,
         {{press(0, 5, 1.02), H}, {move(100, 5, 3), H}, {release(300, 5, 3), H}},
         {14, 0, 0, 0, 1, 0, 0},
         at(3),
         emptyLines,
         addAxis},
        {"by two clicks: the quick release waits, the second press moves",
         Editor::OperationMoveAxes,
         {{press(0, 5, 1), H},
          {release(50, 5, 1), I},
          {move(200, 5, 2), H},
          {press(400, 5, 2), H},
          {release(450, 5, 2), I}},
         {14, 0, 0, 0, 1, 0, 0},
         at(2),
         emptyLines,
         addAxis},
        {"a second click too soon waits",
         Editor::OperationMoveAxes,
         {{press(0, 5, 1), H}, {press(100, 5, 2), I}, {move(150, 5, 2), H}},
         {14, 1, 0, 0, 0, 2, 0},
         [](Fixture& f) {
             EXPECT_EQ(f.editor->getOperationGUIPositions(), (std::vector<Vec>{Vec(-10, 2), Vec(20, 2)}));
         },
         emptyLines,
         addAxis},
        {"a press off the axes is not handled",
         Editor::OperationMoveAxes,
         {{press(0, 5, 5), I}},
         {14, 0, 0, 0, 0, 0, 0},
         at(1),
         emptyLines,
         addAxis},
        {"a press on an axis in idle mode enters the tool; the release moves it",
         Editor::OperationIdle,
         {{press(0, 5, 0.95), H}, {move(100, 5, 4), H}, {release(300, 5, 4), H}},
         {14, 0, 0, 0, 1, 0, 0},
         [](Fixture& f)
         {
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{4}));
             // Entering the tool from idle is reported once. No return to idle follows in the
             // list, and the end state agrees: the tool is still active after the move.
             EXPECT_EQ(f.started, (std::vector<int>{14}));
         },
         emptyLines,
         addAxis},
    };
    for (const ToolCase& c : cases)
        run(c);
}

// Covers an undo in the middle of a move: the move still holds on to an axis that no longer
// exists. Both ways of finishing are tried, and both must end the move at step 0 without bringing
// the axis back.
TEST(LinesInputTest, AnAxisMoveWhoseAxesAnUndoTookAwayEndsWithoutARecord)
{
    for (const bool secondClick : {false, true})
    {
        SCOPED_TRACE(secondClick ? "second click" : "release");
        Fixture f;
        // The undo stack is deliberately not cleared here, since the undo below needs this step to
        // take the axis away.
        f.editor->addHorizontalConstructionAxis(1);
        ASSERT_EQ(f.player.play(press(0, 5, 1)), H);
        ASSERT_EQ(f.mode(), 14);
        f.editor->undo(); // the axis is gone
        ASSERT_TRUE(f.axes->h_axis_vec.empty());
        // At 400 ms both events are past the delay, so they really finish the move instead of
        // being ignored as too early.
        const Answer answer = f.player.play(secondClick ? press(400, 5, 3) : release(400, 5, 3));
        EXPECT_EQ(answer, H);
        EXPECT_EQ(f.step(), 0);
        EXPECT_TRUE(f.editor->getOperationGUIPositions().empty());
        EXPECT_TRUE(f.axes->h_axis_vec.empty());
        EXPECT_TRUE(f.editor->canRedo()) << "no record was pushed over the undone step";
        // The size still counts the undone step. Pushing a record for the empty move would have
        // dropped that step from the redo side.
        EXPECT_EQ(f.editor->getUndoStack().getStack().size(), 1u);
    }
}

// A press in idle mode starts the move tool and acts in it at once: on a node it picks and drags,
// on empty ground it opens a rubber band.
TEST(LinesInputTest, IdlePressesAndTheMoveTool)
{
    // In the first case the two undo steps are the pick and the move. The quick click shows the
    // same split: released at 100 ms it moves nothing, and the one step it leaves is the pick.
    // With everything selected beforehand the press has nothing new to pick and adds no step.
    const std::vector<ToolCase> cases = {
        {"a press on a node enters the move tool and picks it as if no modifier were held; the drag "
         "moves it",
         Editor::OperationIdle,
         {{press(0, 1, 1, Ctrl), H}, {move(100, 1, 2, Ctrl), H}, {release(300, 1, 2, Ctrl), H}},
         {1, 0, 4, 4, 2, 0, 0},
         [](Fixture& f)
         {
             EXPECT_EQ(f.started, (std::vector<int>{1}));
             EXPECT_EQ(nodesOf(f)[2], (P{1, 2}));
         },
         [] { return squares(1); }},
        {"a press on nothing enters the move tool with a rubber band",
         Editor::OperationIdle,
         {{press(0, 5, 5), H}, {move(100, -1, -1), H}},
         {1, 1, 4, 4, 0, 8, 0},
         nullptr,
         [] { return squares(1); }},
        {"a drag of one node with two lines measures both",
         Editor::OperationMoveNodes,
         {{press(0, 0, 0), H}, {move(100, 0, -3), H}},
         {2, 1, 4, 4, 1, 4, 2},
         [](Fixture& f)
         {
             // The node is dragged to (0, -3). Its distance to (1, 0) is the root of 1 + 9, about
             // 3.16, and to (0, 1) it is 4. The preview holds those two lines, 4 points.
             EXPECT_EQ(f.labelTexts(), (std::vector<std::wstring>{L"3.16 mm", L"4.00 mm"}))
                 << "to (1, 0) along the line leaving the node, to (0, 1) along the one arriving";
         },
         [] { return squares(1); }},
        {"a drag of five or more segments is not measured",
         Editor::OperationMoveNodes,
         {{press(0, 0, 0), H}, {move(100, 0, -3), H}},
         {2, 1, 8, 8, 0, 16, 0},
         nullptr,
         [] { return squares(2); },
         [](Fixture& f) { f.editor->selectAll(); }},
        {"a quick click moves nothing and leaves no lengths behind",
         Editor::OperationMoveNodes,
         {{press(0, 0, 0), H}, {move(50, 0, -3), H}, {release(100, 0, -3), H}},
         {1, 0, 4, 4, 1, 0, 0},
         [](Fixture& f) {
             EXPECT_EQ(nodesOf(f)[0], (P{0, 0}));
         },
         [] { return squares(1); }},
        {"in the drag itself, a press is not handled",
         Editor::OperationMoveNodes,
         {{press(0, 0, 0), H}, {press(10, 0, 0), I}},
         {2, 1, 4, 4, 1, 0, 0},
         nullptr,
         [] { return squares(1); }},
    };
    for (const ToolCase& c : cases)
        run(c);

    // Without the idle-move flag an idle press off the axes is not the editor's.
    Fixture f(squares(1), false);
    // The press is right on a node, so it is the missing flag that leaves it unhandled and not an
    // empty spot.
    EXPECT_EQ(f.player.play(press(0, 1, 1)), I);
    EXPECT_EQ(f.mode(), 0);
    EXPECT_FALSE(static_cast<bool>(f.editor->getLastPressTime())) << "an unhandled press is not a press";
    EXPECT_TRUE(f.started.empty());
}

// Runs through the mode numbers 0 to 14 on one fixture, with the press on a node of the square
// where the left button would have something to act on. The mode must be unchanged and no undo
// step made in the whole run.
TEST(LinesInputTest, TheRightPressIsNeverHandled)
{
    Fixture f(squares(1));
    for (int mode = 0; mode <= 14; ++mode)
    {
        f.editor->startOperation(static_cast<Mode>(mode));
        EXPECT_EQ(f.player.play(rightPress(0, 0, 0)), I) << "mode " << mode;
        EXPECT_EQ(f.mode(), mode);
    }
    EXPECT_EQ(f.undoSteps(), 0u);
}

// The texts the canvas shows while the pointer moves.
TEST(LinesInputTest, StatusTextsAndLabelsWhileDrawing)
{
    {
        SCOPED_TRACE("line");
        Fixture f;
        f.editor->startOperation(Editor::OperationLine);
        f.player.play(press(0, 0, 0));
        EXPECT_EQ(f.player.play(move(50, 3, 4)), H);
        // The sides 3 and 4 give a length of 5, and the label sits at the middle of the segment,
        // (1.5, 2). These coordinates have exact binary values, so they can be compared without a
        // tolerance.
        EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"l: 5.00 mm");
        ASSERT_EQ(f.editor->getOperationGUILabels().size(), 1u);
        EXPECT_EQ(f.editor->getOperationGUILabels()[0], Label(Vec3(1.5, 2, 0), L"5.00 mm"));
        EXPECT_EQ(f.editor->getOperationGUIPositions(), (std::vector<Vec>{Vec(0, 0), Vec(3, 4)}));
    }
    {
        SCOPED_TRACE("strip: the last segment");
        Fixture f;
        f.editor->startOperation(Editor::OperationLineStrip);
        f.player.play(press(0, 0, 0));
        f.player.play(press(300, 2, 0));
        EXPECT_EQ(f.player.play(move(400, 2, 1.5)), H);
        EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"l: 1.50 mm");
        // Just the segment being drawn is measured, from (2, 0) to (2, 1.5). The finished one
        // before it has no label.
        EXPECT_EQ(f.editor->getOperationGUILabels(),
                  (std::vector<Label>{Label(Vec3(2, 0.75, 0), L"1.50 mm")}));
    }
    {
        SCOPED_TRACE("rectangle: width x height, labels on the first, third, second and fourth side");
        Fixture f;
        f.editor->startOperation(Editor::OperationRectangle);
        f.player.play(press(0, 0, 0));
        EXPECT_EQ(f.player.play(move(50, 3, 2)), H);
        EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"3.00 mm x 2.00 mm");
        EXPECT_EQ(f.editor->getOperationGUILabels(),
                  (std::vector<Label>{Label(Vec3(1.5, 0, 0), L"3.00 mm"), Label(Vec3(1.5, 2, 0), L"3.00 mm"),
                                      Label(Vec3(3, 1, 0), L"2.00 mm"), Label(Vec3(0, 1, 0), L"2.00 mm")}));
        // The outline is four separate segments, so each corner appears twice, as the end of one
        // side and the start of the next.
        EXPECT_EQ(f.editor->getOperationGUIPositions(),
                  (std::vector<Vec>{Vec(0, 0), Vec(3, 0), Vec(3, 0), Vec(3, 2), Vec(3, 2), Vec(0, 2),
                                    Vec(0, 2), Vec(0, 0)}));
    }
    {
        SCOPED_TRACE("arc: the radius, prefixed, in the status and on the first segment");
        Fixture f;
        f.editor->startOperation(Editor::OperationArches);
        f.player.play(press(0, 0, 0, Ctrl));
        f.player.play(press(300, 2, 0));
        // The pointer at (0, 5) gives the direction of the arc's end. The radius stays 2 from the
        // second click, so the preview ends at (0, 2).
        EXPECT_EQ(f.player.play(move(400, 0, 5)), H);
        EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"r: 2.00 mm");
        const auto& preview = f.editor->getOperationGUIPositions();
        ASSERT_EQ(preview.size(), 60u) << "a quarter turn in 30 segments";
        EXPECT_EQ(preview.front(), Vec(2, 0));
        // Both end coordinates get a tolerance of 1e-6, wider than the 1e-9 used for finished
        // nodes in the arc cases.
        EXPECT_NEAR(preview.back().x, 0, 1e-6);
        EXPECT_NEAR(preview.back().y, 2, 1e-6);
        ASSERT_EQ(f.editor->getOperationGUILabels().size(), 1u);
        const Label& label = f.editor->getOperationGUILabels()[0];
        EXPECT_EQ(label.second, L"r: 2.00 mm");
        EXPECT_NEAR(label.first.x, (preview[0].x + preview[1].x) / 2, 1e-12);
        EXPECT_NEAR(label.first.y, (preview[0].y + preview[1].y) / 2, 1e-12);
    }
    {
        SCOPED_TRACE("circle: the polygon the circle will be, then the radius segment");
        Fixture f;
        f.editor->startOperation(Editor::OperationArches);
        f.player.play(press(0, 1, 1));
        EXPECT_EQ(f.player.play(move(50, 1, 2, Ctrl)), H);
        const auto& preview = f.editor->getOperationGUIPositions();
        // Each of the 120 segments adds two points, and the segment from the centre to the pointer
        // adds the last two. Segment n therefore ends at index 2n - 1: the quarter turn at 59 and
        // the full turn at 239. The radius segment takes 240 and 241.
        ASSERT_EQ(preview.size(), 2u * 120u + 2u);
        EXPECT_EQ(preview[0], Vec(2, 1));
        EXPECT_NEAR(preview[2 * 30 - 1].x, 1, 1e-6) << "a quarter turn after 30 segments";
        EXPECT_NEAR(preview[2 * 30 - 1].y, 2, 1e-6);
        EXPECT_NEAR(preview[2 * 120 - 1].x, 1 + std::cos(kTwoPiF), 1e-12);
        EXPECT_EQ(preview[2 * 120], Vec(1, 1));
        EXPECT_EQ(preview[2 * 120 + 1], Vec(1, 2));
        EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"l: 1.00 mm");
        EXPECT_EQ(f.editor->getOperationGUILabels(),
                  (std::vector<Label>{Label(Vec3(1, 1.5, 0), L"1.00 mm")}));
        // Without Ctrl only the radius segment.
        EXPECT_EQ(f.player.play(move(60, 1, 2)), H);
        EXPECT_EQ(f.editor->getOperationGUIPositions(), (std::vector<Vec>{Vec(1, 1), Vec(1, 2)}));
    }
    {
        SCOPED_TRACE("a motion with no tool running shows nothing");
        Fixture f;
        EXPECT_EQ(f.player.play(move(0, 1, 1)), I);
        EXPECT_TRUE(f.editor->getOperationGUIStatusText().empty());
        EXPECT_TRUE(f.editor->getOperationGUILabels().empty());
        // The pointer position is recorded even though the motion itself was ignored.
        EXPECT_EQ(f.editor->getLastPointerPosition(), Vec(1, 1));
    }
}

TEST(LinesInputTest, ShiftHeldDrawsAlongTheDominantAxisWhenTheCanvasSnaps)
{
    Fixture f;
    // A second player drives the same editor and clock with snapping switched on; the fixture's
    // own player is not used in this test.
    ScriptPlayer snapping(*f.editor, f.clock, t, 0.01, SnapSwitches{true, true, true, false});
    f.editor->startOperation(Editor::OperationLine);
    EXPECT_EQ(snapping.play(press(0, 0, 0)), H);
    EXPECT_EQ(snapping.play(move(100, 3, 0.4, Shift)), H);
    // The pointer is at (3, 0.4), so without the axis lock the text would read 3.03. As x is the
    // larger part, y is held at 0 and the length is 3.00.
    EXPECT_EQ(f.editor->getOperationGUIStatusText(), L"l: 3.00 mm");
    EXPECT_EQ(snapping.play(release(300, 3, 0.4, Shift)), H);
    EXPECT_EQ(nodesOf(f), (std::vector<P>{{0, 0}, {3, 0}}));
    // The next line starts on the end of the first: snapped to its node.
    EXPECT_EQ(snapping.play(press(600, 3.04, 0.03)), H);
    // The press was 0.05 away from the node. The stored start is exactly the node's position and
    // not the place pressed, so the next line would begin right on the first one's end.
    EXPECT_EQ(f.editor->getOperationPositions(), (std::vector<Vec>{Vec(3, 0)}));
}

// A step is one pixel in world units, here 0.25, the last argument given to the player. That value
// is exact in binary, so the moved positions are compared without a tolerance.
TEST(LinesInputTest, ArrowKeysMoveTheSelectionByOnePixel)
{
    struct KeyCase
    {
        Input key;
        Vec shift;
    };
    const std::vector<KeyCase> cases = {{Input::LeftKey, Vec(-0.25, 0)},
                                        {Input::RightKey, Vec(0.25, 0)},
                                        {Input::UpKey, Vec(0, 0.25)},
                                        {Input::DownKey, Vec(0, -0.25)}};
    for (const KeyCase& c : cases)
    {
        Fixture f(squares(2));
        ScriptPlayer keys(*f.editor, f.clock, t, 0.25);
        EXPECT_EQ(keys.play(key(0, c.key)), I) << "nothing selected";
        EXPECT_EQ(f.undoSteps(), 0u);

        f.editor->selectByPositions({Vec(0, 0), Vec(1, 1)}, t);
        // Taken after selecting, so a step the selection itself may record is not counted as part
        // of the key's move.
        const std::size_t before = f.undoSteps();
        EXPECT_EQ(keys.play(key(10, c.key)), H);
        EXPECT_EQ(f.undoSteps(), before + 1) << "one step";
        EXPECT_EQ(f.graph->getNodes()[0]->position, Vec(0, 0) + c.shift);
        EXPECT_EQ(f.graph->getNodes()[2]->position, Vec(1, 1) + c.shift);
        EXPECT_EQ(f.graph->getNodes()[1]->position, Vec(1, 0)) << "not selected";
        f.editor->undo();
        EXPECT_EQ(f.graph->getNodes()[0]->position, Vec(0, 0));
    }
}

TEST(LinesInputTest, EscapeLeavesTheCurrentGroupAsOneStep)
{
    Fixture f(squares(2));
    const auto& groups = f.graph->getGroupsManager();
    int id = -1;
    // Groups the second square, nodes 4 to 7, and receives the group's id. The rest of the test
    // depends on that id, hence ASSERT.
    ASSERT_TRUE(groups->group({4, 5, 6, 7}, Vec(2, 0), Vec(3, 1), id));
    const auto root = groups->getCurrentGroup();

    EXPECT_EQ(f.player.play(key(0, Input::Escape)), I) << "at the root";
    EXPECT_EQ(f.undoSteps(), 0u);

    groups->makeGroupCurrent(id);
    f.editor->selectByPositions({Vec(2, 0), Vec(3, 0)}, t);
    // Clears what came before, so the count of one after Escape belongs to leaving the group.
    f.editor->clearUndoStack();
    f.editor->startOperation(Editor::OperationLine);
    EXPECT_EQ(f.player.play(key(10, Input::Escape)), I) << "only in idle mode";
    EXPECT_EQ(groups->getCurrentGroup()->getID(), id);

    f.editor->stopOperations();
    EXPECT_EQ(f.player.play(key(20, Input::Escape)), H);
    EXPECT_EQ(groups->getCurrentGroup(), root);
    EXPECT_TRUE(selectedIDs(*f.editor).empty());
    EXPECT_EQ(f.undoSteps(), 1u);

    f.editor->undo();
    EXPECT_EQ(groups->getCurrentGroup()->getID(), id);
    // Leaving the group dropped the selection as well. The one undo has to restore both the
    // current group and the two nodes that were selected in it.
    EXPECT_EQ(selectedIDs(*f.editor), (std::vector<int>{4, 5}));
    f.editor->redo();
    EXPECT_EQ(groups->getCurrentGroup()->getID(), root->getID());

    f.editor->beginBatchUndo();
    groups->makeGroupCurrent(id);
    EXPECT_EQ(f.player.play(key(30, Input::Escape)), H);
    // The group is left just the same, but no record is made. The step from before the batch is
    // not in this stack either, so it reads as empty until the batch is closed.
    EXPECT_TRUE(f.editor->getUndoStack().getStack().empty()) << "inside a batch nothing is pushed";
    f.editor->endBatchUndo();
}

// Delete works with the move tool active and not just in idle mode. It follows the same rule as
// the erasing tool: the mode changes to idle, and is reported, when the last line goes.
TEST(LinesInputTest, DeleteErasesTheSelection)
{
    Fixture f(squares(2));
    f.editor->startOperation(Editor::OperationMoveNodes);
    EXPECT_EQ(f.player.play(key(0, Input::Delete)), I) << "nothing selected";
    EXPECT_EQ(f.undoSteps(), 0u);

    f.editor->selectByPositions({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, t);
    EXPECT_EQ(f.player.play(key(10, Input::Delete)), H);
    EXPECT_EQ(f.graph->getNodes().size(), 4u);
    EXPECT_EQ(f.graph->getArches().size(), 4u);
    EXPECT_EQ(f.mode(), 1) << "lines are left: the tool stays";
    EXPECT_TRUE(f.started.empty());

    f.editor->selectAll();
    EXPECT_EQ(f.player.play(key(20, Input::Delete)), H);
    EXPECT_TRUE(f.graph->getNodes().empty());
    EXPECT_EQ(f.mode(), 0);
    EXPECT_EQ(f.started, (std::vector<int>{0}));

    f.editor->undo();
    // Two undos bring back both squares, one for each deletion. This holds because selectAll,
    // called between the deletions, recorded no step of its own.
    f.editor->undo();
    EXPECT_EQ(f.graph->getNodes().size(), 8u);
    EXPECT_EQ(graphProblems(*f.graph), "");
}

// One of each item, an offset, a cut, a node move and an axis move, all by
// input; then everything undone gives back the empty drawing, and everything
// redone the drawing as it was.
TEST(LinesInputTest, AWholeSessionUndoneAndRedone)
{
    Fixture f;
    const auto tool = [&f](Mode mode) { f.editor->startOperation(mode); };
    // Ignored answers are accepted here, since releases after strip and mesh presses are expected
    // to do nothing. A refusal fails, because the item it stands for would be missing from the
    // drawing. The times keep rising from one tool to the next on the shared clock.
    const auto expectAll = [&f](const std::vector<Event>& events)
    {
        for (const Event& event : events)
        {
            const Answer answer = f.player.play(event);
            EXPECT_NE(answer.kind, Answer::Refused) << "at " << event.ms << " ms";
        }
    };

    tool(Editor::OperationLine);
    expectAll({press(0, 0, 0), release(300, 4, 0)});
    tool(Editor::OperationLineStrip);
    expectAll({press(1000, 0, 2), press(1300, 2, 3), press(1600, 4, 2), doubleClick(1700, 4, 2)});
    tool(Editor::OperationRectangle);
    expectAll({press(2000, 6, 0), release(2300, 8, 1)});
    tool(Editor::OperationArches);
    expectAll({press(3000, 10, 0), press(3300, 12, 0), press(3600, 11, 1), release(3650, 11, 1)});
    expectAll({press(4000, 10, 5), press(4300, 11, 5, Ctrl), release(4350, 11, 5, Ctrl)});
    // No tool is started by hand here: handing over the mesh begins the placing, and offsetLines
    // below begins the offset in the same way.
    f.editor->addMesh({Vec(0, 0), Vec(0, 1)}, {0, 1});
    expectAll({press(5000, 15, 0), press(5300, 16, 0)});
    {
        // Offset the copy just placed (it is the selection).
        std::vector<Vec> points;
        std::vector<int> indices;
        f.editor->getSelectedMesh(points, indices, true);
        // Answering true keeps the original, so this offset adds a line next to it. In the offset
        // cases above, where no callback is set, the new line replaces the old one.
        f.editor->setKeepOriginalGeometryCallback([] { return true; });
        f.editor->offsetLines(points, indices);
        // The copy stands upright at x = 16, so the second press sets a distance of 0.5 to the
        // right and the new line lies at x = 16.5.
        expectAll({press(6000, 16, 0), press(6300, 16.5, 0.5)});
    }
    tool(Editor::OperationCutLine);
    expectAll({press(7000, 2, 0)});
    tool(Editor::OperationMoveNodes);
    expectAll({press(8000, 4, 0), move(8100, 4, -1), release(8300, 4, -1)});
    tool(Editor::OperationNewHorizontalAxis);
    expectAll({press(9000, 0, 7)});
    tool(Editor::OperationNewVerticalAxis);
    expectAll({press(9100, 20, 0)});
    tool(Editor::OperationIdle);
    // The press is 0.02 from the axis at y = 7 and far from the lines, so idle mode enters the
    // axis tool and the release moves the axis to 8.
    expectAll({press(10000, 30, 7.02), release(10300, 30, 8)});

    // Drawing and axes are copied before the undo loop, which empties the originals. The copies
    // are what the redone state is measured against.
    const Drawing drawn(*f.graph);
    const std::vector<double> hAxes = f.axes->h_axis_vec;
    const std::vector<double> vAxes = f.axes->v_axis_vec;
    ASSERT_EQ(hAxes, (std::vector<double>{8}));
    ASSERT_EQ(vAxes, (std::vector<double>{20}));
    EXPECT_EQ(drawn.arches.size(), 1u + 2u + 4u + 30u + 120u + 2u + 1u + 1u) << "the cut added one";
    // Line, strip, rectangle, arc and circle make 5 steps, the two mesh copies 7, the offset 8 and
    // the cut 9. Moving the node takes two, the pick and the move, giving 11. The two new axes and
    // the axis move bring it to 14.
    EXPECT_EQ(f.undoSteps(), 14u);

    // Runs until the editor has nothing left to undo rather than 14 times, so the emptiness
    // checked below does not depend on the count above.
    while (f.editor->canUndo())
        f.editor->undo();
    EXPECT_TRUE(f.graph->getNodes().empty());
    EXPECT_TRUE(f.graph->getArches().empty());
    EXPECT_TRUE(f.axes->h_axis_vec.empty());
    EXPECT_TRUE(f.axes->v_axis_vec.empty());

    while (f.editor->canRedo())
        f.editor->redo();
    // Compares the complete snapshot, so a redo that restored the right number of items in other
    // places would still fail.
    EXPECT_TRUE(Drawing(*f.graph) == drawn);
    EXPECT_EQ(f.axes->h_axis_vec, hAxes);
    EXPECT_EQ(f.axes->v_axis_vec, vAxes);
    EXPECT_EQ(graphProblems(*f.graph), "");
}

} // namespace lines_input_test
