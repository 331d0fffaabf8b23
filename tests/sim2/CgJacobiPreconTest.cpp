#include "MathLibrary.h"
#include "linear_solver/cg_jacobi_precon.h"

#include <Eigen/Sparse>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The conjugate gradient driven through the math library: the stop callback's
// residuals are checked against a recomputation of |A x - b| with Eigen, and
// the solution against Eigen's sparse Cholesky solve.
namespace
{

using sim::linear_solver::cg_jacobi_precon;

// The upper triangle of a symmetric matrix in one-based compressed rows.
struct UpperCsr
{
    explicit UpperCsr(const Eigen::SparseMatrix<double, Eigen::RowMajor>& a)
    {
        row_pointers.push_back(1);
        for (int r = 0; r < a.outerSize(); ++r)
        {
            for (Eigen::SparseMatrix<double, Eigen::RowMajor>::InnerIterator it(a, r); it; ++it)
                if (it.col() >= r)
                {
                    values.push_back(it.value());
                    columns.push_back(static_cast<int>(it.col()) + 1);
                }
            row_pointers.push_back(static_cast<int>(values.size()) + 1);
        }
    }
    std::vector<double> values;
    std::vector<int> row_pointers, columns;
};

// The 1D Laplacian with a heavier diagonal in the middle rows.
Eigen::SparseMatrix<double, Eigen::RowMajor> laplacian(int n)
{
    std::vector<Eigen::Triplet<double>> t;
    for (int i = 0; i < n; ++i)
    {
        t.emplace_back(i, i, i % 7 == 3 ? 5.0 : 2.0);
        if (i + 1 < n)
        {
            t.emplace_back(i, i + 1, -1.0);
            t.emplace_back(i + 1, i, -1.0);
        }
    }
    Eigen::SparseMatrix<double, Eigen::RowMajor> a(n, n);
    a.setFromTriplets(t.begin(), t.end());
    return a;
}

Eigen::VectorXd right_hand_side(int n)
{
    Eigen::VectorXd b(n);
    for (int i = 0; i < n; ++i)
        b[i] = std::sin(0.37 * i) + 0.5;
    return b;
}

class CgJacobiPreconTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { sim2_test::load_math_library(); }
};

TEST_F(CgJacobiPreconTest, DiagonalSystemIsSolvedByTheFirstIterate)
{
    const int n = 6;
    Eigen::SparseMatrix<double, Eigen::RowMajor> a(n, n);
    for (int i = 0; i < n; ++i)
        a.insert(i, i) = 1.0 + i * i;
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd x(n);
    std::vector<double> residuals;
    const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                        b.data(), x.data(), 100,
                                        [&](double r, int, int)
                                        {
                                            residuals.push_back(r);
                                            return true;
                                        });
    EXPECT_EQ(result, 0);
    // The recurrence residual, then the true one that grants the end.
    ASSERT_EQ(residuals.size(), 2u);
    EXPECT_LE(residuals[0], 1e-15 * b.norm());
    EXPECT_LE(residuals[1], 1e-15 * b.norm());
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(x[i], b[i] / (1.0 + i * i), 1e-15);
}

TEST_F(CgJacobiPreconTest, CallbackSeesEveryIterationAndTheTrueResidualAtTheEnd)
{
    const int n = 60;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd x(n);
    std::vector<int> iterations;
    std::vector<double> residuals, recomputed;
    const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                        b.data(), x.data(), 1000,
                                        [&](double r, int iteration, int limit)
                                        {
                                            EXPECT_EQ(limit, 1000);
                                            iterations.push_back(iteration);
                                            residuals.push_back(r);
                                            recomputed.push_back((a * x - b).norm());
                                            return r < 1e-12;
                                        });
    EXPECT_EQ(result, 0);
    // Once per iteration the recurrence residual, which follows the true one to
    // rounding; the claimed end asked again with the true residual.
    ASSERT_GE(iterations.size(), 2u);
    const std::size_t last = iterations.size() - 1;
    for (std::size_t k = 0; k < last; ++k)
    {
        EXPECT_EQ(iterations[k], static_cast<int>(k) + 1);
        EXPECT_NEAR(residuals[k], recomputed[k], 1e-13 * b.norm()) << "iteration " << iterations[k];
    }
    EXPECT_EQ(iterations[last], iterations[last - 1]);
    EXPECT_NEAR(residuals[last], recomputed[last], 1e-15 * b.norm());
    EXPECT_LT(recomputed[last], 1e-12);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt{Eigen::SparseMatrix<double>(a)};
    EXPECT_LT((x - ldlt.solve(b)).norm(), 1e-10 * x.norm());
}

