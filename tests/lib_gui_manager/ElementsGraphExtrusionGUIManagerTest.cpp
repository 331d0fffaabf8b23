// The 3D section element editor on a real graph extrusion step: drawing,
// moving, removing and modifying elements with the press times set by the
// test, the list kept in the step's parameter map, and undo over copies.

#include "GraphExtrusionStack.h"

#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

using namespace extrusion_test;
using Editor = ci::geometry::ElementsGraphExtrusionGUIManager;
using Element = ci::heat_conduction_3d::SectionElement;
using ElementPtr = boost::shared_ptr<Element>;
using Clock = ci::geometry::ManualEditorClock;
using Error = ci::geometry::Graph2DGUIManagerBase<double>::OperationError;
using std::chrono::milliseconds;

// Passed to each press, release and move, in world units. A release counts as being on a placed
// point within ten times this, so 0.1: a release at 0.09 is ignored, one at 0.11 sets the next
// point.
constexpr double tol = 0.01;

// The editor works on the input and step of one stack and reads its time from a clock the test
// advances, so whether a release is a click or a drag does not depend on how fast the test runs.
// The callbacks stand in for the dialog and its owner, and count their calls.
class ElementsGraphExtrusionGUIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = boost::make_shared<Editor>(nullptr, stack.input, stack.step, 40);
        editor->setClock(clock);
        // The first callback plays the dialog: its result decides whether a new element is kept.
        // The second is told of a finished move; drawing an element does not call it.
        editor->setCallbacks(
            [this](ElementPtr element)
            {
                ++modifyCalls;
                lastModified = element;
                return accept;
            },
            [this](ElementPtr) { ++modifiedCalls; });
        // Counts the operations the editor starts by itself, from a press or a double click with
        // no operation chosen. A direct call of startOperation does not count.
        editor->setOperationStartedCallback([this] { ++started; });
    }

    const Editor::element_list_t& elements() const { return editor->getSectionElements(); }

    // A press, a release `ms` later (a click when under 200 ms).
    bool press(const Vec3& p, int ms = 0)
    {
        // The clock moves before the event is sent, so `ms` is the time since the previous press
        // or release. Mouse motion takes no time here.
        clock->advance(milliseconds(ms));
        return editor->OnMouseLeftDown(p, tol);
    }
    bool release(const Vec3& p, int ms)
    {
        clock->advance(milliseconds(ms));
        return editor->OnMouseLeftUp(p, tol);
    }

    // A linear element from a to b, drawn with a slow drag.
    void drawLinear(const Vec3& a, const Vec3& b)
    {
        // The mode is set again for each element, because a test may have moved on to another one
        // in between. An ASSERT that fails in here leaves only this helper, not the calling test.
        editor->startOperation(Editor::OperationNewLinear);
        ASSERT_TRUE(press(a));
        ASSERT_TRUE(release(b, 300));
    }

    // Needs at least four corners, as they are read by index. The first press sets corner 0 and
    // the slow release corner 1; the other two are set by quick clicks. Only the first press and
    // the final release return true.
    void drawArea(const std::vector<Vec3>& corners)
    {
        editor->startOperation(Editor::OperationNewArea);
        ASSERT_TRUE(press(corners[0]));
        EXPECT_FALSE(release(corners[1], 300));
        EXPECT_FALSE(press(corners[2], 50));
        EXPECT_FALSE(release(corners[2], 50));
        EXPECT_FALSE(press(corners[3], 50));
        ASSERT_TRUE(release(corners[3], 50));
    }

    // Declared before the editor, so it is destroyed after it.
    Stack stack = squareStack(1);
    boost::shared_ptr<Clock> clock = boost::make_shared<Clock>();
    boost::shared_ptr<Editor> editor;
    // The answer of the dialog callback. Set to false, it makes the editor drop each new element.
    bool accept = true;
    int modifyCalls = 0;
    int modifiedCalls = 0;
    int started = 0;
    ElementPtr lastModified;
};

