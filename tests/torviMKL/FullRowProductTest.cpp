#include "JacobiCgLoop.h"
#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// Inside a conjugate-gradient solve the library answers the products of the
// solve's matrix from the prepared block product (or, for rows in no order,
// from a copy prepared for whole-row products). These tests reach
// that path the way a solver does: they open a solve, answer its product
// request and take further products of the same arrays, and compare with the
// full symmetric matrix multiplied independently (dense for the small cases).
namespace full_row_product_test
{

using mathlib_test::SparseMatrix;
using mathlib_test::TriangleCsr;
namespace cg = torvi::cg;

class FullRowProductTest : public mathlib_test::MklFixture
{
};

// A solve opened on `a` and advanced to its first product request (no
// preconditioner, b = 1, so the first call of dcg asks for A p at once).
class OpenSolve
{
public:
    explicit OpenSolve(int n)
        : m_n(n), m_x(static_cast<std::size_t>(n), 0.0), m_b(static_cast<std::size_t>(n), 1.0)
    {
        m_work = static_cast<double*>(mkl_malloc(sizeof(double) * 4 * std::size_t(n), 16));
        restart();
    }
    // A new solve in the same work array.
    void restart()
    {
        std::fill(m_x.begin(), m_x.end(), 0.0);
        dcg_init(&m_n, m_x.data(), m_b.data(), &m_request, m_ipar, m_dpar, m_work);
        dcg_check(&m_n, m_x.data(), m_b.data(), &m_request, m_ipar, m_dpar, m_work);
        dcg(&m_n, m_x.data(), m_b.data(), &m_request, m_ipar, m_dpar, m_work);
    }
    ~OpenSolve()
    {
        if (m_work)
            free();
        mkl_free_buffers();
    }
    OpenSolve(const OpenSolve&) = delete;
    OpenSolve& operator=(const OpenSolve&) = delete;

    int request() const { return m_request; }
    double* direction() { return m_work; }
    double* product() { return m_work + m_n; }
    void free()
    {
        mkl_free(m_work);
        m_work = nullptr;
    }

private:
    int m_n;
    std::vector<double> m_x, m_b;
    double* m_work = nullptr;
    int m_ipar[cg::kParameterCount] = {};
    double m_dpar[cg::kParameterCount] = {};
    int m_request = 0;
};

void upperProduct(const TriangleCsr& a, const double* x, double* y)
{
    const char upper = 'u';
    mkl_dcsrsymv(&upper, &a.rows, a.values.data(), a.rowStart.data(), a.columns.data(), x, y);
}

Eigen::VectorXd upperProduct(const TriangleCsr& a, const Eigen::VectorXd& x)
{
    Eigen::VectorXd y = Eigen::VectorXd::Constant(a.rows, std::nan(""));
    upperProduct(a, x.data(), y.data());
    return y;
}

// Answers the solve's product request with `x` and returns A x.
Eigen::VectorXd answerRequest(OpenSolve& solve, const TriangleCsr& a, const Eigen::VectorXd& x)
{
    std::copy(x.data(), x.data() + x.size(), solve.direction());
    std::fill(solve.product(), solve.product() + a.rows, std::nan(""));
    upperProduct(a, solve.direction(), solve.product());
    return Eigen::Map<const Eigen::VectorXd>(solve.product(), a.rows);
}

double relativeError(const Eigen::VectorXd& actual, const Eigen::VectorXd& expected)
{
    return (actual - expected).norm() / std::max(expected.norm(), 1e-300);
}

// A symmetric matrix whose rows listed in `empty` have no entry at all.
SparseMatrix withEmptyRows(const SparseMatrix& full, const std::vector<int>& empty)
{
    std::vector<bool> cleared(static_cast<std::size_t>(full.rows()), false);
    for (const int i : empty)
        cleared[static_cast<std::size_t>(i)] = true;
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 0; i < full.outerSize(); ++i)
        for (SparseMatrix::InnerIterator it(full, i); it; ++it)
            if (!cleared[static_cast<std::size_t>(i)] && !cleared[static_cast<std::size_t>(it.col())])
                entries.emplace_back(i, static_cast<int>(it.col()), it.value());
    SparseMatrix a(full.rows(), full.cols());
    a.setFromTriplets(entries.begin(), entries.end());
    return a;
}

