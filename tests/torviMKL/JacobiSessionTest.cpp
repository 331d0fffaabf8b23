#include "JacobiCgLoop.h"
#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>

#include <cstring>
#include <vector>

// Inside one conjugate-gradient solve the library keeps the inverse diagonal
// that answers the solve's preconditioner requests. These tests make sure that
// nothing kept outlives its solve or answers a call it was not made for: a
// stale diagonal would not change a converged solution, only the iterates, so
// the iterates are what is compared.
namespace
{

using mathlib_test::CgRun;
using mathlib_test::SparseMatrix;
using mathlib_test::TriangleCsr;
namespace cg = torvi::cg;

class JacobiSessionTest : public mathlib_test::MklFixture
{
};

// Adds shift[i] to the stored diagonal of row i, in place.
void shiftDiagonal(TriangleCsr& upper, SparseMatrix& full, const Eigen::VectorXd& shift)
{
    for (int i = 0; i < upper.rows; ++i)
    {
        for (int k = upper.rowStart[i] - 1; k < upper.rowStart[i + 1] - 1; ++k)
            if (upper.columns[k] - 1 == i)
                upper.values[k] += shift[i];
        full.coeffRef(i, i) += shift[i];
    }
}

TEST_F(JacobiSessionTest, EachSolveReadsTheDiagonalOfItsOwnMatrix)
{
    // The solver rewrites the matrix in place between solves (same arrays, new
    // values), as a transient solve does from one time step to the next.
    SparseMatrix full = mathlib_test::randomSpd(3000, 4, 60, 61);
    TriangleCsr upper = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 62);
    Eigen::VectorXd shift = mathlib_test::randomVector(upper.rows, 63).cwiseAbs() * 40.0;
    for (const int threads : mathlib_test::kThreadCounts)
    {
        useThreads(threads);
        SparseMatrix a = full;
        TriangleCsr u = upper;
        for (int solve = 0; solve < 3; ++solve)
        {
            Eigen::VectorXd x(u.rows);
            const CgRun run = mathlib_test::runJacobiCg(u, b.data(), x.data(), 12, {});
            EXPECT_EQ(run.iterations, 12);
            const Eigen::VectorXd expected = mathlib_test::referenceJacobiIterate(a, b, 12);
            EXPECT_LT((x - expected).norm(), 1e-9 * expected.norm())
                << "solve " << solve << ", threads " << threads;
            shiftDiagonal(u, a, shift);
        }
    }
}

// Drives a solve by hand up to its first preconditioner request.
class HandDrivenSolve
{
public:
    HandDrivenSolve(const TriangleCsr& a, const double* b) : m_a(a), m_b(b), m_x(a.rows, 0.0)
    {
        m_work = static_cast<double*>(mkl_malloc(sizeof(double) * 4 * std::size_t(a.rows), 16));
        const int n = a.rows;
        dcg_init(&n, m_x.data(), b, &m_request, m_ipar, m_dpar, m_work);
        m_ipar[cg::kIterationLimitSlot] = 100;
        m_ipar[cg::kPreconditionerSlot] = 1;
        dcg_check(&n, m_x.data(), b, &m_request, m_ipar, m_dpar, m_work);
        step();
    }
    ~HandDrivenSolve()
    {
        mkl_free(m_work);
        mkl_free_buffers();
    }
    HandDrivenSolve(const HandDrivenSolve&) = delete;
    HandDrivenSolve& operator=(const HandDrivenSolve&) = delete;

    void step()
    {
        const int n = m_a.rows;
        dcg(&n, m_x.data(), m_b, &m_request, m_ipar, m_dpar, m_work);
    }
    int request() const { return m_request; }
    double* residual() { return m_work + 2 * m_a.rows; }
    double* preconditioned() { return m_work + 3 * m_a.rows; }

private:
    const TriangleCsr& m_a;
    const double* m_b;
    std::vector<double> m_x;
    double* m_work = nullptr;
    int m_ipar[cg::kParameterCount] = {};
    double m_dpar[cg::kParameterCount] = {};
    int m_request = 0;
};

void diagonalSolve(const TriangleCsr& a, const double* x, double* y)
{
    const int n = a.rows;
    const double one = 1.0;
    const char plain = 'n';
    const char diagonal[4] = {'d', 'l', 'n', torvi::kCsrIndexBaseDescriptor};
    mkl_dcsrsv(&plain, &n, &one, diagonal, a.values.data(), a.columns.data(), a.rowStart.data(),
               a.rowStart.data() + 1, x, y);
}

TEST_F(JacobiSessionTest, KeptDiagonalAnswersOnlyTheOpenRequest)
{
    const SparseMatrix full = mathlib_test::randomSpd(40000, 3, 0, 64);
    TriangleCsr upper = mathlib_test::triangleOf(full, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 65);
    const int n = upper.rows;
    for (const int threads : mathlib_test::kThreadCounts)
    {
        useThreads(threads);
        TriangleCsr a = upper;
        HandDrivenSolve solve(a, b.data());
        ASSERT_EQ(solve.request(), cg::kRequestPreconditioner);

        // The answer to the request and the same solve into other memory agree
        // bit for bit.
        diagonalSolve(a, solve.residual(), solve.preconditioned());
        std::vector<double> elsewhere(static_cast<std::size_t>(n));
        diagonalSolve(a, solve.residual(), elsewhere.data());
        EXPECT_EQ(std::memcmp(elsewhere.data(), solve.preconditioned(), sizeof(double) * std::size_t(n)), 0);

        // With no request open, the same arrays are read afresh.
        solve.step();
        ASSERT_EQ(solve.request(), cg::kRequestProduct);
        for (int i = 0; i < n; ++i)
            a.values[a.rowStart[i] - 1] *= 2.0; // triangleOf puts the diagonal first
        diagonalSolve(a, solve.residual(), solve.preconditioned());
        const Eigen::Map<const Eigen::VectorXd> r(solve.residual(), n);
        const Eigen::Map<const Eigen::VectorXd> z(solve.preconditioned(), n);
        const Eigen::VectorXd expected = 0.5 * r.cwiseQuotient(Eigen::VectorXd(full.diagonal()));
        EXPECT_LT((z - expected).norm(), 1e-15 * expected.norm()) << "threads " << threads;
    }
}

} // namespace
