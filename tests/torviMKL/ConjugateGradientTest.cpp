#include "JacobiCgLoop.h"
#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>
#include <Eigen/SparseCholesky>

#include <cmath>
#include <limits>
#include <string>

// The reverse-communication conjugate gradient driven as the solvers drive it,
// checked against Eigen's sparse Cholesky solution and against an independent
// Jacobi-preconditioned CG written with Eigen for the iterates themselves.
namespace
{

using mathlib_test::CgOptions;
using mathlib_test::CgRun;
using mathlib_test::SparseMatrix;
using mathlib_test::TriangleCsr;
namespace cg = torvi::cg;

class ConjugateGradientTest : public mathlib_test::MklFixture
{
};

Eigen::VectorXd exactSolution(const SparseMatrix& a, const Eigen::VectorXd& b)
{
    const Eigen::SparseMatrix<double> columnMajor(a);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(columnMajor);
    return ldlt.solve(b);
}

mathlib_test::StopTest relativeResidualBelow(double tolerance, const Eigen::VectorXd& b)
{
    const double limit = tolerance * b.norm();
    return [limit](double residual, int, int) { return residual <= limit; };
}

double relativeDifference(const Eigen::VectorXd& a, const Eigen::VectorXd& b)
{
    return (a - b).norm() / std::max(b.norm(), 1e-300);
}

TEST_F(ConjugateGradientTest, SolvesRandomSpdSystemsThroughTheFullLoop)
{
    struct Case
    {
        const char* name;
        SparseMatrix matrix;
    };
    const Case cases[] = {
        {"scattered", mathlib_test::randomSpd(1200, 4, 0, 31)},
        {"banded", mathlib_test::randomSpd(60000, 3, 80, 32)},
        {"shuffled grid", mathlib_test::gridLaplacian(150, 120, true, 33)},
    };
    for (const Case& c : cases)
    {
        const TriangleCsr upper = mathlib_test::triangleOf(c.matrix, true, torvi::kCsrIndexBase);
        const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 34);
        const Eigen::VectorXd expected = exactSolution(c.matrix, b);
        for (const int threads : mathlib_test::kThreadCounts)
        {
            useThreads(threads);
            Eigen::VectorXd x = Eigen::VectorXd::Constant(upper.rows, 123.0);
            const CgRun run =
                mathlib_test::runJacobiCg(upper, b.data(), x.data(), 5000, relativeResidualBelow(1e-10, b));
            EXPECT_EQ(run.code, cg::kCompleted) << c.name;
            EXPECT_GT(run.iterations, 1) << c.name;
            EXPECT_EQ(run.stopTests, run.iterations) << c.name << ": one stop test per iteration";
            EXPECT_LE((c.matrix * x - b).norm(), 1.0001e-10 * b.norm()) << c.name << ", threads " << threads;
            EXPECT_LT(relativeDifference(x, expected), 1e-6) << c.name << ", threads " << threads;
        }
    }
}

TEST_F(ConjugateGradientTest, IterationLimitFailsAndLeavesTheLastIterate)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(50, 50, false, 0);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 35);
    for (const int limit : {1, 7})
    {
        Eigen::VectorXd x(upper.rows);
        const CgRun run = mathlib_test::runJacobiCg(upper, b.data(), x.data(), limit, {});
        EXPECT_EQ(run.code, cg::kIterationLimit);
        EXPECT_EQ(run.iterations, limit);
        EXPECT_EQ(run.stopTests, limit);
        EXPECT_LT(relativeDifference(x, mathlib_test::referenceJacobiIterate(a, b, limit)), 1e-12) << "limit " << limit;
    }
}

TEST_F(ConjugateGradientTest, StopTestSeesTheTrueResidualAndEndsTheSolve)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(40, 30, true, 36);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 37);
    std::vector<std::pair<double, int>> seen;
    Eigen::VectorXd x(upper.rows);
    const CgRun run = mathlib_test::runJacobiCg(upper, b.data(), x.data(), 100,
                                                [&](double residual, int k, int limit)
                                                {
                                                    EXPECT_EQ(limit, 100);
                                                    seen.emplace_back(residual, k);
                                                    return k == 3;
                                                });
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_EQ(run.iterations, 3);
    ASSERT_EQ(seen.size(), 3u);
    for (int k = 1; k <= 3; ++k)
    {
        EXPECT_EQ(seen[static_cast<std::size_t>(k - 1)].second, k);
        const double trueResidual = (a * mathlib_test::referenceJacobiIterate(a, b, k) - b).norm();
        EXPECT_NEAR(seen[static_cast<std::size_t>(k - 1)].first, trueResidual, 1e-10 * trueResidual);
    }
    EXPECT_LT(relativeDifference(x, mathlib_test::referenceJacobiIterate(a, b, 3)), 1e-12);
}

