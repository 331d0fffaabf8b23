#include "FullRowProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"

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

// Rows [r0, r1) of y0 (and y1 with V = 2) := A x. The loops carry nothing but
// the arithmetic: the stored columns keep their base, a compile-time constant
// folded into the addressing of x.
template <int base, int V>
void fullRows(std::int64_t r0, std::int64_t r1, const int* __restrict lowerStart,
              const int* __restrict lowerColumns, const double* __restrict lowerValues,
              const int* __restrict rowStart, const int* __restrict columns, const double* __restrict values,
              const double* __restrict x0, double* __restrict y0, const double* __restrict x1,
              double* __restrict y1)
{
    for (std::int64_t i = r0; i < r1; ++i)
    {
        double sum0 = 0.0, sum1 = 0.0;
        const std::int64_t lowerEnd = lowerStart[i + 1];
        for (std::int64_t k = lowerStart[i]; k < lowerEnd; ++k)
        {
            const double a = lowerValues[k];
            const std::int64_t j = lowerColumns[k];
            sum0 += a * x0[j];
            if constexpr (V == 2)
                sum1 += a * x1[j];
        }
        const std::int64_t end = std::int64_t(rowStart[i + 1]) - base;
        for (std::int64_t k = std::int64_t(rowStart[i]) - base; k < end; ++k)
        {
            const double a = values[k];
            const std::int64_t j = std::int64_t(columns[k]) - base;
            sum0 += a * x0[j];
            if constexpr (V == 2)
                sum1 += a * x1[j];
        }
        y0[i] = sum0;
        if constexpr (V == 2)
            y1[i] = sum1;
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

template <int V> void FullRowProduct::run(const double* x0, double* y0, const double* x1, double* y1) const
{
    const std::int64_t chunks = static_cast<std::int64_t>(m_chunks.size()) - 1;
    const int threads = libraryThreads().forWork(chunks, 1);
    const std::int64_t* const bounds = m_chunks.data();
    const int* const lowerStart = m_lowerStart.data();
    const int* const lowerColumns = m_lowerColumns.data();
    const double* const lowerValues = m_lowerValues.data();
    const CsrMatrix a = m_a;
    forEachChunk(chunks, threads,
                 [=](std::int64_t chunk)
                 {
                     const std::int64_t r0 = bounds[chunk], r1 = bounds[chunk + 1];
                     if (a.base == 1)
                         fullRows<1, V>(r0, r1, lowerStart, lowerColumns, lowerValues, a.rowBegin, a.columns,
                                        a.values, x0, y0, x1, y1);
                     else
                         fullRows<0, V>(r0, r1, lowerStart, lowerColumns, lowerValues, a.rowBegin, a.columns,
                                        a.values, x0, y0, x1, y1);
                 });
}

void FullRowProduct::product(const double* x, double* y) const
{
    run<1>(x, y, nullptr, nullptr);
}

void FullRowProduct::productPair(const double* x0, double* y0, const double* x1, double* y1) const
{
    run<2>(x0, y0, x1, y1);
}

} // namespace torvi::mkl
