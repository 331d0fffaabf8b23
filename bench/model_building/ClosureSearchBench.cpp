// Times the closure search of boundary detection on one closed outline of a
// frame-like profile (a comb of grooves 1.5, 4 and 8 mm wide whose straight
// runs are split into short arches), at one worker and at eight, as the
// detection step calls it; prints the "solve time" and "peeling time" the
// calculation log receives. Then times boundary detection and the increased
// resistance step on a section of such profiles, cold and warm.
// Usage: closure_search_bench [arch counts...] (default 500 2000 5000).

#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "PSLGBoundaryAlgorithmValidatorInst.h"
#include "PathClosureSearchInst.h"
#include "ProcessLog.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{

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

void chain()
{
    using ci::AlgorithmValidator;
    auto areas = boost::make_shared<ci::geometry::AreasGraph2D>(Vec(1, 1), true);
    for (int k = 0; k < 4; ++k)
    {
        auto* c = areas->addCycle(combOutline(25, 4, k * 300.0), nullptr);
        areas->updateCycle(c, ci::heat_conduction_2d::Material());
    }
    auto boundary = boost::make_shared<Graph>();
    auto increased = boost::make_shared<Graph>();
    auto areasNode = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("areas", areas);
    auto boundaryNode = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", boundary);
    auto increasedNode =
        boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("increased_resistance_boundary", increased);
    auto global = boost::make_shared<ci::ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    auto parameters = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "pslg_boundary_parameters", ci::geometry::BoundaryPSLGAlgorithmValidator::getParameterDescriptors());
    ci::ParameterMap detection;
    detection["__descriptor_name__"] = std::string("uni_en_10077_2");
    parameters->getParameterMap()["cavity_detection"] = detection;
    auto detect = boost::make_shared<ci::geometry::BoundaryPSLGAlgorithmValidator>("pslg_boundary");
    auto increase = boost::make_shared<ci::geometry::BoundaryIncreasedResistanceStep>("increased_resistance");
    AlgorithmValidator::connect(areasNode, detect, "areas", "pslg_boundary");
    AlgorithmValidator::connect(parameters, detect, "parameters", "pslg_boundary");
    AlgorithmValidator::connect(detect, boundaryNode, "pslg_boundary", "boundary");
    AlgorithmValidator::connect(detect, increase, "pslg_boundary", "increased_resistance");
    AlgorithmValidator::connect(boundaryNode, increase, "boundary", "boundary_out");
    AlgorithmValidator::connect(global, increase, "global_parameters", "increased_resistance");
    AlgorithmValidator::connect(increase, increasedNode, "increased_resistance", "increased_resistance_boundary");
    for (const char* run : {"cold", "warm"})
    {
        const auto start = std::chrono::steady_clock::now();
        increase->validate();
        std::printf("detection and increased resistance, %s: %.1f ms (%zu cycles)\n", run,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                    increased->getCycles().size());
    }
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
    chain();
    return 0;
}
