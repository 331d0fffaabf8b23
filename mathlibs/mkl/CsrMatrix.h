#pragma once

#include <cstdint>

namespace torvi::mkl
{

// A read-only view of three-array compressed sparse rows as the library's
// callers pass them; `base` is 1 for one-based and 0 for zero-based indices.
// Row i holds the entries k in [rowBegin[i] - base, rowEnd[i] - base).
struct CsrMatrix
{
    std::int64_t rows = 0;
    const double* values = nullptr;
    const int* columns = nullptr;
    const int* rowBegin = nullptr;
    const int* rowEnd = nullptr;
    int base = 1;

    std::int64_t begin(std::int64_t row) const { return std::int64_t(rowBegin[row]) - base; }
    std::int64_t end(std::int64_t row) const { return std::int64_t(rowEnd[row]) - base; }
    std::int64_t column(std::int64_t entry) const { return std::int64_t(columns[entry]) - base; }

    // The stored diagonal of `row`, or 1 when it is missing or zero: one bad row
    // then keeps its own value unscaled instead of spreading infinities and NaN.
    double usableDiagonal(std::int64_t row) const
    {
        const std::int64_t first = begin(row);
        const std::int64_t last = end(row);
        // The assemblies put the diagonal first; try there before scanning.
        std::int64_t k = first;
        if (!(first < last && column(first) == row))
            for (k = first; k < last && column(k) != row; ++k)
            {
            }
        const double diagonal = k < last ? values[k] : 0.0;
        return diagonal != 0.0 ? diagonal : 1.0;
    }
};

} // namespace torvi::mkl