// The same matrix without the diagonal entries of `rows`: the last row of the
// upper triangle then stores nothing, though earlier rows reach its column.
SparseMatrix withoutDiagonal(const SparseMatrix& full, const std::vector<int>& rows)
{
    SparseMatrix a = full;
    for (const int i : rows)
        a.coeffRef(i, i) = 0.0;
    a.prune(0.0);
    return a;
}

struct ProductCase
{
    std::string name;
    SparseMatrix matrix;
    bool dense; // compare with a dense product
};

std::vector<ProductCase> productCases()
{
    SparseMatrix single(1, 1);
    single.insert(0, 0) = 2.5;
    const SparseMatrix small = mathlib_test::randomSpd(300, 4, 0, 81);
    const SparseMatrix large = mathlib_test::randomSpd(40000, 4, 0, 82);
    return {
        {"1x1", single, true},
        {"random 300", small, true},
        {"random 300, empty rows first, inside and last", withEmptyRows(small, {0, 1, 150, 151, 298, 299}),
         true},
        {"random 40000, far-reaching", large, false},
        {"random 40000, empty rows", withEmptyRows(large, {0, 17, 20000, 39999}), false},
        {"banded 50000", mathlib_test::randomSpd(50000, 3, 40, 83), false},
        // Rows long enough for the block product, reaching several blocks of rows ahead; then an
        // order large enough for blocks of several vector chunks, part of each row inside its
        // block's window and part past it.
        {"band across blocks 60000", mathlib_test::randomSpd(60000, 20, 9000, 87), false},
        {"wide band 270000", mathlib_test::randomSpd(270000, 20, 60000, 88), false},
        // Long rows numbered at random (nearly every entry past the windows), and with empty rows.
        {"long rows 40000, far-reaching", mathlib_test::randomSpd(40000, 20, 0, 89), false},
        {"long rows 60000, empty rows",
         withEmptyRows(mathlib_test::randomSpd(60000, 20, 9000, 90), {0, 17, 2047, 2048, 30000, 59999}),
         false},
        {"shuffled grid", mathlib_test::gridLaplacian(220, 180, true, 84), false},
    };
}

TEST_F(FullRowProductTest, ProductsOfTheSolvesMatrixAgreeWithTheFullMatrix)
{
    for (const ProductCase& c : productCases())
    {
        const TriangleCsr a = mathlib_test::triangleOf(c.matrix, true, torvi::kCsrIndexBase);
        const Eigen::VectorXd x = mathlib_test::randomVector(a.rows, 85);
        const Eigen::VectorXd iterate = mathlib_test::randomVector(a.rows, 86);
        const Eigen::MatrixXd dense = c.dense ? Eigen::MatrixXd(c.matrix) : Eigen::MatrixXd();
        const Eigen::VectorXd expected = c.dense ? Eigen::VectorXd(dense * x) : Eigen::VectorXd(c.matrix * x);
        const Eigen::VectorXd expectedIterate =
            c.dense ? Eigen::VectorXd(dense * iterate) : Eigen::VectorXd(c.matrix * iterate);
        Eigen::VectorXd first, firstIterate;
        for (const int threads : {1, 3, 8})
        {
            useThreads(threads);
            const std::string label = c.name + ", threads " + std::to_string(threads);
            OpenSolve solve(a.rows);
            ASSERT_EQ(solve.request(), cg::kRequestProduct) << label;
            const Eigen::VectorXd y = answerRequest(solve, a, x);
            EXPECT_LT(relativeError(y, expected), 1e-14) << label;

            // Another vector through the same arrays (a stopping test's product of
            // the iterate), alone and paired with the request's answer.
            const Eigen::VectorXd yIterate = upperProduct(a, iterate);
            EXPECT_LT(relativeError(yIterate, expectedIterate), 1e-14) << label;
            Eigen::VectorXd pair0 = Eigen::VectorXd::Constant(a.rows, std::nan(""));
            Eigen::VectorXd pair1 = pair0;
            const char upper = 'u';
            mkl_dcsrsymv_pair(&upper, &a.rows, a.values.data(), a.rowStart.data(), a.columns.data(),
                              solve.direction(), pair0.data(), iterate.data(), pair1.data());
            EXPECT_EQ(pair0, y) << label;
            EXPECT_EQ(pair1, yIterate) << label;

            // Rows are summed in an order fixed by the matrix alone.
            if (threads == 1)
            {
                first = y;
                firstIterate = yIterate;
            }
            EXPECT_EQ(y, first) << label;
            EXPECT_EQ(yIterate, firstIterate) << label;
        }
    }
}

