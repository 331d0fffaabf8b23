// Times the solver's hot paths through the loaded math libraries next to Eigen:
//   1. the 2D five-point Laplacian (250,000 and 1,000,000 unknowns) solved to a
//      relative residual of 1e-10 by Jacobi-preconditioned CG, on 1 and 8 threads;
//   2. 1,000,000 batched 6x6 LU solves against Eigen's fixed-size PartialPivLU.
// Usage: mathlibs_bench [--quick] [--threads=N] [--only=cg|lu] [--repeat=N]
//   --quick      the 250,000 case and 100,000 solves only
//   --threads=N  one thread count instead of 1 and 8
//   --repeat=N   runs per measurement, the fastest is reported (default 2)
//   --side=N     the Laplacian of one N x N grid only
// Besides wall-clock seconds, each solve reports the process's CPU seconds: with
// one thread they show the solver's own cost even on a machine where other load
// takes turns on the core (wall-clock time then counts the waiting as well).
#include "torvi/MathLibraryLocator.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/LU>
#include <Eigen/SparseCore>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace
{

namespace cg = torvi::cg;
using Clock = std::chrono::steady_clock;
using RowMajorMatrix = Eigen::SparseMatrix<double, Eigen::RowMajor, int>;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// This clock adds up the time of all threads in the process: eight threads busy for 0.5 s add
// about 4 s, so with several threads the value can exceed the wall-clock time.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Numbers the grid points row by row and stores both triangles of the symmetric matrix. On a 3 x 3
// grid the centre is unknown 4, with entries in columns 1, 3, 4, 5 and 7. Neighbours outside the
// grid are dropped while the diagonal stays 4, which keeps the matrix positive definite, as CG
// requires.
RowMajorMatrix laplacian(int side)
{
    const int n = side * side;
    std::vector<Eigen::Triplet<double>> entries;
    // Five entries per row is an upper bound, since points on the border have fewer neighbours;
    // the list never has to grow.
    entries.reserve(static_cast<std::size_t>(n) * 5);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int i = y * side + x;
            entries.emplace_back(i, i, 4.0);
            if (x > 0)
                entries.emplace_back(i, i - 1, -1.0);
            if (x + 1 < side)
                entries.emplace_back(i, i + 1, -1.0);
            if (y > 0)
                entries.emplace_back(i, i - side, -1.0);
            if (y + 1 < side)
                entries.emplace_back(i, i + side, -1.0);
        }
    RowMajorMatrix a(n, n);
    a.setFromTriplets(entries.begin(), entries.end());
    a.makeCompressed();
    return a;
}

// The upper triangle in the library's one-based compressed rows.
struct UpperCsr
{
    // Row i occupies the positions from rowStart[i] up to but not including rowStart[i + 1], so
    // rowStart has n + 1 entries. For a 2 x 2 grid, rowStart is 1, 4, 6, 8, 9 and columns is 1, 2,
    // 3, 2, 4, 3, 4, 4.
    int n = 0;
    std::vector<double> values;
    std::vector<int> columns;
    std::vector<int> rowStart;
};

// Copies the entries on and above the diagonal. Eigen iterates over a row by ascending column, so
// each row of the result begins with its diagonal entry.
UpperCsr upperOf(const RowMajorMatrix& a)
{
    UpperCsr u;
    u.n = static_cast<int>(a.rows());
    u.rowStart.push_back(torvi::kCsrIndexBase);
    for (int i = 0; i < a.outerSize(); ++i)
    {
        for (RowMajorMatrix::InnerIterator it(a, i); it; ++it)
            if (it.col() >= i)
            {
                u.values.push_back(it.value());
                u.columns.push_back(static_cast<int>(it.col()) + torvi::kCsrIndexBase);
            }
        // Pushed once per row after its entries, so the end of one row is also the start of the
        // next.
        u.rowStart.push_back(static_cast<int>(u.values.size()) + torvi::kCsrIndexBase);
    }
    return u;
}

