// Steady and transient finite-element solves along the program's own path,
// side by side with Eigen 3.4 and CHOLMOD on the same systems.
//
// Steady: structured linear and quadratic meshes of about 10,000, 100,000 and
// 1,000,000 nodes (lambda = 1, 0 and 1 °C fixed on the left and right sides)
// and a graded, high-contrast mesh of about 100,000 nodes (cells shrinking
// 1:1000 towards one corner, layers of lambda = 0.035, 1 and 160). Each model
// is assembled and reduced once by the steady solver, as its program runs it
// (the 2D models on one thread, the tetrahedra on the 3D steps' threads); the
// reduced system is
// then solved by cg_jacobi_precon through the math library (stop at a true
// residual of 1e-4, at most 10,000 iterations, as a step does), by Eigen's
// ConjugateGradient with the diagonal preconditioner stopped at the same true
// residual, and by CHOLMOD (analysis, factorisation and solve, OpenBLAS on one
// thread, and its OpenMP regions on one thread as well).
//
// Transient: 100 steps (theta = 2/3, dt = 3600 s, lambda = 1, rho c = 2e6) on
// 10,000 and 100,000 nodes, left side fixed at 0 °C, convection to 20 °C on the
// right. Reports the conjugate gradient's share of each step, the number of
// conductivity evaluations after construction and after the steps, CHOLMOD's
// factorisation of the step matrix and per-step solve, and Eigen's iteration
// counts for one step's system started from zero and from the previous
// temperatures.
//
// Tetrahedra (--only=steady3d, transient3d): structured cubes of about 50,000,
// 200,000 and 800,000 linear and quadratic tetrahedra (6 per cell, lambda = 1,
// 0 and 1 °C fixed on the two x sides) and a graded, high-contrast cube of
// about 200,000 (cells shrinking 1:100 towards one corner, the same three
// layers), solved like the 2D models; and 100 transient steps on the
// 200,000-tetrahedron cube as above. CHOLMOD is skipped, and says so, where its
// factor would not fit in the free memory.
//
// Usage: fem_solvers_bench [--max-nodes=N] [--min-nodes=N] [--models=text] [--threads=a,b]
//                          [--only=steady|transient|steady3d|transient3d] [--skip-cholmod] [--rcm]
//                          [--repeat=N]
//   --min-nodes, --max-nodes  only the models of that size (nodes of the full mesh; tetrahedra
//                             of the tetrahedral models)
//   --models  only the models whose names begin with one of the comma-separated
//             texts ("linear 316,quadratic 316", "graded", "transient linear", ...)
//   --repeat  solves each reduced system N times with our solver and Eigen's, taking
//             turns, and prints the fastest run of each (by wall time, by CPU time on
//             one thread); Eigen's ratio is taken the same way
//   --rcm  also times the solve's own band numbering and solves in the given and in the band
//          numbering, and solves each reduced system renumbered by Boost's reverse Cuthill-McKee
//
// The 8-thread comparison at 100,000 nodes alone, in about a minute:
//   fem_solvers_bench --only=steady --models="linear 316,quadratic 316" --threads=8 --skip-cholmod --repeat=5
//
// CHOLMOD's OpenMP regions spin-wait by default; on a machine with other load
// that costs it a hundred times its work. Run the CHOLMOD figures with
// OMP_WAIT_POLICY=passive (which does not touch Eigen on one thread), and the
// multi-threaded Eigen figures with the default policy and --skip-cholmod.
#include "../common/CgClock.h"
#include "BenchModel.h"
#include "BenchModel3D.h"
#include "ReferenceSolvers.h"
#include "heat_conduction_3d/step_simulator/StepSimulator.h"
#include "linear_solver/unknown_ordering.h"
#include "torviMKL.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>

#include <Eigen/IterativeLinearSolvers>

#include <omp.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using namespace fem_bench;
using bench_solvers::CgClock;
using bench_solvers::Clock;
using bench_solvers::since;
using reference_solvers::Cholmod;
using reference_solvers::full_matrix;
using reference_solvers::RowMajor;
using reference_solvers::UpperCsr;

