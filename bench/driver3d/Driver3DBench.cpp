// Timed program (not part of the test run):
//   driver3d_bench [--stages-only] [--solvers-only] [--only=N]
// Reference case 3 of EN ISO 10211 (the corner of two cavity walls with a slab crossing one of them
// into a balcony) drawn as the validation tests draw it, run through the 3D driver as the simulation
// script calls it, with the math library's conjugate gradient on 8 threads.
// 1. Steady runs with the steps of the Basic "very_high" preset (4 steps, 3 refinement steps), in
//    both element orders, without and with the high-quality mesh; per stage: set-up (options,
//    boundary solver), tetrahedral meshing (with the initial analysis), per step the domains and the
//    boundary pass, assembly and reduction, the conjugate-gradient solve, topology, result,
//    estimate, analysis, and the driver's work after the step (re-analysis, mesh copy and
//    refinement), and the output; tetrahedra and nodes of each step, peak memory of the run, and
//    the case's flows and minimum temperatures against the standard's values.
// 2. The reduced system of the last steady step of each run, rebuilt from the step simulator's own
//    model after the run (on a copy of the step's mesh taken before it ran, in a run of its own so
//    that the copy does not weigh on the first part's figures) and solved side by side: the
//    program's conjugate gradient (cg_jacobi_precon through the math library) and Eigen's
//    ConjugateGradient with the diagonal preconditioner, each on 1 and 8 threads and stopped at the
//    run's residual tolerance, and CHOLMOD (OpenBLAS and CHOLMOD's OpenMP regions on one thread);
//    time, iterations, true residual and peak memory of each.
//    CHOLMOD's OpenMP regions spin-wait by default; under other load run with OMP_WAIT_POLICY=passive.
// --only=N runs configuration N alone (1 quadratic, 2 linear, 3 high-quality quadratic, 4 high-quality
// linear), so that a profile or a timing of one run stays short.

#include "Iso10211Case3.h"

#include "../common/ReducedSystemComparison.h"

#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/step_simulator/StepSimulatorImpl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace hc2 = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using namespace bench_solvers;
using driver_project_3d::Driver3D;
using driver_project_3d::Driver3DProject;

struct StepFigures
{
    hc3::StepSimulator::Timings timings;
    double cg = 0, wall = 0, after = 0;
    std::size_t tetrahedra = 0, nodes = 0;
};

// The figures of the steps of one run, written by the step simulator of the run's element order.
struct RunSteps
{
    std::vector<StepFigures> steps;
    Clock::time_point lastEnd;

    void begin() { steps.clear(); }
    // The driver's work since the last step ended: re-analysis, mesh copy and refinement.
    void closeLast()
    {
        if (!steps.empty() && steps.back().after == 0)
            steps.back().after = since(lastEnd);
    }
};

