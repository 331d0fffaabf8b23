#include "SymmetricProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "SolveSession.h"
#include "UpperBlockProduct.h"
#include "VectorKernels.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The product walks the stored triangle once: each entry (i, j) adds a(i,j)*x[j]
// to y[i] (gather) and a(i,j)*x[i] to y[j] (scatter). The rows are cut into
// blocks of about equal entry counts, which depend on the matrix only. A block
// zeroes its rows of y and scatters inside itself directly. The scatters that
// leave a block are summed apart, per row, starting from zero, in the order of
// their source block, row and entry, and that sum is added to the row last.
//
// On one thread the blocks run in order and those scatters go straight into a
// vector of outside sums. On several threads a block files them in buckets of
// the block they land in, and a second pass adds each block's buckets in block
// order into the same sums. Both ways add the same numbers in the same order,
// so the result is the same bit for bit whatever the thread count.
//
// The pair product over the upper triangle keeps the two vectors in the two
// lanes of one SIMD register and its results interleaved in a buffer, so that
// each entry costs one multiply and one add for both; every lane does exactly
// the operations of the one-vector kernel, in the same order.
namespace torvi::mkl
{

namespace
{

constexpr std::int64_t kEntriesPerBlock = 32768;
constexpr std::int64_t kMaxBlocks = 32;

// One scatter per product vector.
template <int V> struct Scatter
{
    std::int64_t row;
    double value[V];
};

// Buffers of the calling thread, kept between calls so that their capacity is
// reused: bucket [source * blocks + target], the outside sums, and the pair
// product's interleaved results. thread_local: solves on different task threads
// never share them.
template <int V> struct ProductBuffers
{
    std::vector<std::vector<Scatter<V>>> buckets;
    std::vector<double> outside[V];
    std::vector<double> lanes;
};

thread_local ProductBuffers<1> t_single;
thread_local ProductBuffers<2> t_pair;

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

// With a few entries a row, the processor's own prefetching falls behind the
// matrix arrays once the solve's vectors compete for the caches: ask for the
// entries some rows ahead (never beyond the block's last one).
inline void prefetchEntries(const double* values, const int* columns, std::int64_t entry,
                            std::int64_t lastEntry)
{
    __builtin_prefetch(values + std::min(entry + 64, lastEntry));
    __builtin_prefetch(columns + std::min(entry + 128, lastEntry));
}

// Adds the scatters that leave the block straight into the outside sums (one
// thread, blocks in order).
template <int V> struct DirectSink
{
    double* outside[V];
    void operator()(std::int64_t row, double value0, double value1) const
    {
        outside[0][row] += value0;
        if constexpr (V == 2)
            outside[1][row] += value1;
    }
#if defined(__SSE2__)
    // The two-lane kernel: outside[0] holds the pair's sums interleaved.
    void operator()(std::int64_t row, __m128d values) const
    {
        double* const sums = outside[0] + 2 * row;
        _mm_storeu_pd(sums, _mm_add_pd(_mm_loadu_pd(sums), values));
    }
#endif
};

// The row loops of one block, kept free of everything but the arithmetic:
// __restrict tells the compiler that the stores to y touch nothing it reads;
// indices are compared as stored, with the base, which is a compile-time
// constant taken off only where they address an array, so that it folds into
// the addressing. Scatters that leave the block go to `sink` (row without the
// base, one value per vector) in row and entry order. With V = 2 the same pass
// also multiplies x1 into y1, each vector with exactly the operations of its
// own product.

// y[r0, r1) must be zero.
template <int base, int V, class Sink>
void upperKernel(std::int64_t r0, std::int64_t r1, const double* __restrict values,
                 const int* __restrict columns, const int* __restrict rowBegin, const int* __restrict rowEnd,
                 const double* __restrict x, double* __restrict y, const double* __restrict x1,
                 double* __restrict y1, Sink& sink)
{
    const std::int64_t end1 = r1 + base;
    const std::int64_t lastEntry = r1 > r0 ? rowEnd[r1 - 1] - base : 0;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        const std::int64_t ib = i + base;
        const double xi = x[i];
        const double x1i = V == 2 ? x1[i] : 0.0;
        std::int64_t k = rowBegin[i] - base;
        const std::int64_t end = rowEnd[i] - base;
        prefetchEntries(values, columns, k, lastEntry);
        double sum = 0.0, sum1 = 0.0;
        // The assemblies store the diagonal first; take it out of the loop.
        if (k < end && columns[k] == ib)
        {
            sum = values[k] * xi;
            if constexpr (V == 2)
                sum1 = values[k] * x1i;
            ++k;
        }
        for (; k < end; ++k)
        {
            const std::int64_t jb = columns[k];
            const double a = values[k];
            if (jb > ib)
            {
                sum += a * x[jb - base];
                if constexpr (V == 2)
                    sum1 += a * x1[jb - base];
                if (jb < end1)
                {
                    y[jb - base] += a * xi;
                    if constexpr (V == 2)
                        y1[jb - base] += a * x1i;
                }
                else
                {
                    sink(jb - base, a * xi, a * x1i);
                }
            }
            else if (jb == ib)
            {
                sum += a * xi;
                if constexpr (V == 2)
                    sum1 += a * x1i;
            }
        }
        y[i] += sum;
        if constexpr (V == 2)
            y1[i] += sum1;
    }
}

#if defined(__SSE2__)
// The pair product over the upper triangle with (x0[i], x1[i]) in the lanes of
// one register: y01[2 i + v] is row i of product v. y01 over [r0, r1) must be
// zero. The same operations per lane, in the same order, as upperKernel.
template <int base, class Sink>
void upperPairKernel(std::int64_t r0, std::int64_t r1, const double* __restrict values,
                     const int* __restrict columns, const int* __restrict rowBegin,
                     const int* __restrict rowEnd, const double* __restrict x0, const double* __restrict x1,
                     double* __restrict y01, Sink& sink)
{
    const std::int64_t end1 = r1 + base;
    const std::int64_t lastEntry = r1 > r0 ? rowEnd[r1 - 1] - base : 0;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        const std::int64_t ib = i + base;
        const __m128d xi = _mm_set_pd(x1[i], x0[i]);
        std::int64_t k = rowBegin[i] - base;
        const std::int64_t end = rowEnd[i] - base;
        prefetchEntries(values, columns, k, lastEntry);
        __m128d sum = _mm_setzero_pd();
        if (k < end && columns[k] == ib)
        {
            sum = _mm_mul_pd(_mm_set1_pd(values[k]), xi);
            ++k;
        }
        for (; k < end; ++k)
        {
            const std::int64_t jb = columns[k];
            const __m128d a = _mm_set1_pd(values[k]);
            if (jb > ib)
            {
                const std::int64_t j = jb - base;
                sum = _mm_add_pd(sum, _mm_mul_pd(a, _mm_set_pd(x1[j], x0[j])));
                const __m128d scatter = _mm_mul_pd(a, xi);
                if (jb < end1)
                {
                    double* const y = y01 + 2 * j;
                    _mm_storeu_pd(y, _mm_add_pd(_mm_loadu_pd(y), scatter));
                }
                else
                {
                    sink(j, scatter);
                }
            }
            else if (jb == ib)
            {
                sum = _mm_add_pd(sum, _mm_mul_pd(a, xi));
            }
        }
        double* const y = y01 + 2 * i;
        _mm_storeu_pd(y, _mm_add_pd(_mm_loadu_pd(y), sum));
    }
}
#endif