constexpr double kTolerance = 1e-4;
// Whether CHOLMOD runs (--skip-cholmod turns it off).
bool g_cholmod = true;
// Whether the reduced system is also solved in reverse Cuthill-McKee order (--rcm).
bool g_renumber = false;
constexpr int kIterationLimit = 10000;
// Runs of each solver per system (--repeat); the fastest is reported.
int g_repeat = 1;

// CPU seconds of the whole process: on one thread, the solver's own cost even
// when other work on the machine takes turns on the core.
double cpu_now()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Wall-clock and CPU seconds of one measured region.
struct Stopwatch
{
    Clock::time_point wall_start = Clock::now();
    double cpu_start = cpu_now();
    double wall() const { return since(wall_start); }
    double cpu() const { return cpu_now() - cpu_start; }
};

struct Timing
{
    double wall = -1.0;
    double cpu = -1.0;
};

// Peak resident memory of one stage: the kernel's high-water mark is reset at
// the start and read at the end, relative to the resident size at the start.
class StagePeak
{
public:
    StagePeak()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_base = read("VmRSS:");
    }
    double megabytes() const { return (read("VmHWM:") - m_base) / 1024.0; }

private:
    static double read(const char* key)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(key, 0) == 0)
                return std::atof(line.c_str() + std::strlen(key));
        return 0.0;
    }
    double m_base;
};

// The same system renumbered by reverse Cuthill-McKee (Boost.Graph): an
// experiment for a later choice of node order, not the program's path.
struct Renumbered
{
    int n = 0;
    std::vector<double> values, rhs;
    std::vector<int> rows, columns;
    UpperCsr csr() const { return {n, values.data(), rows.data(), columns.data()}; }
};

Renumbered reverse_cuthill_mckee(const UpperCsr& a, const double* b)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    Graph g(a.n);
    for (int r = 0; r < a.n; ++r)
        for (int p = a.rows[r] - 1; p < a.rows[r + 1] - 1; ++p)
            if (a.columns[p] - 1 != r)
                boost::add_edge(r, a.columns[p] - 1, g);
    std::vector<Graph::vertex_descriptor> order(a.n);
    boost::cuthill_mckee_ordering(g, order.rbegin());
    std::vector<int> position(a.n);
    for (int k = 0; k < a.n; ++k)
        position[order[k]] = k;
    std::vector<std::vector<std::pair<int, double>>> rows(a.n);
    for (int r = 0; r < a.n; ++r)
        for (int p = a.rows[r] - 1; p < a.rows[r + 1] - 1; ++p)
        {
            const int i = position[r], j = position[a.columns[p] - 1];
            rows[std::min(i, j)].emplace_back(std::max(i, j), a.values[p]);
        }
    Renumbered out;
    out.n = a.n;
    out.rhs.resize(a.n);
    out.rows.push_back(1);
    for (int r = 0; r < a.n; ++r)
    {
        std::sort(rows[r].begin(), rows[r].end());
        for (const auto& [c, v] : rows[r])
        {
            out.columns.push_back(c + 1);
            out.values.push_back(v);
        }
        out.rows.push_back(static_cast<int>(out.values.size()) + 1);
        out.rhs[position[r]] = b[r];
    }
    return out;
}

void print_header()
{
    std::printf("%-28s %9s %-22s %3s %10s %10s %7s %10s %9s %8s\n", "model", "nodes", "stage", "thr",
                "seconds", "cpu s", "iters", "residual", "peak MB", "ratio");
}

void print_row(const std::string& model, unsigned long nodes, const char* stage, int threads, double seconds,
               double cpu, int iterations, double residual, double peak, double ratio)
{
    std::printf("%-28s %9lu %-22s %3d %10.4f %10.4f %7d %10.3g %9.1f %8.2f\n", model.c_str(), nodes, stage,
                threads, seconds, cpu, iterations, residual, peak, ratio);
    std::fflush(stdout);
}

// Memory the kernel can still give, in bytes.
double available_bytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    double kilobytes = 0.0;
    while (meminfo >> key >> kilobytes)
    {
        if (key == "MemAvailable:")
            return kilobytes * 1024.0;
        meminfo.ignore(64, '\n');
    }
    return 0.0;
}

