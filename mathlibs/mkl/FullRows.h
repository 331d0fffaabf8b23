#pragma once

// The row kernel of FullRowProduct, included by FullRowProduct.cpp and by
// FullRowsAvx.cpp, which compiles the very same operations with AVX
// encodings (no fused multiply-add, so both give the same bits). Everything
// here has internal linkage: each file keeps its own copy.

#include "FullRowsAvx.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torvi::mkl
{

namespace
{

// The vectors a row sum reads, and how its terms are formed and stored. The
// pair forms keep x0[j] and x1[j] in one register, each lane doing exactly the
// operations of OneVector on its own vector.
struct OneVector
{
    using Sum = double;
    const double* __restrict x;
    double* __restrict y;
    static Sum zero() { return 0.0; }
    static Sum add(Sum a, Sum b) { return a + b; }
    Sum term(double value, std::int64_t column) const { return value * x[column]; }
    void store(std::int64_t row, Sum sum) const { y[row] = sum; }
};

#if defined(__SSE2__)
struct PairLanes
{
    using Sum = __m128d;
    static Sum zero() { return _mm_setzero_pd(); }
    static Sum add(Sum a, Sum b) { return _mm_add_pd(a, b); }
    static Sum times(double value, Sum x) { return _mm_mul_pd(_mm_set1_pd(value), x); }
    static void store(double* y0, double* y1, std::int64_t row, Sum sum)
    {
        _mm_store_sd(y0 + row, sum);
        _mm_storeh_pd(y1 + row, sum);
    }
};
#else
struct PairLanes
{
    struct Sum
    {
        double first, second;
    };
    static Sum zero() { return {0.0, 0.0}; }
    static Sum add(Sum a, Sum b) { return {a.first + b.first, a.second + b.second}; }
    static Sum times(double value, Sum x) { return {value * x.first, value * x.second}; }
    static void store(double* y0, double* y1, std::int64_t row, Sum sum)
    {
        y0[row] = sum.first;
        y1[row] = sum.second;
    }
};
#endif

// x0 and x1 in arrays of their own: two loads from two cache lines a column.
struct TwoVectors : PairLanes
{
    const double* __restrict x0;
    double* __restrict y0;
    const double* __restrict x1;
    double* __restrict y1;
    Sum term(double value, std::int64_t column) const
    {
#if defined(__SSE2__)
        return times(value, _mm_loadh_pd(_mm_load_sd(x0 + column), x1 + column));
#else
        return times(value, {x0[column], x1[column]});
#endif
    }
    void store(std::int64_t row, Sum sum) const
    {
        PairLanes::store(y0, y1, row, sum);
    }
};

// How far ahead of a row the product asks for its matrix data.
constexpr std::ptrdiff_t kPrefetchBytes = 1024;

inline void prefetchAhead(const void* row)
{
    __builtin_prefetch(static_cast<const char*>(row) + kPrefetchBytes);
}

// Rows [r0, r1) of y := A x for the vectors of `lanes`. Each row is summed by
// ascending position into two sums, the even positions into one and the odd
// into the other, and stored as even + odd. One loop a row, whatever the
// split of its entries between the triangles: rows of unstructured meshes vary
// in length, and every further loop exit a row would be a branch the
// processor cannot foresee.
template <class Lanes>
void fullRows(std::int64_t r0, std::int64_t r1, const std::int64_t* __restrict start,
              const int* __restrict columns, const double* __restrict values, const Lanes& lanes)
{
    using Sum = typename Lanes::Sum;
    for (std::int64_t i = r0; i < r1; ++i)
    {
        Sum even = Lanes::zero(), odd = Lanes::zero();
        const std::int64_t begin = start[i], end = start[i + 1];
        // The two streams of the matrix, a little ahead: rows are short, and
        // the hardware alone does not keep them in flight.
        prefetchAhead(values + begin);
        prefetchAhead(columns + begin);
        std::int64_t t = begin;
        for (; t + 1 < end; t += 2)
        {
            even = Lanes::add(even, lanes.term(values[t], columns[t]));
            odd = Lanes::add(odd, lanes.term(values[t + 1], columns[t + 1]));
        }
        if (t < end)
            even = Lanes::add(even, lanes.term(values[t], columns[t]));
        lanes.store(i, Lanes::add(even, odd));
    }
}

// Rows [r0, r1) of the product of `a` with the vectors `form` names.
inline void productRowsOf(const FullRowArrays& a, RowVectors form, std::int64_t r0, std::int64_t r1,
                          const double* x0, double* y0, const double* x1, double* y1)
{
    switch (form)
    {
    case RowVectors::One:
        fullRows(r0, r1, a.start, a.columns, a.values, OneVector{x0, y0});
        break;
    case RowVectors::Two:
        fullRows(r0, r1, a.start, a.columns, a.values, TwoVectors{{}, x0, y0, x1, y1});
        break;
    }
}

} // namespace

} // namespace torvi::mkl
