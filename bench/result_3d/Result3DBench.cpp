// Timed program (not part of the test run):
//   result_3d_bench [tetrahedron volume limit, m3, default 1e-6] [2D cells per side, default 172]
// Run it on one core (taskset -c 0 result_3d_bench) for the single-core figures.
// 1. A 1 x 1 x 1 m box of two materials meshed by the 3D simulation data (TetGen) and refined to a
//    volume limit, about a million tetrahedra, linear and quadratic: SimulationResult::init (coefficients
//    through the batched LU, derivatives, corner flows) and the SimulationAnalysis pass, with the
//    resident-memory growth of each.
// 2. The reference beside it: the 2D result's init on a detail of small regions meshed to about a
//    million quadratic triangles, which fits its 6 x 6 systems through the same math library.

#include "../common/CellOutline.h"
#include "../../tests/lib_core_3d/TwoBoxes3D.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "torviIPP.h"

#include "MeshInst.h"

#include <boost/make_shared.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace
{

namespace hc = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using V3 = ci::math::vec3<double>;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Resident memory now and at its peak, MB.
double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
    return 0.0;
}

struct Timing
{
    double wall;
    double processor;
    double megabytes;
};

template <class F> Timing timed(F&& f)
{
    const double before = statusMegabytes("VmRSS:");
    const auto start = Clock::now();
    const double cpu = threadSeconds();
    f();
    return {seconds(start), threadSeconds() - cpu, statusMegabytes("VmRSS:") - before};
}

void print(const char* what, std::size_t elements, const Timing& t)
{
    std::printf("%-44s %9zu elements  %7.3f s wall  %7.3f s processor  %+8.1f MB\n", what, elements, t.wall,
                t.processor, t.megabytes);
}

void run3D(int order, double targetVolume)
{
    const auto start = Clock::now();
    const auto data = boost::make_shared<hc3::SimulationData>(
        order, bench_3d::twoBoxes(), bench_3d::boxSolver(), hc::Material::FlowNone,
        hc::Material::HeatTransmissionDefault, 1000.0, false);
    // Refined as a step simulator's volume limits refine it.
    hc3::SimulationAnalysis unused;
    for (int pass = 0; pass < 3; ++pass)
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), targetVolume), unused, 20000000);
    const hc3::SimulationMesh& mesh = *data->getMesh();
    std::printf("order %d: %zu tetrahedra, %zu nodes meshed in %.1f s\n", order, mesh.volumes.size(),
                mesh.positions.size(), seconds(start));
    std::vector<double> temperatures;
    temperatures.reserve(mesh.positions.size());
    for (const V3& p : mesh.positions)
        temperatures.push_back(20.0 - 15.0 * p.z + 3.0 * p.x * p.y - 2.0 * p.z * p.z);
    auto result = boost::make_shared<hc3::SimulationResult>(order, 0.0, temperatures, false);
    print(order == 1 ? "3D SimulationResult::init, linear" : "3D SimulationResult::init, quadratic",
          mesh.volumes.size(), timed([&] { result->init(mesh.positions, mesh.triangles, mesh.volumes); }));
    boost::shared_ptr<hc3::SimulationAnalysis> analysis;
    const auto previous = boost::make_shared<hc3::SimulationAnalysis>();
    print(order == 1 ? "3D SimulationAnalysis::init, linear" : "3D SimulationAnalysis::init, quadratic",
          mesh.volumes.size(),
          timed([&] { analysis = boost::make_shared<hc3::SimulationAnalysis>(data, result, previous); }));
    std::printf("   Q bottom %.4f W, top %.4f W, result %.1f MB, analysis %.3f MB\n",
                analysis->boundary_analysis[0].q, analysis->boundary_analysis[1].q,
                result->computeUsedMemory() / 1e6, analysis->computeUsedMemory() / 1e6);
}

void run2D(int cells)
{
    using Graph = ci::geometry::BoundaryGraph2D;
    using Vec = ci::math::vec2<double>;
    auto graph = boost::make_shared<Graph>(Vec(1, 1), true);
    const double size = 0.01;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            auto* cycle = graph->addCycle(bench_grid::cellOutline(i * size, j * size, size, 9), nullptr);
            if (cycle == nullptr)
                std::exit(1);
            graph->updateCycle(cycle, hc::Material());
        }
    const auto mesh = boost::make_shared<hc::SimulationData2D>(graph, nullptr, hc::Material::FlowHorizontal,
                                                               hc::Material::ConvectionRadiation, false);
    std::vector<Vec> points = mesh->getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), nodeMap, edges,
                            points, extra, false);
    std::vector<double> temperatures;
    temperatures.reserve(points.size());
    for (const Vec& p : points)
        temperatures.push_back(20.0 + 100.0 * p.x * p.x - 50.0 * p.x * p.y + 10.0 * p.y);
    hc::SimulationResult<double> result(2, 0.0, temperatures, false);
    print("2D SimulationResult::init, quadratic", mesh->getTriangles().size(),
          timed([&] { result.init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {}); }));
}

} // namespace

int main(int argc, char** argv)
{
    const double volume = argc > 1 ? std::atof(argv[1]) : 1e-6;
    const int cells = argc > 2 ? std::atoi(argv[2]) : 172;
    try
    {
        torviIPPLoad();
    }
    catch (const char* error)
    {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    run3D(1, volume);
    run3D(2, volume);
    run2D(cells);
    std::printf("peak resident memory %.1f MB\n", statusMegabytes("VmHWM:"));
    return 0;
}
