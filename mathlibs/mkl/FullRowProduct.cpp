#include "FullRowProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "FullRows.h"
#include "VectorKernels.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace torvi::mkl
{

namespace
{

// Entries per chunk of rows: enough to make the claim of a chunk negligible,
// few enough that a thread slowed by other load on the machine leaves most of
// its rows to the others.
constexpr std::int64_t kFullRowEntriesPerChunk = 16384;

// Rows per thread of the copy's preparation: below this many rows a thread
// costs more to wake than its share of the passes.
constexpr std::int64_t kRowsPerPreparePart = 8192;

// The fused residual of productPairResidual works on the vector chunks of
// Parallel.h, whose work varies with the rows' lengths: it needs a few of them
// per thread to share them out evenly.
constexpr std::int64_t kVectorChunksPerThread = 4;

} // namespace

bool FullRowProduct::prepare(const CsrMatrix& a)
{
    m_ready = false;
    const std::int64_t n = a.rows;
    if (n <= 0)
        return false;

    // The rows go in parts of consecutive rows, one per thread. A whole row
    // is the part left of its diagonal (the entries that rows above it store
    // in its column, by ascending row) and then the stored row as it stands.
    // A part's entries in a column follow those of the parts above it, so
    // every thread count gives the arrays of one pass over the rows.
    const int parts = libraryThreads().forWork(n, kRowsPerPreparePart);
    const auto partBegin = [&](std::int64_t part) { return n * part / parts; };
    // sent[part * n + j]: how many entries the part's rows store in column j
    // right of their diagonals; then where the part's first such entry goes
    // in row j's left part, and then the next one.
    const std::unique_ptr<std::uint32_t[]> sent(
        new std::uint32_t[static_cast<std::size_t>(parts) * static_cast<std::size_t>(n)]);
    m_start.assign(static_cast<std::size_t>(n) + 1, 0);
    std::int64_t* const start = m_start.data();
    std::atomic<bool> belowDiagonal{false};
    // Each row's own length at start[i + 1], and the part's counts.
    forEachChunk(parts, parts,
                 [&](std::int64_t part)
                 {
                     std::uint32_t* const counts = sent.get() + part * n;
                     std::fill(counts, counts + n, 0u);
                     for (std::int64_t i = partBegin(part); i < partBegin(part + 1); ++i)
                     {
                         const std::int64_t end = a.end(i);
                         start[i + 1] = end - a.begin(i);
                         for (std::int64_t k = a.begin(i); k < end; ++k)
                         {
                             const std::int64_t j = a.column(k);
                             if (j < i || j >= n)
                             {
                                 belowDiagonal.store(true, std::memory_order_relaxed);
                                 return;
                             }
                             if (j > i)
                                 ++counts[j];
                         }
                     }
                 });
    if (belowDiagonal.load())
        return false;
    // Each row's left part: its length, and where each part's entries start
    // in it; the row's length at start[j + 1].
    std::vector<std::int64_t> lower(static_cast<std::size_t>(n));
    parallelChunks(n, parts,
                   [&](std::int64_t first, std::int64_t end)
                   {
                       for (std::int64_t j = first; j < end; ++j)
                       {
                           std::uint32_t left = 0;
                           for (int part = 0; part < parts; ++part)
                           {
                               std::uint32_t& count = sent[static_cast<std::size_t>(part) * n + j];
                               const std::uint32_t own = count;
                               count = left;
                               left += own;
                           }
                           lower[static_cast<std::size_t>(j)] = left;
                           start[j + 1] += left;
                       }
                   });
    for (std::int64_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    const std::size_t entries = static_cast<std::size_t>(start[n]);
    // Both arrays start unset: the pass below writes every entry, so their
    // pages are first touched there, on the parts' threads, and not cleared
    // here on the calling thread beforehand.
    m_columns.resize(entries);
    m_values.resize(entries);

    // Every part writes its rows' stored entries, and their transposes into
    // the left parts of the rows of their columns.
    int* const columns = m_columns.data();
    double* const values = m_values.data();
    forEachChunk(parts, parts,
                 [&](std::int64_t part)
                 {
                     std::uint32_t* const next = sent.get() + part * n;
                     for (std::int64_t i = partBegin(part); i < partBegin(part + 1); ++i)
                     {
                         const std::int64_t end = a.end(i);
                         std::int64_t own = start[i] + lower[static_cast<std::size_t>(i)];
                         for (std::int64_t k = a.begin(i); k < end; ++k)
                         {
                             const std::int64_t j = a.column(k);
                             columns[own] = static_cast<int>(j);
                             values[own++] = a.values[k];
                             if (j > i)
                             {
                                 const std::int64_t position = start[j] + next[j]++;
                                 columns[position] = static_cast<int>(i);
                                 values[position] = a.values[k];
                             }
                         }
                     }
                 });

    // Chunks of about equal entry counts, fixed by the matrix alone.
    m_chunks.clear();
    m_chunks.push_back(0);
    std::int64_t chunkEntries = 0;
    for (std::int64_t i = 0; i < n; ++i)
    {
        chunkEntries += start[i + 1] - start[i];
        if (chunkEntries >= kFullRowEntriesPerChunk && i + 1 < n)
        {
            m_chunks.push_back(i + 1);
            chunkEntries = 0;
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
    decltype(m_start)().swap(m_start);
    decltype(m_columns)().swap(m_columns);
    decltype(m_values)().swap(m_values);
    std::vector<std::int64_t>().swap(m_chunks);
}

template <int V>
void FullRowProduct::rows(std::int64_t r0, std::int64_t r1, const double* x0, double* y0, const double* x1,
                          double* y1) const
{
    rowsOf(V == 2 ? RowVectors::Two : RowVectors::One, r0, r1, x0, y0, x1, y1);
}

void FullRowProduct::rowsOf(RowVectors form, std::int64_t r0, std::int64_t r1, const double* x0, double* y0,
                            const double* x1, double* y1) const
{
    // The processor is asked once; AVX encodings save the broadcasts' and
    // copies' instructions, and rows are short enough for that to count.
    static const bool avx = avxRowsAvailable();
    const FullRowArrays arrays{m_start.data(), m_columns.data(), m_values.data()};
    if (avx)
        productRowsAvx(arrays, form, r0, r1, x0, y0, x1, y1);
    else
        productRowsOf(arrays, form, r0, r1, x0, y0, x1, y1);
}

void FullRowProduct::productRows(std::int64_t r0, std::int64_t r1, const double* x, double* y) const
{
    rows<1>(r0, r1, x, y, nullptr, nullptr);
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
