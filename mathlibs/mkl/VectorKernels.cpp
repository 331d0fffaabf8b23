#include "VectorKernels.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "CgChunks.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace torvi::mkl
{

namespace
{

// Index of the first element visited by a BLAS loop with increment `inc`.
std::int64_t blasStart(int n, int inc)
{
    return inc < 0 ? std::int64_t(1 - n) * inc : 0;
}

int vectorThreads(std::int64_t n)
{
    return libraryThreads().forWork(n, kVectorElementsPerThread);
}

double sumOfSquares(const double* x, std::int64_t begin, std::int64_t end)
{
    return dotChunk(x, x, begin, end);
}

// The norm by scaling with the largest magnitude: slower, but exact in range for
// vectors whose squares overflow or underflow. NaN anywhere gives NaN.
double scaledNorm(int n, const double* x, int incx)
{
    double scale = 0.0;
    std::int64_t index = blasStart(n, incx);
    for (int i = 0; i < n; ++i, index += incx)
    {
        const double magnitude = std::fabs(x[index]);
        if (std::isnan(magnitude))
            return magnitude;
        if (magnitude > scale)
            scale = magnitude;
    }
    if (scale == 0.0 || std::isinf(scale))
        return scale;
    double sum = 0.0;
    index = blasStart(n, incx);
    for (int i = 0; i < n; ++i, index += incx)
    {
        const double ratio = x[index] / scale;
        sum += ratio * ratio;
    }
    return scale * std::sqrt(sum);
}

// The norm from the sum of squares of a contiguous vector.
double normFromSum(double sum, int n, const double* x, int incx)
{
    // Below this sum the squares of the largest elements may have lost digits to
    // underflow; above DBL_MAX (infinite) they overflowed. Both take the scaled way.
    constexpr double kSmallestExactSum = DBL_MIN / DBL_EPSILON;
    if (std::isfinite(sum) && sum >= kSmallestExactSum)
        return std::sqrt(sum);
    return scaledNorm(n, x, incx);
}

void axpyChunk(double alpha, const double* x, double* y, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
        y[i] += alpha * x[i];
}

} // namespace

// The update, then the sum of squares over the chunk it has just written, in
// the lanes of LaneSums.h, as norm2 takes it.
double axpySumOfSquares(double alpha, const double* x, double* y, std::int64_t begin, std::int64_t end)
{
    axpyChunk(alpha, x, y, begin, end);
    return sumOfSquares(y, begin, end);
}

double normFromSum(double sum, int n, const double* y)
{
    return normFromSum(sum, n, y, 1);
}

double dot(long n, const double* x, const double* y, int threads)
{
    return parallelSum(n, threads,
                       [x, y](std::int64_t begin, std::int64_t end) { return dotChunk(x, y, begin, end); });
}

double norm2(int n, const double* x, int incx)
{
    if (n <= 0)
        return 0.0;
    double sum = 0.0;
    if (incx == 1)
    {
        sum = parallelSum(n, vectorThreads(n),
                          [x](std::int64_t begin, std::int64_t end) { return sumOfSquares(x, begin, end); });
    }
    else
    {
        std::int64_t index = blasStart(n, incx);
        for (int i = 0; i < n; ++i, index += incx)
            sum += x[index] * x[index];
    }
    return normFromSum(sum, n, x, incx);
}

double axpyNorm2(int n, double alpha, const double* x, int incx, double* y, int incy)
{
    if (n <= 0)
        return 0.0;
    if (incx != 1 || incy != 1 || alpha == 0.0)
    {
        axpy(n, alpha, x, incx, y, incy);
        return norm2(n, y, incy);
    }
    // Chunk by chunk, so that the sum reads what the update has just written
    // while it is still in the cache; the chunks and the order of the sums are
    // those of norm2.
    const double sum = parallelSum(n, vectorThreads(n),
                                   [=](std::int64_t begin, std::int64_t end)
                                   { return axpySumOfSquares(alpha, x, y, begin, end); });
    return normFromSum(sum, n, y, 1);
}

void axpy(int n, double alpha, const double* x, int incx, double* y, int incy)
{
    if (n <= 0 || alpha == 0.0)
        return;
    if (incx == 1 && incy == 1)
    {
        parallelChunks(n, vectorThreads(n),
                       [=](std::int64_t begin, std::int64_t end) { axpyChunk(alpha, x, y, begin, end); });
        return;
    }
    std::int64_t ix = blasStart(n, incx);
    std::int64_t iy = blasStart(n, incy);
    for (int i = 0; i < n; ++i, ix += incx, iy += incy)
        y[iy] += alpha * x[ix];
}

void copy(int n, const double* x, int incx, double* y, int incy)
{
    if (n <= 0)
        return;
    if (incx == 1 && incy == 1)
    {
        parallelChunks(n, vectorThreads(n),
                       [=](std::int64_t begin, std::int64_t end)
                       {
#pragma omp simd
                           for (std::int64_t i = begin; i < end; ++i)
                               y[i] = x[i];
                       });
        return;
    }
    std::int64_t ix = blasStart(n, incx);
    std::int64_t iy = blasStart(n, incy);
    for (int i = 0; i < n; ++i, ix += incx, iy += incy)
        y[iy] = x[ix];
}

void multiply(int n, const double* a, const double* b, double* r)
{
    if (n <= 0)
        return;
    parallelChunks(n, vectorThreads(n),
                   [=](std::int64_t begin, std::int64_t end)
                   {
#pragma omp simd
                       for (std::int64_t i = begin; i < end; ++i)
                           r[i] = a[i] * b[i];
                   });
}

} // namespace torvi::mkl