TEST_F(ConjugateGradientTest, DiagonalMatrixIsSolvedByTheFirstIterate)
{
    const int n = 1000;
    SparseMatrix a(n, n);
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 0; i < n; ++i)
        entries.emplace_back(i, i, 1.0 + 0.01 * i);
    a.setFromTriplets(entries.begin(), entries.end());
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(n, 38);
    Eigen::VectorXd x(n);
    const CgRun run =
        mathlib_test::runJacobiCg(upper, b.data(), x.data(), 50, relativeResidualBelow(1e-14, b));
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_EQ(run.iterations, 1);
    EXPECT_LE(run.firstResidual, 1e-14 * b.norm());
    EXPECT_LT(relativeDifference(x, b.cwiseQuotient(Eigen::VectorXd(a.diagonal()))), 1e-15);
}

TEST_F(ConjugateGradientTest, TrivialSystemsCompleteWithoutIterating)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(10, 10, false, 0);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd zero = Eigen::VectorXd::Zero(upper.rows);
    Eigen::VectorXd x = Eigen::VectorXd::Constant(upper.rows, 5.0);
    CgRun run = mathlib_test::runJacobiCg(upper, zero.data(), x.data(), 10, {});
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_EQ(run.iterations, 0);
    EXPECT_EQ(run.stopTests, 0);
    EXPECT_EQ(x, zero);

    TriangleCsr empty;
    empty.rowStart = {1};
    run = mathlib_test::runJacobiCg(empty, nullptr, nullptr, 10, {});
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_EQ(run.iterations, 0);
}

TEST_F(ConjugateGradientTest, StartsFromTheGivenSolution)
{
    const SparseMatrix a = mathlib_test::randomSpd(2000, 4, 0, 39);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 40);
    const Eigen::VectorXd expected = exactSolution(a, b);
    CgOptions options;
    options.startFromZero = false;
    // Starting at the solution itself: already converged at the first test.
    Eigen::VectorXd x = expected;
    CgRun run =
        mathlib_test::runJacobiCg(upper, b.data(), x.data(), 100, relativeResidualBelow(1e-10, b), options);
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_LE(run.iterations, 1);
    EXPECT_LT(relativeDifference(x, expected), 1e-10);
    // Starting elsewhere converges to the same solution.
    x = mathlib_test::randomVector(upper.rows, 41);
    run =
        mathlib_test::runJacobiCg(upper, b.data(), x.data(), 1000, relativeResidualBelow(1e-11, b), options);
    EXPECT_EQ(run.code, cg::kCompleted);
    EXPECT_LT(relativeDifference(x, expected), 1e-8);
}

TEST_F(ConjugateGradientTest, LibraryResidualTestStopsAtTheRequestedTolerance)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(100, 80, true, 42);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 43);
    for (const bool preconditioned : {true, false})
    {
        CgOptions options;
        options.configure = [preconditioned](int* ipar, double* dpar)
        {
            ipar[cg::kResidualTestSlot] = 1;
            ipar[cg::kStopTestRequestSlot] = 0;
            ipar[cg::kPreconditionerSlot] = preconditioned ? 1 : 0;
            dpar[cg::kRelativeToleranceSlot] = 1e-9;
        };
        Eigen::VectorXd x(upper.rows);
        const CgRun run = mathlib_test::runJacobiCg(upper, b.data(), x.data(), 5000, {}, options);
        EXPECT_EQ(run.code, cg::kCompleted);
        EXPECT_EQ(run.stopTests, 0);
        // The library tests the recurrence residual; the true one agrees to rounding.
        EXPECT_LE((a * x - b).norm(), 1.01e-9 * b.norm()) << "preconditioned " << preconditioned;
        EXPECT_GT((a * x - b).norm(), 1e-12 * b.norm()) << "stopped at the tolerance, not beyond";
    }
}

