#include "FullRows.h"

namespace torvi::mkl
{

void productRowsAvx(const FullRowArrays& a, RowVectors form, std::int64_t r0, std::int64_t r1,
                    const double* x0, double* y0, const double* x1, double* y1)
{
    productRowsOf(a, form, r0, r1, x0, y0, x1, y1);
}

bool avxRowsAvailable()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

} // namespace torvi::mkl
