// The main window's event filter on the events it sees most: 1,000,000 mouse
// motions and paints (half each) handed to a plain event handler through the
// toolkit's event filter, once with the filter the application installs (it
// asks the main window's filterEvent) and once with a filter that answers -1
// at once, in one run, alternating rounds; then the same events handed to the
// two filters directly. Reports nanoseconds per event and the difference
// (target: under 1 µs more than the empty filter). Needs an X display: run it
// under xvfb-run.

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"

#include "GLCanvas.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::median;

constexpr int kEvents = 1000000;
constexpr int kRounds = 5;

// As the application's filter: every event to the main window.
class WindowFilter : public wxEventFilter
{
public:
    explicit WindowFilter(MainFrame& frame) : m_frame(frame) {}
    int FilterEvent(wxEvent& event) override { return m_frame.filterEvent(event); }

private:
    MainFrame& m_frame;
};

// A paint event as the filter sees it (the toolkit makes real ones only inside a repaint).
class PaintEvent : public wxEvent
{
public:
    explicit PaintEvent(wxWindow* window) : wxEvent(window->GetId(), wxEVT_PAINT) { SetEventObject(window); }
    wxEvent* Clone() const override { return new PaintEvent(*this); }
};

class EmptyFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent&) override { return -1; }
};

// Nanoseconds per event through the toolkit's dispatch with `filter` installed.
double dispatched(wxEventFilter& filter, wxMouseEvent& motion, wxEvent& paint)
{
    wxEvtHandler sink;
    wxEvtHandler::AddFilter(&filter);
    const auto start = Clock::now();
    for (int i = 0; i < kEvents / 2; ++i)
    {
        sink.ProcessEvent(motion);
        sink.ProcessEvent(paint);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    wxEvtHandler::RemoveFilter(&filter);
    return seconds * 1e9 / kEvents;
}

// Nanoseconds per event with the filter called alone; `sum` keeps the calls.
double direct(wxEventFilter& filter, wxMouseEvent& motion, wxEvent& paint, long& sum)
{
    const auto start = Clock::now();
    for (int i = 0; i < kEvents / 2; ++i)
    {
        sum += filter.FilterEvent(motion);
        sum += filter.FilterEvent(paint);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() * 1e9 / kEvents;
}

int run()
{
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    const auto settings = boost::make_shared<Settings>();
    const auto units = boost::make_shared<ci::UnitsManager>();
    const MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
    const auto project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    auto* frame = new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR,
                                wxEmptyString, application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    for (int i = 0; i < 5; ++i)
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }

    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(frame->getGLCanvas());
    PaintEvent paint(frame->getGLCanvas());
    WindowFilter window(*frame);
    EmptyFilter empty;
    std::vector<double> windowDispatched, emptyDispatched, windowDirect, emptyDirect;
    long sum = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        emptyDispatched.push_back(dispatched(empty, motion, paint));
        windowDispatched.push_back(dispatched(window, motion, paint));
        emptyDirect.push_back(direct(empty, motion, paint, sum));
        windowDirect.push_back(direct(window, motion, paint, sum));
    }
    const double a = median(windowDispatched);
    const double b = median(emptyDispatched);
    const double c = median(windowDirect);
    const double d = median(emptyDirect);
    std::printf("event filter, %d motion and paint events, median of %d rounds (ns per event)\n", kEvents,
                kRounds);
    std::printf("  through dispatch:  main window %.1f   empty filter %.1f   difference %.1f   ratio %.2f\n", a, b,
                a - b, a / b);
    std::printf("  filter alone:      main window %.1f   empty filter %.1f   difference %.1f   ratio %.2f\n", c, d,
                c - d, c / d);
    std::printf("  (the empty filter alone is inlined away: the main window's figure is its whole cost)\n");
    std::printf("  target: under 1000 ns more than the empty filter: %s (checksum %ld)\n",
                a - b < 1000.0 ? "met" : "NOT met", sum);
    // Deleted before the objects it holds references to.
    frame->Destroy();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