// A step simulator that times its steps and, when asked, keeps a copy of the mesh of the last steady
// step as the step was given it, so that the step's reduced system can be rebuilt after the run from
// the step simulator's own model.
template <class Base, class Traits> class TimedStepSimulator : public Base
{
public:
    using input_t = typename Base::input_t;
    using output_t = typename Base::output_t;
    using steady_t = hc3::steady_solver_t<Traits>;

    explicit TimedStepSimulator(RunSteps& runSteps) : m_runSteps(runSteps) {}

    bool capture = false;

    bool simulate(const input_t& input, output_t& output) override
    {
        m_runSteps.closeLast();
        const auto mesh = boost::dynamic_pointer_cast<hc3::SimulationData>(input.simulationData);
        if (capture && !input.continueSimulation && input.lastStep && mesh)
        {
            m_captured = input;
            m_captured.simulationData = boost::make_shared<hc3::SimulationData>(*mesh);
        }
        StepFigures f;
        f.tetrahedra = mesh && mesh->getMesh() ? mesh->getMesh()->volumes.size() : 0;
        const double cgBefore = CgClock::seconds;
        const auto start = Clock::now();
        const bool done = Base::simulate(input, output);
        f.wall = since(start);
        f.cg = CgClock::seconds - cgBefore;
        f.timings = this->getTimings();
        f.nodes = output.result ? output.result->temperatures.size() : 0;
        m_runSteps.steps.push_back(f);
        m_runSteps.lastEnd = Clock::now();
        if (done && capture && input.lastStep)
            m_lastResult = output.result;
        return done;
    }

    bool hasCapture() const { return m_captured.simulationData && m_lastResult; }
    const input_t& capturedInput() const { return m_captured; }

    // The reduced system of the captured step, and the step's own temperatures on its rows.
    typename steady_t::reduced_system_t reduceCapturedStep(std::vector<double>& stepSolution)
    {
        this->m_simulationData = m_captured.simulationData;
        this->m_previousSimulationData = m_captured.previousSimulationData;
        this->m_previousResult = m_captured.previousResult;
        this->m_previousAnalysis = m_captured.previousAnalysis;
        this->m_pData = static_cast<hc3::SimulationData*>(m_captured.simulationData.get());
        this->m_pPreviousData = dynamic_cast<hc3::SimulationData*>(m_captured.previousSimulationData.get());
        this->m_pPreviousResult = dynamic_cast<hc3::SimulationResult*>(m_captured.previousResult.get());
        this->beginStep();
        std::vector<typename Traits::domain_group_variant_t> domains;
        hc3::StepSimulator::element_map_t elementMap;
        this->template generateDomains<Traits>(domains, elementMap);
        typename hc3::StepSimulator::template Boundary<Traits> boundary;
        this->template buildBoundary<Traits>(boundary);
        const auto n = static_cast<unsigned>(this->m_pData->getMesh()->positions.size());
        const std::vector<unsigned> order = steady_t::band_order(n, domains);
        auto system = steady_t::reduce(steady_t::assemble_compressed(n, domains, boundary.groups, true),
                                       boundary.fixed, order);
        stepSolution.assign(static_cast<std::size_t>(system.order), std::nan(""));
        const auto& t = m_lastResult->temperatures;
        for (std::size_t i = 0; i < system.role.size() && i < t.size(); ++i)
            if (system.role[i] >= 0)
                stepSolution[static_cast<std::size_t>(system.role[i])] = t[i];
        return system;
    }

    void release()
    {
        m_captured = input_t();
        m_lastResult.reset();
    }

private:
    RunSteps& m_runSteps;
    input_t m_captured;
    boost::shared_ptr<hc2::SimulationResultBase<double>> m_lastResult;
};

using LinearTimed = TimedStepSimulator<hc3::LinearStepSimulator, hc3::LinearStepSimulatorSolver<double>>;
using QuadraticTimed =
    TimedStepSimulator<hc3::QuadraticStepSimulator, hc3::QuadraticStepSimulatorSolver<double>>;

// The driver with clocks on its stages.
class TimedDriver : public Driver3D
{
public:
    TimedDriver()
        : Driver3D(boost::make_shared<const hc2::ClimaticCountryList>()),
          linear(boost::make_shared<LinearTimed>(runSteps)),
          quadratic(boost::make_shared<QuadraticTimed>(runSteps))
    {
        linearStepSimulator3D = linear;
        quadraticStepSimulator3D = quadratic;
    }

    bool simulate(int section, int fill, int boundary, const std::vector<int>& groupModes,
                  const ParameterMapList& boundaryConditions, const ci::ParameterMap& input,
                  ci::ParameterMap& output, ci::DescriptorList& outputDescriptors,
                  ProgressFunction progress) override
    {
        runSteps.begin();
        setup = meshing = outputs = 0;
        tetrahedra = 0;
        runStart = Clock::now();
        const bool done = Driver3D::simulate(section, fill, boundary, groupModes, boundaryConditions, input,
                                             output, outputDescriptors, progress);
        outputs = since(doneAt);
        total = since(runStart);
        return done;
    }

