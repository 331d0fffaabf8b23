// Road test of editing labels on the canvas: after the plane wall is
// simulated the user opens the label tool from the View menu, makes a world
// and a directed label, drags the world label and undoes the drag from the
// Edit menu, clicks empty canvas, drags the directed label's point onto a
// corner of the wall, nudges the world label with the arrow keys and selects
// both labels with a rubber band. The editor's clock is the test's, so that
// clicks and drags do not depend on the machine's speed.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "GuiTestEnvironment.h"
#include "geometry/graph2D/gui_manager/EditorClock.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace veltrin_app_label_editing_test
{
using namespace veltrin_app_test;
namespace
{

using Vec3f = ci::math::vec3<float>;
using Vec2f = ci::math::vec2<float>;
using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;

constexpr int createWorldTool = 10009;
constexpr int createDirectedTool = 10010;

void pressKey(wxWindow& window, int key)
{
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key;
    down.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(down);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = key;
    up.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(up);
    ci::test::processPendingEvents();
}

LabelPtr labelAt(const Veltrin::LabelGUIManager& editor, const std::string& key)
{
    const auto entry = editor.getLabels().find(key);
    return entry == editor.getLabels().end()
               ? nullptr
               : boost::dynamic_pointer_cast<Veltrin::LabelValidator>(entry->second.lock());
}

Vec3f vec3Param(const LabelPtr& label, const char* key)
{
    Vec3f v(-99.0f, -99.0f, -99.0f);
    ci::get_param(key, label->getLabelParams(), v);
    return v;
}

// The middle of the label's box, in canvas pixels.
wxPoint boxCentre(const Veltrin::LabelGUIManager& editor, const LabelPtr& label)
{
    Vec2f text;
    Vec2f textSize;
    Vec2f box;
    Vec2f boxSize;
    label->getExtents(editor.getFonts(), editor.getLabelScreenSettings(), text, textSize, box, boxSize, true,
                      -1);
    return wxPoint(static_cast<int>(std::lround(box.x + boxSize.x / 2.0f)),
                   static_cast<int>(std::lround(box.y + boxSize.y / 2.0f)));
}

TEST(VeltrinAppLabelEditingTest, LabelsAreDraggedSnappedNudgedAndSelectedWithARubberBand)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            ASSERT_TRUE(drawAndSimulateDefaultWall(running));
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            viewWall(canvas);

            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_NE(tool, nullptr);
            const auto editor = tool->getLabelManager();
            ASSERT_TRUE(editor);
            const auto clock = boost::make_shared<ci::geometry::ManualEditorClock>(
                ci::geometry::EditorClock::time_point(std::chrono::hours(1)));
            editor->setClock(clock);
            const auto later = [&] { clock->advance(std::chrono::milliseconds(300)); };

            sendCommand(*tool, createWorldTool);
            sendCommand(*tool, createDirectedTool);
            LabelPtr world = labelAt(*editor, "label 0");
            const LabelPtr directed = labelAt(*editor, "label 1");
            ASSERT_TRUE(world && directed);
            // Apart, right of the wall, the directed label's point below its text.
            world->setLabelParam("position", Vec3f(0.42f, 0.95f, 0.0f));
            directed->setLabelParam("position", Vec3f(0.42f, 0.45f, 0.0f));
            directed->setLabelParam("point_position_0", Vec3f(0.4f, 0.15f, 0.0f));
            paint(canvas);
            editor->pushUndo();

            // A drag of the world label's body moves it by the dragged world distance.
            const Vec3f before = vec3Param(world, "position");
            const wxPoint grab = boxCentre(*editor, world);
            const wxPoint drop(grab.x - 30, grab.y + 40);
            ci::test::sendMouse(canvas, wxEVT_MOTION, grab);
            ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, grab);
            const auto pressedAt = canvas.getMousePosition();
            EXPECT_EQ(editor->getSelectedLabels(), Veltrin::LabelGUIManager::Selection{world});
            later();
            ci::test::sendMouse(canvas, wxEVT_MOTION, drop);
            EXPECT_EQ(editor->getOperationGUIPositions().size(), 8u) << "the outline follows the cursor";
            ci::test::sendMouse(canvas, wxEVT_LEFT_UP, drop);
            const auto releasedAt = canvas.getMousePosition();
            paint(canvas);
            const Vec3f moved = vec3Param(world, "position");
            EXPECT_NEAR(moved.x, before.x + static_cast<float>(releasedAt.x - pressedAt.x), 1e-5);
            EXPECT_NEAR(moved.y, before.y + static_cast<float>(releasedAt.y - pressedAt.y), 1e-5);
            EXPECT_GT(std::abs(moved.x - before.x), 0.05f) << "the label did move";

            command(frame, Veltrin::ID_UNDO);
            world = labelAt(*editor, "label 0");
            ASSERT_TRUE(world);
            const Vec3f undone = vec3Param(world, "position");
            EXPECT_FLOAT_EQ(undone.x, before.x) << "Edit > Undo";
            EXPECT_FLOAT_EQ(undone.y, before.y);
            paint(canvas);

            // A quick click on empty canvas clears the selection.
            editor->setSelectionSet({world}, false);
            clickAt(canvas, {-0.15, 1.1});
            EXPECT_TRUE(editor->getSelectedLabels().empty());

            // The directed label's point, dragged to just beside the wall's top-right corner, lands on it.
            const LabelPtr leader = labelAt(*editor, "label 1");
            ASSERT_TRUE(leader);
            const wxPoint point = pixelOf(canvas, {0.4, 0.15});
            wxPoint corner = pixelOf(canvas, {0.3, 1.0});
            corner.x += 2;
            corner.y -= 1;
            ci::test::sendMouse(canvas, wxEVT_MOTION, point);
            ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, point);
            later();
            ci::test::sendMouse(canvas, wxEVT_MOTION, corner);
            ci::test::sendMouse(canvas, wxEVT_LEFT_UP, corner);
            paint(canvas);
            const Vec3f landed = vec3Param(leader, "point_position_0");
            EXPECT_FLOAT_EQ(landed.x, 0.3f);
            EXPECT_FLOAT_EQ(landed.y, 1.0f);
            EXPECT_FLOAT_EQ(landed.z, 0.0f);
            const Vec3f text = vec3Param(leader, "position");
            EXPECT_FLOAT_EQ(text.x, 0.42f) << "the text stays";

            // Two presses of the Right arrow move the selected label by two pixels' world length.
            const wxPoint onWorld = boxCentre(*editor, world);
            ci::test::sendMouse(canvas, wxEVT_MOTION, onWorld);
            ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, onWorld);
            ci::test::sendMouse(canvas, wxEVT_LEFT_UP, onWorld);
            ASSERT_EQ(editor->getSelectedLabels(), Veltrin::LabelGUIManager::Selection{world});
            const Vec3f beforeKeys = vec3Param(world, "position");
            pressKey(canvas, WXK_RIGHT);
            pressKey(canvas, WXK_RIGHT);
            const Vec3f afterKeys = vec3Param(world, "position");
            const double pixel = canvas.getCamera()->screenToWorld(1.0);
            EXPECT_NEAR(afterKeys.x - beforeKeys.x, 2.0 * pixel, 1e-6);
            EXPECT_FLOAT_EQ(afterKeys.y, beforeKeys.y);
            paint(canvas);

            // A drag from empty canvas draws the rubber band and selects the labels it encloses.
            const wxPoint from = pixelOf(canvas, {-0.18, 1.18});
            const wxPoint to = pixelOf(canvas, {0.49, -0.05});
            ci::test::sendMouse(canvas, wxEVT_MOTION, from);
            ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, from);
            later();
            ci::test::sendMouse(canvas, wxEVT_MOTION, to);
            EXPECT_EQ(editor->getOperationStep(), Veltrin::LabelGUIManager::OperationRectangle);
            EXPECT_EQ(editor->getOperationGUIPositions().size(), 8u);
            paint(canvas);
            ci::test::sendMouse(canvas, wxEVT_LEFT_UP, to);
            paint(canvas);
            EXPECT_EQ(editor->getSelectedLabels(), (Veltrin::LabelGUIManager::Selection{world, leader}));
        });
}

} // namespace
} // namespace veltrin_app_label_editing_test
