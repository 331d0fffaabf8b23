// The label tool's mouse and keys on laid-out labels: clicks against drags by
// the editor's clock, selection modes, the rubber band, which point or handle
// a press takes, the drag outline and the arrow keys. Expected movements are
// the cursor's world movement (100 pixels to a unit) or one pixel's world
// length; boxes come from the labels' own layout.

#include "LabelEditorSupport.h"
#include "LabelKindsSupport.h"

#include "WorldLabelValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace
{

using namespace label_editor_test;

class LabelEditorInteractionTest : public ::testing::Test, public LabelEditorFixture
{
};

#define EXPECT_VEC3F_NEAR(actual, expected)                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_NEAR((actual).x, (expected).x, 1e-5);                                                         \
        EXPECT_NEAR((actual).y, (expected).y, 1e-5);                                                         \
        EXPECT_NEAR((actual).z, (expected).z, 1e-5);                                                         \
    } while (false)

TEST_F(LabelEditorInteractionTest, AReleaseWithinTheClickDelayMovesNothingALaterOneDragsTheFullMovement)
{
    struct Case
    {
        const char* what;
        bool timedPress; // false: the press time was never recorded
        int heldMs;
        bool moves;
    };
    const Case cases[] = {
        {"released after 150 ms: a click", true, 150, false},
        {"released after 199 ms: still a click", true, 199, false},
        {"released after 200 ms: a drag", true, 200, true},
        {"released after 250 ms: a drag", true, 250, true},
        {"the first release after construction, at once", false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LabelEditorFixture f;
        const LabelPtr label = f.makeLabel("__world__", Vec3f(0.5f, 0.5f, 0.0f));
        ASSERT_EQ(f.editor->getSelectedLabels(), Selection{label});
        const std::size_t before = f.snapshots();
        const Vec3d grab = f.world(f.boxOf(label).centre());
        const Vec3d drop = grab + Vec3d(0.75, -0.25, 0.0);
        if (c.timedPress)
            EXPECT_TRUE(f.press(grab));
        else
            EXPECT_TRUE(f.editor->mouseLeftDownFunc(grab, f.tolerance, false));
        EXPECT_TRUE(f.release(drop, c.heldMs));
        const Vec3f expected = c.moves ? Vec3f(1.25f, 0.25f, 0.0f) : Vec3f(0.5f, 0.5f, 0.0f);
        EXPECT_VEC3F_NEAR(f.positionOf(label), expected);
        EXPECT_EQ(f.snapshots(), before + (c.moves ? 1u : 0u));
        EXPECT_TRUE(f.editor->getOperationGUIPositions().empty());
        // The press on the selected label called nothing back; only the drag's end does.
        EXPECT_EQ(f.calls.size(), c.moves ? 1u : 0u);
    }
}

TEST_F(LabelEditorInteractionTest, TogglingModeRemovesThePressedLabelAndDragsTheRest)
{
    const LabelPtr a = makeLabel("__world__", Vec3f(-2.0f, 0.0f, 0.0f));
    const LabelPtr b = makeLabel("__world__", Vec3f(2.0f, 0.0f, 0.0f));
    editor->setSelectionSet({a, b}, false);
    editor->setSelectionMode(LabelGUIManager::SelectionAdd);
    const Vec3d grab = world(boxOf(a).centre());
    EXPECT_TRUE(press(grab));
    EXPECT_EQ(editor->getSelectedLabels(), Selection{b});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].selection, Selection{b});
    EXPECT_FALSE(calls[0].doubleClick);
    EXPECT_TRUE(release(grab + Vec3d(0.0, 1.0, 0.0), 300));
    EXPECT_VEC3F_NEAR(positionOf(a), Vec3f(-2.0f, 0.0f, 0.0f));
    EXPECT_VEC3F_NEAR(positionOf(b), Vec3f(2.0f, 1.0f, 0.0f));

    // Pressed again, it comes back into the selection.
    EXPECT_TRUE(press(world(boxOf(a).centre())));
    EXPECT_EQ(editor->getSelectedLabels(), (Selection{a, b}));
    EXPECT_TRUE(release(world(boxOf(a).centre()), 10));

    // A leader point takes its label alone, selected or not.
    const LabelPtr directed = makeDirected(Vec3f(0.0f, 2.0f, 0.0f), Vec3f(0.0f, -2.0f, 0.0f));
    editor->setSelectionSet({a, directed}, false);
    EXPECT_TRUE(press(Vec3d(0.0, -2.0, 0.0)));
    EXPECT_EQ(editor->subSelection(), 0);
    EXPECT_EQ(editor->getSelectedLabels(), Selection{directed});
}

