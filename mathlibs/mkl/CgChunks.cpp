#include "CgChunks.h"

#include "LaneSums.h"

// Each kernel states its work twice: on packs of two elements for the whole
// groups of lanes, and on single elements for the rest of the chunk; both
// forms do the same operations on each element.
namespace torvi::mkl
{

namespace
{

// x += alpha p and r -= alpha q on the pack at i or on element i; the new r.
inline Pack stepPack(Pack alpha, const double* __restrict p, const double* __restrict q, double* __restrict x,
                     double* __restrict r, std::int64_t i)
{
    storePack(x + i, loadPack(x + i) + alpha * loadPack(p + i));
    const Pack ri = loadPack(r + i) - alpha * loadPack(q + i);
    storePack(r + i, ri);
    return ri;
}

inline double stepOne(double alpha, const double* __restrict p, const double* __restrict q,
                      double* __restrict x, double* __restrict r, std::int64_t i)
{
    x[i] += alpha * p[i];
    const double ri = r[i] - alpha * q[i];
    r[i] = ri;
    return ri;
}

// The step with z = r * inverse and the sums r'r and r'z; z is stored only
// when asked for.
StepSums stepPrecondition(double alpha, const double* __restrict p, const double* __restrict q,
                          const double* __restrict inverse, double* __restrict x, double* __restrict r,
                          std::int64_t begin, std::int64_t end)
{
    LaneSums rr, rz;
    const Pack a = splat(alpha);
    forLanes(
        begin, end,
        [&](std::int64_t i, int j)
        {
            const Pack ri = stepPack(a, p, q, x, r, i);
            const Pack zi = ri * loadPack(inverse + i);
            rr.pack[j] += ri * ri;
            rz.pack[j] += ri * zi;
        },
        [&](std::int64_t i, int lane)
        {
            const double ri = stepOne(alpha, p, q, x, r, i);
            const double zi = ri * inverse[i];
            rr.add(lane, ri * ri);
            rz.add(lane, ri * zi);
        });
    return {rr.total(), rz.total()};
}

} // namespace

double dotChunk(const double* __restrict x, const double* __restrict y, std::int64_t begin, std::int64_t end)
{
    LaneSums sum;
    forLanes(
        begin, end, [&](std::int64_t i, int j) { sum.pack[j] += loadPack(x + i) * loadPack(y + i); },
        [&](std::int64_t i, int lane) { sum.add(lane, x[i] * y[i]); });
    return sum.total();
}

double stepChunk(double alpha, const double* __restrict p, const double* __restrict q, double* __restrict x,
                 double* __restrict r, std::int64_t begin, std::int64_t end)
{
    LaneSums sum;
    const Pack a = splat(alpha);
    forLanes(
        begin, end,
        [&](std::int64_t i, int j)
        {
            const Pack ri = stepPack(a, p, q, x, r, i);
            sum.pack[j] += ri * ri;
        },
        [&](std::int64_t i, int lane)
        {
            const double ri = stepOne(alpha, p, q, x, r, i);
            sum.add(lane, ri * ri);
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

StepSums stepPreconditionSumsChunk(double alpha, const double* p, const double* q, const double* inverse,
                                   double* x, double* r, std::int64_t begin, std::int64_t end)
{
    return stepPrecondition(alpha, p, q, inverse, x, r, begin, end);
}

void directionPreconditionChunk(double beta, const double* __restrict r, const double* __restrict inverse,
                                double* __restrict p, std::int64_t begin, std::int64_t end)
{
#pragma omp simd
    for (std::int64_t i = begin; i < end; ++i)
    {
        const double zi = r[i] * inverse[i];
        p[i] = zi + beta * p[i];
    }
}

} // namespace torvi::mkl
