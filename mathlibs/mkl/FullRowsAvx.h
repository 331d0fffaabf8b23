#pragma once

#include <cstdint>

// The row product's view of a prepared matrix, and its copy compiled with AVX
// encodings (FullRowsAvx.cpp; the kernel itself is FullRows.h).
namespace torvi::mkl
{

// The arrays of a prepared matrix: both triangles, zero-based, each row whole
// by ascending column.
struct FullRowArrays
{
    const std::int64_t* start;
    const int* columns;
    const double* values;
};

// The vectors of a row product: one (x0 into y0), or two in arrays of their
// own (x0 into y0 and x1 into y1).
enum class RowVectors
{
    One,
    Two
};

// Rows [r0, r1) of the product with the vectors `form` names (productRowsOf of
// FullRows.h) on AVX encodings; call only when avxRowsAvailable().
void productRowsAvx(const FullRowArrays& a, RowVectors form, std::int64_t r0, std::int64_t r1,
                    const double* x0, double* y0, const double* x1, double* y1);

// Whether the processor running the library executes AVX.
bool avxRowsAvailable();

} // namespace torvi::mkl
