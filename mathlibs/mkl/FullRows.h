#pragma once

// The row kernel of FullRowProduct, included by FullRowProduct.cpp and by
// FullRowsAvx.cpp, which compiles the very same operations with AVX
// encodings (no fused multiply-add, so both give the same bits). Everything
// here has internal linkage: each file keeps its own copy.

#include "FullRowsAvx.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// Rows [r0, r1) of y := A x for the vectors of `lanes`. The part left of the
// diagonal and the stored part are each summed by ascending position into two
// sums, the even positions into one and the odd into the other; at the end the
// row is (lower even + lower odd) + (stored even + stored odd). The four chains
// of additions overlap, and the two parts advance in one loop while both have
// entries left, then the longer one alone. The stored columns keep their base,
// a compile-time constant folded into the addressing.
template <int base, class Lanes>
void fullRows(std::int64_t r0, std::int64_t r1, const int* __restrict lowerStart,
              const int* __restrict lowerColumns, const double* __restrict lowerValues,
              const int* __restrict rowStart, const int* __restrict columns, const double* __restrict values,
              const Lanes& lanes)
{
    using Sum = typename Lanes::Sum;
    // Positions [from, count) of one part whose columns count from `first`.
    const auto part = [&lanes](auto first, const int* rowColumns, const double* rowValues, std::int64_t from,
                               std::int64_t count, Sum& even, Sum& odd)
    {
        constexpr std::int64_t offset = decltype(first)::value;
        std::int64_t t = from;
        for (; t + 1 < count; t += 2)
        {
            even = Lanes::add(even, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - offset));
            odd = Lanes::add(odd, lanes.term(rowValues[t + 1], std::int64_t(rowColumns[t + 1]) - offset));
        }
        if (t < count)
            even = Lanes::add(even, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - offset));
    };
    for (std::int64_t i = r0; i < r1; ++i)
    {
        Sum lowerEven = Lanes::zero(), lowerOdd = Lanes::zero();
        Sum storedEven = Lanes::zero(), storedOdd = Lanes::zero();
        const std::int64_t l = lowerStart[i];
        const std::int64_t lowerCount = lowerStart[i + 1] - l;
        const std::int64_t k = std::int64_t(rowStart[i]) - base;
        const std::int64_t storedCount = std::int64_t(rowStart[i + 1]) - base - k;
        const int* const lowerRowColumns = lowerColumns + l;
        const double* const lowerRowValues = lowerValues + l;
        const int* const rowColumns = columns + k;
        const double* const rowValues = values + k;
        // The four streams of the matrix, a little ahead: rows are short, and
        // the hardware alone does not keep four of them in flight.
        prefetchAhead(lowerRowValues);
        prefetchAhead(lowerRowColumns);
        prefetchAhead(rowValues);
        prefetchAhead(rowColumns);
        // Both parts by pairs of positions while each has a pair left.
        const std::int64_t both = (lowerCount < storedCount ? lowerCount : storedCount) & ~std::int64_t(1);
        for (std::int64_t t = 0; t < both; t += 2)
        {
            lowerEven = Lanes::add(lowerEven, lanes.term(lowerRowValues[t], lowerRowColumns[t]));
            storedEven = Lanes::add(storedEven, lanes.term(rowValues[t], std::int64_t(rowColumns[t]) - base));
            lowerOdd = Lanes::add(lowerOdd, lanes.term(lowerRowValues[t + 1], lowerRowColumns[t + 1]));
            storedOdd =
                Lanes::add(storedOdd, lanes.term(rowValues[t + 1], std::int64_t(rowColumns[t + 1]) - base));
        }
        part(std::integral_constant<int, 0>(), lowerRowColumns, lowerRowValues, both, lowerCount, lowerEven,
             lowerOdd);
        part(std::integral_constant<int, base>(), rowColumns, rowValues, both, storedCount, storedEven,
             storedOdd);
        lanes.store(i, Lanes::add(Lanes::add(lowerEven, lowerOdd), Lanes::add(storedEven, storedOdd)));
    }
}

// Rows [r0, r1) of the product of `a` with the vectors `form` names.
inline void productRowsOf(const FullRowArrays& a, RowVectors form, std::int64_t r0, std::int64_t r1,
                          const double* x0, double* y0, const double* x1, double* y1)
{
    const auto run = [&](auto base, const auto& lanes)
    {
        fullRows<decltype(base)::value>(r0, r1, a.lowerStart, a.lowerColumns, a.lowerValues, a.rowStart,
                                        a.columns, a.values, lanes);
    };
    const auto withLanes = [&](const auto& lanes)
    {
        if (a.base == 1)
            run(std::integral_constant<int, 1>(), lanes);
        else
            run(std::integral_constant<int, 0>(), lanes);
    };
    switch (form)
    {
    case RowVectors::One:
        withLanes(OneVector{x0, y0});
        break;
    case RowVectors::Two:
        withLanes(TwoVectors{{}, x0, y0, x1, y1});
        break;
    }
}

} // namespace

} // namespace torvi::mkl