// The times cover the solve alone; the residual is computed after both clocks are read, so
// checking the answer costs neither solver anything.
struct CgResult
{
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    int iterations = 0;
    double residual = 0.0; // true relative residual |b - A x| / |b|
    // Zero means converged. Otherwise it is the last request of the layer's solver, or 1 when
    // Eigen reports anything but success.
    int code = 0;
};

// Jacobi-preconditioned CG through the layer. With trueResidualTest the loop
// asks for the stopping test every iteration and measures the true residual, as
// the finite-element solvers do; otherwise the library's own residual test
// (on the recurrence residual, like Eigen's) ends the solve.
CgResult layerCg(const UpperCsr& a, const Eigen::VectorXd& b, double tolerance, bool trueResidualTest)
{
    const int n = a.n;
    const int one = 1;
    const double minusOne = -1.0;
    const double unit = 1.0;
    const char upper = 'u';
    const char plain = 'n';
    // The descriptor selects the diagonal, with stored rather than unit values. The triangular
    // solve thereby becomes the Jacobi step: each entry is divided by its diagonal value, which is
    // 4 for this matrix.
    const char diagonal[4] = {'d', 'l', 'n', torvi::kCsrIndexBaseDescriptor};
    // The solve takes separate arrays for row starts and row ends. The rows follow each other
    // without gaps, so the same array shifted by one entry serves as the ends.
    const int* rowEnd = a.rowStart.data() + 1;
    const double stopAt = tolerance * b.norm();

    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    // Four vectors of length n in one block. As the requests below use them, the product reads the
    // first and writes the second, and the preconditioner reads the third and writes the fourth.
    auto* work = static_cast<double*>(mkl_malloc(sizeof(double) * 4 * std::size_t(n), 16));
    auto* residual = static_cast<double*>(mkl_malloc(sizeof(double) * std::size_t(n), 16));
    auto* x = static_cast<double*>(mkl_malloc(sizeof(double) * std::size_t(n), 16));
    // Starts from zero, as Eigen's solve does without a guess, so the iteration counts can be
    // compared.
    std::memset(x, 0, sizeof(double) * std::size_t(n));
    int ipar[cg::kParameterCount];
    double dpar[cg::kParameterCount];
    int request = 0;
    // Fills ipar and dpar with defaults. Settings therefore have to be written after this call,
    // and dcg_check has to see them before the first dcg.
    dcg_init(&n, x, b.data(), &request, ipar, dpar, work);
    // The same limit as in eigenCg, so neither solver gives up earlier than the other.
    ipar[cg::kIterationLimitSlot] = 100000;
    ipar[cg::kPreconditionerSlot] = 1;
    // Switches the library's own residual test on and the request for a caller's test off. In the
    // other mode the defaults from dcg_init stay in place.
    if (!trueResidualTest)
    {
        ipar[cg::kResidualTestSlot] = 1;
        ipar[cg::kStopTestRequestSlot] = 0;
        dpar[cg::kRelativeToleranceSlot] = tolerance;
    }
    dcg_check(&n, x, b.data(), &request, ipar, dpar, work);
    // If the check fails, the loop is skipped and the request it returned becomes the result code.
    bool running = request == 0;
    while (running)
    {
        // The solver never sees the matrix. It returns whenever it needs an operation on it, says
        // which one in request, and goes on at the next call. Its state lives in ipar, dpar and
        // work, so these have to stay unchanged between calls apart from the vector asked for.
        dcg(&n, x, b.data(), &request, ipar, dpar, work);
        if (request == cg::kRequestProduct)
        {
            mkl_dcsrsymv(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), work, work + n);
        }
        else if (request == cg::kRequestStopTest)
        {
            // Computes A x and then subtracts b. This is the negative of the usual residual, but
            // only its norm is used.
            mkl_dcsrsymv(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), x, residual);
            daxpy(&n, &minusOne, b.data(), &one, residual, &one);
            // Stopping here leaves request at kRequestStopTest, which the code after the loop
            // turns into 0.
            running = dnrm2(&n, residual, &one) > stopAt;
        }
        else if (request == cg::kRequestPreconditioner)
        {
            mkl_dcsrsv(&plain, &n, &unit, diagonal, a.values.data(), a.columns.data(), a.rowStart.data(),
                       rowEnd, work + 2 * n, work + 3 * n);
        }
        else
        {
            // Every other request ends the loop, whether the library has converged with 0 or
            // reports a failure, and the value is passed on as the code.
            running = false;
        }
    }
    CgResult result;
    result.code = request == cg::kRequestStopTest ? 0 : request;
    dcg_get(&n, x, b.data(), &request, ipar, dpar, work, &result.iterations);
    // Read before the check below, so the extra product and the norms are not part of the time.
    result.seconds = seconds(start);
    result.cpuSeconds = processCpuSeconds() - cpuStart;

    // The two maps are views of x and residual without a copy, so the norm has to be computed
    // before the buffers are freed. The residual buffer now holds A x.
    const Eigen::Map<const Eigen::VectorXd> solution(x, n);
    mkl_dcsrsymv(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), x, residual);
    const Eigen::Map<const Eigen::VectorXd> product(residual, n);
    result.residual = (b - product).norm() / b.norm();
    mkl_free(work);
    mkl_free(residual);
    mkl_free(x);
    mkl_free_buffers();
    return result;
}

