// Times the closure search of boundary detection on one closed outline of a
// frame-like profile (a comb of grooves 1.5, 4 and 8 mm wide whose straight
// runs are split into short arches), at one worker and at eight, as the
// detection step calls it; prints the "solve time" and "peeling time" the
// calculation log receives. Then times the model-building chain of a section
// on the frame of the frame validation test (a screw through a chamber, a
// glazing pocket; tests/validation/lib_core/FrameSectionDrawing.h): from its
// drawn lines (merge, automatic bands, clean-up, region fill) through boundary
// detection and the cavities at screws to the increased surface resistance,
// as a change of the drawing makes the section's validator graph recompute it.
// Usage: closure_search_bench [arch counts...] (default 500 2000 5000).

#include "FrameSectionDrawing.h"
#include "../common/Timing.h"

#include "PathClosureSearchInst.h"
#include "ProcessLog.h"
#include "image/ImageLibrary.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{

using bench::median;
using bench::millisecondsSince;
using Graph = ci::geometry::BoundaryGraph2D;
using Vec = Graph::vec2_t;

// The outline of a comb with `grooves` grooves, each run split into `pieces` arches.
std::list<Vec> combOutline(int grooves, int pieces, double x0 = 0)
{
    std::list<Vec> points;
    const auto mm = [x0](double x, double y) { return Vec((x0 + x) / 1000.0, y / 1000.0); };
    const auto run = [&](double ax, double ay, double bx, double by)
    {
        for (int k = 0; k < pieces; ++k)
        {
            const double t = static_cast<double>(k) / pieces;
            points.push_back(mm(ax + (bx - ax) * t, ay + (by - ay) * t));
        }
    };
    const double pitch = 10;
    const double right = grooves * pitch + 5;
    run(0, 0, right, 0);
    run(right, 0, right, 30);
    double x = right;
    for (int g = 0; g < grooves; ++g)
    {
        const double width = g % 3 == 0 ? 1.5 : (g % 3 == 1 ? 4.0 : 8.0);
        const double x1 = x - (pitch - width) / 2;
        const double xl = x1 - width;
        run(x, 30, x1, 30);
        run(x1, 30, x1, 18);
        run(x1, 18, xl, 18);
        run(xl, 18, xl, 30);
        x = xl;
    }
    run(x, 30, 0, 30);
    run(0, 30, 0, 0);
    return points;
}

// The last value written after `key` in the calculation log.
long lastLogged(const std::string& key)
{
    const std::string text = calculationLogText();
    const std::size_t at = text.rfind(key);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

void closureSearch(int arches)
{
    // 4 runs per groove plus 5 around: pieces per run from the arch count.
    const int grooves = 25;
    const int pieces = std::max(1, arches / (4 * grooves + 5));
    Graph graph;
    auto* cycle = graph.addCycle(combOutline(grooves, pieces), nullptr);
    const std::vector<Graph::arch_t*> path(cycle->getArches().begin(), cycle->getArches().end());
    for (int workers : {1, 8})
    {
        std::list<ci::geometry::BoundaryPathClosure> closures;
        const auto start = std::chrono::steady_clock::now();
        ci::geometry::getPathClosures(graph, path, false, closures, 0.3, ci::geometry::CyclicHolesISOAlgorithm::ISO10077_2,
                                      0.0001, workers);
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("closure search: %5zu arches, %d worker(s): solve time %ld ms, peeling time %ld ms, wall %.1f ms, "
                    "%zu closures\n",
                    path.size(), workers, lastLogged("solve time: "), lastLogged("peeling time: "), wall,
                    closures.size());
    }
}

// The frame section's chain, `runs` times after a change of its drawn lines: the front (merge to
// region fill) and the back (boundary detection with the cavities at screws, increased surface
// resistance), as the section's validator graph validates them for the Boundary tab.
void chain(int runs)
{
    using Graph = ci::heat_conduction_2d::ValidatorGraph<double>;
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), Graph::Tasks{}, boost::shared_ptr<ci::i_unknown_t>(),
                                                 boost::make_shared<ci::image::ImageLibrary>());
    graph->clear(true);
    if (!frame_section::drawFrameSection(*graph, 4.0))
    {
        std::printf("the frame could not be drawn\n");
        std::exit(1);
    }
    const auto lines = graph->getConstructionLinesValidator(0);
    const auto areas = graph->getAreasValidator(0, 0);
    const auto increased = graph->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    std::vector<double> front, back, total;
    std::size_t cavities = 0;
    for (int run = 0; run <= runs; ++run)
    {
        lines->invalidate();
        const auto start = std::chrono::steady_clock::now();
        if (!areas->validate())
            std::exit(1);
        const double filled = millisecondsSince(start);
        if (!increased->validate())
            std::exit(1);
        const double all = millisecondsSince(start);
        if (run == 0)
        {
            std::printf("frame chain, first run: merge to fill %.2f ms, detection to increased resistance %.2f ms\n",
                        filled, all - filled);
            continue;
        }
        front.push_back(filled);
        back.push_back(all - filled);
        total.push_back(all);
    }
    const auto boundary = frame_section::frameDocument<ci::geometry::BoundaryGraph2D>(increased);
    for (const auto* cycle : boundary->getCycles())
        cavities += cycle->m_type == ci::heat_conduction_2d::Material::Cavity ? 1 : 0;
    std::printf("frame chain, median of %d runs after a line change: merge to fill %.2f ms, detection to increased "
                "resistance %.2f ms, whole chain %.2f ms (%zu arches, %zu cavities)\n",
                runs, median(front), median(back), median(total), boundary->getArches().size(), cavities);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int k = 1; k < argc; ++k)
        counts.push_back(std::atoi(argv[k]));
    if (counts.empty())
        counts = {500, 2000, 5000};
    for (int arches : counts)
        closureSearch(arches);
    chain(21);
    return 0;
}
