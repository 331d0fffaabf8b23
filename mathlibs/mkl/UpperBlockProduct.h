#pragma once

#include "../common/AlignedMemory.h"
#include "CsrMatrix.h"
#include "FullRowProduct.h"

#include <cstdint>
#include <vector>

namespace torvi::mkl
{

// Products with a symmetric matrix stored by its upper triangle that read each
// stored entry once, for a solver that multiplies by the same matrix many
// times.
//
// Each off-diagonal entry (i, j), j > i, adds a_ij x_j to y_i (gather) and
// a_ij x_i to y_j (scatter). The rows are cut into blocks of whole vector
// chunks of Parallel.h (so a solver can fuse its sums over a chunk into the
// product), how many depending on the order of the matrix. In the first pass each block sums its rows and
// scatters into an accumulator of its own that covers its rows and a window of
// rows past it. In the second pass each block adds, in block order, what the
// earlier blocks' windows hold for its rows, and then the entries that reach
// past the windows (kept apart, transposed, and gathered by their target row).
// Blocks and windows depend on the matrix alone, so the result is the same bit
// for bit whatever the thread count.
//
// On a banded numbering almost every entry lies inside a window and the
// matrix is read once per product: half the memory traffic of a copy with
// both triangles. On a scattered numbering most entries reach past the windows
// and their transposed copy is read as well, the traffic of whole rows; the
// extra memory is then about the caller's triangle once. Windows are sized per
// block from the matrix's own entries (see prepare()), so a poorly numbered
// matrix costs what whole rows cost instead of failing.
//
// Rows whose columns are not ascending (the first entry may be the diagonal)
// cannot be cut into a near and a far part; for such a matrix, and for one
// whose rows are short (fewer than 10 stored entries a row on average, where
// the windows' second pass costs more than the halved reading saves), the
// object keeps the whole-row copy of FullRowProduct and serves every product
// from it. The choice depends on the matrix alone.
//
// A block's accumulator reaches only as far as the block's rows reach inside
// its window: rows past the last one they touch would only add zeros.
//
// The columns of a block's entries inside its window lie between the block's
// first row and the end of its accumulator. Where that span is at most 65,536
// rows the block's products read them as 16-bit offsets from its first row,
// kept in an array beside the caller's (2 bytes an entry instead of 4), and
// otherwise the caller's 32-bit columns; both forms give the same bits.
//
// The accumulators are the object's own: one product at a time. The caller's
// arrays must stay unchanged while the object refers to them.
class UpperBlockProduct
{
public:
    // How the first pass reads the columns of the entries inside the windows.
    enum class Columns
    {
        narrowWhereTheyFit, // 16-bit offsets for every block whose span allows them
        wide,               // the caller's columns alone
    };

    // Refers to the upper triangle `a` and builds the windows, or the whole-row
    // copy for unsorted rows. False, leaving the object empty, when a row holds
    // an entry below the diagonal or a column out of range. Throws
    // std::bad_alloc, leaving the object empty; without memory for the narrow
    // columns alone the blocks read the wide ones. The rows and blocks are
    // looked at on the library's threads; what they find depends on the
    // matrix alone.
    bool prepare(const CsrMatrix& a, Columns columns = Columns::narrowWhereTheyFit);

    // Whether the object refers to exactly these arrays.
    bool preparedFor(const CsrMatrix& a) const;

    bool empty() const { return !m_ready; }

    // Whether the products run on blocks (firstPass and secondPass may be
    // called), not on the whole-row copy.
    bool blocked() const { return m_ready && m_whole.empty(); }

    // The whole-row copy serving a matrix with unsorted rows, or an empty one.
    const FullRowProduct& wholeRows() const { return m_whole; }

    // Forgets the matrix and keeps the memory for the next one.
    void clear();

    // Forgets the matrix and returns the memory.
    void release();

    // y := A x. x and y must not overlap.
    void product(const double* x, double* y) const;

    // y0 := A x0 and y1 := A x1, each the same bits as product() alone.
    void productPair(const double* x0, double* y0, const double* x1, double* y1) const;

    // productPair with y1 = r, then r -= b; the Euclidean norm of r, with the
    // bits of axpyNorm2.
    double productPairResidual(const double* x0, double* y0, const double* x1, const double* b,
                               double* r) const;

