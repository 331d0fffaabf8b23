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

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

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
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Material = ci::heat_conduction_2d::Material;
using Vec = AreasGraph2D::vec2_t;
using Clock = std::chrono::steady_clock;

constexpr int kAreas = 1000;
constexpr int kSides = 50; // 50,000 arches
constexpr int kFills = 200;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats
{
    std::vector<double> samples;
    double median()
    {
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    }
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

Vec centre(int i)
{
    return Vec(3.0 * (i % 40), 3.0 * (i / 40));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The drawing: 1,000 circles of 50 sides, each filled with a material
    // whose every fifth edge carries a thin layer.
    auto lines = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    auto areas = boost::make_shared<AreasGraph2D>(Vec(64, 64), true);
    const auto layer = boost::make_shared<Material>();
    layer->m_type = Material::StandardSegment;
    layer->m_dThickness = 0.01;
    for (int i = 0; i < kAreas; ++i)
    {
        std::list<Vec> outline;
        std::vector<LinesGraph2D::node_t*> nodes;
        for (int k = 0; k < kSides; ++k)
        {
            const double a = 6.2831854820251465 * k / kSides;
            const Vec p(centre(i).x + std::cos(a), centre(i).y + std::sin(a));
            outline.push_back(p);
            nodes.push_back(lines->addNode(p, false, 0));
        }
        for (int k = 0; k < kSides; ++k)
            lines->addArch(nodes[static_cast<std::size_t>(k)],
                           nodes[static_cast<std::size_t>((k + 1) % kSides)]);
        AreasGraph2D::Cycle* cycle = areas->addCycle(outline, nullptr);
        if (cycle == nullptr)
        {
            std::fprintf(stderr, "area %d was not added\n", i);
            return 1;
        }
        static_cast<Material&>(*cycle) = material(0);
        int k = 0;
        for (auto* arch : cycle->getArches())
            if (k++ % 5 == 0)
                arch->material = layer;
    }
    auto bare = boost::make_shared<AreasGraph2D>(*areas);

    // The model pipeline around the validator, as the program wires it.
    auto linesNode = boost::make_shared<Holder>("construction_lines", lines);
    auto sync = boost::make_shared<Sync>("groups_cycles_sync");
    auto fillNode = boost::make_shared<Holder>("pslg_fill", areas);
    auto areasNode = boost::make_shared<Holder>("areas", areas);
    ci::AlgorithmValidator::connect(linesNode, sync, "lines", "groups_cycles_sync");
    ci::AlgorithmValidator::connect(sync, fillNode, "groups_cycles_sync", "pslg_fill");
    ci::AlgorithmValidator::connect(fillNode, areasNode, "pslg_fill", "areas");
    for (AreasGraph2D::Cycle* cycle : areas->getCycles())
        sync->newCycle(cycle->getID(), cycle->getUniqueID(), -1, false);

    auto editor = boost::make_shared<AreasGUIManager>(nullptr, lines, areas, sync, 40);
    editor->getRenderingDataManager().getCyclesData();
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
