// The boundary assignment editor on a boundary graph of 100,000 arches with 50
// conditions, each operation timed as the Boundary tab runs it (drawing data
// built, morphology validated, recording on), side by side in the same run
// with one bare pass of isExposedBoundaryArch over every arch (the floor that
// every operation going over the whole graph pays at least once):
//   expandBoundaries: one arch per region assigned, the rest spread to;
//   clearAssignedBoundaries: every arch assigned, all unassigned;
//   the first full drawing-data build after invalidateRenderingData (with,
//   as a second reference, the region data alone as the area rendering data
//   builds it over the same graph);
//   a single assignment click (assignBoundary), median of many.
// Targets: below 0.5 s for each of the first three, below 5 ms per click.
//
// The graph: 1,000 rectangles in a 40 x 25 grid, their sides tessellated
// into 25 arches (100 arches per rectangle) as imported or curved profiles
// are; every tenth rectangle is split by a middle edge into two regions,
// whose shared edge is made of interior arches, so that the boundary-arch
// test meets both kinds (104,800 arches in all).
//
// Run: boundary_editor_bench [repeats] (default 7). Prints the median and
// best time of each and its ratio to the bare pass.

#include "Graph2DBoundaryGUIManagerInst.h"
#include "../common/Timing.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

using Graph = ci::geometry::BoundaryGraph2D;
using Editor = ci::geometry::BoundaryGUIManager;
using Arch = Graph::arch_t;
using Vec = Graph::vec2_t;
using bench::Clock;
using bench::milliseconds;

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kPieces = 25;
constexpr int kConditions = 50;

// The corners of a w x h rectangle at (x, y), counter-clockwise, its
// horizontal sides in `across` pieces and its vertical ones in `up`; the
// positions along each side come from one table, so that two rectangles
// sharing a side share its nodes exactly.
std::list<Vec> outline(double x, double y, double w, double h, int across, int up)
{
    std::vector<double> xs, ys;
    for (int i = 0; i <= across; ++i)
        xs.push_back(x + w * i / across);
    for (int i = 0; i <= up; ++i)
        ys.push_back(y + h * i / up);
    std::list<Vec> points;
    for (int i = 0; i < across; ++i)
        points.emplace_back(xs[static_cast<std::size_t>(i)], ys.front());
    for (int i = 0; i < up; ++i)
        points.emplace_back(xs.back(), ys[static_cast<std::size_t>(i)]);
    for (int i = across; i > 0; --i)
        points.emplace_back(xs[static_cast<std::size_t>(i)], ys.back());
    for (int i = up; i > 0; --i)
        points.emplace_back(xs.front(), ys[static_cast<std::size_t>(i)]);
    return points;
}

boost::shared_ptr<Graph> buildGraph()
{
    auto graph = boost::make_shared<Graph>();
    ci::heat_conduction_2d::Material material;
    material.m_strName = L"solid";
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            const double x = 2.0 * c;
            const double y = 2.0 * r;
            std::vector<std::list<Vec>> regions;
            if ((r * kColumns + c) % 10 == 0)
            {
                regions.push_back(outline(x, y, 0.5, 1, kPieces / 2, kPieces));
                regions.push_back(outline(x + 0.5, y, 0.5, 1, kPieces / 2, kPieces));
            }
            else
                regions.push_back(outline(x, y, 1, 1, kPieces, kPieces));
            for (const auto& points : regions)
            {
                auto* cycle = graph->addCycle(points, nullptr);
                if (cycle == nullptr)
                {
                    std::fprintf(stderr, "a region could not be placed\n");
                    std::exit(2);
                }
                graph->updateCycle(cycle, material);
            }
        }
    return graph;
}

struct Times
{
    std::vector<double> values;
    double median() const { return bench::median(values); }
    double best() const { return *std::min_element(values.begin(), values.end()); }
};

template <class F> double timed(F&& run)
{
    const Clock::time_point start = Clock::now();
    run();
    return milliseconds(Clock::now() - start);
}

