#include "FullRowProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "VectorKernels.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torvi::mkl
{

namespace
{

// Entries per chunk of rows: enough to make the claim of a chunk negligible,
// few enough that a thread slowed by other load on the machine leaves most of
// its rows to the others.
constexpr std::int64_t kFullRowEntriesPerChunk = 16384;

// The fused residual of productPairResidual works on the vector chunks of
// Parallel.h, whose work varies with the rows' lengths: it needs a few of them
// per thread to share them out evenly.
constexpr std::int64_t kVectorChunksPerThread = 4;

// The vectors a row sum reads, and how its terms are formed and stored. The
// pair forms keep x0[j] and x1[j] in one register, each lane doing exactly the
// operations of OneVector on its own vector.
struct OneVector
{
    using Sum = double;
    const double* __restrict x;
    double* __restrict y;
    static Sum zero() { return 0.0; }
    static Sum add(Sum a, Sum b) { return a + b; }
    Sum term(double value, std::int64_t column) const { return value * x[column]; }
    void store(std::int64_t row, Sum sum) const { y[row] = sum; }
};

#if defined(__SSE2__)
struct PairLanes
{
    using Sum = __m128d;
    static Sum zero() { return _mm_setzero_pd(); }
    static Sum add(Sum a, Sum b) { return _mm_add_pd(a, b); }
    static Sum times(double value, Sum x) { return _mm_mul_pd(_mm_set1_pd(value), x); }
    static void store(double* y0, double* y1, std::int64_t row, Sum sum)
    {
        _mm_store_sd(y0 + row, sum);
        _mm_storeh_pd(y1 + row, sum);
    }
};
#else
struct PairLanes
{
    struct Sum
    {
        double first, second;
    };
    static Sum zero() { return {0.0, 0.0}; }
    static Sum add(Sum a, Sum b) { return {a.first + b.first, a.second + b.second}; }
    static Sum times(double value, Sum x) { return {value * x.first, value * x.second}; }
    static void store(double* y0, double* y1, std::int64_t row, Sum sum)
    {
        y0[row] = sum.first;
        y1[row] = sum.second;
    }
};
#endif

// x0 and x1 in arrays of their own: two loads from two cache lines a column.
struct TwoVectors : PairLanes
{
    const double* __restrict x0;
    double* __restrict y0;
    const double* __restrict x1;
    double* __restrict y1;
    Sum term(double value, std::int64_t column) const
    {
#if defined(__SSE2__)
        return times(value, _mm_loadh_pd(_mm_load_sd(x0 + column), x1 + column));
#else
        return times(value, {x0[column], x1[column]});
#endif
    }
    void store(std::int64_t row, Sum sum) const
    {
        PairLanes::store(y0, y1, row, sum);
    }
};

// x0 and x1 interleaved, pairs[2 j] = x0[j] and pairs[2 j + 1] = x1[j], 16-byte
// aligned: one load from one cache line a column.
struct Interleaved : PairLanes
{
    const double* __restrict pairs;
    double* __restrict y0;
    double* __restrict y1;
    Sum term(double value, std::int64_t column) const
    {
#if defined(__SSE2__)
        return times(value, _mm_load_pd(pairs + 2 * column));
#else
        return times(value, {pairs[2 * column], pairs[2 * column + 1]});
#endif
    }
    void store(std::int64_t row, Sum sum) const
    {
        PairLanes::store(y0, y1, row, sum);
    }
};

// How far ahead of a row the product asks for its matrix data.
constexpr std::ptrdiff_t kPrefetchBytes = 1024;

inline void prefetchAhead(const void* row)
{
    __builtin_prefetch(static_cast<const char*>(row) + kPrefetchBytes);
}

// Rows [r0, r1) of y := A x for the vectors of `lanes`. The part left of the
// diagonal and the stored part are each summed by ascending position into two
// sums, the even positions into one and the odd into the other; at the end the
// row is (lower even + lower odd) + (stored even + stored odd). The four chains
// of additions overlap, and the two parts advance in one loop while both have
// entries left, then the longer one alone. The stored columns keep their base,
// a compile-time constant folded into the addressing.
template <int base, class Lanes>
void fullRows(std::int64_t r0, std::int64_t r1, const int* __restrict lowerStart,
              const int* __restrict lowerColumns, const double* __restrict lowerValues,
              const int* __restrict rowStart, const int* __restrict columns, const double* __restrict values,
              const Lanes& lanes)
{
    using Sum = typename Lanes::Sum;
    // Positions [from, count) of one part whose columns count from `first`.
    const auto part = [&lanes](auto first, const int* rowColumns, const double* rowValues, std::int64_t from,
                               std::int64_t count, Sum& even, Sum& odd)
    {
        constexpr std::int64_t offset = decltype(first)::value;
        std::int64_t t = from;
        for (; t + 1 < count; t += 2)
        {
            even = Lanes::add(even, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - offset));
            odd = Lanes::add(odd, lanes.term(rowValues[t + 1], std::int64_t(rowColumns[t + 1]) - offset));
        }
        if (t < count)
            even = Lanes::add(even, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - offset));
    };
    for (std::int64_t i = r0; i < r1; ++i)
    {
        Sum lowerEven = Lanes::zero(), lowerOdd = Lanes::zero();
        Sum storedEven = Lanes::zero(), storedOdd = Lanes::zero();
        const std::int64_t l = lowerStart[i];
        const std::int64_t lowerCount = lowerStart[i + 1] - l;
        const std::int64_t k = std::int64_t(rowStart[i]) - base;
        const std::int64_t storedCount = std::int64_t(rowStart[i + 1]) - base - k;
        const int* const lowerRowColumns = lowerColumns + l;
        const double* const lowerRowValues = lowerValues + l;
        const int* const rowColumns = columns + k;
        const double* const rowValues = values + k;
        // The four streams of the matrix, a little ahead: rows are short, and
        // the hardware alone does not keep four of them in flight.
        prefetchAhead(lowerRowValues);
        prefetchAhead(lowerRowColumns);
        prefetchAhead(rowValues);
        prefetchAhead(rowColumns);
        // Both parts by pairs of positions while each has a pair left.
        const std::int64_t both = std::min(lowerCount, storedCount) & ~std::int64_t(1);
        for (std::int64_t t = 0; t < both; t += 2)
        {
            lowerEven = Lanes::add(lowerEven, lanes.term(lowerRowValues[t], lowerRowColumns[t]));
            storedEven = Lanes::add(storedEven, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - base));
            lowerOdd = Lanes::add(lowerOdd, lanes.term(lowerRowValues[t + 1], lowerRowColumns[t + 1]));
            storedOdd =
                Lanes::add(storedOdd, lanes.term(rowValues[t + 1], std::int64_t(rowColumns[t + 1]) - base));
        }
        part(std::integral_constant<int, 0>(), lowerRowColumns, lowerRowValues, both, lowerCount, lowerEven,
             lowerOdd);
        part(std::integral_constant<int, base>(), rowColumns, rowValues, both, storedCount, storedEven,
             storedOdd);
        lanes.store(i, Lanes::add(Lanes::add(lowerEven, lowerOdd), Lanes::add(storedEven, storedOdd)));
    }
}

} // namespace

