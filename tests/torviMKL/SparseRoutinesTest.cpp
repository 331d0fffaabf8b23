#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>
#include <Eigen/LU>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

// The symmetric product and the diagonal and triangular solves against Eigen
// on the full matrix.
namespace
{

using mathlib_test::SparseMatrix;
using mathlib_test::TriangleCsr;

class SparseRoutinesTest : public mathlib_test::MklFixture
{
};

struct ProductCase
{
    const char* name;
    SparseMatrix matrix;
};

std::vector<ProductCase> productCases()
{
    return {
        {"tiny", mathlib_test::randomSpd(5, 2, 0, 11)},
        {"banded", mathlib_test::randomSpd(60000, 3, 40, 12)},
        {"scattered", mathlib_test::randomSpd(50000, 3, 0, 13)},
        {"grid", mathlib_test::gridLaplacian(250, 200, false, 0)},
        {"shuffled grid", mathlib_test::gridLaplacian(250, 200, true, 14)},
    };
}

Eigen::VectorXd symmetricProduct(char uplo, const TriangleCsr& a, const Eigen::VectorXd& x)
{
    Eigen::VectorXd y = Eigen::VectorXd::Constant(a.rows, std::nan(""));
    mkl_dcsrsymv(&uplo, &a.rows, a.values.data(), a.rowStart.data(), a.columns.data(), x.data(), y.data());
    return y;
}

double relativeError(const Eigen::VectorXd& actual, const Eigen::VectorXd& expected)
{
    return (actual - expected).norm() / std::max(expected.norm(), 1e-300);
}

TEST_F(SparseRoutinesTest, SymmetricProductFromEitherTriangle)
{
    for (const ProductCase& c : productCases())
    {
        const Eigen::VectorXd x = mathlib_test::randomVector(static_cast<int>(c.matrix.rows()), 15);
        const Eigen::VectorXd expected = c.matrix * x;
        const TriangleCsr upper = mathlib_test::triangleOf(c.matrix, true, torvi::kCsrIndexBase);
        const TriangleCsr lower = mathlib_test::triangleOf(c.matrix, false, torvi::kCsrIndexBase);
        for (const int threads : mathlib_test::kThreadCounts)
        {
            useThreads(threads);
            EXPECT_LT(relativeError(symmetricProduct('u', upper, x), expected), 1e-14)
                << c.name << ", upper, threads " << threads;
            EXPECT_LT(relativeError(symmetricProduct('L', lower, x), expected), 1e-14)
                << c.name << ", lower, threads " << threads;
        }
    }
}

TEST_F(SparseRoutinesTest, SymmetricProductIgnoresTheOtherTriangleAndColumnOrder)
{
    // The full matrix with every row's columns reversed: the upper product must
    // read only the entries at or right of the diagonal, wherever they stand.
    const SparseMatrix full = mathlib_test::randomSpd(40000, 4, 0, 16);
    TriangleCsr mixed;
    mixed.rows = static_cast<int>(full.rows());
    mixed.rowStart.push_back(1);
    for (int i = 0; i < full.outerSize(); ++i)
    {
        std::vector<std::pair<int, double>> row;
        for (SparseMatrix::InnerIterator it(full, i); it; ++it)
            row.emplace_back(static_cast<int>(it.col()) + 1, it.value());
        std::reverse(row.begin(), row.end());
        for (const auto& [column, value] : row)
        {
            mixed.columns.push_back(column);
            mixed.values.push_back(value);
        }
        mixed.rowStart.push_back(static_cast<int>(mixed.values.size()) + 1);
    }
    const Eigen::VectorXd x = mathlib_test::randomVector(mixed.rows, 17);
    const Eigen::VectorXd expected = full * x;
    for (const int threads : mathlib_test::kThreadCounts)
    {
        useThreads(threads);
        EXPECT_LT(relativeError(symmetricProduct('U', mixed, x), expected), 1e-14) << threads;
        EXPECT_LT(relativeError(symmetricProduct('l', mixed, x), expected), 1e-14) << threads;
    }
}

TEST_F(SparseRoutinesTest, SymmetricProductIsTheSameForAnyThreadCount)
{
    // The scatter is added in an order fixed by the matrix, never by the threads.
    const SparseMatrix full = mathlib_test::randomSpd(80000, 3, 0, 18);
    const TriangleCsr upper = mathlib_test::triangleOf(full, true, 1);
    const TriangleCsr lower = mathlib_test::triangleOf(full, false, 1);
    const Eigen::VectorXd x = mathlib_test::randomVector(upper.rows, 19);
    useThreads(1);
    const Eigen::VectorXd first = symmetricProduct('u', upper, x);
    const Eigen::VectorXd firstLower = symmetricProduct('l', lower, x);
    for (const int threads : {3, 3, 8})
    {
        useThreads(threads);
        EXPECT_EQ(symmetricProduct('u', upper, x), first) << threads << " threads";
        EXPECT_EQ(symmetricProduct('l', lower, x), firstLower) << threads << " threads";
    }
    mkl_free_buffers();
    EXPECT_EQ(symmetricProduct('u', upper, x), first) << "after releasing the buffers";
}

TEST_F(SparseRoutinesTest, PairProductGivesEachVectorItsOwnProductBitForBit)
{
    // Both vectors in one pass over the matrix, each with exactly the additions
    // of its own product, so a solver may switch to it without changing a bit.
    for (const ProductCase& c : productCases())
    {
        const Eigen::VectorXd x0 = mathlib_test::randomVector(static_cast<int>(c.matrix.rows()), 20);
        const Eigen::VectorXd x1 = mathlib_test::randomVector(static_cast<int>(c.matrix.rows()), 21);
        for (const bool upperTriangle : {true, false})
        {
            const char uplo = upperTriangle ? 'u' : 'l';
            const TriangleCsr a = mathlib_test::triangleOf(c.matrix, upperTriangle, torvi::kCsrIndexBase);
            for (const int threads : mathlib_test::kThreadCounts)
            {
                useThreads(threads);
                Eigen::VectorXd y0 = Eigen::VectorXd::Constant(a.rows, std::nan(""));
                Eigen::VectorXd y1 = y0;
                mkl_dcsrsymv_pair(&uplo, &a.rows, a.values.data(), a.rowStart.data(), a.columns.data(), x0.data(),
                                  y0.data(), x1.data(), y1.data());
                EXPECT_EQ(y0, symmetricProduct(uplo, a, x0)) << c.name << ", " << uplo << ", threads " << threads;
                EXPECT_EQ(y1, symmetricProduct(uplo, a, x1)) << c.name << ", " << uplo << ", threads " << threads;
                EXPECT_LT(relativeError(y1, c.matrix * x1), 1e-14) << c.name << ", " << uplo;
            }
        }
    }
}

void diagonalSolve(const TriangleCsr& a, char base, double alpha, const double* x, double* y)
{
    const char plain = 'n';
    const char descriptor[4] = {'d', 'l', 'n', base};
    const int* rowEnd = a.rowStart.data() + 1;
    mkl_dcsrsv(&plain, &a.rows, &alpha, descriptor, a.values.data(), a.columns.data(), a.rowStart.data(),
               rowEnd, x, y);
}

TEST_F(SparseRoutinesTest, DiagonalSolveDividesByTheDiagonal)
{
    for (const int threads : mathlib_test::kThreadCounts)
        for (const int base : {0, 1})
        {
            useThreads(threads);
            const SparseMatrix full = mathlib_test::randomSpd(70000, 3, 0, 20);
            const TriangleCsr upper = mathlib_test::triangleOf(full, true, base);
            const Eigen::VectorXd x = mathlib_test::randomVector(upper.rows, 21);
            Eigen::VectorXd y(upper.rows);
            diagonalSolve(upper, base == 0 ? 'c' : 'f', 2.5, x.data(), y.data());
            const Eigen::VectorXd expected = 2.5 * x.cwiseQuotient(Eigen::VectorXd(full.diagonal()));
            EXPECT_LT(relativeError(y, expected), 1e-15) << "base " << base << ", threads " << threads;
        }
}

TEST_F(SparseRoutinesTest, DiagonalSolveTreatsZeroOrMissingDiagonalAsOne)
{
    // Row 0: diagonal 4 stored after an off-diagonal entry; row 1: diagonal
    // stored as 0; row 2: no diagonal at all; row 3: diagonal first.
    TriangleCsr a;
    a.rows = 4;
    a.values = {-1.0, 4.0, 0.0, -2.0, 5.0, 8.0};
    a.columns = {2, 1, 2, 4, 4, 4};
    a.rowStart = {1, 3, 5, 6, 7};
    const double x[4] = {8.0, 3.0, -6.0, 16.0};
    double y[4] = {0, 0, 0, 0};
    diagonalSolve(a, 'f', 1.0, x, y);
    EXPECT_EQ(y[0], 2.0);
    EXPECT_EQ(y[1], 3.0);
    EXPECT_EQ(y[2], -6.0);
    EXPECT_EQ(y[3], 2.0);
}

TEST_F(SparseRoutinesTest, TriangularSolveInEveryForm)
{
    // Off-diagonal entries are damped so that the unit-diagonal triangles are
    // well conditioned too.
    SparseMatrix full = mathlib_test::randomSpd(400, 4, 30, 22);
    for (int i = 0; i < full.outerSize(); ++i)
        for (SparseMatrix::InnerIterator it(full, i); it; ++it)
            if (it.col() != i)
                it.valueRef() *= 0.1;
    const Eigen::MatrixXd dense(full);
    const Eigen::VectorXd x = mathlib_test::randomVector(400, 23);
    const double alpha = -1.5;
    struct Case
    {
        char transa;
        char triangle;
        char diagonal;
    };
    const Case cases[] = {{'n', 'l', 'n'}, {'n', 'u', 'n'}, {'t', 'l', 'n'}, {'T', 'u', 'n'},
                          {'n', 'l', 'u'}, {'n', 'U', 'u'}, {'c', 'l', 'u'}, {'t', 'u', 'u'}};
    // The whole matrix is handed over: the routine must use only its triangle.
    TriangleCsr whole;
    whole.rows = 400;
    whole.rowStart.push_back(1);
    for (int i = 0; i < 400; ++i)
    {
        for (SparseMatrix::InnerIterator it(full, i); it; ++it)
        {
            whole.values.push_back(it.value());
            whole.columns.push_back(static_cast<int>(it.col()) + 1);
        }
        whole.rowStart.push_back(static_cast<int>(whole.values.size()) + 1);
    }
    for (const Case& c : cases)
    {
        const bool lower = c.triangle == 'l' || c.triangle == 'L';
        const bool unit = c.diagonal == 'u';
        Eigen::MatrixXd triangle = lower ? Eigen::MatrixXd(dense.triangularView<Eigen::Lower>())
                                         : Eigen::MatrixXd(dense.triangularView<Eigen::Upper>());
        if (unit)
            triangle.diagonal().setOnes();
        const bool transposed = c.transa != 'n';
        const Eigen::MatrixXd op = transposed ? Eigen::MatrixXd(triangle.transpose()) : triangle;
        const Eigen::VectorXd expected = op.partialPivLu().solve(alpha * x);
        ASSERT_LT((op * expected - alpha * x).norm(), 1e-13 * x.norm()) << "the reference itself is accurate";

        const char descriptor[4] = {'t', c.triangle, c.diagonal, 'f'};
        Eigen::VectorXd y(400);
        const int* rowEnd = whole.rowStart.data() + 1;
        mkl_dcsrsv(&c.transa, &whole.rows, &alpha, descriptor, whole.values.data(), whole.columns.data(),
                   whole.rowStart.data(), rowEnd, x.data(), y.data());
        EXPECT_LT(relativeError(y, expected), 1e-12)
            << "transa " << c.transa << " triangle " << c.triangle << " diagonal " << c.diagonal;
    }
}

TEST_F(SparseRoutinesTest, UnknownDescriptorGivesNaNRatherThanAStaleResult)
{
    const SparseMatrix full = mathlib_test::randomSpd(10, 2, 0, 24);
    const TriangleCsr upper = mathlib_test::triangleOf(full, true, 1);
    const Eigen::VectorXd x = mathlib_test::randomVector(10, 25);
    const double alpha = 1.0;
    const int* rowEnd = upper.rowStart.data() + 1;
    for (const std::string form : {"ngln", "xdln"})
    {
        const char transa = form[0] == 'x' ? 'x' : 'n';
        const char descriptor[4] = {form[1], form[2], form[3], 'f'};
        Eigen::VectorXd y = Eigen::VectorXd::Zero(10);
        mkl_dcsrsv(&transa, &upper.rows, &alpha, descriptor, upper.values.data(), upper.columns.data(),
                   upper.rowStart.data(), rowEnd, x.data(), y.data());
        EXPECT_TRUE(y.array().isNaN().all()) << form;
    }
}

} // namespace
