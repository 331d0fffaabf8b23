// The main window's event filter on the real window and canvas: wheel turns,
// Return, Escape and Ctrl+Z delivered as the toolkit delivers them (to the
// control they are sent to, through an event filter that hands every event
// to the window as the application does), the frame's own keys with the
// focus in a tab's control, clicks while a task runs, and the look of the
// snap buttons. The window under the pointer is stated through the window's
// seam: the test processes share one display and their input never goes
// through it.

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "HeldStep.h"
#include "LabelToolFrame.h"
#include "LinesPanel.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "PythonConsoleFrame.h"
#include "RichTextReportFrame.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "Util.h"
#include "WindowSearch.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <map>

namespace
{

using namespace Veltrin;

class PointerWindow : public MainFrame
{
public:
    explicit PointerWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }
    wxWindow* pointer = nullptr;
    wxMenuBar* menuBar() const { return m_menubar; }
    wxBitmapButton* stopButton() const { return m_stopButton; }
    wxBitmapButton* snapButton(int i) const
    {
        return i == 0 ? m_snapGridButton : i == 1 ? m_snapAxesButton : m_snapVerticesButton;
    }

protected:
    wxWindow* windowAtPointer() const override { return pointer; }
};

// Hands every event to the window, as the application's filter does, and
// counts how often it saw each kind.
class ForwardingFilter : public wxEventFilter
{
public:
    explicit ForwardingFilter(MainFrame& frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
    ~ForwardingFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        ++seen[event.GetEventType()];
        return m_frame.filterEvent(event);
    }
    std::map<wxEventType, int> seen;

private:
    MainFrame& m_frame;
};

// Counts the events of one type a window's own handlers get.
struct Received
{
    Received(wxWindow& window, wxEventType type) : m_window(window), m_type(type)
    {
        m_window.Bind(m_type, &Received::on, this);
    }
    ~Received() { m_window.Unbind(m_type, &Received::on, this); }
    void on(wxEvent& event)
    {
        ++count;
        event.Skip();
    }
    int count = 0;

private:
    wxWindow& m_window;
    wxEventType m_type;
};

class MainFrameEventsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = test::showNewWindow(new PointerWindow(shared));
        canvas = frame->getGLCanvas();
        field = new wxTextCtrl(frame->getLinesPanel(), wxID_ANY, "2.5");
        filter = std::make_unique<ForwardingFilter>(*frame);
    }

    void TearDown() override
    {
        filter.reset();
        test::destroyWindow(frame);
    }

    // A key down sent to `window` as the toolkit sends it; the filter's
    // passes over it go to `passes`.
    bool sendKey(wxWindow& window, int code, int modifiers = 0, int* passes = nullptr)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(&window);
        filter->seen.clear();
        const bool processed = window.GetEventHandler()->ProcessEvent(event);
        if (passes)
            *passes = filter->seen[wxEVT_KEY_DOWN];
        return processed;
    }

    bool sendWheel(wxWindow& window, wxPoint at, int* passes = nullptr)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(at);
        event.m_wheelRotation = 120;
        event.m_wheelDelta = 120;
        event.SetEventObject(&window);
        filter->seen.clear();
        const bool processed = window.GetEventHandler()->ProcessEvent(event);
        if (passes)
            *passes = filter->seen[wxEVT_MOUSEWHEEL];
        return processed;
    }

    double zoom() const { return canvas->getCamera()->getCurrentView()->zoom; }

    // A frame of the report window's, as its tag browser or preview is.
    wxWeakRef<wxFrame> reportChild()
    {
        auto* child = new wxFrame(frame->getReportFrame(), wxID_ANY, "child");
        child->Show();
        return child;
    }

    test::SharedObjects shared;
    PointerWindow* frame = nullptr;
    GLCanvas* canvas = nullptr;
    wxTextCtrl* field = nullptr;
    std::unique_ptr<ForwardingFilter> filter;
};

