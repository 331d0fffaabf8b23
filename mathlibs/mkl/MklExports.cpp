/*
 * Adapts the C calling shapes of the library to the kernels in torvi::mkl. Most numeric entries
 * take their scalars by pointer, read them here and pass them on by value, while arrays go through
 * as bare pointers. The sparse entries first wrap the caller's arrays in a CsrMatrix view, which
 * lasts for the call. Memory entries also keep the solve session in step, since a session is tied
 * to its work array. The assertions at the end tie each signature to the function type it is
 * loaded as.
 */
#include "../common/AlignedMemory.h"
#include "../common/Export.h"
#include "../common/ThreadCount.h"
#include "BandedProduct.h"
#include "ConjugateGradient.h"
#include "CsrSolve.h"
#include "DenseSolve.h"
#include "JacobiCg.h"
#include "SolveSession.h"
#include "SymmetricProduct.h"
#include "VectorKernels.h"
#include "torvi/MklRoutines.h"

#include <cctype>
#include <type_traits>

// The entry points of libtorviMKL.so, with the prefixed names the loader looks up.

namespace
{

// The symmetric products read one-based arrays (torvi::kCsrIndexBase) with
// consecutive row pointers.
torvi::mkl::CsrMatrix symmetricView(int rows, const double* values, const int* rowStart, const int* columns)
{
    // The view borrows the caller's arrays and copies nothing, so building one for each call costs
    // only a few assignments.
    torvi::mkl::CsrMatrix a;
    a.rows = rows;
    a.values = values;
    a.columns = columns;
    a.rowBegin = rowStart;
    // Row i ends where row i + 1 begins, so one array of rows + 1 entries serves as both. With
    // rowStart = {1, 3, 4}, row 0 has begin 1 and end 3, thus two entries, and row 1 has begin 3
    // and end 4, thus one.
    a.rowEnd = rowStart + 1;
    a.base = 1;
    return a;
}

torvi::mkl::Triangle triangleOf(const char* uplo)
{
    // Only the first character counts, in either case, and anything but 'l' or 'L' selects the
    // upper triangle. The cast is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    const bool lower = std::tolower(static_cast<unsigned char>(*uplo)) == 'l';
    return lower ? torvi::mkl::Triangle::Lower : torvi::mkl::Triangle::Upper;
}

} // namespace

TORVI_EXPORT void* torvi_mkl_malloc(std::size_t bytes, int alignment)
{
    // A zero or negative alignment is passed as 0; cast directly, a negative one would become a
    // huge std::size_t.
    return torvi::allocateAligned(bytes, alignment > 0 ? static_cast<std::size_t>(alignment) : 0);
}

TORVI_EXPORT void torvi_mkl_free(void* block)
{
    // The session is ended while the block is still allocated. Once released, the same address may
    // be handed out again, and a session still known by it could be taken for one of the new
    // owner's.
    torvi::mkl::SolveSession::end(block);
    torvi::releaseAligned(block);
}

TORVI_EXPORT void torvi_mkl_free_buffers()
{
    torvi::mkl::releaseSymmetricProductBuffers();
    torvi::mkl::SolveSession::release();
}

TORVI_EXPORT void torvi_mkl_set_num_threads(int threads)
{
    torvi::libraryThreads().set(threads);
}

TORVI_EXPORT double torvi_dnrm2(const int* n, const double* x, const int* incx)
{
    return torvi::mkl::norm2(*n, x, *incx);
}

TORVI_EXPORT void torvi_daxpy(const int* n, const double* alpha, const double* x, const int* incx, double* y,
                              const int* incy)
{
    torvi::mkl::axpy(*n, *alpha, x, *incx, y, *incy);
}

// y := alpha x + y and the norm of the new y, the same bit for bit as
// torvi_daxpy followed by torvi_dnrm2.
TORVI_EXPORT double torvi_daxpy_nrm2(const int* n, const double* alpha, const double* x, const int* incx,
                                     double* y, const int* incy)
{
    // The update and the norm go to one kernel call, so the caller needs no second call over y.
    return torvi::mkl::axpyNorm2(*n, *alpha, x, *incx, y, *incy);
}

