#include "UpperBlockProduct.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "VectorKernels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <new>
#include <vector>

namespace torvi::mkl
{

namespace
{

// Blocks of whole vector chunks: one chunk each, or more for large matrices,
// so that there are about kBlocks blocks and at most kMaxChunksPerBlock chunks
// in a block. The rows an entry of a banded 3D system reaches grow with the
// order of the matrix, and larger blocks keep the windows few blocks long.
constexpr std::int64_t kBlocks = 64;
constexpr std::int64_t kMaxChunksPerBlock = 8;

// A window grows past its block by whole bins of a block's rows, at most
// kWindowBins of them, as far as the last bin that the block's rows reach with
// at least one entry for every second row of the bin. A bin costs its
// accumulator's read and clear each product, about what that many far entries
// cost in their transposed copy, so sparser bins at the end are left to the
// far part.
constexpr int kWindowBins = 8;

// Stored entries per row below which whole rows serve the products. A block's
// rows cost a second pass over their accumulator windows, about four vector
// lengths of traffic, which short rows (linear elements: 4 to 8 entries a
// stored row) do not pay back; on one thread their products were up to 1.8
// times slower than whole rows.
constexpr std::int64_t kMinEntriesPerRow = 10;

// The most rows a block's accumulator may span for its columns to be read as
// 16-bit offsets from its first row.
constexpr std::int64_t kNarrowSpan = std::int64_t(1) << 16;

// Values of a cache line. Every block's accumulator starts on a line of its
// own: blocks on different threads never write into one line, and the clears,
// copies and additions of the passes run on whole, aligned lines. (Packed end
// to end, the accumulators made one thread's products up to a tenth slower.)
constexpr std::int64_t kLineValues = static_cast<std::int64_t>(torvi::kMinimumAlignment / sizeof(double));

std::int64_t wholeLines(std::int64_t values)
{
    return (values + kLineValues - 1) / kLineValues * kLineValues;
}

// How far ahead of a row the first pass asks for the matrix's entries.
constexpr std::int64_t kPrefetchEntries = 128;

// `pointer` itself, hidden from the optimiser: an offset pointer that it
// would otherwise fold back into every index of a loop (one more addition an
// entry in the first pass) stays a plain base register.
template <class T> T* asBase(T* pointer)
{
#if defined(__GNUC__)
    asm("" : "+r"(pointer));
#endif
    return pointer;
}

// Zero-based columns of row i strictly ascending, every one in [i, n), only the
// first one equal to i.
bool ascendingUpperRow(const CsrMatrix& a, std::int64_t i, bool& belowDiagonal)
{
    std::int64_t previous = i - 1;
    for (std::int64_t k = a.begin(i), end = a.end(i); k < end; ++k)
    {
        const std::int64_t j = a.column(k);
        if (j < i || j >= a.rows)
        {
            belowDiagonal = true;
            return false;
        }
        if (j <= previous)
            return false;
        previous = j;
    }
    return true;
}

// How the rows of an upper triangle are stored.
enum class RowOrder
{
    ascending,     // every row's columns ascending from the diagonal
    unsorted,      // some rows out of order, none below the diagonal
    belowDiagonal, // some row with an entry below the diagonal or out of range
};

// Every row is looked at, by chunks of rows on the library's threads. A row
// with an entry below the diagonal or out of range fails the matrix for both
// forms, so it decides alone; rows out of order only send it to whole rows.
RowOrder upperRowOrder(const CsrMatrix& a)
{
    std::atomic<bool> unsorted{false}, belowDiagonal{false};
    parallelChunks(a.rows, libraryThreads().get(),
                   [&](std::int64_t first, std::int64_t end)
                   {
                       for (std::int64_t i = first; i < end; ++i)
                       {
                           bool below = false;
                           if (ascendingUpperRow(a, i, below))
                               continue;
                           unsorted.store(true, std::memory_order_relaxed);
                           if (below)
                           {
                               belowDiagonal.store(true, std::memory_order_relaxed);
                               return;
                           }
                       }
                   });
    if (belowDiagonal.load())
        return RowOrder::belowDiagonal;
    return unsorted.load() ? RowOrder::unsorted : RowOrder::ascending;
}

} // namespace

bool UpperBlockProduct::prepare(const CsrMatrix& a, Columns columns)
{
    m_ready = false;
    m_whole.clear();
    const std::int64_t n = a.rows;
    if (n <= 0)
        return false;
    const RowOrder order = upperRowOrder(a);
    if (order == RowOrder::belowDiagonal)
        return false;
    const std::int64_t stored = a.end(n - 1) - a.begin(0);
    if (order == RowOrder::unsorted || stored < kMinEntriesPerRow * n)
    {
        // Rows in no order, or short: whole rows need no order, and serve
        // every product.
        if (!m_whole.prepare(a))
            return false;
        m_a = a;
        m_ready = true;
        return true;
    }

    m_a = a; // the blocks' bounds read its order
    sizeBlocks(n);
    // The entries the blocks' rows hold: [first, last) of each block.
    std::vector<std::int64_t> firstOf(static_cast<std::size_t>(blocks())), lastOf(firstOf.size());
    measureWindows(a, columns, firstOf, lastOf);
    std::int64_t firstEntry = 0, lastEntry = 0;
    linkBlocks(firstOf, lastOf, firstEntry, lastEntry);
    transposeFarEntries(a);
    // The allocator starts the array on a cache line, and each block's part
    // is a whole number of lines. Each block's first pass clears the part its
    // passes read before it sums into it, so the array starts unset.
    m_accumulator.clear();
    m_accumulator.resize(static_cast<std::size_t>(m_accumulatorStart.back()));
    prepareNarrowColumns(firstEntry, lastEntry);

    m_a = a;
    m_ready = true;
    return true;
}

void UpperBlockProduct::sizeBlocks(std::int64_t n)
{
    const std::int64_t chunks = chunkCount(n);
    m_chunksPerBlock = std::clamp<std::int64_t>(chunks / kBlocks, 1, kMaxChunksPerBlock);
    const std::int64_t blocks = (chunks + m_chunksPerBlock - 1) / m_chunksPerBlock;
    const auto blockCount = static_cast<std::size_t>(blocks);
    m_reachEnd.assign(blockCount, 0);
    m_accumulatorStart.assign(blockCount + 1, 0);
    m_firstSource.assign(blockCount, 0);
    m_narrowBlock.assign(blockCount, 0);
    // Every row's entry is written by measureWindows().
    m_farBegin.clear();
    m_farBegin.resize(static_cast<std::size_t>(n));
}

void UpperBlockProduct::measureWindows(const CsrMatrix& a, Columns columns, std::vector<std::int64_t>& firstOf,
                                       std::vector<std::int64_t>& lastOf)
{
    const std::int64_t n = a.rows;
    const std::int64_t rows = m_chunksPerBlock * kChunkElements;
    forEachChunk(blocks(), threads(),
                 [&](std::int64_t b)
                 {
                     const std::int64_t begin = blockBegin(b), end = blockEnd(b);
                     std::array<std::int64_t, kWindowBins> reach{};
                     for (std::int64_t i = begin; i < end; ++i)
                         for (std::int64_t k = a.end(i) - 1; k >= a.begin(i); --k)
                         {
                             const std::int64_t j = a.column(k);
                             if (j < end)
                                 break;
                             const std::int64_t bin = (j - end) / rows;
                             if (bin < kWindowBins)
                                 ++reach[static_cast<std::size_t>(bin)];
                         }
                     int bins = kWindowBins;
                     while (bins > 0 && reach[static_cast<std::size_t>(bins) - 1] < rows / 2)
                         --bins;
                     const std::int64_t windowEnd = std::min(n, end + bins * rows);
                     // The rows the entries inside the window reach: the
                     // accumulator ends after the last of them, since the rows
                     // past it would only receive zeros (and y, a sum that
                     // starts from +0, is never -0, so adding those zeros would
                     // not change a bit of it).
                     std::int64_t reachEnd = end;
                     std::int64_t firstEntry = a.begin(begin), lastEntry = a.end(begin);
                     for (std::int64_t i = begin; i < end; ++i)
                     {
                         std::int64_t k = a.end(i);
                         while (k > a.begin(i) && a.column(k - 1) >= windowEnd)
                             --k;
                         m_farBegin[static_cast<std::size_t>(i)] = k;
                         if (k > a.begin(i))
                             reachEnd = std::max(reachEnd, a.column(k - 1) + 1);
                         firstEntry = std::min(firstEntry, a.begin(i));
                         lastEntry = std::max(lastEntry, a.end(i));
                     }
                     const auto at = static_cast<std::size_t>(b);
                     firstOf[at] = firstEntry;
                     lastOf[at] = lastEntry;
                     m_reachEnd[at] = reachEnd;
                     m_accumulatorStart[at + 1] = wholeLines(reachEnd - begin);
                     m_narrowBlock[at] =
                         columns == Columns::narrowWhereTheyFit && reachEnd - begin <= kNarrowSpan;
                 });
}

void UpperBlockProduct::linkBlocks(const std::vector<std::int64_t>& firstOf,
                                   const std::vector<std::int64_t>& lastOf, std::int64_t& firstEntry,
                                   std::int64_t& lastEntry)
{
    firstEntry = firstOf[0];
    lastEntry = lastOf[0];
    const std::int64_t blockCount = blocks();
    for (std::int64_t b = 0; b < blockCount; ++b)
    {
        const auto at = static_cast<std::size_t>(b);
        m_accumulatorStart[at + 1] += m_accumulatorStart[at];
        firstEntry = std::min(firstEntry, firstOf[at]);
        lastEntry = std::max(lastEntry, lastOf[at]);
        // The first earlier block whose accumulator reaches this block's rows
        // (windows are at most kWindowBins blocks long), or this block.
        const std::int64_t begin = blockBegin(b);
        std::int64_t source = std::max<std::int64_t>(0, b - kWindowBins);
        while (source < b && m_reachEnd[static_cast<std::size_t>(source)] <= begin)
            ++source;
        m_firstSource[at] = source;
    }
}

void UpperBlockProduct::transposeFarEntries(const CsrMatrix& a)
{
    const std::int64_t n = a.rows;
    m_farStart.assign(static_cast<std::size_t>(n) + 1, 0);
    std::int64_t* const farStart = m_farStart.data();
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t k = m_farBegin[static_cast<std::size_t>(i)], end = a.end(i); k < end; ++k)
            ++farStart[a.column(k) + 1];
    for (std::int64_t j = 0; j < n; ++j)
        farStart[j + 1] += farStart[j];
    m_farRows.resize(static_cast<std::size_t>(farStart[n]));
    m_farValues.resize(static_cast<std::size_t>(farStart[n]));
    std::vector<std::int64_t> fill(m_farStart.begin(), m_farStart.end() - 1);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t k = m_farBegin[static_cast<std::size_t>(i)], end = a.end(i); k < end; ++k)
        {
            const std::int64_t position = fill[static_cast<std::size_t>(a.column(k))]++;
            m_farRows[static_cast<std::size_t>(position)] = static_cast<int>(i);
            m_farValues[static_cast<std::size_t>(position)] = a.values[k];
        }
}