// Naming both triangles lets Eigen use the full row-major matrix, whose product it can spread over
// threads. compute, which sets up the diagonal preconditioner, is timed too, just as the layer's
// set-up is.
CgResult eigenCg(const RowMajorMatrix& a, const Eigen::VectorXd& b, double tolerance)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    Eigen::ConjugateGradient<RowMajorMatrix, Eigen::Lower | Eigen::Upper,
                             Eigen::DiagonalPreconditioner<double>>
        solver;
    solver.setTolerance(tolerance);
    solver.setMaxIterations(100000);
    solver.compute(a);
    // The explicit vector type makes Eigen run the solve here. With auto it would remain an
    // unevaluated expression, and the clock would be read before the work was done.
    const Eigen::VectorXd x = solver.solve(b);
    CgResult result;
    result.seconds = seconds(start);
    result.cpuSeconds = processCpuSeconds() - cpuStart;
    result.iterations = static_cast<int>(solver.iterations());
    result.code = solver.info() == Eigen::Success ? 0 : 1;
    result.residual = (b - a * x).norm() / b.norm();
    return result;
}

// Looks the setter up by name in the library. If there is no such symbol, nothing is called and
// the thread count stays as it was.
void setIppThreads(int threads)
{
    void* handle = torvi::openMathLibrary("libtorviIPP.so", torvi::mathLibraryFolders());
    if (auto* set = reinterpret_cast<torvi::IppSetNumThreadsFn*>(dlsym(handle, "torvi_ippSetNumThreads")))
        set(threads);
}

