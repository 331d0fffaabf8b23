#pragma once

#include "../common/AlignedMemory.h"
#include "CsrMatrix.h"
#include "FullRowsAvx.h"

#include <cstdint>
#include <vector>

namespace torvi::mkl
{

// Products with a symmetric matrix stored by its upper triangle that take each
// row whole, for a solver that multiplies by the same matrix many times. The
// solves use it through UpperBlockProduct, for matrices whose rows are not in
// ascending column order.
//
// The product over one stored triangle must add every off-diagonal entry twice,
// once into its own row and once, transposed, into another row; split over
// threads, the transposed additions land in other threads' rows. Here the
// matrix is copied once with both triangles, each row whole and in one piece
// (the entries left of the diagonal, then the stored row): each row is then a
// plain sum over one stretch of memory that one thread finishes alone, in one
// loop whatever the split of its entries between the triangles. The copy
// costs about twice the memory of the caller's triangle (which the products
// then no longer read) and takes about as long to build as a few products.
//
// Row i is summed in a fixed order: its entries by ascending column into two
// sums (even and odd positions), then even + odd. So the result is the same
// bit for bit whatever the thread count, and the same for the pair product as
// for each vector alone. The caller's arrays must stay unchanged while the
// object refers to them.
class FullRowProduct
{
public:
    // Refers to the upper triangle `a` and builds the copy of its transpose.
    // False, leaving the object empty, when a row holds an entry below the
    // diagonal or a column out of range: the plain product, which ignores such
    // entries, must serve that matrix. Throws std::bad_alloc, leaving the object
    // empty.
    bool prepare(const CsrMatrix& a);

    // Whether the object refers to exactly these arrays.
    bool preparedFor(const CsrMatrix& a) const;

    bool empty() const { return !m_ready; }

    // Forgets the matrix and keeps the memory for the next one.
    void clear() { m_ready = false; }

    // Forgets the matrix and returns the memory.
    void release();

    // y := A x. x and y must not overlap.
    void product(const double* x, double* y) const;

    // y0 := A x0 and y1 := A x1 in one pass, each the same bit for bit as
    // product() gives alone. No two of the four vectors may overlap.
    void productPair(const double* x0, double* y0, const double* x1, double* y1) const;

    // y0 := A x0 and r := A x1 - b, returning the Euclidean norm of r: the same
    // bits as productPair (with y1 = r) followed by axpyNorm2 with alpha = -1
    // and x = b. No two of the five vectors may overlap.
    double productPairResidual(const double* x0, double* y0, const double* x1, const double* b,
                               double* r) const;

    // Rows [r0, r1) of product(): the very operations the whole product runs
    // on those rows, for solvers that fuse more work into their pass over the
    // rows. Run on the calling thread.
    void productRows(std::int64_t r0, std::int64_t r1, const double* x, double* y) const;

private:
    void rowsOf(RowVectors form, std::int64_t r0, std::int64_t r1, const double* x0, double* y0,
                const double* x1, double* y1) const;
    template <int V>
    void rows(std::int64_t r0, std::int64_t r1, const double* x0, double* y0, const double* x1,
              double* y1) const;
    int threads() const;
    template <int V> void run(const double* x0, double* y0, const double* x1, double* y1) const;

    CsrMatrix m_a;
    bool m_ready = false;
    // Both triangles, zero-based: row i holds the entries (j, a_ij) of every
    // column j by ascending j. From the aligned allocator: a large array on
    // pages of its own.
    torvi::AlignedVector<std::int64_t> m_start;
    torvi::UnsetAlignedVector<int> m_columns;
    torvi::UnsetAlignedVector<double> m_values;
    // Rows [m_chunks[c], m_chunks[c + 1]) form chunk c; chunks hold about equal
    // numbers of entries and are shared among the library's threads.
    std::vector<std::int64_t> m_chunks;
};

} // namespace torvi::mkl
