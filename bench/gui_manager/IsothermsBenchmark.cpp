// Isotherm extraction on second-order meshes of about 10,000, 100,000 and 1,000,000 triangles: 10
// ordinary and 2 condensation isotherms at the "medium" (300) and "very_high" (1200) isotherm
// resolutions on 1, 2, 4 and 8 workers, side by side with the one-worker run as the reference; then
// the whole isotherm request of the rendering-data manager (index, extraction on every hardware
// thread, both records); then the worst case: one isotherm that a single search cell of the 100,000
// triangle mesh holds, at "very_high", with its peak memory above the resident size before it.
//
// The section: a wall 0.4 m x 1 m refined uniformly, T = 20 - 40x + 30x² + 2xy + 3y on every node and
// middle node (8.8 to 23 °C, the maximum alone at the top of the inner face). The sampler stands in
// for the results editor's quick sampler: point location through the triangle index with a hundredth
// of the cell as tolerance, a last-found triangle per worker.
//
// Run: isotherms_bench [repeats] [largest mesh] (defaults 3 and 1000000; the worst case runs when the
// largest mesh is at least 100,000). Prints medians of the wall time.

#include "../common/QuadraticResult.h"
#include "../common/Timing.h"
#include "IsothermTestSampler.h"
#include "IsothermsSegments.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SimulationResultInst.h"

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using bench::median;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Manager = hc::SimulationRenderingDataManager2D;
using Vec = ci::math::vec2<double>;
using Sampler = hc::IsothermsSolver<Graph>::sample_function_t;

constexpr double kWidth = 0.4;
constexpr double kHeight = 1.0;

double field(const Vec& p)
{
    return 20.0 - 40.0 * p.x + 30.0 * p.x * p.x + 2.0 * p.x * p.y + 3.0 * p.y;
}

double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of every thread of the process: with the work shared out well it stays near the
// one-worker figure however many workers run, whatever else the machine runs meanwhile.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key));
    return 0.0;
}

boost::shared_ptr<Mesh> wall(double targetTriangles)
{
    auto graph = boost::make_shared<Graph>();
    hc::Material m;
    m.m_conductivity = ci::math::vec3<double>(0.8, 0.8, 0.8);
    auto* cycle = graph->addCycle(
        std::list<Vec>{Vec(0, 0), Vec(kWidth, 0), Vec(kWidth, kHeight), Vec(0, kHeight)}, nullptr);
    graph->updateCycle(cycle, m);
    auto mesh =
        boost::make_shared<Mesh>(graph, boost::shared_ptr<hc::BoundarySolver>(), hc::Material::FlowHorizontal,
                                 hc::Material::ConvectionRadiation, false);
    for (int round = 0; round < 30 && double(mesh->getTriangles().size()) < 0.9 * targetTriangles; ++round)
    {
        std::vector<double> areas(mesh->getTriangles().size(), kWidth * kHeight / targetTriangles);
        hc::SimulationAnalysis2D analysis;
        mesh->refine(areas, analysis, 0);
    }
    return mesh;
}

struct Quality
{
    const char* name;
    double resolution;
};

const Quality kQualities[] = {{"medium", 300.0}, {"very_high", 1200.0}};
const std::vector<double> kOrdinary = {9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5, 18.5};
const std::vector<double> kCondensation = {12.3, 14.7};

std::size_t pointCount(const hc::IsothermPolylines& out)
{
    std::size_t n = 0;
    for (const auto& level : out)
        for (const auto& line : level)
            n += line.size();
    return n;
}

