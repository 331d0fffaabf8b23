#pragma once

namespace torvi::mkl
{

// C -= A·B for column-major A (m × k, leading dimension lda), B (k × n, ldb) and C (m × n, ldc), with
// AVX2 and FMA instructions. Call only when the processor has both (denseUpdateAvx2Available).
void denseUpdateAvx2(int m, int n, int k, const double* a, int lda, const double* b, int ldb, double* c,
                     int ldc);

// Whether the processor running the library executes AVX2 and FMA.
bool denseUpdateAvx2Available();

} // namespace torvi::mkl