// The fused residual gives the bits of its two steps: the pair product, then
// daxpy with -1 and dnrm2; inside a solve as outside one.
TEST_F(FullRowProductTest, FusedResidualGivesTheBitsOfProductThenDaxpyAndNorm)
{
    struct ResidualCase
    {
        const char* name;
        SparseMatrix matrix;
    };
    SparseMatrix single(1, 1);
    single.insert(0, 0) = 4.0;
    const ResidualCase cases[] = {
        {"1x1", single},
        {"random 300, empty rows", withEmptyRows(mathlib_test::randomSpd(300, 4, 0, 93), {0, 7, 299})},
        {"grid, about 4 vector chunks per thread at 8", mathlib_test::gridLaplacian(520, 510, false, 0)},
        {"shuffled grid, fewer", mathlib_test::gridLaplacian(300, 200, true, 94)},
    };
    const char upper = 'u';
    const int one = 1;
    const double minusOne = -1.0;
    for (const ResidualCase& c : cases)
    {
        const TriangleCsr a = mathlib_test::triangleOf(c.matrix, true, torvi::kCsrIndexBase);
        const int n = a.rows;
        const Eigen::VectorXd p = mathlib_test::randomVector(n, 95);
        const Eigen::VectorXd x = mathlib_test::randomVector(n, 96);
        const Eigen::VectorXd b = mathlib_test::randomVector(n, 97);
        for (const int threads : {1, 3, 8})
        {
            useThreads(threads);
            for (const bool inSolve : {false, true})
            {
                const std::string label = std::string(c.name) + ", threads " + std::to_string(threads) +
                                          (inSolve ? ", in a solve" : "");
                // In a solve the products answer its request and so read the
                // kept copy; outside one they read the arrays.
                OpenSolve solve(n);
                ASSERT_EQ(solve.request(), cg::kRequestProduct) << label;
                std::copy(p.data(), p.data() + n, solve.direction());
                Eigen::VectorXd product0(n), fused0(n), residual(n), fusedResidual(n);
                const double* const x0 = inSolve ? solve.direction() : p.data();
                const auto y0 = [&](Eigen::VectorXd& outside)
                { return inSolve ? solve.product() : outside.data(); };

                mkl_dcsrsymv_pair(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), x0,
                                  y0(product0), x.data(), residual.data());
                if (inSolve)
                    product0 = Eigen::Map<const Eigen::VectorXd>(solve.product(), n);
                const double norm = daxpy_nrm2(&n, &minusOne, b.data(), &one, residual.data(), &one);

                const double fusedNorm = mkl_dcsrsymv_pair_residual(
                    &upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), x0, y0(fused0),
                    x.data(), b.data(), fusedResidual.data());
                if (inSolve)
                    fused0 = Eigen::Map<const Eigen::VectorXd>(solve.product(), n);

                EXPECT_EQ(fusedNorm, norm) << label;
                EXPECT_EQ(fusedResidual, residual) << label;
                EXPECT_EQ(fused0, product0) << label;
                const Eigen::VectorXd expected = c.matrix * x - b;
                EXPECT_LT(relativeError(fusedResidual, expected), 1e-14) << label;
                EXPECT_NEAR(fusedNorm, expected.norm(), 1e-13 * expected.norm()) << label;
                EXPECT_LT(relativeError(fused0, c.matrix * p), 1e-14) << label;
            }
        }
    }
}

