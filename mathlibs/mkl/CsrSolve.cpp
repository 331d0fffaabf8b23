#include "CsrSolve.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "SolveSession.h"
#include "VectorKernels.h"

#include <cctype>
#include <limits>

namespace torvi::mkl
{

namespace
{

void diagonalSolve(double alpha, bool unit, const CsrMatrix& a, const double* x, double* y)
{
    const int threads = libraryThreads().forWork(a.rows, kVectorElementsPerThread);
    if (unit)
    {
        parallelChunks(a.rows, threads,
                       [=](std::int64_t begin, std::int64_t end)
                       {
                           for (std::int64_t i = begin; i < end; ++i)
                               y[i] = alpha * x[i];
                       });
        return;
    }
    // Multiplied by the inverse whether it is kept or not, so that both give the
    // same bits.
    if (const double* inverse = SolveSession::inverseDiagonal(a, x, y))
    {
        parallelChunks(a.rows, threads,
                       [=](std::int64_t begin, std::int64_t end)
                       {
#pragma omp simd
                           for (std::int64_t i = begin; i < end; ++i)
                               y[i] = alpha * x[i] * inverse[i];
                       });
        return;
    }
    const CsrMatrix matrix = a; // by value: stays in registers inside the loop
    parallelChunks(a.rows, threads,
                   [=](std::int64_t begin, std::int64_t end)
                   {
                       for (std::int64_t i = begin; i < end; ++i)
                           y[i] = alpha * x[i] * (1.0 / matrix.usableDiagonal(i));
                   });
}

// Solves with the lower (or upper) triangle row by row, in the order in which
// each row only needs values already solved.
void rowSolve(bool lower, double alpha, bool unit, const CsrMatrix& a, const double* x, double* y)
{
    const std::int64_t n = a.rows;
    for (std::int64_t step = 0; step < n; ++step)
    {
        const std::int64_t i = lower ? step : n - 1 - step;
        double rest = alpha * x[i];
        double diagonal = 0.0;
        for (std::int64_t k = a.begin(i); k < a.end(i); ++k)
        {
            const std::int64_t j = a.column(k);
            if (j == i)
                diagonal = a.values[k];
            else if (lower ? j < i : j > i)
                rest -= a.values[k] * y[j];
        }
        y[i] = unit || diagonal == 0.0 ? rest : rest / diagonal;
    }
}

// Solves with the transpose of the lower (or upper) triangle: each solved value
// is pushed into the rows it couples to.
void columnSolve(bool lower, double alpha, bool unit, const CsrMatrix& a, const double* x, double* y)
{
    const std::int64_t n = a.rows;
    for (std::int64_t i = 0; i < n; ++i)
        y[i] = alpha * x[i];
    for (std::int64_t step = 0; step < n; ++step)
    {
        const std::int64_t i = lower ? n - 1 - step : step;
        if (!unit)
        {
            const double diagonal = a.usableDiagonal(i);
            y[i] /= diagonal;
        }
        const double solved = y[i];
        for (std::int64_t k = a.begin(i); k < a.end(i); ++k)
        {
            const std::int64_t j = a.column(k);
            if (lower ? j < i : j > i)
                y[j] -= a.values[k] * solved;
        }
    }
}

char lowered(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

int descriptorBase(const char* descriptor)
{
    return lowered(descriptor[3]) == 'c' ? 0 : 1;
}

void csrSolve(char transa, double alpha, const char* descriptor, const CsrMatrix& a, const double* x,
              double* y)
{
    const bool plain = lowered(transa) == 'n';
    const bool transposed = lowered(transa) == 't' || lowered(transa) == 'c';
    const char kind = lowered(descriptor[0]);
    const bool lower = lowered(descriptor[1]) == 'l';
    const bool unit = lowered(descriptor[2]) == 'u';
    if ((!plain && !transposed) || (kind != 'd' && kind != 't'))
    {
        for (std::int64_t i = 0; i < a.rows; ++i)
            y[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (kind == 'd')
        diagonalSolve(alpha, unit, a, x, y);
    else if (plain)
        rowSolve(lower, alpha, unit, a, x, y);
    else
        columnSolve(lower, alpha, unit, a, x, y);
}

} // namespace torvi::mkl