// CHOLMOD's analysis, factorisation and solve of one system; returns its
// seconds, or 0 when its factor would not fit in the free memory.
double cholmod_case(const std::string& name, unsigned long n, const UpperCsr& a, const Eigen::VectorXd& b)
{
    StagePeak peak;
    const Stopwatch watch;
    Cholmod cholmod(a);
    const double factor_bytes = cholmod.analyze();
    if (factor_bytes > 0.7 * available_bytes())
    {
        std::printf("%-28s %9lu cholmod skipped: its factor needs %.1f GB, %.1f GB are free\n", name.c_str(),
                    n, factor_bytes / 1e9, available_bytes() / 1e9);
        return 0.0;
    }
    if (!cholmod.factorize())
    {
        std::printf("%-28s %9lu cholmod failed (out of memory)\n", name.c_str(), n);
        return 0.0;
    }
    const double factor_seconds = watch.wall(), factor_cpu = watch.cpu();
    const Eigen::VectorXd x = cholmod.solve(b);
    const double seconds = watch.wall();
    const double cpu = watch.cpu(), megabytes = peak.megabytes();
    print_row(name, n, "cholmod factorisation", 1, factor_seconds, factor_cpu, 0, 0, 0, 0);
    print_row(name, n, "cholmod total", 1, seconds, cpu, 0, (full_matrix(a) * x - b).norm(), megabytes, 0);
    return seconds;
}

// The passes of the steady solve as each program runs them: the 2D steps on
// their own thread, the 3D steps on their parts runner (as many threads as the
// process may use).
sim::fem::part_runner steps_runner(bool tetrahedra)
{
    if (!tetrahedra)
        return sim::fem::part_runner();
    return ci::heat_conduction_3d::StepSimulator::partRunner(
        ci::heat_conduction_3d::StepSimulator::kParallelTetrahedra);
}

// The fastest of the repeated stage runs, by wall time, with the CPU time of
// that run and the largest memory any run added.
struct StageBest
{
    Timing best;
    double megabytes = 0.0;

    void add(const Timing& timing, double peak)
    {
        if (best.wall < 0 || timing.wall < best.wall)
            best = timing;
        megabytes = std::max(megabytes, peak);
    }
};

