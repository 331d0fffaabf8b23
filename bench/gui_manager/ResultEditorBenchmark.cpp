// The results editor stepping through the 500 dynamic steps of a second-order model of about 20,000
// triangles, as the Simulation tab's step slider does: at each step the canvas asks for the
// temperature map and the isotherms ("medium" quality, the default sequence), so the editor loads
// the step's result (making the one shown before minimal), prepares the step's cache item, builds
// both records and releases older steps when the memory passes its limit. The same walk runs on 8
// isotherm workers and on 1, one after the other in this run; each prints the median and the
// 90th-percentile time per step, the largest `usedMemory` seen and its bound (the release limit plus
// the static items and one step's data).
//
// The steps are stored as a run stores them: results made minimal (temperatures and polynomials kept;
// the editor rebuilds the derivatives and flows when it loads one), one analysis shared by all steps.
//
// Run: result_editor_bench [steps] (default 500).

#include "../common/QuadraticResult.h"
#include "../common/ResultProject.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Analysis = hc::SimulationAnalysis2D;
using Vec = ci::math::vec2<double>;
using Editor = hc::SimulationResultGUIManager;

// A 2 m x 1 m section of two materials refined to about `target` triangles.
boost::shared_ptr<Mesh> section(double target, boost::shared_ptr<Graph>& graph)
{
    graph = boost::make_shared<Graph>();
    const double lambdas[] = {0.04, 1.6};
    for (int k = 0; k < 2; ++k)
    {
        hc::Material m;
        m.m_conductivity = ci::math::vec3<double>(lambdas[k], lambdas[k], lambdas[k]);
        auto* cycle =
            graph->addCycle(std::list<Vec>{Vec(k, 0), Vec(k + 1, 0), Vec(k + 1, 1), Vec(k, 1)}, nullptr);
        graph->updateCycle(cycle, m);
    }
    auto mesh =
        boost::make_shared<Mesh>(graph, boost::shared_ptr<hc::BoundarySolver>(), hc::Material::FlowHorizontal,
                                 hc::Material::ConvectionRadiation, false);
    for (int round = 0; round < 30 && double(mesh->getTriangles().size()) < 0.9 * target; ++round)
    {
        Analysis analysis;
        // The refinement overshoots the areas asked for by about half.
        mesh->refine(std::vector<double>(mesh->getTriangles().size(), 3.0 / target), analysis, 0);
    }
    return mesh;
}

double field(const Vec& p, double phase)
{
    return 20.0 - 8.0 * p.x + 1.5 * p.x * p.x + 2.0 * p.x * p.y + 3.0 * std::sin(phase) * p.y;
}

struct Model : bench_common::ResultProject
{
    boost::shared_ptr<Graph> graph;
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Analysis> analysis;
    std::vector<boost::shared_ptr<Result>> steps;

    explicit Model(int count)
    {
        mesh = section(20000.0, graph);
        const auto first = bench_common::quadraticResult(*mesh, [](const Vec& p) { return field(p, 0.0); });
        analysis =
            boost::make_shared<Analysis>(mesh, first, boost::make_shared<Analysis>(Vec(1, 0)), false, 1, 3);
        std::vector<boost::any> maps;
        for (int k = 0; k < count; ++k)
        {
            steps.push_back(
                bench_common::quadraticResult(*mesh, [k](const Vec& p) { return field(p, 0.05 * k); }));
            maps.emplace_back(
                ci::ParameterMap{{"simulation_result", steps.back()}, {"simulation_analysis", analysis}});
        }
        reduce();
        ci::ParameterMap simulation{{"simulation_data", mesh},
                                    {"simulation_result", first},
                                    {"simulation_analysis", analysis},
                                    {"boundary_graph", graph},
                                    {"dynamic_steps", maps},
                                    {"dynamic_start_time", 0.0},
                                    {"dynamic_end_time", 3600.0 * count}};
        simulator->getParameterMap()["simulation_1"] = simulation;
    }

    // Every step as a run stores it.
    void reduce()
    {
        for (const auto& r : steps)
            r->makeMinimal();
    }
};

struct Walk
{
    std::vector<double> milliseconds;
    std::uint64_t peak = 0;
    std::uint64_t bound = 0;
};

Walk walk(Model& model, int workers)
{
    model.reduce();
    Editor editor(boost::shared_ptr<ci::UnitsManager>(), model.simulator, model.dictionary);
    editor.setIsothermWorkers(workers);
    Walk w;
    std::int64_t largestStep = 0;
    for (int k = 0; k < static_cast<int>(model.steps.size()); ++k)
    {
        const auto start = std::chrono::steady_clock::now();
        editor.setCurrentSimulation(0, k);
        const auto& temperature = editor.getCurrentTemperatureData();
        const auto& isotherms = editor.getCurrentIsothermsData(false);
        w.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (temperature.positions.empty() || isotherms.points.empty())
        {
            std::fprintf(stderr, "step %d drew nothing\n", k);
            std::exit(1);
        }
        w.peak = std::max(w.peak, editor.getUsedMemory());
        largestStep =
            std::max(largestStep, editor.getCache()[0][static_cast<std::size_t>(k) + 1]->usedMemory());
    }
    const std::int64_t statics = editor.getCache()[0][0]->usedMemory();
    w.bound = Editor::kReleaseAboveBytes + static_cast<std::uint64_t>(statics + largestStep);
    return w;
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * double(v.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    Model model(count);
    std::printf("%zu triangles, second order, %d steps\n", model.mesh->getTriangles().size(), count);
    double medians[2] = {0, 0};
    const int workers[2] = {8, 1};
    for (int i = 0; i < 2; ++i)
    {
        const Walk w = walk(model, workers[i]);
        medians[i] = percentile(w.milliseconds, 0.5);
        std::printf(
            "%d workers: median %.2f ms/step, p90 %.2f ms, first %.2f ms; usedMemory peak %llu bytes, "
            "bound %llu bytes (%s)\n",
            workers[i], medians[i], percentile(w.milliseconds, 0.9), w.milliseconds.front(),
            static_cast<unsigned long long>(w.peak), static_cast<unsigned long long>(w.bound),
            w.peak <= w.bound ? "within" : "ABOVE");
    }
    std::printf("median ratio 1 worker / 8 workers: %.2f; target median on 8 workers < 100 ms: %s\n",
                medians[1] / medians[0], medians[0] < 100.0 ? "met" : "missed");
    return 0;
}