TEST_F(MainFrameEventsWindowTest, WheelTurnsZoomTheCanvasUnderThePointerAndScrollNoChoice)
{
    auto* choice = new wxChoice(frame->getLinesPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxArrayString{3, std::array<wxString, 3>{"a", "b", "c"}.data()});
    choice->SetSelection(1);
    Received choiceWheel(*choice, wxEVT_MOUSEWHEEL);
    Received canvasWheel(*canvas, wxEVT_MOUSEWHEEL);
    const double before = zoom();
    int passes = 0;

    // Over the choice: dropped, the choice keeps its entry.
    frame->pointer = choice;
    EXPECT_TRUE(sendWheel(*choice, {5, 5}, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(choiceWheel.count, 0);
    EXPECT_EQ(choice->GetSelection(), 1);
    // Over another control while the choice has the focus: dropped as well.
    choice->SetFocus();
    ci::test::processPendingEvents();
    if (wxWindow::FindFocus() == choice)
    {
        frame->pointer = field;
        Received fieldWheel(*field, wxEVT_MOUSEWHEEL);
        EXPECT_TRUE(sendWheel(*field, {5, 5}));
        EXPECT_EQ(fieldWheel.count, 0);
    }
    EXPECT_EQ(zoom(), before);

    // Over the canvas while a tab's text field has the focus: the canvas
    // zooms, once, and the field sees nothing.
    field->SetFocus();
    ci::test::processPendingEvents();
    frame->pointer = canvas;
    Received fieldWheel(*field, wxEVT_MOUSEWHEEL);
    const wxPoint middle = field->ScreenToClient(canvas->ClientToScreen(wxPoint(100, 100)));
    EXPECT_TRUE(sendWheel(*field, middle, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(canvasWheel.count, 1);
    EXPECT_EQ(fieldWheel.count, 0);
    EXPECT_GT(zoom(), before);

    // Elsewhere the wheel goes where it was sent.
    frame->pointer = field;
    const double zoomed = zoom();
    EXPECT_FALSE(sendWheel(*field, {5, 5}, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(fieldWheel.count, 1);
    EXPECT_EQ(zoom(), zoomed);
}

TEST_F(MainFrameEventsWindowTest, ReturnReachesTheFieldAndEscapeTheCanvasOrTheWindow)
{
    Received fieldKeys(*field, wxEVT_KEY_DOWN);
    Received canvasKeys(*canvas, wxEVT_KEY_DOWN);
    field->SetFocus();
    ci::test::processPendingEvents();
    ASSERT_EQ(wxWindow::FindFocus(), field);
    frame->pointer = canvas;
    int passes = 0;

    sendKey(*field, WXK_RETURN, 0, &passes);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(fieldKeys.count, 1);
    EXPECT_EQ(canvasKeys.count, 0);

    // Escape over the canvas: the canvas only, and the report window's frames close.
    wxWeakRef<wxFrame> child = reportChild();
    EXPECT_TRUE(sendKey(*field, WXK_ESCAPE, 0, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(canvasKeys.count, 1);
    EXPECT_EQ(fieldKeys.count, 1);
    ci::test::processPendingEvents();
    EXPECT_FALSE(child) << "the report window's frame closed";

    // Escape elsewhere reaches the field and stops the running operations:
    // the armed ruler ends.
    canvas->enableRuler(true);
    frame->pointer = frame->getLinesPanel();
    child = reportChild();
    const int fieldBefore = fieldKeys.count;
    EXPECT_FALSE(sendKey(*field, WXK_ESCAPE, 0, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(fieldKeys.count, fieldBefore + 1);
    EXPECT_EQ(canvasKeys.count, 1);
    EXPECT_EQ(canvas->getRuler(), 0);
    ci::test::processPendingEvents();
    EXPECT_FALSE(child);

    // Return with the pointer over the canvas and no field focused goes to the canvas.
    canvas->SetFocus();
    ci::test::processPendingEvents();
    frame->pointer = canvas;
    if (wxWindow::FindFocus() == canvas)
    {
        EXPECT_TRUE(sendKey(*frame->getLinesPanel(), WXK_RETURN, 0, &passes));
        EXPECT_EQ(passes, 1);
        EXPECT_EQ(canvasKeys.count, 2);
    }
}

TEST_F(MainFrameEventsWindowTest, CtrlZReachesTheShownLabelToolWhateverHasTheFocus)
{
    LabelToolFrame& labelTool = *frame->getLabelToolFrame();
    Received labelKeys(labelTool, wxEVT_KEY_DOWN);
    Received fieldKeys(*field, wxEVT_KEY_DOWN);
    field->SetFocus();
    frame->pointer = canvas;

    // Hidden: the key stays with the control it was sent to.
    labelTool.Hide();
    EXPECT_FALSE(sendKey(*field, 'Z', wxMOD_CONTROL));
    EXPECT_EQ(labelKeys.count, 0);
    EXPECT_EQ(fieldKeys.count, 1);

    labelTool.Show();
    ci::test::processPendingEvents();
    int passes = 0;
    EXPECT_TRUE(sendKey(*field, 'Z', wxMOD_CONTROL, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(sendKey(*canvas, 'Y', wxMOD_CONTROL, &passes));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(labelKeys.count, 2);
    EXPECT_EQ(fieldKeys.count, 1);
    // Without Ctrl a letter is typing.
    EXPECT_FALSE(sendKey(*field, 'Z'));
    EXPECT_EQ(labelKeys.count, 2);
    labelTool.Hide();
}

TEST_F(MainFrameEventsWindowTest, TheWindowsOwnKeysWorkWithTheFocusInATabsControl)
{
    field->SetFocus();
    ci::test::processPendingEvents();
    ASSERT_EQ(wxWindow::FindFocus(), field);
    ASSERT_FALSE(frame->menuBar()->IsEnabled(ID_VIEW_SCRIPT_EDITOR));
    frame->pointer = frame->getLinesPanel();
    // As the keyboard delivers it: to the frame's widget, which hands it to its focus.
    ci::test::pressLetter(*frame, 'e', wxMOD_CONTROL | wxMOD_SHIFT);
    ci::test::processPendingEvents();
    EXPECT_TRUE(frame->menuBar()->IsEnabled(ID_VIEW_SCRIPT_EDITOR));

    using Analysis = ci::heat_conduction_2d::SimulationAnalysisBase<double>;
    const bool before = Analysis::m_bQuarvelTrick1.load();
    Analysis::m_bQuarvelTrick1.store(false);
    {
        ci::test::ModalDialogAnswers dialogs;
        dialogs.answer(wxID_OK);
        int passes = 0;
        sendKey(*field, 'B', wxMOD_CONTROL | wxMOD_SHIFT, &passes);
        EXPECT_EQ(passes, 1);
        EXPECT_TRUE(Analysis::m_bQuarvelTrick1.load());
        ASSERT_EQ(dialogs.messages().size(), 1u) << "the box shows once";
        EXPECT_EQ(dialogs.messages()[0], "Mode 1: on");
        EXPECT_EQ(dialogs.titles()[0], "Message");
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // The flag is the process's: the other tests of this process run without it.
    Analysis::m_bQuarvelTrick1.store(before);
}

TEST_F(MainFrameEventsWindowTest, CtrlShiftEActsInTheDrawingTheFrameAndTheConsoleButNotInAnotherWindow)
{
    wxTextCtrl* consoleLine = nullptr;
    for (wxTextCtrl* text : ci::test::windowsBelow<wxTextCtrl>(*frame->getPythonConsole()))
        if (!text->IsMultiLine())
            consoleLine = text;
    ASSERT_NE(consoleLine, nullptr);
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    auto* otherField = new wxTextCtrl(other, wxID_ANY);
    const struct
    {
        const char* where;
        wxWindow* target;
        bool enables;
    } rows[] = {
        {"the drawing", canvas, true},
        {"the frame", frame, true},
        {"the console's command line", consoleLine, true},
        {"a window of its own", otherField, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.where);
        frame->menuBar()->Enable(ID_VIEW_SCRIPT_EDITOR, false);
        int passes = 0;
        sendKey(*row.target, 'E', wxMOD_CONTROL | wxMOD_SHIFT, &passes);
        ci::test::processPendingEvents();
        EXPECT_EQ(passes, 1);
        EXPECT_EQ(frame->menuBar()->IsEnabled(ID_VIEW_SCRIPT_EDITOR), row.enables);
    }
    other->Destroy();
    ci::test::processPendingEvents();
}

TEST_F(MainFrameEventsWindowTest, WhileATaskRunsOnlyStopTakesAClick)
{
    auto* tool = frame->getLinesPanel()->getGraph2DPrimitivesPanel()->toolButton(
        TorviKastelworksWidgets::palette::Tool::createLine);
    ASSERT_NE(tool, nullptr);
    Received toolPresses(*tool, wxEVT_LEFT_DOWN);
    Received stopPresses(*frame->stopButton(), wxEVT_LEFT_DOWN);
    const auto step = boost::make_shared<test::HeldStep>();
    frame->getTaskManager()->startTask(step, CONSTRUCTION_LINES_TASK_ID, L"Working", 0);
    ASSERT_TRUE(frame->getTaskManager()->hasRunningTasks());

    ci::test::sendMouse(*tool, wxEVT_LEFT_DOWN, {3, 3});
    ci::test::sendMouse(*frame->stopButton(), wxEVT_LEFT_DOWN, {3, 3});
    ci::test::sendMouse(*canvas, wxEVT_RIGHT_DOWN, {30, 30});
    wxCommandEvent undo(wxEVT_MENU, ID_UNDO);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(undo));
    EXPECT_EQ(toolPresses.count, 0);
    EXPECT_EQ(stopPresses.count, 1);

    step->released = true;
    test::settleTasks(*frame);
    ci::test::sendMouse(*tool, wxEVT_LEFT_DOWN, {3, 3});
    EXPECT_EQ(toolPresses.count, 1);
}

TEST_F(MainFrameEventsWindowTest, SnapButtonsLookAsTheirSettingsSay)
{
    ci::ParameterMap& snap = *ci::pparam("snap", shared.settings->m_parameters);
    ci::ParameterMap& display = *ci::pparam("grid_and_axis", shared.settings->m_parameters);
    const auto look = [&](int i)
    {
        frame->snapButton(i)->UpdateWindowUI();
        return isButtonToggled(frame->snapButton(i));
    };
    snap["grid"] = false;
    display["grid_visible"] = true;
    snap["axes"] = false;
    display["axis_visible"] = false;
    snap["vertices"] = true;
    EXPECT_TRUE(look(0));
    EXPECT_FALSE(look(1));
    EXPECT_TRUE(look(2));
    // A click: grid snap off with the grid shown switches both off.
    wxCommandEvent click(wxEVT_BUTTON, frame->snapButton(0)->GetId());
    click.SetEventObject(frame->snapButton(0));
    frame->snapButton(0)->ProcessWindowEvent(click);
    EXPECT_FALSE(ci::bparam("grid", snap));
    EXPECT_FALSE(ci::bparam("grid_visible", display));
    EXPECT_FALSE(look(0));
    snap["vertices"] = false;
    EXPECT_FALSE(look(2));
    // Without its group a button stays as it looks.
    display["axis_visible"] = true;
    EXPECT_TRUE(look(1));
    const ci::ParameterMap kept = display;
    shared.settings->m_parameters.erase("grid_and_axis");
    EXPECT_TRUE(look(1));
    shared.settings->m_parameters["grid_and_axis"] = kept;
}

} // namespace