// `make` builds the model afresh: the 3D assembly consumes its groups, so
// every repeated run of the stages starts from a new one.
template <class Traits, class MakeModel>
void steady_case(const std::string& name, const MakeModel& make, const std::vector<int>& thread_counts)
{
    using Steady = steady_t<Traits>;

    // The steady solver's own path: the rows' order, compressed assembly, then
    // the elimination in that order, on the runner the model's program uses.
    // The order's time counts in the reduction. Each stage is run --repeat
    // times on a fresh model, as the solvers are, and its fastest run counts;
    // the system of the last run is solved.
    constexpr bool tetrahedra = Traits::point_t::rows == 3;
    const sim::fem::part_runner runner = steps_runner(tetrahedra);
    StageBest order_stage, assembly_stage, reduction_stage;
    unsigned n = 0;
    typename Steady::reduced_system_t system;
    for (int run = 0; run < g_repeat; ++run)
    {
        Model<Traits> model = make();
        n = model.nodes;
        system = typename Steady::reduced_system_t();
        // What the order finds is handed to the assembly, as the solver's
        // solve() does.
        sim::fem::solver::band_order_found<typename Traits::point_t> found;
        const Stopwatch order_watch;
        const std::vector<unsigned> order = Steady::band_order(n, model.domain, runner, &found);
        order_stage.add({order_watch.wall(), order_watch.cpu()}, 0.0);
        typename Steady::assembled_system_t assembled;
        {
            StagePeak peak;
            const Stopwatch watch;
            // The 3D steps hand their groups over to be freed while they are
            // assembled, the 2D steps keep them; the model is not read again here.
            assembled =
                Steady::assemble_compressed(n, model.domain, model.boundary, tetrahedra, runner, &found);
            assembly_stage.add({watch.wall(), watch.cpu()}, peak.megabytes());
        }
        found = sim::fem::solver::band_order_found<typename Traits::point_t>();
        StagePeak reduction_peak;
        const Stopwatch reduction_watch;
        system = Steady::reduce(assembled, model.fixed, order, runner);
        reduction_stage.add({reduction_watch.wall(), reduction_watch.cpu()}, reduction_peak.megabytes());
    }
    const double assembly_seconds = assembly_stage.best.wall;
    const double reduction_seconds = reduction_stage.best.wall + order_stage.best.wall;
    const int workers = static_cast<int>(runner.workers);
    print_row(name, n, "assembly", workers, assembly_seconds, assembly_stage.best.cpu, 0, 0,
              assembly_stage.megabytes, 0);
    print_row(name, n, "order", workers, order_stage.best.wall, order_stage.best.cpu, 0, 0, 0, 0);
    print_row(name, n, "reduction", workers, reduction_seconds,
              reduction_stage.best.cpu + order_stage.best.cpu, 0, 0, reduction_stage.megabytes, 0);

    // The team's threads leave the cores to the solvers, as before the steps' own solves.
    runner.rest();
    const UpperCsr a{system.order, system.values.data(), system.row_pointers.data(), system.columns.data()};
    const Eigen::Map<const Eigen::VectorXd> b(system.rhs.data(), system.order);

    double cholmod_seconds = 0.0;
    if (g_cholmod)
        cholmod_seconds = cholmod_case(name, n, a, b);

    for (const int threads : thread_counts)
    {
        CgClock::pinned = threads;
        // The fastest of the repeated runs: by CPU time on one thread (other load
        // on the machine then costs wall time only), by wall time otherwise.
        const auto better = [threads](const Timing& candidate, const Timing& best)
        { return best.wall < 0 || (threads == 1 ? candidate.cpu < best.cpu : candidate.wall < best.wall); };
        double our_residual = 0.0;
        int our_iterations = 0, result = 0;
        Timing ours, eigen;
        double our_peak = 0.0, eigen_peak = 0.0, eigen_residual = 0.0;
        int eigen_iterations = 0;
        Eigen::setNbThreads(threads);
        const RowMajor full = full_matrix(a);
        // The two solvers take turns, so that both meet the same load on the machine.
        for (int run = 0; run < g_repeat; ++run)
        {
            {
                StagePeak peak;
                sim::linear_solver::math_buffer<double> x(system.order);
                const Stopwatch watch;
                result = sim::linear_solver::cg_jacobi_precon(
                    system.order, system.values.data(), system.row_pointers.data(), system.columns.data(),
                    system.rhs.data(), x.data(), kIterationLimit,
                    [&](double r, int iteration, int)
                    {
                        our_residual = r;
                        our_iterations = iteration;
                        return r < kTolerance;
                    });
                const Timing timing{watch.wall(), watch.cpu()};
                if (better(timing, ours))
                    ours = timing;
                our_peak = std::max(our_peak, peak.megabytes());
            }
            {
                StagePeak peak;
                const Stopwatch watch;
                Eigen::ConjugateGradient<RowMajor, Eigen::Lower | Eigen::Upper,
                                         Eigen::DiagonalPreconditioner<double>>
                    cg;
                cg.setMaxIterations(kIterationLimit);
                cg.setTolerance(our_residual / b.norm());
                cg.compute(full);
                const Eigen::VectorXd x = cg.solve(b);
                const Timing timing{watch.wall(), watch.cpu()};
                if (better(timing, eigen))
                    eigen = timing;
                eigen_peak = std::max(eigen_peak, peak.megabytes());
                eigen_iterations = static_cast<int>(cg.iterations());
                eigen_residual = (full * x - b).norm();
            }
        }
        const double our_seconds = ours.wall;
        print_row(name, n, result == 0 ? "cg_jacobi_precon" : "cg_jacobi_precon FAIL", threads, ours.wall,
                  ours.cpu, our_iterations, our_residual, our_peak, 1.0);
        // Eigen's time over ours: CPU time on one thread, wall time otherwise.
        print_row(name, n, "eigen cg", threads, eigen.wall, eigen.cpu, eigen_iterations, eigen_residual,
                  eigen_peak, threads == 1 ? eigen.cpu / ours.cpu : eigen.wall / ours.wall);
        if (g_renumber)
        {
            // The solve's own band numbering: its cost alone, then the solve in
            // the given and in the band numbering.
            {
                sim::linear_solver::unknown_ordering ordering;
                const Stopwatch watch;
                ordering.build(system.order, system.values.data(), system.row_pointers.data(),
                               system.columns.data());
                const double seconds = watch.wall();
                std::printf("%-28s %9u band numbering: %.4f s; mean reach %.0f given, %.0f renumbered\n",
                            name.c_str(), n, seconds,
                            sim::linear_solver::unknown_ordering::mean_reach(
                                system.order, system.row_pointers.data(), system.columns.data()),
                            sim::linear_solver::unknown_ordering::mean_reach(
                                system.order, ordering.row_pointers(), ordering.columns()));
            }
            for (const auto numbering :
                 {sim::linear_solver::cg_numbering::given, sim::linear_solver::cg_numbering::band})
            {
                sim::linear_solver::math_buffer<double> x(system.order);
                double residual = 0.0;
                int iterations = 0;
                const Stopwatch watch;
                sim::linear_solver::cg_jacobi_precon(
                    system.order, system.values.data(), system.row_pointers.data(), system.columns.data(),
                    system.rhs.data(), x.data(), kIterationLimit,
                    [&](double r, int iteration, int)
                    {
                        residual = r;
                        iterations = iteration;
                        return r < kTolerance;
                    },
                    numbering);
                const Timing timing{watch.wall(), watch.cpu()};
                print_row(name, n,
                          numbering == sim::linear_solver::cg_numbering::given ? "ours, given numbering"
                                                                               : "ours, band numbering",
                          threads, timing.wall, timing.cpu, iterations, residual, 0,
                          threads == 1 ? timing.cpu / ours.cpu : timing.wall / ours.wall);
            }
            Renumbered rcm = reverse_cuthill_mckee(a, system.rhs.data());
            sim::linear_solver::math_buffer<double> x(system.order);
            double residual = 0.0;
            int iterations = 0;
            const Stopwatch watch;
            sim::linear_solver::cg_jacobi_precon(rcm.n, rcm.values.data(), rcm.rows.data(),
                                                 rcm.columns.data(), rcm.rhs.data(), x.data(),
                                                 kIterationLimit,
                                                 [&](double r, int iteration, int)
                                                 {
                                                     residual = r;
                                                     iterations = iteration;
                                                     return r < kTolerance;
                                                 });
            const double seconds = watch.wall();
            print_row(name, n, "ours, RCM order", threads, seconds, watch.cpu(), iterations, residual, 0,
                      seconds / our_seconds);
        }
        if (cholmod_seconds > 0.0)
            print_row(name, n, "cholmod / ours", threads, cholmod_seconds, 0, 0, 0, 0,
                      cholmod_seconds / our_seconds);
        std::printf("%-28s %9u assembly+reduction / our solve (%d threads): %.2f\n", name.c_str(), n, threads,
                    (assembly_seconds + reduction_seconds) / our_seconds);
    }
}

