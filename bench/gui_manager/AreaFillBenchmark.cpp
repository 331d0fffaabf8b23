// A click of the Areas tab's "Assign materials" tool in a section of 1,000
// areas and 50,000 arches: the area editor's press in the fill mode (region
// fill, erase record with the saved arches, groups-cycles validator told and
// copied before and after, edge materials carried over, drawing data of the
// old and new area, the batch record pushed), side by side in the same run
// with the bare free floodFill of the same points on a copy of the same
// section (the floor). Every fill replaces the area under the point.
//
// Run: area_fill_bench [rounds] (default 5). Each round fills 200 areas.
// Prints the median and best time per fill and the ratio of the medians.

#include "AreaBenchSection.h"

#include <cstdio>
#include <cstdlib>

using namespace area_bench;

namespace
{

constexpr int kFills = 200;

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    AreaSection section;
    const auto& lines = section.lines;
    const auto& areas = section.areas;
    const auto& bare = section.bare;
    const auto& editor = section.editor;
    editor->startOperation(AreasGUIManager::OperationFill);
    std::printf("areas %zu, arches %zu, lines %zu\n", areas->getCycles().size(), areas->getArches().size(),
                lines->getArches().size());

    Stats floor, fill;
    const boost::function1<void, AreasGraph2D::cycle_set_t&> none;
    int failures = 0;
    for (int r = 0; r < rounds; ++r)
    {
        const Material next = material(r + 1);
        editor->setCurrentCycleProperties(next, false);
        for (int f = 0; f < kFills; ++f)
        {
            const Vec p = centre(f * (kAreas / kFills) + r % (kAreas / kFills));
            auto t0 = Clock::now();
            if (ci::geometry::floodFill(*lines, *bare, p, next, none) == nullptr)
                ++failures;
            floor.samples.push_back(ms(Clock::now() - t0));

            t0 = Clock::now();
            if (!editor->OnMouseLeftDown(ci::math::vec3<double>(p.x, p.y, 0), 0.01))
                ++failures;
            fill.samples.push_back(ms(Clock::now() - t0));
        }
    }
    if (failures != 0)
    {
        std::fprintf(stderr, "%d fills found no region\n", failures);
        return 1;
    }

    const double f = floor.median();
    const double m = fill.median();
    std::printf("%-36s median %8.3f ms  best %8.3f ms\n", "bare floodFill (floor)", f, floor.best());
    std::printf("%-36s median %8.3f ms  best %8.3f ms  ratio %6.2f  %s\n", "editor fill press with record", m,
                fill.best(), m / f, m < 50.0 ? "below 50 ms" : "ABOVE 50 ms");
    return 0;
}
