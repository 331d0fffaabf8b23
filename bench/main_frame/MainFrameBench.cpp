// Times building and showing the main window (init, Show, the events until
// idle) beside the bare main-window form in the same run, and init alone
// against its 1 s target (warm caches: the first run is counted too, the
// median is reported), then reports the
// resident memory after rounds of clearProject and generateProjectManagers
// on the one-section project of a new window. Last, a tab change on that
// project once its graph is valid: from the notebook's page event to the end
// of the stage task handled and the window enabled again, beside the bare
// notebook's own page change (the form with no handlers); target under 50 ms.

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "WindowBenchSupport.h"
#include "MainFrameIds.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulatorEvent.h"

#include "heat_conduction_2d/Climatic.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/NativeStyling.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::millisecondsSince;
using bench::median;

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Shared
{
    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    boost::shared_ptr<ProjectData> project =
        boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
};

class CountingWindow : public MainFrame
{
public:
    using MainFrame::MainFrame;
    int ends = 0;
    void handleTaskEndEvent(SimulatorEvent& event) override
    {
        MainFrame::handleTaskEndEvent(event);
        ++ends;
    }
};

// The bare form, its notebook reachable.
class BareForm : public MainFrameBase
{
public:
    BareForm() : MainFrameBase(nullptr) {}
    wxAuiNotebook* notebook() const { return m_mainNotebook; }
};

void dispatchPending()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
}

// One change to the page with `id` and the end it waits for.
double timedChange(CountingWindow& frame, int id)
{
    wxAuiNotebook* notebook = frame.getMainNotebook();
    const int endsBefore = frame.ends;
    const auto start = Clock::now();
    notebook->SetSelection(static_cast<std::size_t>(frame.pagePosition(id)));
    while (frame.ends == endsBefore || !notebook->IsEnabled())
    {
        frame.waitForTasksEnd();
        dispatchPending();
    }
    return millisecondsSince(start);
}

void timeTabChanges()
{
    Shared shared;
    auto* frame = new CountingWindow(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                                     VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    dispatchPending();

    // The first walk validates the graph; the timed walks find it valid.
    const int stages[] = {ID_ELEMENTS_PANEL, ID_AREAS_PANEL, ID_BOUNDARY_PANEL};
    for (const int id : stages)
        timedChange(*frame, id);

    constexpr int rounds = 25;
    std::vector<double> window;
    for (int round = 0; round < rounds; ++round)
        for (const int id : {ID_ELEMENTS_PANEL, ID_AREAS_PANEL, ID_BOUNDARY_PANEL, ID_AREAS_PANEL})
            window.push_back(timedChange(*frame, id));
    // Deleted at idle time, before the objects it was built with go.
    frame->Destroy();
    bench_window::processUntilIdle();

    auto* bare = new BareForm;
    for (const int id : {ID_LINES_PANEL, ID_ELEMENTS_PANEL, ID_AREAS_PANEL})
        bare->notebook()->AddPage(new wxPanel(bare->notebook(), id), wxEmptyString);
    bare->Show();
    dispatchPending();
    std::vector<double> form;
    for (int round = 0; round < rounds; ++round)
        for (const std::size_t page : {1u, 2u, 1u, 0u})
        {
            const auto start = Clock::now();
            bare->notebook()->SetSelection(page);
            dispatchPending();
            form.push_back(millisecondsSince(start));
        }
    bare->Destroy();
    dispatchPending();

    const double windowMs = median(window);
    const double formMs = median(form);
    std::printf("tab change on a valid graph, median of %zu: main window %.2f ms (worst %.2f ms), "
                "bare notebook %.2f ms, ratio %.1f; target 50 ms: %.3f of it\n",
                window.size(), windowMs, *std::max_element(window.begin(), window.end()), formMs,
                windowMs / formMs, windowMs / 50.0);
}

// The process's processor time: on a shared machine the wall time of one run
// also holds the time other processes took the processor away.
double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// `initMs` and `initCpuMs`, when given, receive the wall and processor time
// of init alone (the window built by its initializer, before it is shown).
MainFrame* buildWindow(Shared& shared, double* initMs = nullptr, double* initCpuMs = nullptr)
{
    auto* frame = new MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                                VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application);
    const auto start = Clock::now();
    const double cpuStart = processorMilliseconds();
    frame->init(wxEmptyString, wxEmptyString);
    if (initCpuMs)
        *initCpuMs = processorMilliseconds() - cpuStart;
    if (initMs)
        *initMs = millisecondsSince(start);
    frame->Show();
    bench_window::processUntilIdle();
    return frame;
}

