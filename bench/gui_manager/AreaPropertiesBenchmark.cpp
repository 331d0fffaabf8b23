// The Areas tab changing the material of 100 areas at once (the
// "same name" edit of the panel), on an areas graph of 1,000 areas and
// 50,000 arches: the editor's setCyclesProperties with its undo record and
// the regeneration of the changed areas' drawing data, one undo and one redo,
// each side by side in the same run with the floor: the bare assignment of
// the same materials to the same areas.
//
// Run: area_properties_bench [repeats] (default 30). Prints the median and
// best time of each and the ratio of the medians to the floor.

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

using ci::geometry::AreasGraph2D;
using ci::geometry::AreasGUIManager;
using ci::geometry::LinesGraph2D;
using Material = ci::heat_conduction_2d::Material;
using Vec = AreasGraph2D::vec2_t;
using Clock = std::chrono::steady_clock;

constexpr int kAreas = 1000;
constexpr int kSides = 50; // 50,000 arches
constexpr int kChanged = 100;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats
{
    std::vector<double> samples;
    double median() const { return bench::median(samples); }
    double best() const { return *std::min_element(samples.begin(), samples.end()); }
};

Material material(int i)
{
    Material m;
    m.m_strName = i % 2 == 0 ? L"Concrete" : L"Mineral wool";
    const double lambda = i % 2 == 0 ? 2.0 : 0.035;
    m.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    m.m_dThickness = 0.2;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    auto lines = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    auto areas = boost::make_shared<AreasGraph2D>(Vec(64, 64), true);
    std::vector<AreasGraph2D::Cycle*> cycles;
    for (int i = 0; i < kAreas; ++i)
    {
        const Vec centre(3.0 * (i % 40), 3.0 * (i / 40));
        std::list<Vec> outline;
        for (int k = 0; k < kSides; ++k)
        {
            const double a = 6.2831854820251465 * k / kSides;
            outline.emplace_back(centre.x + std::cos(a), centre.y + std::sin(a));
        }
        AreasGraph2D::Cycle* cycle = areas->addCycle(outline, nullptr);
        if (cycle == nullptr)
        {
            std::fprintf(stderr, "area %d was not added\n", i);
            return 1;
        }
        static_cast<Material&>(*cycle) = material(0);
        cycles.push_back(cycle);
    }
    auto sync = boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync");
    auto editor = boost::make_shared<AreasGUIManager>(nullptr, lines, areas, sync, 40);
    editor->getRenderingDataManager().getCyclesData();
    std::printf("areas %zu, arches %zu\n", areas->getCycles().size(), areas->getArches().size());

    std::list<AreasGraph2D::Cycle*> changed;
    for (int i = 0; i < kChanged; ++i)
        changed.push_back(cycles[static_cast<std::size_t>(i * (kAreas / kChanged))]);

    Stats floor, set, undo, redo;
    for (int r = 0; r < repeats; ++r)
    {
        const Material next = material(r + 1);
        auto t0 = Clock::now();
        for (AreasGraph2D::Cycle* cycle : changed)
            static_cast<Material&>(*cycle) = next;
        floor.samples.push_back(ms(Clock::now() - t0));
        for (AreasGraph2D::Cycle* cycle : changed)
            static_cast<Material&>(*cycle) = material(r);

        t0 = Clock::now();
        editor->setCyclesProperties(changed, next);
        set.samples.push_back(ms(Clock::now() - t0));
        t0 = Clock::now();
        editor->undo();
        undo.samples.push_back(ms(Clock::now() - t0));
        t0 = Clock::now();
        editor->redo();
        redo.samples.push_back(ms(Clock::now() - t0));
    }

    const double f = floor.median();
    std::printf("%-34s median %9.3f ms  best %9.3f ms\n", "bare assignment (floor)", f, floor.best());
    const auto row = [f](const char* name, Stats& s) {
        const double m = s.median();
        std::printf("%-34s median %9.3f ms  best %9.3f ms  ratio %8.1f  %s\n", name, m, s.best(), m / f,
                    m < 20.0 ? "below 20 ms" : "ABOVE 20 ms");
    };
    row("setCyclesProperties with record", set);
    row("undo", undo);
    row("redo", redo);
    return 0;
}
