// The line lists the canvas draws, rebuilt after an edit, on a lines graph of
// 50,000 arches in nested node groups; side by side in the same run with the
// floor: a plain copy of the same arches' end points into a float array, as
// a drawing call would take them.
//
// The rebuild is what the canvas pays on the first redraw after each edit:
// the editor marks the lists out of date and the canvas reads the active,
// inactive and group lists (the first read rebuilds all of them). Measured
// with the root group current (every arch active) and inside one group (most
// arches inactive).
//
// Run: construction_rendering_bench [repeats] (default 300). Prints the
// median and best time of each and the ratio of the medians.

#include "ConstructionRenderingDataManagerInst.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

using Lines = ci::geometry::LinesGraph2D;
using Vec = Lines::vec2_t;
using Manager = ci::geometry::ConstructionRenderingDataManager<Lines>;

constexpr int kSquaresPerGroup = 10;
constexpr int kGroupsPerOuterGroup = 10;
constexpr int kSquares = 12500; // four arches each: 50,000 arches
// 1,250 groups in 125 outer groups.

// The box of the listed nodes.
void boxOf(const Lines& graph, const std::list<int>& ids, Vec& min, Vec& max)
{
    min = Vec(1e300, 1e300);
    max = Vec(-1e300, -1e300);
    for (int id : ids)
    {
        const Vec& p = graph.getNodes()[static_cast<std::size_t>(id)]->position;
        min = Vec(std::min(min.x, p.x), std::min(min.y, p.y));
        max = Vec(std::max(max.x, p.x), std::max(max.y, p.y));
    }
}

void groupOrExit(Lines& graph, const std::list<int>& ids)
{
    Vec min, max;
    boxOf(graph, ids, min, max);
    int id = -1;
    if (!graph.getGroupsManager()->group(ids, min, max, id))
    {
        std::fprintf(stderr, "grouping failed\n");
        std::exit(1);
    }
}

// Squares of side 1 on a grid, ten to a group, then ten groups to an outer group.
boost::shared_ptr<Lines> buildDrawing()
{
    auto graph = boost::make_shared<Lines>(Vec(1000, 1000), true, true);
    const int perRow = 125;
    std::vector<std::list<int>> groupNodes;
    std::list<int> members;
    for (int s = 0; s < kSquares; ++s)
    {
        const double x = 2.0 * (s % perRow);
        const double y = 2.0 * (s / perRow);
        const Vec corners[4] = {Vec(x, y), Vec(x + 1, y), Vec(x + 1, y + 1), Vec(x, y + 1)};
        Lines::node_t* nodes[4];
        for (int i = 0; i < 4; ++i)
        {
            nodes[i] = graph->addNode(corners[i], false, 0);
            members.push_back(nodes[i]->getID());
        }
        for (int i = 0; i < 4; ++i)
            graph->addArch(nodes[i], nodes[(i + 1) % 4]);
        if ((s + 1) % kSquaresPerGroup == 0)
        {
            groupOrExit(*graph, members);
            groupNodes.push_back(members);
            members.clear();
        }
    }
    // Naming nodes of groups below the current one brings those whole groups in.
    for (std::size_t g = 0; g + kGroupsPerOuterGroup <= groupNodes.size(); g += kGroupsPerOuterGroup)
    {
        std::list<int> outer;
        for (std::size_t i = g; i < g + kGroupsPerOuterGroup; ++i)
            outer.insert(outer.end(), groupNodes[i].begin(), groupNodes[i].end());
        groupOrExit(*graph, outer);
    }
    return graph;
}

double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Keeps the optimiser from dropping work whose result is not otherwise used.
volatile double sink = 0;

void run(const char* label, const boost::shared_ptr<Lines>& graph, int repeats)
{
    Manager manager(graph);
    std::vector<float> floorCopy(4 * graph->getArches().size());
    // One warm-up each: the lists and the float array reach their capacity.
    manager.getActiveLinesPositions();
    std::vector<double> rebuild;
    std::vector<double> copy;
    for (int r = 0; r < repeats; ++r)
    {
        auto start = std::chrono::steady_clock::now();
        manager.invalidate();
        const auto& active = manager.getActiveLinesPositions();
        const auto& inactive = manager.getInactiveLinesPositions();
        const auto& outlines = manager.getGroupsPositions();
        rebuild.push_back(seconds(std::chrono::steady_clock::now() - start));
        sink = sink + static_cast<double>(active.size() + inactive.size() + outlines.size());

        start = std::chrono::steady_clock::now();
        float* out = floorCopy.data();
        for (const auto* arch : graph->getArches())
        {
            const Vec& a = arch->getNode1()->position;
            const Vec& b = arch->getNode2()->position;
            *out++ = static_cast<float>(a.x);
            *out++ = static_cast<float>(a.y);
            *out++ = static_cast<float>(b.x);
            *out++ = static_cast<float>(b.y);
        }
        copy.push_back(seconds(std::chrono::steady_clock::now() - start));
        sink = sink + floorCopy[static_cast<std::size_t>(r) % floorCopy.size()];
    }
    const double rebuildMedian = medianOf(rebuild);
    const double copyMedian = medianOf(copy);
    std::printf("%-22s arches %zu  active %zu  inactive %zu  group outlines %zu\n", label,
                graph->getArches().size(), manager.getActiveLinesPositions().size() / 2,
                manager.getInactiveLinesPositions().size() / 2, manager.getGroupsPositions().size() / 8);
    std::printf("  rebuild of the line lists  median %7.3f ms  best %7.3f ms\n", 1e3 * rebuildMedian,
                1e3 * *std::min_element(rebuild.begin(), rebuild.end()));
    std::printf("  float copy (floor)         median %7.3f ms  best %7.3f ms\n", 1e3 * copyMedian,
                1e3 * *std::min_element(copy.begin(), copy.end()));
    std::printf("  ratio of the medians       %.2f  (target: below 10 ms and within 3x)\n",
                rebuildMedian / copyMedian);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const auto graph = buildDrawing();
    run("root group current", graph, repeats);
    auto& groups = *graph->getGroupsManager();
    groups.makeGroupCurrent(groups.getRootGroup()->getChildren().front());
    run("inside an outer group", graph, repeats);
    return 0;
}