bool FullRowProduct::prepare(const CsrMatrix& a)
{
    m_ready = false;
    const std::int64_t n = a.rows;
    // Consecutive row pointers only: the upper part is read through rowBegin.
    if (n <= 0 || a.rowEnd != a.rowBegin + 1)
        return false;

    // Entries left of the diagonal per row, counted at the row after it.
    m_lowerStart.assign(static_cast<std::size_t>(n) + 1, 0);
    int* const count = m_lowerStart.data();
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::int64_t end = a.end(i);
        for (std::int64_t k = a.begin(i); k < end; ++k)
        {
            const std::int64_t j = a.column(k);
            if (j < i || j >= n)
                return false;
            if (j > i)
                ++count[j + 1];
        }
    }
    for (std::int64_t i = 0; i < n; ++i)
        count[i + 1] += count[i];
    const std::size_t lowerEntries = static_cast<std::size_t>(count[n]);
    m_lowerColumns.resize(lowerEntries);
    m_lowerValues.resize(lowerEntries);

    // Rows in ascending order, so each transposed row comes out by ascending
    // column. The row starts serve as fill positions and are restored after.
    int* const columns = m_lowerColumns.data();
    double* const values = m_lowerValues.data();
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::int64_t end = a.end(i);
        for (std::int64_t k = a.begin(i); k < end; ++k)
        {
            const std::int64_t j = a.column(k);
            if (j > i)
            {
                const int position = count[j]++;
                columns[position] = static_cast<int>(i);
                values[position] = a.values[k];
            }
        }
    }
    for (std::int64_t i = n; i > 0; --i)
        count[i] = count[i - 1];
    count[0] = 0;

    // Chunks of about equal entry counts, fixed by the matrix alone.
    m_chunks.clear();
    m_chunks.push_back(0);
    std::int64_t entries = 0;
    for (std::int64_t i = 0; i < n; ++i)
    {
        entries += (a.end(i) - a.begin(i)) + (count[i + 1] - count[i]);
        if (entries >= kFullRowEntriesPerChunk && i + 1 < n)
        {
            m_chunks.push_back(i + 1);
            entries = 0;
        }
    }
    m_chunks.push_back(n);

    m_a = a;
    m_ready = true;
    return true;
}