void runSize(double target, int repeats)
{
    boost::shared_ptr<Mesh> mesh = wall(target);
    const boost::shared_ptr<Result> result = bench_common::quadraticResult(*mesh, field);
    mesh->generateTriangleQuadtree();
    std::printf("\n%zu triangles, %zu nodes\n", mesh->getTriangles().size(), mesh->getPositions().size());
    std::vector<double> levels = kOrdinary;
    levels.insert(levels.end(), kCondensation.begin(), kCondensation.end());

    {
        // The serial part every run starts with.
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r)
        {
            std::vector<hc::IsothermRegion> regions;
            std::vector<double> ranges;
            double largestRange = 0.0;
            times.push_back(seconds(
                [&]
                {
                    hc::findRegions(*mesh, *result, levels, Vec(kWidth, kHeight), Vec(0, 0), 10, 10, regions,
                                    ranges, largestRange);
                }));
        }
        std::printf("  region search alone %8.1f ms\n", 1e3 * median(times));
    }
    for (const Quality& q : kQualities)
    {
        const double step = std::max(kWidth, kHeight) / q.resolution;
        const Sampler sampler = isotherm_test_sampler::IsothermTestSampler(mesh, result, 0.01 * step);
        double reference = 0.0;
        for (const int workers : {1, 2, 4, 8})
        {
            hc::IsothermsOptions options;
            options.workers = workers;
            std::vector<double> times, cpu;
            std::size_t points = 0;
            for (int r = 0; r < repeats; ++r)
            {
                hc::IsothermPolylines out;
                const double cpuStart = processSeconds();
                times.push_back(seconds(
                    [&]
                    { hc::generateIsothermsSegments(*mesh, *result, step, sampler, levels, out, options); }));
                cpu.push_back(processSeconds() - cpuStart);
                points = pointCount(out);
            }
            const double t = median(times);
            if (workers == 1)
                reference = t;
            std::printf(
                "  %-9s %d worker%s  %8.1f ms  speed-up over 1 worker %5.2f  processor %8.1f ms  (%zu "
                "points)\n",
                q.name, workers, workers == 1 ? " " : "s", 1e3 * t, reference / t, 1e3 * median(cpu), points);
        }

        // The isotherm request of the rendering-data manager, as the canvas makes it after a step change.
        Manager manager;
        std::vector<Manager::IsothermSettings> ordinary, condensation;
        for (const double t : kOrdinary)
            ordinary.emplace_back().temperature = t;
        for (const double t : kCondensation)
            condensation.emplace_back().temperature = t;
        auto analysis = boost::make_shared<hc::SimulationAnalysis2D>();
        analysis->global_analysis.min_t = 8.0;
        analysis->global_analysis.max_t = 23.0;
        const ci::ParameterMap global{{"min_t", 8.0}, {"max_t", 23.0}, {"min_flux", 0.0}, {"max_flux", 1.0}};
        manager.init(mesh, result, analysis, global, 0.1, {}, Manager::Settings(), Manager::Settings(), step,
                     std::max(kWidth, kHeight) / 100.0, ordinary, Manager::CondensationSettings(),
                     condensation, sampler);
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r)
        {
            std::int64_t memory = 0;
            manager.getData(Manager::TEMPERATURE, memory, true, false);
            manager.isothermsData->dirty = true;
            times.push_back(seconds([&] { manager.getData(Manager::ISOTHERMS, memory, true, false); }));
        }
        std::printf("  %-9s manager isotherm request (hardware threads)  %8.1f ms\n", q.name,
                    1e3 * median(times));
    }
}

void worstCase()
{
    boost::shared_ptr<Mesh> mesh = wall(100000);
    const boost::shared_ptr<Result> result = bench_common::quadraticResult(*mesh, field);
    mesh->generateTriangleQuadtree();
    const double step = std::max(kWidth, kHeight) / 1200.0;
    const Sampler sampler = isotherm_test_sampler::IsothermTestSampler(mesh, result, 0.01 * step);
    const std::vector<double> levels = {22.9};

    std::vector<hc::IsothermRegion> regions;
    std::vector<double> ranges;
    double largest = 0.0;
    hc::findRegions(*mesh, *result, levels, Vec(kWidth, kHeight), Vec(0, 0), 10, 10, regions, ranges,
                    largest);

    const double residentBefore = statusKilobytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    hc::IsothermPolylines out;
    hc::IsothermsOptions options;
    options.workers = 8;
    const double t =
        seconds([&] { hc::generateIsothermsSegments(*mesh, *result, step, sampler, levels, out, options); });
    const double peakAbove = (statusKilobytes("VmHWM:") - residentBefore) / 1024.0;
    const double gridStep = static_cast<double>(regions.size()) / 100.0 * step;
    std::printf("\nWorst case: one isotherm at 22.9 °C, %zu search cell(s) kept, %zu triangles, very_high\n",
                regions.size(), mesh->getTriangles().size());
    std::printf("  grid step %.3g m: about %.0f million samples\n", gridStep,
                (kWidth / 10 / gridStep) * (kHeight / 10 / gridStep) / 1e6);
    std::printf("  %8.1f ms, peak memory %.1f MB above the %.1f MB resident before (mesh, result, index)\n",
                1e3 * t, peakAbove, residentBefore / 1024.0);
    std::printf("  %zu polylines, %zu points\n", out.empty() ? 0 : out[0].size(), pointCount(out));
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const double largest = argc > 2 ? std::atof(argv[2]) : 1e6;
    double load[3] = {0, 0, 0};
    std::ifstream("/proc/loadavg") >> load[0] >> load[1] >> load[2];
    std::printf("Isotherm extraction, median of %d run(s); %u hardware threads, load average %.1f\n", repeats,
                boost::thread::hardware_concurrency(), load[0]);
    if (largest >= 1e5)
        worstCase();
    for (const double target : {1e4, 1e5, 1e6})
        if (target <= largest)
            runSize(target, repeats);
    return 0;
}