TORVI_EXPORT void torvi_dcopy(const int* n, const double* x, const int* incx, double* y, const int* incy)
{
    torvi::mkl::copy(*n, x, *incx, y, *incy);
}

TORVI_EXPORT void torvi_dgbmv(const char* trans, const int* m, const int* n, const int* kl, const int* ku,
                              const double* alpha, const double* a, const int* lda, const double* x,
                              const int* incx, const double* beta, double* y, const int* incy)
{
    torvi::mkl::bandedProduct(*trans, *m, *n, *kl, *ku, *alpha, a, *lda, x, *incx, *beta, y, *incy);
}

TORVI_EXPORT void torvi_mkl_dcsrsymv(const char* uplo, const int* m, const double* values,
                                     const int* rowStart, const int* columns, const double* x, double* y)
{
    // An empty matrix returns before uplo or any array is read, and y is left as it was.
    if (*m <= 0)
        return;
    torvi::mkl::symmetricProduct(triangleOf(uplo), symmetricView(*m, values, rowStart, columns), x, y);
}

// Two products with one matrix in one pass: y0 := A x0, y1 := A x1, each the
// same bit for bit as torvi_mkl_dcsrsymv gives alone.
TORVI_EXPORT void torvi_mkl_dcsrsymv_pair(const char* uplo, const int* m, const double* values,
                                          const int* rowStart, const int* columns, const double* x0,
                                          double* y0, const double* x1, double* y1)
{
    // Both outputs stay untouched for an empty matrix.
    if (*m <= 0)
        return;
    torvi::mkl::symmetricProductPair(triangleOf(uplo), symmetricView(*m, values, rowStart, columns), x0, y0,
                                     x1, y1);
}

// y0 := A x0 and r := A x1 - b with the norm of r, the same bit for bit as
// torvi_mkl_dcsrsymv_pair followed by torvi_daxpy_nrm2 with alpha = -1.
TORVI_EXPORT double torvi_mkl_dcsrsymv_pair_residual(const char* uplo, const int* m, const double* values,
                                                     const int* rowStart, const int* columns,
                                                     const double* x0, double* y0, const double* x1,
                                                     const double* b, double* r)
{
    // The norm of an empty residual is zero; y0 and r are not written.
    if (*m <= 0)
        return 0.0;
    return torvi::mkl::symmetricProductPairResidual(
        triangleOf(uplo), symmetricView(*m, values, rowStart, columns), x0, y0, x1, b, r);
}

TORVI_EXPORT void torvi_mkl_dcsrsv(const char* transa, const int* m, const double* alpha,
                                   const char* matdescra, const double* values, const int* columns,
                                   const int* rowBegin, const int* rowEnd, const double* x, double* y)
{
    if (*m <= 0)
        return;
    torvi::mkl::CsrMatrix a;
    a.rows = *m;
    a.values = values;
    a.columns = columns;
    // Begin and end come as separate arrays here, so the rows need not follow one another in
    // storage as they must in symmetricView.
    a.rowBegin = rowBegin;
    a.rowEnd = rowEnd;
    // The index base is taken from the descriptor instead of being fixed at 1. The descriptor
    // itself also goes on to csrSolve.
    a.base = torvi::mkl::descriptorBase(matdescra);
    torvi::mkl::csrSolve(*transa, *alpha, matdescra, a, x, y);
}

TORVI_EXPORT void torvi_dcg_init(const int* n, const double* x, const double* b, int* request, int* ipar,
                                 double* dpar, double* work)
{
    // x and b are part of the calling shape but play no role in the initialisation; only the
    // order, the protocol arrays and the work array are passed on.
    torvi::mkl::cgInit(*n, request, ipar, dpar, work);
}

TORVI_EXPORT void torvi_dcg_check(const int* n, const double* x, const double* b, int* request, int* ipar,
                                  double* dpar, double* work)
{
    // The check gets the order and the protocol arrays alone, so x, b and work are not read.
    torvi::mkl::cgCheck(*n, request, ipar, dpar);
}