// The transient models: lambda = 1, rho c = 2e6, the low side fixed at 0 °C,
// convection to 20 °C on the high side.
constexpr double kTransientRhoC = 2e6;

BoundarySides transient_sides()
{
    BoundarySides sides;
    sides.right_convection = true;
    return sides;
}

template <class Traits>
void transient_case(const std::string& name, Model<Traits> model, const long& evaluations, int threads)
{
    using Transient = transient_t<Traits>;
    const double dt = 3600.0, theta = 2.0 / 3.0;
    const unsigned n = model.nodes;
    CgClock::pinned = threads;

    StagePeak construction_peak;
    const Stopwatch construction;
    const sim::fem::part_runner runner = steps_runner(Traits::point_t::rows == 3);
    Transient solver(n, model.domain, model.boundary, 0.0, runner);
    print_row(name, n, "transient assembly", threads, construction.wall(), construction.cpu(), 0, 0,
              construction_peak.megabytes(), 0);
    const long assembled_evaluations = evaluations;

    std::vector<double> t(n, 0.0), next(n);
    double step_seconds = 0.0, cg_seconds = 0.0, worst_share = 0.0;
    int iterations = 0, total_iterations = 0;
    double residual = 0.0;
    std::vector<double> before_last;
    StagePeak steps_peak;
    const Stopwatch steps_watch;
    for (int step = 0; step < 100; ++step)
    {
        if (step == 99)
            before_last = t;
        const double cg_before = CgClock::seconds;
        const auto start = Clock::now();
        solver.time_step(
            dt, model.domain, model.boundary, t, model.fixed, next, theta, kIterationLimit,
            [&](double r, int iteration, int)
            {
                residual = r;
                iterations = iteration;
                return r < kTolerance;
            },
            runner);
        const double s = since(start);
        const double step_cg = CgClock::seconds - cg_before;
        step_seconds += s;
        cg_seconds += step_cg;
        total_iterations += iterations;
        worst_share = std::max(worst_share, (s - step_cg) / step_cg);
        t.swap(next);
    }
    print_row(name, n, "step (mean)", threads, step_seconds / 100, steps_watch.cpu() / 100,
              total_iterations / 100, residual, steps_peak.megabytes(), 0);
    print_row(name, n, "step cg (mean)", threads, cg_seconds / 100, 0, iterations, residual, 0, 0);
    std::printf("%-28s %9u non-solve share of a step (%d threads): mean %.2f %%, worst %.2f %%; conductivity "
                "evaluations after construction %ld, after 100 steps %ld\n",
                name.c_str(), n, threads, 100.0 * (step_seconds - cg_seconds) / cg_seconds,
                100.0 * worst_share, assembled_evaluations, evaluations);

    if (threads != 1 || !g_cholmod)
        return;
    // The step's system and right-hand side rebuilt from the solver's arrays.
    const int m = static_cast<int>(solver.order()), nnz = static_cast<int>(solver.entry_count());
    std::vector<double> lhs(nnz), rhs_matrix(nnz);
    for (int p = 0; p < nnz; ++p)
    {
        lhs[p] = solver.c_values()[p] + theta * dt * solver.k_values()[p];
        rhs_matrix[p] = solver.c_values()[p] - (1.0 - theta) * dt * solver.k_values()[p];
    }
    const UpperCsr a{m, lhs.data(), solver.row_pointers(), solver.columns()};
    const RowMajor a_full = full_matrix(a);
    const RowMajor b_full =
        full_matrix(UpperCsr{m, rhs_matrix.data(), solver.row_pointers(), solver.columns()});
    const Eigen::Map<const Eigen::VectorXd> load(solver.previous_load(), m); // constant in time here
    Eigen::VectorXd previous(m);
    for (int r = 0; r < m; ++r)
        previous[r] = before_last[solver.nodes()[r]];
    const Eigen::VectorXd y = b_full * previous - dt * load;

    const Stopwatch factor_watch;
    Cholmod cholmod(a);
    if (cholmod.analyze() > 0.7 * available_bytes() || !cholmod.factorize())
    {
        std::printf("%-28s %9u cholmod skipped: its factor does not fit in the free memory\n", name.c_str(),
                    n);
        return;
    }
    const double factor_seconds = factor_watch.wall(), factor_cpu = factor_watch.cpu();
    const Stopwatch solve_watch;
    Eigen::VectorXd x;
    for (int step = 0; step < 100; ++step)
        x = cholmod.solve(y);
    const double solve_seconds = solve_watch.wall() / 100, solve_cpu = solve_watch.cpu() / 100;
    print_row(name, n, "cholmod factorisation", 1, factor_seconds, factor_cpu, 0, 0, 0, 0);
    print_row(name, n, "cholmod solve/step", 1, solve_seconds, solve_cpu, 0, (a_full * x - y).norm(), 0,
              solve_seconds / (cg_seconds / 100));

    Eigen::setNbThreads(1);
    Eigen::ConjugateGradient<RowMajor, Eigen::Lower | Eigen::Upper, Eigen::DiagonalPreconditioner<double>> cg;
    cg.setMaxIterations(kIterationLimit);
    cg.setTolerance(kTolerance / y.norm());
    cg.compute(a_full);
    Eigen::VectorXd from_zero = cg.solve(y);
    const int zero_iterations = static_cast<int>(cg.iterations());
    Eigen::VectorXd from_previous = cg.solveWithGuess(y, previous);
    std::printf(
        "%-28s %9u eigen cg iterations on the last step: from zero %d (residual %.3g), from the previous "
        "temperatures %d (residual %.3g); ours from zero %d\n",
        name.c_str(), n, zero_iterations, (a_full * from_zero - y).norm(), static_cast<int>(cg.iterations()),
        (a_full * from_previous - y).norm(), iterations);
}

