// The time strip on a real window under a real GL canvas, over results
// editors built in code with dynamic results of the form the default dynamic
// scripts write: the kept steps under "dynamic_steps" and the period in
// seconds under "dynamic_start_time" and "dynamic_end_time". Times are typed
// as key presses into the field, arrows pressed through the UI-action
// simulator, and the slider dragged with mouse events of its own.

#include "SimulationTimePanel.h"

#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "MouseInput.h"
#include "ReportTagFactory.h"
#include "ResultEditorFixtures.h"
#include "SimulationTimeScale.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>
#include <string>
#include <vector>

namespace time_panel_test
{
namespace
{

using Veltrin::SimulationTimePanel;

constexpr double day = 86400.0;

// A simulation's map with `steps` kept steps over [start, end] seconds.
ci::ParameterMap dynamicSimulation(int steps, double start, double end)
{
    // An empty list still stores the "dynamic_steps" key, so a count of 0 is a different case from
    // a map without the key, and the tests use both. The steps themselves are empty maps, because
    // these tests depend on how many there are and not on their content.
    return {{"dynamic_steps", std::vector<boost::any>(static_cast<std::size_t>(steps), ci::ParameterMap())},
            {"dynamic_start_time", start},
            {"dynamic_end_time", end}};
}

// A simulator node holding one simulation and the results editor over it.
struct Results
{
    result_editor_fixtures::Project project;
    boost::shared_ptr<result_editor_fixtures::Editor> editor;

    // The order matters: the simulation has to be in the project before the editor is made over
    // it, and the editor before simulation 0 can be selected at step 0. The second argument of
    // setCurrentSimulation is the dynamic step that step() later reads back.
    explicit Results(const ci::ParameterMap& simulation)
    {
        project.add(1, simulation);
        editor = project.editor();
        editor->setCurrentSimulation(0, 0);
    }
};

// Opens the two protected labels to the tests and counts the key presses that reach the panel,
// without changing how the panel handles them.
class TestPanel : public SimulationTimePanel
{
public:
    using SimulationTimePanel::m_firstValueText;
    using SimulationTimePanel::m_secondValueText;
    using SimulationTimePanel::SimulationTimePanel;

    int keyDowns = 0;

protected:
    void OnKeyDown(wxKeyEvent& event) override
    {
        // Counted before the base handler runs, so a key is recorded whatever the base class then
        // does with it. The arrow test waits on this count.
        ++keyDowns;
        SimulationTimePanel::OnKeyDown(event);
    }
};

class SimulationTimePanelTest : public ::testing::Test
{
protected:
    // The canvas and the panel are children of the frame, which deletes them, so the fixture keeps
    // plain pointers and destroys only the frame.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "time strip", wxPoint(0, 0), wxSize(700, 260));
        canvas = Veltrin::GLCanvas::create(frame, wxID_ANY, TorviKastelworksWidgets::kGLDoubleBuffer, 24, 0,
                                           wxDefaultPosition, wxSize(700, 150));
        canvas->setResourceFolder(VELTRIN_RESOURCE_DIR);
        // The flag has to be read from inside the drawing, since a finished frame clears it and a
        // look at the canvas afterwards would find false in either case.
        canvas->setRenderCallback([this] { frames.push_back(canvas->isDynamicStepChanging()); });
        panel = new TestPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        sizer->Add(panel, 0, wxEXPAND | wxALL, 5);
        frame->SetSizer(sizer);
        // The panel gets a function and not a fixed editor. It reads the fixture's manager at each
        // call, so show() can swap the results without another init().
        panel->init(canvas, factory, [this] { return manager; });
        panel->initAui();
        frame->Show();
        frame->Layout();
        // The first paint arrives through the event loop, so it is waited for, in at most 200
        // rounds. Tests therefore begin with frames already recorded and have to compare against a
        // size taken beforehand, not against zero.
        for (int i = 0; i < 200 && frames.empty(); ++i)
            repaint();
        ASSERT_FALSE(frames.empty()) << "the canvas never drew";
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules its deletion. The events are processed
        // here, while the fixture members that the canvas and panel callbacks reach through this
        // still exist.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // A step of -1 leaves the choice to the editor's current step, while another value overrides
    // it. The manager is replaced first, because updateControls() reads the results through it.
    void show(const Results& results, int step = -1)
    {
        manager = results.editor;
        panel->updateControls(step, false);
    }
    // Update() paints only what has already been invalidated and asks for no frame itself. A new
    // entry in frames thus means that the panel or canvas requested a redraw, which the drag test
    // relies on when it counts exactly one.
    void repaint()
    {
        ci::test::processPendingEvents();
        canvas->Update();
    }
    void type(const wxString& text)
    {
        // ChangeValue() sends no text event, unlike SetValue(), so emptying the field is not seen
        // as an edit. A "\r" at the end of the text acts as Enter. Without it the text is only
        // typed and not yet applied.
        panel->getTimeField()->ChangeValue("");
        ci::test::typeInto(*panel->getTimeField(), text);
    }
    void expectDashes(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(panel->m_firstValueText->GetLabel(), "-");
        EXPECT_EQ(panel->m_secondValueText->GetLabel(), "-");
        EXPECT_FALSE(panel->getSlider()->IsEnabled());
        EXPECT_FALSE(panel->getTimeField()->IsEditable());
    }
    // Reads the step from the editor, not from the panel, so it shows what the panel really
    // selected. The manager must be set before the call.
    int step() const { return manager->getCurrentDynamicStep(); }
    wxString field() const { return panel->getTimeField()->GetValue(); }
    int slider() const { return panel->getSlider()->getValue(); }