TEST_F(LabelEditorInteractionTest, OtherModesReplaceTheSelectionOrKeepItForADragOfAll)
{
    const LabelPtr a = makeLabel("__world__", Vec3f(-2.0f, 0.0f, 0.0f));
    const LabelPtr b = makeLabel("__world__", Vec3f(2.0f, 0.0f, 0.0f));
    editor->setSelectionSet({a}, false);
    EXPECT_TRUE(press(world(boxOf(b).centre())));
    EXPECT_EQ(editor->getSelectedLabels(), Selection{b});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].selection, Selection{b});
    EXPECT_TRUE(release(world(boxOf(b).centre()), 50));

    editor->setSelectionSet({a, b}, false);
    calls.clear();
    const Vec3d grab = world(boxOf(a).centre());
    EXPECT_TRUE(press(grab));
    EXPECT_EQ(editor->getSelectedLabels(), (Selection{a, b})) << "the selected body keeps the selection";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(release(grab + Vec3d(-0.5, -0.5, 0.0), 400));
    EXPECT_VEC3F_NEAR(positionOf(a), Vec3f(-2.5f, -0.5f, 0.0f));
    EXPECT_VEC3F_NEAR(positionOf(b), Vec3f(1.5f, -0.5f, 0.0f));

    // A double click selects without arming a drag: a slow release then runs the rubber band
    // from the press point, which touches only the label under it.
    calls.clear();
    editor->setSelectionSet({}, false);
    EXPECT_TRUE(editor->OnMouseLeftDClick(world(boxOf(b).centre()), tolerance));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].doubleClick);
    EXPECT_FALSE(
        editor->OnMouseMotion(world(boxOf(b).centre()) + Vec3d(1.0, 0.0, 0.0), true, false, tolerance))
        << "no drag outline";
    EXPECT_TRUE(release(world(boxOf(b).centre()) + Vec3d(0.01, 0.0, 0.0), 300));
    EXPECT_VEC3F_NEAR(positionOf(b), Vec3f(1.5f, -0.5f, 0.0f));
    EXPECT_EQ(editor->getSelectedLabels(), Selection{b});
}

TEST_F(LabelEditorInteractionTest, ADimensionBodyArmsNoDragItsSlowReleaseRunsTheRubberBandFromThePress)
{
    const LabelPtr dimension = makeLabel("__world_dimension__", Vec3f(0.0f, 0.0f, 0.0f));
    dimension->setLabelParam("point_position_0", Vec3f(-3.0f, -2.0f, 0.0f));
    dimension->setLabelParam("point_position_1", Vec3f(3.0f, -2.0f, 0.0f));
    dimension->validate();
    const LabelPtr neighbour = makeLabel("__world__", Vec3f(0.0f, 0.0f, 0.0f));
    const Box body = boxOf(dimension);
    const Box other = boxOf(neighbour);
    ASSERT_GT(other.low.x, 0.0);
    // Press on the dimension's text, release on the neighbour's box, put beside it.
    neighbour->setWorldPosition(0, Vec3f(static_cast<float>(world(body.high).x) + 0.5f, 0.0f, 0.0f),
                                editor->getLabelScreenSettings());
    neighbour->validate();
    const Box moved = boxOf(neighbour);
    ASSERT_GT(moved.low.x, body.high.x);
    editor->setSelectionSet({neighbour}, false);

    const Vec3d grab = world(body.centre());
    EXPECT_TRUE(press(grab));
    EXPECT_EQ(editor->getSelectedLabels(), Selection{dimension});
    EXPECT_FALSE(editor->OnMouseMotion(world(moved.centre()), true, false, tolerance));
    EXPECT_TRUE(release(world(moved.centre()), 250));
    EXPECT_EQ(editor->getSelectedLabels(), (Selection{dimension, neighbour}));
    EXPECT_VEC3F_NEAR(positionOf(neighbour),
                      Vec3f(static_cast<float>(world(body.high).x) + 0.5f, 0.0f, 0.0f));
    EXPECT_VEC3F_NEAR(pointOf(dimension, 0), Vec3f(-3.0f, -2.0f, 0.0f));
}

