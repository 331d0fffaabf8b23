// The section stack editor on real stacks: undoable edits, the current
// section, snapping, and moving the current section in its own plane with the
// press times set by the test.

#include "GraphExtrusionStack.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

using namespace extrusion_test;
using Editor = ci::geometry::GraphExtrusionGUIManager;
using Clock = ci::geometry::ManualEditorClock;
using std::chrono::milliseconds;

double param(const ci::ParameterMap& map, const char* key)
{
    double value = 0.0;
    ci::get_param(key, map, value);
    return value;
}

class GraphExtrusionGUIManagerTest : public ::testing::Test
{
protected:
    explicit GraphExtrusionGUIManagerTest(int sections = 2) : stack(squareStack(sections)) {}

    void SetUp() override
    {
        editor = boost::make_shared<Editor>(nullptr, stack.input, stack.step, 40);
        editor->setClock(clock);
        editor->setOperationStartedCallback([this] { ++started; });
        editor->setOperationFinishedCallback([this] { ++finished; });
    }

    // Arms the move on section `section` of the drawn stack.
    void arm(int section)
    {
        editor->getRenderingDataManager()->generate();
        editor->setCurrentSection(section);
        editor->startOperation(Editor::OperationMoveSection);
    }

    // A press at `from` and a release at `to` `ms` later.
    bool drag(const Vec3& from, const Vec3& to, int ms = 300, double tolerance = 0.01)
    {
        if (!editor->OnMouseLeftDown(from, tolerance))
            return false;
        clock->advance(milliseconds(ms / 2));
        editor->OnMouseMotion(to, true, false, tolerance);
        clock->advance(milliseconds(ms - ms / 2));
        return editor->OnMouseLeftUp(to, tolerance);
    }

    Stack stack;
    boost::shared_ptr<Clock> clock = boost::make_shared<Clock>();
    boost::shared_ptr<Editor> editor;
    int started = 0;
    int finished = 0;
};

TEST_F(GraphExtrusionGUIManagerTest, EditsAreUndoneWithinTheDepth)
{
    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->canRedo());
    for (int i = 0; i < 45; ++i)
    {
        ci::ParameterMap map = stack.input->getGraphParams(0);
        map["s_tx"] = 0.01 * (i + 1);
        editor->setGraphParams(0, map);
    }
    int undos = 0;
    while (editor->canUndo())
    {
        editor->undo();
        ++undos;
    }
    EXPECT_EQ(undos, 39);
    EXPECT_DOUBLE_EQ(param(stack.input->getGraphParams(0), "s_tx"), 0.06) << "the oldest kept snapshot";
    EXPECT_TRUE(editor->canRedo());

    // An edit after an undo drops the redo history.
    editor->redo();
    editor->insertGraphID(1, 0);
    EXPECT_FALSE(editor->canRedo());
    EXPECT_EQ(stack.input->size(), 3);
}

TEST_F(GraphExtrusionGUIManagerTest, EveryEditInvalidatesTheStepAndTheDrawing)
{
    const auto data = editor->getRenderingDataManager();
    data->generate();
    stack.step->validate();
    ASSERT_TRUE(stack.step->isValid());
    editor->swapGraphIDs(0, 1);
    EXPECT_FALSE(stack.step->isValid());
    EXPECT_TRUE(data->isDirty());
    EXPECT_EQ(stack.input->getGraphIDs(), (std::vector<std::uint32_t>{1, 0}));
    // An edit with an index outside the stack changes nothing but is still recorded.
    editor->removeGraphID(7);
    EXPECT_EQ(stack.input->size(), 2);
    EXPECT_TRUE(editor->canUndo());
}

