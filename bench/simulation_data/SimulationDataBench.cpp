// Timed program (not part of the test run):
//   simulation_data_bench [cells per side, default 84] [cells per side of the large mesh, default 170]
//                         [point queries, default 1000000] [mode: all (default), construction, init, queries]
// The modes construction and init run only step 1 (five rounds) or only the large init (five rounds);
// queries builds the small mesh once and runs only step 2 (five rounds, each printed, then the best).
// 1. A generated detail of many small regions (a grid of cells, each a rectangle with 4 nodes on each
//    side, neighbours sharing their edge nodes) is meshed without added points: the mesh construction
//    (triangulation, segments, neighbours, detaching) against the triangulator alone on the same
//    regions with the same input records, side by side; then the point index.
// 2. 1,000,000 point queries with tolerance 1e-5 on one thread.
// 3. init of quadratic results on the small mesh and on a large one (math library threads).
// 4. Save and load of the large mesh with its result through the checked archive.

#include "../common/CellOutline.h"
#include "serialization/shared_ptr.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "geometry/graph2D/algorithm/Triangulation.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "torviIPP.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace
{
namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Vec = ci::math::vec2<double>;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of the calling thread: on a machine shared with other work, the single-threaded
// figures are read from it next to the wall time.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A grid of cells x cells regions of 1 cm, each with `perSide` segments per side.
boost::shared_ptr<Graph> detail(int cells, int perSide)
{
    auto graph = boost::make_shared<Graph>(Vec(1, 1), true);
    const double size = 0.01;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            const double x0 = i * size, y0 = j * size;
            auto* cycle = graph->addCycle(bench_grid::cellOutline(x0, y0, size, perSide), nullptr);
            if (cycle == nullptr)
            {
                std::fprintf(stderr, "cell %d %d refused\n", i, j);
                std::exit(1);
            }
            hc::Material m;
            m.m_conductivity = {0.5 + 0.1 * ((i + j) % 5), 0.5, 0.5};
            graph->updateCycle(cycle, m);
        }
    return graph;
}

// The triangulator alone on the regions of the graph, with the records the mesh gives it.
double triangulatorAlone(const Graph& graph, std::size_t& triangles, double& processor)
{
    using It = Graph::arch_list_t::const_iterator;
    const auto start = Clock::now();
    const double cpu = threadSeconds();
    triangles = 0;
    for (const auto* cycle : graph.getCycles())
    {
        if (cycle->getParent() != nullptr)
            continue;
        Triangle::triangulateio in{}, out{};
        in.numberofcorners = 3;
        std::list<std::pair<It, It>> holes;
        ci::geometry::fillTriangleInput<Graph>(in, cycle->getArches().begin(), cycle->getArches().end(),
                                               holes);
        Triangle::triangulate("zQp", &in, &out, nullptr);
        triangles += static_cast<std::size_t>(out.numberoftriangles);
        ci::geometry::deleteTriangleIO(out, false);
        ci::geometry::deleteTriangleIO(in, true);
    }
    processor = threadSeconds() - cpu;
    return seconds(start);
}

std::vector<double> quadraticTemperatures(const Mesh& mesh)
{
    std::vector<Vec> points = mesh.getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                            points, extra, false);
    std::vector<double> temperatures;
    temperatures.reserve(points.size());
    for (const Vec& p : points)
        temperatures.push_back(20.0 + 100.0 * p.x * p.x - 50.0 * p.x * p.y + 10.0 * p.y);
    return temperatures;
}

double initResult(const Mesh& mesh)
{
    Result result(2, 0.0, quadraticTemperatures(mesh), false);
    const auto start = Clock::now();
    result.init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return seconds(start);
}

// Uniform random points over the detail of `cells` x `cells` regions, the same for every run.
std::vector<Vec> queryPoints(int cells, std::size_t queries)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(0.0, cells * 0.01);
    std::vector<Vec> points(queries);
    for (Vec& p : points)
        p = Vec(coordinate(random), coordinate(random));
    return points;
}