TEST_F(CgJacobiPreconTest, CallbackEndsAfterOneIteration)
{
    const int n = 40;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd x(n);
    int calls = 0, last_iteration = 0;
    testing::internal::CaptureStdout();
    const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                        b.data(), x.data(), 1000,
                                        [&](double, int iteration, int)
                                        {
                                            ++calls;
                                            last_iteration = iteration;
                                            return true;
                                        });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 2) << "the recurrence residual, then the true one";
    EXPECT_EQ(last_iteration, 1);
    // One preconditioned step from 0: x = alpha D^-1 b with alpha = b'D^-1 b / (D^-1 b)'A(D^-1 b).
    Eigen::VectorXd z = b.cwiseQuotient(Eigen::VectorXd(a.diagonal()));
    const double alpha = b.dot(z) / z.dot(a * z);
    EXPECT_LT((x - alpha * z).norm(), 1e-14 * x.norm());
}

TEST_F(CgJacobiPreconTest, IterationLimitFailsWithTheLibraryCode)
{
    const int n = 40;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd x(n);
    int calls = 0;
    for (const bool with_callback : {false, true})
    {
        SCOPED_TRACE(with_callback ? "callback never stops" : "empty callback");
        calls = 0;
        sim::linear_solver::cg_stop_callback_t stop;
        if (with_callback)
            stop = [&](double, int, int)
            {
                ++calls;
                return false;
            };
        testing::internal::CaptureStdout();
        const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                            b.data(), x.data(), 3, stop);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cg failed-1\n");
        EXPECT_EQ(result, 1);
        EXPECT_EQ(calls, with_callback ? 3 : 0);
        EXPECT_GT(x.norm(), 0.0) << "the last iterate stays in x";
    }
}

TEST_F(CgJacobiPreconTest, StartsFromZeroWhateverXHolds)
{
    const int n = 50;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    std::vector<double> seen[2];
    Eigen::VectorXd solutions[2];
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt{Eigen::SparseMatrix<double>(a)};
    const Eigen::VectorXd starts[2] = {Eigen::VectorXd::Zero(n), ldlt.solve(b)};
    for (int k = 0; k < 2; ++k)
    {
        solutions[k] = starts[k];
        cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(), b.data(),
                         solutions[k].data(), 1000,
                         [&](double r, int, int)
                         {
                             seen[k].push_back(r);
                             return r < 1e-10;
                         });
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(solutions[0], solutions[1]);
}

TEST_F(CgJacobiPreconTest, EmptySystemEndsNormally)
{
    double dummy = 0.0;
    int pointers[1] = {1};
    testing::internal::CaptureStdout();
    EXPECT_EQ(cg_jacobi_precon(0, &dummy, pointers, nullptr, &dummy, &dummy, 10, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(CgJacobiPreconTest, CallbackExceptionPassesThrough)
{
    const int n = 20;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd x(n);
    EXPECT_THROW(cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(), b.data(),
                                  x.data(), 100,
                                  [](double, int, int) -> bool { throw std::logic_error("stop"); }),
                 std::logic_error);
}

TEST_F(CgJacobiPreconTest, EndsOnlyAtATrueResidualBelowTheTolerance)
{
    // The solver follows the recurrence residual and checks the true one only
    // when the callback would stop. Here the right-hand side changes under the
    // running solve, so that the recurrence drifts from the iterate's true
    // residual by the size of the change, as rounding makes it drift in long
    // solves: the claimed end must be refused, the iteration must go on from
    // the true residual, and the solve must end at the solution of the system
    // as it now stands.
    const int n = 80;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    Eigen::VectorXd b = right_hand_side(n);
    Eigen::VectorXd changed = b;
    changed[n / 3] += 1e-3;
    Eigen::VectorXd x(n);
    const double tolerance = 1e-9;
    std::vector<std::pair<int, double>> seen;
    const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                        b.data(), x.data(), 1000,
                                        [&](double r, int iteration, int)
                                        {
                                            if (iteration == 5)
                                                b = changed; // same storage, new values
                                            seen.emplace_back(iteration, r);
                                            return r < tolerance;
                                        });
    EXPECT_EQ(result, 0);
    EXPECT_LT((a * x - changed).norm(), tolerance);
    // A claim refused: the same iteration asked twice, the second residual of
    // the size of the drift; and the last answer is the granted true residual.
    int refused = 0;
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (seen[k].first == seen[k - 1].first && seen[k].second >= tolerance)
        {
            ++refused;
            EXPECT_GT(seen[k].second, 1e-5);
        }
    EXPECT_GE(refused, 1);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back().first, seen[seen.size() - 2].first);
    EXPECT_NEAR(seen.back().second, (a * x - changed).norm(), 1e-15);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt{Eigen::SparseMatrix<double>(a)};
    EXPECT_LT((x - ldlt.solve(changed)).norm(), 1e-8 * x.norm());
}

