// Timed program (not part of the test run):
//   step_simulator_3d_bench [tetrahedron volume limit, m3, default 1e-5] [time steps, default 100]
//                           [model order: 1 or 2, default both] [runs of each steady step, default 3]
// On two stacked boxes refined by the 3D simulation data to a volume limit (about 200,000 tetrahedra
// at the default, 400,000 at 5e-6), linear and quadratic:
// 1. one steady step with constant conductivities, per stage (domains, boundary pass, assembly with
//    reduction, conjugate-gradient solve (the math library's whole call), topology rebuild, result, error
//    estimate, analysis) and peak memory, and each stage as a ratio to the solve;
// 2. the same step with a temperature-dependent conductivity of the concrete, read from the result of
//    a coarser mesh (the previous step of a refinement run), its assembly as a ratio to the first's;
// 3. a series of time steps after a steady step that kept its domain groups.
// Each steady step runs several times on a mesh made afresh, and every stage is reported at its best
// run, so that a run slowed by other load on the machine does not decide a ratio. The time steps
// report their mean and the median of each step's total over its solve.

#include "../common/CgClock.h"
#include "../../tests/lib_core_3d/TwoBoxes3D.h"

#include "StepSimulators3DInst.h"

#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using bench_solvers::CgClock;
using bench_solvers::Clock;
using bench_solvers::since;

double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

boost::shared_ptr<hc3::SimulationData> mesh(int order, double volume, bool temperatureDependent)
{
    auto boundary = bench_3d::twoBoxes();
    if (temperatureDependent)
    {
        hc::Material& concrete = boundary->volumes[0].data;
        hc::Material::CurveBuilder builder;
        for (const auto& [t, v] : {std::pair{0.0, 1.8}, std::pair{20.0, 2.2}})
        {
            hc::Material::CurveBuilder::key_t key;
            key.time = t;
            key.value = v;
            key.in_tangent_type = hc::Material::CurveBuilder::TangentLinear;
            key.out_tangent_type = hc::Material::CurveBuilder::TangentLinear;
            builder.addKey(key);
        }
        concrete.setConductivityCurveBuilderX(builder);
        concrete.m_bConstantConductivity = false;
    }
    auto data = boost::make_shared<hc3::SimulationData>(order, boundary, bench_3d::boxSolver(),
                                                        hc::Material::FlowNone,
                                                        hc::Material::HeatTransmissionDefault, 1000.0, false);
    hc3::SimulationAnalysis unused;
    for (int pass = 0; pass < 3; ++pass)
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), volume), unused, 40000000);
    return data;
}

struct Step
{
    boost::shared_ptr<hc::SimulationResultBase<double>> result;
    boost::shared_ptr<hc::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<hc3::SimulationAnalysis>();
    std::vector<double> limits;
    double timeStep = 0.0;
};

hc::StepSimulatorInput<double> input(const boost::shared_ptr<hc3::SimulationData>& data,
                                     const boost::shared_ptr<hc3::SimulationData>& previousData,
                                     const Step& previous)
{
    hc::StepSimulatorInput<double> in;
    in.simulationData = data;
    in.previousSimulationData = previousData;
    in.previousResult = previous.result;
    in.previousAnalysis = previous.analysis;
    in.maxIterations = 100000;
    // The settings' default "max_error".
    in.maxError = 1e-4;
    in.maxTriangleError = 0.05;
    in.maxElements = 2000000;
    in.lastStep = false;
    in.step = 1;
    // As a function pointer: GCC warns that an empty lambda copied into the
    // callback's buffer leaves it uninitialised.
    in.progressCallback = +[](int) { return true; };
    return in;
}

// The solve stage of a steady step holds the mesh's release, the assembly with its reduction and the
// conjugate gradient. The gradient is the whole call of the math library, its own preparation of the
// matrix included (CgClock); the rest of the stage is the assembly's.
struct SteadyFigures
{
    double assembly = 0.0; // the solve stage without the conjugate gradient
    double cg = 0.0;
};

// The best of several runs of one steady step, stage by stage.
struct SteadyRuns
{
    hc3::StepSimulator::Timings best;
    SteadyFigures figures;
    double wall = 0.0;
    double peak = 0.0; // MB, after the first run
    int runs = 0;

    void add(const hc3::StepSimulator::Timings& t, double cg, double total)
    {
        const double assembly = std::max(0.0, t.solve - cg);
        const auto keep = [&](double& into, double value)
        { into = runs == 0 ? value : std::min(into, value); };
        keep(best.domains, t.domains);
        keep(best.boundary, t.boundary);
        keep(best.topology, t.topology);
        keep(best.result, t.result);
        keep(best.estimate, t.estimate);
        keep(best.analysis, t.analysis);
        keep(figures.assembly, assembly);
        keep(figures.cg, cg);
        keep(wall, total);
        ++runs;
    }
};

SteadyFigures printStages(const char* what, std::size_t tets, const SteadyRuns& runs)
{
    const hc3::StepSimulator::Timings& t = runs.best;
    const SteadyFigures f = runs.figures;
    std::printf("%-26s %8zu tets, best of %d: domains %.3f  boundary %.3f  assembly %.3f  cg %.3f  "
                "topology %.3f  result %.3f  estimate %.3f  analysis %.3f  total %.3f s  peak %.0f MB\n",
                what, tets, runs.runs, t.domains, t.boundary, f.assembly, f.cg, t.topology, t.result,
                t.estimate, t.analysis, runs.wall, runs.peak);
    std::printf("%-26s stage / cg solve: domains %.2f  boundary %.2f  assembly %.2f  estimate %.2f  "
                "(topology %.2f, result %.2f, analysis %.2f)\n",
                "", t.domains / f.cg, t.boundary / f.cg, f.assembly / f.cg, t.estimate / f.cg,
                t.topology / f.cg, t.result / f.cg, t.analysis / f.cg);
    return f;
}