TEST_F(ElementsGraphExtrusionGUIManagerTest, ASlowDragDrawsALinearElement)
{
    // The starting state of the empty list is already in the history, but there is nothing before
    // it to go back to. That is why a single edit is enough for canUndo to turn true below.
    EXPECT_FALSE(editor->canUndo());
    drawLinear(Vec3(0, 0, 0), Vec3(1, 0, 0));
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPoints(), (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(1, 0, 0)}));
    EXPECT_EQ(modifyCalls, 1);
    EXPECT_DOUBLE_EQ(elements()[0]->getDimension(), 1.0);
    EXPECT_TRUE(editor->canUndo());
    // An edit invalidates the extrusion step, whose result was made from the old list.
    EXPECT_FALSE(stack.step->isValid());
    EXPECT_EQ(editor->getOperationStep(), 0);
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationNewLinear) << "ready for the next element";
    editor->undo();
    EXPECT_TRUE(elements().empty());
}

// The first press sets the first point and its quick release at the same place sets nothing. The
// second click sets the end point on its release, 40 ms after the press, so it is that release
// which returns true and finishes the element.
TEST_F(ElementsGraphExtrusionGUIManagerTest, TwoQuickClicksDrawALinearElement)
{
    editor->startOperation(Editor::OperationNewLinear);
    ASSERT_TRUE(press(Vec3(0, 0, 0)));
    EXPECT_FALSE(release(Vec3(0, 0, 0), 50));
    EXPECT_FALSE(press(Vec3(0, 2, 0), 200)) << "the second press only places nothing";
    EXPECT_TRUE(release(Vec3(0, 2, 0), 40));
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPoints(), (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, 2, 0)}));
}

