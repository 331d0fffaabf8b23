#include "FullRowProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "FullRows.h"
#include "VectorKernels.h"

#include <algorithm>
#include <new>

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

} // namespace

bool FullRowProduct::prepare(const CsrMatrix& a)
{
    m_ready = false;
    const std::int64_t n = a.rows;
    if (n <= 0)
        return false;

    // Entries per whole row: the stored row, and once more, transposed, in the
    // row of each column right of the diagonal. Counted at the row after.
    m_start.assign(static_cast<std::size_t>(n) + 1, 0);
    std::int64_t* const start = m_start.data();
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::int64_t end = a.end(i);
        start[i + 1] += end - a.begin(i);
        for (std::int64_t k = a.begin(i); k < end; ++k)
        {
            const std::int64_t j = a.column(k);
            if (j < i || j >= n)
                return false;
            if (j > i)
                ++start[j + 1];
        }
    }
    // Where the stored part of each row begins, relative to the row: after the
    // entries left of the diagonal.
    std::vector<std::int64_t> lower(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        lower[static_cast<std::size_t>(i)] = start[i + 1] - (a.end(i) - a.begin(i));
    for (std::int64_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    const std::size_t entries = static_cast<std::size_t>(start[n]);
    m_columns.resize(entries);
    m_values.resize(entries);

    // Rows in ascending order, so the part left of each diagonal comes out by
    // ascending column; the stored row follows it as it stands.
    int* const columns = m_columns.data();
    double* const values = m_values.data();
    std::vector<std::int64_t> fill(m_start.begin(), m_start.end() - 1);
    for (std::int64_t i = 0; i < n; ++i)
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
                const std::int64_t position = fill[static_cast<std::size_t>(j)]++;
                columns[position] = static_cast<int>(i);
                values[position] = a.values[k];
            }
        }
    }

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
