#include "CgChunks.h"

namespace torvi::mkl
{

__attribute__((noinline)) double dotChunk(const double* x, const double* y, std::int64_t begin,
                                          std::int64_t end)
{
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::int64_t i = begin; i < end; ++i)
        sum += x[i] * y[i];
    return sum;
}

__attribute__((noinline)) double stepChunk(double alpha, const double* __restrict p,
                                           const double* __restrict q, double* __restrict x,
                                           double* __restrict r, std::int64_t begin, std::int64_t end)
{
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::int64_t i = begin; i < end; ++i)
    {
        x[i] += alpha * p[i];
        const double ri = r[i] - alpha * q[i];
        r[i] = ri;
        sum += ri * ri;
    }
    return sum;
}

__attribute__((noinline)) void directionChunk(double beta, const double* __restrict z, double* __restrict p,
                                              std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
        p[i] = z[i] + beta * p[i];
}

} // namespace torvi::mkl
