// The view tools, the snap buttons and the lock of a running task, as a user
// reaches them in the real application: the two-layer wall drawn, then the
// tool bar's tools clicked (zoom in and out by the canvas's step, zoom extent
// fitting the drawing, a dragged zoom rectangle, the 3D view on the Areas
// tab, the large selection threshold, the ruler measuring and switched off
// again, the maximised viewport), the grid snap button clicked twice and its
// state found in "settings.bin" after closing; then a run started with
// Simulate, during which a click on the Areas tab and Edit > Undo change
// nothing and Stop ends it.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "Graph2DInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "ScriptEditorMainFrame.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviGauge/TorviGauge.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace veltrin_app_view_tools_test
{
using namespace veltrin_app_test;
namespace
{

using Veltrin::test::findIn;

wxAuiToolBar& toolBar(Veltrin::MainFrame& frame)
{
    auto* bar = findIn<wxAuiToolBar>(&frame, [](wxAuiToolBar&) { return true; });
    EXPECT_NE(bar, nullptr);
    return *bar;
}

double zoomOf(Veltrin::GLCanvas& canvas)
{
    return canvas.getCamera()->getCurrentView()->zoom;
}

bool showsCursor(Veltrin::GLCanvas& canvas, Veltrin::CursorType type)
{
    const wxCursor& expected = Veltrin::getCursor(type);
    return expected.IsOk() && canvas.GetCursor().IsSameAs(expected);
}

wxBitmapButton* buttonWithTip(wxWindow& window, const wxString& tip)
{
    return findIn<wxBitmapButton>(&window, [&tip](wxBitmapButton& b)
                                  { return b.GetToolTip() && b.GetToolTip()->GetTip() == tip; });
}

void viewTools(Veltrin::MainFrame& frame)
{
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    selectPage(frame, Veltrin::ID_LINES_PANEL);
    paint(canvas);

    // Zoom in and out: one step of the canvas's camera each (1.2).
    const double start = zoomOf(canvas);
    clickTool(frame, Veltrin::ID_ZOOM_IN);
    EXPECT_NEAR(zoomOf(canvas), start * 1.2, 1e-9 * start);
    clickTool(frame, Veltrin::ID_ZOOM_OUT);
    clickTool(frame, Veltrin::ID_ZOOM_OUT);
    EXPECT_NEAR(zoomOf(canvas), start / 1.2, 1e-9 * start);

    // Zoom extent: the wall fills the view, its corners on the canvas.
    clickTool(frame, Veltrin::ID_ZOOM_EXTENT);
    paint(canvas);
    const wxSize size = canvas.GetClientSize();
    const wxPoint low = pixelOf(canvas, {0.0, 0.0});
    const wxPoint high = pixelOf(canvas, {0.3, 1.0});
    EXPECT_TRUE(wxRect(size).Contains(low) && wxRect(size).Contains(high)) << low.x << "," << low.y;
    EXPECT_GT(std::max(std::abs(high.x - low.x) / double(size.x), std::abs(high.y - low.y) / double(size.y)),
              0.6);

    // Zoom rectangle: the zoom cursor, then a dragged box round the lower-left corner fills the view.
    const double fitted = zoomOf(canvas);
    clickTool(frame, Veltrin::ID_ZOOM_RECT);
    EXPECT_TRUE(showsCursor(canvas, Veltrin::CURSOR_ZOOM_RECT));
    EXPECT_EQ(canvas.getCamera()->getOperationMode(), Veltrin::Camera2DGUIManager::OperationZoomRectangle);
    drag(canvas, {0.0, 0.0}, {0.1, 0.2});
    EXPECT_GT(zoomOf(canvas), 3.0 * fitted);
    const wxPoint middle = pixelOf(canvas, {0.05, 0.1});
    EXPECT_NEAR(middle.x, size.x / 2, size.x / 20);
    EXPECT_NEAR(middle.y, size.y / 2, size.y / 20);
    clickTool(frame, Veltrin::ID_ZOOM_EXTENT);

    // The selection threshold: 4 at start with the small tool checked, 8 with the large one.
    EXPECT_EQ(canvas.getPickRadius(), 4.0);
    EXPECT_TRUE(toolBar(frame).GetToolToggled(Veltrin::ID_SELECTION_THRESHOLD_SMALL));
    clickTool(frame, Veltrin::ID_SELECTION_THRESHOLD_BIG);
    EXPECT_EQ(canvas.getPickRadius(), 8.0);
    EXPECT_FALSE(toolBar(frame).GetToolToggled(Veltrin::ID_SELECTION_THRESHOLD_SMALL));
    clickTool(frame, Veltrin::ID_SELECTION_THRESHOLD_SMALL);
    EXPECT_EQ(canvas.getPickRadius(), 4.0);

    // The ruler: its cursor, a press starts measuring there, a second click on the tool ends it.
    clickTool(frame, Veltrin::ID_RULER);
    EXPECT_EQ(canvas.getRuler(), 1);
    EXPECT_TRUE(toolBar(frame).GetToolToggled(Veltrin::ID_RULER));
    EXPECT_TRUE(showsCursor(canvas, Veltrin::CURSOR_RULER));
    paint(canvas);
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, {0.1, 0.5}));
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, pixelOf(canvas, {0.1, 0.5}));
    EXPECT_EQ(canvas.getRuler(), 2);
    EXPECT_NEAR(canvas.getRulerStart().x, 0.1, 0.01);
    EXPECT_NEAR(canvas.getRulerStart().y, 0.5, 0.01);
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, {0.3, 0.5}));
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, pixelOf(canvas, {0.3, 0.5}));
    paint(canvas);
    clickTool(frame, Veltrin::ID_RULER);
    EXPECT_EQ(canvas.getRuler(), 0);
    EXPECT_FALSE(toolBar(frame).GetToolToggled(Veltrin::ID_RULER));
    EXPECT_TRUE(showsCursor(canvas, Veltrin::CURSOR_NORMAL));

    // Maximise viewport: the tabs go and come back.
    clickTool(frame, Veltrin::ID_MAXIMIZE_VIEWPORT);
    EXPECT_TRUE(frame.isViewportExpanded());
    EXPECT_FALSE(frame.getMainNotebook()->IsShownOnScreen());
    clickTool(frame, Veltrin::ID_MAXIMIZE_VIEWPORT);
    EXPECT_FALSE(frame.isViewportExpanded());
    EXPECT_TRUE(frame.getMainNotebook()->IsShownOnScreen());

    // 3D view, which the Areas tab offers: the camera tilts and the tool follows the camera.
    selectPage(frame, Veltrin::ID_AREAS_PANEL);
    paint(canvas);
    EXPECT_FALSE(canvas.getCamera()->getCurrentView()->is3D);
    clickTool(frame, Veltrin::ID_3D_VIEW);
    EXPECT_TRUE(canvas.getCamera()->getCurrentView()->is3D);
    EXPECT_TRUE(toolBar(frame).GetToolToggled(Veltrin::ID_3D_VIEW));
    // The camera back to 2D by other means: the tool follows on the tool bar's next update.
    canvas.enable3DView(false, false);
    ASSERT_FALSE(canvas.getCamera()->getCurrentView()->is3D);
    for (int i = 0; i < 5 && toolBar(frame).GetToolToggled(Veltrin::ID_3D_VIEW); ++i)
    {
        ci::test::processPendingEvents();
        wxMilliSleep(20);
    }
    EXPECT_FALSE(toolBar(frame).GetToolToggled(Veltrin::ID_3D_VIEW));
    selectPage(frame, Veltrin::ID_LINES_PANEL);
}