// Sets y[r0, r1).
template <int base, int V, class Sink>
void lowerKernel(std::int64_t r0, std::int64_t r1, const double* __restrict values,
                 const int* __restrict columns, const int* __restrict rowBegin, const int* __restrict rowEnd,
                 const double* __restrict x, double* __restrict y, const double* __restrict x1,
                 double* __restrict y1, Sink& sink)
{
    const std::int64_t begin1 = r0 + base;
    const std::int64_t lastEntry = r1 > r0 ? rowEnd[r1 - 1] - base : 0;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        const std::int64_t ib = i + base;
        const double xi = x[i];
        const double x1i = V == 2 ? x1[i] : 0.0;
        const std::int64_t end = rowEnd[i] - base;
        prefetchEntries(values, columns, rowBegin[i] - base, lastEntry);
        double sum = 0.0, sum1 = 0.0;
        for (std::int64_t k = rowBegin[i] - base; k < end; ++k)
        {
            const std::int64_t jb = columns[k];
            const double a = values[k];
            if (jb < ib)
            {
                sum += a * x[jb - base];
                if constexpr (V == 2)
                    sum1 += a * x1[jb - base];
                if (jb >= begin1)
                {
                    // row j of this block has set y[j] already
                    y[jb - base] += a * xi;
                    if constexpr (V == 2)
                        y1[jb - base] += a * x1i;
                }
                else
                {
                    sink(jb - base, a * xi, a * x1i);
                }
            }
            else if (jb == ib)
            {
                sum += a * xi;
                if constexpr (V == 2)
                    sum1 += a * x1i;
            }
        }
        // Earlier rows scatter only below themselves: nothing has reached y[i] yet.
        y[i] = sum;
        if constexpr (V == 2)
            y1[i] = sum1;
    }
}