void UpperBlockProduct::prepareNarrowColumns(std::int64_t firstEntry, std::int64_t lastEntry)
{
    decltype(m_narrow)().swap(m_narrow);
    m_narrowOrigin = firstEntry;
    if (narrowBlocks() == 0)
        return;
    try
    {
        // Only the narrow blocks' entries inside their windows are written,
        // and only they are read.
        m_narrow.resize(static_cast<std::size_t>(lastEntry - firstEntry));
    }
    catch (const std::bad_alloc&)
    {
        // The wide columns serve, with the same bits.
        std::fill(m_narrowBlock.begin(), m_narrowBlock.end(), 0);
        return;
    }
    std::uint16_t* const narrow = m_narrow.data() - firstEntry;
    forEachChunk(blocks(), threads(),
                 [&](std::int64_t b)
                 {
                     if (!m_narrowBlock[static_cast<std::size_t>(b)])
                         return;
                     const std::int64_t begin = blockBegin(b), end = blockEnd(b);
                     for (std::int64_t i = begin; i < end; ++i)
                         for (std::int64_t k = m_a.begin(i), near = m_farBegin[static_cast<std::size_t>(i)];
                              k < near; ++k)
                             narrow[k] = static_cast<std::uint16_t>(m_a.column(k) - begin);
                 });
}