void gridSnapButton(Veltrin::MainFrame& frame)
{
    ci::ParameterMap& settings = frame.getSettings()->m_parameters;
    (*ci::pparam("snap", settings))["grid"] = false;
    (*ci::pparam("grid_and_axis", settings))["grid_visible"] = true;
    wxBitmapButton* grid = buttonWithTip(frame, "Toggle grid");
    ASSERT_NE(grid, nullptr);
    click(*grid);
    EXPECT_FALSE(ci::bparam("grid", *ci::pparam("snap", settings)));
    EXPECT_FALSE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings)));
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(Veltrin::isButtonToggled(grid));
    click(*grid);
    EXPECT_TRUE(ci::bparam("grid", *ci::pparam("snap", settings)));
    EXPECT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings)));
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(Veltrin::isButtonToggled(grid));
}

void lockedRun(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
{
    pressSimulate(frame);
    ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
    const std::size_t drawn = arches(frame);
    // The run waits in its script long enough for the clicks.
    ScriptEditor::ScriptEditorMainFrame* editor = frame.scriptEditor();
    std::wstring script;
    editor->getSource(Veltrin::ProjectData::simulationScriptName, script);
    editor->setSource(Veltrin::ProjectData::simulationScriptName, L"import time\ntime.sleep(3)\n" + script);
    frame.getCurrentSimulatorValidator()->invalidate();
    wxButton* simulate = findIn<wxButton>(frame.getSimulationPanel(),
                                          [](wxButton& b) { return b.GetLabel() == "Simulate"; });
    ASSERT_NE(simulate, nullptr);
    click(*simulate);
    for (int i = 0; i < 20; ++i)
    {
        ci::test::processPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(frame.getTaskManager()->hasRunningTasks());

    // A click on the Areas tab: the tab stays.
    auto* tabs = findIn<wxAuiTabCtrl>(frame.getMainNotebook(), [](wxAuiTabCtrl&) { return true; });
    ASSERT_NE(tabs, nullptr);
    const int areas = frame.pagePosition(Veltrin::ID_AREAS_PANEL);
    const wxRect tab = tabs->GetPage(static_cast<std::size_t>(areas)).rect;
    const int shown = frame.selectedPage();
    ci::test::sendMouse(*tabs, wxEVT_LEFT_DOWN, {tab.x + tab.width / 2, tab.y + tab.height / 2});
    ci::test::sendMouse(*tabs, wxEVT_LEFT_UP, {tab.x + tab.width / 2, tab.y + tab.height / 2});
    ci::test::processPendingEvents();
    EXPECT_EQ(frame.selectedPage(), shown);
    // Edit > "Undo": the drawing stays.
    wxCommandEvent undo(wxEVT_MENU, Veltrin::ID_UNDO);
    undo.SetEventObject(&frame);
    frame.ProcessWindowEvent(undo);
    ci::test::processPendingEvents();
    EXPECT_EQ(arches(frame), drawn);
    ASSERT_TRUE(frame.getTaskManager()->hasRunningTasks());

    // Stop: the press reaches the button and its click ends the run.
    dialogs.answer(wxID_OK);
    // The stop button sits beside the progress gauge.
    auto* gauge = findIn<TorviKastelworksWidgets::TorviGauge>(&frame, [](auto&) { return true; });
    ASSERT_NE(gauge, nullptr);
    wxBitmapButton* stop = findIn<wxBitmapButton>(gauge->GetParent(), [](wxBitmapButton&) { return true; });
    ASSERT_NE(stop, nullptr);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(stop->IsEnabled());
    ci::test::sendMouse(*stop, wxEVT_LEFT_DOWN, {3, 3});
    click(*stop);
    Veltrin::test::settleTasks(frame);
    EXPECT_FALSE(frame.getTaskManager()->hasRunningTasks());
    EXPECT_FALSE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), "Simulation stopped by the user.");
    editor->setSource(Veltrin::ProjectData::simulationScriptName, script);
}

TEST(VeltrinAppViewToolsTest, ViewToolsSnapButtonsAndTheLockOfARun)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;

    const int result = runWithTheEmptyStartWindow(dialogs,
                                                  [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
                                                  {
                                                      drawDefaultWall(running);
                                                      viewTools(frame);
                                                      gridSnapButton(frame);
                                                      lockedRun(frame, dialogs);
                                                      // The project was modified: closing asks, and No drops
                                                      // it.
                                                      dialogs.answer(wxID_NO);
                                                      ci::test::requestClose(frame);
                                                  });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);

    // The snap state went into the settings file.
    Veltrin::Settings stored;
    ASSERT_EQ(stored.load((user.configFolder("veltrin_application_tests") / "settings.bin").wstring()), 1);
    EXPECT_TRUE(ci::bparam("grid", *ci::pparam("snap", stored.m_parameters)));
    EXPECT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", stored.m_parameters)));
}

} // namespace
} // namespace veltrin_app_view_tools_test