// Wall time of the triangle queries at `points`, with the processor time, the number found and a digest
// of the answers in order (a change of the query code must leave it as it was).
double triangleQueries(Mesh& mesh, const std::vector<Vec>& points, double& processor, std::size_t& found,
                       std::uint64_t& digest)
{
    const auto start = Clock::now();
    const double cpu = threadSeconds();
    found = 0;
    digest = 14695981039346656037ull;
    for (const Vec& p : points)
    {
        const unsigned id = mesh.getTriangleID(p, 1e-5);
        found += id != Mesh::kNone;
        digest = (digest ^ id) * 1099511628211ull;
    }
    processor = threadSeconds() - cpu;
    return seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int cells = argc > 1 ? std::atoi(argv[1]) : 84;
    const int largeCells = argc > 2 ? std::atoi(argv[2]) : 170;
    const std::size_t queries = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : 1000000;
    const std::string mode = argc > 4 ? argv[4] : "all";
    if (mode != "all" && mode != "construction" && mode != "init" && mode != "queries")
    {
        std::fprintf(stderr, "unknown mode %s: use all, construction, init or queries\n", mode.c_str());
        return 2;
    }
    const int rounds = mode == "all" ? 3 : 5;
    try
    {
        torviIPPLoad();
    }
    catch (const char* missing)
    {
        std::printf("math library not loaded (%s): the coefficient fit runs without it\n", missing);
    }
    std::printf("hardware threads: %u\n", std::thread::hardware_concurrency());

    if (mode == "init")
    {
        auto largeGraph = detail(largeCells, 9);
        const Mesh large(largeGraph, nullptr, hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation,
                         false);
        double best = 1e30;
        for (int round = 0; round < rounds; ++round)
            best = std::min(best, initResult(large));
        std::printf("quadratic init, %zu triangles: best of %d %.3f s\n", large.getTriangles().size(), rounds,
                    best);
        return 0;
    }

    auto graph = detail(cells, 4);
    if (mode != "queries")
    {
        std::size_t aloneTriangles = 0;
        // Side by side, alternating, best of the rounds each.
        // Processor times of the calling thread beside the wall times: both runs are single-threaded.
        double alone = 1e30, built = 1e30, aloneProcessor = 1e30, builtProcessor = 1e30;
        std::size_t meshTriangles = 0;
        for (int round = 0; round < rounds; ++round)
        {
            double processor = 0;
            alone = std::min(alone, triangulatorAlone(*graph, aloneTriangles, processor));
            aloneProcessor = std::min(aloneProcessor, processor);
            const auto start = Clock::now();
            const double cpu = threadSeconds();
            Mesh mesh(graph, nullptr, hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation, false);
            built = std::min(built, seconds(start));
            builtProcessor = std::min(builtProcessor, threadSeconds() - cpu);
            meshTriangles = mesh.getTriangles().size();
        }
        std::printf("regions %zu, triangles %zu (triangulator alone %zu)\n", graph->getCycles().size(),
                    meshTriangles, aloneTriangles);
        std::printf(
            "construction %.3f s, triangulator alone %.3f s, ratio %.2f (processor %.3f s and %.3f s, "
            "ratio %.2f)\n",
            built, alone, built / alone, builtProcessor, aloneProcessor, builtProcessor / aloneProcessor);
        if (mode == "construction")
            return 0;
    }

    Mesh mesh(graph, nullptr, hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation, false);
    auto start = Clock::now();
    mesh.generateTriangleQuadtree();
    std::printf("point index %.3f s\n", seconds(start));

    const std::vector<Vec> points = queryPoints(cells, queries);
    double processor = 0;
    std::size_t found = 0;
    std::uint64_t digest = 0;
    double wall = triangleQueries(mesh, points, processor, found, digest);
    std::printf("%zu triangle queries %.3f s, processor %.3f s (%zu found, digest %016llx)\n", queries, wall,
                processor, found, static_cast<unsigned long long>(digest));
    if (mode == "queries")
    {
        double best = wall, bestProcessor = processor;
        for (int round = 1; round < rounds; ++round)
        {
            wall = triangleQueries(mesh, points, processor, found, digest);
            std::printf("%zu triangle queries %.3f s, processor %.3f s (%zu found, digest %016llx)\n",
                        queries, wall, processor, found, static_cast<unsigned long long>(digest));
            best = std::min(best, wall);
            bestProcessor = std::min(bestProcessor, processor);
        }
        std::printf("triangle queries: best of %d %.3f s, processor %.3f s\n", rounds, best, bestProcessor);
        return 0;
    }
    start = Clock::now();
    double cpu = threadSeconds();
    found = 0;
    for (const Vec& p : points)
        found += mesh.getSegmentID(p, 1e-5) != Mesh::kNone;
    std::printf("%zu segment queries %.3f s, processor %.3f s (%zu found)\n", queries, seconds(start),
                threadSeconds() - cpu, found);

    std::printf("quadratic init, %zu triangles: %.3f s\n", mesh.getTriangles().size(), initResult(mesh));

    auto largeGraph = detail(largeCells, 9);
    start = Clock::now();
    auto large = boost::make_shared<Mesh>(largeGraph, nullptr, hc::Material::FlowHorizontal,
                                          hc::Material::ConvectionRadiation, false);
    std::printf("large mesh: %zu triangles built in %.3f s\n", large->getTriangles().size(), seconds(start));
    std::printf("quadratic init, %zu triangles: %.3f s\n", large->getTriangles().size(), initResult(*large));

    auto result = boost::make_shared<Result>(2, 0.0, quadraticTemperatures(*large), false);
    result->init(large->getPositions(), large->getTriangles(), large->getCycles(), {});
    start = Clock::now();
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("mesh", large)
                << boost::serialization::make_nvp("result", result);
    }
    const std::string bytes = out.str();
    std::printf("save mesh and result: %.3f s, %.1f MB\n", seconds(start), bytes.size() / 1e6);
    start = Clock::now();
    {
        std::istringstream in(bytes, std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in);
        boost::shared_ptr<Mesh> loadedMesh;
        boost::shared_ptr<Result> loadedResult;
        archive >> boost::serialization::make_nvp("mesh", loadedMesh) >>
            boost::serialization::make_nvp("result", loadedResult);
        std::printf("load mesh and result: %.3f s (%zu triangles)\n", seconds(start),
                    loadedMesh->getTriangles().size());
        start = Clock::now();
        loadedResult->init(loadedMesh->getPositions(), loadedMesh->getTriangles(), loadedMesh->getCycles(),
                           {});
        std::printf("init of the loaded result: %.3f s\n", seconds(start));
    }
    return 0;
}