void benchmarkCg(int side, const int* threadCounts, int threadCountCount, int repeats)
{
    const RowMajorMatrix a = laplacian(side);
    const UpperCsr upper = upperOf(a);
    Eigen::VectorXd b(a.rows());
    // The fixed seed gives every solver, thread count and repetition the same right-hand side, so
    // differences in time or iterations do not come from the data.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (Eigen::Index i = 0; i < b.size(); ++i)
        b[i] = value(random);
    const double tolerance = 1e-10;
    std::printf(
        "\nFive-point Laplacian %dx%d (%ld unknowns), Jacobi CG to relative residual %.0e, best of %d\n",
        side, side, static_cast<long>(a.rows()), tolerance, repeats);
    std::printf("%-8s %-34s %10s %10s %8s %12s %10s %10s\n", "threads", "solver", "seconds", "cpu s", "iters",
                "true resid", "vs Eigen", "cpu vs");
    for (int t = 0; t < threadCountCount; ++t)
    {
        const int threads = threadCounts[t];
        Eigen::setNbThreads(threads);
        mkl_set_num_threads(threads);
        // Best of several runs: other load on the machine only ever adds time.
        const auto best = [repeats](auto solve)
        {
            CgResult fastest = solve();
            for (int run = 1; run < repeats; ++run)
            {
                const CgResult next = solve();
                // Taken before fastest may be replaced, since the assignment would overwrite its
                // CPU time. Runs of 1.0 s with 0.90 s CPU and 0.8 s with 0.95 s CPU give 0.8 s and
                // 0.90 s.
                const double cpu = std::min(fastest.cpuSeconds, next.cpuSeconds);
                if (next.seconds < fastest.seconds)
                    fastest = next;
                fastest.cpuSeconds = cpu; // the least of each, measured apart
            }
            return fastest;
        };
        const CgResult eigen = best([&] { return eigenCg(a, b, tolerance); });
        const CgResult own = best([&] { return layerCg(upper, b, tolerance, false); });
        const CgResult protocol = best([&] { return layerCg(upper, b, tolerance, true); });
        // The last two columns divide Eigen's time by the row's time: 2.00x means half of Eigen's
        // time, and Eigen's own row shows 1.00x.
        const auto row = [&](const char* name, const CgResult& r)
        {
            std::printf("%-8d %-34s %10.3f %10.3f %8d %12.2e %9.2fx %9.2fx%s\n", threads, name, r.seconds,
                        r.cpuSeconds, r.iterations, r.residual, eigen.seconds / r.seconds,
                        eigen.cpuSeconds / r.cpuSeconds, r.code == 0 ? "" : "  (failed)");
        };
        row("Eigen ConjugateGradient+Diagonal", eigen);
        row("layer, library residual test", own);
        row("layer, true residual every step", protocol);
    }
}