// Brings the editor to the state the Boundary tab is in between operations:
// the drawing built and the morphology answered.
void settle(Editor& editor)
{
    editor.getRenderingDataManager().getBoundaryArchesData();
    editor.getBoundaryMorphology()->used(0);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto graph = buildGraph();
    const auto node = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", graph);
    const auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    ci::ParameterMap defaults;
    ci::heat_conduction_2d::Boundary::makeDefault(defaults);
    const auto editor =
        boost::make_shared<Editor>(boost::shared_ptr<ci::UnitsManager>(), node, dictionary, defaults,
                                   ci::heat_conduction_2d::Boundary::getParamDescriptors(),
                                   ci::heat_conduction_2d::Boundary::getCouplingParamDescriptors(),
                                   ci::heat_conduction_2d::Boundary::getGroupingParamDescriptors(), 40);
    for (int id = 0; id < kConditions; ++id)
    {
        editor->addBoundary(L"condition");
        ci::ParameterMap map = editor->getBoundary(id);
        ci::set_param("color", map, ci::math::vec4<float>(id / 50.0f, 1.0f - id / 50.0f, 0.5f, 1.0f));
        editor->setBoundary(id, map);
    }
    const auto& arches = graph->getArches();

    // One arch per region (its first), in id order round the conditions.
    std::vector<Vec> seeds;
    std::vector<Arch*> seedArches;
    for (const auto* cycle : graph->getCycles())
    {
        Arch* first = cycle->getArches().front();
        seedArches.push_back(first);
        seeds.push_back((first->getNode1()->position + first->getNode2()->position) / 2.0);
    }

    // The region data alone, as the area rendering data builds it over the
    // same graph: what the boundary drawing adds its arches to.
    ci::geometry::CyclicRenderingDataManager<Graph> regionsOnly(graph);

    Times bare, expand, clear, build, regions, click;
    std::size_t exposed = 0;
    std::size_t assigned = 0;
    for (int k = 0; k < repeats; ++k)
    {
        bare.values.push_back(timed(
            [&]
            {
                exposed = 0;
                for (const Arch* arch : arches)
                    exposed += ci::geometry::isExposedBoundaryArch(*graph, arch) ? 1 : 0;
            }));

        for (Arch* arch : arches)
            arch->boundaryID = -1;
        for (std::size_t i = 0; i < seedArches.size(); ++i)
            seedArches[i]->boundaryID = static_cast<int>(i % kConditions);
        editor->invalidateUI();
        settle(*editor);
        expand.values.push_back(timed([&] { editor->expandBoundaries(true); }));
        assigned = static_cast<std::size_t>(
            std::count_if(arches.begin(), arches.end(), [](const Arch* a) { return a->boundaryID >= 0; }));

        settle(*editor);
        clear.values.push_back(timed([&] { editor->clearAssignedBoundaries(); }));

        editor->invalidateRenderingData();
        build.values.push_back(timed([&] { editor->getRenderingDataManager().getBoundaryArchesData(); }));

        regionsOnly.invalidate();
        regions.values.push_back(timed([&] { regionsOnly.getCyclesData(); }));

        // Clicks as the canvas sends them, with a pick square of a few pixels.
        settle(*editor);
        for (std::size_t i = 0; i < seeds.size(); i += 10)
        {
            const int id = static_cast<int>((i + static_cast<std::size_t>(k)) % kConditions);
            click.values.push_back(timed([&] { editor->assignBoundary(seeds[i], 1e-3, id, true); }));
        }
    }

    const double floor = bare.median();
    std::printf("graph: %zu arches, %zu boundary arches, %zu regions, %d conditions; %d repeats\n",
                arches.size(), exposed, graph->getCycles().size(), kConditions, repeats);
    std::printf("expand assigned %zu arches\n", assigned);
    const auto line = [floor](const char* name, const Times& t, const char* target)
    {
        std::printf("%-34s median %9.3f ms  best %9.3f ms  ratio to the bare pass %7.2f  (%s)\n", name,
                    t.median(), t.best(), t.median() / floor, target);
    };
    std::printf("%-34s median %9.3f ms  best %9.3f ms\n", "bare isExposedBoundaryArch pass", floor,
                bare.best());
    line("expandBoundaries", expand, "target below 500 ms");
    line("clearAssignedBoundaries", clear, "target below 500 ms");
    line("first full drawing-data build", build, "target below 500 ms");
    line("  of which regions alone (reference)", regions, "the area rendering data over the same graph");
    line("single assignment click", click, "target below 5 ms");
    const bool met =
        expand.median() < 500 && clear.median() < 500 && build.median() < 500 && click.median() < 5;
    std::printf("targets met: %s\n", met ? "yes" : "NO");
    return 0;
}