TEST(GraphExtrusionGUIManagerStackTest, RemovingSeveralSectionsIsOneStep)
{
    Stack stack = squareStack(4);
    Editor editor(nullptr, stack.input, stack.step, 40);
    editor.removeGraphIDs({2, 0, 2});
    EXPECT_EQ(stack.input->getGraphIDs(), (std::vector<std::uint32_t>{1, 3}));
    editor.undo();
    EXPECT_EQ(stack.input->getGraphIDs(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(GraphExtrusionGUIManagerTest, UndoRedoAndOutOfRangeIndicesClearTheCurrentSection)
{
    editor->setCurrentSection(1);
    EXPECT_EQ(editor->getCurrentSection(), 1);
    editor->undo();
    EXPECT_EQ(editor->getCurrentSection(), -1) << "also with nothing to undo";
    editor->setCurrentSection(0);
    editor->redo();
    EXPECT_EQ(editor->getCurrentSection(), -1);
    editor->setCurrentSection(2);
    EXPECT_EQ(editor->getCurrentSection(), -1) << "a stack of two has no section 2";
    editor->setCurrentSection(-3);
    EXPECT_EQ(editor->getCurrentSection(), -1);
}

TEST_F(GraphExtrusionGUIManagerTest, ClearAndInvalidateUIRestartTheHistoryButKeepTheStack)
{
    editor->insertGraphID(0, 2);
    editor->setAxisX(false);
    editor->setCurrentSection(1);
    editor->clear();
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(editor->getAxisX());
    EXPECT_EQ(editor->getCurrentSection(), -1);
    EXPECT_EQ(stack.input->size(), 3);
    editor->insertGraphID(0, 0);
    editor->invalidateUI();
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(editor->getRenderingDataManager()->isDirty());
    editor->clearUndoStack();
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
}

TEST_F(GraphExtrusionGUIManagerTest, SnapsToDrawnVerticesThenToSides)
{
    editor->getRenderingDataManager()->generate();
    Vec3 snapped;
    Vec3 marker;
    EXPECT_TRUE(editor->computeSnappedPosition(Vec3(1.01, 0.99, 1.0), 0.05, true, true, snapped, marker));
    EXPECT_EQ(snapped, Vec3(1, 1, 1));
    EXPECT_EQ(marker, Vec3(1, 1, 1));
    EXPECT_TRUE(editor->computeSnappedPosition(Vec3(1.01, 0.99, 1.0), 0.05, false, true, snapped, marker));
    EXPECT_NE(snapped, Vec3(1, 1, 1));
    EXPECT_NEAR(snapped.z, 1.0, 1e-12);
    EXPECT_FALSE(editor->computeSnappedPosition(Vec3(1.01, 0.99, 1.0), 0.05, false, false, snapped, marker));
    EXPECT_EQ(snapped, Vec3(1.01, 0.99, 1.0));
}

TEST_F(GraphExtrusionGUIManagerTest, AMoveEndsOnlyOnASlowAndLongEnoughRelease)
{
    arm(0);
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(editor->getOperationStep(), 1);
    clock->advance(milliseconds(100));
    EXPECT_FALSE(editor->OnMouseLeftUp(Vec3(0.8, 0.5, 0), 0.01)) << "a click, not a drag";
    EXPECT_FALSE(editor->OnMouseLeftDown(Vec3(0.8, 0.5, 0), 0.01)) << "the move goes on";
    clock->advance(milliseconds(150));
    EXPECT_FALSE(editor->OnMouseLeftUp(Vec3(0.505, 0.5, 0), 0.01)) << "closer than the tolerance";
    EXPECT_TRUE(editor->OnMouseMotion(Vec3(0.8, 0.5, 0), true, false, 0.01));
    EXPECT_NEAR(editor->getPendingOffset().x, 0.3, 1e-12);
    EXPECT_TRUE(editor->OnMouseLeftUp(Vec3(0.8, 0.5, 0), 0.01));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(editor->getOperationStep(), 0);
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationMoveSection) << "armed for the next move";
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_tx"), 0.3, 1e-12);
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_ty"), 0.0, 1e-12);
    editor->undo();
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_tx"), 0.0, 1e-12);
}

TEST_F(GraphExtrusionGUIManagerTest, ADragOnARotatedSectionChangesItsInPlaneComponents)
{
    ci::ParameterMap start = stack.input->getStartTransformationParams(0);
    start["gamma"] = 90.0;
    stack.input->setStartTransformationParams(0, start);
    arm(0);
    ASSERT_TRUE(drag(Vec3(0, 0.5, 0), Vec3(0.4, 0.5, 0)));
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_tx"), 0.0, 1e-6);
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_ty"), -0.4, 1e-6);
}

TEST_F(GraphExtrusionGUIManagerTest, MoveAxesAndTheSectionPlaneLimitTheShift)
{
    const struct
    {
        bool x;
        bool y;
        Vec3 drag;
        double tx;
        double ty;
    } cases[] = {
        {true, true, Vec3(0.2, 0.3, 0.7), 0.2, 0.3},  // z leaves the plane: dropped
        {false, true, Vec3(0.2, 0.3, 0.0), 0.0, 0.3}, // axis x off
        {true, false, Vec3(0.2, 0.3, 0.0), 0.2, 0.0}, // axis y off
    };
    for (const auto& c : cases)
    {
        ci::ParameterMap map = stack.input->getGraphParams(1);
        map["s_tx"] = 0.0;
        map["s_ty"] = 0.0;
        stack.input->setGraphParams(1, map);
        editor->setAxisX(c.x);
        editor->setAxisY(c.y);
        arm(1);
        ASSERT_TRUE(drag(Vec3(0.5, 0.5, 1.0), Vec3(0.5, 0.5, 1.0) + c.drag));
        EXPECT_NEAR(param(stack.input->getGraphParams(1), "s_tx"), c.tx, 1e-12) << c.x << c.y;
        EXPECT_NEAR(param(stack.input->getGraphParams(1), "s_ty"), c.ty, 1e-12) << c.x << c.y;
    }
}

TEST_F(GraphExtrusionGUIManagerTest, ADetachedAbsoluteSectionMovesInWorldAxes)
{
    ci::ParameterMap map = stack.input->getGraphParams(0);
    map["detached"] = true;
    map["absolute"] = true;
    stack.input->setGraphParams(0, map);
    ci::ParameterMap start = stack.input->getStartTransformationParams(0);
    start["gamma"] = 90.0;
    stack.input->setStartTransformationParams(0, start);
    arm(0);
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(0, 0, 0), 0.01));
    editor->OnMouseMotion(Vec3(0.1, 0.2, 0.3), true, false, 0.01);
    EXPECT_EQ(editor->getPendingOffset(), Vec3(0.1, 0.2, 0.3)) << "kept in world axes, z included";
    editor->setAxisZ(false);
    editor->OnMouseMotion(Vec3(0.1, 0.2, 0.3), true, false, 0.01);
    EXPECT_EQ(editor->getPendingOffset(), Vec3(0.1, 0.2, 0.0));
    editor->stopOperations();
    EXPECT_EQ(editor->getOperationMode(), Editor::OperationNone);
    EXPECT_EQ(editor->getOperationStep(), 0);
}

