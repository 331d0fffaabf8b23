// The region prisms and edge rectangles of an areas graph, side by side in the
// same run with their floor: the bare triangulation of the same regions, with
// the same call the rendering data makes.
//
// - Full rebuild: 1,000 star-shaped areas of 20 to 200 arches, one in ten with
//   a hole, one in ten with two material edges; what the canvas pays on the
//   first redraw after an undo (the editor marks the data out of date and the
//   first read rebuilds the line lists and every region).
// - One region after an edit: an area of 2,000 arches regenerated as the
//   editor does after changing it (`generateCycleData`), against the bare
//   triangulation of that area.
//
// Run: cyclic_rendering_bench [repeats] (default 15 for the rebuild; the
// single region runs 20 times as often). Prints the median and best time of
// each and the ratios of the medians.

#include "CyclicRenderingDataManagerInst.h"
#include "geometry/graph2D/algorithm/Triangulation.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <random>
#include <utility>
#include <vector>

namespace
{

using Areas = ci::geometry::AreasGraph2D;
using Vec = Areas::vec2_t;
using Cycle = Areas::Cycle;
using Manager = ci::geometry::CyclicRenderingDataManager<Areas>;
using Material = ci::heat_conduction_2d::Material;
using It = Areas::arch_list_t::const_iterator;

constexpr double kPi = 3.141592653589793;

std::list<Vec> star(std::mt19937& random, const Vec& centre, int corners, double rMin, double rMax, bool ccw)
{
    std::uniform_real_distribution<double> jitter(0.0, 0.6);
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::list<Vec> points;
    for (int k = 0; k < corners; ++k)
    {
        const double a = 2.0 * kPi * (k + jitter(random)) / corners;
        const double r = radius(random);
        points.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    if (!ccw)
        points.reverse();
    return points;
}

Cycle* addAreaOrExit(Areas& graph, const std::list<Vec>& points)
{
    Cycle* cycle = graph.addCycle(points, nullptr);
    if (cycle == nullptr)
    {
        std::fprintf(stderr, "the graph refused an area\n");
        std::exit(1);
    }
    return cycle;
}

boost::shared_ptr<Areas> buildAreas(int count)
{
    auto graph = boost::make_shared<Areas>(Vec(400, 400), true);
    std::mt19937 random(77);
    std::uniform_int_distribution<int> corners(20, 200);
    auto segment = boost::make_shared<Material>();
    segment->m_type = Material::StandardSegment;
    segment->m_color = {0.8f, 0.1f, 0.1f, 1.0f};
    for (int i = 0; i < count; ++i)
    {
        const Vec centre(10.0 * (i % 40), 10.0 * (i / 40));
        Cycle* hole = nullptr;
        if (i % 10 == 0)
            hole = addAreaOrExit(*graph, star(random, centre, corners(random) / 4 + 3, 1.0, 2.5, false));
        Cycle* area = addAreaOrExit(*graph, star(random, centre, corners(random), 3.0, 4.5, true));
        area->m_dThickness = 0.1 + 0.001 * (i % 50);
        if (hole != nullptr)
            graph->addSubcycles(area, {hole});
        if (i % 10 == 5)
        {
            area->getArches().front()->material = segment;
            area->getArches().back()->material = segment;
        }
    }
    return graph;
}

double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double bestOf(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Keeps the optimiser from dropping work whose result is not otherwise used.
volatile double sink = 0;

// The triangulation the rendering data runs for a region, alone.
std::size_t bareTriangulation(const Cycle& cycle, std::vector<Vec>& positions, std::vector<int>& indices)
{
    std::list<std::pair<It, It>> holes;
    for (const Cycle* hole : cycle.getSubcycles())
        holes.emplace_back(hole->getArches().begin(), hole->getArches().end());
    indices.clear();
    if (!ci::geometry::triangulate<Areas>(cycle.getArches().begin(), cycle.getArches().end(), holes,
                                          positions, indices, false, false, false, ""))
    {
        std::fprintf(stderr, "a region could not be triangulated\n");
        std::exit(1);
    }
    return indices.size();
}

void report(const char* what, const std::vector<double>& kept, const std::vector<double>& bare, double target)
{
    const double keptMedian = medianOf(kept);
    const double bareMedian = medianOf(bare);
    std::printf("%s\n", what);
    std::printf("  rendering data        median %9.3f ms  best %9.3f ms  (target below %.0f ms)\n",
                1e3 * keptMedian, 1e3 * bestOf(kept), 1e3 * target);
    std::printf("  bare triangulation    median %9.3f ms  best %9.3f ms\n", 1e3 * bareMedian,
                1e3 * bestOf(bare));
    std::printf("  ratio of the medians  %.2f\n", keptMedian / bareMedian);
}

void fullRebuild(int repeats)
{
    const auto graph = buildAreas(1000);
    std::size_t arches = 0;
    std::size_t holes = 0;
    for (const Cycle* cycle : graph->getCycles())
    {
        arches += cycle->getArches().size();
        holes += cycle->getParent() != nullptr ? 1 : 0;
    }
    std::printf("areas graph: %zu regions (%zu holes), %zu arches\n", graph->getCycles().size(), holes,
                arches);

    Manager manager(graph);
    manager.getCyclesData(); // warm-up: the arrays reach their capacity
    std::vector<Vec> positions;
    std::vector<int> indices;
    std::vector<double> kept;
    std::vector<double> bare;
    for (int r = 0; r < repeats; ++r)
    {
        auto start = std::chrono::steady_clock::now();
        manager.invalidate();
        const auto& regions = manager.getCyclesData();
        kept.push_back(seconds(std::chrono::steady_clock::now() - start));
        sink = sink + static_cast<double>(regions.size() + manager.getArchesData().size());

        start = std::chrono::steady_clock::now();
        std::size_t corners = 0;
        for (const Cycle* cycle : graph->getCycles())
            if (cycle->getParent() == nullptr)
                corners += bareTriangulation(*cycle, positions, indices);
        bare.push_back(seconds(std::chrono::steady_clock::now() - start));
        sink = sink + static_cast<double>(corners);
    }
    std::size_t triangles = 0;
    for (const auto& d : manager.getCyclesData())
        triangles += static_cast<std::size_t>(d.faceIndexCount / 3);
    std::printf("  %zu top triangles, %zu edge rectangles\n", triangles, manager.getArchesData().size());
    report("full rebuild of 1,000 areas", kept, bare, 500.0e-3);
}

void oneRegion(int repeats)
{
    auto graph = boost::make_shared<Areas>(Vec(64, 64), true);
    std::mt19937 random(2000);
    Cycle* area = addAreaOrExit(*graph, star(random, Vec(0, 0), 2000, 20.0, 25.0, true));
    area->m_dThickness = 0.2;
    Manager manager(graph);
    manager.getCyclesData();
    std::vector<Vec> positions;
    std::vector<int> indices;
    std::vector<double> kept;
    std::vector<double> bare;
    for (int r = 0; r < repeats; ++r)
    {
        // The edit: another thickness, as the material panel sets it.
        area->m_dThickness = 0.2 + 0.001 * (r % 7);
        auto start = std::chrono::steady_clock::now();
        manager.generateCycleData(area);
        kept.push_back(seconds(std::chrono::steady_clock::now() - start));
        sink = sink + manager.getCyclesData()[0].center.z;

        start = std::chrono::steady_clock::now();
        sink = sink + static_cast<double>(bareTriangulation(*area, positions, indices));
        bare.push_back(seconds(std::chrono::steady_clock::now() - start));
    }
    report("one area of 2,000 arches after an edit", kept, bare, 10.0e-3);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    fullRebuild(repeats);
    oneRegion(20 * repeats);
    return 0;
}
