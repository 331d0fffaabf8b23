#pragma once

// The time strip below the canvas with which the user walks through the steps
// of a dynamic result: the time of the chosen step in a unit that suits the
// simulated period, a slider over the steps, a field to type a time and the
// arrow keys. It tells the current results editor which step to show, keeps
// the report time in step, asks the canvas to repaint and tells its owner
// that another step is shown (the legend spans the step on show).
//
// The slider's track, release and page handlers are bound after the general one, so
// the toolkit runs them first: a drag's track event clears the released flag
// before the general handler decides whether the canvas repaints as a drag.
//
// The arrow keys step the slider by one while the strip or its slider has
// the keyboard focus; every key that reaches them ends there.
//
// GUI thread only.

#include "SimulationTimePanelBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

class wxFocusEvent;
class wxScrollEvent;

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace TorviKastelworksWidgets
{
class TorviSlider;
class TorviTextCtrl;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class GLCanvas;
class ReportTagFactory;

class SimulationTimePanel : public SimulationTimePanelBase
{
public:
    using ResultsManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    // The results editor of the Simulation tab's current result; may give an empty pointer.
    using ManagerGetter = boost::function<boost::shared_ptr<ResultsManager>()>;
    using StepChangedCallback = boost::function<void()>;

    static constexpr int sliderMinimum = 0;
    static constexpr int sliderMaximum = 1000;

    explicit SimulationTimePanel(wxWindow* parent);
    ~SimulationTimePanel() override;
    SimulationTimePanel(const SimulationTimePanel&) = delete;
    SimulationTimePanel& operator=(const SimulationTimePanel&) = delete;

    // Must come before any event reaches the panel.
    void init(GLCanvas* canvas, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
              const ManagerGetter& getManager);
    void initAui();
    // Called after the slider, an arrow key or a typed time brought another
    // step of the current result on show; may be empty.
    void setStepChangedCallback(const StepChangedCallback& callback) { m_stepChanged = callback; }
    // The window that gave the callbacks is going: from here on the panel
    // reaches neither its results nor its canvas (the toolkit still sends the
    // time field a focus loss while the window is destroyed).
    void detach();

    // Shows the current result's period with the slider at `step` (-1: the
    // editor's current step); with `reset`, or without a dynamic result, the
    // labels show "-" and the slider and the field are disabled.
    void updateControls(int step, bool reset);
    // While a task runs; the labels keep their texts.
    void disableTimeControls();

    // The period, the step count and the step (-1: the editor's current one)
    // of the current result; false when it is no dynamic result.
    bool getDynamicSimulationTime(int step, double& start, double& end, int& stepCount,
                                  int& currentStep) const;
    static void getFormattedTime(double time, double range, wxString& text);
    static double getTimeFactor(double range, wxString* unit = nullptr);
    // Seconds at the slider position (0 without the result's times) and its step.
    double sliderToSimulationTime(int position, int& step) const;
    // The slider position of a time in the displayed unit, not limited to the
    // slider's range, and its step; 0 without the result's times (step untouched).
    int simulationTimeToSlider(double time, int& step) const;

    void OnSimulationTimeScroll(wxScrollEvent& event);
    void OnSimulationTimeScrollBig(wxScrollEvent& event);
    void OnSimulationTimeScrollRelease(wxScrollEvent& event);
    void OnSimulationTimeScrollTrack(wxScrollEvent& event);
    void OnSimulationTimeTextEnter(wxCommandEvent& event);
    void OnSimulationTimeTextKillFocus(wxFocusEvent& event);

    TorviKastelworksWidgets::TorviSlider* getSlider() const { return m_slider; }
    TorviKastelworksWidgets::TorviTextCtrl* getTimeField() const { return m_timeField; }
    bool isThumbReleased() const { return m_bThumbReleased; }

protected:
    void OnKeyDown(wxKeyEvent& event) override;

private:
    int connectHandlers(bool connect);
    void refreshCanvas();
    // The current results editor; empty after detach().
    boost::shared_ptr<ResultsManager> currentManager() const;

    GLCanvas* m_canvas = nullptr;
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    ManagerGetter m_getManager;
    StepChangedCallback m_stepChanged;
    // False while the thumb is dragged; true after a release or a page step.
    bool m_bThumbReleased = false;
    TorviKastelworksWidgets::TorviTextCtrl* m_timeField = nullptr;
    TorviKastelworksWidgets::TorviSlider* m_slider = nullptr;
};

} // namespace Veltrin
