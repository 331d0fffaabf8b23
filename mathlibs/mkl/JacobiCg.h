#pragma once

#include "CsrMatrix.h"

namespace torvi::mkl
{

// The stop test of jacobiCg: the Euclidean norm of the true residual A x - b
// of the current iterate and the iterations done; nonzero ends the solve. It
// must not throw.
using CgStopTest = int (*)(void* context, double residual, int iterations);

// Solves A x = b from x = 0 (written here) for the symmetric positive definite
// A given by its upper triangle, by the conjugate gradient with the Jacobi
// preconditioner, in one call. Iterates, stop-test values and the ending are
// those, bit for bit, of the reverse-communication solve driven with the
// preconditioner on, the library's own residual test off, `limit` iterations
// and the stop test answered after every iteration with the true residual of
// the iterate (mkl_dcsrsymv, daxpy with -1 and dnrm2), on any thread count.
//
// Each iteration reads the matrix once, for the product of the search
// direction and, when `stop` is given, of the iterate together, and makes one
// more pass over the vectors; the stop test of an iterate is answered after
// that pass, and the direction's product is thrown away when it ends the
// solve. Without `stop` the true residual is never formed.
//
// work holds 4 n values (search direction, its product, recurrence residual,
// preconditioned residual), residual n values (A x - b of the last tested
// iterate). Returns the final code of the protocol (torvi/ConjugateGradientProtocol.h):
// kCompleted when the residual vanished or the stop test ended the solve,
// kIterationLimit, kBreakdown, kInvalidResidual, kInvalidParameters for a
// negative limit. `iterations` receives the iterations done. Throws
// std::bad_alloc when its small bookkeeping arrays cannot be had; without
// memory for the whole-row copy, the interleaved copy of the direction and
// the iterate (2 n values, with a stop test) or the inverse diagonal it reads
// the matrix and the vectors as they stand, with the same results.
int jacobiCg(const CsrMatrix& a, const double* b, double* x, int limit, CgStopTest stop, void* context,
             double* work, double* residual, int& iterations);

} // namespace torvi::mkl