    bool initSimulationSteps(const StepsInput& input, StepsOutput& output) override
    {
        setup = since(runStart);
        const auto start = Clock::now();
        const bool done = Driver3D::initSimulationSteps(input, output);
        meshing = since(start);
        if (done && !output.meshes.empty())
            if (const auto* mesh = dynamic_cast<const hc3::SimulationData*>(output.meshes.back().get()))
                tetrahedra = mesh->getMesh()->volumes.size();
        return done;
    }

    bool doSimulation(const StepsInput& input, StepsOutput& output) override
    {
        const bool done = Driver3D::doSimulation(input, output);
        runSteps.closeLast();
        doneAt = Clock::now();
        return done;
    }

    RunSteps runSteps;
    boost::shared_ptr<LinearTimed> linear;
    boost::shared_ptr<QuadraticTimed> quadratic;
    Clock::time_point runStart, doneAt;
    double setup = 0, meshing = 0, outputs = 0, total = 0;
    std::size_t tetrahedra = 0;
};

struct Configuration
{
    const char* label;
    const char* simulatorType;
    bool highQualityMesh;
};

constexpr Configuration kConfigurations[] = {
    {"very_high steps, quadratic", "quadratic", false},
    {"very_high steps, linear", "linear", false},
    {"very_high steps, high-quality mesh, quadratic", "quadratic", true},
    {"very_high steps, high-quality mesh, linear", "linear", true},
};

// A new project of the case, set up for one configuration.
struct Case3Project
{
    boost::shared_ptr<TimedDriver> driver = boost::make_shared<TimedDriver>();
    Driver3DProject project{driver};
    iso10211_case3::Case3 ids = iso10211_case3::buildCase3(project);

    explicit Case3Project(const Configuration& c)
    {
        // The steps of the Basic "very_high" preset, with its default tolerances.
        project.simulationSettings()["high_quality_mesh"] = c.highQualityMesh;
        project.useAdvancedSettings(c.simulatorType, 4, 3);
    }
};

void printResults(const Case3Project& p)
{
    const auto& b = p.project.boundaryAnalysis();
    const auto& warm = b[std::size_t(p.ids.warmRoom)];
    const auto& cool = b[std::size_t(p.ids.coolRoom)];
    const auto& outside = b[std::size_t(p.ids.outside)];
    std::printf("  flows %.3f / %.3f / %.3f W (standard 46.09 / 13.89 / -59.98), minima %.3f / %.3f C "
                "(standard 11.32 / 11.11)\n",
                warm.q, cool.q, outside.q, warm.min_t, cool.min_t);
}

bool stageRun(const Configuration& c)
{
    Case3Project p(c);
    const PeakMemory memory;
    if (!p.project.simulate())
    {
        std::printf("\n%s: run failed, code %d %s\n", c.label, p.driver->getLastError(),
                    p.driver->getLastErrorString().c_str());
        return false;
    }
    const double peak = memory.rise();
    const TimedDriver& d = *p.driver;
    std::printf("\n%s: %.3f s in the driver, peak memory +%.0f MB (resident before %.0f MB)\n", c.label,
                d.total, peak, memory.base());
    std::printf("  set-up %.3f  tetrahedral meshing %.3f (%zu tetrahedra)  output %.3f  (CG threads %d)\n",
                d.setup, d.meshing, d.tetrahedra, d.outputs, CgClock::threads);
    // "pre/CG": domains, boundary pass, assembly and reduction and estimate over the solve.
    std::printf("  %4s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %9s %7s\n", "step", "tets", "nodes", "domains",
                "boundary", "asm+red", "CG", "topology", "result", "estimate", "analysis", "refine",
                "pre/CG");
    double cg = 0, others = d.setup + d.meshing + d.outputs;
    bool belowSolves = true;
    for (std::size_t i = 0; i < d.runSteps.steps.size(); ++i)
    {
        const StepFigures& s = d.runSteps.steps[i];
        const auto& t = s.timings;
        const double assembly = std::max(0.0, t.solve - s.cg);
        const double beforeSolve = t.domains + t.boundary + assembly + t.estimate;
        std::printf("  %4zu %8zu %8zu %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %9.3f %7.2f\n", i,
                    s.tetrahedra, s.nodes, t.domains, t.boundary, assembly, s.cg, t.topology, t.result,
                    t.estimate, t.analysis, s.after, s.cg > 0 ? beforeSolve / s.cg : 0.0);
        belowSolves = belowSolves && beforeSolve < s.cg;
        cg += s.cg;
        others += s.wall - s.cg + s.after;
    }
    std::printf("  CG %.3f s; all other stages %.3f s; in every step domains, boundary, assembly and "
                "reduction and estimate %s the solve\n",
                cg, others, belowSolves ? "below" : "NOT below");
    printResults(p);
    return true;
}

