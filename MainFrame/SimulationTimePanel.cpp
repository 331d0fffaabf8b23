#include "SimulationTimePanel.h"

#include "AuiArt.h"
#include "FormBinding.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "MainFrameIds.h"
#include "ReportTagFactory.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTimeScale.h"
#include "parameter/Parameters.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

using simulation_time::Period;
using ResultsManager = SimulationTimePanel::ResultsManager;

// The stored period and the step count of the manager's current simulation
// (0 steps without one); false when there is no current simulation or it
// lacks either time.
bool storedPeriod(const ResultsManager* manager, Period& period)
{
    period = Period();
    if (manager == nullptr)
        return false;
    const int simulation = manager->getCurrentSimulation();
    if (simulation < 0 || simulation >= manager->getNumSimulations())
        return false;
    period.steps = manager->getNumDynamicSteps(simulation);
    const ci::ParameterMap* map = manager->getSimulationParams(simulation, -1);
    if (map == nullptr)
        return false;
    const bool hasStart = ci::get_param("dynamic_start_time", *map, period.start);
    const bool hasEnd = ci::get_param("dynamic_end_time", *map, period.end);
    return hasStart && hasEnd;
}

// A result with its period and at least one kept step: only such a result
// has a time to show and steps to walk through.
bool dynamicPeriod(const ResultsManager* manager, Period& period)
{
    return storedPeriod(manager, period) && period.steps > 0;
}

} // namespace