std::int64_t UpperBlockProduct::narrowBlocks() const
{
    return std::count(m_narrowBlock.begin(), m_narrowBlock.end(), char(1));
}

bool UpperBlockProduct::preparedFor(const CsrMatrix& a) const
{
    return m_ready && m_a.rows == a.rows && m_a.values == a.values && m_a.columns == a.columns &&
           m_a.rowBegin == a.rowBegin && m_a.rowEnd == a.rowEnd && m_a.base == a.base;
}

void UpperBlockProduct::clear()
{
    m_ready = false;
    m_whole.clear();
}

void UpperBlockProduct::release()
{
    m_ready = false;
    m_whole.release();
    decltype(m_farBegin)().swap(m_farBegin);
    std::vector<std::int64_t>().swap(m_reachEnd);
    std::vector<std::int64_t>().swap(m_accumulatorStart);
    std::vector<char>().swap(m_narrowBlock);
    decltype(m_narrow)().swap(m_narrow);
    std::vector<std::int64_t>().swap(m_firstSource);
    decltype(m_accumulator)().swap(m_accumulator);
    decltype(m_farStart)().swap(m_farStart);
    decltype(m_farRows)().swap(m_farRows);
    decltype(m_farValues)().swap(m_farValues);
}

void UpperBlockProduct::firstPass(std::int64_t block, const double* x) const
{
    if (m_narrowBlock[static_cast<std::size_t>(block)])
        firstPassRows(block, m_narrow.data() - m_narrowOrigin, blockBegin(block), x);
    else
        firstPassRows(block, m_a.columns, -std::int64_t(m_a.base), x);
}

