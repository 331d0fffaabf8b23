#pragma once

#include <cstdint>

// The conjugate gradient's work on one chunk [begin, end) of its vectors (the
// chunks of Parallel.h). The reverse-communication solve and the one-call
// Jacobi solve both run exactly these functions, compiled once and never
// inlined: a vectorised sum adds in an order the compiler picks for each copy
// of a loop, and the two solves must agree bit for bit.
namespace torvi::mkl
{

// Sum of x[i] * y[i].
double dotChunk(const double* x, const double* y, std::int64_t begin, std::int64_t end);

// x += alpha p and r -= alpha q; returns the sum of the squares of the new r.
double stepChunk(double alpha, const double* p, const double* q, double* x, double* r, std::int64_t begin,
                 std::int64_t end);

// p := z + beta p.
void directionChunk(double beta, const double* z, double* p, std::int64_t begin, std::int64_t end);

} // namespace torvi::mkl
