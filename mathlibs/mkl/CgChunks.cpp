#include "CgChunks.h"

#include "LaneSums.h"

namespace torvi::mkl
{

double dotChunk(const double* __restrict x, const double* __restrict y, std::int64_t begin, std::int64_t end)
{
    LaneSums sum;
    forLanes(begin, end, [&](std::int64_t i, int k) { sum.lane[k] += x[i] * y[i]; });
    return sum.total();
}

double stepChunk(double alpha, const double* __restrict p, const double* __restrict q, double* __restrict x,
                 double* __restrict r, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
    {
        x[i] += alpha * p[i];
        r[i] -= alpha * q[i];
    }
    return dotChunk(r, r, begin, end);
}

void directionChunk(double beta, const double* __restrict z, double* __restrict p, std::int64_t begin,
                    std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
        p[i] = z[i] + beta * p[i];
}

// The fused kernels update the vectors in one plain loop, then take each sum
// with dotChunk over the chunk the loop has just brought into the cache: loops
// that the compiler vectorises cleanly (a loop of two lane sums it does not).

ResidualSums residualChunk(const double* __restrict b, double* __restrict s, const double* __restrict p,
                           const double* __restrict q, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
        s[i] += -1.0 * b[i];
    return {dotChunk(s, s, begin, end), dotChunk(p, q, begin, end)};
}

StepSums stepPreconditionChunk(double alpha, const double* __restrict p, const double* __restrict q,
                               const double* __restrict inverse, double* __restrict x, double* __restrict r,
                               double* __restrict z, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
    {
        x[i] += alpha * p[i];
        const double ri = r[i] - alpha * q[i];
        r[i] = ri;
        z[i] = ri * inverse[i];
    }
    return {dotChunk(r, r, begin, end), dotChunk(r, z, begin, end)};
}

void directionPairsChunk(double beta, const double* __restrict z, const double* __restrict x,
                         double* __restrict p, double* __restrict pairs, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
    {
        const double pi = z[i] + beta * p[i];
        p[i] = pi;
        pairs[2 * i] = pi;
        pairs[2 * i + 1] = x[i];
    }
}

} // namespace torvi::mkl