// The press at 0.005 lies within the tolerance of 0.01 around the first point and would give an
// element without length. The editor throws, so the error code can be checked only in a catch
// block.
TEST_F(ElementsGraphExtrusionGUIManagerTest, ASecondPressOnTheFirstPointIsRefused)
{
    editor->startOperation(Editor::OperationNewLinear);
    ASSERT_TRUE(press(Vec3(0, 0, 0)));
    EXPECT_FALSE(release(Vec3(0, 0, 0), 50));
    try
    {
        press(Vec3(0.005, 0, 0), 300);
        FAIL() << "no refusal";
    }
    catch (const Error& e)
    {
        EXPECT_EQ(e.getCode(), Error::ZeroDimensions);
    }
    // The refusal keeps the operation open with its first point in place, so a press elsewhere can
    // still finish the element.
    EXPECT_EQ(editor->getOperationStep(), 1);
    EXPECT_EQ(editor->getOperationPositions(), (std::vector<Vec3>{Vec3(0, 0, 0)}));
    EXPECT_TRUE(elements().empty());
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, ReleasesNearAPlacedPointAreIgnored)
{
    editor->startOperation(Editor::OperationNewLinear);
    ASSERT_TRUE(press(Vec3(0, 0, 0)));
    // At 300 ms this is a slow drag, but the distance rule still wins and no second point is set.
    // The next release needs no new press: 0.11 is beyond the limit of 0.1.
    EXPECT_FALSE(release(Vec3(0.09, 0, 0), 300)) << "within ten tolerances";
    EXPECT_EQ(editor->getOperationPositions().size(), 1u);
    EXPECT_TRUE(release(Vec3(0.11, 0, 0), 10));
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPoints().back(), Vec3(0.11, 0, 0));
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, AnAreaTakesFourPointsInClickOrderWithAPreviewOutline)
{
    editor->startOperation(Editor::OperationNewArea);
    ASSERT_TRUE(press(Vec3(0, 0, 0)));
    EXPECT_FALSE(release(Vec3(1, 0, 0), 300));
    EXPECT_FALSE(editor->OnMouseMotion(Vec3(1, 1, 0), true, false, tol));
    // The preview is a list of point pairs, one pair for each line. Two set points and the cursor
    // give three lines, so six points, with the last line leading from the cursor back to the
    // start. With three points set it is four lines and eight points.
    EXPECT_EQ(editor->getOperationGUIPositions3D(),
              (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(1, 1, 0),
                                 Vec3(0, 0, 0)}))
        << "the closed triangle";
    EXPECT_FALSE(release(Vec3(1, 1, 0), 50));
    editor->OnMouseMotion(Vec3(0, 1, 0), false, false, tol);
    EXPECT_EQ(editor->getOperationGUIPositions3D().size(), 8u) << "the closed quadrilateral";
    EXPECT_TRUE(release(Vec3(0, 1, 0), 50));
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->getPoints(),
              (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)}));
    EXPECT_TRUE(editor->getOperationGUIPositions3D().empty());
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, DraggingTheCentreMovesTheWholeElementAndAPointOnlyItself)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    editor->startOperation(Editor::OperationMove);
    // The midpoint of (0,0,0) and (2,0,0) picks the whole element. Dragging it from x = 1 to x = 2
    // shifts both ends by 1, and the preview shows the shifted line before the release stores it.
    ASSERT_TRUE(press(Vec3(1, 0, 0)));
    editor->OnMouseMotion(Vec3(2, 0, 0), true, false, tol);
    EXPECT_EQ(editor->getOperationGUIPositions3D(), (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(3, 0, 0)}));
    ASSERT_TRUE(release(Vec3(2, 0, 0), 300));
    EXPECT_EQ(elements()[0]->getPoints(), (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(3, 0, 0)}));
    EXPECT_EQ(modifiedCalls, 1);

    // Drawn at z = 1, away from the first element at z = 0, so a press here cannot pick a point of
    // that one.
    drawArea({Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(1, 1, 1), Vec3(0, 1, 1)});
    editor->startOperation(Editor::OperationMove);
    ASSERT_TRUE(press(Vec3(1, 1, 1)));
    ASSERT_TRUE(release(Vec3(2, 2, 1), 300));
    EXPECT_EQ(elements()[1]->getPoints(),
              (std::vector<Vec3>{Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(2, 2, 1), Vec3(0, 1, 1)}));
    // The centre follows the moved corner as the mean of the four points: x is (0 + 1 + 2 + 0) / 4
    // and y is (0 + 0 + 2 + 1) / 4, both 0.75.
    EXPECT_EQ(elements()[1]->center(), Vec3(0.75, 0.75, 1));
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationMove);
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, APressOnAPointInModeZeroStartsAMoveOnce)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    // Drawing leaves the editor in the mode for new linear elements, where the presses below would
    // set points instead of picking them.
    editor->stopOperations();
    EXPECT_FALSE(press(Vec3(5, 5, 5))) << "empty space";
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationNone);
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(press(Vec3(2, 0, 0)));
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationMove);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(release(Vec3(2, 1, 0), 300));
    ASSERT_TRUE(press(Vec3(2, 1, 0)));
    EXPECT_EQ(started, 1) << "already moving";
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, LockedElementsAreKeptFromPointsButNotFromTheirLabel)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    // The internal list gives write access to the live element, so the lock is set without an edit
    // being recorded.
    editor->getSectionElementsInternal()[0]->getParameterMap()["locked"] = true;
    editor->startOperation(Editor::OperationMove);
    EXPECT_FALSE(press(Vec3(0, 0, 0))) << "no move by a point";
    editor->startOperation(Editor::OperationRemove);
    EXPECT_FALSE(press(Vec3(0, 0, 0))) << "no removal by a point";
    ASSERT_EQ(elements().size(), 1u);

    // Editable by double click, through its point.
    editor->startOperation(Editor::OperationMove);
    EXPECT_TRUE(editor->OnMouseLeftDClick(Vec3(0, 0, 0), tol));
    // One call came from drawing the element and one from the double click. The double click also
    // ends the move mode set before it.
    EXPECT_EQ(modifyCalls, 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationNone);

    // Removed through its label.
    editor->startOperation(Editor::OperationRemove);
    // The hint names the element by its index in the list. The press that follows is far from any
    // point, so the element is found by the hint alone, and the lock does not hold it back.
    editor->setSelectionHint(0);
    EXPECT_TRUE(press(Vec3(9, 9, 9)));
    EXPECT_TRUE(elements().empty());
    editor->undo();
    EXPECT_EQ(elements().size(), 1u);
}

