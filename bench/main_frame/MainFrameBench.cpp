// Times building and showing the main window (init, Show, the events until
// idle) beside the bare main-window form in the same run, then reports the
// resident memory after rounds of clearProject and generateProjectManagers
// on the one-section project of a new window.

#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"

#include "heat_conduction_2d/Climatic.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Veltrin;
using Clock = std::chrono::steady_clock;

void processUntilIdle()
{
    for (int i = 0; i < 5; ++i)
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

MainFrame* buildWindow(Shared& shared)
{
    auto* frame = new MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                                VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    processUntilIdle();
    return frame;
}

int run()
{
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    constexpr int runs = 7;
    std::vector<double> window;
    std::vector<double> form;
    for (int i = 0; i < runs; ++i)
    {
        {
            Shared shared;
            const auto start = Clock::now();
            MainFrame* frame = buildWindow(shared);
            window.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            frame->Destroy();
            processUntilIdle();
        }
        {
            const auto start = Clock::now();
            auto* bare = new MainFrameBase(nullptr);
            bare->Show();
            processUntilIdle();
            form.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            bare->Destroy();
            processUntilIdle();
        }
    }
    const double windowMs = median(window);
    const double formMs = median(form);
    std::printf("build and show, median of %d: main window %.1f ms, bare form %.1f ms, ratio %.2f\n", runs,
                windowMs, formMs, windowMs / formMs);

    Shared shared;
    MainFrame* frame = buildWindow(shared);
    const double before = residentMiB();
    double afterFirst = 0.0;
    for (int round = 1; round <= 100; ++round)
    {
        frame->clearProject(true);
        frame->generateProjectManagers(true, false);
        processUntilIdle();
        if (round == 1)
            afterFirst = residentMiB();
        if (round == 1 || round == 10 || round == 50 || round == 100)
            std::printf("resident after %3d rounds of clearProject and generateProjectManagers: %.1f MiB\n",
                        round, residentMiB());
    }
    std::printf("growth from round 1 to round 100: %.2f MiB (window built: %.1f MiB)\n",
                residentMiB() - afterFirst, before);
    frame->Destroy();
    processUntilIdle();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
