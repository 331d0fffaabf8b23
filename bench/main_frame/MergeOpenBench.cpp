// Timed program (not part of the test run), under an X display:
//   merge_open_bench [cells per side, default 172]
// The large project of the project-open benchmark (a simulated result on a
// mesh of about 1,000,000 triangles) saved once as ".plq" and once, the same
// bytes, as ".osq", then opened from File > "Open..."'s road
// (loadProject3DCheck with the clear) in alternating rounds:
// 1. the ".plq" through the load road (the reference: the read, the window's
//    clear, the editors rebuilt, recent files, camera, title, scripts);
// 2. the ".osq" through the merge road (the read into a scratch document,
//    the project cleared, the merge, the editors picked up, the title),
// each up to the first paint of the canvas; times are the best of the rounds.

#include "WindowBenchSupport.h"
#include "../common/Timing.h"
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

#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{

using namespace Veltrin;
namespace hc = ci::heat_conduction_2d;
using Clock = std::chrono::steady_clock;

int g_cells = 172;

int run()
{
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    addAnySerializationTypes();
    const std::filesystem::path plq = std::filesystem::temp_directory_path() / "veltrin-merge-bench.plq";
    const std::filesystem::path osq = std::filesystem::temp_directory_path() / "veltrin-merge-bench.osq";
    bench_window::saveLargeProject(plq, g_cells);
    std::filesystem::copy_file(plq, osq, std::filesystem::copy_options::overwrite_existing);
    std::printf("file %.1f MB\n", std::filesystem::file_size(plq) / 1e6);

    // No toolkit log boxes waiting for a click.
    wxLog::EnableLogging(false);
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    const std::filesystem::path userFolder =
        std::filesystem::temp_directory_path() / "veltrin-merge-bench-user";
    auto* frame = bench_window::startWindow<MainFrame>(application, VELTRIN_RESOURCE_DIR, userFolder);

    const auto open = [&](const std::filesystem::path& file)
    {
        // Each open starts with the previous large project released.
        frame->clearProject(true);
        bench_window::processUntilIdle();
        const auto start = Clock::now();
        if (!frame->loadProject3DCheck(wxString(file.wstring()), true, false))
            std::exit(3);
        frame->Refresh();
        bench_window::processUntilIdle();
        return bench::secondsSince(start);
    };
    constexpr int rounds = 3;
    double loadRoad = 1e30;
    double mergeRoad = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        loadRoad = std::min(loadRoad, open(plq));
        mergeRoad = std::min(mergeRoad, open(osq));
    }
    std::printf("open to first paint: .osq merge road %.3f s, .plq load road %.3f s, ratio %.2f "
                "(best of %d; target at most 1.5)\n",
                mergeRoad, loadRoad, mergeRoad / loadRoad, rounds);

    frame->Destroy();
    bench_window::processUntilIdle();
    std::filesystem::remove(plq);
    std::filesystem::remove(osq);
    std::filesystem::remove_all(userFolder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_cells = std::max(1, std::atoi(argv[1]));
    return bench::runWithToolkit(argv, run);
}
