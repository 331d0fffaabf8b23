#pragma once

// What the driver benchmarks share: the clock on the math library's conjugate-gradient runs
// (CgClock.h), the process's peak memory, and the side-by-side solve of a step's reduced system by the
// program's conjugate gradient (cg_jacobi_precon through the math library), Eigen 3.4's ConjugateGradient
// with the diagonal preconditioner and CHOLMOD. Include once per benchmark program, after the math library's
// headers; link Eigen, OpenMP and CHOLMOD.

#include "../sim2/ReferenceSolvers.h"
#include "CgClock.h"

#include "linear_solver/cg_jacobi_precon.h"
#include "linear_solver/math_buffer.h"
#include "linear_solver/unknown_ordering.h"
#include "torviMKL.h"

#include <Eigen/IterativeLinearSolvers>

#include <omp.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench_solvers
{
// OpenBLAS serves CHOLMOD only here; its default threading slows CHOLMOD down several times, and it
// reads its thread count when it is loaded: the program starts again with one OpenBLAS thread unless
// the environment names a count. Call first thing in main.
inline void restartWithOpenBlasOnOneThread(char** argv)
{
    if (std::getenv("OPENBLAS_NUM_THREADS"))
        return;
    setenv("OPENBLAS_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);
}

// A line of /proc/self/status in MB.
inline double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0.0;
}

// The peak resident memory of what follows its construction: the kernel's high-water mark is reset,
// and the figure is the rise of the peak over the resident memory at the start.
class PeakMemory
{
public:
    PeakMemory()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_base = statusMegabytes("VmRSS:");
    }
    double base() const { return m_base; }
    double rise() const { return statusMegabytes("VmHWM:") - m_base; }

private:
    double m_base = 0.0;
};

