#pragma once

#include <cstddef>

// Call shapes of the routines of the MKL-style math library (libtorviMKL.so).
// They follow the public Intel MKL C interface: BLAS, LAPACK, sparse and
// iterative-solver routines take their scalars by address, integers are
// 32-bit. The library exports each one with a "torvi_" prefix (see the version
// script in mathlibs/mkl) and the loader stores it under the plain MKL name.
namespace torvi
{

using MklMallocFn = void*(std::size_t bytes, int alignment);
using MklFreeFn = void(void* block);
using MklFreeBuffersFn = void();
using MklSetNumThreadsFn = void(int threads);

using DnrmFn = double(const int* n, const double* x, const int* incx);
using DaxpyFn = void(const int* n, const double* alpha, const double* x, const int* incx, double* y,
                     const int* incy);
using DcopyFn = void(const int* n, const double* x, const int* incx, double* y, const int* incy);
using DgbmvFn = void(const char* trans, const int* m, const int* n, const int* kl, const int* ku,
                     const double* alpha, const double* a, const int* lda, const double* x, const int* incx,
                     const double* beta, double* y, const int* incy);

// Compressed sparse rows, see SparseMatrixLayout.h for the index base.
using CsrSymvFn = void(const char* uplo, const int* m, const double* values, const int* rowStart,
                       const int* columns, const double* x, double* y);
// Two products with one matrix in one pass (y0 := A x0, y1 := A x1), each the
// same bit for bit as CsrSymvFn gives alone. Not an MKL routine: it lets a
// solver that needs the product of its iterate and of its search direction in
// one iteration read the matrix once.
using CsrSymvPairFn = void(const char* uplo, const int* m, const double* values, const int* rowStart,
                           const int* columns, const double* x0, double* y0, const double* x1, double* y1);
// y0 := A x0 and r := A x1 - b in one pass over the matrix, then returns the
// Euclidean norm of r: the same values, bit for bit, as CsrSymvPairFn (with
// y1 = r) followed by DaxpyNrm2Fn with alpha = -1, x = b and increments 1. Not
// an MKL routine: it gives a solver the product of its search direction and the
// true residual of its iterate with one pass over the matrix and the vectors.
using CsrSymvPairResidualFn = double(const char* uplo, const int* m, const double* values,
                                     const int* rowStart, const int* columns, const double* x0, double* y0,
                                     const double* x1, const double* b, double* r);
// y := alpha x + y, then returns the Euclidean norm of the new y: the same
// values, bit for bit, as DaxpyFn followed by DnrmFn on y. Not an MKL routine:
// it gives a solver's true residual |A x - b| in one pass over the vectors.
using DaxpyNrm2Fn = double(const int* n, const double* alpha, const double* x, const int* incx, double* y,
                           const int* incy);
// matdescra: 4 characters: kind ('d' diagonal or 't' triangular), triangle
// ('l' or 'u'), diagonal ('n' non-unit or 'u' unit) and index base ('f' one-based,
// 'c' zero-based).
using CsrSvFn = void(const char* transa, const int* m, const double* alpha, const char* matdescra,
                     const double* values, const int* columns, const int* rowBegin, const int* rowEnd,
                     const double* x, double* y);

// Reverse-communication conjugate gradient; see ConjugateGradientProtocol.h.
// dcg_init and dcg_check read x; dcg updates it in place.
using DcgInitFn = void(const int* n, const double* x, const double* b, int* request, int* ipar, double* dpar,
                       double* work);
using DcgFn = void(const int* n, double* x, const double* b, int* request, int* ipar, double* dpar,
                   double* work);
using DcgGetFn = void(const int* n, const double* x, const double* b, const int* request, const int* ipar,
                      const double* dpar, const double* work, int* iterations);

// The whole Jacobi-preconditioned conjugate gradient in one call, for the
// upper triangle of a symmetric positive definite matrix in one-based rows
// (consecutive row pointers): the same iterates, stop-test values and final
// code, bit for bit, as the reverse-communication solve above driven with the
// preconditioner (parameter 10 = 1), the iteration limit *limit, mkl_dcsrsv
// for the preconditioner and, after every iteration, the stop test answered
// with |A x - b| from mkl_dcsrsymv, daxpy and dnrm2. x is set to 0 first; work
// holds 4 n values, residual n. stop (may be null: never asked, no true
// residual formed) gets the residual norm and the iterations done and returns
// nonzero to end the solve; it must not throw. Returns the protocol's final
// code and stores the iterations done. Not an MKL routine: it reads the matrix
// once per iteration for the products of the search direction and of the
// iterate and fuses the vector updates into one pass.
using DcgStopFn = int(void* context, double residual, int iterations);
using DcgJacobiFn = int(const int* n, const double* values, const int* rowStart, const int* columns,
                        const double* b, double* x, const int* limit, DcgStopFn* stop, void* context,
                        double* work, double* residual, int* iterations);

// LAPACK dgesv: column-major, one-based pivots, LAPACK's info codes.
using DgesvFn = void(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                     const int* ldb, int* info);

// Element-wise product r[i] = a[i] * b[i] (the MKL vector-math call takes n by value).
using VdMulFn = void(int n, const double* a, const double* b, double* r);

} // namespace torvi
