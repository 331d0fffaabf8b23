#pragma once

#include <cstdint>

namespace torvi::mkl
{

// BLAS level-1 semantics: n <= 0 does nothing (or gives 0); a negative increment
// walks the vector from its far end, as in reference BLAS. Contiguous vectors
// (increments 1) of useful length run on the library's threads.

// Euclidean norm, safe from overflow and underflow of the squares.
double norm2(int n, const double* x, int incx);

// y := alpha * x + y.
void axpy(int n, double alpha, const double* x, int incx, double* y, int incy);

// y := alpha * x + y, then the norm of the new y: the same bits as axpy followed
// by norm2, with one pass over the vectors.
double axpyNorm2(int n, double alpha, const double* x, int incx, double* y, int incy);

// y := x.
void copy(int n, const double* x, int incx, double* y, int incy);

// r[i] := a[i] * b[i] for i < n.
void multiply(int n, const double* a, const double* b, double* r);

// The pieces of axpyNorm2 on contiguous vectors, for kernels that fuse it into
// another pass and must give its very bits: y[begin, end) := alpha x + y, then
// the sum of the squares of the new y[begin, end), for each chunk of
// Parallel.h; the sums are added in chunk order into `sum`, from which
// normFromSum gives the norm of y.
double axpySumOfSquares(double alpha, const double* x, double* y, std::int64_t begin, std::int64_t end);
double normFromSum(double sum, int n, const double* y);

// Dot product of contiguous vectors; the partial sums are added in a fixed order.
double dot(long n, const double* x, const double* y, int threads);

// Contiguous vectors of at least this many elements per thread are worth splitting.
constexpr long kVectorElementsPerThread = 16384;

} // namespace torvi::mkl