TEST_F(LabelEditorInteractionTest, ARubberBandSelectsTheSameLabelsDraggedEitherWay)
{
    const LabelPtr a = makeLabel("__world__", Vec3f(-2.0f, 1.0f, 0.0f));
    const LabelPtr b = makeLabel("__world__", Vec3f(1.0f, -1.0f, 0.0f));
    const LabelPtr outside = makeLabel("__world__", Vec3f(0.0f, 2.6f, 0.0f));
    const LabelPtr hidden = makeLabel("__world__", Vec3f(0.0f, 0.0f, 0.0f));
    hidden->setLayer(1);
    const LabelPtr locked = makeLabel("__world__", Vec3f(-1.0f, 0.0f, 0.0f));
    locked->setLabelParam("locked", true);
    editor->setLayersVisibility({true, false});
    const Vec3d corners[2] = {Vec3d(-3.5, 2.0, 0.0), Vec3d(3.5, -2.0, 0.0)};
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "top-left to bottom-right" : "bottom-right to top-left");
        editor->setSelectionSet({}, false);
        calls.clear();
        const Vec3d from = corners[way];
        const Vec3d to = corners[1 - way];
        EXPECT_FALSE(press(from)) << "a press on empty space";
        EXPECT_EQ(editor->getOperationStep(), LabelGUIManager::OperationRectangle);
        EXPECT_FALSE(editor->OnMouseMotion(to, true, false, tolerance));
        const Vec2d s0 = pixel(from);
        const Vec2d s = pixel(to);
        const std::vector<Vec2d> outline = {{s0.x, s0.y}, {s.x, s0.y}, {s.x, s0.y}, {s.x, s.y},
                                            {s.x, s.y},   {s0.x, s.y}, {s0.x, s.y}, {s0.x, s0.y}};
        const auto& shown = editor->getOperationGUIPositions();
        ASSERT_EQ(shown.size(), outline.size());
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            EXPECT_NEAR(shown[i].x, outline[i].x, 1e-9) << i;
            EXPECT_NEAR(shown[i].y, outline[i].y, 1e-9) << i;
        }
        EXPECT_TRUE(release(to, 20)) << "a rubber band is never a click";
        EXPECT_EQ(editor->getSelectedLabels(), (Selection{a, b}));
        EXPECT_EQ(editor->getOperationStep(), LabelGUIManager::OperationIdle);
        EXPECT_TRUE(editor->getOperationGUIPositions().empty());
        ASSERT_EQ(calls.size(), 1u) << "nothing to clear at the press";
        EXPECT_EQ(calls[0].selection, (Selection{a, b}));
    }
}

TEST_F(LabelEditorInteractionTest, APressOnEmptySpaceClearsTheSelectionAndABandTouchingNothingReturnsFalse)
{
    const LabelPtr a = makeLabel("__world__", Vec3f(-2.0f, 1.0f, 0.0f));
    ASSERT_EQ(editor->getSelectedLabels(), Selection{a});
    const Vec3d empty(3.0, -2.5, 0.0);
    EXPECT_FALSE(press(empty));
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].selection.empty());
    EXPECT_FALSE(release(empty + Vec3d(0.2, 0.1, 0.0), 300));
    calls.clear();
    EXPECT_FALSE(press(empty));
    EXPECT_TRUE(calls.empty()) << "nothing was selected: no call back at the press";
    // A double click on empty space starts no rubber band.
    EXPECT_FALSE(release(empty, 300));
    EXPECT_FALSE(editor->OnMouseLeftDClick(empty, tolerance));
    EXPECT_EQ(editor->getOperationStep(), LabelGUIManager::OperationIdle);
    // Without a dictionary a press does nothing.
    const auto bare = boost::make_shared<Editor>(units);
    bare->setCamera(camera);
    EXPECT_FALSE(bare->OnMouseLeftDown(empty, tolerance));
    EXPECT_EQ(bare->getOperationStep(), LabelGUIManager::OperationIdle);
}