SimulationTimePanel::SimulationTimePanel(wxWindow* parent)
    : SimulationTimePanelBase(parent, ID_SIMULATION_TIME_PANEL, wxDefaultPosition, defaultSize(),
                              defaultStyle)
{
    wxPanel* fieldHolder = AuiArt::getGraphicLayout()->createTorviTextCtrl(this, &m_timeField,
                                                                           wxTE_PROCESS_ENTER, wxDefaultSize);
    m_rowSizer->Insert(1, fieldHolder, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_timeField->Enable(false);
    m_slider = new TorviKastelworksWidgets::TorviSlider(this, wxID_ANY, 0, sliderMinimum, sliderMaximum,
                                                        wxDefaultPosition, wxSize(-1, 20), wxSL_HORIZONTAL,
                                                        wxDefaultValidator, "slider");
    m_rowSizer->Insert(3, m_slider, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    connectHandlers(true);
}

SimulationTimePanel::~SimulationTimePanel()
{
    // The field and the slider outlive this destructor; a focus change while
    // they go must not reach a half-destroyed panel.
    connectHandlers(false);
}

int SimulationTimePanel::connectHandlers(bool connect)
{
    FormConnections<SimulationTimePanel> connections(connect, this);
    connections.add(*m_timeField, wxEVT_KILL_FOCUS, &SimulationTimePanel::OnSimulationTimeTextKillFocus);
    connections.add(*m_timeField, wxEVT_TEXT_ENTER, &SimulationTimePanel::OnSimulationTimeTextEnter);
    for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
                             wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                             wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        connections.add(*m_slider, type, &SimulationTimePanel::OnSimulationTimeScroll);
    // Bound after the general handler, so the toolkit runs these first.
    connections.add(*m_slider, wxEVT_SCROLL_PAGEDOWN, &SimulationTimePanel::OnSimulationTimeScrollBig);
    connections.add(*m_slider, wxEVT_SCROLL_PAGEUP, &SimulationTimePanel::OnSimulationTimeScrollBig);
    connections.add(*m_slider, wxEVT_SCROLL_THUMBRELEASE,
                    &SimulationTimePanel::OnSimulationTimeScrollRelease);
    connections.add(*m_slider, wxEVT_SCROLL_THUMBTRACK, &SimulationTimePanel::OnSimulationTimeScrollTrack);
    // The strip never keeps the focus itself (it hands it to the field or the
    // slider), and the toolkit does not pass a child's keys on to its parent:
    // the arrows reach the strip's key handler from the slider.
    connections.add(*m_slider, wxEVT_KEY_DOWN, &SimulationTimePanel::OnKeyDown);
    return connections.count();
}

void SimulationTimePanel::init(GLCanvas* canvas, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                               const ManagerGetter& getManager)
{
    m_canvas = canvas;
    m_reportTagFactory = reportTagFactory;
    m_getManager = getManager;
}

void SimulationTimePanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(m_slider);
    for (wxStaticText* label : {m_timeText, m_firstValueText, m_secondValueText})
        label->SetForegroundColour(layout->m_labelForegroundColor);
}

void SimulationTimePanel::updateControls(int step, bool reset)
{
    for (wxStaticText* label : {m_firstValueText, m_secondValueText})
        label->SetLabel(translated("-"));
    disableTimeControls();
    if (reset)
        return;
    Period period;
    int current = 0;
    if (!getDynamicSimulationTime(step, period.start, period.end, period.steps, current))
        return;
    const double range = period.range();
    m_firstValueText->SetLabel(simulation_time::formattedTime(period.start, range));
    m_secondValueText->SetLabel(simulation_time::formattedTime(period.end, range));
    m_slider->setValue(simulation_time::stepToSlider(current, period.steps, sliderMinimum, sliderMaximum));
    int shownStep = 0;
    const double time = simulation_time::sliderToTime(m_slider->getValue(), sliderMinimum, sliderMaximum,
                                                      period.steps, &period, shownStep);
    m_timeField->ChangeValue(simulation_time::formattedTime(time, range));
    m_slider->Enable(true);
    m_timeField->Enable(true);
    m_rowSizer->Layout();
}

void SimulationTimePanel::disableTimeControls()
{
    m_slider->Enable(false);
    m_timeField->Enable(false);
}

bool SimulationTimePanel::getDynamicSimulationTime(int step, double& start, double& end, int& stepCount,
                                                   int& currentStep) const
{
    const auto manager = currentManager();
    Period period;
    if (!dynamicPeriod(manager.get(), period))
        return false;
    start = period.start;
    end = period.end;
    stepCount = period.steps;
    currentStep = step == -1 ? manager->getCurrentDynamicStep() : step;
    return true;
}

void SimulationTimePanel::getFormattedTime(double time, double range, wxString& text)
{
    text = simulation_time::formattedTime(time, range);
}

double SimulationTimePanel::getTimeFactor(double range, wxString* unit)
{
    return simulation_time::timeFactor(range, unit);
}

double SimulationTimePanel::sliderToSimulationTime(int position, int& step) const
{
    Period period;
    const bool timed = storedPeriod(currentManager().get(), period);
    return simulation_time::sliderToTime(position, sliderMinimum, sliderMaximum, period.steps,
                                         timed ? &period : nullptr, step);
}

boost::shared_ptr<SimulationTimePanel::ResultsManager> SimulationTimePanel::currentManager() const
{
    return m_getManager ? m_getManager() : boost::shared_ptr<ResultsManager>();
}

void SimulationTimePanel::detach()
{
    m_getManager.clear();
    m_stepChanged.clear();
    m_canvas = nullptr;
    m_reportTagFactory.reset();
}

int SimulationTimePanel::simulationTimeToSlider(double time, int& step) const
{
    Period period;
    if (!storedPeriod(currentManager().get(), period))
        return 0;
    return simulation_time::timeToSlider(time, sliderMinimum, sliderMaximum, period, step);
}

void SimulationTimePanel::OnSimulationTimeScroll(wxScrollEvent& event)
{
    event.Skip();
    const auto manager = currentManager();
    Period period;
    if (!dynamicPeriod(manager.get(), period))
        return;
    int step = 0;
    const double time = simulation_time::sliderToTime(m_slider->getValue(), sliderMinimum, sliderMaximum,
                                                      period.steps, &period, step);
    m_timeField->ChangeValue(simulation_time::formattedTime(time, period.range()));
    if (m_reportTagFactory)
        m_reportTagFactory->setCurrentTime(time);
    const int shown = manager->getCurrentDynamicStep();
    manager->setCurrentSimulation(manager->getCurrentSimulation(), step);
    if (m_canvas != nullptr && !m_canvas->isRendering() && !m_bThumbReleased)
    {
        m_canvas->setDynamicStepChanging(true);
        m_canvas->Refresh();
    }
    if (m_stepChanged && manager->getCurrentDynamicStep() != shown)
        m_stepChanged();
}

void SimulationTimePanel::OnSimulationTimeScrollTrack(wxScrollEvent& event)
{
    event.Skip();
    m_bThumbReleased = false;
}

void SimulationTimePanel::OnSimulationTimeScrollRelease(wxScrollEvent& event)
{
    event.Skip();
    if (m_canvas != nullptr)
        m_canvas->setDynamicStepChanging(false);
    refreshCanvas();
    m_bThumbReleased = true;
}

void SimulationTimePanel::OnSimulationTimeScrollBig(wxScrollEvent& event)
{
    OnSimulationTimeScrollRelease(event);
}

void SimulationTimePanel::OnSimulationTimeTextEnter(wxCommandEvent& event)
{
    event.Skip();
    double time = 0.0;
    if (!simulation_time::parseDisplayedTime(m_timeField->GetValue(), time))
        return;
    int step = 0;
    m_slider->setValue(simulationTimeToSlider(time, step));
    wxScrollEvent scroll;
    OnSimulationTimeScroll(scroll);
    refreshCanvas();
}

void SimulationTimePanel::OnSimulationTimeTextKillFocus(wxFocusEvent& event)
{
    wxCommandEvent enter;
    OnSimulationTimeTextEnter(enter);
    event.Skip();
}

void SimulationTimePanel::OnKeyDown(wxKeyEvent& event)
{
    // Every key ends here, arrows or not.
    const int key = event.GetKeyCode();
    if (key != WXK_RIGHT && key != WXK_LEFT)
        return;
    m_slider->setValue(m_slider->getValue() + (key == WXK_RIGHT ? 1 : -1));
    wxScrollEvent scroll;
    OnSimulationTimeScroll(scroll);
    refreshCanvas();
}

void SimulationTimePanel::refreshCanvas()
{
    if (m_canvas != nullptr)
        m_canvas->Refresh();
}

} // namespace Veltrin
