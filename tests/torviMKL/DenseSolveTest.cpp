/*
 * Solves the same dense system with the library's dgesv and with LAPACK's dgesv_ and compares what
 * each leaves behind: factors, pivots, solution and info. randomSystem builds the input, solveWith
 * runs either solver on a private copy, and maxDifference reduces two arrays to one number for the
 * tolerance checks. Singular systems go through the same path, while invalid arguments are checked
 * directly against the expected info codes.
 */
#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>

#include <dlfcn.h>

#include <string>
#include <vector>

// dgesv against LAPACK's own dgesv (Debian's liblapack) on the same input.
extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                       const int* ldb, int* info);

namespace
{

class DenseSolveTest : public mathlib_test::MklFixture
{
public:
    static void SetUpTestSuite()
    {
        // This static function hides the fixture's own, so the base setup has to be called
        // explicitly.
        MklFixture::SetUpTestSuite();
        // LAPACK only serves as the reference here. When it is OpenBLAS, its
        // own threads would compete with the library's; one thread is plenty.
        using SetThreads = void(int);
        // Looked up at run time, so the test also links and runs with a LAPACK that lacks this
        // symbol; dlsym then returns null and the call is skipped.
        if (void* setThreads = dlsym(RTLD_DEFAULT, "openblas_set_num_threads"))
            reinterpret_cast<SetThreads*>(setThreads)(1);
    }
};

// Column-major storage: entry (i, j) of the matrix sits at a[j * lda + i], and b is laid out
// likewise with ldb.
struct System
{
    int n;
    int nrhs;
    int lda;
    int ldb;
    std::vector<double> a;
    std::vector<double> b;
};

System randomSystem(int n, int nrhs, int padA, int padB, unsigned seed)
{
    // LAPACK wants leading dimensions of at least 1 even for n = 0. With n = 330 and padA = 7, lda
    // is 337 and a holds 337 * 330 = 111210 values.
    System s{n, nrhs, std::max(1, n + padA), std::max(1, n + padB), {}, {}};
    const Eigen::VectorXd a = mathlib_test::randomVector(s.lda * std::max(n, 1), seed);
    const Eigen::VectorXd b = mathlib_test::randomVector(s.ldb * std::max(nrhs, 1), seed + 1);
    s.a.assign(a.data(), a.data() + a.size());
    s.b.assign(b.data(), b.data() + b.size());
    return s;
}

struct Result
{
    std::vector<double> a;
    std::vector<double> b;
    std::vector<int> ipiv;
    int info = -99;
};

// Takes the system by value because the solver overwrites a with its factors and b with the
// solution; the caller's copy stays intact for the second solver.
template <class Solver> Result solveWith(Solver solver, System s)
{
    Result r;
    // Pivots are 1-based, so -7 marks an entry the solver never wrote. For n = 0 the single entry
    // keeps it in both results.
    r.ipiv.assign(static_cast<std::size_t>(std::max(s.n, 1)), -7);
    solver(&s.n, &s.nrhs, s.a.data(), &s.lda, r.ipiv.data(), s.b.data(), &s.ldb, &r.info);
    r.a = s.a;
    r.b = s.b;
    return r;
}

// Runs over whole arrays, padding rows included, so a stray write below row n counts too. Both
// arrays must have the same length.
double maxDifference(const std::vector<double>& x, const std::vector<double>& y)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        largest = std::max(largest, std::fabs(x[i] - y[i]));
    return largest;
}

TEST_F(DenseSolveTest, MatchesLapackOnRandomSystems)
{
    struct Case
    {
        int n, nrhs, padA, padB;
    };
    // Sizes below, at and across the block width, several right-hand sides and
    // leading dimensions larger than n; 100 leaves a last panel that is split
    // unevenly, 700 a trailing matrix of several row tiles.
    const Case cases[] = {{1, 1, 0, 0},   {5, 1, 0, 0},   {63, 2, 0, 0},  {64, 1, 3, 0},  {65, 3, 0, 5},
                          {100, 1, 0, 0}, {200, 1, 0, 0}, {330, 2, 7, 1}, {700, 1, 2, 0}, {0, 1, 0, 0}};
    for (const int threads : mathlib_test::kThreadCounts)
        for (const Case& c : cases)
        {
            useThreads(threads);
            // The seed depends on n alone, so each thread count gets the same system.
            const System system = randomSystem(c.n, c.nrhs, c.padA, c.padB, 51 + c.n);
            const Result ours = solveWith(dgesv, system);
            const Result lapack = solveWith(dgesv_, system);
            const std::string label = "n " + std::to_string(c.n) + ", threads " + std::to_string(threads);
            EXPECT_EQ(ours.info, 0) << label;
            EXPECT_EQ(ours.info, lapack.info) << label;
            EXPECT_EQ(ours.ipiv, lapack.ipiv) << label;
            EXPECT_LT(maxDifference(ours.a, lapack.a), 1e-10) << label;
            // Random matrices of this size are well enough conditioned for 1e-8.
            EXPECT_LT(maxDifference(ours.b, lapack.b), 1e-8) << label;
        }
}

TEST_F(DenseSolveTest, ExactlySingularMatrixReportsTheZeroPivotAndLeavesB)
{
    struct Case
    {
        const char* what;
        int n;
        int zeroColumn; // -1: a zero row instead, which stays exactly zero through elimination
    };
    // A zero column c stays zero under elimination, so info is c + 1, for example 41 for column
    // 40. A zero row is passed over by pivoting until the last step, which gives info 70 for n =
    // 70.
    const Case cases[] = {{"zero first column", 6, 0},
                          {"zero middle column", 80, 40},
                          {"zero row", 70, -1},
                          {"zero column in a later panel", 200, 150}};
    for (const Case& c : cases)
    {
        System system = randomSystem(c.n, 1, 0, 0, 60);
        // There is no padding here, so lda equals n and column 40 of 80 fills a[3200] to a[3279].
        if (c.zeroColumn >= 0)
            for (int i = 0; i < c.n; ++i)
                system.a[static_cast<std::size_t>(c.zeroColumn * c.n + i)] = 0.0;
        else
            for (int j = 0; j < c.n; ++j)
                system.a[static_cast<std::size_t>(j * c.n + 17)] = 0.0;
        const Result ours = solveWith(dgesv, system);
        const Result lapack = solveWith(dgesv_, system);
        EXPECT_GT(ours.info, 0) << c.what;
        EXPECT_EQ(ours.info, lapack.info) << c.what;
        EXPECT_EQ(ours.b, system.b) << c.what << ": the right-hand side stays unsolved";
    }
}

TEST_F(DenseSolveTest, InvalidArgumentsGiveLapacksNegativeInfo)
{
    struct Case
    {
        int n, nrhs, lda, ldb, info;
    };
    // Info -k names the k-th argument of dgesv: n is 1, nrhs 2, lda 4 and ldb 7. The last case
    // shows that an empty system still needs lda of at least 1.
    const Case cases[] = {
        {-1, 1, 1, 1, -1}, {2, -1, 2, 2, -2}, {3, 1, 2, 3, -4}, {3, 1, 3, 2, -7}, {0, 1, 0, 1, -4}};
    double a[9] = {};
    double b[3] = {};
    int ipiv[3] = {};
    for (const Case& c : cases)
    {
        int info = 0;
        dgesv(&c.n, &c.nrhs, a, &c.lda, ipiv, b, &c.ldb, &info);
        EXPECT_EQ(info, c.info) << "n " << c.n << " nrhs " << c.nrhs << " lda " << c.lda << " ldb " << c.ldb;
    }
}

} // namespace
