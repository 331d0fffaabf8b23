#pragma once

#include "CsrMatrix.h"

#include <cstdint>

namespace torvi::mkl
{

// The Jacobi step of a running conjugate-gradient solve, made cheap.
//
// Each iteration the solve asks its caller for z = D^-1 r, which the caller
// answers with the diagonal solve on the unchanged matrix. Read afresh, that
// costs a walk over the row structure and one division per row, as much as a
// third of the iteration; the inverse diagonal of the solve's matrix is kept
// instead, from the first such answer to the end of the solve.
//
// A solve is known by its work array. It begins with dcg_init and ends with the
// next dcg_init on the same thread, when the work array is freed, when the solve
// reports its final code, or with mkl_free_buffers. Only a diagonal solve that
// answers the request the solve has just made (its x and y are the solve's
// residual and preconditioned-residual blocks, on the same thread, with the
// solve's order) reads the kept diagonal; every other call reads the matrix.
// The matrix must therefore stay as it is for the length of one solve, which
// the conjugate-gradient method needs anyway.
//
// The state is per thread (thread_local): solves on different task threads
// never see each other's.
class JacobiSession
{
public:
    // dcg_init with this work array: a new solve.
    static void begin(const double* work, std::int64_t n);

    // dcg is about to ask for the preconditioner (or, with pending = false,
    // has been called again and no request is open).
    static void setPending(const double* work, bool pending);

    // The work array is freed or the solve has finished.
    static void end(const void* work);

    // mkl_free_buffers: forget everything and release the memory.
    static void release();

    // The inverse diagonal (missing or zero entries counted as 1) to use for
    // y := D^-1 x, when this call answers the open request of this thread's
    // solve; null otherwise, and when its memory cannot be had.
    static const double* inverseDiagonal(const CsrMatrix& a, const double* x, const double* y);
};

} // namespace torvi::mkl