TEST_F(LabelEditorInteractionTest, ArrowKeysMoveTheSelectionOnePixelEachAsOneUndoStep)
{
    const LabelPtr label = makeLabel("__world__", Vec3f(0.5f, 0.5f, 0.0f));
    const std::size_t before = snapshots();
    struct Key
    {
        bool (LabelGUIManager::*press)();
        Vec3f position;
    };
    const float onePixel = static_cast<float>(1.0 / kScale);
    const Key keys[] = {
        {&LabelGUIManager::OnUpKey, Vec3f(0.5f, 0.5f + onePixel, 0.0f)},
        {&LabelGUIManager::OnRightKey, Vec3f(0.5f + onePixel, 0.5f + onePixel, 0.0f)},
        {&LabelGUIManager::OnDownKey, Vec3f(0.5f + onePixel, 0.5f, 0.0f)},
        {&LabelGUIManager::OnLeftKey, Vec3f(0.5f, 0.5f, 0.0f)},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i)
    {
        // The member taken first: GCC 12 instruments the index of a call
        // through keys[i].press with a temporary it never sets.
        const auto press = keys[i].press;
        EXPECT_TRUE(((*editor).*press)());
        EXPECT_VEC3F_NEAR(positionOf(label), keys[i].position);
        EXPECT_EQ(snapshots(), before + i + 1);
        EXPECT_EQ(calls.size(), i + 1);
    }
    editor->undo();
    const LabelPtr restored =
        boost::dynamic_pointer_cast<LabelValidator>(dictionary->getValidator("labels", "label 0").lock());
    ASSERT_TRUE(restored);
    EXPECT_VEC3F_NEAR(positionOf(restored), Vec3f(0.5f + onePixel, 0.5f, 0.0f));

    // A locked label on a hidden layer still moves with the keys.
    const LabelPtr& locked = restored;
    locked->setLabelParam("locked", true);
    editor->setLayersVisibility({false});
    editor->setSelectionSet({locked}, false);
    const Vec3f at = positionOf(locked);
    EXPECT_TRUE(editor->OnUpKey());
    EXPECT_VEC3F_NEAR(positionOf(locked), Vec3f(at.x, at.y + onePixel, 0.0f));

    editor->setSelectionSet({}, false);
    const std::size_t idle = snapshots();
    calls.clear();
    for (const Key& key : keys)
        EXPECT_FALSE(((*editor).*key.press)());
    EXPECT_EQ(snapshots(), idle);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LabelEditorInteractionTest, APendingParameterEditBecomesOneUndoStepAtTheNextPress)
{
    const LabelPtr label = makeLabel("__world__", Vec3f(0.5f, 0.5f, 0.0f));
    editor->pushUndo();
    ci::ParameterMap params = label->ParameterMapAlgorithmValidator::getParameterMap();
    (*ci::pparam("label", params))["text"] = std::wstring(L"BA");
    editor->setLabelParams(label, params, true);
    ASSERT_TRUE(editor->isModified());
    const std::size_t before = snapshots();
    EXPECT_TRUE(press(world(boxOf(label).centre())));
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(release(world(boxOf(label).centre()), 10));
    EXPECT_EQ(snapshots(), before + 1) << "a click adds nothing";
    editor->undo();
    const LabelPtr restored =
        boost::dynamic_pointer_cast<LabelValidator>(dictionary->getValidator("labels", "label 0").lock());
    ASSERT_TRUE(restored);
    std::wstring text;
    ASSERT_TRUE(ci::get_param("text", restored->getLabelParams(), text));
    EXPECT_EQ(text, L"AB") << "the edit is the undone step";
}