// The history grows from empty to drawn to moved. The first undo goes back to the drawn state, and
// the second move is recorded on top of it in place of the undone one. Move mode outlives an undo,
// so no new startOperation is needed.
TEST_F(ElementsGraphExtrusionGUIManagerTest, UndoRestoresCopiesStepByStep)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    editor->startOperation(Editor::OperationMove);
    ASSERT_TRUE(press(Vec3(2, 0, 0)));
    ASSERT_TRUE(release(Vec3(3, 0, 0), 300));
    editor->undo();
    EXPECT_EQ(elements()[0]->getPoints().back(), Vec3(2, 0, 0));
    ASSERT_TRUE(press(Vec3(0, 0, 0)));
    ASSERT_TRUE(release(Vec3(0, 1, 0), 300));
    editor->undo();
    EXPECT_EQ(elements()[0]->getPoints(), (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(2, 0, 0)}))
        << "the state before the second move";

    // The restored list is a copy: changing it leaves the history alone.
    editor->getSectionElementsInternal()[0]->setPoints({Vec3(7, 7, 7), Vec3(8, 8, 8)});
    // Undo goes to the empty list and redo back to the drawn one. Had the history shared its
    // elements with the live list, the redo would bring back (7,7,7).
    editor->undo();
    editor->redo();
    EXPECT_EQ(elements()[0]->getPoints().front(), Vec3(0, 0, 0));
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, RedoWithNothingToRedoStillDropsTheDrawingCache)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    EXPECT_EQ(editor->getRenderingData(0).handles.front(), Vec3(0, 0, 0));
    // Writing the points directly goes past the editor, so the cached drawing data keeps the old
    // handle until something drops the cache.
    editor->getSectionElementsInternal()[0]->setPoints({Vec3(5, 0, 0), Vec3(6, 0, 0)});
    EXPECT_EQ(editor->getRenderingData(0).handles.front(), Vec3(0, 0, 0)) << "cached";
    editor->redo();
    EXPECT_EQ(elements()[0]->getPoints().front(), Vec3(5, 0, 0)) << "the list is unchanged";
    EXPECT_EQ(editor->getRenderingData(0).handles.front(), Vec3(5, 0, 0));
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, InvalidateUIEmptiesTheHistoryWithoutASnapshot)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    editor->invalidateUI();
    EXPECT_FALSE(editor->canUndo());
    drawLinear(Vec3(0, 1, 0), Vec3(2, 1, 0));
    // The history was left empty, so the state after this edit is its only entry and there is no
    // earlier one to return to. The elements themselves are kept, which is why there are two.
    EXPECT_FALSE(editor->canUndo()) << "one edit gives the first snapshot";
    EXPECT_EQ(elements().size(), 2u);
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, TheListLivesInTheStepsParameterMapFromTheFirstEdit)
{
    // An editor made over a step without elements (a project opened, the
    // editors rebuilt) changes nothing a save writes.
    const Stack other = squareStack(1);
    // A copy taken before the editor exists, so that an entry added by the constructor,
    // clearUndoStack or undo shows up in the size.
    const ci::ParameterMap before = other.step->getParameterMap();
    ASSERT_EQ(before.count("section_elements"), 0u);
    Editor created(nullptr, other.input, other.step, 40);
    created.clearUndoStack();
    created.undo();
    EXPECT_EQ(other.step->getParameterMap().size(), before.size());
    EXPECT_EQ(other.step->getParameterMap().count("section_elements"), 0u);
    EXPECT_TRUE(created.getSectionElements().empty());
    other.step->getParameterMap()["section_elements"] = 3.0;
    EXPECT_TRUE(created.getSectionElements().empty()) << "another type reads as no list";
    other.step->getParameterMap().erase("section_elements");

    // The first element makes the list; undoing it empties the list, which stays.
    drawLinear(Vec3(0, 0, 0), Vec3(1, 0, 0));
    // Points at the list inside the map, not at a copy, so the same pointer shows the effect of
    // the undo. This needs undo to refill the stored list and leave the map entry where it is.
    const Editor::element_list_t* stored = nullptr;
    ASSERT_TRUE(ci::get_param("section_elements",
                              const_cast<const ci::ParameterMap&>(stack.step->getParameterMap()), stored));
    EXPECT_EQ(stored->size(), 1u);
    editor->undo();
    EXPECT_TRUE(stored->empty());
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, ADeclinedDialogDropsTheNewElement)
{
    accept = false;
    // Compared after the drawing, as a declined element must leave no undo entry that would change
    // nothing. The closing release still returns true, since drawLinear asserts it.
    const std::size_t history = editor->getElementsUndoStack().getStack().size();
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(editor->getElementsUndoStack().getStack().size(), history);
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, ModifyingAppliesTheDimensionLeftByTheDialog)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    editor->setCallbacks(
        [](ElementPtr element)
        {
            // The dialog writes only into the element's own map, and the editor then fits the
            // points to it. The length grows about the centre: with the centre at x = 1 and a
            // length of 4, the ends are 1 - 2 = -1 and 1 + 2 = 3.
            element->getParameterMap()["dimension"] = 4.0;
            return true;
        },
        {});
    editor->startOperation(Editor::OperationModify);
    ASSERT_TRUE(press(Vec3(1, 0, 0)));
    EXPECT_DOUBLE_EQ(elements()[0]->getDimension(), 4.0);
    EXPECT_EQ(elements()[0]->getPoints(), (std::vector<Vec3>{Vec3(-1, 0, 0), Vec3(3, 0, 0)}));
    EXPECT_FALSE(press(Vec3(9, 9, 9))) << "nothing picked";
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, WithoutCallbacksNothingIsConfirmedAndNothingIsTold)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    // Empty callbacks are allowed. A missing dialog counts as a refusal for a new element, so the
    // second one drawn below is dropped and the first stays.
    editor->setCallbacks({}, {});
    editor->setOperationStartedCallback({});
    // A new element without a dialog is dropped.
    drawLinear(Vec3(0, 1, 0), Vec3(2, 1, 0));
    EXPECT_EQ(elements().size(), 1u);
    // A double click opens nothing and changes nothing, but is handled.
    editor->startOperation(Editor::OperationModify);
    EXPECT_TRUE(editor->OnMouseLeftDClick(Vec3(0, 0, 0), tol));
    EXPECT_DOUBLE_EQ(elements()[0]->getDimension(), 2.0);
    // Moving needs no callback.
    editor->stopOperations();
    ASSERT_TRUE(press(Vec3(2, 0, 0)));
    ASSERT_TRUE(release(Vec3(2, 3, 0), 300));
    EXPECT_EQ(elements()[0]->getPoints().back(), Vec3(2, 3, 0));
}