TEST_F(CgJacobiPreconTest, UnreachableToleranceFailsInsteadOfClaimingSuccess)
{
    // The recurrence residual falls on without bound while the true residual
    // stops at the rounding of |A| |x|: a tolerance between the two must end
    // the solve as a failure, with the last iterate in x, never as success.
    const int n = 200;
    const auto a = laplacian(n);
    UpperCsr csr(a);
    const Eigen::VectorXd b = 1e6 * right_hand_side(n);
    Eigen::VectorXd x(n);
    double smallest_seen = std::numeric_limits<double>::infinity();
    testing::internal::CaptureStdout();
    const int result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                        b.data(), x.data(), 3000,
                                        [&](double r, int, int)
                                        {
                                            smallest_seen = std::min(smallest_seen, r);
                                            return r < 1e-30;
                                        });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(printed.rfind("Cg failed", 0), 0u) << printed;
    EXPECT_LT(smallest_seen, 1e-30) << "the recurrence claimed the end at least once";
    EXPECT_GT((a * x - b).norm(), 1e-30);
    EXPECT_LT((a * x - b).norm(), 1e-6 * b.norm()) << "the last iterate is kept";
}

} // namespace

namespace
{

// A 2D grid Laplacian numbered like a quadratic mesh: every second node of a
// row comes after all the others, so rows reach across the whole matrix and
// the products split the matrix into several blocks.
Eigen::SparseMatrix<double, Eigen::RowMajor> far_reaching_grid(int side)
{
    const int n = side * side;
    const auto number = [&](int i, int j)
    {
        const int plain = i * side + j;
        return plain % 2 == 0 ? plain / 2 : (n + 1) / 2 + plain / 2;
    };
    std::vector<Eigen::Triplet<double>> t;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
        {
            const int p = number(i, j);
            t.emplace_back(p, p, 4.0 + (p % 5 == 0 ? 3.0 : 0.0));
            if (i + 1 < side)
            {
                t.emplace_back(p, number(i + 1, j), -1.0);
                t.emplace_back(number(i + 1, j), p, -1.0);
            }
            if (j + 1 < side)
            {
                t.emplace_back(p, number(i, j + 1), -1.0);
                t.emplace_back(number(i, j + 1), p, -1.0);
            }
        }
    Eigen::SparseMatrix<double, Eigen::RowMajor> a(n, n);
    a.setFromTriplets(t.begin(), t.end());
    return a;
}

struct CgTrace
{
    int result = 0;
    std::vector<double> residuals;
    std::vector<int> iterations;
    std::vector<double> iterate_sums; // a weighted sum of x at each callback
    Eigen::VectorXd x;
};

// The plain protocol: one product per request, the stop test answered with the
// recurrence residual the library keeps and, once it ends the solve, with the
// true residual from a product of the iterate.
CgTrace one_product_at_a_time(UpperCsr& csr, const Eigen::VectorXd& b, int limit, int stop_after)
{
    namespace cg = torvi::cg;
    CgTrace trace;
    int n = static_cast<int>(b.size());
    trace.x = Eigen::VectorXd::Zero(n);
    std::vector<double> work(static_cast<std::size_t>(n) * cg::kWorkBlocks), residual(n);
    int request = 0, ipar[cg::kParameterCount] = {};
    double dpar[cg::kParameterCount] = {};
    const double one = 1.0, minus_one = -1.0;
    const int increment = 1;
    const char upper = 'u', no_transpose = 'n';
    const char diagonal[4] = {'d', 'l', 'n', torvi::kCsrIndexBaseDescriptor};
    double* x = trace.x.data();
    dcg_init(&n, x, b.data(), &request, ipar, dpar, work.data());
    ipar[cg::kIterationLimitSlot] = limit;
    ipar[cg::kPreconditionerSlot] = 1;
    dcg_check(&n, x, b.data(), &request, ipar, dpar, work.data());
    double* const block0 = work.data();
    for (;;)
    {
        dcg(&n, x, b.data(), &request, ipar, dpar, work.data());
        if (request == cg::kRequestProduct)
            mkl_dcsrsymv(&upper, &n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(), block0,
                         block0 + n);
        else if (request == cg::kRequestPreconditioner)
            mkl_dcsrsv(&no_transpose, &n, &one, diagonal, csr.values.data(), csr.columns.data(),
                       csr.row_pointers.data(), csr.row_pointers.data() + 1, block0 + 2 * n, block0 + 3 * n);
        else if (request == cg::kRequestStopTest)
        {
            int done = 0;
            dcg_get(&n, x, b.data(), &request, ipar, dpar, work.data(), &done);
            const auto record = [&](double residual_norm)
            {
                trace.residuals.push_back(residual_norm);
                trace.iterations.push_back(done);
                trace.iterate_sums.push_back(trace.x.dot(Eigen::VectorXd::LinSpaced(n, 1.0, 2.0)));
            };
            record(std::sqrt(dpar[cg::kResidualSlot]));
            if (done >= stop_after)
            {
                mkl_dcsrsymv(&upper, &n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(), x,
                             residual.data());
                daxpy(&n, &minus_one, b.data(), &increment, residual.data(), &increment);
                record(dnrm2(&n, residual.data(), &increment));
                break;
            }
        }
        else
        {
            trace.result = request == cg::kCompleted ? 0 : 1;
            break;
        }
    }
    return trace;
}

TEST_F(CgJacobiPreconTest, IteratesAndResidualsAreThoseOfOneProductAtATime)
{
    // The solver fuses its passes over the vectors and reads the matrix once
    // an iteration; what the callback sees, the iterates and the ending must
    // not change by a bit. Cases: the callback ends the solve, the iteration
    // limit ends it, and the callback ends it at the limit.
    const auto a = far_reaching_grid(200);
    UpperCsr csr(a);
    const int n = static_cast<int>(a.rows());
    Eigen::VectorXd b(n);
    for (int i = 0; i < n; ++i)
        b[i] = std::sin(0.013 * i) + 0.25;
    struct Case
    {
        int limit, stop_after, result;
    };
    for (const Case c : {Case{1000, 40, 0}, Case{25, 1000, 1}, Case{25, 25, 0}})
    {
        const CgTrace expected = one_product_at_a_time(csr, b, c.limit, c.stop_after);
        CgTrace actual;
        actual.x = Eigen::VectorXd::Constant(n, 7.0);
        actual.result = cg_jacobi_precon(n, csr.values.data(), csr.row_pointers.data(), csr.columns.data(),
                                         b.data(), actual.x.data(), c.limit,
                                         [&](double r, int iteration, int)
                                         {
                                             actual.residuals.push_back(r);
                                             actual.iterations.push_back(iteration);
                                             actual.iterate_sums.push_back(
                                                 actual.x.dot(Eigen::VectorXd::LinSpaced(n, 1.0, 2.0)));
                                             return iteration >= c.stop_after;
                                         });
        const std::string label =
            "limit " + std::to_string(c.limit) + ", stop after " + std::to_string(c.stop_after);
        EXPECT_EQ(actual.result, c.result) << label;
        EXPECT_EQ(expected.result, c.result) << label;
        EXPECT_EQ(actual.residuals, expected.residuals) << label;
        EXPECT_EQ(actual.iterations, expected.iterations) << label;
        EXPECT_EQ(actual.iterate_sums, expected.iterate_sums) << label;
        EXPECT_EQ(actual.x, expected.x) << label;
        EXPECT_EQ(expected.iterations.back(), std::min(c.limit, c.stop_after)) << label;
    }
}

} // namespace
