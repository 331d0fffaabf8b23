// Timed program (not part of the test run), under an X display:
//   merge_command_bench [cells per side, default 172]
// The large project of the project-open benchmark (a simulated result on a
// mesh of about 1,000,000 triangles) merged into a section holding one wall
// (0.3 m by 1 m), in alternating rounds:
// 1. the merge step on its own (the reference): the step made with the
//    window's project loader and validated at once;
// 2. the window's `merge` with the synchronous flag (the step, then the
//    project shown again as after a load), up to the first paint;
// each round on a fresh one-wall section; times are the best of the rounds.

#include "WindowBenchSupport.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrame.h"
#include "MergeValidator.h"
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

// The window with the time of its after-load step kept, to tell the cost of
// the window's part from that of the step.
class TimedFrame : public MainFrame
{
public:
    using MainFrame::MainFrame;
    double successSeconds = 0.0;
    void loadProjectSuccess() override
    {
        const auto start = std::chrono::steady_clock::now();
        MainFrame::loadProjectSuccess();
        successSeconds = bench::secondsSince(start);
    }
};

int run()
{
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    addAnySerializationTypes();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "veltrin-merge-command-bench.plq";
    bench_window::saveLargeProject(file, g_cells);
    std::printf("file %.1f MB\n", std::filesystem::file_size(file) / 1e6);

    // The toolkit's log to standard error, not to boxes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    const std::filesystem::path userFolder =
        std::filesystem::temp_directory_path() / "veltrin-merge-command-user";
    auto* frame = bench_window::startWindow<TimedFrame>(application, VELTRIN_RESOURCE_DIR, userFolder);
    const boost::shared_ptr<ProjectData> project = frame->getProject();

    const ci::ParameterMap placement{
        {"transformation", ci::ParameterMap{{"__descriptor_name__", std::string("__traslation__")},
                                            {"traslation", ci::math::vec2<float>(2.0f, 0.0f)}}}};
    const ci::ParameterMap options;
    const auto oneWall = [&]
    {
        frame->clearProject(true);
        bench_window::processUntilIdle();
        const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
            frame->getCurrentConstructionLinesManager());
        if (!lines)
            std::exit(4);
        lines->addLine({0.0, 0.0}, {0.3, 0.0});
        lines->addLine({0.3, 0.0}, {0.3, 1.0});
        lines->addLine({0.3, 1.0}, {0.0, 1.0});
        lines->addLine({0.0, 1.0}, {0.0, 0.0});
        lines->selectNone();
        bench_window::processUntilIdle();
    };
    const auto step = [&]
    {
        oneWall();
        const auto start = Clock::now();
        MergeValidator merge(
            file.wstring(), placement, frame->getCurrentConstructionLines(), frame->getCurrentElementsGroup(),
            frame->getCurrentAreas(), frame->getCurrentBoundary(), options, true, {},
            [frame](const std::wstring& path, const boost::shared_ptr<ProjectData>& document)
            { return frame->loadProject(wxString(path), document, false); },
            [](const std::wstring&, const std::string&) {}, project, nullptr,
            boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
                frame->getCurrentConstructionLinesManager()),
            boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(frame->getCurrentAreasManager()));
        if (!merge.isReady() || !merge.validate())
            std::exit(5);
        return bench::secondsSince(start);
    };
    const auto command = [&]
    {
        oneWall();
        const auto start = Clock::now();
        if (!frame->merge(wxString(file.wstring()), placement, options, false, true))
            std::exit(6);
        frame->Refresh();
        bench_window::processUntilIdle();
        return bench::secondsSince(start);
    };
    constexpr int rounds = 3;
    double reference = 1e30;
    double window = 1e30;
    double success = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        reference = std::min(reference, step());
        window = std::min(window, command());
        success = std::min(success, frame->successSeconds);
    }
    std::printf("merge into one wall: window's merge %.3f s, the step alone %.3f s, ratio %.2f "
                "(best of %d; target at most 1.2)\n",
                window, reference, window / reference, rounds);
    std::printf("of the window's merge, the after-load step (editors, zoom, title, scripts, report tags): "
                "%.3f s\n",
                success);

    frame->Destroy();
    bench_window::processUntilIdle();
    std::filesystem::remove(file);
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
