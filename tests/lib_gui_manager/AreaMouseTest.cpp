// The area editor's mouse handling played as event scripts: group handles,
// erasing, modify and eyedropper picks, the idle press, dragging, closed
// paths, erasing along an edge and the shape check after a node move.

#include "AreaFillSection.h"
#include "EditorInputScript.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace area_fill_test
{

using namespace editor_input_test;
using Mode = AreasGUIManager::OperationMode;

namespace
{

// Plays timed presses, moves and releases into an area editor and checks each answer together with
// what the events left behind: area names, edge materials, undo records, mode and group
// visibility. Most tests start from a fixture of two filled squares that is itself built through
// the editor, so the undo stack is not empty when a test begins and counts are compared with a
// value taken first. The closed path and edge erasing tests draw their own sections.
constexpr double kMouseTol = 0.05;

// Two squares side by side sharing the edge x = 10; the left one carries a
// layer on its bottom edge and on the shared edge.
struct MouseSection
{
    // Members are built in declaration order, and the player's initialiser reads s.editor and the
    // clock, so both have to stay above the player.
    FillSection s;
    boost::shared_ptr<ci::geometry::ManualEditorClock> clock = boost::make_shared<ci::geometry::ManualEditorClock>();
    ScriptPlayer player{*s.editor, clock, kMouseTol};
    int modifyCalls = 0;
    std::vector<std::wstring> picked;

    MouseSection()
    {
        s.editor->setClock(clock);
        s.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
        s.polygon({Vec(10, 0), Vec(20, 0), Vec(20, 10), Vec(10, 10)});
        EXPECT_TRUE(s.press(Vec(5, 5), named(L"Brick")));
        EXPECT_TRUE(s.press(Vec(15, 5), named(L"Wood")));
        s.editor->setArchesProperties({own(Vec(5, 0))}, segment(L"Layer"));
        // Each area has its own arch along the shared edge, so the name decides which side is
        // sealed: here Brick's.
        s.editor->setArchesProperties({own(Vec(10, 5), L"Brick")}, segment(L"Seal"));
        // Both callbacks capture this, so a copied fixture would go on reporting into the object
        // it was copied from.
        s.editor->setStartModifyingCycleNotifier([this] { ++modifyCalls; });
        s.editor->setEyedropperNotifier([this](const Material& m) { picked.push_back(m.m_strName); });
    }
    // The arch through p of the area named `name` (any area when empty).
    Arch* own(const Vec& p, const std::wstring& name = L"") const
    {
        for (Cycle* c : s.areas->getCycles())
        {
            if (c == nullptr || (!name.empty() && c->m_strName != name))
                continue;
            for (Arch* a : c->getArches())
            {
                const Vec d1 = a->getNode1()->position - p;
                const Vec d2 = a->getNode2()->position - p;
                // Accepts p strictly between the two ends: the cross product is near zero when the
                // three points are in line, and the dot product is negative when the ends lie on
                // opposite sides. For p (5, 0) on the edge (0, 0)-(10, 0) the vectors are (-5, 0)
                // and (5, 0), giving 0 and -25. At a corner the dot product is 0, so no edge
                // ending there matches.
                if (std::abs(d1.cross(d2)) < 1e-9 && d1.dot(d2) < 0)
                    return a;
            }
        }
        return nullptr;
    }
    std::wstring edgeOf(const Vec& p) const
    {
        // Goes on to the next area when an arch is bare, so one side of a shared edge does not
        // hide a material on the other. The arch is looked up by name, which needs areas with
        // different names.
        for (Cycle* c : s.areas->getCycles())
            if (c != nullptr)
                if (const Arch* a = own(p, c->m_strName); a != nullptr && a->material)
                    return a->material->m_strName;
        // Empty stands both for an edge without a material and for a point on no edge.
        return L"";
    }
    void start(Mode mode) { s.editor->startOperation(mode); }
};

} // namespace

TEST(AreaMouseTest, EraseToolsClearEdgesFirstThenTheArea)
{
    MouseSection m;
    FillSection& s = m.s;
    // Mode 3 away from edge materials does nothing.
    m.start(AreasGUIManager::OperationEraseArchData);
    std::size_t before = s.records();
    EXPECT_EQ(m.player.play(press(0, 5, 5)), Answer::ignored());
    EXPECT_EQ(s.records(), before);

    // Mode 2 on the layer: the edge is cleared, the area stays; one step.
    m.start(AreasGUIManager::OperationErase);
    EXPECT_EQ(m.player.play(press(100, 5, 0)), Answer::handled());
    EXPECT_EQ(m.edgeOf(Vec(5, 0)), L"");
    EXPECT_EQ(s.names().size(), 2u);
    EXPECT_EQ(s.records(), before + 1);
    EXPECT_EQ(s.lastRecord()->getOperationType(), Kind::OperationUpdateForward);
    // Second press: the area goes; the seal is handed over to the neighbour.
    EXPECT_EQ(m.player.play(press(200, 5, 0.01)), Answer::handled());
    // The press at (5, 0.01) is still within 0.05 of the bottom edge, but that edge has no
    // material left, so the press falls through to the area.
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Wood"}));
    // Wood is the only area left, so finding the seal here means that it moved to the arch on the
    // other side.
    EXPECT_EQ(m.edgeOf(Vec(10, 5)), L"Seal");
    EXPECT_EQ(s.records(), before + 2);

    s.editor->undo();
    EXPECT_EQ(s.names().size(), 2u);
    s.editor->undo();
    EXPECT_EQ(m.edgeOf(Vec(5, 0)), L"Layer");

    // Dragging repeats the press: the stroke clears the layer under it.
    m.start(AreasGUIManager::OperationEraseArchData);
    // The two undos leave the position short of the end of the stack, so the position is compared
    // here and not the count of records.
    const std::size_t position = s.editor->getUndoStack().getPosition();
    // The first two points lie 2 and 3 away from the nearest edge and are ignored; (5, 0) is on
    // the layer. No release ends the script, so the button still counts as down for the single
    // move at 330 below.
    const std::vector<Answer> stroke = m.player.play({press(300, 2, 5), move(310, 4, 3), move(320, 5, 0)});
    EXPECT_EQ(stroke, (std::vector<Answer>{Answer::ignored(), Answer::ignored(), Answer::handled()}));
    EXPECT_EQ(m.edgeOf(Vec(5, 0)), L"");
    EXPECT_EQ(s.editor->getUndoStack().getPosition(), position + 1);
    EXPECT_EQ(m.player.play(move(330, 5, 0)), Answer::ignored()) << "nothing left to clear";
}

// A drag repeats the press while the left button is held, and only then.
TEST(AreaMouseTest, DraggingRepeatsThePressWhileTheButtonIsHeld)
{
    struct Case
    {
        const char* name;
        Mode mode;
        std::vector<Answer> answers;
        std::wstring bottomEdge; // the layer's edge afterwards
        std::vector<std::wstring> picked;
        std::size_t areas;
    };
    const Answer H = Answer::handled();
    const Answer I = Answer::ignored();
    const std::vector<Case> cases = {
        {"erase: the layer under the drag is cleared, nothing after the release",
         AreasGUIManager::OperationErase,
         {I, H, I, I},
         L"",
         {},
         2},
        {"eyedropper: the area under the drag is picked, nothing after the release",
         AreasGUIManager::OperationEyedropper,
         {I, H, I, I},
         L"Layer",
         {L"Wood"},
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseSection m;
        m.start(c.mode);
        const std::size_t before = m.s.records();
        // Pressed outside the section, dragged onto it, released, moved on.
        const Vec target = c.mode == AreasGUIManager::OperationErase ? Vec(5, 0) : Vec(15, 5);
        // The press at (30, 30) hits nothing and is ignored, yet the button counts as held, so the
        // move onto the target acts like a press there. The last move crosses the sealed edge at
        // (10, 5): were the button still taken as down, the eraser would clear the seal and the
        // eyedropper would pick it.
        EXPECT_EQ(m.player.play({press(0, 30, 30), move(10, target.x, target.y),
                                 release(20, target.x, target.y), move(30, 10, 5)}),
                  c.answers);
        EXPECT_EQ(m.edgeOf(Vec(5, 0)), c.bottomEdge);
        EXPECT_EQ(m.edgeOf(Vec(10, 5)), L"Seal") << "passed over with the button up";
        EXPECT_EQ(m.picked, c.picked);
        EXPECT_EQ(m.s.names().size(), c.areas);
        // Only the eraser case leaves the bottom edge empty, so that field also tells whether a
        // record is due.
        EXPECT_EQ(m.s.records(), before + (c.bottomEdge.empty() ? 1u : 0u));
    }
}

TEST(AreaMouseTest, ModifyEyedropperAndIdlePicks)
{
    // One section serves all steps, so their order matters: a step marked "again" is ignored
    // because the step before it picked the same target.
    MouseSection m;
    FillSection& s = m.s;
    struct Step
    {
        const char* name;
        Mode mode; // started before the press unless -1
        Vec at;
        Answer answer;
        Mode after;
        // A running total, not the calls of this step: the eyedropper rows stay at 2 because their
        // picks do not call this notifier.
        int modifyCalls;
        std::vector<std::wstring> picked;
    };
    // An idle press on an area switches to modify and picks at once. Modify picks also reach the
    // eyedropper notifier, which is why Wood and Layer are in the list before the eyedropper is
    // started.
    const std::vector<Step> steps = {
        {"idle on empty space", AreasGUIManager::OperationIdle, Vec(30, 30), Answer::ignored(),
         AreasGUIManager::OperationIdle, 0, {}},
        {"idle on an area", AreasGUIManager::OperationIdle, Vec(15, 5), Answer::handled(),
         AreasGUIManager::OperationModify, 1, {L"Wood"}},
        {"the same area again", static_cast<Mode>(-1), Vec(15, 5), Answer::ignored(),
         AreasGUIManager::OperationModify, 1, {L"Wood"}},
        {"an edge", static_cast<Mode>(-1), Vec(5, 0), Answer::handled(), AreasGUIManager::OperationModify, 2,
         {L"Wood", L"Layer"}},
        {"the same edge again", static_cast<Mode>(-1), Vec(5, 0), Answer::ignored(),
         AreasGUIManager::OperationModify, 2, {L"Wood", L"Layer"}},
        {"eyedropper on an area", AreasGUIManager::OperationEyedropper, Vec(5, 5), Answer::handled(),
         AreasGUIManager::OperationEyedropper, 2, {L"Wood", L"Layer", L"Brick"}},
        {"eyedropper on an edge", static_cast<Mode>(-1), Vec(10, 5), Answer::handled(),
         AreasGUIManager::OperationEyedropper, 2, {L"Wood", L"Layer", L"Brick", L"Seal"}},
        {"eyedropper on nothing", static_cast<Mode>(-1), Vec(30, 30), Answer::ignored(),
         AreasGUIManager::OperationEyedropper, 2, {L"Wood", L"Layer", L"Brick", L"Seal"}},
    };
    int ms = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.mode != static_cast<Mode>(-1))
            m.start(step.mode);
        EXPECT_EQ(m.player.play(press(ms += 100, step.at.x, step.at.y)), step.answer);
        EXPECT_EQ(s.editor->getCurrentOperationMode(), step.after);
        EXPECT_EQ(m.modifyCalls, step.modifyCalls);
        EXPECT_EQ(m.picked, step.picked);
        if (!step.picked.empty())
        {
            EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, step.picked.back());
        }
    }

    // Without a start-modifying notifier the modify press picks nothing; an
    // empty eyedropper notifier is skipped.
    s.editor->setStartModifyingCycleNotifier({});
    // The last pick was Seal and this press lands on Brick, so a repeated target cannot be the
    // reason why it is ignored.
    m.start(AreasGUIManager::OperationModify);
    EXPECT_EQ(m.player.play(press(ms += 100, 5, 5)), Answer::ignored());
    s.editor->setEyedropperNotifier({});
    m.start(AreasGUIManager::OperationEyedropper);
    EXPECT_EQ(m.player.play(press(ms += 100, 15, 5)), Answer::handled());
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"Wood");
}