std::vector<int> parse_threads(const char* text)
{
    std::vector<int> result;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ','))
        result.push_back(std::atoi(item.c_str()));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // OpenBLAS serves CHOLMOD only here; its default threading slows CHOLMOD
    // down several times, and it reads its thread count when it is loaded.
    if (!std::getenv("OPENBLAS_NUM_THREADS"))
    {
        setenv("OPENBLAS_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    // CHOLMOD's OpenMP regions likewise run on one thread; Eigen names its
    // thread count in each of its own regions.
    omp_set_num_threads(1);
    unsigned long max_nodes = 1100000, min_nodes = 0;
    std::string models;
    std::vector<int> thread_counts{1, 8};
    std::string only;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--max-nodes=", 12) == 0)
            max_nodes = std::strtoul(argv[i] + 12, nullptr, 10);
        else if (std::strncmp(argv[i], "--min-nodes=", 12) == 0)
            min_nodes = std::strtoul(argv[i] + 12, nullptr, 10);
        else if (std::strncmp(argv[i], "--models=", 9) == 0)
            models = argv[i] + 9;
        else if (std::strncmp(argv[i], "--repeat=", 9) == 0)
            g_repeat = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
            thread_counts = parse_threads(argv[i] + 10);
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = argv[i] + 7;
        else if (std::strcmp(argv[i], "--skip-cholmod") == 0)
            g_cholmod = false;
        else if (std::strcmp(argv[i], "--rcm") == 0)
            g_renumber = true;
        else
        {
            std::fprintf(
                stderr,
                "usage: %s [--max-nodes=N] [--min-nodes=N] [--models=text] [--threads=a,b] "
                "[--only=steady|transient|steady3d|transient3d] [--skip-cholmod] [--rcm] [--repeat=N]\n",
                argv[0]);
            return 2;
        }
    }
    torviMKLLoad();
    // The solvers set the math library's thread count to the hardware threads at every solve; the
    // clock pins it to the count under test (one until a case sets it) and notes when each
    // conjugate-gradient run begins and ends.
    CgClock::install();
    CgClock::pinned = 1;
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    std::printf("OMP_WAIT_POLICY=%s, OpenBLAS and CHOLMOD on one thread\n", policy ? policy : "(default)");
    print_header();

    // --models: a comma-separated list of name beginnings.
    const auto wanted = [&](const std::string& name, unsigned long nodes)
    {
        if (nodes < min_nodes || nodes > max_nodes)
            return false;
        if (models.empty())
            return true;
        std::stringstream list(models);
        std::string beginning;
        while (std::getline(list, beginning, ','))
            if (name.rfind(beginning, 0) == 0)
                return true;
        return false;
    };
    if (only.empty() || only == "steady")
    {
        const auto lambda1 = [](double, double) { return 1.0; };
        for (const int side : {100, 316, 1000})
        {
            const unsigned long nodes = node_count(side - 1, side - 1, false);
            const std::string linear = std::string("linear ") + std::to_string(side) + "^2";
            if (wanted(linear, nodes))
                steady_case<Linear>(
                    linear,
                    [&] {
                        return make_model<Linear>(uniform_grid(side - 1, side - 1, 1.0, 1.0), lambda1, 0.0,
                                                  {});
                    },
                    thread_counts);
            const std::string quadratic = std::string("quadratic ") + std::to_string(side) + "^2";
            if (wanted(quadratic, nodes))
                steady_case<Quadratic>(
                    quadratic,
                    [&] {
                        return make_model<Quadratic>(uniform_grid(side / 2, side / 2, 1.0, 1.0), lambda1, 0.0,
                                                     {});
                    },
                    thread_counts);
        }
        // Layers across x: insulation, masonry, aluminium.
        const auto layers = [](double x, double) { return x < 0.4 ? 0.035 : (x < 0.7 ? 1.0 : 160.0); };
        const unsigned long graded_nodes = node_count(315, 315, false);
        if (wanted("graded linear 316^2", graded_nodes))
            steady_case<Linear>(
                "graded linear 316^2",
                [&] { return make_model<Linear>(graded_grid(315, 315, 1.0, 1.0, 1000.0), layers, 0.0, {}); },
                thread_counts);
        if (wanted("graded quadratic 316^2", graded_nodes))
            steady_case<Quadratic>(
                "graded quadratic 316^2",
                [&]
                { return make_model<Quadratic>(graded_grid(158, 158, 1.0, 1.0, 1000.0), layers, 0.0, {}); },
                thread_counts);
    }
    if (only.empty() || only == "transient")
    {
        const auto lambda1 = [](double, double) { return 1.0; };
        for (const int threads : thread_counts)
        {
            const auto run = [&](auto traits, const char* name, int cells)
            {
                using Traits = decltype(traits);
                if (!wanted(name, node_count(cells, cells, false)))
                    return;
                long evaluations = 0;
                transient_case<Traits>(name,
                                       make_model<Traits>(uniform_grid(cells, cells, 1.0, 1.0), lambda1,
                                                          kTransientRhoC, transient_sides(), &evaluations),
                                       evaluations, threads);
            };
            run(Linear(), "transient linear 100^2", 99);
            run(Quadratic(), "transient quadratic 100^2", 50);
            run(Linear(), "transient linear 316^2", 315);
            run(Quadratic(), "transient quadratic 316^2", 158);
        }
    }
    // Tetrahedra: cubes of 6 n^3 elements, about 50,000, 200,000 and 800,000.
    const auto lambda3 = [](double, double, double) { return 1.0; };
    if (only.empty() || only == "steady3d")
    {
        for (const int cells : {20, 32, 51})
        {
            const unsigned long tetrahedra = static_cast<unsigned long>(tetrahedron_count(cells));
            const std::string suffix =
                " " + std::to_string(cells) + "^3 (" + std::to_string(tetrahedra) + " tets)";
            if (wanted("tet linear" + suffix, tetrahedra))
                steady_case<Linear3D>(
                    "tet linear" + suffix,
                    [&] { return make_model_3d<Linear3D>(uniform_grid_3d(cells, 1.0), lambda3, 0.0, {}); },
                    thread_counts);
            if (wanted("tet quadratic" + suffix, tetrahedra))
                steady_case<Quadratic3D>(
                    "tet quadratic" + suffix,
                    [&] { return make_model_3d<Quadratic3D>(uniform_grid_3d(cells, 1.0), lambda3, 0.0, {}); },
                    thread_counts);
        }
        // Layers across x: insulation, masonry, aluminium; cells shrinking 1:100 towards one corner.
        const auto layers = [](double x, double, double)
        { return x < 0.4 ? 0.035 : (x < 0.7 ? 1.0 : 160.0); };
        const unsigned long graded = static_cast<unsigned long>(tetrahedron_count(32));
        if (wanted("tet graded linear 32^3", graded))
            steady_case<Linear3D>(
                "tet graded linear 32^3",
                [&] { return make_model_3d<Linear3D>(graded_grid_3d(32, 1.0, 100.0), layers, 0.0, {}); },
                thread_counts);
        if (wanted("tet graded quadratic 32^3", graded))
            steady_case<Quadratic3D>(
                "tet graded quadratic 32^3",
                [&] { return make_model_3d<Quadratic3D>(graded_grid_3d(32, 1.0, 100.0), layers, 0.0, {}); },
                thread_counts);
    }
    if (only.empty() || only == "transient3d")
    {
        for (const int threads : thread_counts)
        {
            const unsigned long tetrahedra = static_cast<unsigned long>(tetrahedron_count(32));
            const auto run = [&](auto traits, const char* name)
            {
                using Traits = decltype(traits);
                if (!wanted(name, tetrahedra))
                    return;
                long evaluations = 0;
                transient_case<Traits>(name,
                                       make_model_3d<Traits>(uniform_grid_3d(32, 1.0), lambda3,
                                                             kTransientRhoC, transient_sides(), &evaluations),
                                       evaluations, threads);
            };
            run(Linear3D(), "transient tet linear 32^3");
            run(Quadratic3D(), "transient tet quadratic 32^3");
        }
    }
    return 0;
}
