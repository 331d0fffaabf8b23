#include "DenseSolve.h"
#include "DenseUpdateAvx2.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"

#include <Eigen/Core>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

// Right-looking blocked LU as LAPACK's dgetrf does it: factor a panel of kBlock
// columns with partial pivoting, apply its row interchanges to the other
// columns, solve for the block row of U and update the trailing matrix with one
// matrix product (Eigen's, on column blocks shared out to the library's
// threads; with AVX2 and FMA when the processor has them). Pivot choice and zero-pivot
// reporting follow LAPACK: the first entry of largest magnitude, info at the
// first exactly zero pivot.
namespace torvi::mkl
{

namespace
{

using ColumnMajor = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;

constexpr int kBlock = 64;
constexpr int kColumnBlock = 128;
constexpr std::int64_t kFlopsPerThread = 4000000;

void swapRows(ColumnMajor& a, int first, int second, int columnBegin, int columnEnd)
{
    if (first == second)
        return;
    for (int c = columnBegin; c < columnEnd; ++c)
        std::swap(a(first, c), a(second, c));
}

// The interchanges of pivot rows [k, k + width) applied to columns [columnBegin, columnEnd), one
// column at a time: a column's rows are then swapped while it is in the cache, where swapping
// whole rows one after another would fetch a cache line per entry from memory again and again.
void applyInterchanges(ColumnMajor& a, const int* ipiv, int k, int width, int columnBegin, int columnEnd)
{
    for (int c = columnBegin; c < columnEnd; ++c)
    {
        double* column = &a(0, c);
        for (int j = k; j < k + width; ++j)
            if (ipiv[j] != j)
                std::swap(column[j], column[ipiv[j]]);
    }
}

// Unblocked factorisation of columns [k, k + width) over rows [k, n). Pivot rows
// are swapped within the panel only; ipiv receives zero-based rows for now.
void factorPanel(ColumnMajor& a, int n, int k, int width, int* ipiv, int& info)
{
    for (int j = k; j < k + width; ++j)
    {
        int pivot = j;
        double largest = std::fabs(a(j, j));
        for (int i = j + 1; i < n; ++i)
        {
            const double magnitude = std::fabs(a(i, j));
            if (magnitude > largest)
            {
                largest = magnitude;
                pivot = i;
            }
        }
        ipiv[j] = pivot;
        if (a(pivot, j) != 0.0)
        {
            swapRows(a, j, pivot, k, k + width);
            const double diagonal = a(j, j);
            // Multiplying by the reciprocal is faster, but the reciprocal of a
            // pivot below the smallest normal number overflows.
            if (std::fabs(diagonal) >= std::numeric_limits<double>::min())
            {
                const double inverse = 1.0 / diagonal;
                for (int i = j + 1; i < n; ++i)
                    a(i, j) *= inverse;
            }
            else
            {
                for (int i = j + 1; i < n; ++i)
                    a(i, j) /= diagonal;
            }
        }
        else if (info == 0)
        {
            info = j + 1;
        }
        const int below = n - j - 1;
        const int right = k + width - j - 1;
        if (below > 0 && right > 0)
            a.block(j + 1, j + 1, below, right).noalias() -=
                a.block(j + 1, j, below, 1) * a.block(j, j + 1, 1, right);
    }
}

// The panel's row interchanges right of it, the block row of U, U12 = L11^-1 A12, and the trailing
// update A22 -= L21 U12, cut into column blocks that the library's threads take
// independently (each column's arithmetic is the same whoever computes it).
void updateTrailingMatrix(ColumnMajor& matrix, int n, int k, int width, const int* ipiv)
{
    // The processor is asked once per process; the answer never changes.
    static const bool useAvx2 = denseUpdateAvx2Available();
    const int lda = static_cast<int>(matrix.outerStride());
    const int rest = n - k - width;
    if (rest <= 0)
        return;
    const std::int64_t columnBlocks = (rest + kColumnBlock - 1) / kColumnBlock;
    // Each column block is done in three stages; a stage that failed for lack of
    // memory inside a worker is finished on the calling thread, where the
    // exception may leave the routine.
    std::vector<std::atomic<int>> stage(static_cast<std::size_t>(columnBlocks));
    const auto advance = [&](std::int64_t columnBlock)
    {
        const int c0 = k + width + static_cast<int>(columnBlock) * kColumnBlock;
        const int columns = std::min(kColumnBlock, n - c0);
        auto u12 = matrix.block(k, c0, width, columns);
        std::atomic<int>& done = stage[static_cast<std::size_t>(columnBlock)];
        if (done.load() == 0)
        {
            // Interchanges are not repeatable, so they are a stage of their own.
            applyInterchanges(matrix, ipiv, k, width, c0, c0 + columns);
            done.store(1);
        }
        if (done.load() == 1)
        {
            matrix.block(k, k, width, width).triangularView<Eigen::UnitLower>().solveInPlace(u12);
            done.store(2);
        }
        if (done.load() == 2)
        {
            if (useAvx2)
                denseUpdateAvx2(rest, columns, width, &matrix(k + width, k), lda, &matrix(k, c0), lda,
                                &matrix(k + width, c0), lda);
            else
                matrix.block(k + width, c0, rest, columns).noalias() -=
                    matrix.block(k + width, k, rest, width) * u12;
            done.store(3);
        }
    };
    const double flops = 2.0 * rest * double(rest) * width;
    const int threads = libraryThreads().forWork(static_cast<std::int64_t>(flops), kFlopsPerThread);
    forEachChunk(columnBlocks, threads,
                 [&](std::int64_t columnBlock)
                 {
                     try
                     {
                         advance(columnBlock);
                     }
                     catch (const std::bad_alloc&)
                     {
                         // Left at its stage; finished below.
                     }
                 });
    for (std::int64_t columnBlock = 0; columnBlock < columnBlocks; ++columnBlock)
        advance(columnBlock);
}

} // namespace

void denseSolve(int n, int nrhs, double* a, int lda, int* ipiv, double* b, int ldb, int& info)
{
    info = 0;
    if (n < 0)
        info = -1;
    else if (nrhs < 0)
        info = -2;
    else if (lda < std::max(1, n))
        info = -4;
    else if (ldb < std::max(1, n))
        info = -7;
    if (info != 0 || n == 0)
        return;

    ColumnMajor matrix(a, n, n, Eigen::OuterStride<>(lda));
    for (int k = 0; k < n; k += kBlock)
    {
        const int width = std::min(kBlock, n - k);
        factorPanel(matrix, n, k, width, ipiv, info);
        applyInterchanges(matrix, ipiv, k, width, 0, k);
        updateTrailingMatrix(matrix, n, k, width, ipiv);
    }

    for (int j = 0; j < n; ++j)
        ++ipiv[j];
    if (info != 0)
        return;

    ColumnMajor rhs(b, n, nrhs, Eigen::OuterStride<>(ldb));
    for (int j = 0; j < n; ++j)
        if (ipiv[j] - 1 != j)
            rhs.row(j).swap(rhs.row(ipiv[j] - 1));
    matrix.triangularView<Eigen::UnitLower>().solveInPlace(rhs);
    matrix.triangularView<Eigen::Upper>().solveInPlace(rhs);
}

} // namespace torvi::mkl