// One text field styled on its own in the built window, outside any batch, as
// a dialog or a panel built later styles its controls: median of 20.
void timeOneStyledField(MainFrame& frame)
{
    std::vector<double> styled;
    for (int i = 0; i < 20; ++i)
    {
        auto* field = new wxTextCtrl(&frame, wxID_ANY, "Text");
        const auto start = Clock::now();
        TorviKastelworksWidgets::TIWGLInitTextCtrl(field, *wxBLACK, *wxWHITE);
        // The restyle is paid when the styles are next read.
        field->GetBestSize();
        frame.GetEffectiveMinSize();
        styled.push_back(millisecondsSince(start));
        field->Destroy();
        bench_window::processUntilIdle();
    }
    std::printf("one text field styled in the built window, median of 20: %.2f ms (worst %.2f ms)\n",
                median(styled), *std::max_element(styled.begin(), styled.end()));
}

// With `initOnly` the memory rounds and the tab changes are left out.
int run(bool initOnly)
{
    // The toolkit's messages go to stderr: its default log window would
    // stop the run at the first idle time for a box nobody answers.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // The pictures are read as the program reads them.
    wxInitAllImageHandlers();
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    constexpr int runs = 7;
    std::vector<double> window;
    std::vector<double> form;
    std::vector<double> initWall;
    std::vector<double> initCpu;
    for (int i = 0; i < runs; ++i)
    {
        {
            Shared shared;
            const auto start = Clock::now();
            double initMs = 0.0;
            double initCpuMs = 0.0;
            MainFrame* frame = buildWindow(shared, &initMs, &initCpuMs);
            initWall.push_back(initMs);
            initCpu.push_back(initCpuMs);
            window.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            frame->Destroy();
            bench_window::processUntilIdle();
        }
        {
            const auto start = Clock::now();
            auto* bare = new MainFrameBase(nullptr);
            bare->Show();
            bench_window::processUntilIdle();
            form.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            bare->Destroy();
            bench_window::processUntilIdle();
        }
    }
    const double windowMs = median(window);
    const double formMs = median(form);
    std::printf("build and show, median of %d: main window %.1f ms, bare form %.1f ms, ratio %.2f\n", runs,
                windowMs, formMs, windowMs / formMs);
    const double initMs = median(initWall);
    std::printf("init alone, median of %d: %.1f ms (worst %.1f ms), bare form built and shown %.1f ms, "
                "ratio %.1f; target 1000 ms: %.3f of it\n",
                runs, initMs, *std::max_element(initWall.begin(), initWall.end()), formMs, initMs / formMs,
                initMs / 1000.0);
    std::printf("init alone, processor time of the process, median of %d: %.1f ms (worst %.1f ms)\n", runs,
                median(initCpu), *std::max_element(initCpu.begin(), initCpu.end()));
    Shared shared;
    MainFrame* frame = buildWindow(shared);
    timeOneStyledField(*frame);
    if (initOnly)
    {
        frame->Destroy();
        bench_window::processUntilIdle();
        return 0;
    }
    const double before = residentMiB();
    double afterFirst = 0.0;
    for (int round = 1; round <= 100; ++round)
    {
        frame->clearProject(true);
        frame->generateProjectManagers(true, false);
        bench_window::processUntilIdle();
        if (round == 1)
            afterFirst = residentMiB();
        if (round == 1 || round == 10 || round == 50 || round == 100)
            std::printf("resident after %3d rounds of clearProject and generateProjectManagers: %.1f MiB\n",
                        round, residentMiB());
    }
    std::printf("growth from round 1 to round 100: %.2f MiB (window built: %.1f MiB)\n",
                residentMiB() - afterFirst, before);
    frame->Destroy();
    bench_window::processUntilIdle();

    timeTabChanges();
    return 0;
}

} // namespace

// "main_frame_bench init" times the building of the window alone.
int main(int argc, char** argv)
{
    const bool initOnly = argc > 1 && std::string(argv[1]) == "init";
    return bench::runWithToolkit(argv, [initOnly] { return run(initOnly); });
}