TEST_F(ElementsGraphExtrusionGUIManagerTest, SnappingPrefersElementPointsAndFollowsTheAxisMode)
{
    drawLinear(Vec3(0, 0, 0), Vec3(2, 0, 0));
    editor->getRenderingDataManager()->generate();
    Vec3 snapped;
    Vec3 marker;
    // The point is 0.005 from the element's end, within the tolerance of 0.01, so the end is
    // taken.
    EXPECT_TRUE(editor->computeSnappedPosition(Vec3(2.005, 0, 0), tol, true, true, snapped, marker));
    EXPECT_EQ(snapped, Vec3(2, 0, 0));
    EXPECT_TRUE(editor->computeSnappedPosition(Vec3(1.005, 1.0, 1.0), tol, true, true, snapped, marker));
    EXPECT_EQ(snapped, Vec3(1, 1, 1)) << "a vertex of the drawn section";

    // While the second point is placed, the x axis mode keeps it on the first point's line.
    editor->startOperation(Editor::OperationNewLinear);
    ASSERT_TRUE(press(Vec3(0, 0, 1)));
    editor->setAxisMode(ci::geometry::Graph2DGUIManagerBase<double>::AxisX);
    EXPECT_TRUE(editor->computeSnappedPosition(Vec3(0.5, 0.3, 1.4), tol, false, false, snapped, marker));
    // The axis mode takes x from the cursor and y and z from the first point (0,0,1). The marker
    // stays at the cursor's own place.
    EXPECT_EQ(snapped, Vec3(0.5, 0, 1));
    EXPECT_EQ(marker, Vec3(0.5, 0.3, 1.4));
}

} // namespace