TEST_F(GraphExtrusionGUIManagerTest, APressWithoutAPlacedCurrentSectionIsLeftAlone)
{
    editor->getRenderingDataManager()->generate();
    editor->startOperation(Editor::OperationMoveSection);
    EXPECT_FALSE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01)) << "no current section";
    EXPECT_EQ(started, 0);
    EXPECT_EQ(editor->getOperationStep(), 0);

    // A current section that the drawing has not placed yet.
    editor->insertGraphID(0, 2);
    editor->getRenderingDataManager()->generate();
    editor->setCurrentSection(2);
    EXPECT_TRUE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01)) << "placed by the generation";
    editor->stopOperations();
    Stack fresh = squareStack(1);
    Editor ungenerated(nullptr, fresh.input, fresh.step, 40);
    int calls = 0;
    ungenerated.setOperationStartedCallback([&] { ++calls; });
    ungenerated.setCurrentSection(0);
    ungenerated.startOperation(Editor::OperationMoveSection);
    EXPECT_FALSE(ungenerated.OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01));
    EXPECT_EQ(calls, 0);
    // Idle: presses are not handled either.
    editor->setCurrentSection(0);
    EXPECT_FALSE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01));
}

TEST_F(GraphExtrusionGUIManagerTest, EmptyCallbacksAreSkipped)
{
    editor->setOperationStartedCallback({});
    editor->setOperationFinishedCallback({});
    arm(0);
    EXPECT_TRUE(drag(Vec3(0.5, 0.5, 0), Vec3(0.7, 0.5, 0)));
    EXPECT_NEAR(param(stack.input->getGraphParams(0), "s_tx"), 0.2, 1e-12);
}

TEST(GraphExtrusionGUIManagerStackTest, TheEditorNeedsTheGraphExtrusionStep)
{
    const auto input = boost::make_shared<ci::geometry::GraphExtrusionInput>();
    const auto other = boost::make_shared<ci::ParameterMapAlgorithmValidator>("other", ci::DescriptorList());
    EXPECT_THROW(Editor(nullptr, input, other, 40), std::invalid_argument);
}

} // namespace