template <int V> class BlockedProduct
{
public:
    BlockedProduct(Triangle triangle, const CsrMatrix& a, const double* const (&x)[V], double* const (&y)[V],
                   std::vector<std::int64_t> split, ProductBuffers<V>& buffers)
        : m_upper(triangle == Triangle::Upper), m_a(a), m_split(std::move(split)),
          m_blocks(static_cast<std::int64_t>(m_split.size()) - 1), m_buffers(buffers)
    {
        for (int v = 0; v < V; ++v)
        {
            m_x[v] = x[v];
            m_y[v] = y[v];
        }
#if defined(__SSE2__)
        if constexpr (V == 2)
        {
            if (m_upper)
            {
                try
                {
                    m_buffers.lanes.resize(2 * static_cast<std::size_t>(a.rows));
                    m_lanes = m_buffers.lanes.data();
                }
                catch (const std::bad_alloc&)
                {
                    m_lanes = nullptr; // the one-lane kernel needs no buffer
                }
            }
        }
#endif
    }

    // Runs the blocks in order on the calling thread. False when the outside
    // sums could not be had; then y is not complete.
    bool runInOrder()
    {
        if (m_blocks == 1)
        {
            DirectSink<V> none{}; // one block: nothing leaves it
            rows(0, none);
            takeLanes(0, m_a.rows, false);
            return true;
        }
        DirectSink<V> sink{};
        try
        {
            allocateOutside(true);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        for (int v = 0; v < V; ++v)
            sink.outside[v] = m_buffers.outside[v].data();
        for (std::int64_t block = 0; block < m_blocks; ++block)
            rows(block, sink);
        if (m_lanes)
            takeLanes(0, m_a.rows, true);
        else
            addOutside(0, m_a.rows);
        return true;
    }

    // Runs the blocks on up to `threads` threads. False when a buffer could not
    // be had; then y is not complete.
    bool runInParallel(int threads)
    {
        try
        {
            if (m_buffers.buckets.size() < static_cast<std::size_t>(m_blocks * m_blocks))
                m_buffers.buckets.resize(static_cast<std::size_t>(m_blocks * m_blocks));
            allocateOutside(false);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        forEachChunkInPasses(
            m_blocks, threads, [this](std::int64_t block) { computeBlock(block); }, [] {},
            [this](std::int64_t block)
            {
                if (!m_failed.load())
                    collectBlock(block);
            });
        return !m_failed.load();
    }

private:
    // Files the scatters that leave `block` in the bucket of the block they land in.
    struct BucketSink
    {
        BlockedProduct& product;
        std::int64_t block;
        void operator()(std::int64_t row, double value0, double value1) const
        {
            Scatter<V> s{row, {value0}};
            if constexpr (V == 2)
                s.value[1] = value1;
            product.bucket(block, product.blockOf(row, block)).push_back(s);
        }
#if defined(__SSE2__)
        void operator()(std::int64_t row, __m128d values) const
        {
            (*this)(row, _mm_cvtsd_f64(values), _mm_cvtsd_f64(_mm_unpackhi_pd(values, values)));
        }
#endif
    };

    // The block holding `row`, which lies beyond `block` (after it for the upper
    // triangle, before it for the lower).
    std::int64_t blockOf(std::int64_t row, std::int64_t block) const
    {
        const auto first = m_split.begin();
        if (m_upper)
            return std::upper_bound(first + block + 1, m_split.end() - 1, row) - first - 1;
        return std::upper_bound(first, first + block, row) - first - 1;
    }

    template <class Sink> void rows(std::int64_t block, Sink& sink)
    {
        const std::int64_t r0 = m_split[static_cast<std::size_t>(block)];
        const std::int64_t r1 = m_split[static_cast<std::size_t>(block) + 1];
        const CsrMatrix& a = m_a;
        const double* const x1 = V == 2 ? m_x[V - 1] : nullptr;
        double* const y1 = V == 2 ? m_y[V - 1] : nullptr;
#if defined(__SSE2__)
        if constexpr (V == 2)
        {
            if (m_lanes)
            {
                std::fill(m_lanes + 2 * r0, m_lanes + 2 * r1, 0.0);
                if (a.base == 0)
                    upperPairKernel<0>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_x[1],
                                       m_lanes, sink);
                else
                    upperPairKernel<1>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_x[1],
                                       m_lanes, sink);
                return;
            }
        }
#endif
        if (m_upper)
        {
            for (int v = 0; v < V; ++v)
                std::fill(m_y[v] + r0, m_y[v] + r1, 0.0);
            if (a.base == 0)
                upperKernel<0, V>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_y[0], x1, y1,
                                  sink);
            else
                upperKernel<1, V>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_y[0], x1, y1,
                                  sink);
        }
        else
        {
            if (a.base == 0)
                lowerKernel<0, V>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_y[0], x1, y1,
                                  sink);
            else
                lowerKernel<1, V>(r0, r1, a.values, a.columns, a.rowBegin, a.rowEnd, m_x[0], m_y[0], x1, y1,
                                  sink);
        }
    }

    void computeBlock(std::int64_t block)
    {
        for (std::int64_t target = 0; target < m_blocks; ++target)
            bucket(block, target).clear();
        try
        {
            BucketSink sink{*this, block};
            rows(block, sink);
        }
        catch (const std::bad_alloc&)
        {
            m_failed.store(true);
        }
    }

    // Sums the scatters that other blocks filed for this one, in block order,
    // and adds the sums to its rows.
    void collectBlock(std::int64_t block)
    {
        const std::int64_t r0 = m_split[static_cast<std::size_t>(block)];
        const std::int64_t r1 = m_split[static_cast<std::size_t>(block) + 1];
        const std::int64_t from = m_upper ? 0 : block + 1;
        const std::int64_t to = m_upper ? block : m_blocks;
        if (m_lanes)
        {
            // The pair's sums interleaved, as the one-thread run keeps them.
            double* const sums = m_buffers.outside[0].data();
            std::fill(sums + 2 * r0, sums + 2 * r1, 0.0);
            for (std::int64_t source = from; source < to; ++source)
                for (const Scatter<V>& s : bucket(source, block))
                    for (int v = 0; v < V; ++v)
                        sums[2 * s.row + v] += s.value[v];
            takeLanes(r0, r1, true);
            return;
        }
        double* outside[V];
        for (int v = 0; v < V; ++v)
        {
            outside[v] = m_buffers.outside[v].data();
            std::fill(outside[v] + r0, outside[v] + r1, 0.0);
        }
        for (std::int64_t source = from; source < to; ++source)
            for (const Scatter<V>& s : bucket(source, block))
                for (int v = 0; v < V; ++v)
                    outside[v][s.row] += s.value[v];
        addOutside(r0, r1);
    }

    // The outside sums: one vector each, or with the two-lane kernel the pair's
    // sums interleaved in the first. `zeroed`: all set to 0 (the one-thread
    // run adds into them directly; the collecting pass zeroes its own rows).
    void allocateOutside(bool zeroed)
    {
        const std::size_t n = static_cast<std::size_t>(m_a.rows);
        if (m_lanes)
        {
            if (zeroed)
                m_buffers.outside[0].assign(2 * n, 0.0);
            else
                m_buffers.outside[0].resize(2 * n);
            return;
        }
        for (int v = 0; v < V; ++v)
        {
            if (zeroed)
                m_buffers.outside[v].assign(n, 0.0);
            else
                m_buffers.outside[v].resize(n);
        }
    }

    // With the two-lane kernel: y0 and y1 over [r0, r1) from the interleaved
    // results, plus, when `outside`, the interleaved outside sums.
    void takeLanes(std::int64_t r0, std::int64_t r1, bool outside)
    {
        if (!m_lanes)
            return;
        const double* const lanes = m_lanes;
        double* const y0 = m_y[0];
        double* const y1 = m_y[V - 1];
        if (!outside)
        {
            for (std::int64_t i = r0; i < r1; ++i)
            {
                y0[i] = lanes[2 * i];
                y1[i] = lanes[2 * i + 1];
            }
            return;
        }
        const double* const sums = m_buffers.outside[0].data();
        for (std::int64_t i = r0; i < r1; ++i)
        {
            y0[i] = lanes[2 * i] + sums[2 * i];
            y1[i] = lanes[2 * i + 1] + sums[2 * i + 1];
        }
    }

    void addOutside(std::int64_t r0, std::int64_t r1)
    {
        for (int v = 0; v < V; ++v)
        {
            const double* const outside = m_buffers.outside[v].data();
            double* const y = m_y[v];
            for (std::int64_t i = r0; i < r1; ++i)
                y[i] += outside[i];
        }
    }

    std::vector<Scatter<V>>& bucket(std::int64_t source, std::int64_t target)
    {
        return m_buffers.buckets[static_cast<std::size_t>(source * m_blocks + target)];
    }

    const bool m_upper;
    const CsrMatrix& m_a;
    const double* m_x[V];
    double* m_y[V];
    const std::vector<std::int64_t> m_split;
    const std::int64_t m_blocks;
    ProductBuffers<V>& m_buffers;
    double* m_lanes = nullptr; // the interleaved results of the two-lane kernel, or null
    std::atomic<bool> m_failed{false};
};