// `columns[k]` is the column of entry k less `shift`: the caller's columns
// with shift = -base, or the narrow offsets with shift = the block's first row.
template <class Column>
void UpperBlockProduct::firstPassRows(std::int64_t block, const Column* __restrict columns,
                                      std::int64_t shift, const double* __restrict x) const
{
    const std::int64_t begin = blockBegin(block), end = blockEnd(block);
    // Indexed by row minus `begin`: the block's rows, then the rows its window
    // reaches.
    double* __restrict const own = accumulators() + m_accumulatorStart[static_cast<std::size_t>(block)];
    const double* __restrict const values = m_a.values;
    const int* __restrict const wide = m_a.columns;
    const std::int64_t* __restrict const farBegin = m_farBegin.data();
    // Indexed by the columns as they are read, which saves the index
    // arithmetic of every entry.
    const double* __restrict const xByColumn = asBase(x + shift);
    double* __restrict const ownByColumn = asBase(own + (shift - begin));
    const double* __restrict const xByWide = asBase(x - m_a.base);
    const std::int64_t diagonal = -shift;
    // The accumulator was read by the second passes of the previous product;
    // cleared here, just before it is written again, rather than there, where
    // it is only read.
    std::fill(own, own + (m_reachEnd[static_cast<std::size_t>(block)] - begin), 0.0);
    for (std::int64_t i = begin; i < end; ++i)
    {
        std::int64_t k = m_a.begin(i);
        const std::int64_t near = farBegin[i], last = m_a.end(i);
        // The matrix's two streams a little ahead: rows are short, and the
        // hardware alone does not keep them in flight.
        __builtin_prefetch(values + k + kPrefetchEntries);
        __builtin_prefetch(columns + k + kPrefetchEntries);
        const double xi = x[i];
        double sum = 0.0;
        // The diagonal, when stored, is the row's first entry and lies inside
        // the window.
        if (k < near && std::int64_t(columns[k]) == i + diagonal)
            sum = values[k++] * xi;
        // Each term once into the row's sum and once, transposed, into the
        // accumulator of a later row. One loop and one sum: rows vary in
        // length, and each further exit (an odd entry after pairs) would be a
        // branch the processor cannot foresee; the sums of consecutive rows
        // are independent chains.
        for (; k < near; ++k)
        {
            const std::int64_t j = columns[k];
            const double v = values[k];
            sum += v * xByColumn[j];
            ownByColumn[j] += v * xi;
        }
        // Past the window: gathered here, scattered by the far part.
        for (; k < last; ++k)
            sum += values[k] * xByWide[wide[k]];
        // The row's terms join its transposed ones in the accumulator: y is
        // written once, by the second pass.
        own[i - begin] += sum;
    }
}

