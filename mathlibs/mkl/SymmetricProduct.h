#pragma once

#include "CsrMatrix.h"

namespace torvi::mkl
{

enum class Triangle
{
    Upper,
    Lower
};

// y := A * x for the symmetric matrix A whose `triangle` (diagonal included) is
// stored in `a`; entries of the other triangle are ignored, as MKL's
// mkl_dcsrsymv does. Columns need not be sorted. Every column index must lie in
// [0, a.rows) after removing the base; x and y must not overlap. Runs on the
// library's threads when the matrix is large enough.
void symmetricProduct(Triangle triangle, const CsrMatrix& a, const double* x, double* y);

// y0 := A * x0 and y1 := A * x1 in one pass over the matrix. Each result is
// the same bit for bit as symmetricProduct gives for its vector alone. No two
// of the four vectors may overlap.
void symmetricProductPair(Triangle triangle, const CsrMatrix& a, const double* x0, double* y0,
                          const double* x1, double* y1);

// y0 := A * x0 and r := A * x1 - b, returning the Euclidean norm of r: the
// same bits as symmetricProductPair (with y1 = r) followed by axpyNorm2 with
// alpha = -1, x = b. No two of the five vectors may overlap.
double symmetricProductPairResidual(Triangle triangle, const CsrMatrix& a, const double* x0, double* y0,
                                    const double* x1, const double* b, double* r);

// Releases the calling thread's scatter buffers (mkl_free_buffers).
void releaseSymmetricProductBuffers();

} // namespace torvi::mkl