TEST_F(LabelEditorInteractionTest, APressKeepsTheSubSelectionOfTheLabelItTakes)
{
    // A has size handles; B, filed after it, overlaps A's box but not its width handle.
    const LabelPtr a = makeSizedLabel(Vec3f(-1.0f, 0.0f, 0.0f), Vec2f(100.0f, 40.0f));
    const Box boxA = boxOf(a);
    const LabelPtr b =
        makeLabel("__world__", Vec3f(static_cast<float>(world(boxA.low).x) + 0.2f, 0.0f, 0.0f));
    const Box boxB = boxOf(b);
    ASSERT_LT(boxB.low.x, boxA.high.x - 10.0);
    ASSERT_LT(boxB.high.x, boxA.high.x - 5.0) << "B must miss A's width handle";
    editor->setSelectionSet({}, false);
    // The width handle: the middle of the right edge.
    const Vec2d handle(boxA.high.x, (boxA.low.y + boxA.high.y) / 2.0);
    const Vec3d grab = world(handle);
    EXPECT_TRUE(press(grab));
    int which = -1;
    ASSERT_TRUE(LabelValidator::isSubSelectionSize(editor->subSelection(), &which));
    EXPECT_EQ(which, 0);
    const Vec3f anchor = positionOf(a);
    EXPECT_TRUE(release(grab + Vec3d(0.3, 0.0, 0.0), 300));
    Vec2f size;
    ASSERT_TRUE(ci::get_param("size", a->getLabelParams(), size));
    EXPECT_NEAR(size.x, 130.0f, 1e-3) << "30 pixels wider";
    EXPECT_NEAR(size.y, 40.0f, 1e-3);
    EXPECT_VEC3F_NEAR(positionOf(a), anchor);
}

TEST_F(LabelEditorInteractionTest, APressOnEmptySpaceLeavesTheKeysMovingWholeLabels)
{
    const LabelPtr directed = makeDirected(Vec3f(0.0f, 0.0f, 0.0f), Vec3f(-2.0f, -2.0f, 0.0f));
    EXPECT_FALSE(press(Vec3d(3.5, 2.5, 0.0)));
    EXPECT_FALSE(release(Vec3d(3.5, 2.5, 0.0), 300));
    EXPECT_EQ(editor->subSelection(), -1);
    // The label tool's list selects it again.
    editor->setSelectionSet({directed}, false);
    ASSERT_TRUE(editor->OnRightKey());
    const float onePixel = static_cast<float>(1.0 / kScale);
    EXPECT_VEC3F_NEAR(positionOf(directed), Vec3f(onePixel, 0.0f, 0.0f));
    EXPECT_VEC3F_NEAR(pointOf(directed), Vec3f(-2.0f, -2.0f, 0.0f));
}

