#include "SymmetricProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

// The product walks the stored triangle once: each entry (i, j) adds a(i,j)*x[j]
// to y[i] (gather) and a(i,j)*x[i] to y[j] (scatter). The rows are cut into
// blocks of about equal entry counts, which depend on the matrix only. A block
// zeroes its rows of y, then scatters inside itself directly and files every
// scatter that leaves it in a bucket of the block it lands in. A second pass
// adds each block's buckets in block order. Blocks of one pass are independent,
// so threads take them in any order, and the result is the same bit for bit
// whatever the thread count.
namespace torvi::mkl
{

namespace
{

constexpr std::int64_t kEntriesPerBlock = 32768;
constexpr std::int64_t kMaxBlocks = 32;

struct Scatter
{
    std::int64_t row;
    double value;
};

// Buckets of the calling thread, kept between calls so that their capacity is
// reused; bucket [source * blocks + target]. thread_local: solves on different
// task threads never share it.
struct ScatterBuckets
{
    std::vector<std::vector<Scatter>> buckets;
};

thread_local ScatterBuckets t_buckets;

// Block boundaries: block b holds rows [split[b], split[b + 1]).
std::vector<std::int64_t> splitRows(const CsrMatrix& a, std::int64_t blocks)
{
    std::vector<std::int64_t> split(static_cast<std::size_t>(blocks) + 1, a.rows);
    split[0] = 0;
    const std::int64_t first = a.rowBegin[0];
    const std::int64_t entries = std::int64_t(a.rowEnd[a.rows - 1]) - first;
    for (std::int64_t b = 1; b < blocks; ++b)
    {
        const std::int64_t target = first + entries * b / blocks;
        const int* found = std::lower_bound(a.rowBegin, a.rowBegin + a.rows, target,
                                            [](int value, std::int64_t wanted) { return value < wanted; });
        split[static_cast<std::size_t>(b)] =
            std::max(split[static_cast<std::size_t>(b) - 1], found - a.rowBegin);
    }
    return split;
}

// The row loops of one block, kept free of everything but the arithmetic:
// __restrict tells the compiler that the stores to y touch nothing it reads;
// indices are compared as stored, with the base, which is a compile-time
// constant taken off only where they address an array, so that it folds into
// the addressing. Entries that leave the block are left to the caller; the
// kernels only report from which row on (upper) or up to which row (lower)
// rows may hold any.

// With a few entries a row, the processor's own prefetching falls behind the
// matrix arrays once the solve's vectors compete for the caches: ask for the
// entries some rows ahead (never beyond the block's last one).
inline void prefetchEntries(const double* values, const int* columns, std::int64_t entry,
                            std::int64_t lastEntry)
{
    __builtin_prefetch(values + std::min(entry + 64, lastEntry));
    __builtin_prefetch(columns + std::min(entry + 128, lastEntry));
}

// y[r0, r1) must be zero. Returns the first row with an entry beyond r1 (r1
// when there is none).
template <int base>
std::int64_t upperKernel(std::int64_t r0, std::int64_t r1, const double* __restrict values,
                         const int* __restrict columns, const int* __restrict rowBegin,
                         const int* __restrict rowEnd, const double* __restrict x, double* __restrict y)
{
    const std::int64_t end1 = r1 + base;
    const std::int64_t lastEntry = r1 > r0 ? rowEnd[r1 - 1] - base : 0;
    std::int64_t firstOutside = r1;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        const std::int64_t ib = i + base;
        const double xi = x[i];
        std::int64_t k = rowBegin[i] - base;
        const std::int64_t end = rowEnd[i] - base;
        prefetchEntries(values, columns, k, lastEntry);
        double sum = 0.0;
        // The assemblies store the diagonal first; take it out of the loop.
        if (k < end && columns[k] == ib)
        {
            sum = values[k] * xi;
            ++k;
        }
        for (; k < end; ++k)
        {
            const std::int64_t jb = columns[k];
            const double a = values[k];
            if (jb > ib)
            {
                sum += a * x[jb - base];
                if (jb < end1)
                    y[jb - base] += a * xi;
                else
                    firstOutside = std::min(firstOutside, i);
            }
            else if (jb == ib)
            {
                sum += a * xi;
            }
        }
        y[i] += sum;
    }
    return firstOutside;
}

// Sets y[r0, r1). Returns the last row with an entry before r0 (r0 - 1 when
// there is none).
template <int base>
std::int64_t lowerKernel(std::int64_t r0, std::int64_t r1, const double* __restrict values,
                         const int* __restrict columns, const int* __restrict rowBegin,
                         const int* __restrict rowEnd, const double* __restrict x, double* __restrict y)
{
    const std::int64_t begin1 = r0 + base;
    const std::int64_t lastEntry = r1 > r0 ? rowEnd[r1 - 1] - base : 0;
    std::int64_t lastOutside = r0 - 1;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        const std::int64_t ib = i + base;
        const double xi = x[i];
        const std::int64_t end = rowEnd[i] - base;
        prefetchEntries(values, columns, rowBegin[i] - base, lastEntry);
        double sum = 0.0;
        for (std::int64_t k = rowBegin[i] - base; k < end; ++k)
        {
            const std::int64_t jb = columns[k];
            const double a = values[k];
            if (jb < ib)
            {
                sum += a * x[jb - base];
                if (jb >= begin1)
                    y[jb - base] += a * xi; // row j of this block has set y[j] already
                else
                    lastOutside = i;
            }
            else if (jb == ib)
            {
                sum += a * xi;
            }
        }
        // Earlier rows scatter only below themselves: nothing has reached y[i] yet.
        y[i] = sum;
    }
    return lastOutside;
}

