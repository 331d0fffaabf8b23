#pragma once

#include "CsrMatrix.h"

#include <cstdint>

namespace torvi::mkl
{

class UpperBlockProduct;

// What a running conjugate-gradient solve keeps of its matrix, so that the
// answers to its requests cost less than reading the matrix afresh.
//
// Each iteration the solve asks its caller for z = D^-1 r and for A p, which
// the caller answers with the diagonal solve and the symmetric product on the
// unchanged matrix. Read afresh, the diagonal solve costs a walk over the row
// structure and one division per row, as much as a third of the iteration, and
// the product over one stored triangle cannot be split over threads without
// moving the transposed half of every row between them. So the solve keeps
//   - the inverse diagonal, from the first answer to a preconditioner request
//     to the end of the iteration;
//   - the matrix prepared for its products (UpperBlockProduct), from the
//     first answer to a product request until the solve's work array is freed.
//
// A solve is known by its work array. It begins with dcg_init and ends with the
// next dcg_init on the same thread, when the work array is freed, or with
// mkl_free_buffers; its iteration ends when it reports its final code.
//   - Only a diagonal solve that answers the request the solve has just made
//     (its x and y are the solve's residual and preconditioned-residual blocks,
//     on the same thread, with the solve's order) reads the kept diagonal.
//   - The prepared matrix is made by a product that answers the solve's open
//     product request (x and y its blocks 0 and 1); from then on every product
//     over the upper triangle of those very arrays, on the same thread and
//     before the solve ends, reads it, among them the products of the iterate
//     that a caller's stopping test takes. So the solve's products all agree
//     bit for bit, however they are grouped.
// Every other call reads the matrix. The matrix must therefore stay as it is
// for the length of one solve, which the conjugate-gradient method needs anyway.
//
// The state is per thread (thread_local): solves on different task threads
// never see each other's.
class SolveSession
{
public:
    // dcg_init with this work array: a new solve.
    static void begin(const double* work, std::int64_t n);

    // dcg is about to ask for `request` (kRequestProduct or
    // kRequestPreconditioner), or, with 0, has been called again and no request
    // is open.
    static void setOpenRequest(const double* work, int request);

    // The solve has reported its final code: the iteration is over. The
    // prepared matrix stays for the caller's last stopping test.
    static void finish(const double* work);

    // The work array is freed.
    static void end(const void* work);

    // mkl_free_buffers: forget everything and release the memory.
    static void release();

    // The inverse diagonal (missing or zero entries counted as 1) to use for
    // y := D^-1 x, when this call answers the open request of this thread's
    // solve; null otherwise, and when its memory cannot be had.
    static const double* inverseDiagonal(const CsrMatrix& a, const double* x, const double* y);

    // The prepared matrix for y := A x with A given by its upper triangle `a`,
    // when this thread's solve has one for these arrays, or when this call
    // answers the solve's open product request and `a` can be prepared; null
    // otherwise (the plain product then serves), and when memory is short.
    static const UpperBlockProduct* upperProduct(const CsrMatrix& a, const double* x, const double* y);
};

} // namespace torvi::mkl