    // The two passes of product() for one block, when blocked(): every
    // block's first pass must be done before any block's second pass. The
    // first pass sums into the accumulators alone; the second pass of a block
    // writes its rows of y, once, final. Block b holds the vector chunks
    // [b * chunksPerBlock(), (b + 1) * chunksPerBlock()) of Parallel.h (the
    // last one fewer).
    void firstPass(std::int64_t block, const double* x) const;
    void secondPass(std::int64_t block, const double* x, double* y) const;

    // The first block whose first pass the second pass of `block` reads: it
    // needs the first passes of the blocks from there to `block` itself, and
    // no others.
    std::int64_t firstSourceOf(std::int64_t block) const
    {
        return m_firstSource[static_cast<std::size_t>(block)];
    }

    std::int64_t blocks() const { return static_cast<std::int64_t>(m_reachEnd.size()); }
    std::int64_t chunksPerBlock() const { return m_chunksPerBlock; }

    // Entries kept apart because they reach past their block's window: what
    // the matrix's numbering costs.
    std::int64_t farEntries() const { return static_cast<std::int64_t>(m_farValues.size()); }

    // Blocks whose first pass reads 16-bit column offsets.
    std::int64_t narrowBlocks() const;

private:
    std::int64_t blockBegin(std::int64_t block) const;
    std::int64_t blockEnd(std::int64_t block) const;
    int threads() const;
    double* accumulators() const { return m_accumulator.data(); }
    // The steps of prepare() for a matrix served by blocks, in this order.
    // The blocks of n rows, their per-block arrays sized and cleared.
    void sizeBlocks(std::int64_t n);
    // Each block's window on its own: where its rows' far entries begin, the
    // rows its window entries reach, its accumulator's length (at
    // m_accumulatorStart[b + 1] until linkBlocks sums the starts), whether it
    // reads narrow columns, and the entries [firstOf[b], lastOf[b]) its rows hold.
    void measureWindows(const CsrMatrix& a, Columns columns, std::vector<std::int64_t>& firstOf,
                        std::vector<std::int64_t>& lastOf);
    // The accumulators' starts, each block's first source, and the entries
    // [firstEntry, lastEntry) of all blocks.
    void linkBlocks(const std::vector<std::int64_t>& firstOf, const std::vector<std::int64_t>& lastOf,
                    std::int64_t& firstEntry, std::int64_t& lastEntry);
    // The far entries, transposed: row j lists (i, a_ij) by ascending i.
    void transposeFarEntries(const CsrMatrix& a);
    void prepareNarrowColumns(std::int64_t firstEntry, std::int64_t lastEntry);
    template <class Column>
    void firstPassRows(std::int64_t block, const Column* columns, std::int64_t shift, const double* x) const;

    // The arrays the products read in every call are aligned vectors: on a
    // cache line, and a large one on pages of its own.
    CsrMatrix m_a;
    bool m_ready = false;
    FullRowProduct m_whole;
    std::int64_t m_chunksPerBlock = 1;
    // Per row, zero-based: where the entries past the block's window begin.
    torvi::UnsetAlignedVector<std::int64_t> m_farBegin;
    // Per block (the entries of its rows with columns inside its window are
    // summed into its accumulator, the others are far): the end of the rows
    // those entries reach (the accumulator holds the rows from the block's
    // first one to m_reachEnd[b]), where the accumulator starts in
    // accumulators(), the first earlier block whose accumulator reaches it
    // (the block itself when none does), and whether the block reads narrow
    // columns.
    std::vector<std::int64_t> m_reachEnd;
    std::vector<std::int64_t> m_accumulatorStart;
    std::vector<std::int64_t> m_firstSource;
    std::vector<char> m_narrowBlock;
    // Column minus the block's first row, for the entries inside the window of
    // a narrow block, at the entry's own position (less m_narrowOrigin);
    // other positions are unused.
    torvi::UnsetAlignedVector<std::uint16_t> m_narrow;
    std::int64_t m_narrowOrigin = 0;
    // Each block's first pass clears its part before it sums into it. Each
    // begins on a cache line of its own.
    mutable torvi::UnsetAlignedVector<double> m_accumulator;
    // The far entries by target row, sources ascending.
    torvi::AlignedVector<std::int64_t> m_farStart;
    torvi::AlignedVector<int> m_farRows;
    torvi::AlignedVector<double> m_farValues;
};

} // namespace torvi::mkl