TEST_F(LabelEditorInteractionTest, ALeaderPointIsDraggedAlone)
{
    const LabelPtr directed = makeDirected(Vec3f(0.0f, 0.0f, 0.0f), Vec3f(-2.0f, -2.0f, 0.0f));
    const Vec3d grab(-2.0, -2.0, 0.0);
    EXPECT_EQ(editor->getOperationStep(), 0);
    EXPECT_TRUE(press(grab + Vec3d(0.01, 0.0, 0.0)));
    EXPECT_EQ(editor->subSelection(), 0);
    EXPECT_EQ(editor->getOperationStep(), 1) << "the canvas snaps the cursor during the drag";
    // The point goes where the cursor is, not by the cursor's movement from the grab.
    EXPECT_TRUE(release(grab + Vec3d(0.51, 0.25, 0.0), 300));
    EXPECT_VEC3F_NEAR(pointOf(directed), Vec3f(-1.49f, -1.75f, 0.0f));
    EXPECT_VEC3F_NEAR(positionOf(directed), Vec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(editor->subSelection(), -1) << "reset at the drag's end";
    EXPECT_EQ(editor->getOperationStep(), 0);
    // The press's anchor stays the snapping reference after the release.
    ASSERT_EQ(editor->dragAnchor().size(), 1u);
    EXPECT_NEAR(editor->dragAnchor()[0].x, -2.0, 1e-6);
    EXPECT_NEAR(editor->dragAnchor()[0].y, -2.0, 1e-6);
}

// --- the outline shown while dragging ---

std::vector<Vec2d> outline(const Vec2d& low, const Vec2d& high, const Vec2d& d = Vec2d(0.0, 0.0))
{
    const std::vector<Vec2d> points = {{low.x, low.y},   {high.x, low.y}, {high.x, low.y}, {high.x, high.y},
                                       {high.x, high.y}, {low.x, high.y}, {low.x, high.y}, {low.x, low.y}};
    std::vector<Vec2d> out;
    for (const Vec2d& p : points)
        out.push_back(p + d);
    return out;
}

void expectPoints(const std::vector<Vec2d>& actual, const std::vector<Vec2d>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST_F(LabelEditorInteractionTest, TheBodyOutlineFollowsTheCursorAndAHandleOutlineGrowsOnItsAxes)
{
    const LabelPtr label = makeSizedLabel(Vec3f(-1.0f, 0.0f, 0.0f), Vec2f(100.0f, 40.0f));
    const Box box = boxOf(label);
    const Vec3d grab = world(box.centre());
    ASSERT_TRUE(press(grab));
    EXPECT_TRUE(editor->OnMouseMotion(grab + Vec3d(0.2, -0.1, 0.0), true, false, tolerance));
    expectPoints(editor->getOperationGUIPositions(), outline(box.low, box.high, Vec2d(20.0, 10.0)));
    ASSERT_TRUE(release(grab, 10));

    // Handles: 0 the middle of the right edge, 1 the middle of the bottom edge, 2 the bottom-right corner.
    const Vec2d handles[3] = {Vec2d(box.high.x, box.centre().y), Vec2d(box.centre().x, box.high.y), box.high};
    const Vec2d grown[3] = {Vec2d(box.high.x + 20.0, box.high.y), Vec2d(box.high.x, box.high.y + 10.0),
                            Vec2d(box.high.x + 20.0, box.high.y + 10.0)};
    for (int h = 0; h < 3; ++h)
    {
        SCOPED_TRACE(h);
        ASSERT_TRUE(press(world(handles[h])));
        int which = -1;
        ASSERT_TRUE(LabelValidator::isSubSelectionSize(editor->subSelection(), &which));
        EXPECT_EQ(which, h);
        EXPECT_TRUE(editor->OnMouseMotion(world(handles[h] + Vec2d(20.0, 10.0)), true, false, tolerance));
        expectPoints(editor->getOperationGUIPositions(), outline(box.low, grown[h]));
        ASSERT_TRUE(release(world(handles[h]), 10));
    }
}

TEST_F(LabelEditorInteractionTest, ALeaderPointOutlineRunsToItsOtherEnd)
{
    const double r = 2.0 * 3.0; // twice the pick tolerance in pixels
    const Vec2d d(20.0, 10.0);
    const auto square = [&](const Vec2d& q)
    { return outline(Vec2d(q.x - r, q.y - r), Vec2d(q.x + r, q.y + r), d); };

    // A dimension label: the other of its two points.
    const LabelPtr dimension = makeLabel("__world_dimension__", Vec3f(0.0f, 2.0f, 0.0f));
    dimension->setLabelParam("point_position_0", Vec3f(-3.0f, -2.0f, 0.0f));
    dimension->setLabelParam("point_position_1", Vec3f(3.0f, -2.0f, 0.0f));
    dimension->validate();
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const Vec3d point(i == 0 ? -3.0 : 3.0, -2.0, 0.0);
        const Vec3d otherPoint(i == 0 ? 3.0 : -3.0, -2.0, 0.0);
        ASSERT_TRUE(press(point));
        ASSERT_EQ(editor->subSelection(), i);
        EXPECT_TRUE(editor->OnMouseMotion(world(pixel(point) + d), true, false, tolerance));
        std::vector<Vec2d> expected = {pixel(otherPoint), pixel(point) + d};
        const std::vector<Vec2d> around = square(pixel(point));
        expected.insert(expected.end(), around.begin(), around.end());
        expectPoints(editor->getOperationGUIPositions(), expected);
        ASSERT_TRUE(release(point, 10));
    }

    // A directed label: the root of the leader on its box, towards the moved point.
    const LabelPtr directed = makeDirected(Vec3f(0.0f, 0.0f, 0.0f), Vec3f(-2.0f, -2.0f, 0.0f));
    const Box box = boxOf(directed);
    const Vec3d point(-2.0, -2.0, 0.0);
    ASSERT_TRUE(press(point));
    ASSERT_EQ(editor->subSelection(), 0);
    EXPECT_TRUE(editor->OnMouseMotion(world(pixel(point) + d), true, false, tolerance));
    // The moved point lies left of and below the box: the box's bottom-left corner (y downward).
    std::vector<Vec2d> expected = {Vec2d(box.low.x, box.high.y), pixel(point) + d};
    const std::vector<Vec2d> around = square(pixel(point));
    expected.insert(expected.end(), around.begin(), around.end());
    expectPoints(editor->getOperationGUIPositions(), expected);
}

// A label with one point of its own outside the directed family: its point is
// hit (sub-selection 0) and answered for index 0 only.
class PointLabel : public Veltrin::WorldLabelValidator
{
public:
    explicit PointLabel(const Vec2f& point) : WorldLabelValidator(std::wstring(L"point")), m_point(point) {}
    boost::shared_ptr<LabelValidator> clone() const override { return boost::make_shared<PointLabel>(*this); }
    bool hitTest(const Vec2d& mouse, const Vec3d& world, double tolerance, const Fonts& fonts,
                 const Veltrin::LabelScreenSettings& screen, int& subSelection, Vec2f& hitPoint,
                 Vec3f& hitWorld) const override
    {
        if (std::abs(mouse.x - m_point.x) < tolerance && std::abs(mouse.y - m_point.y) < tolerance)
        {
            subSelection = 0;
            hitPoint = m_point;
            hitWorld = Vec3f(static_cast<float>(world.x), static_cast<float>(world.y), 0.0f);
            return true;
        }
        return WorldLabelValidator::hitTest(mouse, world, tolerance, fonts, screen, subSelection, hitPoint,
                                            hitWorld);
    }
    bool getExtents(const Fonts& fonts, const Veltrin::LabelScreenSettings& screen, Vec2f& textPosition,
                    Vec2f& textSize, Vec2f& boxPosition, Vec2f& boxSize, bool flip, int index) const override
    {
        if (index == 0)
        {
            textPosition = boxPosition = m_point;
            textSize = boxSize = Vec2f(0.0f, 0.0f);
            return true;
        }
        return WorldLabelValidator::getExtents(fonts, screen, textPosition, textSize, boxPosition, boxSize,
                                               flip, index);
    }

private:
    Vec2f m_point; // mouse pixels
};

TEST_F(LabelEditorInteractionTest, APointOfAnotherKindOfLabelRunsToTheLabelsText)
{
    const auto label = boost::make_shared<PointLabel>(Vec2f(600.0f, 500.0f));
    label_kinds_test::makeKind(*label, "__world__");
    label->setLabelParam("text", std::wstring(L"AB"));
    label->setWorldPosition(0, Vec3f(-1.0f, 1.0f, 0.0f), editor->getLabelScreenSettings());
    label->validate();
    dictionary->connect(label, "labels", "label 0");
    const Vec2d point(600.0, 500.0);
    ASSERT_TRUE(press(world(point)));
    ASSERT_EQ(editor->subSelection(), 0);
    const Vec2d d(20.0, 10.0);
    EXPECT_TRUE(editor->OnMouseMotion(world(point + d), true, false, tolerance));
    Vec2f text;
    Vec2f textSize;
    Vec2f box;
    Vec2f boxSize;
    ASSERT_TRUE(label->getExtents(editor->getFonts(), editor->getLabelScreenSettings(), text, textSize, box,
                                  boxSize, true, -1));
    const double r = 2.0 * 3.0;
    std::vector<Vec2d> expected = {Vec2d(text.x, text.y), point + d};
    const std::vector<Vec2d> around =
        outline(Vec2d(point.x - r, point.y - r), Vec2d(point.x + r, point.y + r), d);
    expected.insert(expected.end(), around.begin(), around.end());
    expectPoints(editor->getOperationGUIPositions(), expected);
}

} // namespace