void benchmarkBatchedLu(int count, const int* threadCounts, int threadCountCount, int repeats)
{
    constexpr int kOrder = 6;
    std::vector<double> matrices(static_cast<std::size_t>(count) * kOrder * kOrder);
    std::vector<double> rhs(static_cast<std::size_t>(count) * kOrder);
    std::mt19937 random(8);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (double& v : matrices)
        v = value(random);
    for (double& v : rhs)
        v = value(random);
    // The size is passed as an int in bytes. 1,000,000 matrices need 288,000,000 bytes, which
    // fits; the limit is about 7.4 million matrices.
    auto* factors = static_cast<double*>(ippMalloc(static_cast<int>(matrices.size() * sizeof(double))));
    auto* pivots = static_cast<int*>(ippMalloc(static_cast<int>(rhs.size() * sizeof(int))));
    auto* solutions = static_cast<double*>(ippMalloc(static_cast<int>(rhs.size() * sizeof(double))));
    std::vector<double> eigenSolutions(rhs.size());

    std::printf("\n%d batched %dx%d LU solves (decomposition + back substitution)\n", count, kOrder, kOrder);
    std::printf("%-8s %-34s %10s %12s %10s\n", "threads", "solver", "seconds", "max diff", "vs Eigen");
    for (int t = 0; t < threadCountCount; ++t)
    {
        const int threads = threadCounts[t];
        setIppThreads(threads);
        double bestEigen = 1e300;
        double bestLayer = 1e300;
        // Runs at least three times, even with --repeat=1, and keeps the fastest time of each side
        // separately.
        for (int repeat = 0; repeat < std::max(repeats, 3); ++repeat)
        {
            Clock::time_point start = Clock::now();
#pragma omp parallel for num_threads(threads) schedule(static)
            // Each pass writes only its own six results, so the threads need no locking. All
            // solves cost about the same, which suits a static schedule.
            for (int m = 0; m < count; ++m)
            {
                using Fixed = Eigen::Matrix<double, kOrder, kOrder, Eigen::RowMajor>;
                using FixedVector = Eigen::Matrix<double, kOrder, 1>;
                const Eigen::Map<const Fixed> a(matrices.data() + std::size_t(m) * kOrder * kOrder);
                const Eigen::Map<const FixedVector> b(rhs.data() + std::size_t(m) * kOrder);
                Eigen::Map<FixedVector>(eigenSolutions.data() + std::size_t(m) * kOrder) =
                    Eigen::PartialPivLU<Eigen::Matrix<double, kOrder, kOrder>>(a).solve(b);
            }
            bestEigen = std::min(bestEigen, seconds(start));

            start = Clock::now();
            // Strides are in bytes: 288 to the next matrix, 48 to the next row and 8 to the next
            // element.
            const int stride0 = kOrder * kOrder * 8;
            // The factors go to a separate buffer, so the input is the same for the next
            // repetition. The back substitution needs both the factors and the pivots from this
            // call.
            const int decomposed = ippmLUDecomp_ma_64f(matrices.data(), stride0, kOrder * 8, 8, pivots,
                                                       factors, stride0, kOrder * 8, 8, kOrder, count);
            const int solved =
                ippmLUBackSubst_mava_64f(factors, stride0, kOrder * 8, 8, pivots, rhs.data(), kOrder * 8, 8,
                                         solutions, kOrder * 8, 8, kOrder, count);
            bestLayer = std::min(bestLayer, seconds(start));
            if (decomposed != 0 || solved != 0)
                std::printf("  (status %d / %d)\n", decomposed, solved);
        }
        // Compares the results of the last repetition. The difference is relative for values above
        // 1 and absolute below: 200.002 against 200 counts as 1e-5, while an entry near zero
        // cannot inflate the result.
        double maxDiff = 0.0;
        for (std::size_t i = 0; i < rhs.size(); ++i)
            maxDiff = std::max(maxDiff, std::fabs(solutions[i] - eigenSolutions[i]) /
                                            std::max(1.0, std::fabs(eigenSolutions[i])));
        std::printf("%-8d %-34s %10.3f %12s %9s\n", threads, "Eigen PartialPivLU<6x6> loop", bestEigen, "",
                    "1.00x");
        std::printf("%-8d %-34s %10.3f %12.2e %9.2fx\n", threads, "layer LUDecomp + LUBackSubst", bestLayer,
                    maxDiff, bestEigen / bestLayer);
    }
    ippFree(factors);
    ippFree(pivots);
    ippFree(solutions);
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    bool runCg = true;
    bool runLu = true;
    // --threads overwrites the first entry and sets the count to 1, so the 8 is then ignored.
    int threadCounts[] = {1, 8};
    int threadCountCount = 2;
    int repeats = 2;
    // Zero means that no side was given; --side raises smaller values to 2.
    int side = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
        {
            // atoi returns 0 for text that is not a number, and the lower bound turns that into
            // one thread.
            threadCounts[0] = std::max(1, std::atoi(argv[i] + 10));
            threadCountCount = 1;
        }
        else if (std::strncmp(argv[i], "--side=", 7) == 0)
            side = std::max(2, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--repeat=", 9) == 0)
            repeats = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--only=cg") == 0)
            runLu = false;
        else if (std::strcmp(argv[i], "--only=lu") == 0)
            runCg = false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // rows appear as they are measured
    try
    {
        // Both loads have to succeed before any solver runs, as the benchmarks call straight into
        // the libraries. The handler catches only exceptions thrown as plain C strings.
        torviIPPLoad();
        torviMKLLoad();
    }
    catch (const char* failure)
    {
        std::fprintf(stderr, "cannot load the math libraries: %s\n", failure);
        return 1;
    }
    if (runCg)
    {
        // A given side replaces both default grids, with or without --quick. The defaults of 500
        // and 1000 give 250,000 and 1,000,000 unknowns.
        if (side > 0)
        {
            benchmarkCg(side, threadCounts, threadCountCount, repeats);
        }
        else
        {
            benchmarkCg(500, threadCounts, threadCountCount, repeats);
            if (!quick)
                benchmarkCg(1000, threadCounts, threadCountCount, repeats);
        }
    }
    if (runLu)
        benchmarkBatchedLu(quick ? 100000 : 1000000, threadCounts, threadCountCount, repeats);
    return 0;
}
