#pragma once

#include "CsrMatrix.h"

namespace torvi::mkl
{

// The stop test of jacobiCg: a residual norm of the current iterate and the
// iterations done; nonzero ends the solve. It must not throw.
using CgStopTest = int (*)(void* context, double residual, int iterations);

// Solves A x = b from x = 0 (written here) for the symmetric positive definite
// A given by its upper triangle, by the conjugate gradient with the Jacobi
// preconditioner, in one call. Iterates and the residuals of the recurrence
// are those, bit for bit, of the reverse-communication solve driven with the
// preconditioner on, the library's own residual test off and `limit`
// iterations, on any thread count.
//
// After every iteration the stop test is asked with the norm of the
// recurrence residual, which costs nothing. Only when it answers nonzero is
// the true residual A x - b of the iterate formed (one more product) and the
// test asked again, for the same iteration, with its norm: a second nonzero
// answer ends the solve. A refusal means the recurrence has drifted from the
// iterate; the iteration then starts afresh from the true residual (steepest
// descent direction, the iteration count going on), so the solve never ends
// on the recurrence alone. Each iteration reads the matrix once and makes one
// more pass over the vectors.
//
// work holds 4 n values (search direction, its product, recurrence residual,
// preconditioned residual), residual n values (A x - b of the last iterate
// whose true residual was asked for). Returns the final code of the protocol
// (torvi/ConjugateGradientProtocol.h): kCompleted when the residual vanished
// or the stop test ended the solve, kIterationLimit, kBreakdown,
// kInvalidResidual, kInvalidParameters for a negative limit. `iterations`
// receives the iterations done. Throws std::bad_alloc when its small
// bookkeeping arrays cannot be had; without memory for the prepared product or
// the inverse diagonal it reads the matrix as it stands, with the same results.
int jacobiCg(const CsrMatrix& a, const double* b, double* x, int limit, CgStopTest stop, void* context,
             double* work, double* residual, int& iterations);

} // namespace torvi::mkl