TEST(AreaMouseTest, GroupCornerTogglesInEveryModeAlsoForAFlatBox)
{
    MouseSection m;
    FillSection& s = m.s;
    auto& manager = *s.lines->getGroupsManager();
    int group = -1;
    ASSERT_TRUE(manager.group({s.lines->addNode(Vec(0, 0), true, 1e-9)->getID(),
                               s.lines->addNode(Vec(10, 10), true, 1e-9)->getID()},
                              Vec(0, 0), Vec(10, 10), group));
    // Bind the left square to the group, as the pipeline would.
    Cycle* brick = nullptr;
    for (Cycle* c : s.areas->getCycles())
        if (c->m_strName == L"Brick")
            brick = c;
    ASSERT_NE(brick, nullptr);
    s.sync->newCycle(brick->getID(), brick->getUniqueID(), group, false);
    ASSERT_TRUE(s.editor->isGroupVisible(group));

    // The box (0,0)-(10,10) grows by 0.5 on each side; 4t = 0.2.
    int ms = 0;
    const std::vector<Mode> modes = {AreasGUIManager::OperationIdle,       AreasGUIManager::OperationFill,
                                     AreasGUIManager::OperationErase,      AreasGUIManager::OperationEraseArchData,
                                     AreasGUIManager::OperationModify,     AreasGUIManager::OperationEyedropper,
                                     AreasGUIManager::OperationMoveNodes,  AreasGUIManager::OperationClosedPath,
                                     AreasGUIManager::OperationEraseByArch};
    // Flips with each of the nine presses, so it is false after the loop and the group has to be
    // shown again before the checks that follow.
    bool visible = true;
    for (const Mode mode : modes)
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m.start(mode);
        // The press at (10.35, -0.5) is 0.15 from the grown box's corner (10.5, -0.5), inside the
        // reach of 0.2.
        EXPECT_EQ(m.player.play(press(ms += 100, 10.5 - 0.15, -0.5)), Answer::handled());
        visible = !visible;
        EXPECT_EQ(s.editor->isGroupVisible(group), visible);
        EXPECT_EQ(s.editor->getCurrentOperationMode(), mode);
    }
    if (!visible)
        s.editor->unhideGroup(group);
    // Just outside the reach nothing toggles (idle press on empty space).
    m.start(AreasGUIManager::OperationIdle);
    EXPECT_EQ(m.player.play(press(ms += 100, 10.5 + 0.21, -0.5)), Answer::ignored());
    EXPECT_TRUE(s.editor->isGroupVisible(group));

    // A flat box: bind extents (0,20)-(10,20): margins 0.5 in x and 0.05 in y.
    ci::geometry::AreasGroupCycleBind bind;
    ASSERT_TRUE(s.sync->getBindByCycle(areaNamed(s, L"Brick")->getUniqueID(), bind));
    bind.min = Vec(0, 20);
    bind.max = Vec(10, 20);
    s.sync->addBind(bind);
    // With the margins added the top edge is at y = 20.05, and the press is 0.19 above its left
    // corner (-0.5, 20.05).
    EXPECT_EQ(m.player.play(press(ms += 100, -0.5, 20.05 + 0.19)), Answer::handled());
    EXPECT_FALSE(s.editor->isGroupVisible(group));
}

