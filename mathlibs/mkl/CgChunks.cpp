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
    LaneSums sum;
    forLanes(begin, end,
             [&](std::int64_t i, int k)
             {
                 x[i] += alpha * p[i];
                 const double ri = r[i] - alpha * q[i];
                 r[i] = ri;
                 sum.lane[k] += ri * ri;
             });
    return sum.total();
}

void directionChunk(double beta, const double* __restrict z, double* __restrict p, std::int64_t begin,
                    std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
        p[i] = z[i] + beta * p[i];
}

ResidualSums residualChunk(const double* __restrict b, double* __restrict s, const double* __restrict p,
                           const double* __restrict q, std::int64_t begin, std::int64_t end)
{
    LaneSums squares, curvature;
    forLanes(begin, end,
             [&](std::int64_t i, int k)
             {
                 const double si = s[i] + -1.0 * b[i];
                 s[i] = si;
                 squares.lane[k] += si * si;
                 curvature.lane[k] += p[i] * q[i];
             });
    return {squares.total(), curvature.total()};
}

StepSums stepPreconditionChunk(double alpha, const double* __restrict p, const double* __restrict q,
                               const double* __restrict inverse, double* __restrict x, double* __restrict r,
                               double* __restrict z, std::int64_t begin, std::int64_t end)
{
    LaneSums rr, rz;
    forLanes(begin, end,
             [&](std::int64_t i, int k)
             {
                 x[i] += alpha * p[i];
                 const double ri = r[i] - alpha * q[i];
                 r[i] = ri;
                 rr.lane[k] += ri * ri;
                 const double zi = ri * inverse[i];
                 z[i] = zi;
                 rz.lane[k] += ri * zi;
             });
    return {rr.total(), rz.total()};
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
