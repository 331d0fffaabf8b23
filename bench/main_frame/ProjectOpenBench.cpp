// Timed program (not part of the test run), under an X display:
//   project_open_bench [cells per side, default 172]
// The large project of the project-file benchmark (a simulated result on a
// mesh of about 1,000,000 triangles) is saved once, then opened
// 1. by the document's own load (the reference: header, checked archive,
//    take-over, relinking), and
// 2. through the main window's load road (loadProject with the clear, as a
//    script or "Open backup..." opens it: the read, the window's clear, the
//    editors rebuilt, recent files, camera, title, scripts), up to the first
//    paint of the canvas (the events until idle after the load),
// side by side in alternating rounds; times are the best of the rounds.
// Then, with the project open in the window, File > "Save" (saveProject, as
// the menu and Ctrl+S run it) against the document's own save of the same
// project, alternating, and one backup of the modified project.
// Then the resident memory over 50 runs of applySettings.

#include "WindowBenchSupport.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"

#include "AnySerializationTypes.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "ValidatorGraphInst.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

using namespace Veltrin;
namespace hc = ci::heat_conduction_2d;
using Clock = std::chrono::steady_clock;

int g_cells = 172;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int run()
{
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    addAnySerializationTypes();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "veltrin-open-bench.plq";
    const std::wstring file = bench_window::saveLargeProject(path, g_cells);
    std::printf("file %.1f MB\n", std::filesystem::file_size(path) / 1e6);

    auto settings = boost::make_shared<Settings>();
    ci::set_param("check", *ci::pparam("updates", settings->m_parameters), std::string("never"));
    // Started without a file: no template chooser, and the toolkit's log to standard error, not to
    // message boxes waiting for a click.
    (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    bench_window::installApplicationHandlers();
    auto units = boost::make_shared<ci::UnitsManager>();
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    const std::filesystem::path userFolder = std::filesystem::temp_directory_path() / "veltrin-open-bench-user";
    std::filesystem::create_directories(userFolder);
    auto* frame = new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR,
                                wxString(userFolder.wstring()), application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    bench_window::processUntilIdle();

    constexpr int rounds = 3;
    double reference = 1e30;
    double window = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        // Both reads start with the previous large project released.
        frame->clearProject(true);
        bench_window::processUntilIdle();
        {
            auto opened = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings{});
            const auto start = Clock::now();
            opened->load(file, ProjectData::ProjectTypePQ2, 0);
            reference = std::min(reference, seconds(start));
        }
        frame->clearProject(true);
        bench_window::processUntilIdle();
        const auto start = Clock::now();
        if (!frame->loadProject(wxString(file), true, false))
            std::exit(3);
        frame->Refresh();
        bench_window::processUntilIdle();
        window = std::min(window, seconds(start));
    }
    std::printf("open to first paint: window road %.3f s, document load %.3f s, ratio %.2f (best of %d)\n",
                window, reference, window / reference, rounds);

    const std::filesystem::path byWindow = std::filesystem::temp_directory_path() / "veltrin-save-bench-window.plq";
    const std::filesystem::path byDocument = std::filesystem::temp_directory_path() / "veltrin-save-bench-doc.plq";
    double windowSave = 1e30;
    double documentSave = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        project->makeDirty();
        auto start = Clock::now();
        if (!frame->saveProject(wxString(byWindow.wstring()), 0))
            std::exit(4);
        windowSave = std::min(windowSave, seconds(start));
        start = Clock::now();
        if (!project->save(byDocument.wstring(), 0))
            std::exit(5);
        documentSave = std::min(documentSave, seconds(start));
    }
    std::printf("save: window %.3f s, document %.3f s, ratio %.2f (best of %d; target at most 1.1)\n", windowSave,
                documentSave, windowSave / documentSave, rounds);
    project->makeDirty();
    const auto backupStart = Clock::now();
    const bool backedUp = frame->backupProject();
    std::printf("one backup: %.3f s (%s)\n", seconds(backupStart), backedUp ? "written" : "failed");
    std::filesystem::remove(byWindow);
    std::filesystem::remove(byDocument);
    std::filesystem::remove_all(userFolder);

    frame->clearProject(true);
    bench_window::processUntilIdle();
    const ci::ParameterMap previous = settings->m_parameters;
    frame->applySettings(previous);
    bench_window::processUntilIdle();
    const double afterFirst = residentMiB();
    for (int i = 2; i <= 50; ++i)
    {
        frame->applySettings(previous);
        bench_window::processUntilIdle();
        if (i == 10 || i == 50)
            std::printf("resident after %2d runs of applySettings: %.1f MiB\n", i, residentMiB());
    }
    std::printf("growth from run 1 to run 50: %.2f MiB; help controllers alive: %ld\n",
                residentMiB() - afterFirst, frame->getHelpController() ? 1L : 0L);
    frame->Destroy();
    bench_window::processUntilIdle();
    std::filesystem::remove(path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_cells = std::max(1, std::atoi(argv[1]));
    return bench::runWithToolkit(argv, run);
}