TEST(AreaMouseTest, ClosedPathScript)
{
    FillSection s;
    auto clock = boost::make_shared<ci::geometry::ManualEditorClock>();
    s.editor->setClock(clock);
    ScriptPlayer player(*s.editor, clock, kMouseTol);
    s.editor->startOperation(AreasGUIManager::OperationClosedPath);
    const std::vector<Answer> answers = player.play({
        press(0, 0, 0), move(10, 1, 0), press(20, 2, 0), press(30, 2.01, 0), // on the last point: code 1
        move(40, 2, 2), press(50, 2, 2), press(60, 0.01, 0.01),              // closes near the first point
    });
    // The press at (2.01, 0) is 0.01 from the last point, under the tolerance of 0.05, and is
    // refused without ending the path. The closing press is about 0.014 from the first point; it
    // closes the outline and adds no fourth point, which leaves three edges.
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::handled(), Answer::handled(), Answer::handled(),
                                            Answer::refused(1), Answer::handled(), Answer::handled(),
                                            Answer::handled()}));
    ASSERT_EQ(s.areas->getCycles().size(), 1u);
    EXPECT_EQ(s.areas->getCycles()[0]->getArches().size(), 3u);
    EXPECT_EQ(s.records(), 1u);
    // Back at step 0 with no points, the tool takes the next path without a new startOperation;
    // the second script relies on that.
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
    EXPECT_TRUE(s.editor->getOperationPositions().empty());

    // A path that retraces the triangle is refused with code 2 and kept.
    const std::vector<Answer> again =
        player.play({press(100, 0, 0), press(110, 2, 0), press(120, 2, 2), press(130, 0, 0.01)});
    EXPECT_EQ(again.back(), Answer::refused(2));
    // The refused closing press is not added: the three earlier points stay, and step 1 means that
    // the path is still under way.
    EXPECT_EQ(s.editor->getOperationPositions().size(), 3u);
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 1);
    EXPECT_EQ(s.records(), 1u);
}