void UpperBlockProduct::secondPass(std::int64_t block, const double* __restrict x, double* __restrict y) const
{
    const std::int64_t begin = blockBegin(block), end = blockEnd(block);
    double* const accumulator = accumulators();
    const double* __restrict const own =
        accumulator + m_accumulatorStart[static_cast<std::size_t>(block)] - begin;
    for (std::int64_t j = begin; j < end; ++j)
        y[j] = own[j];
    for (std::int64_t source = m_firstSource[static_cast<std::size_t>(block)]; source < block; ++source)
    {
        const std::int64_t reach = std::min(end, m_reachEnd[static_cast<std::size_t>(source)]);
        if (reach <= begin)
            continue;
        double* __restrict const window =
            accumulator + m_accumulatorStart[static_cast<std::size_t>(source)] - blockBegin(source);
        for (std::int64_t j = begin; j < reach; ++j)
            y[j] += window[j];
    }
    const std::int64_t* __restrict const farStart = m_farStart.data();
    const int* __restrict const farRows = m_farRows.data();
    const double* __restrict const farValues = m_farValues.data();
    for (std::int64_t j = begin; j < end; ++j)
    {
        const std::int64_t first = farStart[j], last = farStart[j + 1];
        if (first == last)
            continue;
        double sum = 0.0;
        for (std::int64_t t = first; t < last; ++t)
            sum += farValues[t] * x[farRows[t]];
        y[j] += sum;
    }
}

std::int64_t UpperBlockProduct::blockBegin(std::int64_t block) const
{
    return chunkBegin(block * m_chunksPerBlock);
}

std::int64_t UpperBlockProduct::blockEnd(std::int64_t block) const
{
    return std::min(m_a.rows, chunkBegin((block + 1) * m_chunksPerBlock));
}

int UpperBlockProduct::threads() const
{
    return libraryThreads().forWork(blocks(), 1);
}

void UpperBlockProduct::product(const double* x, double* y) const
{
    if (!m_whole.empty())
    {
        m_whole.product(x, y);
        return;
    }
    forEachChunkInPasses(
        blocks(), threads(), [&](std::int64_t block) { firstPass(block, x); }, [] {},
        [&](std::int64_t block) { secondPass(block, x, y); });
}

void UpperBlockProduct::productPair(const double* x0, double* y0, const double* x1, double* y1) const
{
    if (!m_whole.empty())
    {
        m_whole.productPair(x0, y0, x1, y1);
        return;
    }
    product(x0, y0);
    product(x1, y1);
}

double UpperBlockProduct::productPairResidual(const double* x0, double* y0, const double* x1, const double* b,
                                              double* r) const
{
    if (!m_whole.empty())
        return m_whole.productPairResidual(x0, y0, x1, b, r);
    productPair(x0, y0, x1, r);
    return axpyNorm2(static_cast<int>(m_a.rows), -1.0, b, 1, r, 1);
}

} // namespace torvi::mkl