// A run of its own that keeps the last steady step's mesh, then that step's system on the solvers.
void solversRun(const Configuration& c)
{
    std::printf("\n=== %s: reduced system of the last steady step, three solvers ===\n", c.label);
    Case3Project p(c);
    p.driver->linear->capture = p.driver->quadratic->capture = true;
    if (!p.project.simulate())
    {
        std::printf("  run failed, code %d %s\n", p.driver->getLastError(),
                    p.driver->getLastErrorString().c_str());
        return;
    }
    const auto compare = [](auto& simulator)
    {
        if (!simulator.hasCapture())
            return false;
        std::vector<double> stepSolution;
        auto system = simulator.reduceCapturedStep(stepSolution);
        const double tolerance = simulator.capturedInput().maxError;
        const auto iterations = static_cast<int>(simulator.capturedInput().maxIterations);
        simulator.release();
        compareSolvers(system, stepSolution, tolerance, iterations);
        return true;
    };
    if (!compare(*p.driver->quadratic) && !compare(*p.driver->linear))
        std::printf("  the run left no steady step to compare\n");
}

} // namespace

int main(int argc, char** argv)
{
    restartWithOpenBlasOnOneThread(argv);
    bool stages = true, solvers = true;
    constexpr std::size_t kCount = sizeof(kConfigurations) / sizeof(kConfigurations[0]);
    std::size_t only = 0;
    for (int i = 1; i < argc; ++i)
    {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--stages-only") == 0)
            solvers = false;
        else if (std::strcmp(argv[i], "--solvers-only") == 0)
            stages = false;
        else if (std::strncmp(argv[i], "--only=", 7) == 0 &&
                 (only = std::strtoul(argv[i] + 7, &end, 10)) >= 1 && only <= kCount && *end == '\0')
            continue;
        else
        {
            std::fprintf(stderr, "usage: %s [--stages-only] [--solvers-only] [--only=1..%zu]\n", argv[0],
                         kCount);
            return 2;
        }
    }
    const auto chosen = [&](const Configuration& c) { return only == 0 || &c == &kConfigurations[only - 1]; };
    // Loaded once, as the project fixture loads it; the clock goes on the loaded entry points.
    sim2_test::load_math_library();
    if (!mkl_set_num_threads || !mkl_free_buffers)
    {
        std::printf("the math library did not load\n");
        return 1;
    }
    CgClock::install();
    // The driver runs on 8 threads, whatever the machine's count.
    CgClock::pinned = 8;
    if (stages)
    {
        std::printf("=== steady runs of reference case 3 ===\n");
        for (const Configuration& c : kConfigurations)
            if (chosen(c))
                stageRun(c);
    }
    if (solvers)
        for (const Configuration& c : kConfigurations)
        {
            if (!chosen(c))
                continue;
            CgClock::pinned = 8;
            solversRun(c);
        }
    return 0;
}