    wxFrame* frame = nullptr;
    Veltrin::GLCanvas* canvas = nullptr;
    TestPanel* panel = nullptr;
    // Shared with the panel, which stores the shown time here in seconds. Tests read it back to
    // check the time without the rounding of the field's text.
    boost::shared_ptr<Veltrin::ReportTagFactory> factory =
        boost::make_shared<Veltrin::ReportTagFactory>(boost::shared_ptr<ci::UnitsManager>());
    // Empty until show() is called, and emptied again by the test that runs the panel without an
    // editor.
    boost::shared_ptr<SimulationTimePanel::ResultsManager> manager;
    // The step-change flag as each frame saw it.
    std::vector<bool> frames;
};

TEST_F(SimulationTimePanelTest, ShowsThePeriodInItsUnitWithTheSliderAtTheStep)
{
    const Results threeDays(dynamicSimulation(11, 0.0, 3 * day));
    // Chosen before show(), which passes -1 and so has to pick up step 5 from the editor. Eleven
    // steps span ten intervals, so step 5 lies at 5/10 of the slider's 1000 and at 1.5 of the 3
    // days.
    threeDays.editor->setCurrentSimulation(0, 5);
    show(threeDays);
    EXPECT_EQ(panel->m_firstValueText->GetLabel(), "0 d");
    EXPECT_EQ(panel->m_secondValueText->GetLabel(), "3 d");
    EXPECT_EQ(slider(), 500);
    EXPECT_EQ(field(), "1.5 d");
    EXPECT_TRUE(panel->getSlider()->IsEnabled());
    EXPECT_TRUE(panel->getTimeField()->IsEditable());
    // An explicit step (a saved view's) in place of the editor's.
    panel->updateControls(10, false);
    EXPECT_EQ(slider(), 1000);
    EXPECT_EQ(field(), "3 d");

    // One day is 86400 s, not above the 172800 s where days begin, so the same kind of period is
    // now shown in hours: 5/10 of 24 h is 12 h.
    const Results oneDay(dynamicSimulation(11, 0.0, day));
    show(oneDay, 5);
    EXPECT_EQ(panel->m_secondValueText->GetLabel(), "24 h");
    EXPECT_EQ(field(), "12 h");

    // With one step there is no interval to divide by, so the slider must stay at 0. The 100 s
    // period is short enough to be shown in seconds.
    const Results single(dynamicSimulation(1, 0.0, 100.0));
    show(single, 0);
    EXPECT_EQ(slider(), 0);
    EXPECT_EQ(field(), "0 s");
    EXPECT_EQ(panel->m_secondValueText->GetLabel(), "100 s");
}

TEST_F(SimulationTimePanelTest, ResetAndResultsWithoutADynamicPeriodLeaveDashesAndDisabledControls)
{
    const Results dynamic(dynamicSimulation(11, 0.0, 3 * day));
    show(dynamic);
    // The second argument resets the strip even though valid results are still loaded.
    panel->updateControls(-1, true);
    expectDashes("reset with a dynamic result loaded");

    // Each of the three maps lacks one thing the strip needs: the start time, a step in the list,
    // or the list itself. The rest stays valid, so a failure points at one condition.
    ci::ParameterMap steady = dynamicSimulation(11, 0.0, 3 * day);
    steady.erase("dynamic_start_time");
    ci::ParameterMap noSteps = dynamicSimulation(0, 0.0, 3 * day);
    ci::ParameterMap noStepList = dynamicSimulation(1, 0.0, 3 * day);
    noStepList.erase("dynamic_steps");
    const struct
    {
        const char* name;
        ci::ParameterMap simulation;
    } rows[] = {{"without a start time", steady},
                {"with its period but no step", noSteps},
                {"with its period but no step list", noStepList}};
    for (const auto& row : rows)
    {
        // Valid results go first, so the dashes checked below must come from the change of results
        // and cannot be left over from the previous row.
        show(dynamic);
        ASSERT_EQ(panel->m_firstValueText->GetLabel(), "0 d");
        const Results results(row.simulation);
        show(results);
        expectDashes(row.name);
        // The slider's events change nothing either.
        const int before = step();
        // The control is disabled for the user, but an event can still be sent from code. The
        // handler itself has to leave the step alone when there is no dynamic period.
        panel->getSlider()->setValue(700);
        panel->getSlider()->postEvent(wxEVT_SCROLL_CHANGED);
        EXPECT_EQ(step(), before) << row.name;
    }

    manager.reset();
    panel->updateControls(-1, false);
    expectDashes("without a results editor");
}

TEST_F(SimulationTimePanelTest, DisablingForATaskKeepsTheLabels)
{
    const Results results(dynamicSimulation(11, 0.0, 3 * day));
    show(results, 5);
    // Unlike a reset, this only locks the slider and the field. The period and the current time
    // stay readable while the controls are off.
    panel->disableTimeControls();
    EXPECT_EQ(panel->m_firstValueText->GetLabel(), "0 d");
    EXPECT_EQ(panel->m_secondValueText->GetLabel(), "3 d");
    EXPECT_FALSE(panel->getSlider()->IsEnabled());
    EXPECT_FALSE(panel->getTimeField()->IsEditable());
    EXPECT_EQ(field(), "1.5 d");
}

TEST_F(SimulationTimePanelTest, TypedTimesAreReadInTheShownUnitAndLeavingTheFieldAppliesThem)
{
    // Ten days in 11 steps, shown in days.
    const Results results(dynamicSimulation(11, 0.0, 10 * day));
    show(results, 0);

    // The strip shows days, so the 5 counts as five days even with an "h" behind it: 5 of 10 days
    // gives position 500.
    type("5 h\r");
    EXPECT_EQ(slider(), 500) << "the unit after the blank is not read";
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(field(), "5 d");
    EXPECT_DOUBLE_EQ(factory->getCurrentTime(), 5 * day);

    // Twenty days would be position 2000. The slider stops at 1000, and the field is rewritten
    // from that position.
    type("20\r");
    EXPECT_EQ(slider(), 1000);
    EXPECT_EQ(step(), 10);
    EXPECT_EQ(field(), "10 d") << "the field shows the end, not the typed time";

    type("soon\r");
    EXPECT_EQ(field(), "soon") << "text that is not a number changes nothing";
    EXPECT_EQ(slider(), 1000);
    EXPECT_EQ(step(), 10);
    EXPECT_DOUBLE_EQ(factory->getCurrentTime(), 10 * day);

    type("2.5");
    EXPECT_EQ(slider(), 1000) << "typing alone applies nothing";
    // Position 250 lies in step 2, as 0.25 * 11 = 2.75 is cut to 2. The field shows the time of
    // the position, 2.5 d, and not a time rounded to the step.
    ci::test::leaveField(*panel->getTimeField(), false);
    EXPECT_EQ(slider(), 250);
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(field(), "2.5 d");
}

TEST_F(SimulationTimePanelTest, APeriodWithoutLengthShowsItsStartAndTypedTimesGoToTheStart)
{
    // Start and end are equal, so the range is 0 and the unit is seconds. A typed time cannot be
    // turned into a fraction of such a period, and goes to position 0 and step 0.
    const Results results(dynamicSimulation(11, 3600.0, 3600.0));
    show(results, 5);
    EXPECT_EQ(panel->m_firstValueText->GetLabel(), "3600 s");
    EXPECT_EQ(field(), "3600 s");
    type("7200\r");
    EXPECT_EQ(slider(), 0);
    EXPECT_EQ(step(), 0);
}

TEST_F(SimulationTimePanelTest, ArrowKeysMoveTheSliderByOneAndEveryKeyIsConsumed)
{
    const Results results(dynamicSimulation(11, 0.0, 10 * day));
    show(results, 0);
    int chars = 0;
    // wxWidgets sends a character event only after a key-down that was skipped. A count that stays
    // at 0 therefore shows that the panel consumed the keys.
    panel->Bind(wxEVT_CHAR,
                [&chars](wxKeyEvent& event)
                {
                    ++chars;
                    event.Skip();
                });
    // The slider has the focus, as after a click on it.
    const auto press = [this](int key)
    {
        // The count is taken before the press, so an earlier key cannot satisfy the wait.
        const int before = panel->keyDowns;
        return ci::test::pressKeyWithSimulator(
            *panel, key, [this] { panel->getSlider()->SetFocus(); },
            [this, before] { return panel->keyDowns > before; });
    };

    // At the start the left arrow keeps the slider there but selects the step again and repaints.
    manager->setCurrentSimulation(0, 3);
    const std::size_t framesBefore = frames.size();
    ASSERT_TRUE(press(WXK_LEFT)) << "the key never reached the panel";
    repaint();
    EXPECT_EQ(slider(), 0);
    EXPECT_EQ(step(), 0);
    EXPECT_GT(frames.size(), framesBefore);

    panel->getSlider()->setValue(499);
    ASSERT_TRUE(press(WXK_RIGHT));
    EXPECT_EQ(slider(), 500);
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(field(), "5 d");

    ASSERT_TRUE(press('a'));
    ASSERT_TRUE(press(WXK_TAB));
    repaint();
    EXPECT_EQ(chars, 0) << "a key went on past the panel";
    EXPECT_EQ(slider(), 500);
}

TEST_F(SimulationTimePanelTest, ADragFollowsEveryMoveWithTheStepChangeFlagAndTheReleaseClearsItInOneFrame)
{
    const Results results(dynamicSimulation(11, 0.0, 10 * day));
    show(results, 0);
    TorviKastelworksWidgets::TorviSlider& slider = *panel->getSlider();
    // Each track event finds the throttle's 100 ms gone.
    std::int64_t now = 0;
    // The clock advances with each reading and not with real time, so the throttle lets every move
    // through however fast the test runs.
    slider.setTrackClock([&now] { return now += 200000; });
    wxRect thumb;
    slider.getThumbRect(thumb);
    // The middle of the thumb, so that the press takes hold of it and does not land on the track
    // beside it.
    const wxPoint grip(thumb.x + thumb.width / 2, slider.GetClientSize().y / 2);
    ci::test::sendMouse(slider, wxEVT_LEFT_DOWN, grip);

    const auto expectShowing = [&](const char* when)
    {
        SCOPED_TRACE(when);
        int expectedStep = 0;
        // Without a period the function returns 0 but still sets the step, which is all that is
        // wanted here.
        const double seconds =
            Veltrin::simulation_time::sliderToTime(slider.getValue(), 0, 1000, 11, nullptr, expectedStep);
        EXPECT_EQ(seconds, 0.0);
        EXPECT_EQ(step(), expectedStep);
        // The fraction is divided as float and only then widened. A division in double would
        // differ by more than EXPECT_DOUBLE_EQ allows for positions such as 100, since 0.1f is not
        // 0.1.
        EXPECT_DOUBLE_EQ(factory->getCurrentTime(),
                         static_cast<double>(slider.getValue() / 1000.0f) * 10 * day);
        EXPECT_EQ(field(), Veltrin::simulation_time::formattedTime(factory->getCurrentTime(), 10 * day));
    };
    int lastValue = slider.getValue();
    // Distances from the grip, not from the previous move, so they have to grow for the slider's
    // value to rise each time.
    for (const int dx : {60, 150, 260})
    {
        SCOPED_TRACE(dx);
        ci::test::sendMouse(slider, wxEVT_MOTION, grip + wxPoint(dx, 0));
        ASSERT_GT(slider.getValue(), lastValue);
        lastValue = slider.getValue();
        EXPECT_TRUE(canvas->isDynamicStepChanging());
        const std::size_t before = frames.size();
        repaint();
        expectShowing("while dragging");
        ASSERT_GT(frames.size(), before);
        EXPECT_TRUE(frames.back()) << "a frame of the drag drew without the step-change flag";
        EXPECT_FALSE(canvas->isDynamicStepChanging()) << "every frame ends the step change it drew";
    }
    EXPECT_GT(step(), 0);

    const std::size_t beforeRelease = frames.size();
    // The release lies 40 pixels beyond the last move, so the strip must also take over the
    // position at which the button is let go.
    ci::test::sendMouse(slider, wxEVT_LEFT_UP, grip + wxPoint(300, 0));
    repaint();
    expectShowing("after the release");
    EXPECT_TRUE(panel->isThumbReleased());
    EXPECT_FALSE(canvas->isDynamicStepChanging());
    ASSERT_EQ(frames.size(), beforeRelease + 1) << "the release asks for one frame";
    EXPECT_FALSE(frames.back());
}

TEST(SimulationTimePanelEventOrderTest, TheToolkitRunsHandlersBoundLaterFirst)
{
    // The panel's track and release handlers rely on this to run before its general scroll handler.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "order");
    std::string order;
    frame->Bind(wxEVT_SCROLL_THUMBTRACK,
                [&order](wxScrollEvent& event)
                {
                    order += "first ";
                    event.Skip();
                });
    frame->Bind(wxEVT_SCROLL_THUMBTRACK,
                [&order](wxScrollEvent& event)
                {
                    order += "second ";
                    event.Skip();
                });
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK);
    // Handled synchronously, so the text is complete on return. Both handlers skip the event; if
    // the later one did not, the earlier one would never run.
    frame->ProcessWindowEvent(event);
    EXPECT_EQ(order, "second first ");
    frame->Destroy();
    ci::test::processPendingEvents();
}

TEST_F(SimulationTimePanelTest, TrackEventsRaiseTheStepChangeFlagAndReleaseOrPageEventsLowerIt)
{
    const Results results(dynamicSimulation(11, 0.0, 10 * day));
    show(results, 0);
    TorviKastelworksWidgets::TorviSlider& slider = *panel->getSlider();
    // Track events alternate with the others, so the flag has to change from row to row. Steps
    // follow from value * 11 / 1000 cut to a whole number: 550 gives 6.05, so step 6.
    const struct
    {
        wxEventType type;
        int value;
        int step;
        bool changing;
        bool released;
    } rows[] = {
        {wxEVT_SCROLL_THUMBRELEASE, 100, 1, false, true}, {wxEVT_SCROLL_THUMBTRACK, 250, 2, true, false},
        {wxEVT_SCROLL_PAGEDOWN, 400, 4, false, true},     {wxEVT_SCROLL_THUMBTRACK, 550, 6, true, false},
        {wxEVT_SCROLL_PAGEUP, 700, 7, false, true},       {wxEVT_SCROLL_CHANGED, 850, 9, false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        slider.setValue(row.value);
        // No pending events are processed before the checks, so the handlers must have finished
        // when postEvent() returns. No repaint() is called either, so the lowered flag is not owed
        // to a frame drawn by the test.
        slider.postEvent(row.type);
        EXPECT_EQ(canvas->isDynamicStepChanging(), row.changing);
        EXPECT_EQ(panel->isThumbReleased(), row.released);
        EXPECT_EQ(step(), row.step) << "every scroll event selects the step";
    }
}

} // namespace
} // namespace time_panel_test