// Largest difference between two solutions, skipping rows without a value (NaN).
inline double maxDifference(const Eigen::VectorXd& a, const Eigen::VectorXd& b)
{
    double worst = 0.0;
    for (Eigen::Index i = 0; i < a.size(); ++i)
        if (!std::isnan(a[i]) && !std::isnan(b[i]))
            worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

// CPU seconds of the whole process.
inline double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

struct SolveFigures
{
    const char* name = "";
    int threads = 1;
    double seconds = 0, cpu = 0, residual = 0, megabytes = 0;
    int iterations = 0;
    Eigen::VectorXd x;
};

inline void printSolve(const SolveFigures& f, double reference)
{
    std::printf("  %-26s %3d %9.4f %9.4f %7d %11.3g %8.0f %8.2f\n", f.name, f.threads, f.seconds, f.cpu,
                f.iterations, f.residual, f.megabytes, reference > 0 ? f.seconds / reference : 0.0);
}

// The reduced system solved by the program's conjugate gradient, Eigen's and CHOLMOD, all to the run's
// residual tolerance (the true residual norm for ours, Eigen's own estimate relative to |b| for Eigen's).
template <class System>
void compareSolvers(System& system, const std::vector<double>& stepSolution, double tolerance,
                    int iterationLimit)
{
    using reference_solvers::RowMajor;
    const reference_solvers::UpperCsr a{system.order, system.values.data(), system.row_pointers.data(),
                                        system.columns.data()};
    const RowMajor full = reference_solvers::full_matrix(a);
    const Eigen::Map<const Eigen::VectorXd> b(system.rhs.data(), system.order);
    std::printf("  reduced system: %d unknowns, %d entries in the upper triangle, |b| %.4g, tolerance %.3g\n",
                system.order, a.nnz(), b.norm(), tolerance);
    std::printf("  %-26s %3s %9s %9s %7s %11s %8s %8s\n", "solver", "thr", "seconds", "cpu s", "iters",
                "|Ax-b|", "peak MB", "/ ours 8");

    std::vector<SolveFigures> ours, band, eigen;
    // The program's solve as it runs in the program, and in the band numbering for comparison.
    const auto solveOurs = [&](int threads, sim::linear_solver::cg_numbering numbering, const char* name)
    {
        CgClock::pinned = threads;
        SolveFigures f;
        f.name = name;
        f.threads = threads;
        const PeakMemory memory;
        sim::linear_solver::math_buffer<double> x(system.order);
        const auto start = Clock::now();
        const double cpu = cpuNow();
        const int status = sim::linear_solver::cg_jacobi_precon(
            system.order, system.values.data(), system.row_pointers.data(), system.columns.data(),
            system.rhs.data(), x.data(), iterationLimit,
            [&f, tolerance](double r, int iteration, int)
            {
                f.iterations = iteration;
                return r < tolerance;
            },
            numbering);
        f.seconds = since(start);
        f.cpu = cpuNow() - cpu;
        f.megabytes = memory.rise();
        if (status != 0)
            f.name = "ours FAIL";
        f.x = Eigen::Map<const Eigen::VectorXd>(x.data(), system.order);
        f.residual = (full * f.x - b).norm();
        return f;
    };
    for (const int threads : {1, 8})
    {
        ours.push_back(
            solveOurs(threads, sim::linear_solver::cg_numbering::given, "ours (cg_jacobi_precon)"));
        band.push_back(solveOurs(threads, sim::linear_solver::cg_numbering::band, "ours, band numbering"));
    }
    {
        sim::linear_solver::unknown_ordering ordering;
        const auto start = Clock::now();
        ordering.build(system.order, system.values.data(), system.row_pointers.data(), system.columns.data());
        std::printf("  band numbering alone %.4f s; mean reach of a row %.0f given, %.0f renumbered\n",
                    since(start),
                    sim::linear_solver::unknown_ordering::mean_reach(system.order, system.row_pointers.data(),
                                                                     system.columns.data()),
                    sim::linear_solver::unknown_ordering::mean_reach(system.order, ordering.row_pointers(),
                                                                     ordering.columns()));
    }
    CgClock::pinned = 0;
    for (const int threads : {1, 8})
    {
        Eigen::setNbThreads(threads);
        SolveFigures f;
        f.name = "eigen ConjugateGradient";
        f.threads = threads;
        const PeakMemory memory;
        const auto start = Clock::now();
        const double cpu = cpuNow();
        Eigen::ConjugateGradient<RowMajor, Eigen::Lower | Eigen::Upper, Eigen::DiagonalPreconditioner<double>>
            cg;
        cg.setMaxIterations(iterationLimit);
        cg.setTolerance(tolerance / b.norm());
        cg.compute(full);
        f.x = cg.solve(b);
        f.seconds = since(start);
        f.cpu = cpuNow() - cpu;
        f.megabytes = memory.rise();
        f.iterations = static_cast<int>(cg.iterations());
        f.residual = (full * f.x - b).norm();
        eigen.push_back(std::move(f));
    }
    Eigen::setNbThreads(1);

    // CHOLMOD's OpenMP regions on one thread, as OpenBLAS under it.
    const int ompThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    SolveFigures direct;
    direct.name = "cholmod (total)";
    double factorSeconds = 0;
    {
        const PeakMemory memory;
        const auto start = Clock::now();
        const double cpu = cpuNow();
        reference_solvers::Cholmod cholmod(a);
        cholmod.factorize();
        factorSeconds = since(start);
        direct.x = cholmod.solve(b);
        direct.seconds = since(start);
        direct.cpu = cpuNow() - cpu;
        direct.megabytes = memory.rise();
        direct.residual = (full * direct.x - b).norm();
    }
    omp_set_num_threads(ompThreads);

    const double reference = ours[1].seconds;
    for (const auto& f : ours)
        printSolve(f, reference);
    for (const auto& f : band)
        printSolve(f, reference);
    for (const auto& f : eigen)
        printSolve(f, reference);
    printSolve(direct, reference);
    std::printf("  (cholmod analysis and factorisation %.4f s of it)\n", factorSeconds);
    std::printf("  eigen / ours: %.2f on 8 threads (target at least 2), ours / eigen %.2f on 1 thread "
                "(target at most 1.25)\n",
                eigen[1].seconds / ours[1].seconds, ours[0].seconds / eigen[0].seconds);
    const Eigen::Map<const Eigen::VectorXd> step(stepSolution.data(), system.order);
    std::printf(
        "  agreement, largest |difference| in K: ours 1 vs 8 threads %.3g; against CHOLMOD: ours %.3g, "
        "eigen %.3g, the step's own result %.3g; ours against the step's result %.3g\n",
        maxDifference(ours[0].x, ours[1].x), maxDifference(ours[1].x, direct.x),
        maxDifference(eigen[1].x, direct.x), maxDifference(step, direct.x), maxDifference(ours[1].x, step));
}

} // namespace bench_solvers