TEST_F(FullRowProductTest, SolvesGiveTheSameBitsOnAnyThreadCount)
{
    // A far-reaching numbering, as quadratic meshes have (edge middles after
    // the corners): every row reaches into other threads' rows. The iterates
    // and the residuals the stop test sees must not depend on the thread count,
    // and must be those of the method.
    const SparseMatrix full = mathlib_test::gridLaplacian(300, 260, true, 98);
    const TriangleCsr a = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd b = mathlib_test::randomVector(a.rows, 99);
    const int limit = 60;
    std::vector<double> firstResiduals;
    Eigen::VectorXd first;
    for (const int threads : {1, 3, 8})
    {
        useThreads(threads);
        std::vector<double> residuals;
        Eigen::VectorXd x(a.rows);
        const mathlib_test::CgRun run = mathlib_test::runJacobiCg(a, b.data(), x.data(), limit,
                                                                  [&](double residual, int, int)
                                                                  {
                                                                      residuals.push_back(residual);
                                                                      return false;
                                                                  });
        EXPECT_EQ(run.code, cg::kIterationLimit) << threads;
        EXPECT_EQ(run.iterations, limit) << threads;
        if (threads == 1)
        {
            first = x;
            firstResiduals = residuals;
            const Eigen::VectorXd expected = mathlib_test::referenceJacobiIterate(full, b, limit);
            EXPECT_LT((x - expected).norm(), 1e-9 * expected.norm());
            EXPECT_NEAR(residuals.back(), (full * x - b).norm(), 1e-12 * b.norm());
        }
        EXPECT_EQ(x, first) << threads << " threads";
        EXPECT_EQ(residuals, firstResiduals) << threads << " threads";
    }
}

TEST_F(FullRowProductTest, EntriesBelowTheDiagonalAreIgnoredAsByThePlainProduct)
{
    // Every row stored whole: the upper product reads only the entries at or
    // right of the diagonal, inside a solve as outside one.
    const SparseMatrix full = mathlib_test::randomSpd(30000, 4, 0, 87);
    TriangleCsr both = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    both.values.clear();
    both.columns.clear();
    both.rowStart.assign(1, 1);
    for (int i = 0; i < full.outerSize(); ++i)
    {
        for (SparseMatrix::InnerIterator it(full, i); it; ++it)
        {
            both.values.push_back(it.value());
            both.columns.push_back(static_cast<int>(it.col()) + 1);
        }
        both.rowStart.push_back(static_cast<int>(both.values.size()) + 1);
    }
    const Eigen::VectorXd x = mathlib_test::randomVector(both.rows, 88);
    for (const int threads : mathlib_test::kThreadCounts)
    {
        useThreads(threads);
        OpenSolve solve(both.rows);
        ASSERT_EQ(solve.request(), cg::kRequestProduct);
        EXPECT_LT(relativeError(answerRequest(solve, both, x), full * x), 1e-14) << threads;
        EXPECT_LT(relativeError(upperProduct(both, x), full * x), 1e-14) << threads;
    }
}

TEST_F(FullRowProductTest, OnlyTheSolvesOwnArraysAreServedAndOnlyWhileItLives)
{
    const SparseMatrix full = mathlib_test::randomSpd(30000, 4, 0, 89);
    const TriangleCsr a = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd x = mathlib_test::randomVector(a.rows, 90);
    for (const int threads : mathlib_test::kThreadCounts)
    {
        useThreads(threads);
        TriangleCsr own = a;
        OpenSolve solve(own.rows);
        ASSERT_EQ(solve.request(), cg::kRequestProduct);
        EXPECT_LT(relativeError(answerRequest(solve, own, x), full * x), 1e-14);

        // Other arrays with the same pattern and other values: read as they are.
        TriangleCsr doubled = own;
        for (double& value : doubled.values)
            value *= 2.0;
        EXPECT_LT(relativeError(upperProduct(doubled, x), 2.0 * (full * x)), 1e-14) << threads;

        // Once the solve's work array is freed, its arrays are read afresh too.
        solve.free();
        for (double& value : own.values)
            value *= 3.0;
        EXPECT_LT(relativeError(upperProduct(own, x), 3.0 * (full * x)), 1e-14) << threads;
    }
}

TEST_F(FullRowProductTest, ANewSolveReadsItsOwnMatrix)
{
    // The same arrays with new values from one solve to the next, as a
    // transient solver rewrites its system every time step.
    const SparseMatrix full = mathlib_test::randomSpd(30000, 4, 0, 91);
    TriangleCsr a = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd x = mathlib_test::randomVector(a.rows, 92);
    OpenSolve open(a.rows);
    for (int solve = 1; solve <= 3; ++solve)
    {
        ASSERT_EQ(open.request(), cg::kRequestProduct);
        EXPECT_LT(relativeError(answerRequest(open, a, x), double(solve) * (full * x)), 1e-14) << solve;
        const SparseMatrix scaled = full * double(solve + 1);
        const TriangleCsr next = mathlib_test::triangleOf(scaled, true, torvi::kCsrIndexBase);
        std::copy(next.values.begin(), next.values.end(), a.values.begin());
        open.restart();
    }
}

} // namespace full_row_product_test