TEST(AreaMouseTest, EraseByArchErasesTheAreaWithItsHolesAsOneStep)
{
    FillSection s;
    s.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
    s.polygon({Vec(3, 3), Vec(6, 3), Vec(6, 6), Vec(3, 6)});
    // (1, 1) lies between the two outlines, so the fill takes the ring and the inner square
    // becomes its subcycle.
    Cycle* outer = s.filled(Vec(1, 1), named(L"Brick"));
    ASSERT_NE(outer, nullptr);
    const Cycle* hole = outer->getSubcycles().front();
    s.editor->startOperation(AreasGUIManager::OperationEraseByArch);

    EXPECT_FALSE(s.editor->OnMouseLeftDown(Vec3(30, 30, 0), kMouseTol)) << "no edge";
    ASSERT_TRUE(s.editor->OnMouseLeftDown(Vec3(5, 0, 0), kMouseTol));
    EXPECT_TRUE(s.names().empty());
    ASSERT_EQ(s.lastRecord()->getOperationType(), Kind::OperationErase);
    EXPECT_EQ(s.lastRecord()->m_cycles, (std::vector<Cycle*>{outer, const_cast<Cycle*>(hole)}));
    // The edge now borders no area: nothing to erase, nothing recorded.
    const std::size_t records = s.records();
    EXPECT_FALSE(s.editor->OnMouseLeftDown(Vec3(5, 0, 0), kMouseTol));
    EXPECT_EQ(s.records(), records);
    s.editor->undo();
    EXPECT_EQ(s.names().size(), 2u);
    // outer is read again after the erase and the undo, so the undo has to bring back the same
    // object and not a copy.
    EXPECT_EQ(outer->getSubcycles().size(), 1u);
}

