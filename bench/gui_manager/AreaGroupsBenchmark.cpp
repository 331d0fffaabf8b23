// A corner click on a group of construction lines in the Areas tab, in a
// section of 1,000 areas and 50,000 arches with 200 of its areas bound to the
// group: hiding the group (drawing data brought up to date, a point inside
// each area parked in the groups-cycles validator with its material and edge
// materials, the areas erased, the batch record pushed) and showing it again
// (each area filled anew from its point with its edge materials restored),
// side by side in the same run with the bare free floodFill of the same 200
// points on a copy of the same section (the floor). Each round undoes the
// show and the hide, so every round starts from the same bound areas.
//
// Run: area_groups_bench [rounds] (default 5). Prints the median and best
// time of a whole hide, show and 200 bare fills, and the ratios of the
// medians to the floor.

#include "AreaBenchSection.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>

using namespace area_bench;

namespace
{

constexpr int kGrouped = 200; // the first five rows of circles

Vec grouped(int i)
{
    return centre(i);
}

// Erased areas leave empty slots in the graph's list.
std::size_t areaCount(const AreasGraph2D& areas)
{
    const auto& cycles = areas.getCycles();
    return static_cast<std::size_t>(std::count_if(cycles.begin(), cycles.end(),
                                                  [](const AreasGraph2D::Cycle* c) { return c != nullptr; }));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    AreaSection section;
    const AreasGraph2D& areas = *section.areas;
    AreasGUIManager& editor = *section.editor;
    // A group of construction lines around the first 200 circles (the first
    // five rows), its areas bound to it as the pipeline binds them.
    std::list<int> nodes;
    Vec low(DBL_MAX, DBL_MAX);
    Vec high(-DBL_MAX, -DBL_MAX);
    for (const LinesGraph2D::node_t* node : section.lines->getNodes())
    {
        if (node == nullptr || node->position.y > centre(kGrouped - 1).y + 1.5)
            continue;
        nodes.push_back(node->getID());
        low = Vec(std::min(low.x, node->position.x), std::min(low.y, node->position.y));
        high = Vec(std::max(high.x, node->position.x), std::max(high.y, node->position.y));
    }
    int group = -1;
    if (!section.lines->getGroupsManager()->group(nodes, low, high, group))
    {
        std::fprintf(stderr, "the group was not made\n");
        return 1;
    }
    for (int i = 0; i < kGrouped; ++i)
    {
        const AreasGraph2D::Cycle* cycle = areas.getCycles().at(static_cast<std::size_t>(i));
        section.sync->newCycle(cycle->getID(), cycle->getUniqueID(), group, false);
    }
    std::list<int> bound;
    section.sync->getBindedCycles(group, bound);
    if (bound.size() != kGrouped)
    {
        std::fprintf(stderr, "%zu areas bound to the group\n", bound.size());
        return 1;
    }
    std::printf("areas %zu, arches %zu, lines %zu\n", areas.getCycles().size(), areas.getArches().size(),
                section.lines->getArches().size());

    Stats floor, hide, show;
    const boost::function1<void, AreasGraph2D::cycle_set_t&> none;
    int failures = 0;
    for (int r = 0; r < rounds; ++r)
    {
        auto t0 = Clock::now();
        const Material next = material(r + 1);
        for (int i = 0; i < kGrouped; ++i)
            if (ci::geometry::floodFill(*section.lines, *section.bare, grouped(i), next, none) == nullptr)
                ++failures;
        floor.samples.push_back(ms(Clock::now() - t0));

        t0 = Clock::now();
        editor.hideGroup(group);
        hide.samples.push_back(ms(Clock::now() - t0));
        if (editor.isGroupVisible(group) || areaCount(areas) != kAreas - kGrouped)
        {
            std::fprintf(stderr, "hide: visible %d, areas %zu\n", editor.isGroupVisible(group) ? 1 : 0,
                         areaCount(areas));
            ++failures;
        }

        t0 = Clock::now();
        editor.unhideGroup(group);
        show.samples.push_back(ms(Clock::now() - t0));
        if (areaCount(areas) != kAreas)
        {
            std::fprintf(stderr, "show: areas %zu\n", areaCount(areas));
            ++failures;
        }

        editor.undo();
        editor.undo();
        if (!editor.isGroupVisible(group) || areaCount(areas) != kAreas)
        {
            std::fprintf(stderr, "undone: visible %d, areas %zu\n", editor.isGroupVisible(group) ? 1 : 0,
                         areaCount(areas));
            ++failures;
        }
    }
    if (failures != 0)
    {
        std::fprintf(stderr, "%d steps went wrong\n", failures);
        return 1;
    }

    const double f = floor.median();
    const double h = hide.median();
    const double s = show.median();
    std::printf("%-36s median %8.3f ms  best %8.3f ms\n", "200 bare floodFills (floor)", f, floor.best());
    std::printf("%-36s median %8.3f ms  best %8.3f ms  ratio %6.2f  %s\n", "hide a group of 200 areas", h,
                hide.best(), h / f, h < 500.0 ? "below 0.5 s" : "ABOVE 0.5 s");
    std::printf("%-36s median %8.3f ms  best %8.3f ms  ratio %6.2f  %s\n", "show a group of 200 areas", s,
                show.best(), s / f, s < 500.0 ? "below 0.5 s" : "ABOVE 0.5 s");
    return 0;
}
