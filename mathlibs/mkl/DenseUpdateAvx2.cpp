// Compiled with AVX2 and FMA enabled, and entered only after a run-time check, so that the library
// still runs on processors without them. Nothing from a shared header is instantiated here: an
// inline function compiled with these instructions could otherwise stand in for the baseline copy
// elsewhere in the library.

#include "DenseUpdateAvx2.h"

#include <immintrin.h>

namespace torvi::mkl
{

namespace
{

// Rows per register block: two vectors of four.
constexpr int kRows = 8;
constexpr int kColumns = 4;
// Inner dimension and columns handled by one packed copy of B (64 KB, in the second-level cache);
// the blocked LU passes its panel width and column blocks of 128.
constexpr int kMaxInner = 64;
constexpr int kMaxColumns = 128;
// Rows of C (by kMaxColumns columns, 256 KB) kept in the second-level cache across the parts of a
// longer inner dimension.
constexpr int kRowChunk = 256;

// C(0:8, 0:4) -= A(0:8, 0:k) · Bp, with Bp the k × 4 block of B packed row by row.
inline void block8x4(int k, const double* a, int lda, const double* bp, double* c, int ldc)
{
    __m256d c00 = _mm256_setzero_pd(), c01 = _mm256_setzero_pd(), c02 = _mm256_setzero_pd(),
            c03 = _mm256_setzero_pd();
    __m256d c10 = _mm256_setzero_pd(), c11 = _mm256_setzero_pd(), c12 = _mm256_setzero_pd(),
            c13 = _mm256_setzero_pd();
    for (int p = 0; p < k; ++p)
    {
        const double* column = a + static_cast<long>(p) * lda;
        const __m256d a0 = _mm256_loadu_pd(column);
        const __m256d a1 = _mm256_loadu_pd(column + 4);
        const double* row = bp + 4 * p;
        __m256d b = _mm256_broadcast_sd(row);
        c00 = _mm256_fmadd_pd(a0, b, c00);
        c10 = _mm256_fmadd_pd(a1, b, c10);
        b = _mm256_broadcast_sd(row + 1);
        c01 = _mm256_fmadd_pd(a0, b, c01);
        c11 = _mm256_fmadd_pd(a1, b, c11);
        b = _mm256_broadcast_sd(row + 2);
        c02 = _mm256_fmadd_pd(a0, b, c02);
        c12 = _mm256_fmadd_pd(a1, b, c12);
        b = _mm256_broadcast_sd(row + 3);
        c03 = _mm256_fmadd_pd(a0, b, c03);
        c13 = _mm256_fmadd_pd(a1, b, c13);
    }
    const __m256d sums[2][4] = {{c00, c01, c02, c03}, {c10, c11, c12, c13}};
    for (int j = 0; j < kColumns; ++j)
    {
        double* target = c + static_cast<long>(j) * ldc;
        _mm256_storeu_pd(target, _mm256_sub_pd(_mm256_loadu_pd(target), sums[0][j]));
        _mm256_storeu_pd(target + 4, _mm256_sub_pd(_mm256_loadu_pd(target + 4), sums[1][j]));
    }
}

// The same for the rows and columns the register blocks leave over.
void plainBlock(int rows, int columns, int k, const double* a, int lda, const double* b, int ldb, double* c,
                int ldc)
{
    for (int j = 0; j < columns; ++j)
        for (int i = 0; i < rows; ++i)
        {
            double sum = 0.0;
            for (int p = 0; p < k; ++p)
                sum += a[i + static_cast<long>(p) * lda] * b[p + static_cast<long>(j) * ldb];
            c[i + static_cast<long>(j) * ldc] -= sum;
        }
}

} // namespace

bool denseUpdateAvx2Available()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void denseUpdateAvx2(int m, int n, int k, const double* a, int lda, const double* b, int ldb, double* c,
                     int ldc)
{
    if (m <= 0 || n <= 0 || k <= 0)
        return;
    if (k > kMaxInner && m > kRowChunk)
    {
        // Rows in chunks first, so that each chunk of C stays in the second-level cache while every
        // part of the inner dimension below subtracts its share, instead of C being streamed from
        // memory once per part.
        for (int i = 0; i < m; i += kRowChunk)
        {
            const int part = m - i < kRowChunk ? m - i : kRowChunk;
            denseUpdateAvx2(part, n, k, a + i, lda, b, ldb, c + i, ldc);
        }
        return;
    }
    if (k > kMaxInner)
    {
        // Split the inner dimension; each part subtracts its share.
        for (int p = 0; p < k; p += kMaxInner)
        {
            const int part = k - p < kMaxInner ? k - p : kMaxInner;
            denseUpdateAvx2(m, n, part, a + static_cast<long>(p) * lda, lda, b + p, ldb, c, ldc);
        }
        return;
    }
    if (n > kMaxColumns)
    {
        for (int j = 0; j < n; j += kMaxColumns)
        {
            const int part = n - j < kMaxColumns ? n - j : kMaxColumns;
            denseUpdateAvx2(m, part, k, a, lda, b + static_cast<long>(j) * ldb, ldb,
                            c + static_cast<long>(j) * ldc, ldc);
        }
        return;
    }
    // B packed by column quads, each quad row by row: the micro-kernel reads it as one stream while the
    // 8-row block of A it works on stays in the first-level cache.
    double packed[kMaxInner * kMaxColumns];
    const int quads = n / kColumns;
    for (int q = 0; q < quads; ++q)
        for (int p = 0; p < k; ++p)
            for (int r = 0; r < kColumns; ++r)
                packed[(q * k + p) * kColumns + r] = b[p + static_cast<long>(q * kColumns + r) * ldb];
    const int fullRows = m - m % kRows;
    for (int i = 0; i < fullRows; i += kRows)
        for (int q = 0; q < quads; ++q)
            block8x4(k, a + i, lda, packed + q * k * kColumns, c + i + static_cast<long>(q * kColumns) * ldc,
                     ldc);
    const int fullColumns = quads * kColumns;
    if (fullRows < m)
        plainBlock(m - fullRows, fullColumns, k, a + fullRows, lda, b, ldb, c + fullRows, ldc);
    if (fullColumns < n)
        plainBlock(m, n - fullColumns, k, a, lda, b + static_cast<long>(fullColumns) * ldb, ldb,
                   c + static_cast<long>(fullColumns) * ldc, ldc);
}

} // namespace torvi::mkl
