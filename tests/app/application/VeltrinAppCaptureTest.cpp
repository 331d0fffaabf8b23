// Closing the program in the middle of a drag: a line being drawn holds the mouse, and the window
// closed from the keyboard (Ctrl+Q, the window manager's close) at that moment must let the
// canvas go without the toolkit's "Destroying window before releasing mouse capture" assertion,
// which the test environment turns into a failure.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NativeWindowInput.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "VeltrinApp.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

namespace veltrin_app_capture_test
{
using namespace veltrin_app_test;
namespace
{

TEST(VeltrinAppCaptureTest, ClosingWhileALineIsDrawnReleasesTheMouse)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    bool captured = false;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            paint(canvas);
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLine));
            // The button goes down and the pointer moves: the line follows it, and the canvas
            // holds the mouse until the button comes up.
            ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, {0.0, 0.0}));
            ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, pixelOf(canvas, {0.0, 0.0}));
            ci::test::processPendingEvents();
            wxMilliSleep(150);
            ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, {0.2, 0.3}));
            ci::test::processPendingEvents();
            captured = canvas.HasCapture();
            // Nothing is drawn until the button comes up: closing asks nothing.
            ci::test::requestClose(frame);
        });
    EXPECT_TRUE(captured) << "the drag did not take the mouse, so this test shows nothing";
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_capture_test
