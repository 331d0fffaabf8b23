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
// columns with partial pivoting (recursively halved), apply its row interchanges to
// the other columns, solve for the block row of U and update the trailing matrix
// with one matrix product, in tiles shared out to the library's threads (with AVX2
// and FMA when the processor has them, and then with the next panel factored ahead
// while the other tiles are updated). Pivot choice and zero-pivot reporting follow
// LAPACK: the first entry of largest magnitude, info at the first exactly zero pivot.
namespace torvi::mkl
{

namespace
{

using ColumnMajor = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;

constexpr int kBlock = 64;
// Panels this narrow are factored column by column.
constexpr int kPanelBase = 16;
constexpr int kColumnBlock = kBlock;
constexpr int kRowTile = 512;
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

// Whether the AVX2 kernel does the products: the processor is asked once per process; the answer
// never changes.
bool useAvx2Kernel()
{
    static const bool available = denseUpdateAvx2Available();
    return available;
}

// C -= A·B on column-major blocks, with the AVX2 kernel where the processor has it (which, unlike
// the fallback, never allocates).
void subtractProduct(ColumnMajor& matrix, int rows, int columns, int inner, int aRow, int aColumn, int bRow,
                     int bColumn, int cRow, int cColumn)
{
    const bool useAvx2 = useAvx2Kernel();
    const int lda = static_cast<int>(matrix.outerStride());
    if (useAvx2)
        denseUpdateAvx2(rows, columns, inner, &matrix(aRow, aColumn), lda, &matrix(bRow, bColumn), lda,
                        &matrix(cRow, cColumn), lda);
    else
        matrix.block(cRow, cColumn, rows, columns).noalias() -=
            matrix.block(aRow, aColumn, rows, inner) * matrix.block(bRow, bColumn, inner, columns);
}

// The panel of columns [k, k + width) over rows [k, n), split in two halves recursively: the right
// half is brought up to date with one matrix product instead of one rank-1 update per column, which
// keeps a wide panel from costing more than the trailing updates it saves. Interchanges stay within
// the panel, as in factorPanel.
void factorPanelRecursive(ColumnMajor& a, int n, int k, int width, int* ipiv, int& info)
{
    if (width <= kPanelBase)
    {
        factorPanel(a, n, k, width, ipiv, info);
        return;
    }
    const int left = width / 2;
    const int right = width - left;
    const int middle = k + left;
    factorPanelRecursive(a, n, k, left, ipiv, info);
    applyInterchanges(a, ipiv, k, left, middle, k + width);
    // U12 = L11^-1 A12 by forward substitution: small, and free of allocations, so that a panel
    // factored ahead on a worker cannot fail half-way.
    for (int c = middle; c < k + width; ++c)
        for (int p = k; p < middle; ++p)
        {
            const double factor = a(p, c);
            if (factor != 0.0)
                for (int i = p + 1; i < middle; ++i)
                    a(i, c) -= a(i, p) * factor;
        }
    subtractProduct(a, n - middle, right, left, middle, k, k, middle, middle, middle);
    factorPanelRecursive(a, n, middle, right, ipiv, info);
    applyInterchanges(a, ipiv, middle, right, k, middle);
}

// The panel's row interchanges on both sides of it, the block row of U, U12 = L11^-1 A12, and the trailing
// update A22 -= L21 U12. The first two are cut into column blocks, the update into tiles of a column
// block by a run of rows, which the library's threads take independently (each entry's arithmetic is
// the same whoever computes it). Tiles, unlike whole column blocks, are small enough to share out
// evenly as the trailing matrix shrinks, and a tile of C stays in the cache while it is updated.
//
// With the AVX2 kernel, nothing in the update of the next panel's columns and in a panel's
// factorisation allocates, so the first second-stage chunk updates the next panel and factors it
// while the other threads are still updating the rest (look-ahead): the panel, which only one thread
// can work on, is then off the critical path. Returns whether the next panel was factored so.
bool updateTrailingMatrix(ColumnMajor& matrix, int n, int k, int width, int* ipiv, int& info)
{
    static_assert(kColumnBlock == kBlock, "the next panel is the first column block");
    const int rest = n - k - width;
    if (rest <= 0)
    {
        applyInterchanges(matrix, ipiv, k, width, 0, k);
        return false;
    }
    const std::int64_t columnBlocks = (rest + kColumnBlock - 1) / kColumnBlock;
    const std::int64_t rowTiles = (rest + kRowTile - 1) / kRowTile;
    const std::int64_t tiles = columnBlocks * rowTiles;
    // The interchanges left of the panel, in blocks shared out with the first stage: done on the
    // calling thread they would hold up every worker for a long time at each step.
    const std::int64_t leftBlocks = (k + kColumnBlock - 1) / kColumnBlock;
    const std::int64_t firstStageChunks = columnBlocks + leftBlocks;
    const auto swapLeft = [&](std::int64_t leftBlock)
    {
        const int c0 = static_cast<int>(leftBlock) * kColumnBlock;
        applyInterchanges(matrix, ipiv, k, width, c0, std::min(k, c0 + kColumnBlock));
    };
    // Each column block is readied in two stages and each tile updated once; work that failed for
    // lack of memory inside a worker is finished on the calling thread, where the exception may
    // leave the routine.
    std::vector<std::atomic<int>> stage(static_cast<std::size_t>(columnBlocks));
    std::vector<std::atomic<bool>> updated(static_cast<std::size_t>(tiles));
    const auto columnBegin = [&](std::int64_t columnBlock)
    { return k + width + static_cast<int>(columnBlock) * kColumnBlock; };
    const auto prepare = [&](std::int64_t columnBlock)
    {
        const int c0 = columnBegin(columnBlock);
        const int columns = std::min(kColumnBlock, n - c0);
        std::atomic<int>& done = stage[static_cast<std::size_t>(columnBlock)];
        if (done.load() == 0)
        {
            // Interchanges are not repeatable, so they are a stage of their own.
            applyInterchanges(matrix, ipiv, k, width, c0, c0 + columns);
            done.store(1);
        }
        if (done.load() == 1)
        {
            auto u12 = matrix.block(k, c0, width, columns);
            matrix.block(k, k, width, width).triangularView<Eigen::UnitLower>().solveInPlace(u12);
            done.store(2);
        }
    };
    const auto update = [&](std::int64_t tile)
    {
        const std::int64_t columnBlock = tile / rowTiles;
        std::atomic<bool>& done = updated[static_cast<std::size_t>(tile)];
        // A tile whose block row of U is not ready is left for the calling thread.
        if (done.load() || stage[static_cast<std::size_t>(columnBlock)].load() != 2)
            return;
        const int c0 = columnBegin(columnBlock);
        const int columns = std::min(kColumnBlock, n - c0);
        const int r0 = k + width + static_cast<int>(tile % rowTiles) * kRowTile;
        const int rows = std::min(kRowTile, n - r0);
        subtractProduct(matrix, rows, columns, width, r0, k, k, c0, r0, c0);
        done.store(true);
    };
    const auto guarded = [](const auto& work, std::int64_t index)
    {
        try
        {
            work(index);
        }
        catch (const std::bad_alloc&)
        {
            // Left at its stage; finished below.
        }
    };
    const double flops = 2.0 * rest * double(rest) * width;
    const int threads = libraryThreads().forWork(static_cast<std::int64_t>(flops), kFlopsPerThread);
    const bool lookAhead = useAvx2Kernel();
    bool nextPanelFactored = false;
    const auto factorNextPanel = [&]
    {
        for (std::int64_t tile = 0; tile < rowTiles; ++tile)
        {
            update(tile);
            if (!updated[static_cast<std::size_t>(tile)].load())
                return;
        }
        factorPanelRecursive(matrix, n, k + width, std::min(kBlock, rest), ipiv, info);
        nextPanelFactored = true;
    };
    forEachChunkInPasses(
        std::max(tiles, firstStageChunks), threads,
        [&](std::int64_t chunk)
        {
            if (chunk < columnBlocks)
                guarded(prepare, chunk);
            else if (chunk < firstStageChunks)
                swapLeft(chunk - columnBlocks);
        },
        [] {},
        [&](std::int64_t tile)
        {
            if (lookAhead && tile == 0)
                factorNextPanel();
            else if (tile < tiles && !(lookAhead && tile < rowTiles))
                guarded(update, tile);
        });
    for (std::int64_t columnBlock = 0; columnBlock < columnBlocks; ++columnBlock)
        prepare(columnBlock);
    for (std::int64_t tile = 0; tile < tiles; ++tile)
        update(tile);
    return nextPanelFactored;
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
    bool panelFactored = false;
    for (int k = 0; k < n; k += kBlock)
    {
        const int width = std::min(kBlock, n - k);
        if (!panelFactored)
            factorPanelRecursive(matrix, n, k, width, ipiv, info);
        panelFactored = updateTrailingMatrix(matrix, n, k, width, ipiv, info);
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