TORVI_EXPORT void torvi_dcg(const int* n, double* x, const double* b, int* request, int* ipar, double* dpar,
                            double* work)
{
    // One call makes one step of the reverse communication: the caller reads request, does what it
    // asks and calls again with the same arrays.
    torvi::mkl::cgStep(*n, x, b, request, ipar, dpar, work);
}

// The count comes from ipar alone, and the other arguments only fill out the signature.
TORVI_EXPORT void torvi_dcg_get(const int* n, const double* x, const double* b, const int* request,
                                const int* ipar, const double* dpar, const double* work, int* iterations)
{
    *iterations = torvi::mkl::cgIterations(ipar);
}

TORVI_EXPORT int torvi_dcg_jacobi(const int* n, const double* values, const int* rowStart, const int* columns,
                                  const double* b, double* x, const int* limit, torvi::DcgStopFn* stop,
                                  void* context, double* work, double* residual, int* iterations)
{
    // The whole solve runs inside this call, with stop called back along the way and context
    // handed to it. The matrix is viewed as one-based with consecutive rows and must hold the
    // upper triangle. The final code is the return value, and the iteration count is written
    // through the reference.
    return torvi::mkl::jacobiCg(symmetricView(*n, values, rowStart, columns), b, x, *limit, stop, context,
                                work, residual, *iterations);
}

TORVI_EXPORT void torvi_dgesv(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                              const int* ldb, int* info)
{
    // info is bound by reference, so the outcome of the solve reaches the caller through it.
    torvi::mkl::denseSolve(*n, *nrhs, a, *lda, ipiv, b, *ldb, *info);
}

TORVI_EXPORT void torvi_vdMul(int n, const double* a, const double* b, double* r)
{
    // Unlike the other vector entries, this one takes n by value and has no strides.
    torvi::mkl::multiply(n, a, b, r);
}

// The exported shapes must be exactly the ones the loader stores them as.
static_assert(std::is_same_v<decltype(torvi_mkl_malloc), torvi::MklMallocFn>);
// A lookup by name carries no type, so a changed parameter would otherwise surface only as a bad
// call at run time. is_same_v compares the full function types and stops the build instead.
static_assert(std::is_same_v<decltype(torvi_mkl_free), torvi::MklFreeFn>);
static_assert(std::is_same_v<decltype(torvi_mkl_free_buffers), torvi::MklFreeBuffersFn>);
static_assert(std::is_same_v<decltype(torvi_mkl_set_num_threads), torvi::MklSetNumThreadsFn>);
static_assert(std::is_same_v<decltype(torvi_dnrm2), torvi::DnrmFn>);
static_assert(std::is_same_v<decltype(torvi_daxpy), torvi::DaxpyFn>);
static_assert(std::is_same_v<decltype(torvi_dcopy), torvi::DcopyFn>);
static_assert(std::is_same_v<decltype(torvi_dgbmv), torvi::DgbmvFn>);
static_assert(std::is_same_v<decltype(torvi_mkl_dcsrsymv), torvi::CsrSymvFn>);
static_assert(std::is_same_v<decltype(torvi_mkl_dcsrsv), torvi::CsrSvFn>);
static_assert(std::is_same_v<decltype(torvi_dcg_init), torvi::DcgInitFn>);
// The check has the same parameter list as the initialisation and shares its type.
static_assert(std::is_same_v<decltype(torvi_dcg_check), torvi::DcgInitFn>);
static_assert(std::is_same_v<decltype(torvi_dcg), torvi::DcgFn>);
static_assert(std::is_same_v<decltype(torvi_dcg_get), torvi::DcgGetFn>);
static_assert(std::is_same_v<decltype(torvi_dgesv), torvi::DgesvFn>);
static_assert(std::is_same_v<decltype(torvi_vdMul), torvi::VdMulFn>);
static_assert(std::is_same_v<decltype(torvi_mkl_dcsrsymv_pair), torvi::CsrSymvPairFn>);
static_assert(std::is_same_v<decltype(torvi_daxpy_nrm2), torvi::DaxpyNrm2Fn>);
static_assert(std::is_same_v<decltype(torvi_mkl_dcsrsymv_pair_residual), torvi::CsrSymvPairResidualFn>);
static_assert(std::is_same_v<decltype(torvi_dcg_jacobi), torvi::DcgJacobiFn>);