TEST_F(ConjugateGradientTest, IndefiniteMatrixBreaksDownInsteadOfProducingNaN)
{
    const int n = 50;
    SparseMatrix a(n, n);
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 0; i < n; ++i)
        entries.emplace_back(i, i, i % 2 == 0 ? 2.0 : -3.0);
    for (int i = 0; i + 1 < n; ++i)
    {
        entries.emplace_back(i, i + 1, 0.5);
        entries.emplace_back(i + 1, i, 0.5);
    }
    a.setFromTriplets(entries.begin(), entries.end());
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
    Eigen::VectorXd x(n);
    const CgRun run = mathlib_test::runJacobiCg(upper, b.data(), x.data(), 100, {});
    EXPECT_EQ(run.code, cg::kBreakdown);
    EXPECT_TRUE(x.allFinite());
}

TEST_F(ConjugateGradientTest, CheckRejectsParametersItCannotUse)
{
    struct Case
    {
        const char* what;
        int slot;
        int value;
        int doubleSlot;
        double doubleValue;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"negative limit", cg::kIterationLimitSlot, -1, -1, 0.0},
        {"flag 2", cg::kPreconditionerSlot, 2, -1, 0.0},
        {"order changed", cg::kOrderSlot, 11, -1, 0.0},
        {"negative tolerance", -1, 0, cg::kRelativeToleranceSlot, -1e-6},
        {"NaN tolerance", -1, 0, cg::kAbsoluteToleranceSlot, nan},
    };
    const int n = 10;
    double x[10] = {};
    double b[10] = {};
    double work[40] = {};
    for (const Case& c : cases)
    {
        int ipar[cg::kParameterCount];
        double dpar[cg::kParameterCount];
        int request = -99;
        dcg_init(&n, x, b, &request, ipar, dpar, work);
        ASSERT_EQ(request, cg::kCompleted);
        if (c.slot >= 0)
            ipar[c.slot] = c.value;
        if (c.doubleSlot >= 0)
            dpar[c.doubleSlot] = c.doubleValue;
        dcg_check(&n, x, b, &request, ipar, dpar, work);
        EXPECT_EQ(request, cg::kInvalidParameters) << c.what;
    }
    // No stopping test at all could never end.
    int ipar[cg::kParameterCount];
    double dpar[cg::kParameterCount];
    int request = -99;
    dcg_init(&n, x, b, &request, ipar, dpar, work);
    ipar[cg::kLimitTestSlot] = 0;
    ipar[cg::kStopTestRequestSlot] = 0;
    dcg_check(&n, x, b, &request, ipar, dpar, work);
    EXPECT_EQ(request, cg::kInvalidParameters);
    // The defaults pass.
    dcg_init(&n, x, b, &request, ipar, dpar, work);
    dcg_check(&n, x, b, &request, ipar, dpar, work);
    EXPECT_EQ(request, cg::kCompleted);
    EXPECT_EQ(ipar[cg::kIterationLimitSlot], 10);
}

TEST_F(ConjugateGradientTest, NegativeOrderOrUninitialisedStateIsRefused)
{
    const int negative = -1;
    int ipar[cg::kParameterCount] = {};
    double dpar[cg::kParameterCount] = {};
    int request = 0;
    dcg_init(&negative, nullptr, nullptr, &request, ipar, dpar, nullptr);
    EXPECT_EQ(request, cg::kInitFailed);

    const int n = 4;
    double x[4] = {};
    const double b[4] = {1, 1, 1, 1};
    double work[16] = {};
    std::fill(std::begin(ipar), std::end(ipar), 7);
    dcg(&n, x, b, &request, ipar, dpar, work);
    EXPECT_EQ(request, cg::kInitFailed);
}

TEST_F(ConjugateGradientTest, ThreadCountDoesNotChangeASingleBit)
{
    // Partial sums are added in an order fixed by the data, never by the threads
    // or their timing: a solve gives the same bits on any machine.
    const SparseMatrix a = mathlib_test::randomSpd(70000, 3, 0, 44);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, 1);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 45);
    std::vector<Eigen::VectorXd> solutions;
    for (const int threads : {1, 3, 3, 8})
    {
        useThreads(threads);
        Eigen::VectorXd x(upper.rows);
        const CgRun run = mathlib_test::runJacobiCg(upper, b.data(), x.data(), 25, {});
        EXPECT_EQ(run.iterations, 25);
        solutions.push_back(x);
    }
    for (std::size_t i = 1; i < solutions.size(); ++i)
        EXPECT_EQ(solutions[i], solutions[0]) << "run " << i;
}

} // namespace