template <class Simulator> void run(int order, double volume, int timeSteps, int runs)
{
    double constantAssembly = 0.0;
    for (const bool dependent : {false, true})
    {
        boost::shared_ptr<hc3::SimulationData> data;
        SteadyRuns best;
        std::size_t tets = 0;
        for (int r = 0; r < runs; ++r)
        {
            // A step changes its mesh (it releases the topology and builds it again), so every run
            // starts from a mesh made afresh.
            data.reset(); // one mesh at a time
            data = mesh(order, volume, dependent);
            tets = data->getMesh()->volumes.size();
            Step previous;
            boost::shared_ptr<hc3::SimulationData> previousData = data;
            if (dependent)
            {
                // The previous step of a refinement run: the same model on a coarser mesh.
                previousData = mesh(order, volume * 8, true);
                Simulator coarse;
                Step first;
                hc::StepSimulatorOutput<double> out(first.result, first.analysis, first.limits,
                                                    first.timeStep);
                coarse.simulate(input(previousData, previousData, Step()), out);
                previous = first;
            }
            Simulator simulator;
            Step step;
            hc::StepSimulatorOutput<double> out(step.result, step.analysis, step.limits, step.timeStep);
            hc::StepSimulatorInput<double> in = input(data, previousData, previous);
            const double cgBefore = CgClock::seconds;
            const auto start = Clock::now();
            simulator.simulate(in, out);
            best.add(simulator.getTimings(), CgClock::seconds - cgBefore, since(start));
            // The later runs find memory that the allocator kept from the earlier ones, which the
            // process's peak counts again: the first run's peak is the step's.
            if (r == 0)
                best.peak = peakMegabytes();
        }
        const SteadyFigures figures =
            printStages(dependent ? (order == 1 ? "steady, linear, λ(T)" : "steady, quadratic, λ(T)")
                                  : (order == 1 ? "steady, linear" : "steady, quadratic"),
                        tets, best);
        if (dependent)
            std::printf("%-26s assembly λ(T) / constant: %.2f\n", "", figures.assembly / constantAssembly);
        else
            constantAssembly = figures.assembly;
        if (dependent || timeSteps <= 0)
            continue;

        // Time steps after a steady step that keeps its domain groups.
        Simulator transient;
        Step state;
        hc::StepSimulatorInput<double> steady = input(data, data, Step());
        steady.staticForDynamic = true;
        steady.lastStep = true;
        hc::StepSimulatorOutput<double> first(state.result, state.analysis, state.limits, state.timeStep);
        transient.simulate(steady, first);
        double cg = 0.0, solve = 0.0, analysis = 0.0, boundary = 0.0, result = 0.0, total = 0.0,
               firstStep = 0.0;
        std::vector<double> ratios;
        for (int k = 0; k < timeSteps; ++k)
        {
            hc::StepSimulatorInput<double> in = input(data, data, state);
            in.continueSimulation = true;
            in.lastStep = true;
            in.maxElements = 0;
            state.timeStep = 3600.0;
            hc::StepSimulatorOutput<double> next(state.result, state.analysis, state.limits, state.timeStep);
            const double cgBefore = CgClock::seconds;
            const auto begin = Clock::now();
            transient.simulate(in, next);
            const double wall = since(begin);
            if (k == 0)
                firstStep = wall;
            else
            {
                const double stepCg = CgClock::seconds - cgBefore;
                total += wall;
                cg += stepCg;
                if (stepCg > 0.0)
                    ratios.push_back(wall / stepCg);
                solve += transient.getTimings().solve;
                analysis += transient.getTimings().analysis;
                boundary += transient.getTimings().boundary;
                result += transient.getTimings().result;
            }
        }
        const int later = timeSteps - 1;
        double median = 0.0;
        if (!ratios.empty())
        {
            std::sort(ratios.begin(), ratios.end());
            const std::size_t middle = ratios.size() / 2;
            median = ratios.size() % 2 == 1 ? ratios[middle] : 0.5 * (ratios[middle - 1] + ratios[middle]);
        }
        std::printf("%d time steps, %s: first %.3f s; later ones %.4f s each, of which cg %.4f s "
                    "(total/cg %.2f, median of the steps %.2f; the solver's stage with its pass over the "
                    "matrices %.4f s), analysis %.4f s (%.0f %%), boundary pass %.4f s, result %.4f s\n",
                    timeSteps, order == 1 ? "linear" : "quadratic", firstStep, total / later, cg / later,
                    total / cg, median, solve / later, analysis / later, 100.0 * analysis / total,
                    boundary / later, result / later);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const double volume = argc > 1 ? std::atof(argv[1]) : 1e-5;
    const int timeSteps = argc > 2 ? std::atoi(argv[2]) : 100;
    const int order = argc > 3 ? std::atoi(argv[3]) : 0;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    try
    {
        torviIPPLoad();
        torviMKLLoad();
    }
    catch (const char* error)
    {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    CgClock::install();
    if (order != 2)
        run<hc3::LinearStepSimulator>(1, volume, timeSteps, runs);
    if (order != 1)
        run<hc3::QuadraticStepSimulator>(2, volume, timeSteps, runs);
    return 0;
}