class BlockedProduct
{
public:
    BlockedProduct(Triangle triangle, const CsrMatrix& a, const double* x, double* y,
                   std::vector<std::int64_t> split, std::vector<std::vector<Scatter>>& buckets)
        : m_upper(triangle == Triangle::Upper), m_a(a), m_x(x), m_y(y), m_split(std::move(split)),
          m_blocks(static_cast<std::int64_t>(m_split.size()) - 1), m_buckets(buckets)
    {
    }

    // False when a bucket could not grow; then y is not complete.
    bool run(int threads)
    {
        forEachChunkTwice(
            m_blocks, threads, [this](std::int64_t block) { computeBlock(block); }, [] {},
            [this](std::int64_t block)
            {
                if (!m_failed.load())
                    collectBlock(block);
            });
        return !m_failed.load();
    }

private:
    // The block holding `row`, which lies beyond `block` (after it for the upper
    // triangle, before it for the lower). Searched from the neighbour outwards:
    // in a well-numbered mesh nearly every scatter that leaves a block lands in
    // the next one.
    std::int64_t blockOf(std::int64_t row, std::int64_t block) const
    {
        std::int64_t target = block;
        if (m_upper)
            while (row >= m_split[static_cast<std::size_t>(target) + 1])
                ++target;
        else
            while (row < m_split[static_cast<std::size_t>(target)])
                --target;
        return target;
    }

    void computeBlock(std::int64_t block)
    {
        const std::int64_t r0 = m_split[static_cast<std::size_t>(block)];
        const std::int64_t r1 = m_split[static_cast<std::size_t>(block) + 1];
        for (std::int64_t target = 0; target < m_blocks; ++target)
            bucket(block, target).clear();
        try
        {
            if (m_upper)
                upperRows(block, r0, r1);
            else
                lowerRows(block, r0, r1);
        }
        catch (const std::bad_alloc&)
        {
            m_failed.store(true);
        }
    }

    // Adds the scatters that other blocks filed for this one, in block order.
    void collectBlock(std::int64_t block)
    {
        const std::int64_t from = m_upper ? 0 : block + 1;
        const std::int64_t to = m_upper ? block : m_blocks;
        for (std::int64_t source = from; source < to; ++source)
            for (const Scatter& s : bucket(source, block))
                m_y[s.row] += s.value;
    }

    std::vector<Scatter>& bucket(std::int64_t source, std::int64_t target)
    {
        return m_buckets[static_cast<std::size_t>(source * m_blocks + target)];
    }

    void upperRows(std::int64_t block, std::int64_t r0, std::int64_t r1)
    {
        std::fill(m_y + r0, m_y + r1, 0.0);
        const std::int64_t first =
            m_a.base == 0 ? upperKernel<0>(r0, r1, m_a.values, m_a.columns, m_a.rowBegin, m_a.rowEnd, m_x, m_y)
                          : upperKernel<1>(r0, r1, m_a.values, m_a.columns, m_a.rowBegin, m_a.rowEnd, m_x, m_y);
        for (std::int64_t i = first; i < r1; ++i)
            fileOutside(block, i, r0, r1);
    }

    void lowerRows(std::int64_t block, std::int64_t r0, std::int64_t r1)
    {
        const std::int64_t last =
            m_a.base == 0 ? lowerKernel<0>(r0, r1, m_a.values, m_a.columns, m_a.rowBegin, m_a.rowEnd, m_x, m_y)
                          : lowerKernel<1>(r0, r1, m_a.values, m_a.columns, m_a.rowBegin, m_a.rowEnd, m_x, m_y);
        for (std::int64_t i = r0; i <= last; ++i)
            fileOutside(block, i, r0, r1);
    }

    // Files the scatters of row i that leave the block [r0, r1).
    void fileOutside(std::int64_t block, std::int64_t i, std::int64_t r0, std::int64_t r1)
    {
        const double xi = m_x[i];
        const std::int64_t end = m_a.end(i);
        for (std::int64_t k = m_a.begin(i); k < end; ++k)
        {
            const std::int64_t j = m_a.column(k);
            const bool leaves = m_upper ? j > i && j >= r1 : j < i && j < r0;
            if (leaves)
                bucket(block, blockOf(j, block)).push_back({j, m_a.values[k] * xi});
        }
    }

    const bool m_upper;
    const CsrMatrix& m_a;
    const double* const m_x;
    double* const m_y;
    const std::vector<std::int64_t> m_split;
    const std::int64_t m_blocks;
    std::vector<std::vector<Scatter>>& m_buckets;
    std::atomic<bool> m_failed{false};
};

} // namespace

void symmetricProduct(Triangle triangle, const CsrMatrix& a, const double* x, double* y)
{
    const std::int64_t n = a.rows;
    if (n <= 0)
        return;
    const std::int64_t entries = std::int64_t(a.rowEnd[n - 1]) - std::int64_t(a.rowBegin[0]);
    const std::int64_t blocks = std::clamp<std::int64_t>(entries / kEntriesPerBlock, 1, kMaxBlocks);
    std::vector<std::vector<Scatter>>& buckets = t_buckets.buckets;
    if (buckets.size() < static_cast<std::size_t>(blocks * blocks))
        buckets.resize(static_cast<std::size_t>(blocks * blocks));
    const int threads = libraryThreads().forWork(blocks, 1);
    BlockedProduct product(triangle, a, x, y, splitRows(a, blocks), buckets);
    if (product.run(threads))
        return;
    // Out of memory for the buckets: one block needs none.
    BlockedProduct whole(triangle, a, x, y, {0, n}, buckets);
    whole.run(1);
}

void releaseSymmetricProductBuffers()
{
    std::vector<std::vector<Scatter>>().swap(t_buckets.buckets);
}

} // namespace torvi::mkl
