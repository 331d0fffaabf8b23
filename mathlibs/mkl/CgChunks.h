#pragma once

#include <cstdint>

// The conjugate gradient's work on one chunk [begin, end) of its vectors (the
// chunks of Parallel.h). Every sum is taken in the lanes of LaneSums.h, so the
// fused kernels give the bits of the separate ones they stand for, and the
// reverse-communication solve and the one-call Jacobi solve agree bit for bit.
namespace torvi::mkl
{

// Sum of x[i] * y[i].
double dotChunk(const double* x, const double* y, std::int64_t begin, std::int64_t end);

// x += alpha p and r -= alpha q; returns the sum of the squares of the new r.
double stepChunk(double alpha, const double* p, const double* q, double* x, double* r, std::int64_t begin,
                 std::int64_t end);

// p := z + beta p.
void directionChunk(double beta, const double* z, double* p, std::int64_t begin, std::int64_t end);

// Fused passes of the one-call solve, each the same bits as the kernels named.

// The sums of a step: r'r and r'z.
struct StepSums
{
    double rr, rz;
};

// stepChunk, then dotChunk(r, z) with z = r * inverse formed on the way and
// not stored, for a solve whose next direction forms z again from r
// (directionPreconditionChunk).
StepSums stepPreconditionSumsChunk(double alpha, const double* p, const double* q, const double* inverse,
                                   double* x, double* r, std::int64_t begin, std::int64_t end);

// p := z + beta p with z = r * inverse formed on the way, the bits of
// directionChunk on the stored z.
void directionPreconditionChunk(double beta, const double* r, const double* inverse, double* p,
                                std::int64_t begin, std::int64_t end);

} // namespace torvi::mkl