TEST(AreaMouseTest, ANodeMoveThatFoldsAnAreaIsTakenBackAndNothingElse)
{
    // Each script starts on a fresh section in the move tool with the grabbed
    // node selected; the fills and edge materials before it are the history a
    // check must not touch. Moving (0, 10) to (5, -5) folds the left square.
    struct Case
    {
        const char* name;
        bool bowTie; // an unrelated self-crossing area already in the graph
        Vec grabbed;
        std::vector<Event> script;
        std::vector<Answer> answers;
        Vec landed;        // where the grabbed node ends
        std::size_t added; // records the script leaves
    };
    // At (5, -5) the side to (10, 10) crosses the bottom edge near x = 6.67, so the outline folds,
    // while the moves to (-2, 12) and (22, -1) keep their squares simple. The refusal comes with
    // the release and not during the drag. The rubber band starts at (40, 40), away from the
    // nodes, so the selected node stays put.
    const std::vector<Case> cases = {
        {"a fold is taken back",
         false,
         Vec(0, 10),
         {press(0, 0, 10), move(100, 5, -5), release(400, 5, -5)},
         {Answer::handled(), Answer::handled(), Answer::refused(2)},
         Vec(0, 10),
         0},
        {"a sound move stays",
         false,
         Vec(0, 10),
         {press(0, 0, 10), move(100, -2, 12), release(400, -2, 12)},
         {Answer::handled(), Answer::handled(), Answer::handled()},
         Vec(-2, 12),
         1},
        {"a sound move stays beside an unsound area",
         true,
         Vec(20, 0),
         {press(0, 20, 0), move(100, 22, -1), release(400, 22, -1)},
         {Answer::handled(), Answer::handled(), Answer::handled()},
         Vec(22, -1),
         1},
        {"a fold beside an unsound area is taken back",
         true,
         Vec(0, 10),
         {press(0, 0, 10), move(100, 5, -5), release(400, 5, -5)},
         {Answer::handled(), Answer::handled(), Answer::refused(2)},
         Vec(0, 10),
         0},
        {"a click moves and checks nothing",
         true,
         Vec(0, 10),
         {press(0, 0, 10), release(100, 0, 10)},
         {Answer::handled(), Answer::handled()},
         Vec(0, 10),
         0},
        {"a rubber band moves and checks nothing",
         true,
         Vec(0, 10),
         {press(0, 40, 40), move(100, 45, 45), release(600, 45, 45)},
         {Answer::handled(), Answer::handled(), Answer::handled()},
         Vec(0, 10),
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseSection m;
        FillSection& s = m.s;
        if (c.bowTie)
        {
            // Its sides (30, 0)-(32, 2) and (32, 0)-(30, 2) cross at (31, 1), clear of the
            // squares, so a check that judged all areas would refuse the sound move too.
            ASSERT_NE(s.area({Vec(30, 0), Vec(32, 2), Vec(32, 0), Vec(30, 2)}, named(L"Bow tie")), nullptr);
        }
        const auto nodeAt = [&s](const Vec& p)
        {
            for (auto* node : s.areas->getNodes())
                if (node != nullptr && node->position == p)
                    return node;
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<Areas::node_t*>(nullptr);
        };
        auto* const grabbed = nodeAt(c.grabbed);
        ASSERT_NE(grabbed, nullptr);
        s.editor->addNodesToSelection({grabbed});
        m.start(AreasGUIManager::OperationMoveNodes);
        // Has to be a copy: a reference could follow the live stack and compare it with itself.
        const auto history = s.editor->getUndoStack().getStack();
        ASSERT_FALSE(history.empty());

        EXPECT_EQ(m.player.play(c.script), c.answers);
        EXPECT_EQ(grabbed->position, c.landed);
        const auto& now = s.editor->getUndoStack().getStack();
        EXPECT_EQ(now.size(), history.size() + c.added);
        // The size test comes first because std::equal reads as many entries from now as history
        // has, and would run past the end of a shorter stack.
        EXPECT_TRUE(now.size() >= history.size() && std::equal(history.begin(), history.end(), now.begin()))
            << "earlier records untouched";
        EXPECT_EQ(s.editor->getUndoStack().getPosition(), now.size()) << "nothing left to redo";
        EXPECT_EQ(s.names().size(), c.bowTie ? 3u : 2u);
        if (c.added != 0)
        {
            // One undo takes the node all the way back, so press, drag and release together make a
            // single step.
            s.editor->undo();
            EXPECT_EQ(grabbed->position, c.grabbed);
        }
    }
}

} // namespace area_fill_test