bool FullRowProduct::preparedFor(const CsrMatrix& a) const
{
    return m_ready && m_a.rows == a.rows && m_a.values == a.values && m_a.columns == a.columns &&
           m_a.rowBegin == a.rowBegin && m_a.rowEnd == a.rowEnd && m_a.base == a.base;
}

void FullRowProduct::release()
{
    m_ready = false;
    std::vector<int>().swap(m_lowerStart);
    std::vector<int>().swap(m_lowerColumns);
    std::vector<double>().swap(m_lowerValues);
    std::vector<std::int64_t>().swap(m_chunks);
}

template <class Lanes>
void FullRowProduct::rowsWith(std::int64_t r0, std::int64_t r1, const Lanes& lanes) const
{
    const auto run = [&](auto base)
    {
        fullRows<decltype(base)::value>(r0, r1, m_lowerStart.data(), m_lowerColumns.data(),
                                        m_lowerValues.data(), m_a.rowBegin, m_a.columns, m_a.values, lanes);
    };
    if (m_a.base == 1)
        run(std::integral_constant<int, 1>());
    else
        run(std::integral_constant<int, 0>());
}

template <int V>
void FullRowProduct::rows(std::int64_t r0, std::int64_t r1, const double* x0, double* y0, const double* x1,
                          double* y1) const
{
    if constexpr (V == 2)
        rowsWith(r0, r1, TwoVectors{{}, x0, y0, x1, y1});
    else
        rowsWith(r0, r1, OneVector{x0, y0});
}

void FullRowProduct::productRows(std::int64_t r0, std::int64_t r1, const double* x, double* y) const
{
    rows<1>(r0, r1, x, y, nullptr, nullptr);
}

void FullRowProduct::productPairRows(std::int64_t r0, std::int64_t r1, const double* x0, double* y0,
                                     const double* x1, double* y1) const
{
    rows<2>(r0, r1, x0, y0, x1, y1);
}

void FullRowProduct::productInterleavedPairRows(std::int64_t r0, std::int64_t r1, const double* pairs,
                                                double* y0, double* y1) const
{
    rowsWith(r0, r1, Interleaved{{}, pairs, y0, y1});
}

int FullRowProduct::threads() const
{
    return libraryThreads().forWork(static_cast<std::int64_t>(m_chunks.size()) - 1, 1);
}

template <int V> void FullRowProduct::run(const double* x0, double* y0, const double* x1, double* y1) const
{
    const std::int64_t* const bounds = m_chunks.data();
    forEachChunk(static_cast<std::int64_t>(m_chunks.size()) - 1, threads(),
                 [=](std::int64_t chunk) { rows<V>(bounds[chunk], bounds[chunk + 1], x0, y0, x1, y1); });
}

void FullRowProduct::product(const double* x, double* y) const
{
    run<1>(x, y, nullptr, nullptr);
}

void FullRowProduct::productPair(const double* x0, double* y0, const double* x1, double* y1) const
{
    run<2>(x0, y0, x1, y1);
}

double FullRowProduct::productPairResidual(const double* x0, double* y0, const double* x1, const double* b,
                                           double* r) const
{
    const std::int64_t n = m_a.rows;
    const int threads = this->threads();
    const std::int64_t chunks = chunkCount(n);
    if (threads > 1 && chunks < kVectorChunksPerThread * threads)
    {
        // Too few vector chunks to share out evenly: the product on chunks of
        // equal work, then the residual in a pass of its own.
        run<2>(x0, y0, x1, r);
        return axpyNorm2(static_cast<int>(n), -1.0, b, 1, r, 1);
    }
    // The residual and its squares over each chunk of Parallel.h as soon as the
    // product has filled it, while it is still in the cache.
    std::vector<double> partial(static_cast<std::size_t>(chunks), 0.0);
    double* const sums = partial.data();
    forEachChunk(chunks, threads,
                 [=](std::int64_t chunk)
                 {
                     const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(n, chunk);
                     rows<2>(begin, end, x0, y0, x1, r);
                     sums[chunk] = axpySumOfSquares(-1.0, b, r, begin, end);
                 });
    double sum = 0.0;
    for (const double value : partial)
        sum += value;
    return normFromSum(sum, static_cast<int>(n), r);
}

} // namespace torvi::mkl
