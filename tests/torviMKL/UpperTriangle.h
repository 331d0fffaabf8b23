#pragma once

// An upper triangle in the math library's compressed rows, for the tests that
// take the library's own classes, with its full symmetric product computed
// independently.

#include "CsrMatrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mathlib_test
{

// An upper triangle with the diagonal first and columns ascending, stored
// zero- or one-based, with its full symmetric product for reference.
struct UpperTriangle
{
    std::int64_t rows = 0;
    std::vector<double> values;
    std::vector<int> columns;
    std::vector<int> rowStart;
    int base = 1;

    torvi::mkl::CsrMatrix view() const
    {
        return torvi::mkl::CsrMatrix{
            rows, values.data(), columns.data(), rowStart.data(), rowStart.data() + 1, base};
    }

    // y = A x over both triangles, summed in long double.
    std::vector<double> fullProduct(const std::vector<double>& x) const
    {
        std::vector<long double> y(static_cast<std::size_t>(rows), 0.0L);
        for (std::int64_t i = 0; i < rows; ++i)
            for (int k = rowStart[i] - base; k < rowStart[i + 1] - base; ++k)
            {
                const std::int64_t j = columns[k] - base;
                y[i] += static_cast<long double>(values[k]) * x[j];
                if (j != i)
                    y[j] += static_cast<long double>(values[k]) * x[i];
            }
        return std::vector<double>(y.begin(), y.end());
    }
};

} // namespace mathlib_test