template <int V>
void blockedProduct(Triangle triangle, const CsrMatrix& a, const double* const (&x)[V], double* const (&y)[V],
                    ProductBuffers<V>& buffers)
{
    const std::int64_t n = a.rows;
    if (n <= 0)
        return;
    const std::int64_t entries = std::int64_t(a.rowEnd[n - 1]) - std::int64_t(a.rowBegin[0]);
    const std::int64_t blocks = std::clamp<std::int64_t>(entries / kEntriesPerBlock, 1, kMaxBlocks);
    const int threads = libraryThreads().forWork(blocks, 1);
    BlockedProduct<V> product(triangle, a, x, y, splitRows(a, blocks), buffers);
    if (threads <= 1 ? product.runInOrder() : product.runInParallel(threads))
        return;
    // Out of memory for the buffers: one block needs none.
    BlockedProduct<V> whole(triangle, a, x, y, {0, n}, buffers);
    whole.runInOrder();
}

template <int V> void release(ProductBuffers<V>& buffers)
{
    std::vector<std::vector<Scatter<V>>>().swap(buffers.buckets);
    for (std::vector<double>& outside : buffers.outside)
        std::vector<double>().swap(outside);
    std::vector<double>().swap(buffers.lanes);
}

} // namespace

void symmetricProduct(Triangle triangle, const CsrMatrix& a, const double* x, double* y)
{
    if (triangle == Triangle::Upper)
        if (const UpperBlockProduct* prepared = SolveSession::upperProduct(a, x, y))
        {
            prepared->product(x, y);
            return;
        }
    const double* const xs[1] = {x};
    double* const ys[1] = {y};
    blockedProduct<1>(triangle, a, xs, ys, t_single);
}

void symmetricProductPair(Triangle triangle, const CsrMatrix& a, const double* x0, double* y0,
                          const double* x1, double* y1)
{
    if (triangle == Triangle::Upper)
        if (const UpperBlockProduct* prepared = SolveSession::upperProduct(a, x0, y0))
        {
            prepared->productPair(x0, y0, x1, y1);
            return;
        }
    const double* const xs[2] = {x0, x1};
    double* const ys[2] = {y0, y1};
    blockedProduct<2>(triangle, a, xs, ys, t_pair);
}

double symmetricProductPairResidual(Triangle triangle, const CsrMatrix& a, const double* x0, double* y0,
                                    const double* x1, const double* b, double* r)
{
    if (triangle == Triangle::Upper)
        if (const UpperBlockProduct* prepared = SolveSession::upperProduct(a, x0, y0))
            return prepared->productPairResidual(x0, y0, x1, b, r);
    symmetricProductPair(triangle, a, x0, y0, x1, r);
    return axpyNorm2(static_cast<int>(a.rows), -1.0, b, 1, r, 1);
}

void releaseSymmetricProductBuffers()
{
    release(t_single);
    release(t_pair);
}

} // namespace torvi::mkl
