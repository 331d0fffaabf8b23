// The result rendering data of second-order meshes of about 100,000 and 1,000,000 triangles: the
// triangulation, temperature, flow, flow-arrow and error records, each built through getData on a
// freshly cleared manager (the path the results editor runs after a step change), side by side in
// the same run with the floor: a plain copy of the mesh's positions and triangle indices into float
// and 32-bit index arrays.
//
// The section: a wall of two layers of different conductivity, 0.4 m x 1 m, refined uniformly; a
// quadratic temperature field on every node and middle node; one error value per triangle.
//
// Run: result_rendering_bench [repeats] (default 5). Prints, per size and generator, the median wall
// time, the median processor time of the thread (steadier on a shared machine), the memory reported,
// the ratio of the medians to the floor's, and the processor time of a forced rebuild into the
// storage of the first build.

#include "../common/QuadraticResult.h"
#include "../common/Timing.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <list>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using bench::median;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Analysis = hc::SimulationAnalysis2D;
using Manager = hc::SimulationRenderingDataManager2D;
using Vec = ci::math::vec2<double>;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Timing
{
    double wall = 0.0;
    double cpu = 0.0;
};

Timing timed(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = threadSeconds();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadSeconds() - cpu};
}

boost::shared_ptr<Mesh> wall(double targetTriangles)
{
    auto graph = boost::make_shared<Graph>();
    const double xs[] = {0.0, 0.25, 0.4};
    const double lambdas[] = {0.8, 0.035};
    for (int i = 0; i < 2; ++i)
    {
        hc::Material m;
        m.m_conductivity = ci::math::vec3<double>(lambdas[i], lambdas[i], lambdas[i]);
        auto* cycle = graph->addCycle(
            std::list<Vec>{Vec(xs[i], 0), Vec(xs[i + 1], 0), Vec(xs[i + 1], 1), Vec(xs[i], 1)}, nullptr);
        graph->updateCycle(cycle, m);
    }
    auto mesh =
        boost::make_shared<Mesh>(graph, boost::shared_ptr<hc::BoundarySolver>(), hc::Material::FlowHorizontal,
                                 hc::Material::ConvectionRadiation, false);
    for (int round = 0; round < 30 && double(mesh->getTriangles().size()) < 0.9 * targetTriangles; ++round)
    {
        std::vector<double> areas(mesh->getTriangles().size(), 0.4 / targetTriangles);
        Analysis analysis;
        mesh->refine(areas, analysis, 0);
    }
    return mesh;
}

boost::shared_ptr<Result> quadraticResult(const Mesh& mesh)
{
    auto result = bench_common::quadraticResult(
        mesh, [](const Vec& p) { return 20.0 - 40.0 * p.x + 30.0 * p.x * p.x + 2.0 * p.y * p.x; });
    result->errors.resize(mesh.getTriangles().size());
    for (std::size_t i = 0; i < result->errors.size(); ++i)
        result->errors[i] = 1e-3 * double(i % 977);
    return result;
}

// The floor: positions and indices copied into the arrays GL reads.
std::uint64_t copyFloor(const Mesh& mesh, std::vector<ci::math::vec3<float>>& positions,
                        std::vector<unsigned int>& indices)
{
    const auto& p = mesh.getPositions();
    positions.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        positions[i] = ci::math::vec3<float>(static_cast<float>(p[i].x), static_cast<float>(p[i].y), 0.0f);
    const auto& triangles = mesh.getTriangles();
    indices.resize(3 * triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        indices[3 * t] = triangles[t].index_0;
        indices[3 * t + 1] = triangles[t].index_1;
        indices[3 * t + 2] = triangles[t].index_2;
    }
    return positions.size() * sizeof(positions[0]) + indices.size() * sizeof(indices[0]);
}

void runSize(double target, int repeats)
{
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Result> result;
    const Timing build = timed(
        [&]
        {
            mesh = wall(target);
            result = quadraticResult(*mesh);
        });
    std::printf("\n%zu triangles, %zu nodes (mesh and result built in %.1f s)\n", mesh->getTriangles().size(),
                mesh->getPositions().size(), build.wall);

    Manager manager;
    const ci::ParameterMap global{{"min_t", 0.0}, {"max_t", 20.0}, {"min_flux", 0.0}, {"max_flux", 200.0}};
    manager.init(mesh, result, boost::make_shared<Analysis>(), global, 0.1, {}, Manager::Settings(),
                 Manager::Settings(), 0.01, 0.01, {}, Manager::CondensationSettings(), {}, {});

    std::vector<double> floorWall, floorCpu;
    std::uint64_t floorBytes = 0;
    for (int r = 0; r < repeats; ++r)
    {
        std::vector<ci::math::vec3<float>> positions;
        std::vector<unsigned int> indices;
        const Timing t = timed([&] { floorBytes = copyFloor(*mesh, positions, indices); });
        floorWall.push_back(t.wall);
        floorCpu.push_back(t.cpu);
    }
    const double fw = median(floorWall), fc = median(floorCpu);
    std::printf("  %-16s wall %8.2f ms  cpu %8.2f ms  %8.1f MB\n", "floor (copy)", 1e3 * fw, 1e3 * fc,
                double(floorBytes) / 1e6);

    struct Generator
    {
        const char* name;
        Manager::DataType type;
    };
    const Generator generators[] = {{"triangulation", Manager::TRIANGULATION},
                                    {"temperature", Manager::TEMPERATURE},
                                    {"flow", Manager::FLOW},
                                    {"flow direction", Manager::FLOW_DIRECTION},
                                    {"error", Manager::ERROR}};
    for (const Generator& g : generators)
    {
        std::vector<double> wallTimes, cpuTimes;
        std::int64_t reported = 0;
        for (int r = 0; r < repeats; ++r)
        {
            manager.clear();
            const Timing t = timed([&] { manager.getData(g.type, reported, true, false); });
            wallTimes.push_back(t.wall);
            cpuTimes.push_back(t.cpu);
        }
        // The same build again into the storage of the first (a forced rebuild): what the arrays'
        // first touch costs shows as the difference.
        std::vector<double> reusedCpu;
        for (int r = 0; r < repeats; ++r)
        {
            std::int64_t unused = 0;
            reusedCpu.push_back(timed([&] { manager.getData(g.type, unused, true, true); }).cpu);
        }
        const double w = median(wallTimes), c = median(cpuTimes);
        std::printf("  %-16s reused storage: cpu %8.2f ms\n", g.name, 1e3 * median(reusedCpu));
        std::printf("  %-16s wall %8.2f ms  cpu %8.2f ms  %8.1f MB reported  ratio to floor: wall %5.1f, cpu "
                    "%5.1f%s\n",
                    g.name, 1e3 * w, 1e3 * c, double(reported) / 1e6, w / fw, c / fc,
                    c > 1.0 ? "  (above 1 s)" : "");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("result rendering data, median of %d\n", repeats);
    runSize(100000.0, repeats);
    runSize(1000000.0, repeats);
    return 0;
}
